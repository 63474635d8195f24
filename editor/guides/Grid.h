// The grid of a part editor: its spacing in layout units and its flags,
// drawn as dots over the page and pulling dragged points onto its lines.
#pragma once

#include "geometry/fpoint.h"
#include "platform/windows/WinTypes.h"

class CGraphicsEditor;

constexpr DWORD kGridShown = 0x1;
constexpr DWORD kGridSnap = 0x2;

struct CGrid {
  float xSpacing = 0;
  float ySpacing = 0;
  DWORD flags = 0;

  // Either spacing is set.
  bool IsActive() const { return xSpacing != 0 || ySpacing != 0; }
  // Active with flag 0x2.
  bool SnapsPoints() const { return IsActive() && (flags & kGridSnap) != 0; }

  // The point (x, y) moved by the offset, pulled on each axis with a
  // spacing to the nearest grid line (a point half-way between two lines
  // goes to the lower one; an axis without spacing keeps its value). With
  // a capture distance above 0, the pulled point is used only when both
  // its coordinates lie within that distance of (x, y); otherwise the
  // moved point is answered as it is.
  FPOINT SnapPoint(float x, float y, const FPOINT& offset, float captureDistance) const;
  // The grid line at or toward zero from v: s x trunc(v / s); v itself
  // without spacing.
  float SnapX(float v) const;
  float SnapY(float v) const;
  // With both spacings set and the grid shown: at every grid point of the
  // page (from 0 while below the page's width and height) the two pixels
  // (X - 1, Y) and (X, Y) of its window position are set to black.
  void Draw(CGraphicsEditor& editor) const;
};
