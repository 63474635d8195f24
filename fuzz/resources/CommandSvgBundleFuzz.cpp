// Fuzzes the reader of command picture bundles ("<id> <length>" lines each
// followed by that many bytes of SVG): any text either reads, every entry
// a command in range whose picture fits in the text, or leaves the map as
// it was; each picture read renders without harm.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/gdi/VectorIcons.h"
#include "ui/toolbars/CommandIcons.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::map<int, std::string> out{{1, "kept"}};
  if (!ParseCommandSvgBundle(text, out)) {
    if (out.size() != 1 || out[1] != "kept") std::abort();
    return 0;
  }
  for (const auto& [id, svg] : out) {
    if (id <= 0 || id > 65535 || svg.size() > size) std::abort();
    const IconImage& image = RenderSvgIcon(svg, 16);
    if (image.width != 0 && image.width != 16) std::abort();
  }
  return 0;
}
