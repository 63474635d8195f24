// CCookieCutPropBar: the property bar "Cookie Cutter" (33126) of the cookie
// cutter: the outline offset, "Remain Active" and Done. It drives the
// running cookie cutter (tools/cutting/CookieCutterTool.h). User-interface
// thread only.
#pragma once

#include "ui/propbars/PropBar.h"

class CCookieCutPropBar : public CPropBar {
 public:
  CCookieCutPropBar();
  ~CCookieCutPropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void CreateItems() override;
  int GetToolCommand() override;
  void ValuesToControls() override;
  // No control (Done): "Remain Active" is taken from its box and the tool
  // cuts; a box passes its change to the tool.
  void Apply(CWnd* control, int reason) override;
  bool OnBarCommand(UINT id) override;
  int OnSelChange(WPARAM kind, LPARAM graphic) override;
};

// The program's cookie cut bar, or null.
CCookieCutPropBar* GetCookieCutPropBar();
