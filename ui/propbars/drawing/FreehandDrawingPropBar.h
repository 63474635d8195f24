// CFreehandDrawingPropBar: the bar "Freehand Drawing" (33145) of the
// freehand drawing tool: the fitting tolerance (a length above zero) and
// Apply. The tool reads the tolerance from the bar at every fit; a value
// typed here becomes the tool's at once. User-interface thread only.
#pragma once

#include "ui/propbars/PropBar.h"

class CFreehandDrawingPropBar : public CPropBar {
 public:
  CFreehandDrawingPropBar();
  ~CFreehandDrawingPropBar() override;

  // Makes the bar window "Freehand Drawing" in the frame, docked and
  // hidden; 1, or -1 when the window cannot be made.
  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;

  void CreateItems() override;
  int GetToolCommand() override;
  // Shows the running tool's tolerance (the boxes empty without one).
  void UpdateBar() override;
  // The tolerance typed becomes the running tool's.
  void Setting(CWnd* control) override;
  void Apply(CWnd* control, int reason) override;
  // The same graphic answers 0, another 1; with refresh the bar shows the
  // tool's values either way.
  int SetObject(CBaseGraphic* graphic, bool refresh) override;
  int OnSelChange(WPARAM kind, LPARAM graphic) override;
  bool OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

// The program's Freehand Drawing bar, or null.
CFreehandDrawingPropBar* GetFreehandDrawingPropBar();
