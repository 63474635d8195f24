/*
 * Opens the thumbnail file, settles its version and builds the index in memory from the entries'
 * headers. Open closes what was open, writes or replaces the file header where needed, and calls
 * LoadIndex last, once file_ is ready for reading and appending.
 */
#include "bitmaps/ThumbnailCache.h"


#include "core/files/DataFiles.h"
#include "core/files/PathHelpers.h"
#include "core/logs/Trace.h"

CThumbnailCache theThumbnailCache;

namespace {

constexpr const char* kCacheFileName = "KVBCACHE.DAT";

bool WriteHeader(std::FILE* file) {
  // Split into bytes by hand so that the order does not depend on the machine: version 101 is
  // written as 101, 0, 0, 0.
  const unsigned char header[4] = {CThumbnailCache::kVersion & 0xFF, CThumbnailCache::kVersion >> 8,
                                   0, 0};
  const bool written = std::fwrite(header, 1, sizeof header, file) == sizeof header;
  std::fflush(file);
  return written;
}


}  // namespace

CThumbnailCache::~CThumbnailCache() { Close(); }

const std::string& CThumbnailCache::GetPath() const {
  if (path_.empty()) path_ = GetDataFilePath(kCacheFileName);
  return path_;
}

bool CThumbnailCache::Open() {
  Close();
  const std::string native = NativePath(GetPath());
  file_ = std::fopen(native.c_str(), "a+b");
  if (!file_) return false;
  // Where an append stream starts is up to the C library, so the position is moved to the end
  // before it is taken as the size.
  std::fseek(file_, 0, SEEK_END);
  if (std::ftell(file_) == 0) {
    WriteHeader(file_);
    version_ = kVersion;
  } else {
    std::fseek(file_, 0, SEEK_SET);
    // A file too short for these two bytes counts as version 0 and is therefore started again; one
    // with a version above 101 is kept and read.
    unsigned char word[2] = {};
    version_ =
        std::fread(word, 1, 2, file_) == 2 ? static_cast<std::uint16_t>(word[0] | word[1] << 8) : 0;
    if (version_ < kVersion) {
      // A file of an older version starts again.
      std::fclose(file_);
      // This mode empties the file; it is then reopened in append mode, so that later writes go to
      // its end.
      file_ = std::fopen(native.c_str(), "w+b");
      if (!file_) return false;
      WriteHeader(file_);
      std::fclose(file_);
      file_ = std::fopen(native.c_str(), "a+b");
      if (!file_) return false;
      version_ = kVersion;
    }
  }
  opened_ = true;
  LoadIndex();
  return true;
}

void CThumbnailCache::Close() {
  if (file_) std::fclose(file_);
  // Reset so that a second Close, such as the destructor's, does not close the same stream twice.
  file_ = nullptr;
  entries_.clear();
}

bool CThumbnailCache::LoadIndex() {
  entries_.clear();
  if (!file_ || std::fseek(file_, 4, SEEK_SET) != 0) return true;
  for (;;) {
    auto entry = std::make_unique<CCacheEntry>();
    // The first header that cannot be read ends the list, and the entries before it stay. The loop
    // does not seek, so ReadHeader has to leave the file at the next header.
    if (!entry->ReadHeader(file_)) break;
    TraceMsg("CACHE_ENTRY(%s,%d,%d)", entry->name.c_str(),
             static_cast<int>(entry->timeStamp & 0xFFFFFFFFu),
             static_cast<int>(entry->timeStamp >> 32));
    entries_.push_back(std::move(entry));
  }
  return true;
}
