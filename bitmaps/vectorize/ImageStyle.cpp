// Image styles: reading and writing the one-line text form.
#include "bitmaps/vectorize/ImageStyle.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Turns a tracing style into its one-line text and back. Parse is lenient and overwrites just the
// fields it can read, so the constructor starts from the member defaults, which a null text leaves
// standing. Check is static and touches no record: it walks the name and the six fields strictly
// and stops at the first fault. Format writes the fields in the order Parse reads them, with
// FormatNumber shortening the three floating-point ones.
CImageStyle::CImageStyle(const char* text) { Parse(text); }

void CImageStyle::Parse(const char* text) {
  if (!text) return;
  const char* p = text;
  while (*p == '{' || *p == '}') ++p;
  const char* nameEnd = p;
  while (*nameEnd && *nameEnd != '{' && *nameEnd != '}') ++nameEnd;
  std::size_t length = static_cast<std::size_t>(nameEnd - p);
  if (length > static_cast<std::size_t>(kMaxName)) length = kMaxName;
  // Clearing the whole field first removes the tail of a longer old name and supplies the
  // terminator, since at most 50 of the 55 bytes are copied.
  std::memset(m_szName, 0, sizeof m_szName);
  std::memcpy(m_szName, p, length);
  p = nameEnd;
  if (*p) ++p;

  // Six fields in order; each read as a number, the integer ones truncated.
  double* numbers[] = {nullptr, nullptr, &m_dLineTracking, &m_dArcTracking, &m_dArcLineThreshold,
                       nullptr};
  int* integers[] = {&m_nSampling, &m_nSmoothing, nullptr, nullptr, nullptr, &m_nSpeckSize};
  for (int field = 0; field < 6; ++field) {
    char* end = nullptr;
    const double value = std::strtod(p, &end);
    if (end == p) break;
    // Moving on before the value is judged lets a rejected number use up its place, so the next
    // one still lands in its own field.
    p = end;
    // A number that is no number, or an integer field beyond the integer
    // range, keeps the field as it was.
    if (!std::isfinite(value)) continue;
    if (numbers[field]) *numbers[field] = value;
    // The range test must precede the cast, because converting an out-of-range double to int is
    // undefined; 2.9 becomes 2.
    if (integers[field] && value > INT_MIN && value < INT_MAX)
      *integers[field] = static_cast<int>(value);
  }
  m_dCornerAngle = 60;
  m_bCorners = 1;
}

std::string CImageStyle::FormatNumber(double value) {
  char buffer[64];
  const int written = std::snprintf(buffer, sizeof buffer, "%.3f", value);
  // Trailing zeros of the fraction and a bare point go; "-0" reads "0".
  std::size_t length = written > 0 ? std::min<std::size_t>(written, sizeof buffer - 1) : 0;
  // Zeros are stripped only behind a point, so 100 goes from "100.000" to "100" and not to "1".
  if (std::memchr(buffer, '.', length)) {
    while (length > 0 && buffer[length - 1] == '0') --length;
    if (length > 0 && buffer[length - 1] == '.') --length;
  }
  if (length == 0 || (length == 2 && buffer[0] == '-' && buffer[1] == '0')) return "0";
  return std::string(buffer, length);
}

std::string CImageStyle::Format() const {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, "{%s} %d %d %s %s %s %d %d", m_szName, m_nSampling,
                m_nSmoothing, FormatNumber(m_dLineTracking).c_str(),
                FormatNumber(m_dArcTracking).c_str(), FormatNumber(m_dArcLineThreshold).c_str(),
                m_nSpeckSize, m_bCorners);
  return buffer;
}

bool CImageStyle::Check(const char* text, std::string* why) {
  auto fail = [why](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  if (!text) return fail("no text");
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  if (*p != '{') return fail("no name in braces");
  while (*p == '{') ++p;
  const char* nameEnd = p;
  while (*nameEnd && *nameEnd != '{' && *nameEnd != '}') ++nameEnd;
  if (*nameEnd != '}') return fail("the name has no closing brace");
  if (nameEnd == p) return fail("an empty name");
  p = nameEnd + 1;
  // Sampling, smoothing, line tracking, arc tracking, threshold, speck size.
  const bool integer[6] = {true, true, false, false, false, true};
  for (int field = 0; field < 6; ++field) {
    while (*p == ' ' || *p == '\t') ++p;
    // Running out of text between fields is a valid end, so "{A} 2" passes with sampling alone.
    if (!*p || *p == '\r' || *p == '\n') return true;
    char* end = nullptr;
    const double value = std::strtod(p, &end);
    if (end == p || (*end && *end != ' ' && *end != '\t' && *end != '\r' && *end != '\n'))
      return fail("a field that is no number");
    if (!std::isfinite(value)) return fail("a field that is no finite number");
    if (value < 0) return fail("a field below 0");
    if (integer[field] && value >= INT_MAX) return fail("an integer field out of range");
    if (field == 0 && value < 1) return fail("a sampling below 1");
    p = end;
  }
  return true;
}
