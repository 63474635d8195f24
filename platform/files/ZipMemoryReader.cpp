/*
 * Reads the parts of a ZIP package held in a string, by giving minizip a set of file callbacks
 * that work on memory. Open wires the callbacks to the reader's stream record and lists the part
 * names; Read then inflates one part by name. The limits given to Open also govern each later
 * Read, which draws on a total shared by the whole package. A failure returns false and leaves its
 * reason in error_.
 */
#include "platform/files/ZipMemoryReader.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <cstring>

namespace {

// Nothing is opened: the opaque pointer, set to &memory_ in Open, serves as the stream itself.
voidpf OpenMemory(voidpf opaque, const void* /*name*/, int /*mode*/) { return opaque; }

uLong ReadMemory(voidpf /*opaque*/, voidpf stream, void* buffer, uLong size) {
  auto* s = static_cast<ZipMemoryStream*>(stream);
  // Cannot wrap, since reading and seeking both keep position at or below the size. At the end the
  // read returns 0 bytes.
  const std::size_t left = s->bytes->size() - s->position;
  const std::size_t n = std::min<std::size_t>(size, left);
  if (n) std::memcpy(buffer, s->bytes->data() + s->position, n);
  s->position += n;
  return static_cast<uLong>(n);
}

uLong WriteMemory(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T TellMemory(voidpf /*opaque*/, voidpf stream) {
  return static_cast<ZipMemoryStream*>(stream)->position;
}

long SeekMemory(voidpf /*opaque*/, voidpf stream, ZPOS64_T offset, int origin) {
  auto* s = static_cast<ZipMemoryStream*>(stream);
  ZPOS64_T base = 0;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
      base = 0;
      break;
    case ZLIB_FILEFUNC_SEEK_CUR:
      base = s->position;
      break;
    case ZLIB_FILEFUNC_SEEK_END:
      base = s->bytes->size();
      break;
    default:
      return -1;
  }
  // Compares by subtraction because base + offset could overflow. With 100 bytes, offset 20 from
  // position 90 fails (90 > 80), while offset 0 from the end is allowed. A refused seek leaves the
  // position as it was.
  if (offset > s->bytes->size() || base > s->bytes->size() - offset) return -1;
  s->position = static_cast<std::size_t>(base + offset);
  return 0;
}

int CloseMemory(voidpf, voidpf) { return 0; }
int ErrorMemory(voidpf, voidpf) { return 0; }

}  // namespace

ZipMemoryReader::~ZipMemoryReader() {
  if (zip_) unzClose(static_cast<unzFile>(zip_));
}

bool ZipMemoryReader::Open(const std::string& bytes, const Limits& limits) {
  if (zip_) unzClose(static_cast<unzFile>(zip_));
  // Cleared at once, so that a failed open below does not leave a closed handle for the destructor
  // to close again.
  zip_ = nullptr;
  names_.clear();
  error_.clear();
  total_ = 0;
  limits_ = limits;
  // Only the address is kept: the caller's string must stay alive and unchanged while parts are
  // read.
  memory_.bytes = &bytes;
  memory_.position = 0;
  // The stream record lives as long as the reader: minizip keeps the
  // pointer that OpenMemory hands back.
  zlib_filefunc64_def functions{};
  functions.zopen64_file = OpenMemory;
  functions.zread_file = ReadMemory;
  functions.zwrite_file = WriteMemory;
  functions.ztell64_file = TellMemory;
  functions.zseek64_file = SeekMemory;
  functions.zclose_file = CloseMemory;
  functions.zerror_file = ErrorMemory;
  functions.opaque = &memory_;
  unzFile zip = unzOpen2_64("memory", &functions);
  if (!zip) {
    error_ = "it is not a ZIP package";
    return false;
  }
  zip_ = zip;
  unz_global_info64 info{};
  if (unzGetGlobalInfo64(zip, &info) != UNZ_OK) {
    error_ = "its ZIP directory cannot be read";
    return false;
  }
  if (info.number_entry > limits_.maxEntries) {
    error_ = "it holds more than " + std::to_string(limits_.maxEntries) + " parts";
    return false;
  }
  for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
    // The walk keeps its own count as well, so the bound does not rest on the declared number
    // alone.
    if (names_.size() >= limits_.maxEntries) {
      error_ = "it holds more than " + std::to_string(limits_.maxEntries) + " parts";
      return false;
    }
    char name[1024];
    unz_file_info64 entry{};
    if (unzGetCurrentFileInfo64(zip, &entry, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
      error_ = "its ZIP directory is damaged";
      return false;
    }
    names_.emplace_back(name);
  }
  return true;
}

bool ZipMemoryReader::Has(const std::string& name) const {
  return std::find(names_.begin(), names_.end(), name) != names_.end();
}

bool ZipMemoryReader::Read(const std::string& name, std::string& content) {
  content.clear();
  auto* zip = static_cast<unzFile>(zip_);
  if (!zip || !Has(name) || unzLocateFile(zip, name.c_str(), 1) != UNZ_OK) {
    error_ = "its part \"" + name + "\" is missing";
    return false;
  }
  unz_file_info64 entry{};
  if (unzGetCurrentFileInfo64(zip, &entry, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
      unzOpenCurrentFile(zip) != UNZ_OK) {
    error_ = "its part \"" + name + "\" cannot be read";
    return false;
  }
  // The subtraction cannot wrap, because no part may exceed what is left: with a total of 100 and
  // 70 used, the next part gets at most 30. Reading the same part twice counts twice.
  const std::size_t limit = std::min(limits_.maxEntrySize, limits_.maxTotalSize - total_);
  if (entry.uncompressed_size > limit) {
    unzCloseCurrentFile(zip);
    error_ = "its part \"" + name + "\" is too large";
    return false;
  }
  char buffer[16384];
  for (;;) {
    const int n = unzReadCurrentFile(zip, buffer, sizeof buffer);
    if (n < 0) {
      unzCloseCurrentFile(zip);
      error_ = "its part \"" + name + "\" is damaged";
      return false;
    }
    if (n == 0) break;
    // The declared size is not trusted: the inflated bytes are counted too.
    if (content.size() + static_cast<std::size_t>(n) > limit) {
      unzCloseCurrentFile(zip);
      error_ = "its part \"" + name + "\" is too large";
      return false;
    }
    content.append(buffer, static_cast<std::size_t>(n));
  }
  // Closing a fully read part is where minizip reports a checksum mismatch, so this result must be
  // checked before the content is accepted.
  if (unzCloseCurrentFile(zip) != UNZ_OK) {
    error_ = "its part \"" + name + "\" is damaged";
    return false;
  }
  total_ += content.size();
  return true;
}
