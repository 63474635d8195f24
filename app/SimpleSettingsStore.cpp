/*
 * Holds settings in memory as texts under keys and exchanges them with one options file. Load
 * replaces the whole set from the file and Save writes the whole set back; setters and getters in
 * between change memory only. The typed getters share one path: normalize the key, take the stored
 * or default text, convert it, and store the converted value again. Reading a setting therefore
 * also adds it to what the next Save writes.
 */
#include "app/SimpleSettingsStore.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "core/DataFiles.h"
#include "core/FileHelpers.h"
#include "core/PathHelpers.h"
#include "platform/files/PlatformFiles.h"

namespace {

constexpr const char* kOptionsFile = "Options.dat";
constexpr const char* kSeparator = ": ";
constexpr const char* kValueWhiteSpace = " \t\r\n\v\f";
// Lines are read in pieces of at most this many characters (the line buffer
// of 5000 bytes); a longer line becomes several pieces.
constexpr std::size_t kLinePieceLength = 4998;

// Every occurrence of what replaced by with, left to right.
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
  std::size_t at = 0;
  while ((at = text.find(what, at)) != std::string::npos) {
    text.replace(at, what.size(), with);
    // Moving past the inserted text keeps it from being searched again, so a replacement that
    // contains the searched text cannot loop forever.
    at += with.size();
  }
  return text;
}

// Numbers are read and written the C library's way in the "C" locale, so
// that the file does not change with the user's locale.
std::int32_t TextToInt(const std::string& text) {
  // Reading stops at the first character that is no digit: "12px" gives 12, and a text without a
  // leading number gives 0.
  return static_cast<std::int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

double TextToDouble(const std::string& text) {
  const char* p = text.c_str();
  while (*p && std::strchr(kValueWhiteSpace, *p)) ++p;
  bool negative = false;
  // from_chars accepts a minus but no plus, so the sign is taken here. Without the check that
  // follows, "+-5" would be read as -5.
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  if (*p == '+' || *p == '-') return 0.0;  // a second sign is no number
  double value = 0.0;
  auto [end, ec] = std::from_chars(p, p + std::strlen(p), value);
  if (ec == std::errc::result_out_of_range) {
    // Too large or too small: the C library gives infinity or zero.
    std::size_t digits = std::strspn(p, "0123456789.");
    bool tiny = digits > 0 && std::strchr("eE", p[digits]) && p[digits + 1] == '-';
    value = tiny ? 0.0 : HUGE_VAL;
  } else if (ec != std::errc()) {
    value = 0.0;
  }
  return negative ? -value : value;
}

std::string IntToText(std::int32_t value) { return std::to_string(value); }

std::string DoubleToText(double value) {
  // Room for the largest double in fixed notation: 309 digits, a sign, the point and 4 decimals
  // make 315 characters.
  char buffer[400];
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 4);
  if (ec != std::errc()) return "0.0000";
  return std::string(buffer, end);
}

}  // namespace

std::string CSimpleSettingsStore::NormalizeKey(const char* key) {
  // Removes the text wherever it stands in the key, so "Globals.Units" and "Units" name the same
  // entry. A null key becomes the empty key.
  return ReplaceAll(key ? key : "", "Globals.", "");
}

std::string CSimpleSettingsStore::Lookup(const std::string& key, const char* defaultText) const {
  auto it = values_.find(key);
  if (it != values_.end()) return it->second;
  return defaultText ? defaultText : "";
}

bool CSimpleSettingsStore::Load() {
  // Cleared before the file is opened: when that fails, the store is left empty and the getters
  // answer their defaults.
  values_.clear();
  std::string content;
  {
    std::FILE* in = std::fopen(GetDataFilePath(kOptionsFile), "rb");
    if (!in) return false;
    char block[16384];
    for (;;) {
      std::size_t n = std::fread(block, 1, sizeof(block), in);
      if (n == 0) break;
      content.append(block, n);
    }
    std::fclose(in);
  }
  // Lines end in CR LF as written, or in LF alone.
  content = ReplaceAll(content, "\r\n", "\n");

  std::size_t pos = 0;
  while (pos < content.size()) {
    std::size_t newline = content.find('\n', pos);
    // The piece includes its line break, which the trimming of the value takes off again.
    std::size_t lineEnd = newline == std::string::npos ? content.size() : newline + 1;
    std::size_t pieceEnd = std::min(lineEnd, pos + kLinePieceLength);
    std::string piece = content.substr(pos, pieceEnd - pos);
    pos = pieceEnd;

    // Only the first separator splits the piece, so "a: b: c" gives the key "a" and the value "b:
    // c". A piece without a separator is skipped.
    std::size_t separator = piece.find(kSeparator);
    if (separator == std::string::npos) continue;
    std::string key = piece.substr(0, separator);
    std::string value = piece.substr(separator + std::strlen(kSeparator));
    // Trimming comes before the escapes are turned back, so a line break that was escaped at
    // either end of a value survives.
    std::size_t begin = value.find_first_not_of(kValueWhiteSpace);
    if (begin == std::string::npos) {
      value.clear();
    } else {
      std::size_t end = value.find_last_not_of(kValueWhiteSpace);
      value = value.substr(begin, end - begin + 1);
    }
    // Folder paths keep their backslashes: "C:\new\rates" is no line break.
    if (key.find("Path") == std::string::npos) {
      value = ReplaceAll(value, "\\r", "\r");
      value = ReplaceAll(value, "\\n", "\n");
    }
    // When a key occurs twice, the later line wins.
    values_[key] = value;
  }
  return true;
}

