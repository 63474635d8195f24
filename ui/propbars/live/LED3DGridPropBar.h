// CLED3DGridPropBar: the bar "LED 3D Grid" (bar id 1175) of the live LED
// tool. It shows the main live LED settings (can depth, source lumens, side
// lighting and reflections, the read-outs of the last lighting, the
// threshold and the display switches), lets the user choose the brand and
// the module whose light is simulated, opens the live LED settings and
// applies changes to the tool. The bar exists in the diagnostic mode, as
// the tool does. User-interface thread only.
#pragma once

#include "ui/controls/LEDModuleBrandCombobox.h"
#include "ui/controls/LEDModuleOnlyCombobox.h"
#include "ui/propbars/PropBar.h"

class CBaseGraphic;
class CLiveLEDTool;

class CLED3DGridPropBar : public CPropBar {
 public:
  static constexpr UINT kCreationId = 1175;
  static constexpr int kShowCommand = 33175;
  // Items.
  static constexpr int kCanDepth = 8977;
  static constexpr int kBrand = 7297;
  // The module box and the source lumens box share one id; their
  // notifications differ by code.
  static constexpr int kModule = 7298;
  static constexpr int kSourceLumens = 7298;
  static constexpr int kSideLighting = 6616;
  static constexpr int kSideReflections = 6107;
  static constexpr int kPeak = 6109;
  static constexpr int kVariation = 7870;
  static constexpr int kSpotCoverage = 6113;
  static constexpr int kSpotLumens = 7628;
  static constexpr int kThreshold = 7619;
  static constexpr int kCircles = 6618;
  static constexpr int kAutoCenter = 7635;
  static constexpr int kWhitePoint = 7295;
  static constexpr int kApply = 7291;
  static constexpr int kOptions = 7624;
  static constexpr int kDeleteVector = 6511;

  CLED3DGridPropBar();
  ~CLED3DGridPropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void DeleteItems() override {}
  // The settings and brand loaded, the items built once, the brand list
  // filled with the remembered brand chosen, and the current single part
  // as the bar's graphic.
  void OnInitialUpdate() override;
  void CreateItems() override;
  void ClearSelection() override { graphic_ = nullptr; }
  // The settings into the items; the boxes' own notifications meanwhile
  // are not applied.
  void UpdateBar() override;
  // The items into the settings (side-reflection boxes off), saved.
  void ControlsToValues() override;
  // The tool relights from the bar, unless the bar is updating.
  void Apply(CWnd* control, int reason) override;
  void ApplyFocused() override { Apply(nullptr, 0); }
  int SetObject(CBaseGraphic* graphic, bool refresh) override;
  int OnSelChange(WPARAM mode, LPARAM graphic) override;
  bool OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  bool OnBarCommand(UINT id) override;

  // The chosen brand becomes "LEDBrand" and the module box follows.
  void OnBrandChanged();
  // The chosen module becomes the simulated one: its lumens and watts the
  // settings', and every light of the bar's graphic takes it.
  void OnModuleChanged();
  // The live LED settings dialog; on OK the settings reloaded and, when
  // the cell size changed, the tool's cells made anew.
  void OnOptions();

  CBaseGraphic* GetShownGraphic() const { return graphic_; }
  CLEDModuleOnlyCombobox& GetModuleCombo() { return moduleCombo_; }
  CLEDModuleBrandCombobox& GetBrandCombo() { return brandCombo_; }

 private:
  CLiveLEDTool* Tool() const;

  CBaseGraphic* graphic_ = nullptr;
  CLEDModuleBrandCombobox brandCombo_;
  CLEDModuleOnlyCombobox moduleCombo_;
  bool itemsAdded_ = false;
};

