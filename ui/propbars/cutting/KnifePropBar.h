// CKnifePropBar: the property bar "Knife" (33042) of the knife tool: the gap
// and overlap modes with their amounts, Selected Only and Done. It drives
// the running knife tool (tools/cutting/KnifeTool.h). User-interface thread
// only.
#pragma once

#include "ui/propbars/PropBar.h"

class CKnifePropBar : public CPropBar {
 public:
  CKnifePropBar();
  ~CKnifePropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void CreateItems() override;
  int GetToolCommand() override;
  void ValuesToControls() override;
  // A box's value reaches the tool as its change notification; no control
  // (Done) ends the tool.
  void Apply(CWnd* control, int reason) override;
  bool OnBarCommand(UINT id) override;
  int OnSelChange(WPARAM kind, LPARAM graphic) override;
};

// The program's knife bar, or null.
CKnifePropBar* GetKnifePropBar();
