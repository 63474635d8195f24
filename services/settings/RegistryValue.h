// One registry value's data: its bytes, their size and the registry type
// (1 text, 2 text with variables, 3 binary, 4 32-bit number, 6 link, 7 list
// of texts).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr std::uint32_t REG_NONE = 0;
constexpr std::uint32_t REG_SZ = 1;
constexpr std::uint32_t REG_EXPAND_SZ = 2;
constexpr std::uint32_t REG_BINARY = 3;
constexpr std::uint32_t REG_DWORD = 4;
constexpr std::uint32_t REG_LINK = 6;
constexpr std::uint32_t REG_MULTI_SZ = 7;

class CRegistryValue {
 public:
  // Empty: type 0, no data.
  CRegistryValue() = default;
  // A text value: type 1, the text with its ending zero.
  explicit CRegistryValue(const char* text);

  // The data as text (up to its first zero byte) when the type is 1, 2 or
  // 6; false otherwise.
  bool GetString(std::string& text) const;

  std::uint32_t type = REG_NONE;
  std::vector<std::uint8_t> data;
  std::size_t Size() const { return data.size(); }
};
