// CQuickCopiesPropBar: the bar "Quick Copies" (33087) of the quick copies
// tool: total, x and y steps, columns, rows, keep the total fixed, fast
// copies and the copies' transparency ("Globals.QCTrans"), then Remove
// and Done. The tool fills and reads the items; a typed value is previewed
// on the 200 ms timer once the property-bar update delay has passed since
// the last keystroke. Done applies the values as one undo step.
//
// Ownership: the tool is not owned. User-interface thread only.
#pragma once

#include "ui/propbars/PropBar.h"

constexpr UINT_PTR kQcTimerId = 1;
constexpr UINT kQcTimerPeriod = 200;

class CQuickCopiesPropBar : public CPropBar {
 public:
  CQuickCopiesPropBar();
  ~CQuickCopiesPropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void CreateItems() override;
  int GetToolCommand() override { return 33087; }
  int GetHelpID() override { return 630; }
  std::string GetHelpTopic() override { return "c/IDH_QUICK_COPIES"; }
  void ControlsToValues() override {}
  void ValuesToControls() override;
  void Setting(CWnd* control) override;
  void OnPreview() override;
  bool OnBarCommand(UINT id) override;
  bool OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  int OnSelChange(WPARAM kind, LPARAM graphic) override;
  void StopTimer() override;

  void OnTimerAt(DWORD now);
  DWORD GetEditTime() const { return editTime_; }
  bool IsTimerRunning() const { return timerId_ != 0; }

 private:
  DWORD editTime_ = 0;
  UINT_PTR timerId_ = 0;
};

// The program's Quick Copies bar, or null.
CQuickCopiesPropBar* GetQuickCopiesPropBar();
