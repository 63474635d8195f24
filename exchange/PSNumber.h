// The number form of the PostScript writers: a 32-bit float product in the
// fixed form with the given decimals, trailing zeros and a bare point
// dropped, "." as separator, a zero result as "0". Written into a buffer of
// at least kPSNumberSize bytes; answers the end of the text.
#pragma once

#include <charconv>
#include <cmath>
#include <cstddef>

constexpr std::size_t kPSNumberSize = 64;

inline char* AppendPSNumber(char* out, float product, int decimals) {
  const double value = product;
  char* end = out;
  if (std::isfinite(value)) {
    auto result =
        std::to_chars(out, out + kPSNumberSize, value, std::chars_format::fixed, decimals);
    if (result.ec == std::errc()) end = result.ptr;
  }
  if (end != out && decimals > 0) {
    while (end > out && end[-1] == '0') --end;
    if (end > out && end[-1] == '.') --end;
  }
  if (end == out || (end - out == 2 && out[0] == '-' && out[1] == '0')) {
    out[0] = '0';
    end = out + 1;
  }
  return end;
}
