// Fuzzes the readers of the preview picture at the start of older layout
// files: the BMP preview with its file header and size, and the JPEG
// preview decoded through the imaging library, with the byte count taken
// from the input's first two bytes.
#include <cstdint>

#include "core/files/BinFile.h"
#include "document/LayoutPreview.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = WriteFuzzInput(data, size);
  if (auto file = CBinFile::Open(path, 0)) {
    if (HGLOBAL dib = ReadBmpPreview(*file, 0)) GlobalFree(dib);
  }
  if (size >= 2) {
    if (auto file = CBinFile::Open(path, 0)) {
      std::uint8_t count[2];
      file->Read(count, 2);
      if (HGLOBAL dib =
              ReadJpegPreview(*file, 0, static_cast<std::size_t>(count[0] | (count[1] << 8))))
        GlobalFree(dib);
    }
  }
  return 0;
}
