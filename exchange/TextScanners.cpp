#include "exchange/TextScanners.h"

#include <charconv>
#include <cstring>

namespace {

// The scanner reads at most this many characters of a number.
constexpr std::size_t kNumberText = 29;

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == 'e' || c == '-' || c == ',' || c == '.';
}

}  // namespace

const char* ScanFloatText(const char* text, float& out) {
  while (IsSpace(*text)) ++text;
  const char* start = text;
  while (IsNumberChar(*text)) ++text;
  std::size_t n = static_cast<std::size_t>(text - start);
  if (n > kNumberText) n = kNumberText;
  // The text is read in the C form whatever the run-time locale is.
  float value = 0;
  if (std::from_chars(start, start + n, value).ec != std::errc()) value = 0;
  out = value;
  return text;
}

const char* CopyTextBetween(const char* source, char start, char end, char* destination,
                            std::size_t limit) {
  const char* from = std::strchr(source, start);
  const char* p = from && start ? from + 1 : source + std::strlen(source);
  std::size_t n = 0;
  while (*p && *p != end && n < limit) destination[n++] = *p++;
  destination[n] = 0;
  return p;
}
