/*
 * Runs four bitmap trials on the layout editor's selection or on a window, each started by one
 * call that answers a count or a success flag. The export trial overwrites the program-wide export
 * settings first and then reads its arguments back from them. The rasterize and erosion trials
 * change graphics in place and finish with a redraw of the editor. The text trial only draws on a
 * window and leaves the layout alone.
 */
#include "debug/BitmapExperiments.h"

#include <cmath>

#include "bitmaps/OVBitmap.h"
#include "bitmaps/blends/BlendImageSurface.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/files/DataFiles.h"
#include "core/files/PathHelpers.h"
#include "editor/LayoutEditor.h"
#include "exchange/bitmap/BitmapExportFormats.h"
#include "exchange/bitmap/ExportSettings.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/system/ShellOpen.h"
#include "raster/OVBitmapReplaceAction.h"
#include "raster/RenderGraphicToBitmap.h"
#include "raster/SurfaceOperations.h"
#include "render/DrawFlags.h"
#include "render/DrawingEngineSelection.h"
#include "text/HighResTextEngine.h"

namespace {

constexpr float kExportTestResolution = 50.0f;
constexpr int kExportTestJpegQuality = 99;
constexpr int kHighResResolution = 1440;
constexpr double kHighResTextSize = 0.1;
constexpr int kHighResLines = 10;
constexpr const char* kHighResText = "High Res Raster Text Engine";
constexpr int kRasterizeHeight = 1000;

}  // namespace

std::string ExportTestPath(bool jpeg) {
  return GetDataFilePath(jpeg ? "export-test.jpg" : "export-test.png");
}

bool RunBitmapExportTest(CLayoutEditor& editor, bool jpeg) {
  theExportSettings.Resolution = kExportTestResolution;
  theExportSettings.BitsPerPixel = jpeg ? 24 : 32;
  // PNG leaves the stored JPEG quality as it was, though GetQualityFactor is passed to the export
  // for both formats.
  if (jpeg) theExportSettings.Quality = kExportTestJpegQuality;
  theExportSettings.Format = jpeg ? kExportJpeg : kExportPng;
  FRECT region;
  if (CBaseGraphic* current = editor.GetCurrentObject())
    current->GetRotatedBoundsRect(region);
  else
    region = editor.GetViewRect();
  const std::string path = ExportTestPath(jpeg);
  const bool written = editor.ExportToBitmapFile(
      path.c_str(), theExportSettings.Resolution, theExportSettings.BitsPerPixel,
      theExportSettings.Format, theExportSettings.GetQualityFactor(), 0, &region, 0);
  if (written && FileExists(path.c_str())) PlatformShellOpen(path);
  return written;
}

int RunHighResTextTest(HWND window) {
  CHighResTextEngine engine;
  engine.Init(kHighResResolution);
  // A failed Attach ends the test before a font is selected; Release belongs to the path after a
  // successful Attach.
  if (!engine.Attach(window)) return 0;
  int drawn = 0;
  double y = 0;
  for (int line = 0; line < kHighResLines; ++line) {
    engine.SelectFont("Arial", kHighResTextSize);
    // The advance comes before the drawing, so the first line lies at 2 * 1440 = 2880 units and
    // the tenth at 28800.
    y += 2.0 * kHighResResolution;
    if (engine.DrawText(0, static_cast<int>(std::lround(y)), 100 * kHighResResolution,
                        100 * kHighResResolution, kHighResText, 0) > 0)
      ++drawn;
  }
  engine.Release();
  return drawn;
}

// A current part is tried first and needs the raster engine; the group branch makes no engine
// check of its own and redraws even when no member was rasterized.
int RunRasterizeTest(CLayoutEditor& editor) {
  if (CGraphic* part = editor.GetCurPart()) {
    if (!IsRasterEngineCurrent()) {
      AppMessageBox(TranslateText("Switch to LFE"), nullptr, MB_OK);
      return 0;
    }
    if (!RenderGraphicToBitmap(part, kRasterizeHeight, true, 1)) return 0;
    part->Update(0, 0);
    editor.DBUpdate(DE_DRAWSCROLLBARS, nullptr);
    return 1;
  }
  if (CGroup* group = CBaseGraphic::GetAsGroupSafe(editor.GetCurrentObject())) {
    const int rasterized = group->RasterizeMembers(true);
    editor.DBUpdate(DE_DRAWSCROLLBARS, nullptr);
    return rasterized;
  }
  return 0;
}

bool ErodeCurrentImage(CLayoutEditor& editor) {
  CGraphic* image = editor.GetCurImagePart();
  COVBitmap* surface = image ? GetBlendImageSurface(image) : nullptr;
  // Tested before the action is created, so a part without pixels makes no undo step.
  if (!surface || !surface->GetBits()) return false;
  auto* action = new COVBitmapReplaceAction(image, "Erode");
  ErodeSurface(*surface, 1);
  action->Commit();
  image->RegenAndUpdate(0);
  editor.DBUpdate(DE_DRAWSCROLLBARS, nullptr);
  return true;
}
