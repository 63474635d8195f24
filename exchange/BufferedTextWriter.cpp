/*
 * Gathers small texts in one static buffer and formats numbers into it. The character, long and
 * float writers all end in BufferedWrite, which chooses between copying, flushing and writing
 * straight through, so bytes reach a file in call order. The buffer does not remember its file:
 * pending bytes go to the file of the call that flushes them.
 */
#include "exchange/BufferedTextWriter.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/files/BinFile.h"

namespace {

constexpr std::size_t kBufferSize = 1024;
// Digits after the point of the fixed conversion.
constexpr int kFixedDigits = 20;

char g_buffer[kBufferSize];
std::size_t g_fill = 0;

// Empties the buffer even without a file; the pending bytes are then dropped.
std::size_t FlushBuffer(CBinFile* file) {
  std::size_t written = 0;
  if (file && g_fill > 0) written = file->Write(g_buffer, g_fill);
  g_fill = 0;
  return written;
}

// The digits of the fixed conversion of |value| with 20 digits after the
// point, without leading zeros, and the position of the point relative to
// the first digit (negative when zeros follow the point before it).
std::string FixedDigits(double value, int& point) {
  // The largest double has 309 digits before the point; with the point, 20 decimals and the final
  // zero that makes 331 characters.
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", kFixedDigits, std::fabs(value));
  std::string whole(text);
  std::size_t dot = whole.find('.');
  std::string integer = whole.substr(0, dot);
  std::string fraction = whole.substr(dot + 1);
  if (integer != "0") {
    point = static_cast<int>(integer.size());
    return integer + fraction;
  }
  // Leading zeros are counted into the point: 0.05 gives -1 and digits starting with 5, 0.5 gives
  // 0.
  std::size_t first = fraction.find_first_not_of('0');
  if (first == std::string::npos) {
    point = 0;
    return fraction;
  }
  point = -static_cast<int>(first);
  return fraction.substr(first);
}

// The digits from position from on, count of them, padded with zeros.
std::string DigitsAt(const std::string& digits, int from, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    std::size_t at = static_cast<std::size_t>(from + i);
    out += at < digits.size() ? digits[at] : '0';
  }
  return out;
}

std::size_t WriteEnd(CBinFile* file, char end) { return end ? BufferedWriteChar(file, end) : 0; }

}  // namespace

std::size_t BufferedWrite(CBinFile* file, const char* text) {
  if (!text) return FlushBuffer(file);
  std::size_t n = std::strlen(text);
  // Strictly less, so at most 1023 bytes are pending: with 1000 held, a text of 24 flushes the
  // 1000 first.
  if (g_fill + n < kBufferSize) {
    std::memcpy(g_buffer + g_fill, text, n);
    g_fill += n;
    return 0;
  }
  std::size_t written = FlushBuffer(file);
  if (n >= kBufferSize) {
    if (file) written += file->Write(text, n);
    return written;
  }
  std::memcpy(g_buffer, text, n);
  g_fill = n;
  return written;
}

std::size_t BufferedWriteChar(CBinFile* file, char c) {
  if (c == '\n') return BufferedWrite(file, "\r\n");
  const char text[2] = {c, 0};
  return BufferedWrite(file, text);
}

std::size_t BufferedWriteLong(CBinFile* file, long value, char end) {
  std::size_t written = BufferedWrite(file, std::to_string(value).c_str());
  return written + WriteEnd(file, end);
}

std::size_t BufferedWriteFloat(CBinFile* file, double value, char end, int decimals) {
  // Must precede FixedDigits, which needs a point that the text of an infinity or NaN lacks.
  if (!std::isfinite(value)) value = 0;
  if (decimals < 0) decimals = 0;
  int point = 0;
  std::string digits = FixedDigits(value, point);
  std::string text;
  if (value < 0) text += '-';
  // Zero has point 0, so the last branch would write no digit here.
  if (value == 0 && decimals == 0) {
    text += '0';
  } else if (point < 0) {
    text += "0.";
    text.append(static_cast<std::size_t>(-point), '0');
    if (-point < decimals) text += DigitsAt(digits, 0, decimals - 1);
  } else {
    text += DigitsAt(digits, 0, point);
    // Digits are cut, not rounded: 2.999 with 2 decimals gives 2.99.
    if (decimals > 0) text += "." + DigitsAt(digits, point, decimals);
  }
  std::size_t written = BufferedWrite(file, text.c_str());
  return written + WriteEnd(file, end);
}
