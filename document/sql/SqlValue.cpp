#include "document/sql/SqlValue.h"

#include <sqlite3.h>

#include <charconv>
#include <cstdint>
#include <cmath>
#include <system_error>

#include "services/NumberText.h"
#include "document/sql/SqlField.h"
#include "document/sql/SqlText.h"

namespace {

// The digits of a non-negative value rounded to eight decimals, value ×
// 10^8 rounded to the nearest integer with ties to even, as the fixed
// conversion rounds them, for a value below 4·10^7 (the product then below
// 2^52). The product is p + e exactly (e by the fused multiply-add), and
// p's fraction r is exact, so the rounding compares r - 1/2 with -e, both
// exact where it matters. False (no digits) for any other value.
bool EightDecimalDigits(double value, std::int64_t& digits) {
  if (!(value >= 0.0 && value < 4e7)) return false;
  const double p = value * 1e8;
  const double e = std::fma(value, 1e8, -p);
  const double f = std::floor(p);
  const double r = p - f;
  bool up = false;
  // Below a quarter the fraction with |e| <= 1/4 stays below a half.
  if (r >= 0.25) {
    const double d = r - 0.5;
    up = d > -e || (d == -e && std::fmod(f, 2.0) != 0.0);
  }
  digits = static_cast<std::int64_t>(f) + (up ? 1 : 0);
  return true;
}

}  // namespace

CSqlValue::CSqlValue(const char* text, int type) { SetFromText(text, type); }

CSqlValue::CSqlValue(const std::string& text, int type) { SetFromText(text, type); }

void CSqlValue::SetFromText(const char* text, int type) {
  ++changes_.count;
  textPending_ = false;
  type_ = type;
  null_ = text == nullptr;
  text_ = text ? text : "";
  number_ = Number::kNone;
}

void CSqlValue::SetFromText(const std::string& text, int type) {
  ++changes_.count;
  textPending_ = false;
  type_ = type;
  null_ = false;
  text_ = text;
  number_ = Number::kNone;
}

void CSqlValue::SetString(const std::string& text) {
  ++changes_.count;
  textPending_ = false;
  null_ = false;
  text_ = text;
  number_ = Number::kNone;
}

// The texts are written when first read (WriteText), into the value's own
// text, whose buffer the next value reuses.
void CSqlValue::SetInteger(std::int64_t value) {
  if (!null_ && number_ == Number::kInteger && integer_ == value) return;
  ++changes_.count;
  null_ = false;
  textPending_ = true;
  number_ = Number::kInteger;
  integer_ = value;
}

// Eight decimals, as printf's "%.8f" writes them; the real bound is the
// value of that text, so that what is stored reads back as the text.
void CSqlValue::SetDouble(double value) {
  if (std::fabs(value) < 1e-6) value = 0.0;
  // Most values: the eight-decimal text is made from its digits, and the
  // value of that text is their quotient by 10^8, both exact in a double,
  // so the division gives the correctly rounded value the text reads as.
  if (std::int64_t digits; EightDecimalDigits(std::fabs(value), digits) &&
                           (digits != 0 || !std::signbit(value))) {
    const double real = static_cast<double>(std::signbit(value) ? -digits : digits) / 1e8;
    // The same digits and number (so the same sign): the same text.
    if (!null_ && number_ == Number::kReal && integer_ == digits && real_ == real) return;
    ++changes_.count;
    null_ = false;
    textPending_ = true;
    number_ = Number::kReal;
    integer_ = digits;
    real_ = real;
    return;
  }
  ++changes_.count;
  // No digits kept: a later value's digits are never taken for these.
  integer_ = -1;
  textPending_ = false;
  char buffer[400];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 8);
  null_ = false;
  number_ = Number::kNone;
  if (written.ec != std::errc()) {
    text_.clear();
    return;
  }
  text_.assign(buffer, written.ptr);
  // Infinities and NaN are no number texts; they stay texts for the binding.
  if (!std::isfinite(value)) return;
  // A plain decimal text with its sign: read as NumberTextToDouble reads it.
  number_ = Number::kReal;
  real_ = NumberTextToDouble(text_.c_str());
}

