// Fuzzes the TIFF reader: any bytes as the file, read into a bitmap with
// its ICC profile. The seeds are the TIFF files
// of the test fixtures, one of each common form.
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/gdi/images/ImageBitmap.h"
#include "platform/gdi/images/TiffFile.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = WriteFuzzInput(data, size);
  ImageBitmap bitmap;
  std::string error;
  LoadTiffFile(path, bitmap, &error);
  return 0;
}
