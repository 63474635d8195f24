// CLinesToArcsPropBar: the property bar "Lines To Arcs" (33060): a slider
// and a box for the tolerance (1 to 30), the smooth factor (shown, not
// used by the tool) and Done. User-interface thread only.
#pragma once

#include <memory>

#include "ui/propbars/PropBar.h"

class CSliderControl;

class CLinesToArcsPropBar : public CPropBar {
 public:
  CLinesToArcsPropBar();
  ~CLinesToArcsPropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void CreateItems() override;
  int GetToolCommand() override;
  // While the tool runs: the slider's range 1 to 30 at the tolerance, and
  // the box.
  void ValuesToControls() override;
  void Apply(CWnd* control, int reason) override;
  bool OnBarCommand(UINT id) override;
  // The slider's moves reach the tolerance box and through it the tool.
  bool OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  int OnSelChange(WPARAM kind, LPARAM graphic) override;

  CSliderControl* Slider() const { return slider_.get(); }

 private:
  std::unique_ptr<CSliderControl> slider_;
};

// The program's lines-to-arcs bar, or null.
CLinesToArcsPropBar* GetLinesToArcsPropBar();
