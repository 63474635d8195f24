// Fuzzes reading an image file into a graphic's blend record (the bitmap a
// graphic loads from a file): any bytes as the file.
#include <cstdint>
#include <string>

#include "bitmaps/blends/Blender.h"
#include "fuzz/FuzzSupport.h"
#include "graphics/Graphic.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = WriteFuzzInput(data, size);
  if (FuzzImageTooLarge(path)) return 0;
  CBlender blend;
  std::string error;
  if (LoadOVBitmap(blend, path, &error)) blend.FreeBitmap();
  return 0;
}
