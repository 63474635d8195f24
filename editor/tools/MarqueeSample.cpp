#include "editor/tools/MarqueeSample.h"

#include <algorithm>

#include "bitmaps/blends/Blender.h"
#include "graphics/Graphic.h"

namespace {

// Black, whichever colour order the pixel word has.
bool IsBlack(const CBlender& b, int column, int row) {
  return (b.GetPixel(column, row, 0xFFFFFF) & 0xFFFFFFu) == 0;
}

}  // namespace

CMarqueeSample::CMarqueeSample() = default;

CMarqueeSample::~CMarqueeSample() {
  if (letter) letter->Delete();
}

bool CMarqueeSample::Isolate(CGraphic& image) {
  if (!image.Blender || !image.GetLeadBitmap()) return false;
  if (letter) letter->Delete();
  letter = std::make_unique<CGraphic>();
  CGraphic::CloneInto(image, *letter, 0);
  if (!letter->Blender) return false;
  letter->Blender->SetOwner(letter.get());
  const CBlender& b = *letter->Blender;
  const int width = b.GetWidth(), height = b.GetHeight();
  if (width <= 0 || height <= 0) return false;

  // Clamped to the image, then one pixel more on each side where it can.
  int left = std::max(0, static_cast<int>(pixels.left));
  int top = std::max(0, static_cast<int>(pixels.top));
  int right = pixels.right <= 0 || pixels.right >= width ? width : static_cast<int>(pixels.right);
  int bottom =
      pixels.bottom <= 0 || pixels.bottom >= height ? height : static_cast<int>(pixels.bottom);
  if (left > 0) --left;
  if (top > 0) --top;
  if (right < width) ++right;
  if (bottom < height) ++bottom;

  // Each edge moves to the ink, searched within the edges found so far; an
  // edge with no ink before it stays.
  auto rowHasInk = [&](int row) {
    for (int x = left; x < right; ++x)
      if (IsBlack(b, x, row)) return true;
    return false;
  };
  auto columnHasInk = [&](int column) {
    for (int y = top; y < bottom; ++y)
      if (IsBlack(b, column, y)) return true;
    return false;
  };
  for (int y = top; y < bottom; ++y)
    if (rowHasInk(y)) {
      top = y;
      break;
    }
  for (int x = left; x < right; ++x)
    if (columnHasInk(x)) {
      left = x;
      break;
    }
  for (int y = bottom - 1; y > top; --y)
    if (rowHasInk(y)) {
      bottom = y + 1;
      break;
    }
  for (int x = right - 1; x > left; --x)
    if (columnHasInk(x)) {
      right = x + 1;
      break;
    }
  pixels = RECT{left, top, right, bottom};
  // The ink box in pixel-edge coordinates, in layout units (y up).
  const FPOINT lowerLeft = b.PixelToGraphicPoint(left, bottom);
  const FPOINT upperRight = b.PixelToGraphicPoint(right, top);
  box.InitLBRT(std::min(lowerLeft.x, upperRight.x), std::min(lowerLeft.y, upperRight.y),
               std::max(lowerLeft.x, upperRight.x), std::max(lowerLeft.y, upperRight.y));
  return true;
}
