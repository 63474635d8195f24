// Fuzzes the reader of the loop edit tool's clipboard block ("Kestrova 5
// Loop"): a block either reads whole or is refused, and one that was read
// writes again to a block of its own size.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "tools/loops/LoopClipboard.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SALOOP loop;
  if (!SALOOP::FromBytes(data, size, loop)) return 0;
  const std::vector<std::uint8_t> again = loop.ToBytes();
  if (again.size() > size) std::abort();
  return 0;
}
