#include "debug/FastAutosave.h"

#include <filesystem>
#include <memory>

#include "bitmaps/OVBitmap.h"
#include "bitmaps/blends/BlendImageSurface.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/files/BinFile.h"
#include "core/files/DataFiles.h"
#include "editor/LayoutEditor.h"
#include "geometry/list.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/PlatformFiles.h"
#include "platform/windows/Timers.h"

namespace {

bool WriteGraphic(CBinFile& file, CGraphic& graphic, std::size_t recordSize) {
  bool ok = file.Write(&graphic, recordSize) == recordSize;
  const int count = graphic.Vecs ? graphic.Vecs->GetCount() : 0;
  ok = file.WriteI32(count) && ok;
  if (count > 0) ok = graphic.Vecs->WriteVecsL(file) == count && ok;
  COVBitmap* surface = GetBlendImageSurface(&graphic);
  BYTE* pixels = surface ? surface->GetBits() : nullptr;
  ok = file.WriteI32(pixels ? 1 : 0) && ok;
  if (!pixels) return ok;
  ok = file.WriteI32(surface->GetWidth()) && ok;
  ok = file.WriteI32(surface->GetHeight()) && ok;
  const std::size_t size = surface->GetBufferSize();
  return file.Write(pixels, size) == size && ok;
}

}  // namespace

std::string TimeFastAutosave(CLayoutEditor& editor) {
  const std::string path = GetDataFilePath("autosave.dat");
  const std::string temporary = path + ".part";
  std::unique_ptr<CBinFile> file = CBinFile::Open(temporary, CBinFile::kOpenCreate);
  if (!file) return {};
  const DWORD start = GetTickCount();
  LIST* list = editor.GetGraphicList();
  const std::size_t recordSize = list ? static_cast<std::size_t>(list->GetDataSize()) : 0;
  bool ok = file->WriteI32(editor.GetGraphicCount());
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) ok = WriteGraphic(*file, *g, recordSize) && ok;
  ok = CBinFile::Close(file) == 1 && ok;
  std::error_code ignored;
  if (!ok || !PlatformReplaceFile(temporary, path)) {
    std::filesystem::remove(temporary, ignored);
    return {};
  }
  const DWORD elapsed = GetTickCount() - start;
  AppMessageBox(FormatTemp(TranslateText("Fast Autosave time: %d ms"), static_cast<int>(elapsed)),
                nullptr, MB_OK);
  return path;
}
