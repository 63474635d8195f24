// CLEDPropBar: the property bar "LED Tools" (window 1147, show command
// 33063) of the LED edit tools. It shows the current LED letter's name (the
// Name item renames it), the module total of the layout, the letter's own
// module count and its loop count; switches the letter between Full Auto,
// Semi Auto and Manual; starts the module edit tool (the power-supply and
// run edit tools are not built, so their buttons start nothing and are
// greyed) and forwards Insert and Delete to the attached tool. The work
// flow buttons (RudevUved, run numbers, Excel, Copy, Power, Stats, Assign,
// Merge) are handled by the layout view and the LED commands.
//
// Settings: "m_PercentSpacing" (default 0), "LEDClearance" (1.5),
// "LEDEditToolWarningShown" (the warning dialog is shown once), and
// "ExportAllLayers" written by Export to PDF.
//
// One bar exists; it installs itself as the LED tools' link
// (ledtools/edit/LEDPropBarLink.h). The current graphic and the tool are not
// owned. User-interface thread only.
#pragma once

#include <vector>

#include "ledtools/edit/LEDPropBarLink.h"
#include "ui/propbars/PropBar.h"

class CCmdUI;
class CGraphic;
class CLEDModule;

constexpr int kLEDPropBarShowId = 33063;
constexpr int kLEDPropBarWindowId = 1147;
constexpr int kLEDPropBarHelpId = 541;
constexpr int kLEDPropBarRowBreak = 15116;

enum LEDPropBarId : int {
  kLpbName = 18964,
  kLpbAllModules = 9132,
  kLpbRuns = 7933,
  kLpbModules = 9134,
  kLpbRudevUved = 25646,
  kLpbRunNumbers = 24424,
  kLpbExcel = 24249,
  kLpbCopy = 176,
  kLpbPower = 26544,
  kLpbStats = 24416,
  kLpbAssign = 25869,
  kLpbMerge = 26185,
  kLpbApply = 7291,
  kLpbCenterlineTool = 15116,
  kLpbModuleTool = 24245,
  kLpbPowerSupplyTool = 25825,
  kLpbRunEditTool = 25690,
  kLpbFullAuto = 7840,
  kLpbSemiAuto = 7842,
  kLpbManual = 7844,
  kLpbToggleAddMode = 24323,
  kLpbInsertModule = 24265,
  kLpbDeleteModule = 24264,
  kLpbExportPDF = 24422,
  kLpbCalcPowerSupplies = 25704,
  kLpbPercentSpacing = 6234,
  kLpbSpacingAdjust = 6096,
};

class CLEDPropBar : public CPropBar, public CLEDPropBarLink {
 public:
  CLEDPropBar();
  ~CLEDPropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void DeleteItems() override {}
  void OnInitialUpdate() override;
  void CreateItems() override;
  int GetToolCommand() override { return kLEDPropBarShowId; }
  void ClearSelection() override { current_ = nullptr; }
  void UpdateBar() override;
  int GetHelpID() override { return kLEDPropBarHelpId; }
  std::string GetHelpTopic() override { return "c/IDH_LEDPROPBAR"; }
  void Setting(CWnd* control) override;
  void Apply(CWnd* control, int reason) override;
  void OnUpdateCommand(CCmdUI* cmdUI) override;
  int SetObject(CBaseGraphic* graphic, bool refresh) override;
  int OnSelChange(WPARAM code, LPARAM graphic) override;
  bool OnBarCommand(UINT id) override;

  // ---- CLEDPropBarLink.
  void AttachTool(CEditTool* tool) override { SetTool(tool, true); }
  void SetFullAutoMode() override;
  void SetManualMode() override;
  bool IsFullAutoEdit(CBaseGraphic* graphic) override;

  void SetSemiAutoMode();
  void ToggleAddMode();
  void SetPercentSpacing(bool on);
  void TogglePercentSpacing();
  // The warning once per installation, then the module edit tool as the
  // editor's tool.
  void StartModuleEditTool();
  // The power-supply tool as the editor's tool.
  void StartPowerSupplyTool();
  // Ends the current tool and starts the run edit tool (command 25690).
  void StartRunEditTool();
  // File | Export to PDF of the layout (all layers): the clip question when
  // the page does not hold every graphic, the save dialog, the PDF. True
  // when a file was written.
  bool ExportToPDF() override;

  // Check marks of the three LED tool buttons by the current tool's type.
  void OnUpdateLEDTool(CCmdUI* cmdUI);
  void OnUpdateLEDPSTool(CCmdUI* cmdUI);
  void OnUpdateLEDRunEditTool(CCmdUI* cmdUI);

  CGraphic* GetCurrentGraphic() const { return current_; }
  bool GetPercentSpacing() const { return percentSpacing_ != 0; }
  float GetClearance() const { return clearance_; }
  // Placed modules the power-supply tool collects and draws (not owned).
  std::vector<CLEDModule*>& CollectedModules() { return collected_; }

 private:
  // Ends the editor's tool and makes the tool of the command its tool.
  void StartTool(UINT command);

  CGraphic* current_ = nullptr;
  int percentSpacing_ = 0;
  float clearance_ = 1.5f;
  std::vector<CLEDModule*> collected_;
};

// The program's bar, or null before it is made.
CLEDPropBar* GetLEDPropBar();
