/*
 * Moves typed values through a single byte buffer. When loading, the constructor fills the buffer
 * with the whole input and the extraction operators consume it through Take, which does the bounds
 * check. When storing, the insertion operators append through Write; a file archive empties the
 * buffer in chunks, while a memory archive keeps everything. Close must be called to keep a stored
 * file, since the destructor removes an unfinished one. Errors leave through Fail, which throws
 * with the archive's path in the text.
 */
#include "platform/files/Archive.h"

#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/files/ByteOrder.h"
#include "platform/files/TextEncoding.h"

namespace {

constexpr std::size_t kFileChunk = 64 * 1024;

std::string SystemText(int err) { return std::strerror(err); }

// The temporary file sits in the target's own directory, so the rename in Close stays within one
// file system and can replace the target in one step.
std::string TempPathFor(const std::string& path) { return path + ".tmp"; }

}  // namespace

CArchive::CArchive(Mode mode) : mode_(mode) {}

// With size 0 the pointer is not used, so null is accepted for empty input.
CArchive::CArchive(const void* data, std::size_t size) : mode_(load) {
  const BYTE* p = static_cast<const BYTE*>(data);
  if (size) buffer_.assign(p, p + size);
}

CArchive::CArchive(const std::string& path, Mode mode) : mode_(mode), path_(path) {
  if (mode == load) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) Fail(CArchiveException::genericException, "cannot open the file: " + SystemText(errno));
    BYTE chunk[kFileChunk];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
      buffer_.insert(buffer_.end(), chunk, chunk + n);
    bool failed = std::ferror(f) != 0;
    // errno is saved before fclose, which may overwrite it, and the file is closed before Fail
    // throws.
    int err = errno;
    std::fclose(f);
    if (failed)
      Fail(CArchiveException::genericException, "cannot read the file: " + SystemText(err));
    return;
  }
  file_ = std::fopen(TempPathFor(path).c_str(), "wb");
  if (!file_) {
    Fail(CArchiveException::genericException,
         "cannot create the file " + TempPathFor(path) + ": " + SystemText(errno));
  }
}

// file_ is still set only if Close never ran or failed while flushing; in both cases the partial
// temporary file is removed.
CArchive::~CArchive() {
  if (file_) {
    std::fclose(file_);
    std::remove(TempPathFor(path_).c_str());
  }
}

void CArchive::Fail(CArchiveException::Cause cause, const std::string& what) const {
  std::string where = path_.empty() ? std::string("memory archive") : "archive " + path_;
  throw CArchiveException(cause, where + ": " + what);
}

void CArchive::CheckStoring() const {
  if (closed_) Fail(CArchiveException::genericException, "the archive is closed");
  if (mode_ != store) Fail(CArchiveException::readOnly, "writing to an archive that is loading");
}

void CArchive::CheckLoading() const {
  if (mode_ != load) Fail(CArchiveException::writeOnly, "reading from an archive that is storing");
}

// Only a file archive drains its buffer, once it holds 64 KB or more.
void CArchive::Write(const void* data, std::size_t n) {
  CheckStoring();
  const BYTE* p = static_cast<const BYTE*>(data);
  if (n) buffer_.insert(buffer_.end(), p, p + n);
  if (file_ && buffer_.size() >= kFileChunk) FlushToFile();
}

// Returns a pointer into the buffer and moves past n bytes. pos_ never exceeds the buffer size, so
// the subtraction cannot wrap, and comparing n with the remainder avoids overflow in pos_ + n. A
// failed request leaves pos_ unchanged.
const BYTE* CArchive::Take(std::size_t n) {
  CheckLoading();
  if (n > buffer_.size() - pos_) {
    Fail(CArchiveException::endOfFile, "unexpected end of data at offset " + std::to_string(pos_) +
                                           " (" + std::to_string(n) + " bytes needed, " +
                                           std::to_string(buffer_.size() - pos_) + " left)");
  }
  const BYTE* p = buffer_.data() + pos_;
  pos_ += n;
  return p;
}

std::size_t CArchive::Read(void* data, std::size_t n) {
  const BYTE* p = Take(n);
  if (n) std::memcpy(data, p, n);
  return n;
}

