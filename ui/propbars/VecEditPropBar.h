// CVecEditPropBar: the property bar "Vector" (33011, help 8958) of the
// vector edit tool. It shows the picked element's end point, the turn at
// its end (tangency), a line's length and direction or an arc's radius,
// sweep and length, the "CPE" switch (common point editing of the
// graphic) and buttons that send the tool's node commands. A position,
// length or line direction typed in moves the picked node as one undo
// step through the tool. User-interface thread only.
#pragma once

#include "ui/propbars/PropBar.h"

class CBaseGraphic;
class CGraphic;
class CPartEditor;
struct VEC;

constexpr int kVecBarTangency = 8958;
constexpr int kVecBarRadius = 8959;
constexpr int kVecBarX = 8960;
constexpr int kVecBarY = 8961;
constexpr int kVecBarAngle = 8962;
constexpr int kVecBarLength = 8963;
constexpr int kVecBarCPE = 20096;
constexpr int kVecEditPropBarShowId = 33011;
constexpr int kVecEditPropBarHelpId = 8958;

class CVecEditPropBar : public CPropBar {
 public:
  CVecEditPropBar();
  ~CVecEditPropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void CreateItems() override;
  void OnInitialUpdate() override;
  int GetToolCommand() override;
  int GetHelpID() override { return kVecEditPropBarHelpId; }
  void ClearSelection() override { graphic_ = nullptr; }
  int SetObject(CBaseGraphic* graphic, bool refresh) override;
  int OnSelChange(WPARAM kind, LPARAM graphic) override;
  void UpdateBar() override;
  // Typed numbers go to the tool's pick, each one step.
  void Apply(CWnd* control, int reason) override;
  bool OnBarCommand(UINT id) override;
  void OnUpdateCommand(CCmdUI* cmdUI) override;

  CGraphic* GetGraphic() const { return graphic_; }
  // Command 20096: common point editing of the graphic on or off.
  void ToggleCommonPointEditing();

 private:
  void SetCheck(int id, bool on);
  CGraphic* graphic_ = nullptr;
};

// The program's Vector bar, or null.
CVecEditPropBar* GetVecEditPropBar();
// The turn (radians, 0..pi) between the element's end direction and the
// next element's start; 0 without a next element. Below "Globals.aTangency"
// degrees the cursor becomes resource 39 and the answer is 0, else 1.
int GetTangencyDeviation(const VEC* previous, const VEC* element, const VEC* next, double* turn);
// The last common point editing choice of the switch.
// Only the tests call it; defined in tests/support/probes.
bool GetLastCommonPointEditing();
