// CShadowPropBar: the property bar "Shadow" (33037) of the shadow tool:
// the outline amount and its percentage of the graphic's height, the
// outline angle tolerance, the horizontal and vertical shift, the
// perspective percentage, Preview and No Weld, the tolerance presets, the
// drop-shadow pair (face kept or cut out), Extruded, Perspective, Cast and
// Done. Every value and button acts on the running shadow tool.
// User-interface thread only.
#pragma once

#include "ui/controls/CheckBox.h"
#include "ui/propbars/PropBar.h"

class CCmdUI;

class CShadowPropBar : public CPropBar {
 public:
  CShadowPropBar();
  ~CShadowPropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void CreateItems() override;
  int GetToolCommand() override;
  std::string GetHelpTopic() override { return "c/IDH_SHADOWTOOL"; }
  // The running tool writes its values into the items.
  void ValuesToControls() override;
  // A changed item reaches the tool as its change notice; without an item,
  // the tool's apply.
  void Apply(CWnd* control, int reason) override;
  bool OnBarCommand(UINT id) override;
  void OnUpdateCommand(CCmdUI* cmdUI) override;
  int OnSelChange(WPARAM kind, LPARAM graphic) override;

 private:
  CCheckBox noWeld_;
};

// The program's shadow bar, or null.
CShadowPropBar* GetShadowPropBar();
