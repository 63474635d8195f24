// Fuzzes the reader of stored live LED lights: every input is read as a
// light list (lead byte, count, light records with their module records);
// what reads is written again and read back.
#include <cstdint>
#include <string>

#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "fuzz/FuzzSupport.h"
#include "led/live/LEDLight.h"

namespace {

struct OwnedLights : LEDLightArray {
  ~OwnedLights() {
    for (LEDLight* l : *this) delete l;
  }
};

void ReadList(CBinFile& file, OwnedLights& lights) {
  try {
    lights.Read(file);
  } catch (const CFileFormatError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = WriteFuzzInput(data, size);
  OwnedLights lights;
  if (auto file = CBinFile::Open(path, 0)) {
    ReadList(*file, lights);
    CBinFile::Close(file);
  }
  if (lights.empty()) return 0;
  auto again = CBinFile::OpenTemporary();
  if (!again || !lights.Write(*again)) return 0;
  again->Seek(0, CBinFile::begin);
  OwnedLights back;
  ReadList(*again, back);
  if (back.size() != lights.size()) __builtin_trap();
  return 0;
}
