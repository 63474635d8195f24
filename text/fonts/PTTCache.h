// The TrueType proxies of the font list: one CPTT record per installed
// TrueType style that has a glyph for "A", named by the made-up file name
// "_" + the style's full name + ".ptt" (no such file exists; the name only
// identifies the proxy). The list is kept in "PTT.DAT" in the data folder:
// the tag 601, the record count, then the 229-byte records.
//
// Names are held as the file stores them, in Windows-1252; the logical
// font's face name is UTF-8 in memory like every logical font of the
// drawing layer, and Windows-1252 on file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "services/FixedPersistentArray.h"
#include "platform/gdi/GdiTypes.h"

struct CPTT {
  static constexpr std::size_t kDisplayNameBytes = 41;
  static constexpr std::size_t kFileNameBytes = 128;
  static constexpr std::size_t kLogFontBytes = 60;
  static constexpr std::size_t kSize = kDisplayNameBytes + kFileNameBytes + kLogFontBytes;

  CPTT() = default;
  // The names are cut to what their fields hold (with the terminator).
  CPTT(const char* fileName, const char* displayName, const LOGFONT& logFont);

  // The style's full name: the name the font list shows.
  char DisplayName[kDisplayNameBytes] = {};
  // The proxy file name.
  char FileName[kFileNameBytes] = {};
  LOGFONT LogFont{};
};

template <>
struct FixedRecordTraits<CPTT> {
  static constexpr std::size_t kSize = CPTT::kSize;
  static void Write(const CPTT& record, std::vector<std::uint8_t>& out);
  static void Read(CPTT& record, const std::uint8_t* in);
  // A record without a display name or a file name is dropped.
  static bool IsSet(const CPTT& record) { return record.DisplayName[0] && record.FileName[0]; }
};

inline constexpr std::uint16_t kPTTCacheTag = 601;

class CPTTCache : public FixedPersistentArray<CPTT, kPTTCacheTag> {
 public:
  // Loads the file at once when a name is given. An emptied list writes a
  // file of count 0; a file that does not hold exactly its records counts
  // as foreign and leaves the list empty (the fonts are then enumerated).
  explicit CPTTCache(const char* fileName = nullptr) {
    SetSaveWhenEmpty(true);
    SetStrictLoad(true);
    SetFileName(fileName);
    if (!FileName().empty()) Load();
  }

  // Appends the proxy; the list counts as changed.
  void AddProxy(const CPTT& proxy) { Add(proxy); }
  // The first record of the file name (letter case counts); null for none.
  const CPTT* FindByFileName(const char* fileName) const;
  // Empties the list and fills it from the installed TrueType families of
  // the ANSI and symbol character sets (each family's styles that have an
  // outline for "A"), then saves it. Nothing in QD mode. Answers the
  // number of proxies.
  int EnumerateFonts();
};

// The proxy file name of a style's full name: "_" + at most 99 characters
// of the name + ".ptt", cut to what the record's field holds.
std::string MakeProxyFileName(const char* fullName);
