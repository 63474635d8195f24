// One remembered LED population of a letter: the letter's module type,
// font, sizes, the checksum of its normalised outline and a copy of its
// runs moved so that the letter's lower-left corner is the origin. The
// entry owns its runs copy (freed when it is refilled or destroyed).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "geometry/vecarray.h"

class CGraphic;
class CLEDRuns;

// The match flags: which fields decide that a key matches an entry.
constexpr std::uint32_t kCacheMatchFontName = 0x1;
constexpr std::uint32_t kCacheMatchFontHeight = 0x2;
constexpr std::uint32_t kCacheMatchChecksum = 0x8;
constexpr std::uint32_t kCacheMatchLetter = 0x10;

class CLEDLayoutCacheEntry {
 public:
  CLEDLayoutCacheEntry();
  ~CLEDLayoutCacheEntry();
  CLEDLayoutCacheEntry(const CLEDLayoutCacheEntry&) = delete;
  CLEDLayoutCacheEntry& operator=(const CLEDLayoutCacheEntry&) = delete;

  // Fills the entry from the letter: the module texts of its first run
  // that holds modules (empty when none), area, font, X height, can-depth
  // range, letter text, the checksum (keeping the normalised outline with
  // withVectors) and, with withRuns, the runs copied and moved by minus the
  // letter's lower-left corner. False when the outline gives no checksum.
  bool FillFromLetter(CGraphic* letter, bool withVectors, bool withRuns, float descenderPct);
  // The checksum of the letter's normalised outline, moved to the origin:
  // for every element its end point, its second point (floats) and its
  // closing 8 bytes (as a double), each times 1000 truncated to a signed
  // 64-bit integer and summed, wrapping. False (checksumValid false) when
  // a value is no number or out of the 64-bit range: such a letter is
  // never cached.
  bool ComputeChecksum(CGraphic* letter, bool withVectors);
  // Whether the key (this) matches the entry by the key's match flags.
  bool Matches(const CLEDLayoutCacheEntry& entry) const { return MatchesWith(entry, matchFlags); }
  // The same with the flags given.
  bool MatchesWith(const CLEDLayoutCacheEntry& entry, std::uint32_t flags) const;
  // A new runs copy of the entry's runs; null when it has none.
  std::unique_ptr<CLEDRuns> CloneRuns() const;

  // The font name without one leading "_" and every ".ptt" and ".fnt".
  std::string GetCleanFontName() const;
  // "<Library>/<font>_<height %.1f>_<letter>_<checksum>.xml" and
  // "<LEDCache>/<brand>/<font>/<height %.1f>/<letter>.xml", every part
  // reduced to a safe file name; empty when the result would leave its
  // folder.
  std::string GetLibraryFileName() const;
  std::string GetCacheFileName() const;
  // The library letter record's place: "<Library>/<brand>/<font>/<height
  // %.0f>/<start %.1f> - <stop %.1f>/<series>" (the caller adds ".xml"),
  // the folders made when create is set. Empty when the brand, the cleaned
  // font name or the series is no plain file name: such a record has no
  // library file.
  std::string GetLibraryPath(bool create) const;
  // The record's "letter" element (no XML declaration): the header with
  // font name, height, can-depth range, letter, density, series, checksum,
  // area and descender share, the outline's vectors and the runs.
  std::string GetLetterXML() const;
  // The population's completion of a record: its density, the modules
  // over its area in square feet (0 without area).
  void Complete();
  // Writes the entry's file (the library file, or the cache file with
  // useCacheFolder; the cache folders are made). Nothing is written when
  // the file cannot be made. Answers 0.
  int WriteXML(bool useCacheFolder) const;
  // The file's text as WriteXML writes it.
  std::string WriteText() const;

  // A file-name part made safe: separators, control characters, the
  // characters a file name cannot hold, "%" and a dot that starts the
  // part or stands beside another dot become "%XX"; an empty part is "%".
  static std::string SafeFileNamePart(const std::string& text);

  std::string brand, moduleName, partNumber, series, fontName;
  std::string letter;  // at most 2 bytes, never a split character
  float descenderPct = 0;
  float areaSqFt = 0;
  float fontHeight = 0;
  float density = 0;
  float capDepthRangeStart = 0;
  float capDepthRangeStop = 0;
  std::uint64_t vectorChecksum = 0;
  bool checksumValid = false;
  VECARRAY vectors;
  std::unique_ptr<CLEDRuns> runs;
  std::uint32_t matchFlags = kCacheMatchChecksum;
};
