// CPerspectiveDistorter: the perspective is edited by dragging. A mostly
// horizontal drag turns the view about the vertical axis (X lowers by 0.1
// per pixel to the right), a mostly vertical one about the horizontal axis
// (Y rises by 0.1 per pixel upwards) and, with Ctrl, changes the distance
// (0.2 per pixel, never to 0 or less). The bar shows and edits the three
// values. One perspective distorter is current at a time
// (GetCurrentPerspectiveDistorter).
#pragma once

#include "effects/kinds/PerspectiveEffect.h"
#include "tools/distort/Distorter.h"

// The bar's boxes.
constexpr UINT kPerspectiveXItem = 7718;
constexpr UINT kPerspectiveDistanceItem = 7721;
constexpr UINT kPerspectiveYItem = 7722;

class CPerspectiveDistorter : public CDistorter {
 public:
  CPerspectiveDistorter(CGraphic* target, CDistortionTool* tool);
  ~CPerspectiveDistorter() override;

  bool CentersPreview() override { return true; }
  int OnLButtonDown(UINT keys, POINT point) override;
  // Without the left button: 1. Else the drag step (see above); 0.
  int OnMouseMove(UINT keys, POINT point) override;
  int OnLButtonUp(UINT keys, POINT point) override;
  // Edit changes of the three boxes while not updating; a distance of 0 or
  // less is ignored.
  LRESULT OnCommand(WPARAM command, LPARAM value) override;
  FRECT GetBounds() override { return GetPreview().GetRotatedBounds(); }
  int GetKindCode() override { return kDistortPerspective; }

  // The drag step from the last position to the point, with the key flags
  // (Ctrl 0x8), without recomputing the preview.
  void DragBy(int dx, int dy, UINT keys);
  CPerspectiveEffect& Perspective() { return *effect_; }
  int m_Updating = 0;

 private:
  CPerspectiveEffect* effect_;
  POINT last_{0, 0};
};

CPerspectiveDistorter* GetCurrentPerspectiveDistorter();
