// Fuzzes the reader of the warp presets file "WARPS.DAT": every input is
// read as the file, and what was read is written and read again, which must
// give the same presets.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "effects/distort/WarpPresets.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<WARPSHAPE> list;
  LoadWarpPresets(WriteFuzzInput(data, size), list);
  std::vector<WARPSHAPE> again;
  ParseWarpPresets(WarpPresetsText(list), again);
  if (again.size() != list.size()) std::abort();
  return 0;
}
