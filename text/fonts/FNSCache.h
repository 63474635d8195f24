// The snapshot cache of the font lists: one FNS record per font, a small
// 1-bit picture of the font's letters, kept in "FNS.DAT" in the font folder
// so that listing the fonts with a picture of each opens no font file. The
// file is the tag 601, the record count, then the 10193-byte records.
//
// A record's bitmap header is the one the drawing layer reports for the
// picture; its bits (rows top-down, each padded to the header's bytes per
// row) are kept only when they take fewer than kBitsBytes bytes, else the
// bits field means nothing. Names are Windows-1252, as the file stores them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "services/FixedPersistentArray.h"
#include "platform/gdi/GdiTypes.h"

struct FNS {
  static constexpr std::size_t kDisplayNameBytes = 41;
  static constexpr std::size_t kFileNameBytes = 128;
  static constexpr std::size_t kBitmapHeaderBytes = 24;
  static constexpr std::size_t kBitsBytes = 10000;
  static constexpr std::size_t kSize =
      kDisplayNameBytes + kFileNameBytes + kBitmapHeaderBytes + kBitsBytes;

  // True when the header's bits fit the record (fewer than kBitsBytes).
  bool HasBits() const;

  char DisplayName[kDisplayNameBytes] = {};
  char FileName[kFileNameBytes] = {};
  // bmBits is never stored: it reads back null.
  BITMAP Bitmap{};
  std::uint8_t Bits[kBitsBytes] = {};
};

template <>
struct FixedRecordTraits<FNS> {
  static constexpr std::size_t kSize = FNS::kSize;
  static void Write(const FNS& record, std::vector<std::uint8_t>& out);
  static void Read(FNS& record, const std::uint8_t* in);
  // A record without a file name is dropped.
  static bool IsSet(const FNS& record) { return record.FileName[0] != 0; }
};

inline constexpr std::uint16_t kFNSCacheTag = 601;

class FNSCache : public FixedPersistentArray<FNS, kFNSCacheTag> {
 public:
  // Loads the file at once when a name is given. The cache is saved when it
  // is destroyed with changes; an emptied cache writes a file of count 0, so that
  // records removed stay removed; a file that does not hold exactly its
  // records counts as foreign and leaves the cache empty.
  explicit FNSCache(const char* fileName = nullptr);
  ~FNSCache() override;
  FNSCache(const FNSCache&) = delete;
  FNSCache& operator=(const FNSCache&) = delete;

  // Copies the record of the file name (letter case counts) to out;
  // false when there is none.
  bool Find(const char* fileName, FNS& out) const;
  // Replaces the record of the same file name or appends it.
  void Put(const FNS& record);
  // Removes the first record of the file name; false when there is none.
  bool Remove(const char* fileName);
};
