// Fuzzes the layout database reader: the input is written to a file and
// opened read-only as a ".kvq", then its header, thumbnail, layers,
// guides, graphics with their path elements, paragraph texts, notes,
// effects (gradients, transparency, bitmaps, embedded tiles) and LED data,
// and groups are read into a memory editor. Embedded tiles are restored
// into an image-fill folder of the fuzzer's own. Inputs
// that are no SQLite database, or databases whose tables lack columns or
// hold NULLs, odd types and huge blobs, must load with defaults.
#include <cstdint>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "document/database/LayoutFileSQL.h"
#include "fuzz/FuzzSupport.h"
#include "layers/LayerList.h"
#include "services/settings/GlobalSettings.h"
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
  const std::filesystem::path tiles =
      std::filesystem::temp_directory_path() / ("lumaform-fuzz-tiles-" + std::to_string(getpid()));
  std::filesystem::create_directories(tiles);
  Globals.ImageFillsPath = tiles.string();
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
