// The weld of polygons read from the input bytes (at most 8 loops of 3 to
// 24 corners, on a grid of 1/64 over 0..4, so that shared corners and
// collinear edges are common), in one segment, against Clipper's union of
// the same loops (of the loops as the clean-up before the weld leaves them,
// when it runs); then as the whole-list weld welds one segment, the segment
// and then the whole once more, against the union of the first weld's
// result as the clean-up before the second weld leaves it. Aborts when a
// loop of the result is left open, or when the result's area, or the area
// where it and the union differ, is beyond the tolerance (a thousandth,
// and what the coincident moves account for); a weld that keeps growing
// shows as a timeout. Inputs the fuzzer finds are kept as rows of
// WeldFuzzFinding (tests/fixtures/weld/README.md).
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
  const bool cleaned = !(in.flags & WELD_NO_PRECLEAN);
  const std::vector<weldshapes::Loop> reference =
      cleaned ? weldshapes::CleanedLoops(in.loops) : in.loops;
  auto fail = [](const char* what, DWORD flags, const weldshapes::WeldComparison& c) {
    std::fprintf(stderr, "weld (flags %#x) %s: %s\n", static_cast<unsigned>(flags), what,
                 c.Describe().c_str());
    std::abort();
  };
  std::vector<weldshapes::Loop> once;
  weldshapes::WeldComparison c = weldshapes::CompareWeld(in.loops, in.flags, &reference, &once);
  if (!c.onlyLoops) fail("left a loop open", in.flags, c);
  if (!c.AreaAgrees(1e-3, weldshapes::MoveSlack(in.loops)))
    fail("disagrees with the union", in.flags, c);
  // The second weld's clean-up acts on the first weld's result.
  const DWORD twice = in.flags & ~DWORD{WELD_SINGLE_SEGMENT};
  const std::vector<weldshapes::Loop> second = cleaned ? weldshapes::CleanedLoops(once) : once;
  c = weldshapes::CompareWeld(in.loops, twice, &second);
  if (!c.onlyLoops) fail("left a loop open", twice, c);
  if (!c.AreaAgrees(1e-3, weldshapes::MoveSlack(in.loops)))
    fail("disagrees with the union", twice, c);
  return 0;
}
