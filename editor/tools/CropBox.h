// CCropBox: the crop tool's box over a bitmap graphic, in layout units
// (y up). A press on a corner drags that corner, a press outside the box
// (or with Shift) drags a new box, a press inside moves it, and a press
// inside with Ctrl pulls out a cropped copy that follows the pointer. The
// box never leaves the bitmap's bounds while it is dragged; a move starts
// from the box as it was at the press, so a box pushed against an edge
// shrinks and grows back when it returns. The box and its corner squares
// are drawn in not-xor mode: drawing them twice removes them.
//
// Ownership: the box belongs to its tool; editor and graphic are not owned.
// User-interface thread only.
#pragma once

#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "platform/windows/WinTypes.h"

class CGraphic;
class CPartEditor;

class CCropBox {
 public:
  enum DragMode { kNone = 0, kCorner = 1, kMove = 2, kNewBox = 3 };

  // The bitmap bounds become the graphic's rotated bounds (zero without a
  // graphic) and the box covers them.
  void Attach(CGraphic* graphic);
  // No drag, an empty box.
  void Reset();

  // Press, move and release at a window point; the answers are the tool's.
  LRESULT OnButtonDown(WPARAM keys, POINT window);
  LRESULT OnMouseMove(WPARAM keys, POINT window);
  LRESULT OnButtonUp(WPARAM keys, POINT window);

  // The corner within 10 window pixels of the point, tried bottom-left,
  // top-left, top-right, bottom-right; its coordinates become the dragged
  // ones. False when none is near.
  bool HitHandle(const FPOINT& point);
  // The box from the anchor to the point; with keepAspect the bitmap's
  // aspect, growing away from the anchor's edge.
  void SetFromDrag(const FPOINT& point, bool keepAspect);
  void ClampToBitmap();
  // The outline (when the box is not empty) and the four corner squares.
  void Draw();
  void DrawHandles();

  CPartEditor* editor = nullptr;
  CGraphic* graphic = nullptr;
  FRECT crop;
  FRECT bounds;
  FRECT start;
  FPOINT anchor{0, 0};
  float* dragX = nullptr;
  float* dragY = nullptr;
  int dragMode = kNone;
  // Set when a Ctrl-press pulled out a copy: the box's graphic is the copy.
  bool extracted = false;
  // Whether the box is on the screen now: each Draw turns it; a redraw of
  // the layout wipes it (the owner clears the flag then).
  bool shown = false;
};
