// CShadowEffectTool: the shadow effect's distorter (kind 5). It has no
// handles: the bar's boxes set the outline amount (or its percentage of the
// reference size) and the shift, and two buttons choose whether the face is
// part of the shadow. The shadow is built into the distorter's result
// graphic, which the tool shows. One shadow effect tool runs at a time
// (GetRunningShadowEffectTool).
#pragma once

#include "effects/kinds/ShadowEffect.h"
#include "tools/distort/Distorter.h"

// The bar's boxes and buttons.
constexpr UINT kShadowAmountItem = 9039;
constexpr UINT kShadowPercentItem = 9038;
constexpr UINT kShadowShiftXItem = 8965;
constexpr UINT kShadowShiftYItem = 8966;
constexpr UINT kShadowWithFace = 23688;
constexpr UINT kShadowWithoutFace = 23689;

class CShadowEffectTool : public CDistorter {
 public:
  CShadowEffectTool(CGraphic* target, CDistortionTool* tool);
  ~CShadowEffectTool() override;

  int OnLButtonUp(UINT keys, POINT point) override;
  LRESULT OnCommand(WPARAM command, LPARAM value) override;
  // The base calculation, always with the flags 4.
  void CalcPreview(DWORD flags) override;
  FRECT GetBounds() override { return GetPreview().GetRotatedBounds(); }
  int GetKindCode() override { return kDistortShadow; }

  // A value typed into one of the boxes (as the bar's change notice does).
  void SetItem(UINT id, float value);
  CShadowEffect& Shadow() { return *effect_; }
  std::int32_t m_UpdatingControls = 0;

 private:
  CShadowEffect* effect_;
};

CShadowEffectTool* GetRunningShadowEffectTool();
