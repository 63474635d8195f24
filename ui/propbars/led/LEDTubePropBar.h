// CLEDTubePropBar: the property bar "Glow" of the LED tube tool
// (ledtools/edit/LEDTubeTool.h). Its seven items edit the look of the edited
// graphic's tube (glow opacity, softness and thickness, the outer tube's
// feather and opacity, the core's feather and opacity); every change is
// applied at once by regenerating the graphic. The colour picker sets the
// tube colour; Done ends the tool; command 7726 removes the glow as one
// undo step "Remove LED Tube". The bar follows the current object.
// User-interface thread only.
#pragma once

#include "ledtools/edit/LEDTubeTool.h"
#include "ui/propbars/PropBar.h"

class CAction;
class CBaseGraphic;
class CGraphic;
class CLayoutEditor;

constexpr int kTubeGlowOpacity = 50259;
constexpr int kTubeGlowSoftness = 50261;
constexpr int kTubeGlowThickness = 50263;
constexpr int kTubeOuterFeather = 50265;
constexpr int kTubeOuterOpacity = 50267;
constexpr int kTubeInnerFeather = 50269;
constexpr int kTubeInnerOpacity = 50271;
constexpr int kTubeGroupCheck = 7500;
constexpr UINT kCmdRemoveLEDTubeGlow = 7726;

class CLEDTubePropBar : public CPropBar, public CLEDTubeBarLink {
 public:
  CLEDTubePropBar();
  ~CLEDTubePropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void CreateItems() override;
  // The editor's current group and graphic taken, PF6_GLOW set, a glow of
  // grey level 50 or darker made white, the check box, then a preview and
  // the values shown.
  void OnInitialUpdate() override;
  void ClearSelection() override;
  // The items enabled only with a graphic; its seven values shown.
  void UpdateBar() override;
  // Apply: the controls read, the tool's change time, the graphic
  // regenerated.
  void OnPreview() override;
  void Setting(CWnd* control) override;
  void Apply(CWnd* control, int reason) override;
  int SetObject(CBaseGraphic* graphic, bool refresh) override;
  int OnSelChange(WPARAM reason, LPARAM graphic) override;
  bool OnBarCommand(UINT id) override;

  // The seven items into the tube's fields and the check box's state,
  // once the items hold the graphic's values.
  void ReadControls();
  // Flags with both 0x1 and 0x10: the record's colour (a CColor6) becomes
  // the tube colour, then a preview.
  void SetPickedColor(WPARAM flags, const TOOLCOLORRECORD* record) override;
  // The current action committed, then the bar's undo group closed.
  void CloseUndoGroup() override;
  // "Done": the controls read, then the tool's finish.
  void OnDone();
  // The glow removed as one undo step, then back to the layout tool.
  void RemoveGlow();

  // ---- CLEDTubeBarLink.
  void AttachTool(CEditTool* tool) override;
  bool IsHoldingNotifications() const override { return m_nUpdating > 0 || updating_; }

  CGraphic* Edited() const { return graphic_; }
  CBaseGraphic* Group() const { return group_; }
  bool CheckState() const { return checked_; }

 private:
  CLEDTubeTool* Tool() const;
  CLayoutEditor* LayoutEditor() const;
  // The bar's start: graphic and group from the editor, the glow made
  // ready, a preview, the values shown.
  void Begin();
  void ShowValues();

  CGraphic* graphic_ = nullptr;
  CBaseGraphic* group_ = nullptr;
  CAction* action_ = nullptr;
  bool valuesShown_ = false;
  bool updating_ = false;
  bool checked_ = false;
};

