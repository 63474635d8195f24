#include "services/NumberText.h"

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

template <typename Number>
Number ParseFloating(const char* text, const char** end) {
  if (end) *end = text;
  if (!text) return 0;
  const char* p = text;
  while (IsCSpace(*p)) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    ++p;
  }
  const char* last = p + std::strlen(p);
  Number value = 0;
  std::from_chars_result result{};
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && IsHexDigit(p[2])) {
    result = std::from_chars(p + 2, last, value, std::chars_format::hex);
  } else {
    result = std::from_chars(p, last, value, std::chars_format::general);
  }
  if (result.ec == std::errc::result_out_of_range) {
    // Too small to represent when the exponent is negative or the number is
    // a fraction without exponent; otherwise too large.
    const char* exponent = std::strpbrk(p, "eEpP");
    bool tiny =
        exponent && exponent < result.ptr ? exponent[1] == '-' : (p[0] == '.' || p[1] == '.');
    value = tiny ? Number(0) : std::numeric_limits<Number>::infinity();
  } else if (result.ec != std::errc()) {
    return 0;
  }
  if (end) *end = result.ptr;
  return negative ? -value : value;
}
}  // namespace

double NumberTextToDouble(const char* text, const char** end) {
  return ParseFloating<double>(text, end);
}

float NumberTextToFloat(const char* text, const char** end) {
  return ParseFloating<float>(text, end);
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
    if (value < (lowest + digit) / 10) {
      saturated = true;
      break;
    }
    value = value * 10 - digit;
  }
  if (saturated) return negative ? lowest : std::numeric_limits<std::int64_t>::max();
  if (negative) return value;
  return value == lowest ? std::numeric_limits<std::int64_t>::max() : -value;
}

void AppendFixedText(std::string& text, double value, int decimals) {
  char buffer[400];
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (result.ec == std::errc()) text.append(buffer, result.ptr);
}

void AppendIntText(std::string& text, long long value) {
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  text.append(buffer, result.ptr);
}

std::string NumberToFixedText(double value, int decimals) {
  char buffer[400];
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return std::string();
  return std::string(buffer, result.ptr);
}
