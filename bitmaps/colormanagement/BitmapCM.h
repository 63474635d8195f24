// A colour transform between two ICC profiles at one intent (LittleCMS).
// For an RGB input it holds the lookup table of the whole RGB cube that
// bitmaps are translated through with one table read a pixel: 2^24 entries
// of 4 bytes (64 MiB), the entry of the colour red r, green g, blue b at
// index r + 256 g + 65536 b (its COLORREF value), holding the translated
// blue, green and red bytes in memory order and a fourth byte not used, so
// that an entry read as a 32-bit value is the engine pixel 0x00RRGGBB.
// The table is built at most once per pair of profile contents, intent and
// data folder: it is kept in the data folder as
// "<input digest>_to_<output digest>_<intent>.iccmap" (the table as it is
// in memory, no header) and loaded from there by later requests. For a
// CMYK input the transform itself translates single colours and pixels.
//
// GetColorTransform keeps one transform per input, output and intent for
// the life of the program; it and the building of a table may be called
// from the user-interface thread and from the engine's band threads: a
// request that finds the table being built waits for it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"

class CColor6;

class CBitmapCM {
 public:
  // The entries of the table and its byte size (the cache file's size).
  static constexpr std::size_t kTableEntries = std::size_t{1} << 24;
  static constexpr std::size_t kTableBytes = kTableEntries * 4;

  // Names are the input and output profile files (at most 259 characters;
  // empty for the built-in sRGB profile); intent is ICC's.
  CBitmapCM(const char* inputName, const char* outputName, int iccIntent);
  ~CBitmapCM();
  CBitmapCM(const CBitmapCM&) = delete;
  CBitmapCM& operator=(const CBitmapCM&) = delete;

  // Opens both profiles and makes the transform; false (traced) when a
  // profile cannot be opened or the transform cannot be made.
  bool Create();
  // The transform can be used: it is made, or the table is ready.
  bool IsAllocated() const { return transform_ != nullptr || mapReady_.load(); }
  bool IsInputCMYK() const { return inputCMYK_; }
  const char* GetSourceName() const { return sourceName_; }
  const char* GetDestinationName() const { return destinationName_; }
  int GetIntent() const { return intent_; }

  // ---- The table.
  // Makes the table ready from the transform: loaded from the cache file
  // when there is a complete one, else built and saved. A second caller
  // waits for the first. False without an RGB transform.
  bool BuildColorMap();
  bool HasColorMap() const { return mapReady_.load(); }
  // The table's entries, or null before it is ready.
  const std::uint32_t* ColorMap() const { return mapReady_.load() ? map_.data() : nullptr; }
  // The index of a colour and the colour of an entry, for readers of
  // ColorMap: the engine pixel 0xAARRGGBB of the source pixel with its
  // colour translated.
  static std::uint32_t TableIndex(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return r | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b) << 16;
  }
  static std::uint32_t TranslatePixel(const std::uint32_t* table, std::uint32_t pixel) {
    const std::uint32_t index = (pixel >> 16 & 0xFF) | (pixel & 0xFF00) | (pixel & 0xFF) << 16;
    return (pixel & 0xFF000000u) | (table[index] & 0x00FFFFFFu);
  }
  bool Enabled = true;
  bool Bypass = false;
  // False when the input is CMYK or the table is not ready (or disabled or
  // bypassed); else the COLORREF becomes its translation (top byte kept).
  bool LookupColor(COLORREF& color) const;
  // Engine pixels (B, G, R, A in memory) translated with one table read
  // each, alpha kept; source and target may be the same. For a CMYK input
  // the source holds four ink bytes a pixel (cyan, magenta, yellow, black;
  // 255 full ink) and the target gets opaque engine pixels. False (target
  // untouched) when the transform is not ready.
  bool TranslateBitmapBits(const std::uint32_t* source, std::uint32_t* target,
                           std::size_t count) const;

  // ---- The cache file in the data folder.
  // Its path: the SHA-1 digests of both profile files' bytes ("sRGB" for
  // the built-in one) and the intent, so that another intent, an edited
  // profile or another profile of the same name never shares a table.
  // Empty when a profile file cannot be read.
  std::string CacheFilePath() const;
  // Writes the table through a temporary file renamed into place, so that
  // a cut write never leaves a partial file. A complete file there is kept
  // (false); one LoadCache refuses (short, long) is replaced. False too
  // when none could be written.
  bool SaveCache() const;
  // Reads a file of exactly the table's size into the table; false (table
  // not ready) for any other file or none.
  bool LoadCache();

  // ---- Direct translation through the transform.
  // A COLORREF (0x00BBGGRR) translated, its top byte kept; unchanged
  // without an RGB transform (through the table when only it is ready).
  COLORREF TranslateColor(COLORREF color) const;
  // COLORREFs translated in place, each keeping its top byte.
  void TranslateColors(COLORREF* colors, std::size_t count) const;
  // The screen colour of a Process or Spot record through the CMYK input
  // (percentages scaled by 2.55 to bytes), or the record's plain screen
  // colour without a CMYK input; the top byte of the result is 255.
  COLORREF TranslateCMYKColor(const CColor6& record) const;

  // How many progress steps table builds have reported in this process
  // (tests tell a build from a load by it).
  // Only the tests call it; defined in tests/support/probes.
  static long long BuildProgressCount();

 private:
  // Fills the table from the transform, reporting progress.
  void FillTable();

  char sourceName_[260] = {};
  char destinationName_[260] = {};
  int intent_ = 0;
  void* transform_ = nullptr;  // cmsHTRANSFORM: RGB or CMYK in, RGB out
  bool inputCMYK_ = false;
  std::vector<std::uint32_t> map_;
  std::atomic<bool> mapReady_{false};
  std::mutex build_;  // held while the table is made ready
  // The progress steps the table builds have made.
  static std::atomic<long long> progressSteps_;
};

// The cached transform for the triple, made on first request; null when it
// cannot be made (a failure is not retried). Safe from any thread.
CBitmapCM* GetColorTransform(const char* sourceFile, const char* destinationFile, int iccIntent);
