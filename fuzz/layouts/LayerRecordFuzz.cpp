// Fuzzes the layer records of binary layouts: every input is read as a run
// of version-5 records and as a run of version-6/7 records into a layer
// list, as the layout readers do (a layer made, added, read over), and each
// layer read is written back.
#include <cstdint>
#include <cstdio>
#include <memory>

#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "fuzz/FuzzSupport.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"

namespace {

void ReadRun(const std::string& path, bool v5) {
  std::unique_ptr<CBinFile> file = CBinFile::Open(path, 0);
  if (!file) return;
  CLayerList list;
  std::unique_ptr<CBinFile> out = CBinFile::Open(path + ".out", CBinFile::kOpenCreate);
  try {
    while (!file->Eof()) {
      CLayer* layer = list.Add(new CLayer("Default", false));
      if (v5)
        layer->ReadRecord5(*file, &list);
      else
        layer->ReadRecord(*file, &list);
      list.SetActiveLayer(layer);
      if (out) v5 ? layer->WriteRecord5(*out) : layer->WriteRecord(*out);
    }
  } catch (const CFileFormatError&) {
  }
  list.FixDuplicateLayerIDs();
  CBinFile::Close(out);
  CBinFile::Close(file);
  std::remove((path + ".out").c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = WriteFuzzInput(data, size);
  ReadRun(path, true);
  ReadRun(path, false);
  return 0;
}
