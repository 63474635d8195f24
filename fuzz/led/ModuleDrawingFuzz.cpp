// Fuzzes the reader of module drawing files: every input is read as the
// text of a drawing file, and what reads is drawn as a preview, fitted and
// at a fixed scale, onto an image.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "led/modules/LEDModule.h"
#include "led/modules/LEDModuleDrawing.h"
#include "render/DIBRenderSurface.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CLEDModuleDrawing drawing;
  drawing.Module.Length = 2;
  drawing.Module.Width = 0.5f;
  std::strcpy(drawing.Module.Brand, "FUZZ");
  if (drawing.LoadXML(text, "fuzz.lmmd")) {
    CDIBRenderSurface surface;
    if (surface.Create(64, 32, 0, "fuzz")) {
      const RECT rect{0, 0, 64, 32};
      drawing.Draw(surface.GetMemDC(), rect, 0, true, true);
      drawing.Draw(surface.GetMemDC(), rect, 7.5f, false, false);
    }
  }
  MessageBoxScript::Clear();
  return 0;
}
