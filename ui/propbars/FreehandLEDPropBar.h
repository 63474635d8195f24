// CFreehandLEDPropBar: the property bar "Freehand LED Tool" that the
// freehand LED tool (CRudevUvedTool, ledtools/freehand/FreeHandDraw.h) shows
// while it runs. It holds the chosen LED module (supplier combo 7297,
// module combo 7298) and the numbers the tool lays out runs with: can
// depth, stroke width, clearance, run gap, runs, stroke circle, spacing,
// target density and tolerance, outside angle threshold and parallel
// rotation, as its own members shown in its items; the "Auto Calc",
// "Density" and "Locked" checks; the tool's mode buttons. It talks to the
// tool only through the tool's notification codes (NotifyTool, QueryTool)
// and is read by the tool through CFreehandLEDBarValues (one program-wide
// bar). Settings: "PFAutoCalc" (default 1), "PFTargetDensity" (10),
// "PFTargetTolerance" (.5), "nSelModule", and per module
// "GridSettings-<display name>" ("%f,%f,%f": clearance, run gap, spacing).
// User-interface thread only.
#pragma once

#include <memory>
#include <string>

#include "geometry/frect.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/modules/LEDModule.h"
#include "platform/windows/WinTypes.h"
#include "ui/controls/LEDModuleBrandCombobox.h"
#include "ui/controls/LEDModuleOnlyCombobox.h"
#include "ui/controls/PFParallelRotationCtrl.h"
#include "ui/propbars/EBKeyTrapper.h"
#include "ui/propbars/FaceMaterialComboBox.h"
#include "ui/propbars/PropBar.h"

class CCmdUI;
class CEditBox;
class CGraphic;

enum FreehandLEDBarId : int {
  kFhCanDepth = 7233,
  kFhStroke = 7603,
  kFhClearance = 7583,
  kFhRunGap = 6241,
  kFhActualRunGap = 6265,
  kFhRuns = 9125,
  kFhStrokeCircle = 6239,
  kFhAutoCalc = 6253,
  kFhDensity = 6558,
  kFhLocked = 16248,
  kFhTargetDensity = 6255,
  kFhTolerance = 6257,
  kFhOAT = 50282,
  kFhSpacing = 6096,
  kFhCDM2 = 50276,
  kFhRotation = 6269,
  kFhSupplierCombo = 7297,
  kFhModuleCombo = 7298,
  kFhFaceCombo = 7299,
  kFhRotationCtrl = 6270,
  kFhRotationSlot = 7991,
  kFhParallelHorizontal = 6227,
  kFhParallelVertical = 6231,
  kFhGridMode = 26400,
  kFhFullGridMode = 26406,
  kFhHybridMode = 26125,
  kFhDensityStats = 26096,
  kFhPowerSupplyMode = 6249,
  kFhStats = 24416,
  kFhMerge = 26185,
  kFhDiagnostic1 = 26337,
  kFhDiagnostic2 = 26333,
  kFhDone = 23366,
  kFhConnectRun = 25835,
  kFhRemoveRun = 25836,
  kFhShowStrokeCircle = 26033,
  kFhQuery26062 = 26062,
  kFhCtrlSnaps = 26137,
  kFhAllLetterStats = 26545,
  kFhFindTarget = 6274,
};
// The bar's show command and help context.
constexpr int kFreehandLEDPropBarShowId = kFreehandLEDBarShowCommand;

class CFreehandLEDPropBar : public CPropBar, public CFreehandLEDBarValues {
 public:
  CFreehandLEDPropBar();
  ~CFreehandLEDPropBar() override;

  // ---- The bar.
  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void CreateItems() override;
  void OnInitialUpdate() override;
  // The bar never asks its tool to apply.
  void Apply(CWnd* control, int reason) override {
    (void)control;
    (void)reason;
  }
  // Every change of an edit box's text.
  void Setting(CWnd* control) override { OnEditChange(control); }
  int GetHelpID() override { return kFreehandLEDPropBarShowId; }
  int GetToolCommand() override { return kFreehandLEDPropBarShowId; }
  int OnSelChange(WPARAM kind, LPARAM graphic) override;
  bool OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  bool OnBarCommand(UINT id) override;
  void OnUpdateCommand(CCmdUI* cmdUI) override;

