// The RC4 stream cipher, with the program's key for a password: the 16-byte
// MD5 digest of the password's characters (no terminator, no salt), as a
// 128-bit key derived from an MD5 hash is made. Enciphering and deciphering
// are the same operation; the key stream runs on across calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CRc4 {
 public:
  CRc4(const std::uint8_t* key, std::size_t length);
  // Combines the bytes with the next bytes of the key stream, in place.
  void Process(std::uint8_t* data, std::size_t size);

 private:
  std::uint8_t s_[256];
  std::uint8_t i_ = 0, j_ = 0;
};

// The MD5 digest of the password; false when the digest cannot be made.
bool PasswordKeyRC4(const std::string& password, std::uint8_t (&key)[16]);
