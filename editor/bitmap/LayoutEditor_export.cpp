// CLayoutEditor: the layout exported as an image file. The strip renderer
// hands its rows straight to the file writer, which keeps the picture at the
// file's size; the strips themselves are held one at a time. The file is
// written only once every strip has rendered: a failure or the user's
// cancel leaves no file (and the old target as it was).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/ProgressSink.h"
#include "editor/LayoutEditor.h"
#include "exchange/bitmap/BitmapExportFormats.h"
#include "exchange/bitmap/MyLFile.h"
#include "platform/dialogs/MessageBox.h"
#include "render/DIBRenderSurface.h"
#include "render/DrawFlags.h"
#include "render/RenderSurfaceError.h"
#include "render/UserCancel.h"

namespace {

// The rows of one strip (until the 50 strips a rendering may have are
// reached), so that a large export holds one band besides its picture.
constexpr int kExportStripRows = 256;

}  // namespace

bool CLayoutEditor::ExportToBitmapFile(const char* path, float resolution, int bitsPerPixel,
                                       int format, int quality, int renderOptions,
                                       const FRECT* world, DWORD drawFlags) {
  CBusyScope busy;
  FRECT area;
  if (world)
    area = *world;
  else
    area.InitLBRT(0, 0, GetPageWidth(), GetPageHeight());
  const double w = std::fabs(static_cast<double>(area.Width()));
  const double h = std::fabs(static_cast<double>(area.Height()));
  const double ratio = w > 0 ? h / w : 0;
  double pixelWidth = 0, pixelHeight = 0;
  if (resolution >= 0) {
    pixelWidth = resolution * w;
    pixelHeight = resolution * h;
  } else {
    pixelWidth = -resolution;
    pixelHeight = -resolution * ratio;
  }
  const float dpi = resolution < 0 ? (w > 0 ? static_cast<float>(std::trunc(-resolution / w)) : 0)
                                   : std::trunc(resolution);

  std::string error;
  if (!path || !*path) {
    error = "No file name was given for the export.";
  } else if (!(pixelWidth >= 1 && pixelHeight >= 1) ||
             pixelWidth * pixelHeight > static_cast<double>(CDIBRenderSurface::kMaxPixels)) {
    // Refused before anything is made.
    error = FormatTemp(
        "The picture of %.0f x %.0f pixels cannot be made: a bitmap holds at least 1 and at most "
        "%lld pixels. Choose a lower resolution.",
        std::trunc(pixelWidth), std::trunc(pixelHeight), CDIBRenderSurface::kMaxPixels);
  }
  const int width = static_cast<int>(pixelWidth);
  const int height = static_cast<int>(pixelHeight);

  bool rendered = false;
  if (error.empty()) {
    CMyLFile file(width, height, format, format == kExportGif ? 8 : bitsPerPixel);
    if (file.Open(&error)) {
      try {
        RENDERRECTARGS args;
        args.width = width;
        args.height = height;
        args.world = &area;
        args.drawFlags = drawFlags;
        // kRenderKeepTransparency with DE_TRANS: the untouched pixels stay
        // transparent in a 32-bit file (rasterizing with alpha).
        args.options = static_cast<DWORD>(renderOptions);
        args.strips = std::clamp((height + kExportStripRows - 1) / kExportStripRows, 1, 50);
        args.rowSink = [&file](int y, const std::uint32_t* row) { file.PutRow(y, row); };
        RenderRect(args);
        rendered = true;
      } catch (const std::string& text) {
        error = text;
      } catch (const CRenderSurfaceError& e) {
        error = e.what();
      } catch (const UserCancel&) {
        error = "Cancelled by user.";
      } catch (...) {
        error = "Unknown rendering error";
      }
      if (rendered && !file.Save(path, ExportQualityFactor(format, quality), dpi, &error) &&
          error.empty())
        error = "The image file could not be written.";
    }
  }

  // The screen's state again: the graphics regenerated for the view and
  // the window redrawn.
  RegenerateLayout();
  DBUpdate(DE_DRAWSCROLLBARS, nullptr);
  if (!error.empty()) {
    AppMessageBox(TranslateText(error.c_str()), nullptr, MB_OK | MB_ICONWARNING);
    DBUpdate(DE_DRAWSCROLLBARS, nullptr);
  }
  return error.empty();
}
