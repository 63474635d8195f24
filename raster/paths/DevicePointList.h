// A list of points with a device transform, fed straight into the engine's
// scanline rasterizer as move-to and line-to commands in 1/256 pixel. The
// transform already holds the rasterizer's factor 256. Only points marked
// drawn (bit 31) reach the rasterizer; bit 0 starts a loop. The other
// points are markers (arc centres and ends, Bezier controls) that keep the
// shape of the vector list the points were built from.
#pragma once

#include <cstddef>
#include <vector>

#include <agg2/agg_rasterizer_scanline_aa.h>

#include "geometry/frect.h"
#include "platform/windows/WinTypes.h"

class VECLIST;

constexpr DWORD DP_START = 0x1;
constexpr DWORD DP_LINE = 0x2;        // a drawn point after the loop start
constexpr DWORD DP_ARCCENTRE = 0x4;   // marker: the centre of the next arc
constexpr DWORD DP_ARCEND = 0x8;      // marker: the end of the next arc
constexpr DWORD DP_LOOPLAST = 0x10;   // the last point of a loop that another follows
constexpr DWORD DP_BEZIER = 0x400;    // marker: a Bezier control or end point
constexpr DWORD DP_OPENLOOP = 0x800;  // on a loop start: the loop does not end on it
constexpr DWORD DP_DRAWN = 0x80000000;

struct DevicePoint {
  double x = 0;  // layout units, before the device transform
  double y = 0;
  // Bytes 16 to 27 of the element that made the point, unchanged.
  BYTE tail[12] = {};
  DWORD flags = 0;
  float tx = 0;  // transformed, 1/256 device pixel
  float ty = 0;
};

// Milliseconds spent adding device point lists to the rasterizer; the
// timed screen drawing resets it and reports it.
extern long g_RenderOnlyTime;

class DevicePointList {
 public:
  // From index on, the next drawn point: its transformed position is
  // computed (when the transform is set) and stored, and the point is
  // copied to out. The index moves past every point looked at. False when
  // no drawn point follows.
  bool NextDrawnPoint(DevicePoint& out, std::size_t& index);
  // Resets the rasterizer and adds every drawn point, truncated toward
  // zero; a move closes the loop before it.
  void AddToRasterizer(agg::rasterizer_scanline_aa<>& rasterizer);
  // Appends the points of every element of the vector list: a loop start
  // and every line end drawn, an arc as its centre and end markers and then
  // its chords, a Bezier as its three control markers and then its
  // ChordCount chords. An element that is both start and end is skipped;
  // an end element that does not land on its loop's start marks the start
  // DP_OPENLOOP; each loop but the last ends with DP_LOOPLAST. Then the
  // bounds of the drawn points are recomputed (zero without any).
  void BuildFromVectors(VECLIST& vectors);
  // The bounds of the drawn points, in layout units.
  void RecalcBounds();

  std::vector<DevicePoint> points;
  double matrix[6] = {1, 0, 0, 1, 0, 0};  // sx, shy, shx, sy, tx, ty
  bool transformSet = false;
  FRECT bounds;
};
