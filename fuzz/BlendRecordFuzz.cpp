// Fuzzes the blend record of binary layouts: any bytes read as one record
// into a fresh record, which is then written again.
#include <cstdint>
#include <string>

#include "bitmaps/Blender.h"
#include "exchange/BinFile.h"
#include "exchange/FileFormatError.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = WriteFuzzInput(data, size);
  auto file = CBinFile::Open(path, 0);
  if (!file) return 0;
  CBlender blend;
  bool read = false;
  try {
    read = blend.Read(*file, nullptr) == 0;
  } catch (const CFileFormatError&) {
  }
  CBinFile::Close(file);
  if (read) {
    auto out = CBinFile::Open(path + ".out", CBinFile::kOpenCreate);
    if (out) {
      blend.Write(*out, 7, nullptr);
      CBinFile::Close(out);
    }
  }
  MessageBoxScript::Clear();
  return 0;
}
