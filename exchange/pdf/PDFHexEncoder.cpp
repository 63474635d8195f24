/*
 * Spells each byte as two hexadecimal digits, high half first, and breaks the lines.
 */
#include "exchange/pdf/PDFHexEncoder.h"

#include "core/logs/Trace.h"

bool CPDFHexEncoder::Encode(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& in) {
  TraceMsg("Encoding with hex");
  static const char kDigits[] = "0123456789ABCDEF";
  out.clear();
  out.reserve(in.size() * 2 + in.size() / 18 + 2);
  int column = 0;
  for (std::uint8_t b : in) {
    out.push_back(static_cast<std::uint8_t>(kDigits[b >> 4]));
    out.push_back(static_cast<std::uint8_t>(kDigits[b & 0xF]));
    column += 2;
    // The column grows by 2 and so reaches exactly 72 after 36 bytes; 40 bytes give one full line
    // and 8 digits.
    if (column > 71) {
      out.push_back('\r');
      out.push_back('\n');
      column = 0;
    }
  }
  return true;
}
