// The one snap line a handle operator shows while a dragged point snaps
// to another graphic: drawn with R2_NOTXORPEN, so drawing it again erases
// it; showing a new line first erases the old one.
#pragma once

#include "geometry/curves/lineseg.h"

class CRealWnd;

struct SnapLineDisplay {
  LINESEG line;
  bool shown = false;

  void Show(CRealWnd* window, const LINESEG& next);
  void Erase(CRealWnd* window);
};

// A line is set when its two end points differ.
inline bool IsLineSet(const LINESEG& line) { return line.start != line.end; }
