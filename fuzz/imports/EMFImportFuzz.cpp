// Fuzzes the enhanced-metafile reader: the platform's enumeration of the
// bytes and the importer over every record it hands over, into an import
// group without a layout.
#include <cstdint>
#include <cstdlib>

#include "exchange/metafile/EMFImporter.h"
#include "exchange/metafile/MetafileImportGroup.h"
#include "fuzz/FuzzSupport.h"
#include "platform/gdi/Metafile.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  HENHMETAFILE metafile = SetEnhMetaFileBits(size, data);
  if (metafile) {
    CEMFImporter importer;
    CMetafileImportGroup group(nullptr);
    importer.Init(nullptr);
    importer.Import(metafile, group, nullptr);
    DeleteEnhMetaFile(metafile);
  }
  MessageBoxScript::Clear();
  return 0;
}
