// Fuzzes the ".LGS" logo thumbnail reader, straight over the bytes and
// through the renderer's load from a file: every size read must be checked
// against the file's length, and a picture read must have the pixels its
// size says.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "render/GDIRenderer.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  LogoThumbnailPixels picture;
  if (ReadLogoThumbnail(data, size, picture) &&
      picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height)
    std::abort();
  // The renderer finds the file by the logo's name with ".LGS" in place of
  // its extension.
  const std::string& path = WriteFuzzInput(data, size);
  const std::string logo = path.substr(0, path.find_last_of('.')) + ".lgo";
  {
    std::ofstream out(CGDIRenderer::ThumbnailPath(logo), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  CGDIRenderer renderer;
  renderer.LoadThumbnail(logo, 32, 32, nullptr);
  return 0;
}
