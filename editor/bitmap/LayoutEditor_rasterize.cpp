// CLayoutEditor: a graphic rasterized into a bitmap graphic of the same
// size and place. The graphic alone is rendered over its true bounds grown
// by a margin into an image file in a private temporary folder (removed at
// every way out), which is loaded back as the new graphic's bitmap.
#include <cmath>
#include <memory>
#include <string>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/LayoutEditor.h"
#include "editor/bitmap/RasterizeScope.h"
#include "exchange/bitmap/BitmapExportFormats.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/system/ChildProcess.h"
#include "raster/RenderGraphicToBitmap.h"
#include "render/DrawFlags.h"
#include "render/DrawingEngineSelection.h"
#include "services/settings/SettingsStore2.h"

namespace {

// The graphic's bounds with its stroke and effects: what rasterizing covers.
FRECT TrueBoundsOf(CGraphic& graphic) {
  FRECT bounds;
  graphic.CalcTrueBounds(bounds, 1, 1, 0, 0);
  return bounds;
}

}  // namespace

// Any depth other than 32 exports at 24 bits. Transparency needs both flags: RenderRect keeps it
// only when kRenderKeepTransparency and DE_TRANS arrive together, so the two conditionals must
// change together.
bool CLayoutEditor::RenderRegionToFile(const FRECT& region, float resolution, int bitsPerPixel,
                                       int quality, DWORD options, const std::string& path) {
  const bool alpha = bitsPerPixel == 32;
  return ExportToBitmapFile(path.c_str(), resolution, alpha ? 32 : 24, kExportPng, quality,
                            alpha ? static_cast<int>(kRenderKeepTransparency) : 0, &region,
                            options | (alpha ? DE_TRANS : 0));
}

// With a null target the result is a new graphic that the caller must delete; otherwise it is
// target itself, which stays the caller's even on failure. Null comes back for an empty region, a
// size out of range, or a failed render or load.
CGraphic* CLayoutEditor::RasterizeGraphic(CGraphic* graphic, float resolution,
                                          float oversampling, bool alpha, float margin,
                                          CGraphic* target) {
  if (!graphic) return nullptr;
  FRECT region = TrueBoundsOf(*graphic);
  region.Inflate(margin, margin);
  const double w = std::fabs(static_cast<double>(region.Width()));
  const double h = std::fabs(static_cast<double>(region.Height()));
  if (w <= 0 || h <= 0) return nullptr;
  // A negative resolution asks for that many pixels of height.
  double dpi = resolution;
  if (resolution < 0) dpi = -resolution / h;
  // This is the final size, before oversampling. With resolution -300, w 3 and h 2, dpi is 150 and
  // width 450, while height takes 300 directly so that truncation cannot lose a row.
  const int width = static_cast<int>(dpi * w);
  const int height = resolution < 0 ? static_cast<int>(-resolution) : static_cast<int>(dpi * h);
  // Truncation can reach zero: 0.005 wide at 100 dpi gives 0.5, hence 0.
  if (width <= 0 || height <= 0) return nullptr;
  // Only whole factors count: 2.7 becomes 2, and anything below 1 becomes 1.
  const int factor = oversampling >= 1 ? static_cast<int>(oversampling) : 1;
  // The limit applies to the oversampled picture: 4000 pixels at factor 3 are tested as 12000.
  if (static_cast<double>(width) * factor > kMaxRenderSide ||
      static_cast<double>(height) * factor > kMaxRenderSide) {
    // Refused before anything is made.
    AppMessageBox(FormatTemp("A bitmap of %d x %d pixels cannot be made: a side may have at most "
                             "%d pixels. Choose a lower resolution.",
                             width * factor, height * factor, kMaxRenderSide),
                  "Rasterize", MB_OK | MB_ICONWARNING);
    return nullptr;
  }

  CPrivateTempFolder folder;
  if (!folder.IsValid()) return nullptr;
  const std::string path = folder.File("RZ.png");
  // The graphic is made current for a render limited by DE_SELECTEDONLY. The previous object goes
  // back before the result is tested, so a failed render also returns with it current.
  CBaseGraphic* previous = ExchangeCurrentObject(graphic);
  const bool rendered = RenderRegionToFile(region, static_cast<float>(dpi * factor),
                                           alpha ? 32 : 24, 75, DE_SELECTEDONLY, path);
  ExchangeCurrentObject(previous);
  if (!rendered) return nullptr;

  std::unique_ptr<CGraphic> made;
  if (!target) {
    made = std::make_unique<CGraphic>();
    made->Create(nullptr, nullptr, false);
  }
  CGraphic* out = target ? target : made.get();
  std::string error;
  if (!out->MakeBitmapGraphic(path.c_str(), static_cast<float>(h), &error)) {
    if (!error.empty()) AppMessageBox(error.c_str(), "Rasterize", MB_OK | MB_ICONWARNING);
    return nullptr;
  }
  // The file goes with the folder: the pixels are the graphic's own.
  out->SetLinkedImageFile("");
  out->SetName(graphic->Name);
  // Brings the oversampled picture back to its final size, such as 900 x 600 to 450 x 300 at
  // factor 2.
  if (factor != 1) out->ResampleImage(width, height);
  out->ClearNoDraw(0);
  out->ScaleToHeight(static_cast<float>(h));
  // Beside the source, bottoms level.
  out->SetLeft(graphic->GetRotatedBounds().right);
  out->SetBottomTo(graphic->GetRotatedBottom(), 0);
  if (target) return target;
  return made.release();
}

