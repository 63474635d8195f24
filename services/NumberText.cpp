#include "services/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>
#include <type_traits>

namespace {
bool IsCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A plain decimal of 1 to 15 digits with at most one point and no
// exponent ("12", "0.375", ".5"), read exactly: its digits as an integer
// over a power of ten, both exact in a double, so the one rounding
// division gives the correctly rounded value, which the general conversion
// gives too. False, with nothing read, for any other text.
bool PlainDecimal(const char* p, double& value, const char*& stop) {
  static constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  // Each byte is read once: its digit value, or above 9 for any other byte.
  const auto digitOf = [](char c) {
    return static_cast<unsigned>(static_cast<unsigned char>(c)) - 48u;
  };
  // Past 15 digits the sum may wrap (unsigned, so defined); such a text is
  // refused below before the sum is used.
  std::uint64_t digits = 0;
  const char* const start = p;
  for (unsigned d; (d = digitOf(*p)) <= 9u; ++p) digits = digits * 10 + d;
  std::ptrdiff_t count = p - start;
  std::ptrdiff_t decimals = 0;
  if (*p == '.') {
    const char* const fraction = ++p;
    for (unsigned d; (d = digitOf(*p)) <= 9u; ++p) digits = digits * 10 + d;
    decimals = p - fraction;
    count += decimals;
  }
  // An exponent or a hexadecimal number takes the general conversion.
  if (count == 0 || count > 15 || *p == 'e' || *p == 'E' || *p == 'x' || *p == 'X') return false;
  value = static_cast<double>(digits);
  if (decimals > 0) value /= kTens[decimals];
  stop = p;
  return true;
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
  if constexpr (std::is_same_v<Number, double>) {
    double plain = 0;
    const char* stop = p;
    if (PlainDecimal(p, plain, stop)) {
      if (end) *end = stop;
      return negative ? -plain : plain;
    }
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

bool PlainDecimalToDouble(const char* text, double& value) {
  const bool negative = *text == '-';
  const char* stop = nullptr;
  double plain = 0;
  if (!PlainDecimal(text + (negative ? 1 : 0), plain, stop) || *stop) return false;
  value = negative ? -plain : plain;
  return true;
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
