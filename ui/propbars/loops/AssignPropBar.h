// CAssignPropBar: the property bar "Assign" (33190) of the assign letters
// tool: the prompt "Type the letter for each letter graphic", a separator
// and Apply (23366): the letters are named as they are typed, so Apply
// only finishes the running tool (the base's Process(1) of the tool).
// User-interface thread only.
#pragma once

#include "ui/propbars/PropBar.h"

class CAssignPropBar : public CPropBar {
 public:
  CAssignPropBar();
  ~CAssignPropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void CreateItems() override;
  int GetToolCommand() override;
  void ClearSelection() override {}
  int OnSelChange(WPARAM kind, LPARAM graphic) override;
};

// The program's Assign bar, or null.
CAssignPropBar* GetAssignPropBar();
