// Fuzzes the stroke-width list reader: every width it gives is a positive
// finite number.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "effects/PenWidths.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<float> widths;
  ParsePenWidths(reinterpret_cast<const char*>(data), size, widths);
  for (float w : widths)
    if (!std::isfinite(w) || !(w > 0)) std::abort();
  return 0;
}
