// CGroupPropBar: the property bar "Group" (33028) of the selected group:
// scale, height, width, extend/condense, the position of its anchor point,
// slant, vertical slant, rotation and the anchor, and the buttons of the
// group and layout commands (Create Group, Combine, Ungroup, Ungroup All,
// RudevUved, Excel, Copy, Scaled PDF, Power, Assign, Stats, Merge, Save
// Drawing), which go through the frame to the layout's command chain.
// Typing in Height, Width or Scale shows the coupled values at once (the
// group stays as it is); Apply writes every field to the group as one
// undo step "Group Change", the group normalised after the change. A
// field whose text is no number, and a scale or size of 0, are refused.
//
// The group changes only through SetObject and OnSelChange and is dropped
// by ClearSelection. "GroupAlterAspect" keeps the alter-aspect switch.
// User-interface thread only.
#pragma once

#include <string>

#include "ui/propbars/AnchoredPropBar.h"

class CBaseGraphic;
class CGroup;

enum GroupPropBarId : int {
  kGpbScale = 10051,
  kGpbHeight = 9060,
  kGpbWidth = 9059,
  kGpbExtend = 9016,
  kGpbX = 9017,
  kGpbY = 9018,
  kGpbSlant = 9014,
  kGpbVerticalSlant = 19025,
  kGpbRotation = 9015,
  kGpbAnchor = 8975,
  kGpbAlterAspect = 23580,
};

constexpr int kGroupPropBarId = 33028;
constexpr int kGroupPropBarHelpId = 186;
inline constexpr const char* kGroupPropBarHelpTopic = "c/IDH_GROUPPROPS";
inline constexpr const char* kGroupAlterAspectKey = "GroupAlterAspect";
// The anchor picker's message with the anchor index.
constexpr UINT kMsgAnchorChosen = 2131;

class CGroupPropBar : public CAnchoredPropBar {
 public:
  CGroupPropBar();
  ~CGroupPropBar() override;

  // Makes the bar window "Group" in the frame, docked and hidden; 1, or -1
  // when the window cannot be made.
  // Only the tests call it; defined in tests/support/probes.
  int CreateBar(CWnd* frame, UINT id);
  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;

  void CreateItems() override;
  void OnInitialUpdate() override;
  void ClearSelection() override { group_ = nullptr; }
  void UpdateBar() override;
  int GetHelpID() override { return kGroupPropBarHelpId; }
  std::string GetHelpTopic() override { return kGroupPropBarHelpTopic; }
  int GetToolCommand() override { return kGroupPropBarId; }
  void Setting(CWnd* control) override;
  void Apply(CWnd* control, int reason) override;
  // The same group only refreshes (0); a valid group becomes the bar's
  // (1); anything else leaves the bar empty.
  int SetObject(CBaseGraphic* graphic, bool refresh) override;
  // The anchor picker's message (kMsgAnchorChosen) gives the group the
  // anchor.
  bool OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  CGroup* GetGroup() const { return group_; }

 protected:
  CBaseGraphic* ShownGraphic() override;

 private:
  // The scale and horizontal scale the coupling gives.
  struct Coupled {
    float scale = 0;
    float xScale = 0;
    bool scaleSet = false;
    bool xScaleSet = false;
  };
  // The coupling for the edited field (Height, Width or Scale), showing the
  // coupled values; the group is only read.
  Coupled CoupleValues(int id, CGroup* group);
  void ValidateGroup();

  CGroup* group_ = nullptr;
  // The size box (Height, Width or Scale) typed in since the last Apply;
  // 0 for none.
  int typedSize_ = 0;
};

