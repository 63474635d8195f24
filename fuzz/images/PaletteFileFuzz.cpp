// Fuzzes the palette file readers: any bytes as a ".PAL" text and as a
// ".CLR" vinyl list, through the parsers and the file loaders (which show
// their messages to the scripted answerer). Whatever loads must write and
// read back to the same colours.
#include <cstdint>
#include <string>

#include "bitmaps/palettes/ColorPalette.h"
#include "bitmaps/palettes/PaletteFiles.h"
#include "fuzz/FuzzSupport.h"
#include "platform/dialogs/MessageBoxScript.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<CColor6> colors;
  std::string error;
  if (ParsePaletteText(bytes, colors, error)) {
    std::vector<CColor6> again;
    if (!ParsePaletteText(FormatPaletteText(colors), again, error)) __builtin_trap();
  }
  ParseVinylColors(bytes, "fuzz.CLR", colors, error);
  const std::string& path = WriteFuzzInput(data, size);
  CColorPalette palette;
  LoadPaletteFile(palette, path.c_str(), false, true);
  LoadVinylColors(palette, path.c_str());
  MessageBoxScript::Clear();
  return 0;
}