// The order matters: rasterize, insert, resize and centre over the source, and only then delete
// the source. A failure up to the insertion returns null before the source is deleted.
CGraphic* CLayoutEditor::QuickRasterize(CGraphic* graphic, float resolution, bool transparent,
                                        const COLORREF* background) {
  if (!graphic) return nullptr;
  CActionGroupScope group("QuickRasterize", __LINE__, __FILE__);
  // A graphic that cannot be rasterized leaves no step.
  group.DropIfEmpty();
  float oversampling = 1, marginShare = 0.05f;
  if (CurrentSettingsStore) {
    CurrentSettingsStore->GetFloat(&oversampling, "RasterizeOversample", "1");
    CurrentSettingsStore->GetFloat(&marginShare, "RasterizeMargin", ".05");
  }
  const FRECT bounds = TrueBoundsOf(*graphic);
  // The margin is a share of the height but goes on all four sides: height 4 at 0.05 gives 0.2,
  // left and right included.
  const float margin = std::fabs(bounds.Height()) * marginShare;
  // Only the anti-aliasing engines render transparency.
  const bool antiAliased = IsAnyAGGDrawingEngine();
  if (transparent && !antiAliased && CurrentSettingsStore &&
      CurrentSettingsStore->GetIntDefault("NoticeTransRasterStd", 0) == 0) {
    AppMessageBox(
        "Warning: The Standard Drawing Mode\ndoes not support transparent rasterizing.\n\nSwitch "
        "to Anti-Aliased mode if you desire a transparent background.",
        nullptr, MB_OK | MB_ICONINFORMATION);
    // Stored in the settings so that the notice is not repeated on later runs.
    CurrentSettingsStore->SetInt("NoticeTransRasterStd", 1);
    CurrentSettingsStore->Save();
  }
  CGraphic* made = nullptr;
  {
    // The enclosing block ends the scope, restoring the page background and Globals.TransBG before
    // the part is inserted.
    CColor6 colour;
    if (background) colour.InitFromCOLORREF(*background);
    CRasterizeScope scope(*this, background ? &colour : nullptr);
    made = RasterizeGraphic(graphic, resolution, oversampling, antiAliased, margin, nullptr);
  }
  if (!made) return nullptr;
  CGraphic* placed = InsertPartOnLayer(*made, "Quick Rasterize", false, 0);
  delete made;
  if (!placed) return nullptr;
  // Matches the region that was rendered: bounds of 10 x 4 with margin 0.2 become 10.4 x 4.4.
  // Opposite sides grow equally, so the centre stays that of the bounds.
  placed->SetSize(std::fabs(bounds.Width()) + 2 * margin, std::fabs(bounds.Height()) + 2 * margin);
  placed->MoveCenterTo(FPOINT((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2),
                       true);
  DeleteGraphic(graphic, true, true);
  SelectGraphic(placed);
  return placed;
}
