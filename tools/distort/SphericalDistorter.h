// CSphericalDistorter: the sphere's handles. A click on the graphic places
// the ball's centre and the drag outwards sets its radius (the distance
// over the width of the copy's bounds); the bar sets the viewing distance.
// The handles are a circle of half the radius and a cross of quarter
// radius arms, drawn inverting. One spherical distorter is live at a time
// (GetLiveSphericalDistorter).
#pragma once

#include "effects/kinds/SphereEffect.h"
#include "tools/distort/Distorter.h"

// The bar's distance box.
constexpr UINT kSphereDistanceItem = 23696;

class CSphericalDistorter : public CDistorter {
 public:
  CSphericalDistorter(CGraphic* target, CDistortionTool* tool);
  ~CSphericalDistorter() override;

  int OnLButtonDown(UINT keys, POINT point) override;
  int OnMouseMove(UINT keys, POINT point) override;
  int OnLButtonUp(UINT keys, POINT point) override;
  // An edit change of the distance box while not dragging: the new
  // distance previewed.
  LRESULT OnCommand(WPARAM command, LPARAM value) override;
  void OnDragStep() override { DrawHandles(); }
  void DrawHandles() override;
  FRECT GetBounds() override;
  int GetKindCode() override { return 120; }
  void UpdatePropBar() override;

  // The centre placed at the point (the preview's units) and the radius
  // set from the distance dragged from it, as a drag does.
  void PlaceCentre(const FPOINT& at);
  void DragRadiusTo(const FPOINT& at);
  void SetDistance(float s) { effect_->Factor = s; }
  float GetDistance() const { return effect_->Factor; }
  CSphereEffect& Sphere() { return *effect_; }

 private:
  // The handle radius in the preview's units and the centre.
  float HandleRadius() const;
  FPOINT HandleCentre() const;

  CSphereEffect* effect_;
  BYTE newCentre_ = 0;
  FPOINT dragStart_;
};

CSphericalDistorter* GetLiveSphericalDistorter();
