// The weld of polygons read from the input bytes (at most 8 loops of 3 to
// 24 corners, on a grid of 1/64 over 0..4, so that shared corners and
// collinear edges are common), in one segment. Aborts when a loop of the
// result is left open; a weld that keeps growing shows as a timeout. The
// comparison with Clipper's union is made for every input, but a
// disagreement is not fatal here: the weld still gives wrong areas on some
// inputs of this form (see tests/fixtures/weld/README.md), which the
// differential test keeps as disabled rows until they are mended.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "tests/geometry/weld/WeldDifferential.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  weldshapes::FuzzInput in = weldshapes::LoopsFromFuzzBytes(data, size);
  if (in.loops.empty()) return 0;
  // The clean-up's zig-zag repair changes such loops on purpose.
  for (const weldshapes::Loop& l : in.loops) {
    if (weldshapes::HasZigZag(l)) return 0;
  }
  weldshapes::WeldComparison c = weldshapes::CompareWeld(in.loops, in.flags);
  if (!c.onlyLoops) {
    std::fprintf(stderr, "weld left a loop open: %s\n", c.Describe().c_str());
    std::abort();
  }
  return 0;
}