  // ---- CFreehandLEDBarValues.
  float GetSpacingAdjustFactor() override;
  float GetClearance() override { return clearance_; }
  void SetClearance(float value) override;
  float GetRunGap() override { return runGap_; }
  void SetRunGap(float value) override;
  int GetRuns() override { return static_cast<int>(runs_); }
  void SetRuns(int value) override;
  float GetCanDepth() override { return canDepth_; }
  double GetRotation() override;
  void SetRotation(double radians) override;
  std::string GetFaceMaterial() override { return std::string(); }
  void SetStroke(float value) override;
  float GetStroke() override { return strokeWidth_; }
  void SetActualRunGap(float value) override;
  void SetLetterBounds(const FRECT& bounds) override { strokeBounds_ = bounds; }
  void SetLocked(bool locked) override;
  void SetSpacing(float value) override;
  void OnModuleChanged(const CLEDModule& module) override;
  void UpdateBar() override;
  void AttachTool(CEditTool* tool) override { SetTool(tool, false); }
  float CalcLetterCDM2(CGraphic* letter) override {
    return CalcCDM2(letter, nullptr, nullptr, false, false);
  }
  void StopPendingNotifyTimer() override;
  void SetCanDepthLimits(float lower, float upper) override;
  void RecalcAutoClearanceRunGap(bool letterHasModules) override {
    if (CalcAutoClearanceRunGap(letterHasModules)) CalcActualRunGap(true);
  }
  void SetSpacingAdjustAbs(float value) override { m_SpacingAdjustAbs = value; }
  void RefreshModuleLists() override { FillModuleCombos(); }
  void DropDownModuleList() override;
  float GetActualRunGap() override { return actualRunGap_; }
  bool IsLocked() override { return m_Locked != 0; }
  const CLEDModule* GetBarModule() override { return &selectedModule_; }
  float GetSpacing() override { return m_SpacingAdjustAbs; }
  bool ConfigSideLighting(float depthMM) override {
    float minDepth = 0, maxDepth = 0;
    return ConfigSideLighting(depthMM, &minDepth, &maxDepth);
  }
  void SaveGridSettings(float clearance, float runGap, float spacing) override {
    SaveGridSettings(selectedModule_, clearance, runGap, spacing);
  }
  void ForgetEditingItem() override { m_EditingItemId = 0; }
  bool GetSelectedFaceMaterial(FaceMaterial& out) override;
  const FaceMaterial* GetSelectedFace() override { return faceCombo_.GetSelectedMaterial(); }
  void SelectFace(const FaceMaterial& face) override { faceCombo_.SelectMaterial(nullptr, face); }
  float GetTargetCDM2() override;
  void SetTargetCDM2(float value) override;
  void EnableTargetCDM2(bool enable, bool blank) override;
  float CalcLuminance(CGraphic* letter, bool logIt) override {
    return CalcCDM2(letter, nullptr, nullptr, false, logIt);
  }
  void CalcSettingsFromPT() override { Solvane_CalcSettings(nullptr); }
  float GetRunCount() override { return runs_; }
  bool GetPowerSupplyMode() override { return m_PowerSupplyMode != 0; }
  float GetTargetDensity() override { return targetDensity_; }
  float GetTargetTolerance() override { return targetTolerance_; }
  float GetStrokeCircle() override { return strokeCircle_; }
  float GetPTRatio() override { return ptValue_; }
  void SetRunCount(float runs) override;
  void SetStrokeCircle(float value) override;
  void SetCanDepth(float value) override;
  void SetPTRatio(float value) override { ptValue_ = value; }
  bool ReadItemBox(int id, float& value) override;

  // ---- The module.
  void ApplySelectedModule();
  void FillModuleCombos();
  void RestoreModuleSelection();
  void OnSupplierChanged();
  void OnModuleComboChanged();
  int GetSelectedModuleIndex();
  const CLEDModule& GetSelectedModule() const { return selectedModule_; }

  // ---- The tool.
  // The only path to the tool; 0 without one. clearsPending resets the
  // pending change first.
  int NotifyTool(int code, bool clearsPending);
  bool QueryTool(int code);
  void PostQueuedCommands();

  // ---- Items.
  void ApplyLock();
  void ShowCanDepthState();
  void SetUsingDensityData(int value, const char* reason);
  // The edit box of the id; a shared dummy box when there is none.
  CEditBox* GetEditBox(int id);
  // The "Auto Calc" command.
  void OnAutoCalc();
  void OnLocked();

  // ---- Grid settings per module.
  static bool LoadGridSettings(const CLEDModule& module, float& clearance, float& runGap,
                               float& spacing);
  static void SaveGridSettings(const CLEDModule& module, float clearance, float runGap,
                               float spacing);

