// Fuzzes the layout database reader: the input is written to a file and
// opened read-only as a ".kvq", then its header, thumbnail, graphics with
// their path elements, and groups are read into a memory editor. Inputs
// that are no SQLite database, or databases whose tables lack columns or
// hold NULLs, odd types and huge blobs, must load with defaults.
#include <cstdint>

#include "document/LayoutFileSQL.h"
#include "fuzz/FuzzSupport.h"
#include "layers/LayerList.h"
#include "tests/support/MemoryLayoutEditor.h"

namespace {

class CFuzzEditor : public CMemoryLayoutEditor {
 public:
  CLayerList& GetLayerList() override { return layers; }
  CLayerList layers;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = WriteFuzzInput(data, size);
  CFuzzEditor editor;
  CLayoutFileSQL file(&editor);
  file.Open(path, DBFILE::readExisting, &editor);
  if (file.IsOpen() && file.DBF_ReadHeader()) file.Load(&editor, path);
  file.Close();
  MessageBoxScript::Clear();
  return 0;
}
