// The Blowfish block cipher: 64-bit blocks, 16 rounds, an 18-entry P-array
// and four 256-entry S-boxes set from the hexadecimal digits of pi and then
// mixed with the key. A block in memory is two 32-bit words, the left half
// first, each stored little-endian. Buffers are enciphered block by block
// (electronic code book), so equal plain blocks give equal cipher blocks.
//
// A CBlowfish owns its tables; it can be keyed again at any time, and one
// keyed object serves any number of calls. Separate objects are independent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CBlowfish {
 public:
  CBlowfish();
  ~CBlowfish();
  CBlowfish(const CBlowfish&) = delete;
  CBlowfish& operator=(const CBlowfish&) = delete;

  // The key schedule over the key bytes, taken cyclically (so only the first
  // 72 bytes matter). A length of 0 leaves the tables at their initial
  // values, unmixed.
  void SetKey(const std::uint8_t* key, std::size_t length);

  // One block in place.
  void EncipherBlock(std::uint32_t& left, std::uint32_t& right) const;
  void DecipherBlock(std::uint32_t& left, std::uint32_t& right) const;

  // The length rounded up to a multiple of 8 (0 stays 0).
  static std::size_t GetOutputLength(std::size_t length);

  // Enciphers the length's blocks from input into output (which may be the
  // same buffer) and answers GetOutputLength(length). A partial last block
  // is completed with zero bytes, so the output must hold the padded length
  // (and, in place, the buffer beyond the data is overwritten).
  std::size_t Encrypt(const std::uint8_t* input, std::uint8_t* output, std::size_t length) const;
  // Deciphers the whole blocks of the length (a multiple of 8; a partial
  // tail is left alone); no padding is removed.
  void Decrypt(const std::uint8_t* input, std::uint8_t* output, std::size_t length) const;

 private:
  std::uint32_t F(std::uint32_t x) const;

  std::uint32_t* p_;  // 18 entries
  std::uint32_t* s_;  // 4 x 256 entries, S-box 0 first
};

// Two upper-case hexadecimal digits per byte, high nibble first.
// Only the tests call it; defined in tests/support/probes.
std::string ConvertToHex(const std::vector<std::uint8_t>& bytes);
// Appends the bytes of an upper-case hex text to the array and answers the
// array's size; 0 for an odd length (nothing converted) or a character that
// is not one of "0123456789ABCDEF" (the bytes before that pair stay). Each
// failure writes its message to the standard output.
std::size_t ConvertFromHex(const std::string& hex, std::vector<std::uint8_t>& bytes);