  // ---- The automatic settings (FreehandLEDPropBar_auto.cpp).
  // Runs, clearance and run gap from the density guide (or, in the Solvane
  // configuration, from the PT and side-light tables); noCalc is the
  // tool's answer to query 41. True only when clearance and runs came
  // straight from a density record.
  bool CalcAutoClearanceRunGap(bool noCalc);
  // The gap that the runs leave between the clearances (four runs or
  // more, with "Auto Calc" on).
  void CalcActualRunGap(bool alsoSetRunGap);
  // The gap between the bar's runs (four or more) that keep the clearance
  // from both walls of the stroke, or, without a clearance, that leave a gap
  // at both walls as between them; false for fewer runs, which lay no ring
  // at the gap.
  bool ActualRunGapOfRuns(float& gap) const;
  // The can-depth box refuses depths outside the PT record of the module.
  void SetCanDepthLimitsFromPT();
  // The Solvane settings into the bar (out null) or into the record.
  struct SolvaneSettings {
    float clearance = 0, runGap = 0, spacing = 0;
    int runs = 0;
  };
  void Solvane_CalcSettings(SolvaneSettings* out);
  // The side-light check of the selected module at the can depth; the
  // record's depths (inches) in minDepth and maxDepth when it fails.
  bool ConfigSideLighting(float depthMM, float* minDepth, float* maxDepth);
  float Lookup(const std::string& partNumber, float depthMM, float* minDepth,
               float* maxDepth) const;
  float LookupSideLight(const std::string& partNumber, float depthMM, float* minDepth,
                        float* maxDepth) const;
  // The luminance (cd/m2) of the populated letter in the Solvane
  // configuration; 0 otherwise and for a letter of no area.
  float CalcCDM2(CGraphic* graphic, float* utilisation, float* transmission, bool traceLog,
                 bool logIt);
  // The info-bar text of the bar (the program's info bar).
  static void SetInfoBarText(const char* text, COLORREF colour, DWORD holdMs);

  // ---- Edit changes and the delayed notification
  // (FreehandLEDPropBar_edit.cpp).
  void OnEditChange(CWnd* control);
  void SetPendingNotifyCode(int code);
  // Timer 1: sends the pending code once 500 ms have passed without a
  // change.
  void OnPendingTimer();
  // The clock of the delayed notification (GetTickCount unless a test
  // gives its own).
  void SetTickSource(DWORD (*source)()) { tickSource_ = source; }
  DWORD Now() const;

  // The commands queued for the bar's command target.
  std::vector<int>& QueuedCommands() { return queuedCommands_; }
  void SetCommandTarget(HWND window) { commandTarget_ = window; }

  CLEDModuleBrandCombobox& SupplierCombo() { return supplierCombo_; }
  CLEDModuleOnlyCombobox& ModuleCombo() { return moduleCombo_; }
  CFaceMaterialComboBox& FaceCombo() { return faceCombo_; }
  CEBKeyTrapper& KeyTrapper() { return keyTrapper_; }

  // Members, in the order the bar keeps them.
  int m_UpdateDepth = 0;
  int m_EditingItemId = 0;
  int m_PowerSupplyMode = 0;
  int PFAutoCalc = 1;
  int m_FSUsingDensityData = 0;
  int m_Locked = 0;
  // The automatic-calculation check box: "Auto Calc", or "Locked" in the
  // Solvane configuration, which has no "Auto Calc".
  int autoCalcBoxId_ = kFhAutoCalc;
  float m_SpacingAdjustAbs = 1.0f;
  float canDepth_ = 5.0f;
  float strokeWidth_ = 0.0f;
  float runs_ = 0.0f;
  float clearance_ = 1.5f;
  float runGap_ = 3.0f;
  float actualRunGap_ = 3.0f;
  float strokeCircle_ = 6.0f;
  float targetDensity_ = 10.0f;
  float targetTolerance_ = 0.5f;
  float ptValue_ = 0.0f;
  FRECT strokeBounds_{};
  float parallelRotation_ = 0.0f;
  float cdm2_ = 0.0f;
  DWORD pendingTick_ = 0;
  CWnd* pendingControl_ = nullptr;
  int timerId_ = 0;
  int pendingCode_ = 0;

 private:
  void Show(int id, float value);
  void SetCheck(int id, bool on);
  void ShowRunGaps();

  CPFParallelRotationCtrl rotationCtrl_;
  CLEDModuleBrandCombobox supplierCombo_;
  CLEDModuleOnlyCombobox moduleCombo_;
  CFaceMaterialComboBox faceCombo_;
  CLEDModule selectedModule_;
  CEBKeyTrapper keyTrapper_;
  std::vector<int> queuedCommands_;
  HWND commandTarget_ = nullptr;
  bool extrasBuilt_ = false;
  DWORD (*tickSource_)() = nullptr;
};

// The last bar made; null when there is none.
CFreehandLEDPropBar* GetFreehandLEDPropBar();