void CSqlValue::WriteText() const {
  char buffer[32];
  char* at = buffer;
  if (number_ == Number::kInteger) {
    at = std::to_chars(buffer, buffer + sizeof buffer, integer_).ptr;
  } else {
    if (real_ < 0) *at++ = '-';
    at = std::to_chars(at, buffer + 20, integer_ / 100000000).ptr;
    *at++ = '.';
    std::int64_t decimals = integer_ % 100000000;
    for (int i = 7; i >= 0; --i, decimals /= 10) at[i] = static_cast<char>('0' + decimals % 10);
    at += 8;
  }
  text_.assign(buffer, at);
  textPending_ = false;
}

std::string CSqlValue::AsString() const {
  if (type_ == CSqlField::kTime) return CSqlTime(AsInteger()).AsString();
  return Text();
}

std::int64_t CSqlValue::AsInteger() const { return null_ ? 0 : NumberTextToInt64(Text().c_str()); }

double CSqlValue::AsDouble() const { return null_ ? 0.0 : NumberTextToDouble(Text().c_str()); }

CSqlValue CSqlValue::ForColumn(int columnType) const {
  if (null_) return CSqlValue(static_cast<const char*>(nullptr), columnType);
  if (columnType == CSqlField::kText) return CSqlValue(AsString(), CSqlField::kText);
  if (type_ == CSqlField::kTime) return CSqlValue(std::to_string(AsInteger()), CSqlField::kInteger);
  return CSqlValue(Text(), columnType);
}

int CSqlValue::BindAs(sqlite3_stmt* statement, int parameter, int columnType,
                      bool* sharedText) const {
  // Most values of a save: a number its setter kept, for a numeric column.
  if (number_ != Number::kNone && type_ != CSqlField::kTime && columnType != CSqlField::kText)
    return number_ == Number::kInteger ? sqlite3_bind_int64(statement, parameter, integer_)
                                       : sqlite3_bind_double(statement, parameter, real_);
  if (null_) return sqlite3_bind_null(statement, parameter);
  if (type_ == CSqlField::kTime) {
    if (columnType == CSqlField::kText) return ForColumn(columnType).Bind(statement, parameter);
    return sqlite3_bind_int64(statement, parameter, AsInteger());
  }
  if (columnType == CSqlField::kText) {
    const std::string& text = Text();
    if (sharedText) *sharedText = true;
    return sqlite3_bind_text(statement, parameter, text.data(), static_cast<int>(text.size()),
                             sharedText ? SQLITE_STATIC : SQLITE_TRANSIENT);
  }
  return BindNumberOrText(statement, parameter, sharedText);
}

int CSqlValue::Bind(sqlite3_stmt* statement, int parameter) const {
  if (null_) return sqlite3_bind_null(statement, parameter);
  if (type_ == CSqlField::kText) {
    const std::string& text = Text();
    return sqlite3_bind_text(statement, parameter, text.data(), static_cast<int>(text.size()),
                             SQLITE_TRANSIENT);
  }
  return BindNumberOrText(statement, parameter, nullptr);
}

int CSqlValue::BindNumberOrText(sqlite3_stmt* statement, int parameter,
                                bool* sharedText) const {
  if (number_ == Number::kInteger) return sqlite3_bind_int64(statement, parameter, integer_);
  if (number_ == Number::kReal) return sqlite3_bind_double(statement, parameter, real_);
  // Only a value without a number has a text of its own here.
  if (SqlIsNumberText(text_)) {
    // An integer literal that fits 64 bits is an integer, as SQL reads it;
    // every other number is a real.
    if (text_.find_first_of(".eE") == std::string::npos) {
      const char* first = text_.data() + (text_[0] == '+' ? 1 : 0);
      const char* last = text_.data() + text_.size();
      std::int64_t value = 0;
      auto result = std::from_chars(first, last, value);
      if (result.ec == std::errc() && result.ptr == last) {
        return sqlite3_bind_int64(statement, parameter, value);
      }
    }
    return sqlite3_bind_double(statement, parameter, NumberTextToDouble(text_.c_str()));
  }
  if (sharedText) *sharedText = true;
  return sqlite3_bind_text(statement, parameter, text_.data(), static_cast<int>(text_.size()),
                           sharedText ? SQLITE_STATIC : SQLITE_TRANSIENT);
}
