#include "exchange/HPGLNumbers.h"

#include <cctype>
#include <charconv>
#include <string>

#include "core/files/FileFormatError.h"

namespace {

bool IsTokenChar(int c, bool withPoint) {
  return (c >= '0' && c <= '9') || c == '-' || (withPoint && c == '.');
}

int SkipSpace(std::FILE* file) {
  int c = std::fgetc(file);
  while (c != EOF && std::isspace(static_cast<unsigned char>(c))) c = std::fgetc(file);
  return c;
}

// The run that begins with first (EOF or a character that ends the run at
// once gives an empty run); the character after it is pushed back.
std::string ReadToken(std::FILE* file, int first, bool withPoint) {
  std::string token;
  int c = first;
  while (c != EOF && IsTokenChar(c, withPoint)) {
    if (static_cast<int>(token.size()) == kHPGLTokenLimit) {
      throw CFileFormatError("HPGL number longer than " + std::to_string(kHPGLTokenLimit) +
                             " characters (at offset " + std::to_string(std::ftell(file)) + ")");
    }
    token.push_back(static_cast<char>(c));
    c = std::fgetc(file);
  }
  if (c != EOF) std::ungetc(c, file);
  return token;
}

// The decimal conversion of the token's leading number, as the run-time
// library's atoi and atof read it but independent of the locale.
template <typename T>
T Convert(const std::string& token) {
  const char* begin = token.data();
  const char* end = begin + token.size();
  T value = 0;
  std::from_chars(begin, end, value);
  return value;
}

}  // namespace

int ReadHPGLInt(std::FILE* file) { return Convert<int>(ReadToken(file, SkipSpace(file), false)); }

float ReadHPGLFloat(std::FILE* file) {
  return Convert<float>(ReadToken(file, SkipSpace(file), true));
}

float ContinueHPGLNumber(std::FILE* file, int first) {
  return Convert<float>(ReadToken(file, first, true));
}
