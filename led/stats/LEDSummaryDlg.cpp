/*
 * Shows the program's LED summary in a list box inside a modeless dialog. DialogProc reaches the
 * object through the pointer that WM_INITDIALOG stores in DWLP_USER, and both ways of teardown,
 * the destructor and WM_NCDESTROY, withdraw the registered summary window. FillSummaryList
 * rebuilds the shared summary and copies its lines into the list, so it needs the list handle that
 * OnInitDialog fetches.
 */
#include "led/stats/LEDSummaryDlg.h"

#include <algorithm>
#include <cstring>

#include "core/logs/TimedTrace.h"
#include "led/stats/LEDSummary.h"
#include "led/stats/StatsUpdate.h"
#include "platform/dialogs/Dialog.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "render/OutputRendering.h"

namespace {

constexpr const char* kEmptyEntry = "LED Summary Table";

// The list font: "Courier New", 14 logical units high, the rest defaults.
HFONT CreateListFont() {
  LOGFONT font;
  std::memset(&font, 0, sizeof font);
  font.lfHeight = 14;
  font.lfCharSet = ANSI_CHARSET;
  std::strncpy(font.lfFaceName, "Courier New", sizeof font.lfFaceName - 1);
  return CreateFontIndirect(&font);
}

}  // namespace

CLEDSummaryDlg::CLEDSummaryDlg(HWND parent) {
  HWND dialog = CreateDialogParam(nullptr, MAKEINTRESOURCE(kLEDSummaryDialogId), parent,
                                  &DialogProc, reinterpret_cast<LPARAM>(this));
  // On failure the object stays without a window or a list, and FillSummaryList then answers 0.
  if (!dialog) return;
  // The object takes the dialog's window: its messages pass through
  // CWnd::WindowProc on to the dialog procedure below.
  SubclassWindow(dialog);
  SetLEDSummaryWindow(this);
}

CLEDSummaryDlg::~CLEDSummaryDlg() {
  if (GetLEDSummaryWindow() == this) SetLEDSummaryWindow(nullptr);
  HWND window = dialog_;
  dialog_ = nullptr;
  if (window && ::IsWindow(window)) {
    // Clearing the user data first makes DialogProc answer FALSE to the messages DestroyWindow
    // sends, so none of them reaches the object while it is being destroyed.
    SetWindowLongPtr(window, DWLP_USER, 0);
    ::DestroyWindow(window);
  }
  // The list box uses the font without owning it, so the font goes after the window.
  if (font_) DeleteObject(font_);
}

INT_PTR CLEDSummaryDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    auto* self = reinterpret_cast<CLEDSummaryDlg*>(lParam);
    SetWindowLongPtr(dialog, DWLP_USER, lParam);
    self->dialog_ = dialog;
    self->OnInitDialog();
    return FALSE;
  }
  auto* self = reinterpret_cast<CLEDSummaryDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  // Messages such as WM_SETFONT can come before WM_INITDIALOG has stored the pointer.
  if (!self) return FALSE;
  switch (msg) {
    case WM_SIZE:
      self->OnSize(LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam)));
      return TRUE;
    case WM_COMMAND:
      // Enter and Escape (IDOK, IDCANCEL) leave the pane open; a change of
      // the list's selection needs nothing.
      return TRUE;
    // Also reached when the parent takes the window down first; the cleared handles then keep
    // OnSize, FillSummaryList and the destructor off the dead window.
    case WM_NCDESTROY:
      if (GetLEDSummaryWindow() == self) SetLEDSummaryWindow(nullptr);
      self->dialog_ = nullptr;
      self->list_ = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}

void CLEDSummaryDlg::OnInitDialog() {
  list_ = GetDlgItem(dialog_, kLEDSummaryListId);
  font_ = CreateListFont();
  if (list_ && font_) ::SendMessage(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), 1);
}

void CLEDSummaryDlg::OnSize(int cx, int cy) {
  if (!list_ || !::IsWindow(list_)) return;
  RECT pane{};
  RECT list{};
  ::GetWindowRect(dialog_, &pane);
  ::GetWindowRect(list_, &list);
  // The list's present left offset serves as the margin on all sides: an offset of 7 in a pane of
  // 200 by 100 gives a list of 186 by 86 at (7, 7). A pane smaller than both margins gives a size
  // of 0, not a negative one.
  const int d = static_cast<int>(list.left - pane.left);
  ::MoveWindow(list_, d, d, std::max(0, cx - 2 * d), std::max(0, cy - 2 * d), TRUE);
}

int CLEDSummaryDlg::FillSummaryList() {
  if (IsRenderingForOutput() || !list_) return 0;
  CTimedTrace trace("CLEDSummaryDlg::FillSummaryList", "");
  ::SendMessage(list_, LB_RESETCONTENT, 0, 0);
  CLEDSummary& summary = GetLEDSummary();
  summary.BuildLEDSummary(true);
  if (summary.IsEmpty()) {
    ::SendMessage(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kEmptyEntry));
    return 1;
  }
  for (int i = 0; i < summary.GetLineCount(); ++i) {
    const std::string line = summary.GetLine(i);
    ::SendMessage(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  }
  return summary.GetLineCount();
}
