// CDynShadowPropBar: the bar "Dynamic Shadow" (33085) of the dynamic shadow
// tool: spread (9038), horizontal and vertical shift (6134, 6135), relief
// (7647), the units switch (25399: percentages of the effect size, or
// lengths), colour (6540), mitered and rounded corners (2516, 2515),
// Remove (7726), Preview (18000) and Done (23366).
//
// The bar keeps the record as it was when the tool started. Starting
// switches the shadow on with one step; every preview takes the previous
// step back and applies the settings to that record, so one step stays;
// Done does the same inside one step "Update Shadow" (for every part of a
// group the tool started on) and ends the tool. Typed values are previewed
// on the 200 ms timer once the property-bar update delay has passed since
// the last keystroke, never while the tool drags.
//
// Ownership: the bar owns its colour well; the tool is not owned.
// User-interface thread only.
#pragma once

#include "effects/DynEffectSettings.h"
#include "ui/propbars/effects/TimedPreviewPropBar.h"

constexpr int kDsAmount = 9038;
constexpr int kDsShiftX = 6134;
constexpr int kDsShiftY = 6135;
constexpr int kDsRelief = 7647;
constexpr int kDsUnits = 25399;
constexpr int kDsColor = 6540;
constexpr int kDsMitered = 2516;
constexpr int kDsRounded = 2515;
constexpr int kDsRemove = CTimedPreviewPropBar::kRemoveCommand;
constexpr int kDsPreview = CTimedPreviewPropBar::kPreviewCommand;
constexpr int kDsDone = kPropBarApplyCommand;

class CDynShadowPropBar : public CTimedPreviewPropBar {
 public:
  CDynShadowPropBar();
  ~CDynShadowPropBar() override;

  void CreateItems() override;
  int GetToolCommand() override { return 33085; }
  int GetHelpID() override { return 592; }
  std::string GetHelpTopic() override { return "c/IDH_DYNAMIC_SHADOW"; }
  void UpdateBar() override;
  void ControlsToValues() override;
  void Setting(CWnd* control) override;
  void OnApply() override;
  void OnPreview() override;
  bool OnBarCommand(UINT id) override;
  int SetObject(CBaseGraphic* graphic, bool refresh) override;
  int OnSelChange(WPARAM kind, LPARAM graphic) override;

  // The tool starts: the record is kept and the shadow switched on with
  // one step "Dyn Shadow Change".
  void BeginEditing();
  void OnTimerAt(DWORD now) override;
  // The tool's drag: no timed previews meanwhile.
  void SetDragging(bool on) { dragging_ = on; }
  // A spread drag's length shown in the spread box.
  void ShowSpread(float length);
  // The units switch: percentages of the effect size, or lengths.
  void ToggleUnits();
  void Remove();

  bool IsAbsoluteUnits() const { return absolute_; }
  bool IsPreviewMade() const { return previewMade_; }

 protected:
  DWORD* CornerOptions() override;

 private:
  // Applies the settings: in the group form inside "Update Shadow", to
  // every part of the remembered group.
  void ApplySettings(bool groupForm);
  void ApplyUnits();
  // A box's value as the record's (percent or length) and back.
  float BoxToValue(int id) const;
  void ValueToBox(int id, float value);

  DynEffectSettings working_;
  bool applying_ = false;
  bool filling_ = false;
  bool committed_ = false;
  bool absolute_ = false;
  bool previewMade_ = false;
  bool dragging_ = false;
  // The previous preview is being taken back.
  bool undoing_ = false;
};

// The program's Dynamic Shadow bar, or null.
CDynShadowPropBar* GetDynShadowPropBar();
