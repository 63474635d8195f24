// Fuzzes the import of module drawing files: every input is imported into a
// layout editor of its own, left where the file puts it and as a preview.
#include <cstdint>
#include <string>

#include "editor/LayoutEditor.h"
#include "exchange/filters/FileFilter.h"
#include "exchange/filters/FilterTable.h"
#include "exchange/filters/Filters.h"
#include "fuzz/FuzzSupport.h"
#include "graphics/Graphic.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = WriteFuzzInput(data, size);
  {
    CLayoutEditor editor;
    ImportModuleDrawing(&editor, nullptr, path.c_str(), FLT_NOPLACE | kModuleDrawingNoLabel);
    CGraphic preview;
    preview.Create(nullptr, nullptr, false);
    ImportModuleDrawing(&editor, &preview, path.c_str(), FLT_PREVIEW);
    preview.Delete();
    editor.DeleteAllData();
  }
  pImportedGroup = nullptr;
  MessageBoxScript::Clear();
  return 0;
}
