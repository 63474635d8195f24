// What the freehand LED tool reads from and writes to its property bar:
// the bar's numeric items (spacing factor, clearance, run gap, runs, can
// depth, parallel rotation, face material), the module change notice and
// the bar's refresh. The property bar implements it; there is one bar for
// the whole run of the program, reached through the program-wide pointer
// below (null while no bar exists, and the tool then leaves the bar
// alone). User-interface thread only.
#pragma once

#include <string>

#include "geometry/frect.h"

class CEditTool;
class CGraphic;
class CLEDModule;
struct FaceMaterial;

// The show command of the freehand LED bar (also its help context): the
// tool asks the frame to show the bar with it.
constexpr int kFreehandLEDBarShowCommand = 33092;

class CFreehandLEDBarValues {
 public:
  virtual ~CFreehandLEDBarValues() = default;

  // The bar's spacing divided by the module's maximum centre-to-centre
  // spacing (1 when the bar's module is unknown).
  virtual float GetSpacingAdjustFactor() = 0;
  virtual float GetClearance() = 0;
  virtual void SetClearance(float value) = 0;
  virtual float GetRunGap() = 0;
  virtual void SetRunGap(float value) = 0;
  // "Number of Runs".
  virtual int GetRuns() = 0;
  virtual void SetRuns(int value) = 0;
  virtual float GetCanDepth() = 0;
  // The rotation of the parallel rows, radians.
  virtual double GetRotation() = 0;
  virtual void SetRotation(double radians) = 0;
  // The face material chosen on the bar (empty for none).
  virtual std::string GetFaceMaterial() = 0;
  // "Stroke:" (the letters' measured stroke width) and "Actual Run Gap: ".
  virtual void SetStroke(float value) = 0;
  // The stroke width shown; 0 where the bar shows none.
  virtual float GetStroke() { return 0.0f; }
  virtual void SetActualRunGap(float value) = 0;
  // The bounds of the tool's letter, from which the bar computes its
  // automatic values.
  virtual void SetLetterBounds(const FRECT& bounds) = 0;
  // The "Locked" check: on, the Stroke, Clearance, Run Gap and Runs items
  // are disabled.
  virtual void SetLocked(bool locked) = 0;
  // The bar's Spacing (the module's centre-to-centre distance).
  virtual void SetSpacing(float value) = 0;
  // The tool's module changed: the bar shows its values.
  virtual void OnModuleChanged(const CLEDModule& module) = 0;
  // The bar reads the tool's state again.
  virtual void UpdateBar() = 0;
  // "Actual Run Gap Used" as the bar shows it.
  virtual float GetActualRunGap() { return 0; }
  // The "Locked" check is on.
  virtual bool IsLocked() { return false; }
  // The module chosen on the bar; null when the bar has none.
  virtual const CLEDModule* GetBarModule() { return nullptr; }
  // The bar's Spacing item ("Spacing Adjustment"); 0 when it has none.
  virtual float GetSpacing() { return 0; }
  // The side-light check of the bar's module at the can depth (mm).
  virtual bool ConfigSideLighting(float depthMM) {
    (void)depthMM;
    return true;
  }
  // Stores the grid settings of the bar's module.
  virtual void SaveGridSettings(float clearance, float runGap, float spacing) {
    (void)clearance;
    (void)runGap;
    (void)spacing;
  }
  // The bar forgets which edit item was being changed.
  virtual void ForgetEditingItem() {}
  // The tool attaches itself when it starts and detaches (null) when it
  // ends; the bar's notifications and queries go to it.
  virtual void AttachTool(CEditTool* tool) { (void)tool; }

  // ---- What the tool's channel change and teardown ask of the bar; a bar
  // without the item does nothing.
  // The luminance (cd/m2) of the populated letter; 0 where the bar
  // computes none.
  virtual float CalcLetterCDM2(CGraphic* letter) {
    (void)letter;
    return 0.0f;
  }
  // The face material chosen in the bar's face-material list into out;
  // false when the bar has no list (out untouched). The list's first entry
  // stands for none: a blank record.
  virtual bool GetSelectedFaceMaterial(FaceMaterial& out) {
    (void)out;
    return false;
  }
  // Stops the timer of a pending delayed notification and forgets its id.
  virtual void StopPendingNotifyTimer() {}
  // The limits of the can-depth box; 10000000 for a limit means none.
  virtual void SetCanDepthLimits(float lower, float upper) {
    (void)lower;
    (void)upper;
  }
  // The automatic clearance and run gap for the letter (knowing whether
  // it already holds modules), applied when they changed.
  virtual void RecalcAutoClearanceRunGap(bool letterHasModules) { (void)letterHasModules; }
  // The bar's absolute spacing.
  virtual void SetSpacingAdjustAbs(float value) { (void)value; }
  // The bar's module lists filled again.
  virtual void RefreshModuleLists() {}
  // The bar's module list dropped down, with the keyboard in it.
  virtual void DropDownModuleList() {}

  // ---- The luminance of the letter; a bar without the items answers 0
  // and ignores the values.
  // The face chosen in the face-material list; null for none ("Face") or
  // without a list.
  virtual const FaceMaterial* GetSelectedFace() { return nullptr; }
  // Selects the list's entry equal to the face ("Face" without one).
  virtual void SelectFace(const FaceMaterial& face) { (void)face; }
  // "Candelas / sq meter", the target luminance; 0 for none.
  virtual float GetTargetCDM2() { return 0; }
  virtual void SetTargetCDM2(float value) { (void)value; }
  // Enables or disables the "Candelas / sq meter" item; blank empties its
  // text.
  virtual void EnableTargetCDM2(bool enable, bool blank) {
    (void)enable;
    (void)blank;
  }
  // The letter's luminance with the bar's face and can depth; logIt writes
  // the summary lines of the developer logs.
  virtual float CalcLuminance(CGraphic* letter, bool logIt) {
    (void)logIt;
    return CalcLetterCDM2(letter);
  }
  // Run gap, clearance, run count and spacing from the module's PT ratio
  // at the can depth (or its side-light settings), shown in the bar.
  virtual void CalcSettingsFromPT() {}
  // "Number of Runs" as the float the bar keeps.
  virtual float GetRunCount() { return static_cast<float>(GetRuns()); }
  // Stores the run count and shows clearance = (stroke ÷ runs) ÷ 2 and run
  // gap = stroke ÷ runs.
  virtual void SetRunCount(float runs) { SetRuns(static_cast<int>(runs)); }
  virtual void SetStrokeCircle(float value) { (void)value; }
  // The values the tool's drawing and mouse handling read: the power-supply
  // mode, the target density with its tolerance, the stroke circle's
  // diameter and the PT ratio.
  virtual bool GetPowerSupplyMode() { return false; }
  virtual float GetTargetDensity() { return 10.0f; }
  virtual float GetTargetTolerance() { return 0.5f; }
  virtual float GetStrokeCircle() { return 0.0f; }
  virtual float GetPTRatio() { return 0.0f; }
  virtual void SetCanDepth(float value) { (void)value; }
  // The bar's PT ratio (as the last look-up left it).
  virtual void SetPTRatio(float value) { (void)value; }
  // The value typed in the item's edit box; false (value untouched) when
  // the bar has no such box.
  virtual bool ReadItemBox(int id, float& value) {
    (void)id;
    (void)value;
    return false;
  }
};

// The program's freehand LED bar; null when there is none.
CFreehandLEDBarValues* GetFreehandLEDBar();
void SetFreehandLEDBar(CFreehandLEDBarValues* bar);
