#include "core/crypt/Base64.h"

#include <openssl/evp.h>

#include <cctype>

bool IsBase64Char(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/';
}

std::string Base64Encode(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) return std::string();
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                      static_cast<int>(bytes.size()));
  out.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
  return out;
}

std::vector<std::uint8_t> Base64Decode(const std::string& text) {
  std::size_t length = 0;
  while (length < text.size() && IsBase64Char(text[length])) ++length;
  const std::size_t rest = length % 4;
  if (rest == 1) --length;  // six bits make no byte
  std::string groups = text.substr(0, length);
  if (rest == 2) groups += "==";
  if (rest == 3) groups += "=";
  if (groups.empty()) return {};
  std::vector<std::uint8_t> out(groups.size() / 4 * 3);
  if (EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(groups.data()),
                      static_cast<int>(groups.size())) < 0)
    return {};
  // EVP_DecodeBlock counts the padding as zero bytes.
  out.resize(length / 4 * 3 + (rest == 2 ? 1 : rest == 3 ? 2 : 0));
  return out;
}
