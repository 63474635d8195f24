// CSmoothVectorsPropBar: the property bar "Smooth Vectors" (33061) of the
// smooth vectors tool: Original Nodes, Close Loops, Reorder Loops (only with
// Close Loops), Lines To Arcs and Lines To Beziers (never both), the
// lines-to-arcs tolerance, the maximum deviation and the smoothing factor,
// Preview and Done. An edited value previews once the edits have rested for
// the property-bar delay; a check box previews at once. It drives the
// running tool (tools/smoothing/SmoothVectorsTool.h). User-interface thread.
#pragma once

#include "platform/windows/WinTypes.h"
#include "ui/propbars/PropBar.h"

class CSmoothVectorsPropBar : public CPropBar {
 public:
  CSmoothVectorsPropBar();
  ~CSmoothVectorsPropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void CreateItems() override;
  int GetToolCommand() override;
  void ValuesToControls() override;
  // An edit box changed: its value reaches the tool, a preview follows.
  void Setting(CWnd* control) override;
  void Apply(CWnd* control, int reason) override;
  void OnPreview() override;
  bool OnBarCommand(UINT id) override;
  int OnSelChange(WPARAM kind, LPARAM graphic) override;
  bool OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // The values shown, then the tool's preview.
  void OnInitialUpdate();
  // A check box was clicked: the tool's options follow the boxes, then a
  // preview.
  void OnCheckBox();
  // The timer: a preview once the last edit has rested for the delay.
  void OnTimer();
  void SetCheck(int id, bool on);
  // Only the tests call it; defined in tests/support/probes.
  bool IsItemEnabled(int id) const;
  bool PreviewPending() const { return changeTick_ != 0; }

 private:
  int showOrigNodes_ = 0;
  DWORD changeTick_ = 0;  // 0: no change waiting
  UINT_PTR timer_ = 0;
};

// The program's smooth vectors bar, or null.
CSmoothVectorsPropBar* GetSmoothVectorsPropBar();
// A new bar for the frame's bar list.
std::unique_ptr<CPropBar> MakeSmoothVectorsPropBar();
