// Fuzzes the readers of the pictures the browser's thumbnails take from
// inside files: the TIFF preview of a DOS EPS binary file and the Exif
// thumbnail of a JPEG file, each decoded when found.
#include <cstdint>
#include <string>

#include "bitmaps/ImageStamp.h"
#include "bitmaps/LeadBitmap.h"
#include "fuzz/FuzzSupport.h"
#include "ui/browsers/EPSData.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (const std::string& picture : {CEPSData::TiffPreview(bytes), ExifThumbnail(bytes)}) {
    if (picture.empty()) continue;
    CLeadBitmap bitmap;
    std::string error;
    bitmap.LoadMemory(picture, &error);
  }
  return 0;
}
