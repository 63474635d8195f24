// CColorTrapPropBar: the property bar of the colour trap (33056): the trap
// amount, the spread and choke radio pair and Done. The amount starts from
// the setting "m_nTrapOutline" (".2") each time the bar is first updated
// and is never written back; the mode changes only when Done applies it.
// User-interface thread only.
#pragma once

#include "ui/propbars/PropBar.h"

class CColorTrapPropBar : public CPropBar {
 public:
  CColorTrapPropBar();
  ~CColorTrapPropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void CreateItems() override;
  int GetToolCommand() override;
  void OnInitialUpdate() override;
  // Under the guard: the amount, and the radio of the mode while a tool is
  // attached.
  void UpdateBar() override;
  void ValuesToControls() override { UpdateBar(); }
  void ClearSelection() override { selection = 0; }
  // Done: the mode from the radio pair, the amount from its box, the trap,
  // then the layout tool.
  void Apply(CWnd* control, int reason) override;
  bool OnBarCommand(UINT id) override;
  int OnSelChange(WPARAM kind, LPARAM graphic) override;

  // Checks the radio of the mode (1 spread, 0 choke) without storing it.
  void ShowMode(int shown);
  // Reads the amount setting afresh (the bar's first update).
  void LoadAmount();

  float trapAmount = 0.2f;
  int mode = 1;
  int selection = 0;
  int guard = 0;
};

// The program's colour trap bar, or null.
CColorTrapPropBar* GetColorTrapPropBar();