std::size_t CArchive::BytesLeft() const { return mode_ == load ? buffer_.size() - pos_ : 0; }

// Needs an open file_. The buffer is cleared only after a complete write.
void CArchive::FlushToFile() {
  if (buffer_.empty()) return;
  if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) {
    Fail(CArchiveException::genericException, "cannot write the file: " + SystemText(errno));
  }
  written_ += buffer_.size();
  buffer_.clear();
}

// closed_ is set before the work, so a second call does nothing, even after a failure. If
// FlushToFile throws, file_ is still set and the destructor cleans up.
void CArchive::Close() {
  if (closed_) return;
  closed_ = true;
  if (!file_) return;
  FlushToFile();
  // From here the local variable owns the file, so the destructor will not close it again.
  std::FILE* f = file_;
  file_ = nullptr;
  std::string temp = TempPathFor(path_);
  // The library's buffer must reach the system before fsync can push it to disk, and both come
  // before the rename, so the target's name never moves to data that failed to be written.
  bool ok = std::fflush(f) == 0 && (!syncOnClose_ || fsync(fileno(f)) == 0);
  int err = errno;
  // fclose runs whatever happened before, but its error is kept only if nothing failed earlier, so
  // the first cause is reported.
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && std::rename(temp.c_str(), path_.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    std::remove(temp.c_str());
    Fail(CArchiveException::genericException, "cannot save the file: " + SystemText(err));
  }
}

CArchive& CArchive::operator<<(BYTE v) {
  Write(&v, 1);
  return *this;
}

CArchive& CArchive::operator<<(WORD v) {
  BYTE b[2];
  PutLE16(b, v);
  Write(b, 2);
  return *this;
}

// The cast keeps the bit pattern, so -1 is stored as FF FF and reads back as -1.
CArchive& CArchive::operator<<(SHORT v) { return *this << static_cast<WORD>(v); }

CArchive& CArchive::operator<<(DWORD v) {
  BYTE b[4];
  PutLE32(b, v);
  Write(b, 4);
  return *this;
}

CArchive& CArchive::operator<<(LONG v) { return *this << static_cast<DWORD>(v); }
CArchive& CArchive::operator<<(float v) { return *this << std::bit_cast<DWORD>(v); }

CArchive& CArchive::operator<<(double v) {
  BYTE b[8];
  PutDoubleLE(b, v);
  Write(b, 8);
  return *this;
}

CArchive& CArchive::operator<<(std::int64_t v) {
  BYTE b[8];
  PutLE64(b, static_cast<std::uint64_t>(v));
  Write(b, 8);
  return *this;
}

// Length 254 is the byte FE, 255 is FF then FF 00, and 65534 is FF, FF FF, then FE FF 00 00. The
// word form stops below 0xfffe because that value marks wide text.
void CArchive::WriteLength(std::uint64_t length) {
  if (length < 0xff) {
    *this << static_cast<BYTE>(length);
    return;
  }
  *this << static_cast<BYTE>(0xff);
  if (length < 0xfffe) {
    *this << static_cast<WORD>(length);
    return;
  }
  *this << static_cast<WORD>(0xffff);
  if (length >= 0xffffffff) Fail(CArchiveException::genericException, "text too long to store");
  *this << static_cast<DWORD>(length);
}

CArchive& CArchive::operator<<(const std::string& text) {
  // Checked up front so that a wrong mode or a closed archive is reported before any conversion.
  CheckStoring();
  std::string narrow;
  if (Utf8ToCp1252(text, narrow)) {
    WriteLength(narrow.size());
    Write(narrow.data(), narrow.size());
    return *this;
  }
  // Every unit takes two bytes and the length counts units, so a character outside the basic plane
  // counts as 2. A lone Greek capital omega (U+03A9) is stored as FF FE FF 01 A9 03.
  std::u16string wide = Utf8ToUtf16(text);
  *this << static_cast<BYTE>(0xff) << static_cast<WORD>(0xfffe);
  WriteLength(wide.size());
  std::vector<BYTE> bytes(wide.size() * 2);
  for (std::size_t i = 0; i < wide.size(); ++i) PutLE16(&bytes[2 * i], wide[i]);
  Write(bytes.data(), bytes.size());
  return *this;
}

