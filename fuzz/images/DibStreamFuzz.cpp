// Fuzzes a device's bitmap stream: any bytes as the header and data a
// scanner or camera sent (the first byte chooses rows top-down or
// bottom-up), the header sizes read from them, the header completed from
// the bytes received, and, when it is accepted, the BMP file made of it
// read back by the image reader the acquired pages go through.
#include <cstdint>
#include <string>
#include <vector>

#include "devices/DibStream.h"
#include "fuzz/FuzzSupport.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/images/ImageFiles.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const bool topDown = data[0] & 1;
  std::vector<unsigned char> stream(devices::kDibFileHeaderSize);
  stream.insert(stream.end(), data + 1, data + size);
  unsigned char* header = stream.data() + devices::kDibFileHeaderSize;
  const std::size_t received = size - 1;
  devices::DibHeaderKind(header, received);
  devices::DibTotalSize(header, received);
  devices::DibBitsOffset(header, received);
  std::string error;
  if (!devices::DibCompleteHeader(header, received, topDown, &error)) return 0;
  devices::DibFillFileHeader(stream.data(), header, received);
  if (HBITMAP bitmap = LoadImageBitmapFromMemory(stream.data(), stream.size())) DeleteObject(bitmap);
  return 0;
}
