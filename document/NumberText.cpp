/*
 * Converts between numbers and text without regard to the locale, so the decimal separator is a
 * point. The two parsers skip white space, take one sign and read as far as the digits go; text
 * without a number gives 0. Values out of range become a limit, infinity or zero instead of an
 * error.
 */
#include "document/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace {
bool IsCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
}  // namespace

double NumberTextToDouble(const char* text) {
  if (!text) return 0.0;
  while (IsCSpace(*text)) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') {
    negative = *text == '-';
    ++text;
  }
  const char* end = text + std::strlen(text);
  double value = 0.0;
  std::from_chars_result result{};
  // from_chars does not accept the "0x" prefix, so it is skipped here. Without a hex digit behind
  // it, the general form reads just the "0".
  if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X') && IsHexDigit(text[2])) {
    result = std::from_chars(text + 2, end, value, std::chars_format::hex);
  } else {
    result = std::from_chars(text, end, value, std::chars_format::general);
  }
  if (result.ec == std::errc::result_out_of_range) {
    // Too small to represent when the exponent is negative or the number is
    // a fraction without exponent; otherwise too large.
    const char* exponent = std::strpbrk(text, "eEpP");
    // For example "1e-400" gives 0 and "1e400" gives infinity.
    bool tiny = exponent ? exponent[1] == '-' : (text[0] == '.' || text[1] == '.');
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  } else if (result.ec != std::errc()) {
    value = 0.0;
  }
  return negative ? -value : value;
}

std::int64_t NumberTextToInt64(const char* text) {
  if (!text) return 0;
  while (IsCSpace(*text)) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') {
    negative = *text == '-';
    ++text;
  }
  // Accumulated as a negative number, whose range includes the minimum.
  const std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
  std::int64_t value = 0;
  bool saturated = false;
  for (; *text >= '0' && *text <= '9'; ++text) {
    int digit = *text - '0';
    // Tests for overflow before the multiplication. With the value at -922337203685477580 a digit
    // 8 still fits and gives the minimum exactly, while a 9 saturates.
    if (value < (lowest + digit) / 10) {
      saturated = true;
      break;
    }
    value = value * 10 - digit;
  }
  if (saturated) return negative ? lowest : std::numeric_limits<std::int64_t>::max();
  if (negative) return value;
  // The minimum has no positive counterpart, so it becomes the maximum.
  return value == lowest ? std::numeric_limits<std::int64_t>::max() : -value;
}

std::string NumberToFixedText(double value, int decimals) {
  // The longest double takes 309 digits before the point; with sign and point, 89 decimals still
  // fit. Text that does not fit gives an empty string.
  char buffer[400];
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return std::string();
  return std::string(buffer, result.ptr);
}
