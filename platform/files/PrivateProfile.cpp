#include "platform/files/PrivateProfile.h"

#include <cctype>
#include <cstdlib>
#include <fstream>

namespace {

std::string Trim(const std::string& text) {
  std::size_t a = 0, b = text.size();
  while (a < b && std::isspace(static_cast<unsigned char>(text[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(text[b - 1]))) --b;
  return text.substr(a, b - a);
}

bool SameText(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return i == a.size() && !b[i];
}

bool Find(const char* section, const char* key, const char* file, std::string& value) {
  if (!section || !key || !file) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::string line;
  bool inSection = false;
  while (std::getline(in, line)) {
    const std::string text = Trim(line);
    if (text.empty() || text[0] == ';') continue;
    if (text.front() == '[') {
      const std::size_t close = text.find(']');
      inSection = close != std::string::npos && SameText(Trim(text.substr(1, close - 1)), section);
      continue;
    }
    if (!inSection) continue;
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos || !SameText(Trim(text.substr(0, equals)), key)) continue;
    value = Trim(text.substr(equals + 1));
    return true;
  }
  return false;
}

}  // namespace

std::string GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                    const char* file, std::size_t size) {
  std::string value;
  if (!Find(section, key, file, value)) value = defaultValue ? defaultValue : "";
  if (size > 0 && value.size() > size - 1) value.resize(size - 1);
  return value;
}

int GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* file) {
  std::string value;
  if (!Find(section, key, file, value)) return defaultValue;
  return std::atoi(value.c_str());
}
