// CThumbnailCache: the browser's cache of thumbnails in one file,
// "KVBCACHE.DAT" in the user's data folder, so that a thumbnail need not be
// rendered again while its source file is unchanged. All integers are
// little-endian. The file starts with the version (16 bits, 101) and a
// reserved 16-bit 0; entries follow, each: name length L (signed 16 bits; a
// value below 1 ends the list), the name's L bytes, image length N (signed
// 32 bits), the source's last write time (64-bit Windows file time), the
// source's size (low 32 bits), a reserved 32-bit 0, the image's colour order
// (32 bits) and the N bytes of the image (PNG). Entries are only appended.
//
// The entries' headers are read when the file opens. User-interface thread
// only.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bitmaps/CacheEntry.h"

class CThumbnailCache {
 public:
  static constexpr std::uint16_t kVersion = 101;

  CThumbnailCache() = default;
  ~CThumbnailCache();
  CThumbnailCache(const CThumbnailCache&) = delete;
  CThumbnailCache& operator=(const CThumbnailCache&) = delete;

  // The cache file's path; empty until set means "KVBCACHE.DAT" in the
  // data folder.
  void SetPath(const std::string& path) { path_ = path; }
  const std::string& GetPath() const;

  // Closes first, then opens the file for reading and appending (made when
  // missing): an empty file gets the header, a file of an older version is
  // emptied and starts again with the header; reads the index. False when
  // the file cannot be opened.
  bool Open();
  // Closes the file and forgets the index.
  void Close();
  bool IsOpen() const { return file_ != nullptr; }
  // Re-reads the entries' headers from offset 4. True.
  bool LoadIndex();

  std::size_t GetCount() const { return entries_.size(); }
  CCacheEntry* GetAt(std::size_t index) { return entries_[index].get(); }
  std::uint16_t GetVersion() const { return version_; }

 private:
  std::vector<std::unique_ptr<CCacheEntry>> entries_;
  mutable std::string path_;
  std::FILE* file_ = nullptr;
  std::uint16_t version_ = 0;
  bool opened_ = false;
};

// The program's cache.
extern CThumbnailCache theThumbnailCache;
