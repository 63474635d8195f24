// CLoopEditPropBar: the property bar "Loop" (33054, help 175) of the loop
// edit tool. It shows the selected loop's width, height and length (times
// the graphic's scale; empty without a selection) and holds the buttons of
// the tool's loop commands and of the manual re-sequence mode. The values
// are for display only: the bar applies nothing. User-interface thread
// only.
#pragma once

#include "ui/propbars/PropBar.h"

class CBaseGraphic;

constexpr int kLoopBarHeight = 9060;
constexpr int kLoopBarWidth = 9059;
constexpr int kLoopBarLength = 8967;

class CLoopEditPropBar : public CPropBar {
 public:
  CLoopEditPropBar();
  ~CLoopEditPropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void CreateItems() override;
  int GetToolCommand() override;
  int GetHelpID() override { return 175; }
  std::string GetHelpTopic() override { return "c/IDH_LOOPEDITING"; }
  void UpdateBar() override;
  void Apply(CWnd*, int) override {}
  // The newly selected graphic: a part goes to the tool, anything else
  // leaves it without a graphic; either way its selection is dropped.
  int SetObject(CBaseGraphic* graphic, bool refresh) override;
  int OnSelChange(WPARAM kind, LPARAM graphic) override;
  void OnUpdateCommand(CCmdUI* cmdUI) override;
};

// The program's Loop bar, or null.
CLoopEditPropBar* GetLoopEditPropBar();
