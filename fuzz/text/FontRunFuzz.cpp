// Fuzzes the font element runs: every input is read as a fixed run
// (version 9) and as a variable run (version 10), from a file and from
// memory, with the count its first byte gives and with the largest count
// the rest could hold, as the font readers do after their headers.
#include <cstdint>
#include <memory>

#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "fuzz/FuzzSupport.h"
#include "geometry/forms/FontRun.h"
#include "geometry/veclist.h"

namespace {

void ReadFile(const std::string& path, LONG count) {
  std::unique_ptr<CBinFile> file = CBinFile::Open(path, 0);
  if (!file) return;
  file->Seek(1, CBinFile::begin);
  VECLIST list;
  try {
    list.ReadFontRun(*file, count);
  } catch (const CFileFormatError&) {
  }
  CBinFile::Close(file);
}

void ReadMemory(const std::uint8_t* data, std::size_t size, LONG count) {
  VECLIST list;
  const BYTE* position = data;
  try {
    list.ReadFontRunFromMemory(&position, size, count);
  } catch (const CFileFormatError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string& path = WriteFuzzInput(data, size);
  const std::size_t rest = size - 1;
  for (int version : {9, kFontRunVariableVersion}) {
    VECLIST::SetFontRunVersion(version);
    const LONG most =
        static_cast<LONG>(version < kFontRunVariableVersion ? rest / kFixedFontRecordSize : rest);
    for (LONG count : {static_cast<LONG>(data[0]), most}) {
      ReadFile(path, count);
      ReadMemory(data + 1, rest, count);
    }
  }
  return 0;
}
