#include "ui/ProcessDialog.h"

#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"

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
    LPARAM words = static_cast<LPARAM>((start & 0xFFFF) | ((end & 0xFFFF) << 16));
    SendMessage(meter, kMeterSubRange, 1, words);
  }
}
