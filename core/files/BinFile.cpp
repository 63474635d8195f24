#include "core/files/BinFile.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "core/files/FileFormatError.h"
#include "platform/files/ByteOrder.h"
#include "platform/files/TextEncoding.h"

namespace {

// AppendFile copies in blocks of this size.
constexpr std::size_t kAppendBlock = 100000;

const char* ModeOf(DWORD flags) {
  if (flags & CBinFile::kOpenCreate) return "w+b";
  if ((flags & CBinFile::kOpenWrite) || flags == CBinFile::kOpenReadWrite) return "r+b";
  return "rb";
}

}  // namespace

CBinFile::CBinFile(std::FILE* stream, std::string path, std::int64_t length)
    : stream_(stream), path_(std::move(path)), length_(length) {}

CBinFile::~CBinFile() { CloseThis(); }

std::unique_ptr<CBinFile> CBinFile::Open(const std::string& path, DWORD flags) {
  std::FILE* stream = std::fopen(path.c_str(), ModeOf(flags));
  if (!stream) return nullptr;
  std::int64_t length = 0;
  if (std::fseek(stream, 0, SEEK_END) == 0) length = std::ftell(stream);
  if (length < 0 || std::fseek(stream, 0, SEEK_SET) != 0) {
    std::fclose(stream);
    return nullptr;
  }
  return std::unique_ptr<CBinFile>(new CBinFile(stream, path, length));
}

std::unique_ptr<CBinFile> CBinFile::OpenTemporary() {
  std::FILE* stream = std::tmpfile();
  if (!stream) return nullptr;
  return std::unique_ptr<CBinFile>(new CBinFile(stream, "<temporary>", 0));
}

int CBinFile::Close(std::unique_ptr<CBinFile>& file) {
  if (!file) return 0;
  int result = file->CloseThis();
  file.reset();
  return result;
}

int CBinFile::CloseThis() {
  if (!stream_) return 0;
  int rc = std::fclose(stream_);
  stream_ = nullptr;
  return rc == 0 ? 1 : 0;
}

void CBinFile::BeforeRead() {
  if (last_ == LastOp::write) std::fseek(stream_, 0, SEEK_CUR);
  last_ = LastOp::read;
}

void CBinFile::BeforeWrite() {
  if (last_ == LastOp::read) std::fseek(stream_, 0, SEEK_CUR);
  last_ = LastOp::write;
}

std::size_t CBinFile::Read(void* buffer, std::size_t count) {
  if (!stream_ || count == 0) return 0;
  BeforeRead();
  std::size_t n = std::fread(buffer, 1, count, stream_);
  pos_ += static_cast<std::int64_t>(n);
  return n;
}

std::size_t CBinFile::Write(const void* buffer, std::size_t count) {
  if (!stream_ || count == 0) return 0;
  BeforeWrite();
  std::size_t n = std::fwrite(buffer, 1, count, stream_);
  pos_ += static_cast<std::int64_t>(n);
  if (pos_ > length_) length_ = pos_;
  return n;
}

std::string CBinFile::ReadShortString() {
  SHORT n = ReadI16();
  if (n <= 0) return std::string();
  std::string bytes(static_cast<std::size_t>(n), '\0');
  ReadExact(bytes.data(), bytes.size());
  return Cp1252ToUtf8(bytes);
}

std::size_t CBinFile::WriteShortString(const std::string& text) {
  std::string bytes;
  Utf8ToCp1252(text, bytes);
  SHORT n = static_cast<SHORT>(bytes.size());
  std::uint8_t le[2];
  PutLE16(le, static_cast<WORD>(n));
  std::size_t written = Write(le, 2);
  if (n > 0) written = Write(bytes.data(), static_cast<std::size_t>(n));
  return written;
}

std::size_t CBinFile::AppendFile(const std::string& path, bool withLength) {
  std::unique_ptr<CBinFile> source = Open(path, 0);
  if (!source) return 0;
  if (withLength) {
    if (source->GetLength() > 0xFFFFFFFFLL) return 0;
    if (!WriteU32(static_cast<DWORD>(source->GetLength()))) return 0;
  }
  std::vector<char> block(kAppendBlock);
  std::size_t total = 0;
  while (!source->Eof()) {
    std::size_t n = source->Read(block.data(), block.size());
    if (n == 0) break;
    if (Write(block.data(), n) < n) return 0;
    total += n;
  }
  return total;
}

std::int64_t CBinFile::Seek(std::int64_t offset, Origin origin) {
  if (!stream_) return -1;
  std::int64_t target = offset;
  if (origin == current) target = pos_ + offset;
  if (origin == end) target = length_ + offset;
  if (target < 0 || std::fseek(stream_, static_cast<long>(target), SEEK_SET) != 0) return -1;
  last_ = LastOp::none;
  pos_ = target;
  return pos_;
}

void CBinFile::Fail(const std::string& what) const {
  char where[64];
  std::snprintf(where, sizeof where, " (at offset %" PRId64 ")", pos_);
  throw CFileFormatError(path_ + ": " + what + where);
}

void CBinFile::ReadExact(void* buffer, std::size_t count) {
  if (static_cast<std::uint64_t>(Remaining()) < count) {
    Fail("the file ends before the data it should hold (" + std::to_string(count) +
         " bytes wanted, " + std::to_string(Remaining()) + " left)");
  }
  if (Read(buffer, count) != count) Fail("the file could not be read");
}

BYTE CBinFile::ReadU8() {
  BYTE v;
  ReadExact(&v, 1);
  return v;
}

WORD CBinFile::ReadU16() {
  std::uint8_t b[2];
  ReadExact(b, 2);
  return GetLE16(b);
}

SHORT CBinFile::ReadI16() { return static_cast<SHORT>(ReadU16()); }

DWORD CBinFile::ReadU32() {
  std::uint8_t b[4];
  ReadExact(b, 4);
  return GetLE32(b);
}

LONG CBinFile::ReadI32() { return static_cast<LONG>(ReadU32()); }

float CBinFile::ReadF32() {
  std::uint8_t b[4];
  ReadExact(b, 4);
  return GetFloatLE(b);
}

double CBinFile::ReadF64() {
  std::uint8_t b[8];
  ReadExact(b, 8);
  return GetDoubleLE(b);
}

bool CBinFile::WriteU8(BYTE v) { return Write(&v, 1) == 1; }

bool CBinFile::WriteU16(WORD v) {
  std::uint8_t b[2];
  PutLE16(b, v);
  return Write(b, 2) == 2;
}

bool CBinFile::WriteU32(DWORD v) {
  std::uint8_t b[4];
  PutLE32(b, v);
  return Write(b, 4) == 4;
}

bool CBinFile::WriteF32(float v) {
  std::uint8_t b[4];
  PutFloatLE(b, v);
  return Write(b, 4) == 4;
}

bool CBinFile::WriteF64(double v) {
  std::uint8_t b[8];
  PutDoubleLE(b, v);
  return Write(b, 8) == 8;
}

bool CBinFile::WriteTextField(const char* text, std::size_t size, std::size_t field) {
  if (field == 0) return true;
  std::string bytes(field, '\0');
  const std::size_t limit = std::min(size, field - 1);
  if (text) std::memcpy(bytes.data(), text, strnlen(text, limit));
  return Write(bytes.data(), field) == field;
}

void CBinFile::ReadTextField(char* buffer, std::size_t field) {
  if (field == 0) return;
  ReadExact(buffer, field);
  buffer[field - 1] = 0;
}
