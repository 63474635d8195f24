// Fuzzes opening a font in the font editor: every input is read as a native
// font file, one character part per character laid out in rows, and as the
// ".fgd" guide file kept beside a font, into an editor held in memory.
#include <cstdint>
#include <string>

#include "editor/PartEditor.h"
#include "fuzz/FuzzSupport.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tests/support/MemoryLayoutEditor.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = WriteFuzzInput(data, size);
  CMemoryLayoutEditor editor;
  editor.parts.LoadFont(path.c_str());
  editor.parts.ReadFontGuides(path);
  CPartEditor::SetFontEditingEditor(nullptr);
  MessageBoxScript::Clear();
  return 0;
}
