// A graphic's image: its linked file, its 32-bit transparent bitmap,
// rendering it into a bitmap graphic and releasing its cached pixels.
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/AppMessageBox.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/host/LayersPanelHook.h"
#include "platform/dialogs/MessageBox.h"
#include "render/DrawingEngine.h"
#include "render/DrawingEngineSelection.h"

namespace {

// The last-write time of the file in milliseconds since 1970; false when
// it cannot be read.
bool FileWriteTime(const char* path, std::int64_t& out) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  const auto written = std::filesystem::last_write_time(path, error);
  if (error) return false;
  const auto system = std::chrono::file_clock::to_sys(written);
  out = std::chrono::duration_cast<std::chrono::milliseconds>(system.time_since_epoch()).count();
  return true;
}

// The bitmap graphic that rasterising renders into, made once and
// destroyed at exit.
CGraphic& ScratchGraphic() {
  static CGraphic scratch;
  return scratch;
}

}  // namespace

void CGraphic::SetLinkedImageFile(const char* path) {
  // The path may be this graphic's own field, so it is copied out first.
  const std::string text = path ? path : "";
  std::strncpy(LinkedImageFile, text.c_str(), sizeof LinkedImageFile - 1);
  LinkedImageFile[sizeof LinkedImageFile - 1] = '\0';
  ReadLinkedImageTime();
}

void CGraphic::ReadLinkedImageTime() {
  std::int64_t time = 0;
  if (LinkedImageFile[0] && FileWriteTime(LinkedImageFile, time)) LinkedImageTime = time;
}

bool CGraphic::LinkedImageChanged() {
  if (!Blender || !Blender->HasImage() || !LinkedImageFile[0]) return false;
  std::int64_t time = 0;
  return FileWriteTime(LinkedImageFile, time) && time != LinkedImageTime;
}

bool CGraphic::IsTransparentBitmap32() {
  return Blender && Blender->GetBitsPerPixel() == 32 && (Flags4 & PF4_TRANSBITMAP);
}

bool CGraphic::ConvertTo32Bit(bool undo) {
  CLeadBitmap* bitmap = Blender ? Blender->GetLeadBitmap() : nullptr;
  if (!bitmap || !bitmap->IsAllocated()) return false;
  if (bitmap->GetBitsPerPixel() == 32) return true;
  std::unique_ptr<COVDeepAction> action;
  if (undo)
    action =
        std::make_unique<COVDeepAction>("Change Color Depth", this, false, 0, __LINE__, __FILE__);
  if (bitmap->ChangeBitsPerPixel(32) != LEAD_SUCCESS) return false;
  Blender->RebuildMark = 1;
  FlagRegen(0, 0, 0, 0);
  if (action) action.release()->Commit();
  return true;
}

bool CGraphic::RenderToDIB(int resolution, bool exact, CLeadBitmap& out, std::string& error) {
  // A render into a bitmap is the raster engine's whatever the screen's
  // drawing mode, once that engine has started.
  CDrawingEngine* engine = GetDrawingEngine();
  if (!IsAGG2DrawingEngine() && GetFirstAGG2DrawingEngine()) engine = GetFirstAGG2DrawingEngine();
  if (!engine) {
    error = "There is no drawing engine to render the graphic.";
    return false;
  }
  return engine->RenderToBitmap(this, resolution, exact, out, error);
}

CGraphic* CGraphic::RasterizeToBitmapGraphic(int resolution, bool exact) {
  auto bitmap = std::make_unique<CLeadBitmap>();
  std::string error;
  if (!RenderToDIB(resolution, exact, *bitmap, error)) {
    AppMessageBox(error.c_str(), "Rasterize", MB_ICONWARNING);
    return nullptr;
  }
  CGraphic& scratch = ScratchGraphic();
  scratch.Create(nullptr, nullptr, false);
  scratch.SetName(Name);
  if (scratch.Blender) scratch.Blender->Init(bitmap.release(), 0, BLEND_KIND_BITMAP, &scratch);
  return &scratch;
}

bool CGraphic::RasterizeInto(CGraphic& target, int resolution) {
  auto bitmap = std::make_unique<CLeadBitmap>();
  std::string error;
  if (!RenderToDIB(resolution, false, *bitmap, error)) {
    AppMessageBox(error.c_str(), "Rasterize", MB_ICONWARNING);
    return false;
  }
  target.Delete();
  target.Create(nullptr, target.Editor, false);
  target.SetName(Name);
  if (target.Blender) target.Blender->Init(bitmap.release(), 0, BLEND_KIND_BITMAP, &target);
  return true;
}

void CGraphic::FreeRenderCache() {
  if (Blender) Blender->DeleteCache(nullptr);
  FreeGraphicRasterCache();
  UpdateLayersPanel(0);
}

void CGraphic::FreeGraphicRasterCache() {
  // The cached pixels belong to the drawing engine: the graphic lets go of
  // them and draws afresh.
  RasterCacheGroup.ClearLinks();
  RasterDirty = 1;
}

COVBitmap* CGraphic::GetImageBitmap() const {
  const CLeadBitmap* bitmap = Blender ? Blender->GetLeadBitmap() : nullptr;
  return bitmap ? bitmap->GetEditSurface() : nullptr;
}
