// CMeasurePropBar: the property bar "Measure" (33045) of the measure tool:
// the new length to scale to, the measured total, horizontal and vertical
// lengths, the "Auto Square" and "Snap To Path" switches and the Done
// button, which scales the current graphic (the tool's Process). The new
// length takes only lengths above zero. User-interface thread only.
#pragma once

#include "ui/propbars/PropBar.h"

class CMeasurePropBar : public CPropBar {
 public:
  CMeasurePropBar();
  ~CMeasurePropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void CreateItems() override;
  int GetToolCommand() override;
  // Done: the tool scales to the new length.
  void Apply(CWnd* control, int reason) override;
  bool OnBarCommand(UINT id) override;
  int OnSelChange(WPARAM kind, LPARAM graphic) override;

  void SetCheck(int id, bool on);
  void EnableDone(bool enable);
};

// The program's Measure bar, or null.
CMeasurePropBar* GetMeasurePropBar();
