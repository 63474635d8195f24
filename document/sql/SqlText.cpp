#include "document/sql/SqlText.h"

#include <cstdint>
#include <cstring>

#include "services/Sha1Hash.h"

namespace {
bool IsCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsPlainNameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
}  // namespace

std::string SqlIntToText(std::int32_t value) { return std::to_string(value); }

std::string SqlInt64ToText(std::int64_t value) { return std::to_string(value); }

std::string SqlQuote(const std::string& text) {
  std::string quoted;
  quoted.reserve(text.size());
  for (char c : text) {
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  return quoted;
}

std::string SqlIdentifier(const std::string& name) {
  bool plain = !name.empty() && IsPlainNameStart(name[0]);
  for (std::size_t i = 1; plain && i < name.size(); ++i) {
    plain = IsPlainNameStart(name[i]) || IsDigit(name[i]);
  }
  if (plain) return name;
  std::string quoted = "\"";
  for (char c : name) {
    quoted += c;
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
  if (digits == 0) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponent = 0;
    while (i < n && IsDigit(text[i])) ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == n;
}

std::string SqlBytesToHex(const void* bytes, std::size_t count) {
  static const char kDigits[] = "0123456789abcdef";
  const auto* data = static_cast<const std::uint8_t*>(bytes);
  std::string text;
  if (!data) return text;
  text.reserve(count * 2);
  for (std::size_t i = 0; i < count; ++i) {
    text += kDigits[data[i] >> 4];
    text += kDigits[data[i] & 0x0f];
  }
  return text;
}

std::string SqlHashText(const std::string& text) {
  CSha1Hash hash;
  hash.AddBytes(text.data(), text.size());
  hash.Finish();
  std::uint8_t digest[CSha1Hash::kDigestSize];
  hash.CopyDigest(digest);
  return SqlBytesToHex(digest, sizeof digest);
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

std::string SqlTrimmed(const std::string& text) {
  std::string copy = text;
  return SqlTrim(copy);
}

void SqlSplitToList(const std::string& text, std::vector<std::string>& list,
                    const char* separators) {
  list.clear();
  if (!separators) separators = "";
  std::size_t i = 0, n = text.size();
  while (i < n) {
    while (i < n && std::strchr(separators, text[i]) && text[i] != '\0') ++i;
    std::size_t start = i;
    while (i < n && !(std::strchr(separators, text[i]) && text[i] != '\0')) ++i;
    if (i > start) list.push_back(SqlTrimmed(text.substr(start, i - start)));
  }
}
