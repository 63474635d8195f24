#include "core/crypt/Blowfish.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

extern const std::uint32_t kBlowfishPiWords[1042];

namespace {
constexpr int kRounds = 16;
constexpr int kPEntries = kRounds + 2;
constexpr int kSEntries = 4 * 256;
constexpr char kHexDigits[] = "0123456789ABCDEF";

std::uint32_t LoadLe(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}

void StoreLe(std::uint32_t v, std::uint8_t* p) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
  p[2] = static_cast<std::uint8_t>(v >> 16);
  p[3] = static_cast<std::uint8_t>(v >> 24);
}

// The value of an upper-case hex digit, -1 for anything else (a binary
// search in the sorted digit string).
int HexValue(char c) {
  const char* end = kHexDigits + 16;
  const char* found = std::lower_bound(kHexDigits, end, c);
  return found != end && *found == c ? static_cast<int>(found - kHexDigits) : -1;
}

// Converts pair by pair through put(index, byte); answers false at the
// first bad pair, after the message.
template <typename Put>
bool ConvertPairs(const std::string& hex, Put put) {
  if (hex.size() % 2 != 0) {
    std::fputs("ConvertFromHex(): odd length\n", stdout);
    return false;
  }
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int high = HexValue(hex[i]), low = HexValue(hex[i + 1]);
    if (high < 0 || low < 0) {
      std::fputs("ConvertFromHex(): not a hex digit\n", stdout);
      return false;
    }
    put(i / 2, static_cast<std::uint8_t>(high * 16 + low));
  }
  return true;
}
}  // namespace

CBlowfish::CBlowfish() : p_(new std::uint32_t[kPEntries]), s_(new std::uint32_t[kSEntries]) {
  SetKey(nullptr, 0);
}

CBlowfish::~CBlowfish() {
  delete[] p_;
  delete[] s_;
}

void CBlowfish::SetKey(const std::uint8_t* key, std::size_t length) {
  std::memcpy(p_, kBlowfishPiWords, sizeof(std::uint32_t) * kPEntries);
  std::memcpy(s_, kBlowfishPiWords + kPEntries, sizeof(std::uint32_t) * kSEntries);
  if (!key || length == 0) return;
  std::size_t at = 0;
  for (int i = 0; i < kPEntries; ++i) {
    std::uint32_t word = 0;
    for (int b = 0; b < 4; ++b) {
      word = word << 8 | key[at];
      at = (at + 1) % length;
    }
    p_[i] ^= word;
  }
  std::uint32_t left = 0, right = 0;
  for (int i = 0; i < kPEntries; i += 2) {
    EncipherBlock(left, right);
    p_[i] = left;
    p_[i + 1] = right;
  }
  for (int i = 0; i < kSEntries; i += 2) {
    EncipherBlock(left, right);
    s_[i] = left;
    s_[i + 1] = right;
  }
}

std::uint32_t CBlowfish::F(std::uint32_t x) const {
  return ((s_[x >> 24] + s_[256 + ((x >> 16) & 0xFF)]) ^ s_[512 + ((x >> 8) & 0xFF)]) +
         s_[768 + (x & 0xFF)];
}

void CBlowfish::EncipherBlock(std::uint32_t& left, std::uint32_t& right) const {
  std::uint32_t l = left, r = right;
  for (int i = 0; i < kRounds; ++i) {
    l ^= p_[i];
    r ^= F(l);
    std::swap(l, r);
  }
  std::swap(l, r);
  r ^= p_[kRounds];
  l ^= p_[kRounds + 1];
  left = l;
  right = r;
}

void CBlowfish::DecipherBlock(std::uint32_t& left, std::uint32_t& right) const {
  std::uint32_t l = left, r = right;
  for (int i = kRounds + 1; i > 1; --i) {
    l ^= p_[i];
    r ^= F(l);
    std::swap(l, r);
  }
  std::swap(l, r);
  r ^= p_[1];
  l ^= p_[0];
  left = l;
  right = r;
}

std::size_t CBlowfish::GetOutputLength(std::size_t length) { return (length + 7) / 8 * 8; }

std::size_t CBlowfish::Encrypt(const std::uint8_t* input, std::uint8_t* output,
                               std::size_t length) const {
  const std::size_t padded = GetOutputLength(length);
  for (std::size_t at = 0; at < padded; at += 8) {
    std::uint8_t block[8] = {};
    std::memcpy(block, input + at, std::min<std::size_t>(8, length - at));
    std::uint32_t left = LoadLe(block), right = LoadLe(block + 4);
    EncipherBlock(left, right);
    StoreLe(left, output + at);
    StoreLe(right, output + at + 4);
  }
  return padded;
}

void CBlowfish::Decrypt(const std::uint8_t* input, std::uint8_t* output, std::size_t length) const {
  for (std::size_t at = 0; at + 8 <= length; at += 8) {
    std::uint32_t left = LoadLe(input + at), right = LoadLe(input + at + 4);
    DecipherBlock(left, right);
    StoreLe(left, output + at);
    StoreLe(right, output + at + 4);
  }
}

std::size_t ConvertFromHex(const std::string& hex, std::vector<std::uint8_t>& bytes) {
  bytes.reserve(bytes.size() + hex.size() / 2);
  if (!ConvertPairs(hex, [&](std::size_t, std::uint8_t b) { bytes.push_back(b); })) return 0;
  return bytes.size();
}
