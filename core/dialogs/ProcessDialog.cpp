/*
 * Runs the progress dialog of long operations, which stay on the calling thread and pump the
 * dialog's messages themselves. Pressing Cancel only sets a program-wide mark; the dialog stays
 * open until the operation sees the mark in an update's answer and closes it. The free functions
 * work on any dialog handle, while the class owns one dialog and adds step counting and
 * sub-ranges. One further static remembers the newest dialog, so that an abandoned command can
 * have it closed.
 */
#include "core/dialogs/ProcessDialog.h"

#include <algorithm>
#include <atomic>

#include "core/ExceptionFilters.h"
#include "platform/dialogs/Dialog.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"

namespace {

// Set by the dialog's Cancel button; atomic, as a worker may look at it.
std::atomic<bool>& Cancelled() {
  static std::atomic<bool> cancelled{false};
  return cancelled;
}

INT_PTR ProcessDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
    // The dialog is not destroyed here, as the running operation still holds its handle and goes
    // on updating it.
    Cancelled() = true;
    return TRUE;
  }
  return FALSE;
}

}  // namespace

bool ProcessDialogIsCancelled() { return Cancelled(); }

void ProcessDialogSetCancelled(bool cancelled) { Cancelled() = cancelled; }

namespace {

// The dialog made last and not yet closed.
HWND& OpenDialog() {
  static HWND dialog = nullptr;
  return dialog;
}

}  // namespace

HWND CreateProcessDialog(HWND owner, const char* caption, const char* stage, int range) {
  // A command abandoned by the exception guard closes the dialog it left.
  SetAbandonedCommandCloser([] {
    // The closer runs outside the operation that made the dialog, so it looks up the current
    // handle instead of capturing one.
    if (HWND open = GetOpenProcessDialog()) CloseProcessDialog(open);
  });
  // Cleared before the dialog exists, because the stage and range updates below already pump
  // messages and could take a Cancel press that must not be lost.
  Cancelled() = false;
  HWND dialog = CreateDialogParam(nullptr, "PROCESS", owner, ProcessDialogProc, 0);
  if (!dialog) return nullptr;
  ProcessDialogSetCaption(dialog, caption);
  ProcessDialogSetStage(dialog, stage);
  ProcessDialogSetRange(dialog, range);
  OpenDialog() = dialog;
  return dialog;
}

void CloseProcessDialog(HWND dialog) {
  // Closing an older dialog leaves the record of a newer one in place. The IsWindow test makes a
  // second close of a destroyed window harmless.
  if (dialog && dialog == OpenDialog()) OpenDialog() = nullptr;
  if (dialog && IsWindow(dialog)) DestroyWindow(dialog);
}

HWND GetOpenProcessDialog() {
  HWND dialog = OpenDialog();
  return dialog && IsWindow(dialog) ? dialog : nullptr;
}

bool ProcessDialogPump(HWND dialog) {
  if (!dialog) return Cancelled();
  MSG msg;
  // Takes at most one message, so an update stays short however full the queue is. It is sent to
  // msg.hwnd and not to the dialog, since it may belong to a child control such as the Cancel
  // button.
  if (PeekMessage(&msg, dialog, 0, WM_USER, PM_REMOVE))
    SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
  return Cancelled();
}

HWND ProcessDialogGetMeter(HWND dialog) {
  return dialog ? GetDlgItem(dialog, kProcessMeterId) : nullptr;
}

HWND ProcessDialogGetStageText(HWND dialog) {
  return dialog ? GetDlgItem(dialog, kProcessStageId) : nullptr;
}

bool ProcessDialogSetStage(HWND dialog, const char* text) {
  if (!dialog) return Cancelled();
  if (HWND stage = ProcessDialogGetStageText(dialog)) SetWindowText(stage, text ? text : "");
  return ProcessDialogPump(dialog);
}

void ProcessDialogSetCaption(HWND window, const char* text) {
  if (window) SetWindowText(window, text ? text : "");
}

bool ProcessDialogSetRange(HWND dialog, int range) {
  if (!dialog) return Cancelled();
  if (HWND meter = ProcessDialogGetMeter(dialog)) SendMessage(meter, kMeterSetRange, 0, range);
  return ProcessDialogPump(dialog);
}

bool ProcessDialogSetPos(HWND dialog, int position) {
  if (!dialog) return Cancelled();
  if (HWND meter = ProcessDialogGetMeter(dialog)) SendMessage(meter, kMeterSetPos, 0, position);
  return ProcessDialogPump(dialog);
}

void ProcessDialogStep(HWND dialog) {
  if (HWND meter = ProcessDialogGetMeter(dialog)) SendMessage(meter, kMeterStep, 0, 0);
}

CProcessDialog::CProcessDialog(HWND parent, const char* caption, const char* stage, int range)
    : window_(CreateProcessDialog(parent, caption, stage, range)) {}

CProcessDialog::~CProcessDialog() { CloseProcessDialog(window_); }

// Without a window the answer is 0 even if the shared mark is set, unlike the free functions,
// which answer the mark for a null dialog.
int CProcessDialog::CancelState() const { return window_ && ProcessDialogIsCancelled() ? 1 : 0; }

int CProcessDialog::Advance() {
  if (!window_) return 0;
  ++position_;
  if (subSteps_ > 0) {
    // After SetSubRange(4, 20, 60), four calls put the bar at 30, 40, 50 and 60; further calls
    // stay at 60 because the count is capped. The product is formed in long long so that wide
    // spans with many steps do not overflow.
    subDone_ = std::min(subDone_ + 1, subSteps_);
    const long long span = static_cast<long long>(subEnd_ - subStart_) * subDone_ / subSteps_;
    ProcessDialogSetPos(window_, subStart_ + static_cast<int>(span));
    ProcessDialogPump(window_);
    return CancelState();
  }
  ProcessDialogStep(window_);
  ProcessDialogPump(window_);
  return CancelState();
}

int CProcessDialog::SetCaption(const char* text) {
  if (!window_) return 0;
  ProcessDialogSetCaption(window_, text);
  ProcessDialogPump(window_);
  return CancelState();
}

int CProcessDialog::SetStage(const char* text) {
  if (!window_) return 0;
  ProcessDialogSetStage(window_, text);
  return CancelState();
}

int CProcessDialog::SetSubRange(int steps, int start, int end) {
  // A step count of 0 or less switches the sub-range off, which also keeps Advance from dividing
  // by zero.
  subSteps_ = steps > 0 ? steps : 0;
  subStart_ = start;
  subEnd_ = end;
  subDone_ = 0;
  if (!window_) return 0;
  ProcessDialogSetPos(window_, start);
  return CancelState();
}

int CProcessDialog::SetRange(int range) {
  // Ended before the window test, so the sub-range is dropped even when there is no dialog.
  subSteps_ = 0;
  if (!window_) return 0;
  position_ = 0;
  ProcessDialogSetRange(window_, range);
  return CancelState();
}
