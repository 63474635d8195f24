// A storing or loading byte stream over a file or a memory buffer, in the
// class library's archive format: fixed-width little-endian numbers and
// length-prefixed texts. Texts are UTF-8 in memory and Windows-1252 on disk.
//
// Every read checks what is left of the input and throws CArchiveException
// (endOfFile) instead of reading past the end, so a short or corrupt file
// never crashes the program. Storing to a file writes a temporary file beside
// the target; Close() makes it the target, so a failed or abandoned save
// never destroys the file that was there before.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/files/ArchiveException.h"
#include "platform/windows/WinTypes.h"

class CArchive {
 public:
  enum Mode { store = 0, load = 1 };

  // Over memory: storing into a growing buffer (see Bytes), or loading from
  // an empty one.
  explicit CArchive(Mode mode);
  // Loading from a copy of the given bytes.
  CArchive(const void* data, std::size_t size);
  // Over a file: loading reads the file; storing writes "<path>.tmp" and
  // renames it over the path on Close(). Throws genericException when the
  // file cannot be opened.
  CArchive(const std::string& path, Mode mode);
  // Without Close(), a file being stored is discarded and the target stays
  // as it was.
  ~CArchive();

  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  bool IsStoring() const { return mode_ == store; }
  bool IsLoading() const { return mode_ == load; }

  // Raw bytes. Read reads exactly n bytes or throws endOfFile (reading
  // nothing); it returns n.
  void Write(const void* data, std::size_t n);
  std::size_t Read(void* data, std::size_t n);

  // Loading: bytes read so far and bytes left; storing: bytes written.
  // Only the tests call it; defined in tests/support/probes.
  std::size_t GetPosition() const;
  std::size_t BytesLeft() const;

  // The bytes stored into a memory archive.
  const std::vector<BYTE>& Bytes() const { return buffer_; }

  // Ends the archive; a file being stored is flushed to disk and renamed
  // over its target (throws genericException when that fails).
  void Close();
  // A file stored only to outlive a crash of the program, and rewritten
  // often (a crash-recovery copy of one graphic), is renamed over its
  // target without waiting for the disk: the rename still keeps the target
  // whole when the program stops midway. Call before Close().
  void SkipDiskFlushOnClose() { syncOnClose_ = false; }

  CArchive& operator<<(BYTE v);
  CArchive& operator<<(WORD v);
  CArchive& operator<<(SHORT v);
  CArchive& operator<<(DWORD v);
  CArchive& operator<<(LONG v);  // also int: both are 32 bits
  CArchive& operator<<(float v);
  CArchive& operator<<(double v);
  CArchive& operator<<(std::int64_t v);
  // A text: the length prefix (a byte below 0xff; else 0xff and a word
  // below 0xfffe; else 0xff, 0xffff and a double word) and its Windows-1252
  // bytes. A text with characters that Windows-1252 cannot hold is stored in
  // the archive's wide form (0xff, the word 0xfffe, the length in UTF-16 code
  // units, then UTF-16LE), which the class library's reader also accepts.
  CArchive& operator<<(const std::string& text);

  CArchive& operator>>(BYTE& v);
  CArchive& operator>>(WORD& v);
  CArchive& operator>>(SHORT& v);
  CArchive& operator>>(DWORD& v);
  CArchive& operator>>(LONG& v);
  CArchive& operator>>(float& v);
  CArchive& operator>>(double& v);
  CArchive& operator>>(std::int64_t& v);
  // Reads either text form and converts it to UTF-8.
  CArchive& operator>>(std::string& text);

  // The class library's count of the elements of a collection: a word
  // below 0xffff; else the word 0xffff and a double word below 0xffffffff;
  // else 0xffff, 0xffffffff and a 64-bit count.
  void WriteCount(std::uint64_t count);
  std::uint64_t ReadCount();

 private:
  void CheckStoring() const;
  void CheckLoading() const;
  const BYTE* Take(std::size_t n);
  void WriteLength(std::uint64_t length);
  std::uint64_t ReadLength(bool& wide);
  void FlushToFile();
  [[noreturn]] void Fail(CArchiveException::Cause cause, const std::string& what) const;

  Mode mode_;
  std::vector<BYTE> buffer_;   // loading: the input; storing: bytes not yet written
  std::size_t pos_ = 0;        // loading: read position
  std::size_t written_ = 0;    // storing to a file: bytes already on disk
  std::string path_;           // empty for memory
  std::FILE* file_ = nullptr;  // storing to a file: the temporary file
  bool closed_ = false;
  bool syncOnClose_ = true;
};
