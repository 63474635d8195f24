// CColorPropBar: the dockable bar "Job Palette" (bar id 1066) that sets
// the fill and the stroke of the selected graphic without a change of
// tool. Left to right: the job palette list (the layout's working palette),
// the fill and stroke wells, the three line-join buttons, the three end-cap
// buttons, the stroke-behind toggle, the stroke-width list ("PENWIDTH.DAT")
// with its drag control and the buttons that add the typed width to the
// list and delete the shown one, and the clear-stroke button. It belongs to no tool: it follows
// the selection through the property-bar notifiers and stays shown while
// tools change; the frame makes exactly one.
//
// Every change to graphics is one undo step, applied to each part of the
// shown graphic in turn (a graphic is its own only part, a group yields its
// members). A width drag is one step from the width at the press to the
// final width. The bar owns its controls. User-interface thread only.
#pragma once

#include <memory>
#include <vector>

#include "ui/propbars/PropBar.h"

class CBaseGraphic;
class CColorPickCtrl;
class CEditBox;
class CGraphic;
class CSetStrokeWidthAction;
class CStrokeWidthComboBox;
class CValueDragCtrl;
class CVinylColorComboBox;

class CColorPropBar : public CPropBar {
 public:
  static constexpr UINT kCreationId = 1066;
  static constexpr int kShowCommand = 23656;
  // Items and commands.
  static constexpr int kJobList = 4524;
  static constexpr int kFillWell = 9094;
  static constexpr int kStrokeWell = 19074;
  static constexpr int kJoinMiter = 23984;
  static constexpr int kJoinRound = 23988;
  static constexpr int kJoinBevel = 23989;
  static constexpr int kCapFlat = 25062;
  static constexpr int kCapSquare = 25064;
  static constexpr int kCapRound = 25063;
  static constexpr int kStrokeBehind = 24010;
  static constexpr int kStrokeWidth = 10053;
  static constexpr int kWidthDrag = 7945;
  static constexpr int kAddPenWidth = 23772;
  static constexpr int kDeletePenWidth = 23773;
  static constexpr int kClearStroke = 25262;
  // The diagnostic mode's read-only status box, which shows the active
  // store's write counters.
  static constexpr int kStatusBox = 6192;

  CColorPropBar();
  ~CColorPropBar() override;

  // The bar window in the frame, docked at the bottom by the frame, with
  // its items; 1, or -1 when the window cannot be made.
  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void CreateItems() override;
  // Not a tool's bar: the frame never swaps it with the tool bars.
  bool IsPropertyBar() const override { return false; }
  void ClearSelection() override { shown_ = nullptr; }
  // The shown graphic's fill, stroke and width into the controls; empty
  // wells and no width without one.
  void UpdateBar() override;
  void OnActivate(int, WPARAM, LPARAM) override {}
  // The typed width onto the shown graphic as one step.
  void Apply(CWnd* control, int reason) override;
  void ApplyFocused() override { Apply(nullptr, 0); }
  // A valid graphic (null too) becomes the shown one; 1.
  int SetObject(CBaseGraphic* graphic, bool refresh) override;
  int OnSelChange(WPARAM kind, LPARAM graphic) override;
  bool OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  bool OnBarCommand(UINT id) override;
  bool OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;

  // The width (inches, layout units) onto every part; with undo one step
  // "Set Stroke Width". A part without a stroke colour is stroked black.
  void SetStrokeWidth(float width, bool undo);
  // The drag control's steps: phase 3 press, 0 move, 1 repeat, 2 release.
  void OnStrokeWidthChange(int delta, int phase);
  // Toggles drawing the stroke behind the fill on every part, one step;
  // the new state becomes the default of new graphics.
  void ToggleStrokeBehind();
  // Sends the layout editor the colour-picked message with an empty stroke.
  void ClearStroke();
  // The typed width (display units) appended to the pen widths, or the
  // first pen width shown as the typed text removed; the file is written
  // (a message when it cannot be) and the list read back from it.
  void AddPenWidth();
  void DeletePenWidth();
  const std::vector<float>& GetPenWidths() const { return penWidths_; }
  CStrokeWidthComboBox* GetWidthList() const { return widthList_.get(); }
  // Makes the fill (or the stroke) well the active one.
  void OpenColorWell(bool fill);
  void OpenColorDialog() {}
  // Chooses entry i of the job palette list: the fill of the selection, or
  // with Ctrl the layout's background.
  void ChooseJobColor(int index, bool ctrl);
  // Refills the job palette list from the working palette and selects the
  // shown graphic's fill colour there.
  void RefillJobList();

  // The width of the graphic as the bar shows it: the active stroke's
  // width in layout units, 0 for no graphic or one that is no part.
  static float GetStrokeWidthSel(CBaseGraphic* graphic);

  CBaseGraphic* GetShownGraphic() const { return shown_; }
  // Null outside the diagnostic mode.
  CEditBox* GetStatusBox() const { return statusBox_; }
  CColorPickCtrl* GetFillWell() const { return fillWell_.get(); }
  CColorPickCtrl* GetStrokeWell() const { return strokeWell_.get(); }
  CVinylColorComboBox* GetJobList() const { return jobList_.get(); }
  bool IsJobPaletteShown() const { return jobPaletteShown_ != 0; }
  // From now on every show and hide of the bar is written to
  // "JobPaletteShown" (the frame calls it once it placed the bar).
  void TrackShown() { trackShown_ = true; }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  // Whether the command's button is checked for the shown graphic.
  bool IsChecked(int command) const;
  // Strokes hidden: asks whether to show them.
  void CheckStrokesShown();
  // The join, cap or stroke-behind change, one CStrokeAction or flag action
  // per part inside one named group.
  void ChangeParts(unsigned nameId, int command, bool batched);
  // The pen widths into the file and back into the list.
  void StoreAndRefillPenWidths();

  CBaseGraphic* shown_ = nullptr;
  std::unique_ptr<CColorPickCtrl> fillWell_;
  std::unique_ptr<CColorPickCtrl> strokeWell_;
  std::unique_ptr<CVinylColorComboBox> jobList_;
  std::unique_ptr<CStrokeWidthComboBox> widthList_;
  std::unique_ptr<CValueDragCtrl> widthDrag_;
  std::vector<float> penWidths_;
  bool trackShown_ = false;
  int jobPaletteShown_ = 1;
  bool itemsAdded_ = false;
  CEditBox* statusBox_ = nullptr;  // the bar's item, deleted with its items
  // The width actions of a drag, taken at the press and recorded at the
  // release.
  std::vector<std::pair<CGraphic*, CSetStrokeWidthAction*>> dragActions_;
};

// The frame's one bar; null before it is made.
CColorPropBar* GetColorPropBar();
