// CBezierFilterVectorsPropBar: the property bar "Bezier Filter Vectors"
// (33090) of the Bezier filter tool: Original Nodes, Close Loops, Reorder
// Loops (only with Close Loops) and Corners, the maximum deviation and the
// smoothing, Preview and Done. It drives the running filter tool
// (tools/BezierFilterVectorsTool.h). User-interface thread only.
#pragma once

#include "ui/propbars/PropBar.h"

class CBezierFilterVectorsPropBar : public CPropBar {
 public:
  CBezierFilterVectorsPropBar();
  ~CBezierFilterVectorsPropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void CreateItems() override;
  int GetToolCommand() override;
  void ValuesToControls() override;
  // A box's value reaches the tool as its change notification.
  void Apply(CWnd* control, int reason) override;
  bool OnBarCommand(UINT id) override;
  int OnSelChange(WPARAM kind, LPARAM graphic) override;

  // A check box was clicked: the tool's options follow the boxes, then a
  // preview.
  void OnCheckBox();
  void SetCheck(int id, bool on);
  // Only the tests call it; defined in tests/support/probes.
  bool IsItemEnabled(int id) const;
};

// The program's Bezier filter bar, or null.
CBezierFilterVectorsPropBar* GetBezierFilterVectorsPropBar();
