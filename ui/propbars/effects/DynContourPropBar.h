// CDynContourPropBar: the bar "Dynamic Contour" (33086) of the dynamic
// contour tool. It edits the offset (7889), shadow spread (6143), the
// group filter size "Globals.GroupContourFilterSize" (6148), stroke width
// (6146), colour (6540), one contour for the group (7650), keep holes
// (7492), the record's spare switch (7847), no fill (6180) and the corner
// style (2514 mitered, 2513 rounded); Remove (7726), Preview (18000) and
// Done (23366).
//
// Editing a single graphic: the contour is switched on with one undo step
// when the bar starts; every preview takes the previous step back and
// applies the settings to the record as it was at the start, so the
// history keeps one contour step however often the user previews; Done
// applies once more in the same way and ends the tool. A typed value is
// previewed on the 200 ms timer once the property-bar update delay (700 ms
// by default) has passed since the last keystroke. A group's members are
// edited together inside one undo step "Group Contour", which rebuilds the
// group's contour when taken back or done again.
//
// Ownership: the bar owns its colour well; the tool is not owned.
// User-interface thread only.
#pragma once

#include <map>

#include "effects/DynEffectSettings.h"
#include "ui/propbars/effects/TimedPreviewPropBar.h"

class CGraphic;
class CGroup;

// The bar's items.
constexpr int kDcOffset = 7889;
constexpr int kDcSpread = 6143;
constexpr int kDcFilter = 6148;
constexpr int kDcStroke = 6146;
constexpr int kDcColor = 6540;
constexpr int kDcSingle = 7650;
constexpr int kDcKeepHoles = 7492;
constexpr int kDcSpare = 7847;
constexpr int kDcNoFill = 6180;
constexpr int kDcMitered = 2514;
constexpr int kDcRounded = 2513;
constexpr int kDcRemove = CTimedPreviewPropBar::kRemoveCommand;
constexpr int kDcPreview = CTimedPreviewPropBar::kPreviewCommand;
constexpr int kDcDone = kPropBarApplyCommand;
constexpr int kDcLockGroup = 6161;
constexpr int kDcCombine = 20013;

class CDynContourPropBar : public CTimedPreviewPropBar {
 public:
  CDynContourPropBar();
  ~CDynContourPropBar() override;

  void CreateItems() override;
  int GetToolCommand() override { return 33086; }
  std::string GetHelpTopic() override { return "IDH_DYNCONTOUR.htm"; }
  void UpdateBar() override;
  void ControlsToValues() override;
  void Setting(CWnd* control) override;
  void OnApply() override;
  void OnPreview() override;
  bool OnBarCommand(UINT id) override;
  int OnSelChange(WPARAM kind, LPARAM graphic) override;

  // The tool starts: the records as they are now are kept, and a single
  // graphic has its contour switched on with one undo step.
  void BeginEditing();
  // The tool ends: no more previews.
  void OnToolEnded();
  // Applies the bar to the graphic or the group (see above).
  void UpdateContour(bool preview);
  // The timer's tick at the time now: a pending edit older than the
  // property-bar update delay is previewed.
  void OnTimerAt(DWORD now) override;
  // The drag of the tool shows its offset.
  void ShowOffset(float offset);
  // After a drag: the graphic takes its soft shadow back, then a preview.
  void AfterDrag();
  // The corner buttons (rounded 0x10, mitered 0x20) are usable only
  // without a dynamic outline and without a stroke.
  bool CornersEnabled() const;

  bool IsPreviewApplied() const { return previewApplied_; }
  // The summary of a group's members: offset, spread and stroke width.
  const DynEffectSettings& GetSummary() const { return summary_; }

 protected:
  DWORD* CornerOptions() override;

 private:
  void SetOnParts(DWORD pf6, bool on);
  CColor6 ChosenColor(const DynEffectSettings& record) const;

  DynEffectSettings summary_;
  DynEffectSettings original_;
  // Each member's record when the group edit started.
  std::map<CGraphic*, DynEffectSettings> memberOriginals_;
  bool closing_ = false;
  bool skipUpdate_ = false;
  bool previewApplied_ = false;
  bool filling_ = false;
  // Which summary values were typed (a group edit leaves the others).
  bool offsetTyped_ = false;
  bool spreadTyped_ = false;
  bool strokeTyped_ = false;
};

// The program's Dynamic Contour bar, or null.
CDynContourPropBar* GetDynContourPropBar();
