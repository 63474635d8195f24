// Fuzzes the XML layout reader: parsing with the encoding rules, the header
// with its options, grid, guides and layers, and every graphic with its
// colours, ids, arrow, dimension, neon, note, fill effects and path
// elements, the custom module types of the header; then the thumbnail
// reader over the same text.
#include <cstdint>

#include "document/xmllayout/LayoutFile7XML.h"
#include "fuzz/FuzzSupport.h"
#include "layers/LayerList.h"
#include "led/database/LEDModules.h"
#include "platform/gdi/images/ImageBitmap.h"
#include "tests/support/MemoryLayoutEditor.h"

namespace {

// The memory editor with a layer list of its own, so no input reaches the
// program's list.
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
  // The custom modules an input adds to the module database go again, so
  // that the database does not grow from input to input.
  CLEDModules& modules = GetLEDModules();
  const std::size_t rows = modules.size();
  CFuzzEditor editor;
  CLayoutFile7XML file(&editor);
  file.Open(path, DBFILE::readExisting, &editor);
  if (file.IsOpen()) file.Load(&editor, path);
  file.Close();
  if (modules.size() > rows)
    modules.erase(modules.begin() + static_cast<std::ptrdiff_t>(rows), modules.end());
  MessageBoxScript::Clear();
  CLayoutFile7XML thumbnailFile;
  ImageBitmap picture;
  thumbnailFile.ReadThumbnail(path, picture);
  return 0;
}
