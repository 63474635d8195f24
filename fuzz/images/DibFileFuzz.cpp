// Fuzzes reading a BMP file into a bitmap (LoadDIBFile over any bytes as
// the file, and LoadDIBMemory over the same bytes) and the off-screen
// bitmap taking it only at a given size.
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/gdi/GdiObjects.h"
#include "render/offscreen/OffscreenBitmap.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = WriteFuzzInput(data, size);
  if (HBITMAP bitmap = LoadDIBFile(path)) DeleteObject(bitmap);
  if (HBITMAP bitmap = LoadDIBMemory(data, size)) DeleteObject(bitmap);
  COffscreenBitmap offscreen;
  offscreen.Create(4, 4, nullptr);
  offscreen.LoadFileIfSize(path, 4, 4);
  return 0;
}
