// Fuzzes the readers of toolbar resources a language bundle may carry: the
// text of image size and command ids, and the strip image read from
// memory with the toolbar colour mapping; also the saved-layout text of a
// custom toolbar, read back through the profile.
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/images/ImageFiles.h"
#include "services/settings/AppProfile.h"
#include "ui/toolbars/ToolBar2.h"
#include "ui/toolbars/ToolBarResource.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ToolBarResource resource;
  if (ParseToolBarResource(text, resource)) {
    if (resource.imageWidth <= 0 || resource.imageWidth > 256) __builtin_trap();
    for (int id : resource.ids) {
      if (id < 0 || id > 65535) __builtin_trap();
    }
  }
  if (HBITMAP bitmap = LoadToolBarBitmapFile(WriteFuzzInput(data, size).c_str()))
    DeleteObject(bitmap);
  AppWriteProfileString(kCustomToolBarsSection, "Fuzz", text.c_str());
  int count = 0;
  const int* ids = CToolBar2::GetSavedLayout("Fuzz", &count);
  if (ids && count <= 0) __builtin_trap();
  return 0;
}
