// A binary file over a buffered stream of the run-time library: raw reads
// and writes with their counts, lines, 16-bit-length strings, appended file
// blocks, and little-endian fixed-width fields for the stored formats that
// are written field by field (record files, layout headers, filters).
//
// The raw operations report short reads and writes through their counts.
// The field reads (ReadU8 ... ReadF64, ReadExact) check what is left of the
// file first and throw CFileFormatError, naming the file and the offset,
// instead of reading past the end; the field writes answer whether every
// byte was written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/windows/WinTypes.h"

class CBinFile {
 public:
  // Open flags, in the style of the system's file-open word.
  static constexpr DWORD kOpenWrite = 0x0001;
  static constexpr DWORD kOpenReadWrite = 0x0002;
  static constexpr DWORD kOpenCreate = 0x1000;

  // Seek origins.
  enum Origin { begin = SEEK_SET, current = SEEK_CUR, end = SEEK_END };

  // Bit 0x1000: create or truncate, read and write ("w+b"); else bit 0x1 or
  // the word 2: an existing file for reading and writing ("r+b"); otherwise
  // an existing file for reading ("rb"). Null when the stream cannot be
  // opened.
  static std::unique_ptr<CBinFile> Open(const std::string& path, DWORD flags);
  // An empty anonymous file for reading and writing, removed when closed;
  // the records that other formats carry as bytes are built in one. Null
  // when the system gives none.
  static std::unique_ptr<CBinFile> OpenTemporary();
  // Closes the stream and deletes the object: 1 when everything written
  // reached the file, 0 for none or when the final flush failed.
  static int Close(std::unique_ptr<CBinFile>& file);

  CBinFile(const CBinFile&) = delete;
  CBinFile& operator=(const CBinFile&) = delete;
  // Closes the stream when Close or CloseThis has not.
  ~CBinFile();

  // Closes the stream (the object stays, without a stream); as Close.
  int CloseThis();

  const std::string& GetPath() const { return path_; }

  // Bytes actually read or written.
  std::size_t Read(void* buffer, std::size_t count);
  std::size_t Write(const void* buffer, std::size_t count);
  // True when fewer than count bytes were written.
  bool WriteFailed(const void* buffer, std::size_t count) { return Write(buffer, count) < count; }

  // A signed 16-bit length n and n bytes of Windows-1252 text, given back as
  // UTF-8; n <= 0 is the empty text. A length beyond the end of the file
  // throws CFileFormatError.
  std::string ReadShortString();
  // The text in Windows-1252 behind its length cut to 16 bits (signed); the
  // text bytes only when that length is above 0. Returns the result of the
  // last write: the count of text bytes, or of length bytes for an empty
  // text.
  std::size_t WriteShortString(const std::string& text);

  // Copies the file at path to the current position, behind its length as a
  // 32-bit value when asked. Returns the source bytes copied (the length not
  // counted), 0 when the source cannot be opened, is too large for the
  // length field, or a write falls short.
  std::size_t AppendFile(const std::string& path, bool withLength);

  std::int64_t Tell() const { return pos_; }
  // The new position, or -1 when the stream refused it (position unchanged).
  std::int64_t Seek(std::int64_t offset, Origin origin);
  std::int64_t GetLength() const { return length_; }
  // Bytes from the position to the end of the file (0 when beyond it).
  std::int64_t Remaining() const { return pos_ < length_ ? length_ - pos_ : 0; }
  bool Eof() const { return pos_ >= length_; }

  // Exactly count bytes, or CFileFormatError (nothing read) when fewer are
  // left.
  void ReadExact(void* buffer, std::size_t count);
  BYTE ReadU8();
  WORD ReadU16();
  SHORT ReadI16();
  DWORD ReadU32();
  LONG ReadI32();
  float ReadF32();
  double ReadF64();

  // True when all bytes of the field were written.
  bool WriteU8(BYTE v);
  bool WriteU16(WORD v);
  bool WriteI16(SHORT v) { return WriteU16(static_cast<WORD>(v)); }
  bool WriteU32(DWORD v);
  bool WriteI32(LONG v) { return WriteU32(static_cast<DWORD>(v)); }
  bool WriteF32(float v);
  bool WriteF64(double v);

  // Fixed text fields of `field` bytes. The writer takes the text up to its
  // NUL, but at most `size` bytes of it and at most field - 1 characters,
  // and pads the field with NULs. The reader fills `field` bytes of the
  // buffer and makes the last of them a NUL.
  bool WriteTextField(const char* text, std::size_t size, std::size_t field);
  void ReadTextField(char* buffer, std::size_t field);

  // Throws CFileFormatError with the file's name, the position and the
  // text ("<path>: <what> (at offset <pos>)").
  [[noreturn]] void Fail(const std::string& what) const;

 private:
  CBinFile(std::FILE* stream, std::string path, std::int64_t length);
  // The stream of an update file must be repositioned between reading and
  // writing; these do it when the direction changes.
  void BeforeRead();
  void BeforeWrite();

  std::FILE* stream_;
  std::string path_;
  std::int64_t pos_ = 0;     // kept here so that the checks cost no system call
  std::int64_t length_ = 0;  // grows with writes beyond the end
  enum class LastOp { none, read, write } last_ = LastOp::none;
};
