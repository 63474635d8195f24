/*
 * Renders the current part off-screen, reduces it to pure black and white, has its centre lines
 * analysed and shows the outcome on the editor's work window. The pixels go from the surface into
 * a separate array for the analysis, then back into the same surface for display. The screen's
 * caches and graphics are restored right after the rendering, before the result is examined.
 */
#include "debug/CenterPathTest.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/ProgressSink.h"
#include "core/logs/LogFile.h"
#include "editor/LayoutEditor.h"
#include "effects/RasterCenterPath.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/WindowDC.h"
#include "render/DIBRenderSurface.h"
#include "render/DrawFlags.h"
#include "render/OutputRendering.h"

namespace {

constexpr int kRenderHeight = 500;
constexpr int kMaxRenderWidth = 4000;
constexpr int kShowOffset = 50;
constexpr const char* kLogName = "raster-center-path.log";

}  // namespace

int RunRasterCenterPath(CLayoutEditor& editor) {
  CGraphic* part = editor.GetCurPart();
  if (!part) return 0;
  const FRECT bounds = part->GetRotatedBounds();
  // Written as negated comparisons so that a NaN size is refused too; it also keeps the division
  // by the height below away from zero.
  if (!(bounds.Width() > 0) || !(bounds.Height() > 0)) return 0;
  const int height = kRenderHeight;
  // The width follows the part's proportions: 3 by 2 gives 500 * 3 / 2 = 750 pixels, while 10 by 1
  // would give 5000 and is held at 4000.
  const int width = std::clamp(
      static_cast<int>(std::lround(height * bounds.Width() / bounds.Height())), 1,
      kMaxRenderWidth);
  CDIBRenderSurface surface;
  {
    COffscreenRenderScope output;
    try {
      editor.RenderRect(&surface, width, height, bounds, DE_SELECTEDONLY);
    } catch (const char* text) {
      AppMessageBox(TranslateText(text), nullptr, MB_OK | MB_ICONWARNING);
    } catch (const std::exception& error) {
      AppMessageBox(TranslateText(error.what()), nullptr, MB_OK | MB_ICONWARNING);
    }
  }
  // The screen's drawing caches were made for the off-screen picture.
  ResetRenderCaches();
  editor.RegenAllGraphics(false, false);
  // A rendering that threw can leave the surface at another size. The test stands after the
  // restoring steps, so this early return has passed through them as well.
  if (surface.GetWidth() != width || surface.GetHeight() != height) return 0;

  // The analysis knows exact white and exact black only: anti-aliased and
  // coloured pixels count as the letter.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const DWORD* row = surface.GetPixelPtr(0, y);
    for (int x = 0; x < width; ++x) {
      // The mask drops the top byte, so alpha has no say. A row without pixels counts as black.
      const bool white = row && (row[x] & 0xFFFFFF) == 0xFFFFFF;
      pixels[static_cast<std::size_t>(y) * width + x] =
          white ? kCenterPathWhite : kCenterPathBlack;
    }
  }

  CLogFile log(kLogName, "wt", true);
  const int rows =
      RasterCenterPath(pixels.data(), width, height, log, ProgramProgress(), bounds.Height());

  // The array goes back into the surface because the blit below draws from there.
  for (int y = 0; y < height; ++y)
    if (DWORD* row = surface.GetPixelPtr(0, y))
      std::copy_n(pixels.data() + static_cast<std::size_t>(y) * width, width, row);
  if (HWND window = editor.GetWorkWindow()) {
    if (HDC dc = GetDC(window)) {
      surface.BlitToDCAt(dc, kShowOffset, kShowOffset);
      ReleaseDC(window, dc);
    }
  }
  return rows;
}
