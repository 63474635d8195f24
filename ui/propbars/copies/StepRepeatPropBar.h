// CStepRepeatPropBar: the bar "Step and Repeat" (33050) of the step and
// repeat tool: total, x and y steps, columns, rows, steps by bounding box,
// keep the total fixed, dynamic copies, and the start number, increment
// and ending number of numbered copies (enabled only when the selection's
// name holds '#'), then Done, which applies the run.
//
// Ownership: the tool is not owned. User-interface thread only.
#pragma once

#include "ui/propbars/PropBar.h"

class CStepRepeatPropBar : public CPropBar {
 public:
  CStepRepeatPropBar();
  ~CStepRepeatPropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void CreateItems() override;
  int GetToolCommand() override { return 33050; }
  int GetHelpID() override { return 104; }
  std::string GetHelpTopic() override { return "c/IDH_STEP_AND_REPEAT"; }
  void ValuesToControls() override;
  bool OnBarCommand(UINT id) override;
  bool OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  int OnSelChange(WPARAM kind, LPARAM graphic) override;

  // The numbering items enabled or greyed.
  void EnableNumbering(bool on);
};

// The program's Step and Repeat bar, or null.
CStepRepeatPropBar* GetStepRepeatPropBar();
