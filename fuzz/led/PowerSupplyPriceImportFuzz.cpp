// Fuzzes the reader of power-supply price files from outside: the text read
// with both separators, each price kept a finite number from a line of two
// pieces, and the counts never more than the text's lines.
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "led/powersupplies/PowerSupplyPriceImport.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::size_t pieces = 1;
  for (char c : text) pieces += c == '\n' ? 1 : 0;
  // A line longer than the line buffer is read in pieces of it.
  pieces += size / 999;
  for (char separator : {',', '\t'}) {
    const PowerSupplyPriceFile file = ReadPowerSupplyPrices(text, separator);
    const std::size_t counted = file.prices.size() + static_cast<std::size_t>(file.ignored) +
                                static_cast<std::size_t>(file.unreadable);
    if (counted > pieces) __builtin_trap();
    for (const PowerSupplyPriceLine& line : file.prices) {
      if (!std::isfinite(line.price) || line.part.empty()) __builtin_trap();
      if (line.part.find(separator) != std::string::npos) __builtin_trap();
    }
  }
  return 0;
}
