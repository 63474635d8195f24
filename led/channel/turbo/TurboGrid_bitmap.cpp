// The turbo fill's closeness picture.
#include <cmath>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "graphics/Graphic.h"
#include "led/channel/turbo/TurboGrid.h"
#include "render/DIBRenderSurface.h"

namespace {

// Pixel words: blue, green, red and alpha bytes from the low end.
constexpr DWORD kWhite = 0x00FFFFFF;
constexpr DWORD kNoRed = 0xFF00FFFF;
constexpr int kRedShift = 16;

}  // namespace

bool CTurboGrid::MakeCellBitmap(CDIBRenderSurface* raster, CGraphic& target,
                                const FRECT& bounds) const {
  if (nx_ <= 0 || ny_ <= 0 || !target.Blender) return false;
  const bool drawn = raster && raster->IsAllocated() && raster->GetWidth() > 0 &&
                     raster->GetHeight() > 0;
  const int rw = drawn ? raster->GetWidth() : 0;
  const int rh = drawn ? raster->GetHeight() : 0;
  std::vector<DWORD> pixels(static_cast<std::size_t>(nx_) * static_cast<std::size_t>(ny_));
  for (int row = 0; row < ny_; ++row) {
    // Picture row 0 is the top: the grid's last row.
    const int j = ny_ - 1 - row;
    const DWORD* line = drawn ? raster->GetScanLine(row * rh / ny_) : nullptr;
    for (int i = 0; i < nx_; ++i) {
      const TurboCell& cell = At(i, j);
      const DWORD base = line ? line[i * rw / nx_] : (cell.inside ? 0 : kWhite);
      const DWORD red =
          cell.IsBanded() ? static_cast<DWORD>(std::lround(255.0f * cell.Closeness())) : 0;
      pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(nx_) +
             static_cast<std::size_t>(i)] = (base & kNoRed) | (red << kRedShift);
    }
  }
  target.Blender->SetBitmapFromPixels(pixels.data(), nx_, ny_, false, false);
  target.SetBlendKind(BLEND_KIND_BITMAP);
  target.SetBitmapDimensions(bounds.Width(), bounds.Height(), false, false);
  // Centred on the bounds by a plain move: the editor's notice of a moved
  // graphic would make the picture its current object.
  const FPOINT from = target.GetCenter(false);
  target.Translate((bounds.left + bounds.right) / 2 - from.x,
                   (bounds.top + bounds.bottom) / 2 - from.y, 0);
  target.RecalcBoundsAndOrigin(0, 0, nullptr);
  target.Update(0, 0);
  return true;
}
