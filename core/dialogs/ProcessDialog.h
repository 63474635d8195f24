// Updates of the process dialog of long operations: a modeless dialog with a
// stage text (control 414), a meter window (control 164) and a Cancel
// button. Every update dispatches one pending message of the dialog, so that
// Cancel works while the operation runs, and answers whether Cancel was
// pressed. A null dialog makes an update do nothing but answer.
// User-interface thread only.
#pragma once

#include "core/dialogs/StatusMeter.h"  // the meter window messages
#include "platform/windows/WinTypes.h"

constexpr int kProcessStageId = 414;
constexpr int kProcessMeterId = 164;


// Makes the modeless process dialog (template "PROCESS") over the owner
// (may be null) with the caption, the stage text and the meter's range,
// and clears the cancel mark. Null when the dialog cannot be made.
HWND CreateProcessDialog(HWND owner, const char* caption, const char* stage, int range);
// Destroys a dialog made by CreateProcessDialog; a null dialog is ignored.
void CloseProcessDialog(HWND dialog);
// The process dialog made last and not yet closed; null when none is open.
HWND GetOpenProcessDialog();

// Takes one message for the dialog (messages 0 to WM_USER) from the queue
// and hands it to its window; answers the cancel mark.
bool ProcessDialogPump(HWND dialog);
bool ProcessDialogIsCancelled();
// The dialog procedure sets the mark when Cancel is pressed; a new dialog
// clears it.
void ProcessDialogSetCancelled(bool cancelled);
bool ProcessDialogSetStage(HWND dialog, const char* text);
void ProcessDialogSetCaption(HWND window, const char* text);
bool ProcessDialogSetRange(HWND dialog, int range);
bool ProcessDialogSetPos(HWND dialog, int position);
void ProcessDialogStep(HWND dialog);
HWND ProcessDialogGetMeter(HWND dialog);
HWND ProcessDialogGetStageText(HWND dialog);

// The process dialog as an object for those who own one: made and shown by
// the constructor (its parent, caption, stage text and range 0..range, step
// 1), made the current process dialog, destroyed with the object. Every
// update pumps one message of the dialog and answers the cancel state, 0
// when the dialog could not be made.
class CProcessDialog {
 public:
  CProcessDialog(HWND parent, const char* caption, const char* stage, int range);
  ~CProcessDialog();
  CProcessDialog(const CProcessDialog&) = delete;
  CProcessDialog& operator=(const CProcessDialog&) = delete;

  HWND GetWindow() const { return window_; }
  bool IsOpen() const { return window_ != nullptr; }
  // The bar one step on; inside a sub-range, one step of it.
  int Advance();
  // Maps the next `steps` steps onto bar positions start ... end (the bar
  // stands at start); SetRange ends the sub-range.
  int SetSubRange(int steps, int start, int end);
  int SetCaption(const char* text);
  int SetStage(const char* text);
  int SetRange(int range);
  // The bar's position: the steps since the range was last set.
  int GetPos() const { return position_; }

 private:
  int CancelState() const;

  HWND window_ = nullptr;
  int position_ = 0;
  int subSteps_ = 0;  // 0: no sub-range
  int subStart_ = 0;
  int subEnd_ = 0;
  int subDone_ = 0;
};
