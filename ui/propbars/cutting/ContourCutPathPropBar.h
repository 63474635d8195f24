// CContourCutPathPropBar: the property bar of the contour cut path tool
// (33066): the list of contour-cut names ("Globals.ContourCutName" is set
// from it at once), the gap as a length and as a share of the object's
// height, Keep Interior, Keep Arcs, Preview and Done. User-interface thread
// only.
#pragma once

#include "platform/framework/ComboBox.h"
#include "ui/propbars/PropBar.h"

class CContourCutPathPropBar : public CPropBar {
 public:
  CContourCutPathPropBar();
  ~CContourCutPathPropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void CreateItems() override;
  int GetToolCommand() override;
  void ValuesToControls() override { UpdateToolPropBar(); }
  void OnPreview() override;
  // The gap box's value, and the percent, reach the tool.
  void Setting(CWnd* control) override;
  void Apply(CWnd* control, int reason) override;
  bool OnBarCommand(UINT id) override;
  bool OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  int OnSelChange(WPARAM kind, LPARAM graphic) override;

  // "CutContour", "ContourCut" and the current "Globals.ContourCutName"
  // when it is neither; the current one selected.
  void FillNameList();
  // The selected entry becomes "Globals.ContourCutName", stored at once.
  void OnNameChosen();

  CComboBox names;
};

// The program's contour cut path bar, or null.
CContourCutPathPropBar* GetContourCutPathPropBar();
