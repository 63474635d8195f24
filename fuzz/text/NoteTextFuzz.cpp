// Fuzzes the parse of a note's text as layouts store it: every input is a
// note text, its LED blocks and tables expanded with fixed LED data, split
// into title, field names and body, and laid out as the rows of its
// paragraph text and its label, collapsed and expanded.
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "text/TextNote.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CTextNote note;
  note.Text.assign(reinterpret_cast<const char*>(data), size);
  note.LEDInfo.letter = 'E';
  note.LEDInfo.modules = 12;
  note.LEDInfo.watts = 9.5f;
  (void)note.GetParts();
  (void)note.GetParagraphText();
  if (note.SetCollapsed(true)) (void)note.GetParagraphText();
  return 0;
}
