// COutlineEffectTool: the outline effect's distorter (kind 4). The user
// types the outline distance into the bar (as a length or as a percentage
// of the effect's reference height), chooses Leave Original or Combine, or
// presses on an edge of the graphic and drags: the distance then follows
// the pointer, an outline when dragged away from the filled side of the
// edge and an inset when dragged into it. The preview is recalculated after every
// change; Done applies the effect as the distortion tool's one undo step,
// Remove switches it off. One outline effect tool runs at a time
// (GetRunningOutlineEffectTool).
#pragma once

#include "effects/kinds/OutlineEffect.h"
#include "geometry/fpoint.h"
#include "tools/distort/Distorter.h"

struct VEC;

// The bar's boxes, check boxes and buttons.
constexpr UINT kOutlineAmountItem = 9039;
constexpr UINT kOutlinePercentItem = 9038;
constexpr UINT kOutline2AmountItem = 9139;
constexpr UINT kOutline2PercentItem = 9140;
constexpr UINT kOutlineLeaveOriginal = 20010;
constexpr UINT kOutlineRestrict = 20012;
constexpr UINT kOutlineCombine = 20013;
constexpr UINT kOutlineRemove = 7726;

// The signed distance of the point from the element: for an arc, positive
// inside a counter-clockwise arc (outside a clockwise one); for a line (the
// predecessor gives its start), positive on its left. 0 without an element,
// or without a predecessor for a line.
float SignedDistance(const VEC* element, const VEC* predecessor, const FPOINT& point);

class COutlineEffectTool : public CDistorter {
 public:
  COutlineEffectTool(CGraphic* target, CDistortionTool* tool);
  ~COutlineEffectTool() override;

  // With a part: its first dependant copied into the result graphic, which
  // is drawn with the preview; else none.
  CBaseGraphic* GetPreviewGraphic() override;
  int OnLButtonDown(UINT keys, POINT point) override;
  int OnMouseMove(UINT keys, POINT point) override;
  int OnLButtonUp(UINT keys, POINT point) override;
  LRESULT OnCommand(WPARAM command, LPARAM value) override;
  // The picked colour becomes the outline's colour.
  int OnColorPicked(WPARAM flags, LPARAM record) override;
  // The result graphic regenerated; the earlier outline graphic hidden
  // while the preview stands for it.
  int OnPrePaint() override;
  // The base calculation, always with the flags 4.
  void CalcPreview(DWORD flags) override;
  void DrawHandles() override {}
  // The result's rotated bounds with Leave Original, else the preview's.
  FRECT GetBounds() override;
  int GetKindCode() override { return kDistortOutline; }
  // The earlier outline graphic is shown again whatever the commit does.
  // An inset that leaves nothing is refused with a beep: Done records no
  // step and the tool stays; ending the tool then closes its undo group
  // without the effect.
  void ApplyEffect() override;
  void Finish() override;
  // True when the effect's first distance insets the source so far that
  // nothing is left (never when the outline is combined with the source).
  bool InsetVanishes();

  // A value typed into one of the four boxes (as the box's change notice
  // gives it); a check box's new state.
  void SetItem(UINT id, float value);
  void SetCheck(UINT id, bool on);
  COutlineEffect& Outline() { return *effect_; }
  float GetDragOffset() const { return dragOffset_; }
  std::int32_t m_UpdatingControls = 0;

 private:
  // The value shown in a box, with the guard raised.
  void Show(UINT id, float value);
  void ShowExistingOutline();

  // The sign that makes a drag's distance from the picked element an
  // outline amount: a drag away from the filled side grows the outline,
  // towards it insets, whichever way the element's loop runs.
  float OutwardSign(const VEC* before) const;

  COutlineEffect* effect_;
  float outward_ = 1;
  bool finishing_ = false;
  VEC* picked_ = nullptr;
  BYTE dragging_ = 0;
  FPOINT current_;
  FPOINT click_;
  float dragOffset_ = 0;
  double dragAngle_ = 0;
  POINT lastMouse_{0, 0};
  bool hidOutline_ = false;
};

COutlineEffectTool* GetRunningOutlineEffectTool();
