/*
 * Covers a rectangle with copies of one image by finding a corner of the tile grid, stepping it by
 * whole tiles to the edge of the clip rectangle and walking back across. Tile drives this:
 * GridOrigin gives the corner, QuarterTurns decides which corner and which direction, and
 * PaintIfSeen passes each candidate on to PaintTile. The clip rectangle bounds the walk, while the
 * visible rectangle only decides what is painted on the screen.
 */
#include "bitmaps/blends/ImageTiler.h"

#include <algorithm>
#include <cmath>

#include "bitmaps/blends/Blender.h"
#include "bitmaps/LeadBitmap.h"
#include "render/OutputRendering.h"

CImageTiler::CImageTiler(const CLeadBitmap* image, int tileWidth, int tileHeight, const RECT& area,
                         const RECT& clip, int originX, int originY, float angle)
    : image_(image),
      originX_(originX),
      originY_(originY),
      tileWidth_(tileWidth),
      tileHeight_(tileHeight),
      area_(area),
      clip_(clip),
      angle_(angle) {}

int CImageTiler::PaintTile(HDC dc, const RECT& tile, const RECT* clip) {
  if (!image_) return 0;
  const RECT all{0, 0, image_->GetWidth(), image_->GetHeight()};
  return PaintLeadBitmap(image_, dc, all, all, tile, clip ? *clip : tile, SRCCOPY);
}

void CImageTiler::PaintIfSeen(HDC dc, const RECT& tile, const RECT& visible, bool output) {
  if (output) {
    PaintTile(dc, tile, nullptr);
    return;
  }
  // Strict comparisons drop tiles that merely touch: a tile over columns 0 to 10 does not meet a
  // visible rectangle starting at 10.
  const bool meets = std::max(tile.left, visible.left) < std::min(tile.right, visible.right) &&
                     std::max(tile.top, visible.top) < std::min(tile.bottom, visible.bottom);
  if (meets) PaintTile(dc, tile, &visible);
}

int CImageTiler::QuarterTurns(float angle) {
  const double a = angle;
  const bool right = std::fabs(a) <= 0.0001 || std::fabs(a - 1.570796327) < 0.01 ||
                     std::fabs(a - 4.712388981) < 0.01 || std::fabs(a - 3.141592654) < 0.01;
  if (!right) return 0;
  // The radian test lets through about 0.57 degrees either side, and truncation can lose almost
  // one more, so the ranges below start a degree early: 1.5608 radians is 89.4 degrees, truncates
  // to 89 and still counts as one turn.
  const int d = static_cast<int>(std::trunc(angle * 57.29577950560105));
  if (d >= 89 && d <= 91) return 1;
  if (d >= 179 && d <= 181) return 2;
  if (d >= 269 && d <= 271) return 3;
  return 0;
}

void CImageTiler::GridOrigin(const RECT& A, double ox, double oy, float angle, double& x,
                             double& y) {
  switch (QuarterTurns(angle)) {
    case 1:  // the x origin moves the tiles vertically, the y origin horizontally
      x = A.left - oy;
      y = A.bottom - ox;
      return;
    case 2:
      // Here the point is the bottom right corner of a tile, so Tile subtracts the tile size from
      // it.
      x = A.right - ox;
      y = A.bottom - oy;
      return;
    case 3:
      x = A.right - oy;
      y = A.top - ox;
      return;
    default:
      x = A.left + ox;
      y = A.top + oy;
      return;
  }
}

void CImageTiler::Tile(HDC dc, const RECT& visible) {
  const int w = tileWidth_, h = tileHeight_;
  // A size of 0 would never leave the loops.
  if (w < 1 || h < 1) return;
  const RECT E{clip_.left - 20, clip_.top - 20, clip_.right + 20, clip_.bottom + 20};
  const bool output = IsRenderingForOutput();
  double gx = 0, gy = 0;
  GridOrigin(area_, originX_, originY_, angle_, gx, gy);
  int x = static_cast<int>(gx), y = static_cast<int>(gy);
  switch (QuarterTurns(angle_)) {
    case 1:
      while (x > E.left) x -= w;
      while (y + h < E.bottom) y += h;
      for (int ty = y; ty + h > E.top; ty -= h)
        for (int tx = x; tx < E.right; tx += w)
          PaintIfSeen(dc, RECT{tx, ty, tx + w, ty + h}, visible, output);
      return;
    case 3:
      while (x - w < E.right) x += w;
      while (y > E.top) y -= h;
      for (int ty = y; ty < E.bottom; ty += h)
        for (int tx = x; tx > E.left; tx -= w)
          PaintIfSeen(dc, RECT{tx - w, ty, tx, ty + h}, visible, output);
      return;
    case 2:
      while (x - w < E.right) x += w;
      while (y - h < E.bottom) y += h;
      for (int tx = x; tx + w > E.left; tx -= w)
        for (int ty = y; ty + h > E.top; ty -= h)
          PaintIfSeen(dc, RECT{tx - w, ty - h, tx, ty}, visible, output);
      return;
    // With a left edge of -20, a width of 50 and x at 105, the steps are 55, 5 and -45; the walk
    // then starts at -45, so the edge is covered by a partly hidden tile.
    default:
      while (x > E.left) x -= w;
      while (y > E.top) y -= h;
      for (int tx = x; tx < E.right; tx += w)
        for (int ty = y; ty < E.bottom; ty += h)
          PaintIfSeen(dc, RECT{tx, ty, tx + w, ty + h}, visible, output);
      return;
  }
}
