// Repeats one image as tiles over an area of a device context: the tile
// image stretched to the tile size, the grid anchored at the graphic's
// device rectangle moved by the tile origin. A graphic turned by about 90,
// 180 or 270 degrees starts its grid from the corner that the turn brings
// to the top left, so the grid stays with the graphic; any other angle
// tiles from the top-left corner. On the screen only tiles that meet the
// visible rectangle are painted, clipped to it; while rendering for output
// every tile of the clip rectangle (grown by 20 pixels) is painted
// unclipped. User-interface thread only.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

class CLeadBitmap;

class CImageTiler {
 public:
  // The image is not owned. Tile sizes and rectangles are device pixels,
  // the angle the graphic's rotation in radians.
  CImageTiler(const CLeadBitmap* image, int tileWidth, int tileHeight, const RECT& area,
              const RECT& clip, int originX, int originY, float angle);
  virtual ~CImageTiler() = default;

  // The whole image stretched into the tile rectangle, clipped to the clip
  // rectangle when given; the painting's result (1 on success).
  virtual int PaintTile(HDC dc, const RECT& tile, const RECT* clip);
  // Paints the tiles (see above); nothing for a tile size below 1.
  virtual void Tile(HDC dc, const RECT& visible);

  // The quarter turns (1, 2 or 3) of an angle within a hundredth of a
  // radian of 90, 180 or 270 degrees; 0 for any other angle, negative
  // angles included.
  static int QuarterTurns(float angle);
  // A corner of the tile grid over the area: the corner the turn brings to
  // the top left, moved by the tile origin as the turn carries it.
  static void GridOrigin(const RECT& area, double originX, double originY, float angle, double& x,
                         double& y);

 private:
  void PaintIfSeen(HDC dc, const RECT& tile, const RECT& visible, bool output);

  const CLeadBitmap* image_;
  int originX_;
  int originY_;
  int tileWidth_;
  int tileHeight_;
  RECT area_;
  RECT clip_;
  float angle_;
};