bool CSimpleSettingsStore::Save() {
  std::string content;
  for (const auto& [key, value] : values_) {
    // Load takes a line break as the end of an entry, so a value has to be written on one line.
    std::string escaped = ReplaceAll(value, "\n", "\\n");
    escaped = ReplaceAll(escaped, "\r", "\\r");
    content += key;
    content += kSeparator;
    content += escaped;
    content += "\r\n";
  }
  return PlatformWriteFileAtomically(NativePath(GetDataFilePath(kOptionsFile)), content.data(),
                                     content.size());
}

void CSimpleSettingsStore::SetInt(const char* key, std::int32_t value) {
  values_[NormalizeKey(key)] = IntToText(value);
}

void CSimpleSettingsStore::SetFloat(const char* key, double value) {
  values_[NormalizeKey(key)] = DoubleToText(value);
}

// A null text removes the entry, after which the getters fall back to their defaults; an empty
// text is stored as a value.
void CSimpleSettingsStore::SetString(const char* key, const char* text) {
  if (text)
    values_[NormalizeKey(key)] = text;
  else
    values_.erase(NormalizeKey(key));
}

void CSimpleSettingsStore::SetRawString(const char* key, const char* text) {
  // The key is stored as given, while the getters search under the normalized key.
  values_[key ? key : ""] = text ? text : "";
}

float CSimpleSettingsStore::GetFloat(float* out, const char* key, const char* defaultText) {
  std::string k = NormalizeKey(key);
  float value = static_cast<float>(TextToDouble(Lookup(k, defaultText)));
  if (out) *out = value;
  // The caller gets the unrounded value, but the store keeps four decimals: "1.23456" is returned
  // as such once, stored as "1.2346" and read as that from then on.
  values_[k] = DoubleToText(value);
  return value;
}

float CSimpleSettingsStore::GetFloatNonZero(float* out, const char* key, const char* defaultText) {
  std::string k = NormalizeKey(key);
  float value = static_cast<float>(TextToDouble(Lookup(k, defaultText)));
  // A stored zero counts as not set: with "0" stored and the default "1.5" the result is 1.5, and
  // "1.5000" replaces the zero. The result is zero only if the default also converts to zero.
  if (value == 0.0f) value = static_cast<float>(TextToDouble(defaultText ? defaultText : ""));
  if (out) *out = value;
  values_[k] = DoubleToText(value);
  return value;
}

double CSimpleSettingsStore::GetDouble(double* out, const char* key, const char* defaultText) {
  std::string k = NormalizeKey(key);
  double value = TextToDouble(Lookup(k, defaultText));
  if (out) *out = value;
  values_[k] = DoubleToText(value);
  return value;
}

std::int32_t CSimpleSettingsStore::GetIntDefault(const char* key, std::int32_t defaultValue) {
  std::string k = NormalizeKey(key);
  auto it = values_.find(k);
  std::int32_t value = it != values_.end() ? TextToInt(it->second) : defaultValue;
  values_[k] = IntToText(value);
  return value;
}

std::int32_t CSimpleSettingsStore::GetInt(std::int32_t* out, const char* key,
                                          const char* defaultText) {
  std::string k = NormalizeKey(key);
  std::int32_t value = TextToInt(Lookup(k, defaultText));
  if (out) *out = value;
  // The converted number replaces the old text, so a stored "2.7" is read as 2 and becomes "2".
  values_[k] = IntToText(value);
  return value;
}

std::int32_t CSimpleSettingsStore::GetLong(std::int32_t* out, const char* key,
                                           const char* defaultText) {
  return GetInt(out, key, defaultText);
}

std::int16_t CSimpleSettingsStore::GetShort(std::int16_t* out, const char* key,
                                            const char* defaultText) {
  std::string k = NormalizeKey(key);
  // Only the low 16 bits are kept: 70000 becomes 4464, which is also what gets stored.
  auto value = static_cast<std::int16_t>(TextToInt(Lookup(k, defaultText)));
  if (out) *out = value;
  values_[k] = IntToText(value);
  return value;
}

void CSimpleSettingsStore::GetStringBuf(char* buffer, const char* key, const char* defaultText,
                                        int size) {
  std::string k = NormalizeKey(key);
  std::string text = Lookup(k, defaultText);
  if (buffer && size >= 1) SafeStrCopy(buffer, text.c_str(), static_cast<std::size_t>(size));
  // The store keeps the whole text whatever the buffer size, even when nothing was copied.
  values_[k] = text;
}

// A missing key counts as false and is stored as "0".
bool CSimpleSettingsStore::GetBool(const char* key) { return GetIntDefault(key, 0) != 0; }

// Section and key are ignored: the answer is the default text, and nothing is stored.
std::string CSimpleSettingsStore::GetSectionString(const char* /*section*/, const char* /*key*/,
                                                   const char* defaultText) {
  return defaultText ? defaultText : "";
}

std::string CSimpleSettingsStore::GetString(const char* key, const char* defaultText) {
  std::string k = NormalizeKey(key);
  std::string text = Lookup(k, defaultText);
  values_[k] = text;
  return text;
}
