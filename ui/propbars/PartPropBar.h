// CPartPropBar: the property bar "Object" that shows and edits the
// geometry of the selected part: scale, height, width, extend/condense,
// the position of its anchor point, slant, vertical shear, rotation, name
// and anchor. Typing in Height, Width or Scale updates the related fields
// at once (ApplySize on a view of the graphic); Apply (command 23366 or
// Enter) writes every field to the graphic as one undo step "Graphic
// Change". Its buttons send the layout's commands (Excel, Copy, Scaled
// PDF, Assign, Stats, Merge, Select ICC Profile) through the frame to the
// layout's command chain; their menu state rules grey them.
//
// The graphic changes only through SetObject and OnSelChange and is
// dropped by ClearSelection. The bar joins the property-bar notifier
// (2451) and the second notifier (2452, a preview of the graphic in
// wParam) while it lives. Items and showing in PartPropBar.cpp, the size
// coupling and Apply in PartPropBar_apply.cpp. User-interface thread only.
#pragma once

#include <string>

#include "ui/propbars/AnchoredPropBar.h"

class CBaseGraphic;
class CGraphic;

enum PartPropBarId : int {
  kPpbScale = 10052,
  kPpbHeight = 31012,
  kPpbWidth = 31011,
  kPpbExtend = 31013,
  kPpbX = 31025,
  kPpbY = 31026,
  kPpbSlant = 31017,
  kPpbVerticalShear = 31059,
  kPpbRotation = 31022,
  kPpbName = 20033,
  kPpbAnchor = 8970,
  kPpbAlterAspect = 23582,
  kPpbIccProfile = 24080,
  kPpbExcel = 24249,
  kPpbCopy = 176,
  kPpbScaledPdf = 25699,
  kPpbAssign = 25869,
  kPpbStats = 24416,
  kPpbMerge = 26185,
};

// The bar's id (its show command), help id and topic, and its setting.
constexpr int kPartPropBarId = 33008;
constexpr int kPartPropBarHelpId = 187;
inline constexpr const char* kPartPropBarHelpTopic = "c/IDH_GRAPHICPROPS";
inline constexpr const char* kPartAlterAspectKey = "GraphicAlterAspect";

class CPartPropBar : public CAnchoredPropBar {
 public:
  CPartPropBar();
  ~CPartPropBar() override;

  // Makes the bar window "Object" in the frame, docked and hidden; 1, or
  // -1 when the window cannot be made.
  // Without auto-apply: a box losing the focus applies nothing; Apply
  // and Enter do.
  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;

  // ---- Slots of CPropBar.
  void CreateItems() override;
  void OnInitialUpdate() override;
  void ClearSelection() override { graphic_ = nullptr; }
  void UpdateBar() override;
  int GetHelpID() override { return kPartPropBarHelpId; }
  std::string GetHelpTopic() override { return kPartPropBarHelpTopic; }
  int GetToolCommand() override { return kPartPropBarId; }
  void Setting(CWnd* control) override;
  void Apply(CWnd* control, int reason) override;
  // The same graphic only refreshes (0); a valid part becomes the bar's
  // graphic (1).
  int SetObject(CBaseGraphic* graphic, bool refresh) override;
  // Shows the graphic's values for a moment, then the bar's own again.
  int Preview(CBaseGraphic* graphic, bool refresh);
  void OnUpdateCommand(CCmdUI* cmdUI) override;
  bool OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // The size coupling for the control that changed (Height, Width or
  // Scale; any other changes nothing), on the graphic given.
  void ApplySize(CWnd* changed, CGraphic* graphic);

  CGraphic* GetGraphic() const { return graphic_; }

 protected:
  CBaseGraphic* ShownGraphic() override;

 private:
  void ValidateGraphic();

  CGraphic* graphic_ = nullptr;
  int previewing_ = 0;
};

