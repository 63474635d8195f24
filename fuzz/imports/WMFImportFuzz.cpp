// Fuzzes the Windows-metafile readers: the file reader (placeable header,
// records, object table) into an import group without a layout, and the
// outline reader over the platform's enumeration of the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "exchange/metafile/MetafileImportGroup.h"
#include "exchange/metafile/WMFImport.h"
#include "fuzz/FuzzSupport.h"
#include "geometry/veclist.h"
#include "platform/gdi/Metafile.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = WriteFuzzInput(data, size);
  {
    CMetafileImportGroup group(nullptr);
    ReadWMFFile(group, path.c_str());
  }
  if (HMETAFILE metafile = SetMetaFileBitsEx(static_cast<UINT>(size), data)) {
    VECLIST vectors("VEC");
    MetaFileToVectors(nullptr, metafile, &vectors, nullptr);
    DeleteMetaFile(metafile);
  }
  MessageBoxScript::Clear();
  return 0;
}
