// Fuzzes the graphic records of binary layouts of versions 5, 6.0, 6.5 and
// 7: every input is read as one record of each version, the object header
// first and then the part data and vectors, as the layout readers do.
#include <cstdint>

#include "core/files/FileFormatError.h"
#include "document/dbfile.h"
#include "fuzz/FuzzSupport.h"
#include "graphics/Graphic.h"
#include "graphics/records/ObjectHeader.h"
#include "tests/support/MemoryLayoutEditor.h"

namespace {

void ReadOnce(const std::string& path, int version, float fileVersion) {
  DBFILE file(path, DBFILE::readExisting, nullptr);
  if (!file.IsOpen()) return;
  file.Version = fileVersion;
  CBaseGraphic header;
  header.FileVersion = version;
  CGraphic graphic;
  try {
    const LONG count = LoadHeader(header, file, 0);
    if (count >= 0) {
      graphic.Create(&header, nullptr, false);
      graphic.FileVersion = version;
      graphic.LoadPartData(count, file);
    }
  } catch (const CFileFormatError&) {
  }
  graphic.Delete();
  file.CloseNoWrite();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = WriteFuzzInput(data, size);
  CMemoryLayoutEditor editor;
  ReadOnce(path, 5, 5.0f);
  ReadOnce(path, 6, 6.0f);
  ReadOnce(path, 6, 6.5f);
  ReadOnce(path, 7, 7.0f);
  MessageBoxScript::Clear();
  return 0;
}
