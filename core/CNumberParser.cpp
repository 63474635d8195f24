#include "core/CNumberParser.h"

#include <charconv>
#include <cstring>

#include "core/logs/Trace.h"

CNumberParser::CNumberParser() : total_(0), position_(0) { Reset(); }

void CNumberParser::Reset() {
  numerator_ = 0;
  std::memset(digits_, 0, sizeof digits_);
  digitCount_ = 0;
  whole_ = 0;
  haveWhole_ = false;
}

void CNumberParser::AddDigit(char c) {
  if (digitCount_ >= static_cast<int>(sizeof digits_) - 1) return;
  digits_[digitCount_++] = c == ',' ? '.' : c;
  digits_[digitCount_] = 0;
}

double CNumberParser::TakeNumber() {
  double value = 0;
  // Reads the longest number at the front, as the run time's text-to-number
  // conversion does; "-" alone or "1.2.3" read as 0 and 1.2. The locale
  // never matters here.
  if (digitCount_ > 0) {
    auto result = std::from_chars(digits_, digits_ + digitCount_, value);
    if (result.ec != std::errc()) value = 0;
  }
  std::memset(digits_, 0, sizeof digits_);
  digitCount_ = 0;
  return value;
}

double CNumberParser::TakeValue() {
  double number = TakeNumber();
  if (numerator_ == 0) return number;
  double numerator = numerator_;
  numerator_ = 0;
  // A fraction without a denominator (or with 0) counts as its numerator
  // rather than as an infinite length.
  return number == 0 ? numerator : numerator / number;
}

void CNumberParser::Close(double factor) {
  double value = TakeValue();
  total_ += value * factor;
  if (haveWhole_) total_ += whole_ * factor;
  Reset();
}

void CNumberParser::OnBlank() {
  // Runs of blanks, and blanks after a mark, keep the pending whole number.
  if (digitCount_ == 0) return;
  if (numerator_ != 0) {
    // A blank after a complete fraction ends it, as in "3 1/2 in".
    Close(1);
    return;
  }
  whole_ = TakeNumber();
  haveWhole_ = true;
}

double CNumberParser::Parse(const char* text) {
  Reset();
  total_ = 0;
  position_ = 0;
  if (!text) return 0;
  for (; text[position_] != 0; ++position_) {
    char c = text[position_];
    if ((c >= '0' && c <= '9') || c == ',' || c == '.' || c == '-') {
      AddDigit(c);
    } else if (c == ' ') {
      OnBlank();
    } else if (c == '/') {
      TraceMsg("CNumberParser: /");
      numerator_ = TakeNumber();
    } else if (c == '\'') {
      Close(12);
    } else if (c == '"') {
      Close(1);
    } else {
      TraceMsg("ignoring char '%c'", c);
    }
  }
  Close(1);
  return total_;
}
