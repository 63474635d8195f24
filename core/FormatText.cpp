#include "core/FormatText.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unordered_map>

#include "core/files/DataFiles.h"
#include "core/StringHelpers.h"

namespace {

constexpr int kRingSlots = 10;
constexpr int kRingBufferSize = 5000;

char g_formatRing[kRingSlots][kRingBufferSize];
// The ring has no lock (it belongs to the user-interface thread), but the
// index is atomic so that a stray call from another thread never makes two
// callers pick a slot outside the ring.
std::atomic<int> g_formatSlot{0};

int TakeFormatSlot() {
  int current = g_formatSlot.load(std::memory_order_relaxed);
  int slot;
  do {
    slot = current < 0 || current >= kRingSlots ? 0 : current;
  } while (!g_formatSlot.compare_exchange_weak(current, slot + 1, std::memory_order_relaxed));
  return slot;
}

// English text -> translation. Filled at start and never emptied, so the
// pointers TranslateText hands out stay valid.
std::unordered_map<std::string, std::string>& TranslationTable() {
  static std::unordered_map<std::string, std::string> table;
  return table;
}

// Lines of the translation file are read up to this many characters.
constexpr std::size_t kMaxTranslationLine = 1999;

}  // namespace

const char* FormatTemp(const char* format, ...) {
  char* buffer = g_formatRing[TakeFormatSlot()];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(buffer, kRingBufferSize, format, args);
  va_end(args);
  if (n < 0) buffer[0] = '\0';
  return buffer;
}

const char* FormatTemp511(const char* format, ...) {
  static char buffer[512];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (n < 0) buffer[0] = '\0';
  return buffer;
}

const char* TranslateText(const char* english) {
  if (!english) return english;
  const auto& table = TranslationTable();
  if (table.empty()) return english;
  auto found = table.find(english);
  return found == table.end() ? english : found->second.c_str();
}

bool LoadTranslationTableFrom(const std::string& path, const std::string& languageCode) {
  std::ifstream in(path);
  if (!in) return false;
  const std::string translationPrefix = languageCode + ":";
  auto& table = TranslationTable();
  std::string english;
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() > kMaxTranslationLine) line.resize(kMaxTranslationLine);
    line = StrippedText(line);
    if (line.compare(0, 3, "cx:") == 0) continue;
    if (line.compare(0, 3, "en:") == 0) {
      english = StrippedText(line.substr(3));
    } else if (!languageCode.empty() &&
               line.compare(0, translationPrefix.size(), translationPrefix) == 0) {
      std::string translation = StrippedText(line.substr(translationPrefix.size()));
      if (!translation.empty() && !english.empty()) table[english] = translation;
    }
  }
  return true;
}
