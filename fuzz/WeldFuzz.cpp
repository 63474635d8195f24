// The weld against Clipper's union of the same loops: polygons read from
// the input bytes (at most 8 loops of 3 to 24 corners, on a grid of 1/64
// over 0..4, so that shared corners and collinear edges are common), welded
// in one segment and compared with the union under the weld's rule. Aborts
// when the areas disagree or the result's loops overlap; the counts of
// outlines and holes are left to the differential test, which knows the
// weld's rules that change them.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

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
  if (!c.AreaAgrees(1e-3, weldshapes::MoveSlack(in.loops))) {
    std::fprintf(stderr, "weld disagrees with the union: %s\n", c.Describe().c_str());
    std::abort();
  }
  return 0;
}
