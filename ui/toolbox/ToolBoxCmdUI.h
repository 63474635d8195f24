// CToolBoxCmdUI: the command-update record of one tool of the main
// toolbox. Enable and SetCheck write the tool's state bits (0x40000
// disabled, 0x10000 checked) through the toolbox; SetText does nothing.
#pragma once

#include "platform/framework/CmdUI.h"

class CMainToolboxWnd;

class CToolBoxCmdUI : public CCmdUI {
 public:
  CToolBoxCmdUI(CMainToolboxWnd& toolbox, UINT command) : CCmdUI(command), toolbox_(toolbox) {}
  void Enable(bool on = true) override;
  void SetCheck(int check = 1) override;
  void SetText(const char*) override {}

 private:
  CMainToolboxWnd& toolbox_;
};
