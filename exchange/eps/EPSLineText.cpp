/*
 * Compares C strings for the line classifier, byte for byte or with both sides folded by tolower.
 */
#include "exchange/eps/EPSLineText.h"

#include <cctype>
#include <cstring>

namespace eps_line {

namespace {

// Both texts must hold at least n characters, so callers compare lengths first. The casts are
// needed because tolower is undefined for most negative values.
bool SameNoCase(const char* a, const char* b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

bool Is(const char* line, const char* text) { return std::strcmp(line, text) == 0; }

bool LastTwo(const char* line, const char* two) {
  const std::size_t n = std::strlen(line);
  return n >= 2 && line[n - 2] == two[0] && line[n - 1] == two[1];
}

bool EndsWithNoCase(const char* line, const char* tail) {
  const std::size_t n = std::strlen(line);
  const std::size_t t = std::strlen(tail);
  // The length test has to come first, as the start of the tail would lie before the line if the
  // tail were longer.
  return n >= t && SameNoCase(line + n - t, tail, t);
}

bool BeginsWithNoCase(const char* line, const char* head) {
  const std::size_t h = std::strlen(head);
  return std::strlen(line) >= h && SameNoCase(line, head, h);
}

const char* SkipBlanks(const char* line) {
  while (*line == ' ' || *line == '\t') ++line;
  return line;
}

}  // namespace eps_line
