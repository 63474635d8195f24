#pragma once
// The helpers of FileCrypt.cpp that the functions of it only the tests call
// (tests/support/probes) use as well.

#include <cstddef>
#include <cstdint>
#include <vector>

class CRc4;

namespace file_crypt_internals {

using Bytes = std::vector<std::uint8_t>;

// Longest key blob a file may announce: a sealed 16-byte key is 48 bytes,
// a Windows key blob of that mode a few hundred.
constexpr std::uint32_t kMaxBlobLength = 4096;

// Writes the bytes through a temporary file renamed over the path.
bool WriteOutput(const char* path, const Bytes& bytes);
// The key of a password, or an empty key when the digest cannot be made.
bool KeyOf(const char* password, std::uint8_t (&key)[16]);
// Combines the data with the key stream in pieces of 1000 bytes, one key
// stream for the whole run.
void StreamRC4(CRc4& cipher, std::uint8_t* data, std::size_t size);
// The source of a decryption, whole; false after the report.
bool ReadCipher(const char* source, Bytes& data);

}  // namespace file_crypt_internals
