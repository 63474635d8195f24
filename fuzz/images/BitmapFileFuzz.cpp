// Fuzzes loading an image file into a blend record (CBlender::
// LoadImageFile, the import of every bitmap row), the row importer over
// the same bytes held in memory (its second page) and the embedded-bitmap
// loader: any bytes as the file, whatever format their signature names.
#include <cstdint>
#include <string>

#include "bitmaps/EmbeddedOVBitmapLoader.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/OVBitmapImporter.h"
#include "bitmaps/blends/Blender.h"
#include "fuzz/FuzzSupport.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/gdi/images/ImageFileReader.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = WriteFuzzInput(data, size);
  if (FuzzImageTooLarge(path)) return 0;
  {
    CBlender blend;
    std::string error;
    if (blend.LoadImageFile(path.c_str(), 0, nullptr, false, false, false, &error) ==
        kBitmapLoadDone)
      blend.FreeBitmap();
  }
  {
    COVBitmap surface;
    COVBitmapImporter importer(
        ImageFileReader::FromBytes(std::string(reinterpret_cast<const char*>(data), size)), nullptr,
        0, &surface, 0);
    std::string error;
    importer.Load(1, &error);
  }
  {
    CEmbeddedOVBitmapLoader loader(std::string(reinterpret_cast<const char*>(data), size), nullptr);
    std::string error;
    if (loader.Load(&error) == kBitmapLoadDone) delete loader.TakeSurface();
  }
  MessageBoxScript::Clear();
  return 0;
}
