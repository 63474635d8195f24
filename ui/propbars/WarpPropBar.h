// CWarpPropBar: the property bar "Warp" (33041) of the warp distorter: the
// lines-only switch, the preset list (CWarpComboBox), Save Preset, Delete
// Preset, Remove and Done. The presets are the program-wide list of
// "WARPS.DAT" (effects/distort/WarpPresets.h); choosing one puts its shape
// into the live warp. User-interface thread only.
#pragma once

#include "ui/propbars/PropBar.h"
#include "ui/propbars/WarpComboBox.h"

constexpr int kWarpPropBarShowId = 33041;
constexpr int kWarpLinesOnly = 23698;
constexpr int kWarpPresetCombo = 20045;
constexpr int kWarpSavePreset = 23766;
constexpr int kWarpDeletePreset = 23703;
constexpr int kWarpRemove = 7726;

class CWarpPropBar : public CPropBar {
 public:
  CWarpPropBar();
  ~CWarpPropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void CreateItems() override;
  // Loads the presets and fills the list.
  void OnInitialUpdate() override;
  // The lines-only switch into the live warp, then the commit.
  void Apply(CWnd* control, int reason) override;
  // The live warp sets the switch.
  void ValuesToControls() override;
  int OnSelChange(WPARAM kind, LPARAM graphic) override;
  bool OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // The bar's commands, as its buttons and list send them.
  void SavePreset();
  // Asks first; false when nothing is selected or the answer is No.
  bool DeletePreset();
  void ChoosePreset(int index);
  void SetLinesOnly(bool on);
  CWarpComboBox& Combo() { return combo_; }

 private:
  CWarpComboBox combo_;
  CWnd* linesOnly_ = nullptr;
};

CWarpPropBar* GetWarpPropBar();
