// Fuzzes Import Text: every input is read as a text file whose lines become
// text lines of a layout held in memory, and the placer is ended again.
#include <cstdint>
#include <string>

#include "editor/PartEditor.h"
#include "editor/modes/EditorMode.h"
#include "fuzz/FuzzSupport.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tests/support/MemoryLayoutEditor.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Every line is built in a font; long inputs only repeat that work.
  if (size > 8192) return 0;
  const std::string& path = WriteFuzzInput(data, size);
  CMemoryLayoutEditor editor;
  editor.parts.ImportTextFile(path.c_str());
  CPartEditor& parts = editor.parts;
  if (parts.m_pMode) parts.m_pMode = DeleteMode(parts.m_pMode, &parts);
  MessageBoxScript::Clear();
  return 0;
}
