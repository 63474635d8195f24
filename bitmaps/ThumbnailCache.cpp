#include "bitmaps/ThumbnailCache.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "core/files/DataFiles.h"
#include "core/files/PathHelpers.h"
#include "core/logs/Trace.h"

CThumbnailCache theThumbnailCache;

namespace {

constexpr const char* kCacheFileName = "KVBCACHE.DAT";

bool WriteHeader(std::FILE* file) {
  const unsigned char header[4] = {CThumbnailCache::kVersion & 0xFF, CThumbnailCache::kVersion >> 8,
                                   0, 0};
  const bool written = std::fwrite(header, 1, sizeof header, file) == sizeof header;
  std::fflush(file);
  return written;
}

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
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
  std::fseek(file_, 0, SEEK_END);
  if (std::ftell(file_) == 0) {
    WriteHeader(file_);
    version_ = kVersion;
  } else {
    std::fseek(file_, 0, SEEK_SET);
    unsigned char word[2] = {};
    version_ =
        std::fread(word, 1, 2, file_) == 2 ? static_cast<std::uint16_t>(word[0] | word[1] << 8) : 0;
    if (version_ < kVersion) {
      // A file of an older version starts again.
      std::fclose(file_);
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
  file_ = nullptr;
  entries_.clear();
}

bool CThumbnailCache::LoadIndex() {
  entries_.clear();
  if (!file_ || std::fseek(file_, 4, SEEK_SET) != 0) return true;
  for (;;) {
    auto entry = std::make_unique<CCacheEntry>();
    if (!entry->ReadHeader(file_)) break;
    TraceMsg("CACHE_ENTRY(%s,%d,%d)", entry->name.c_str(),
             static_cast<int>(entry->timeStamp & 0xFFFFFFFFu),
             static_cast<int>(entry->timeStamp >> 32));
    entries_.push_back(std::move(entry));
  }
  return true;
}

CCacheEntry* CThumbnailCache::Find(const std::string& name, std::uint64_t timeStamp) {
  TraceMsg("Find(%s,%d,%d)", name.c_str(), static_cast<int>(timeStamp & 0xFFFFFFFFu),
           static_cast<int>(timeStamp >> 32));
  for (const auto& entry : entries_) {
    if (entry->timeStamp == timeStamp && SameName(entry->name, name)) {
      TraceMsg("Found!");
      return entry.get();
    }
  }
  TraceMsg("NOT Found!");
  return nullptr;
}

bool CThumbnailCache::GetFromCache(const std::string& name, std::uint64_t timeStamp,
                                   CLeadBitmap& image) {
  CCacheEntry* entry = Find(name, timeStamp);
  if (!entry) return false;
  TraceMsg("CACHE HIT: %s", name.c_str());
  if (file_) entry->LoadData(file_);
  image.Free();
  image.CopyFrom(entry->image);
  return true;
}

bool CThumbnailCache::AddFromBitmap(const std::string& name, const CLeadBitmap& bitmap, int width,
                                    int height, std::uint64_t timeStamp) {
  if (Find(name, timeStamp)) return true;
  auto entry = std::make_unique<CCacheEntry>();
  entry->name = name.substr(0, CCacheEntry::kMaxNameLength);
  TraceMsg("Create cache entry w/resample");
  entry->SetImage(bitmap);
  if (width > 0 && height > 0) entry->image.Resample(width, height);
  entry->loaded = true;
  std::error_code ec;
  const auto size = std::filesystem::file_size(NativePath(name), ec);
  entry->sourceSize = ec ? 0 : static_cast<std::uint32_t>(size & 0xFFFFFFFFu);
  entry->timeStamp = timeStamp;
  return AddEntry(std::move(entry));
}

bool CThumbnailCache::AddEntry(std::unique_ptr<CCacheEntry> entry) {
  if (!entry || Find(entry->name, entry->timeStamp)) return true;
  TraceMsg("ADD: CACHE_ENTRY(%s,%d,%d)", entry->name.c_str(),
           static_cast<int>(entry->timeStamp & 0xFFFFFFFFu),
           static_cast<int>(entry->timeStamp >> 32));
  entry->imageOffset = 0;
  if (file_) entry->Write(file_);
  entries_.push_back(std::move(entry));
  return true;
}
