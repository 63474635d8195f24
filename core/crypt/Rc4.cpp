/*
 * Builds the RC4 key stream by swapping entries of a 256-byte permutation, and makes the 16-byte
 * key for a password through OpenSSL.
 */
#include "core/crypt/Rc4.h"

#include <openssl/evp.h>

#include <utility>

CRc4::CRc4(const std::uint8_t* key, std::size_t length) {
  // The table starts as 0 to 255 and is only ever swapped, so it stays a permutation. The length
  // must be at least 1, as it is the divisor that repeats the key.
  for (int k = 0; k < 256; ++k) s_[k] = static_cast<std::uint8_t>(k);
  std::uint8_t j = 0;
  for (int k = 0; k < 256; ++k) {
    j = static_cast<std::uint8_t>(j + s_[k] + key[static_cast<std::size_t>(k) % length]);
    std::swap(s_[k], s_[j]);
  }
}

void CRc4::Process(std::uint8_t* data, std::size_t size) {
  for (std::size_t k = 0; k < size; ++k) {
    i_ = static_cast<std::uint8_t>(i_ + 1);
    j_ = static_cast<std::uint8_t>(j_ + s_[i_]);
    std::swap(s_[i_], s_[j_]);
    data[k] ^= s_[static_cast<std::uint8_t>(s_[i_] + s_[j_])];
  }
}

bool PasswordKeyRC4(const std::string& password, std::uint8_t (&key)[16]) {
  unsigned int size = 0;
  return EVP_Digest(password.data(), password.size(), key, &size, EVP_md5(), nullptr) == 1 &&
         size == 16;
}
