/*
 * Drives a modeless dialog by sending messages to its controls and taking at most one queued
 * message per update. Two function-local statics are shared by all dialogs: the cancel mark and
 * the handle of the dialog made last. The dialog procedure sets the mark, the updates that pump
 * return it, and CreateProcessDialog clears it. ProcessDialogStep and ProcessDialogSetSubRange do
 * not pump, so a loop built on them alone gives Cancel no chance to act.
 */
#include "ui/ProcessDialog.h"

#include "core/LibInit.h"
#include "platform/dialogs/Dialog.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "ui/MeterWindow.h"

namespace {

bool& Cancelled() {
  static bool cancelled = false;
  return cancelled;
}

}  // namespace

bool ProcessDialogIsCancelled() { return Cancelled(); }

void ProcessDialogSetCancelled(bool cancelled) { Cancelled() = cancelled; }

bool ProcessDialogPump(HWND dialog) {
  if (!dialog) return Cancelled();
  MSG msg;
  // The filter on the dialog handle also matches its child windows, so mouse input for the Cancel
  // button is taken here. A click is at least a press and a release, so the mark can appear some
  // updates after it.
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

void ProcessDialogSetSubRange(HWND window, int start, int end) {
  if (HWND meter = ProcessDialogGetMeter(window)) {
    // Packs both ends into one value, each cut to 16 bits: 25 and 50 give 50 * 65536 + 25 =
    // 3276825.
    LPARAM words = static_cast<LPARAM>((start & 0xFFFF) | ((end & 0xFFFF) << 16));
    SendMessage(meter, kMeterSubRange, 1, words);
  }
}

namespace {

constexpr int kHideMeterRange = -123;

HWND& OpenDialog() {
  static HWND dialog = nullptr;
  return dialog;
}

// Cancel sets the mark; the dialog stays until its owner destroys it.
INT_PTR ProcessDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
    ProcessDialogSetCancelled(true);
    return TRUE;
  }
  // Covers a dialog that goes away by itself, for example with its owner. The comparison keeps the
  // handle of a newer dialog when an older one is destroyed.
  if (msg == WM_DESTROY && OpenDialog() == dialog) OpenDialog() = nullptr;
  return FALSE;
}

}  // namespace

HWND CreateProcessDialog(HWND owner, const char* caption, const char* stage, int range,
                         const char* templateName, bool hideCancel) {
  // Must come before the dialog is made: creation fails when a template holds a control of an
  // unregistered window class.
  RegisterMeterClass();
  HWND dialog = CreateDialogParam(GetResourceInstance(), templateName ? templateName : "PROCESS",
                                  owner, ProcessDialogProc, 0);
  if (!dialog) return nullptr;
  if (hideCancel) {
    if (HWND cancel = GetDlgItem(dialog, IDCANCEL)) ShowWindow(cancel, SW_HIDE);
  }
  SetWindowText(dialog, caption ? caption : "");
  SetDlgItemText(dialog, kProcessStageId, stage ? stage : "");
  HWND meter = ProcessDialogGetMeter(dialog);
  RECT frame{};
  GetWindowRect(dialog, &frame);
  int width = frame.right - frame.left, height = frame.bottom - frame.top;
  if (range == kHideMeterRange) {
    if (meter) {
      RECT m{};
      GetWindowRect(meter, &m);
      ShowWindow(meter, SW_HIDE);
      // The height now ends at the meter's top edge: a dialog top of 100 and a meter top of 180
      // leave 80 pixels.
      height = m.top - frame.top;
    }
  } else if (meter) {
    SendMessage(meter, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
    SendMessage(meter, kMeterSetRange, 0, range);
  }
  RECT centre{0, 0, 0, 0};
  if (owner && IsWindow(owner)) GetWindowRect(owner, &centre);
  // An owner from 200 to 1000 and a width of 300 give 200 + (800 - 300) / 2 = 450. Without a valid
  // owner the rectangle is all zero, the results are negative and the dialog lands at 0, 0.
  int x = centre.left + ((centre.right - centre.left) - width) / 2;
  int y = centre.top + ((centre.bottom - centre.top) - height) / 2;
  SetWindowPos(dialog, nullptr, x < 0 ? 0 : x, y < 0 ? 0 : y, width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(dialog, SW_SHOW);
  UpdateWindow(dialog);
  // A failed creation returns before this point and leaves the earlier mark and open handle as
  // they were.
  ProcessDialogSetCancelled(false);
  OpenDialog() = dialog;
  return dialog;
}

void DestroyProcessDialog(HWND dialog) {
  if (!dialog) return;
  if (OpenDialog() == dialog) OpenDialog() = nullptr;
  // The handle may already be dead if the window went away with its owner.
  if (IsWindow(dialog)) DestroyWindow(dialog);
}

HWND GetOpenProcessDialog() { return OpenDialog(); }
