// Fuzzes the reader of note definitions files ("notedefs.dat"): every input
// is read as such a file over the built-in defaults of a new note, and the
// note's colours are written as text, as a layout database would.
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "text/TextNote.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CTextNote note(nullptr);
  note.LoadDefaults(WriteFuzzInput(data, size));
  (void)note.Color.ToText();
  (void)note.BackgroundColor.ToText();
  (void)note.FieldColor.ToText();
  return 0;
}