CArchive& CArchive::operator>>(BYTE& v) {
  v = *Take(1);
  return *this;
}

CArchive& CArchive::operator>>(WORD& v) {
  v = GetLE16(Take(2));
  return *this;
}

CArchive& CArchive::operator>>(SHORT& v) {
  v = static_cast<SHORT>(GetLE16(Take(2)));
  return *this;
}

CArchive& CArchive::operator>>(DWORD& v) {
  v = GetLE32(Take(4));
  return *this;
}

CArchive& CArchive::operator>>(LONG& v) {
  v = static_cast<LONG>(GetLE32(Take(4)));
  return *this;
}

CArchive& CArchive::operator>>(float& v) {
  v = GetFloatLE(Take(4));
  return *this;
}

CArchive& CArchive::operator>>(double& v) {
  v = GetDoubleLE(Take(8));
  return *this;
}

CArchive& CArchive::operator>>(std::int64_t& v) {
  v = static_cast<std::int64_t>(GetLE64(Take(8)));
  return *this;
}

// Undoes WriteLength, taking a larger form each time the smaller one holds its escape value. The
// bytes FF FE FF 01 give wide = true and length 1. It also accepts a 64-bit length after
// 0xffffffff, a form WriteLength does not produce.
std::uint64_t CArchive::ReadLength(bool& wide) {
  wide = false;
  BYTE b;
  *this >> b;
  if (b < 0xff) return b;
  WORD w;
  *this >> w;
  if (w == 0xfffe) {
    // The wide-text marker; the length follows in the same forms.
    wide = true;
    *this >> b;
    if (b < 0xff) return b;
    *this >> w;
  }
  if (w < 0xffff) return w;
  DWORD d;
  *this >> d;
  if (d < 0xffffffff) return d;
  std::int64_t q;
  *this >> q;
  return static_cast<std::uint64_t>(q);
}

CArchive& CArchive::operator>>(std::string& text) {
  CheckLoading();
  bool wide;
  std::uint64_t length = ReadLength(wide);
  std::uint64_t unit = wide ? 2 : 1;
  // Dividing the bytes left, instead of multiplying the length, avoids overflow with a corrupt
  // prefix. With 7 bytes left, a wide text of 4 units fails because 7 / 2 = 3. The check also
  // comes before any memory is allocated for the text.
  if (length > BytesLeft() / unit) {
    Fail(CArchiveException::endOfFile,
         "text of " + std::to_string(length) + " characters at offset " + std::to_string(pos_) +
             " runs past the end (" + std::to_string(BytesLeft()) + " bytes left)");
  }
  const BYTE* p = Take(static_cast<std::size_t>(length * unit));
  if (!wide) {
    text = Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(p), length));
    return *this;
  }
  std::u16string units(static_cast<std::size_t>(length), u'\0');
  // Units are assembled byte by byte, so the result does not depend on the alignment of p or the
  // machine's byte order.
  for (std::size_t i = 0; i < units.size(); ++i) units[i] = GetLE16(p + 2 * i);
  text = Utf16ToUtf8(units);
  return *this;
}

// Unlike a text length, a count has no byte form and no wide marker, so 65534 still fits the word.
// 65535 is stored as FF FF, then FF FF 00 00. The two formats cannot be read with each other's
// reader.
void CArchive::WriteCount(std::uint64_t count) {
  if (count < 0xffff) {
    *this << static_cast<WORD>(count);
    return;
  }
  *this << static_cast<WORD>(0xffff);
  if (count < 0xffffffff) {
    *this << static_cast<DWORD>(count);
    return;
  }
  *this << static_cast<DWORD>(0xffffffff) << static_cast<std::int64_t>(count);
}

// Each all-ones value means that a larger field follows, so the tests must match the limits in
// WriteCount exactly.
std::uint64_t CArchive::ReadCount() {
  WORD w;
  *this >> w;
  if (w != 0xffff) return w;
  DWORD d;
  *this >> d;
  if (d != 0xffffffff) return d;
  std::int64_t q;
  *this >> q;
  return static_cast<std::uint64_t>(q);
}
