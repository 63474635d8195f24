/*
 * Packs bytes into big-endian groups of four, turns them into base-85 text and breaks the lines,
 * with the output pointer and column kept as members only for the length of one Encode call.
 */
#include "exchange/pdf/PDFASCII85Encoder.h"

#include "core/logs/Trace.h"
#include "document/xmllayout/Ascii85Group.h"

bool CPDFASCII85Encoder::Encode(std::vector<std::uint8_t>& out,
                                const std::vector<std::uint8_t>& in) {
  TraceMsg("Encoding with ASCII85");
  out.clear();
  out.reserve(in.size() / 4 * 5 + in.size() / 36 + 16);
  out_ = &out;
  column_ = 0;
  std::uint32_t group = 0;
  int count = 0;
  for (std::uint8_t b : in) {
    group = group << 8 | b;
    if (++count == 4) {
      PutGroup(group, 4);
      group = 0;
      count = 0;
    }
  }
  if (count > 0) PutGroup(group, count);
  // At column 71 or 72 the two characters of the end marker would pass the line length, so they go
  // on a new line.
  if (column_ + 2 > kLineLength) {
    out.push_back('\r');
    out.push_back('\n');
  }
  for (char c : {'~', '>', '\r', '\n'}) out.push_back(static_cast<std::uint8_t>(c));
  out_ = nullptr;
  return true;
}

void CPDFASCII85Encoder::PutGroup(std::uint32_t group, int bytes) {
  char text[5];
  const int length = Ascii85Group(group, bytes, text);
  for (int i = 0; i < length; ++i) PutChar(text[i]);
}

void CPDFASCII85Encoder::PutChar(char c) {
  out_->push_back(static_cast<std::uint8_t>(c));
  // The column is tested before it is raised, so the break follows the 73rd character.
  if (column_++ >= kLineLength) {
    out_->push_back('\r');
    out_->push_back('\n');
    column_ = 0;
  }
}
