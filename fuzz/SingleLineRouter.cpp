// Fuzzes the single-line router with random node clouds and outlines: the
// input is read as a count of outline points with their flag bytes, then
// node points, all as small signed integers scaled up to the router's
// units. The router must end on every input (its passes are bounded) and
// give a path of start, line and end points only.
#include <cstdint>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "neon/router/SINLetter.h"

namespace {

struct Reader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
  bool More() const { return at < size; }
  std::uint8_t Byte() { return at < size ? data[at++] : 0; }
  std::int32_t Coordinate() {
    // Two bytes: a signed value, in steps of 1/100 of the unit.
    const auto v = static_cast<std::int16_t>(Byte() | (Byte() << 8));
    return static_cast<std::int32_t>(v) * 100;
  }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reader in{data, size};
  const int outlineCount = in.Byte() % 64;
  const int spacing = 50 + in.Byte() * 20;
  const float diameter = in.Byte() / 100.0f;
  const int options = in.Byte() & 1;
  std::vector<POINT> outline;
  std::vector<BYTE> flags;
  for (int i = 0; i < outlineCount && in.More(); ++i) {
    POINT p;
    p.x = in.Coordinate();
    p.y = in.Coordinate();
    outline.push_back(p);
    flags.push_back(in.Byte());
  }
  std::vector<POINT> nodes;
  while (in.More() && nodes.size() < 600) {
    POINT p;
    p.x = in.Coordinate();
    p.y = in.Coordinate();
    nodes.push_back(p);
  }
  CSINLetter router;
  router.RouteLetter(nodes.data(), static_cast<int>(nodes.size()), 0, 0, 0, spacing, outline.data(),
                     static_cast<int>(outline.size()), flags.data(), nullptr, nullptr, nullptr,
                     nullptr, nullptr, diameter, 0, options);
  const int count = router.GetPathCount();
  std::vector<POINT> path(static_cast<std::size_t>(count));
  std::vector<BYTE> pathFlags(static_cast<std::size_t>(count));
  if (router.CopyPath(path.data(), pathFlags.data()) != count) __builtin_trap();
  for (std::size_t i = 0; i < pathFlags.size(); ++i)
    if (pathFlags[i] != 1 && pathFlags[i] != 2 && pathFlags[i] != 0x12) __builtin_trap();
  return 0;
}
