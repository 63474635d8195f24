// Fuzzes the import of outline font files: every input is opened as a font
// file through FreeType, its names and character codes read, and the
// outline of each of its first characters decomposed and turned into a
// letter graphic, as the font import does.
#include <cstdint>

#include "editor/FontEditing.h"
#include "fuzz/FuzzSupport.h"
#include "graphics/Graphic.h"
#include "platform/gdi/text/FontFileFace.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = WriteFuzzInput(data, size);
  try {
    FontFileFace face(path);
    (void)face.FullName();
    int taken = 0;
    for (unsigned long code : face.CharCodes()) {
      if (++taken > kMaxImportedFontChars) break;
      try {
        CGraphic letter;
        AppendFontOutline(letter, face.LoadOutline(code & 0xFF));
        letter.RecalcBoundsAndOrigin(0, 0, nullptr);
        letter.Delete();
      } catch (int) {
      }
    }
  } catch (int) {
  }
  return 0;
}
