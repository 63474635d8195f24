/*
 * Quotes names, recognises number texts and trims white space for SQL statements. Characters are
 * tested against fixed ASCII sets, so the C locale has no influence.
 */
#include "document/sql/SqlText.h"

namespace {
bool IsCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsPlainNameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
}  // namespace

std::string SqlIdentifier(const std::string& name) {
  bool plain = !name.empty() && IsPlainNameStart(name[0]);
  for (std::size_t i = 1; plain && i < name.size(); ++i) {
    plain = IsPlainNameStart(name[i]) || IsDigit(name[i]);
  }
  if (plain) return name;
  std::string quoted = "\"";
  for (char c : name) {
    quoted += c;
    // A quote inside the name is doubled so that it does not end the identifier: a"b becomes
    // "a""b", and an empty name becomes two quotes.
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

bool SqlIsNumberText(const std::string& text) {
  std::size_t i = 0, n = text.size();
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < n && IsDigit(text[i])) ++i, ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && IsDigit(text[i])) ++i, ++digits;
  }
  // Digits on both sides of the point count together, so "5." and ".5" pass while "." and "+"
  // fail.
  if (digits == 0) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponent = 0;
    while (i < n && IsDigit(text[i])) ++i, ++exponent;
    if (exponent == 0) return false;
  }
  // Anything left over, even a trailing space, makes the text no number.
  return i == n;
}

std::string& SqlTrimLeft(std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) ++i;
  text.erase(0, i);
  return text;
}

std::string& SqlTrimRight(std::string& text) {
  std::size_t n = text.size();
  while (n > 0 && IsCSpace(text[n - 1])) --n;
  text.erase(n);
  return text;
}

std::string& SqlTrim(std::string& text) { return SqlTrimLeft(SqlTrimRight(text)); }
