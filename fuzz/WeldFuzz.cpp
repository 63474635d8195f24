// The weld against Clipper's union of the same loops: polygons read from
// the input bytes (at most 8 loops of 3 to 24 corners, on a grid of 1/64
// over 0..4, so that shared corners and collinear edges are common), welded
// in one segment and compared with the union under the weld's rule. Aborts
// when the areas disagree; the counts of outlines and holes are left to the
// differential test, which knows the weld's rules that change them.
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
  using weldshapes::Loop;
  std::vector<Loop> loops;
  std::size_t at = 0;
  auto byte = [&]() -> int { return at < size ? data[at++] : -1; };
  while (loops.size() < 8) {
    int head = byte();
    if (head < 0) break;
    const int corners = 3 + head % 22;
    Loop l;
    for (int k = 0; k < corners; ++k) {
      int x = byte(), y = byte();
      if (x < 0 || y < 0) break;
      l.emplace_back(static_cast<float>(x) / 64.0f, static_cast<float>(y) / 64.0f);
    }
    if (l.size() < 3) break;
    loops.push_back(std::move(l));
  }
  if (loops.empty()) return 0;
  // The clean-up's zig-zag repair changes such loops on purpose.
  for (const Loop& l : loops) {
    if (weldshapes::HasZigZag(l)) return 0;
  }
  const DWORD flags = WELD_SINGLE_SEGMENT | WELD_DROP_INNER | ((size & 1) ? WELD_NO_PRECLEAN : 0);
  weldshapes::WeldComparison c = weldshapes::CompareWeld(loops, flags);
  // Collinear edges are moved apart outward by up to 0.000163 each; a loop
  // of this grid has at most 24 edges of length 6 or less.
  const double slack = 0.000163 * 6 * 24 * static_cast<double>(loops.size());
  if (std::fabs(c.got.area - c.expected.area) > 1e-3 * c.expected.area + slack ||
      c.differenceArea > 1e-3 * c.expected.area + 2 * slack) {
    std::fprintf(stderr, "weld disagrees with the union: %s\n", c.Describe().c_str());
    std::abort();
  }
  return 0;
}
