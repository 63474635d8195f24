// CTimedPreviewPropBar: what the bars of the dynamic-effect tools share
// (the Dynamic Contour and Dynamic Shadow bars): the colour well, typed
// values previewed on a 200 ms timer once the property-bar update delay
// has passed since the last keystroke, and the messages that reach the
// bar (a click on one of its buttons or check boxes, the timer's tick, a
// colour chosen in the well).
//
// Ownership: the bar owns its colour well. User-interface thread only.
#pragma once

#include "ui/colour/ColorPickCtrl.h"
#include "ui/propbars/PropBar.h"

class CTimedPreviewPropBar : public CPropBar {
 public:
  ~CTimedPreviewPropBar() override;

  // The preview timer, and the commands of the buttons every such bar ends
  // with (Done is Apply).
  static constexpr UINT_PTR kTimerId = 1;
  static constexpr UINT kTimerPeriod = 200;
  static constexpr int kRemoveCommand = 7726;
  static constexpr int kPreviewCommand = 18000;

  // The bar window takes the bar's own name.
  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;

  // Typed values wait for the timer; Enter previews at once.
  void Apply(CWnd* control, int reason) override;
  // The corner buttons toggle their corners, Preview previews, Done
  // applies.
  bool OnBarCommand(UINT id) override;
  // A click on a button or check box goes to OnBarCommand (not while the
  // bar fills its boxes), the timer's tick to OnTimerAt, a colour chosen
  // in the well to a preview.
  bool OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void StopTimer() override;

  // The timer's tick at the time now.
  virtual void OnTimerAt(DWORD now) = 0;
  // The corner buttons: the rounded and the mitered corner exclude each
  // other; a preview follows.
  void ToggleCorner(bool rounded);

  DWORD GetEditTime() const { return editTime_; }
  bool IsTimerRunning() const { return timerId_ != 0; }
  CColorPickCtrl& ColorWell() { return colour_; }

 protected:
  // The corner buttons' ids and the bits they set in the record's options.
  struct CornerButtons {
    int miteredId, roundedId;
    DWORD mitered, rounded;
  };

  // The bar of the command, named as given; it hears of selections
  // through the property-bar notifier while it lives.
  CTimedPreviewPropBar(int barCommand, const char* name, const CornerButtons& corners);

  // The options word the corner buttons change; null while they change
  // nothing.
  virtual DWORD* CornerOptions() = 0;
  // A check box changed: its value into the record, a preview, the bar
  // shown again.
  void OnCheckChanged();

  // The colour well of the id with its tip, 20 pixels square.
  void AddColourWell(int id, const char* tip);
  // A separator, the Mitered and Rounded buttons, a separator, and Remove,
  // Preview and Done.
  void AddCornerAndEndButtons();

  // A value was typed: the time is kept (never 0) and the timer started.
  void MarkEdited();
  // A value typed longer than the property-bar update delay ago waits.
  bool IsEditDue(DWORD now) const;

  DWORD editTime_ = 0;
  UINT_PTR timerId_ = 0;
  CColorPickCtrl colour_;

 private:
  const char* name_;
  const CornerButtons corners_;
};
