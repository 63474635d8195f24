// COutlinePropBar: the property bar "Outline" (33035) of the outline tool:
// the amount as a length and as a percentage of the object's height, an
// optional second outline, the outline angle tolerance ("OAT: "), the
// option boxes, the mitre (2514) and round (2513) corner presets and Done,
// which is enabled only while the amount is not 0. The boxes' changes go to
// the tool (tools/outline/OutlineTool.h). User-interface thread only.
#pragma once

#include <memory>

#include "ui/propbars/PropBar.h"

class COutlineTool;

class COutlinePropBar : public CPropBar {
 public:
  COutlinePropBar();
  ~COutlinePropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void CreateItems() override;
  int GetToolCommand() override { return GetBarCommand(); }
  // The tool's fields into the boxes.
  void ValuesToControls() override;
  void OnPreview() override;
  int OnSelChange(WPARAM kind, LPARAM graphic) override;
  bool OnBarCommand(UINT id) override;
  void OnUpdateCommand(CCmdUI* cmdUI) override;
  bool OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // The check boxes from the tool's options, then the tool's fields.
  void FillFromTool();
  // Only the tests call it; defined in tests/support/probes.
  bool IsItemEnabled(int id) const;
  // The flag that the next OnPreview is the bar's own preview.
  void RequestPreview() { previewRequested_ = true; }

 private:
  COutlineTool* Tool() const;
  bool previewRequested_ = false;
};

// The program's outline bar, or null.
COutlinePropBar* GetOutlinePropBar();
std::unique_ptr<CPropBar> MakeOutlinePropBar();
