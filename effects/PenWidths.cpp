/*
 * Reads and writes the list of stroke widths as plain text. Loading takes in the whole file and
 * hands it to ParsePenWidths, which appends, so LoadPenWidths clears the list first.
 */
#include "effects/PenWidths.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "core/files/DataFiles.h"
#include "platform/files/PlatformFiles.h"

void ParsePenWidths(const char* text, std::size_t size, std::vector<float>& widths) {
  std::size_t start = 0;
  while (start < size) {
    std::size_t end = start;
    while (end < size && text[end] != '\n' && text[end] != '\r') ++end;
    // strtof needs a terminated string; one line at a time keeps a bad word
    // from hiding the lines after it.
    const std::string line(text + start, end - start);
    const char* at = line.c_str();
    for (;;) {
      char* next = nullptr;
      const float w = std::strtof(at, &next);
      if (next == at) break;
      // The line "0.5 0 abc 2" gives only 0.5: the zero is dropped and reading stops at "abc".
      // Overflow gives infinity and is dropped too.
      if (std::isfinite(w) && w > 0) widths.push_back(w);
      at = next;
    }
    // Between a carriage return and its line feed this yields an empty line, which adds nothing.
    start = end + 1;
  }
}

void LoadPenWidths(std::vector<float>& widths) {
  widths.clear();
  std::ifstream in(GetDataFilePath(kPenWidthsFile), std::ios::binary);
  if (!in) return;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ParsePenWidths(text.data(), text.size(), widths);
}

bool SavePenWidths(const std::vector<float>& widths) {
  std::string text;
  // The largest float takes 39 digits before the point, so 64 characters suffice.
  char line[64];
  for (float w : widths) {
    std::snprintf(line, sizeof line, "%.6f\r\n", static_cast<double>(w));
    text += line;
  }
  return PlatformWriteFileAtomically(GetDataFilePath(kPenWidthsFile), text.data(), text.size());
}
