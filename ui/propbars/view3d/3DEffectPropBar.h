// C3DEffectPropBar: what the bars of the three 3D effect tools share (each
// named "3D"): the light x, y and z, the width (not for the 3D object), the
// shininess, the specular level and the depth; for the 3D bevel and the
// real convex also the profile and mitred-corner switches and Remove; then
// Preview and Done. Every change is applied to the effect's record and
// previewed at once; Remove clears the effect from every part as one undo
// step and returns to the layout tool. Record edits have no undo.
//
// Each bar exists once and is found by its kind (Get3DEffectPropBar).
// User-interface thread only.
#pragma once

#include "tools/view3d/Effect3DRecord.h"
#include "ui/propbars/PropBar.h"

class CGraphic;

// Item and command ids.
constexpr int k3DLightX = 7804;
constexpr int k3DLightY = 7805;
constexpr int k3DLightZ = 7806;
constexpr int k3DWidth = 7812;
constexpr int k3DShininess = 7278;
constexpr int k3DSpecular = 7276;
constexpr int k3DDepth = 7609;
constexpr int k3DUseProfile = 7931;
constexpr int k3DMitered = 7820;
constexpr int k3DNotMitered = 7816;
constexpr int k3DRemove = 7726;
constexpr int k3DPreview = 18000;
constexpr int k3DDone = 23366;

class C3DEffectPropBar : public CPropBar {
 public:
  explicit C3DEffectPropBar(Effect3DKind kind);
  ~C3DEffectPropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void CreateItems() override;
  void OnInitialUpdate() override;
  void ClearSelection() override;
  void UpdateBar() override;
  void OnApply() override;
  void OnPreview() override;
  void Setting(CWnd* control) override;
  void Apply(CWnd* control, int reason) override;
  int SetObject(CBaseGraphic* graphic, bool refresh) override;
  int OnSelChange(WPARAM kind, LPARAM graphic) override;
  bool OnBarCommand(UINT id) override;
  bool OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // A picked colour (a CColor6) becomes the edited part's fill colour, no
  // undo step, and is previewed; false without a part.
  bool OnUpdateColor(TOOLCOLORRECORD colour, DWORD flags) override;

  // Clears the effect from the tool's graphic (every part of a group) as
  // one undo step, then returns to the layout tool.
  void OnRemove();

  Effect3DKind GetKind() const { return kind_; }
  CBaseGraphic* GetGraphic() const { return graphic_; }
  CGraphic* GetPart() const { return part_; }
  bool IsClosing() const { return closing_; }

 private:
  // The graphic whose record the bar edits: the tool's part while a tool
  // runs, else the bar's own.
  CGraphic* EditedPart() const;
  void StoreMiterSetting(bool miter) const;
  void RequestRebuild(CGraphic& part) const;

  Effect3DKind kind_;
  CBaseGraphic* graphic_ = nullptr;
  CGraphic* part_ = nullptr;
  bool updating_ = false;
  bool closing_ = false;
  DWORD lastChange_ = 0;
};

// The bar of the kind, or null.
C3DEffectPropBar* Get3DEffectPropBar(Effect3DKind kind);
