/*
 * Keeps at most one modeless list window alive and fills its list while the window is being
 * created. Toggle creates or destroys the window, DialogProc loads the default workbook's tests
 * through FillList on WM_INITDIALOG, and both share the handle g_runner, which is null while no
 * window is open.
 */
#include "led/library/LEDPopTestRunnerDlg.h"

#include "core/FormatText.h"
#include "led/edition/PopTestData.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "led/library/LEDPopTestRunnerDlgInternals.h"

namespace led_pop_test_runner_internals {

HWND g_runner = nullptr;

}  // namespace led_pop_test_runner_internals

using led_pop_test_runner_internals::g_runner;

namespace {


}  // namespace

bool CLEDPopTestRunnerDlg::Toggle() {
  if (g_runner) {
    DestroyWindow(g_runner);
    g_runner = nullptr;
    return false;
  }
  // WM_INITDIALOG is handled inside this call, so FillList has already run before g_runner gets
  // its value.
  g_runner = CreateDialogParam(nullptr, "LEDPOPTESTRUNNER", nullptr, &DialogProc, 0);
  if (!g_runner) return false;
  ShowWindow(g_runner, SW_SHOW);
  return true;
}

void CLEDPopTestRunnerDlg::FillList(HWND list, const std::string& workbookPath) {
  PopTestData tests;
  tests.LoadFromWorkbook(workbookPath);
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  const int stops[] = {70, 120, 200, 280};
  // The 4 is the length of the array and must change with it; the stops are dialog units, not
  // pixels.
  SendMessage(list, LB_SETTABSTOPS, 4, reinterpret_cast<LPARAM>(stops));
  SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Module\tDepth\tWidth\tHeight"));
  for (const PopTestRecord& test : tests.records) {
    const char* line = FormatTemp511(
        "%s\t%.0f mm\t%.0f mm\t%.0f mm", test.name.c_str(), static_cast<double>(test.depth),
        static_cast<double>(test.width), static_cast<double>(test.height));
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
  }
}

INT_PTR CLEDPopTestRunnerDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      FillList(GetDlgItem(dialog, kList), PopTestData::DefaultWorkbookPath());
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kRunSelected:
        case kAddCurrent:
          // Running a test and keeping the current population as one are
          // not defined yet: the buttons are there and do nothing.
          return TRUE;
        case IDCANCEL:
          // A modeless dialog is ended with DestroyWindow; EndDialog serves modal ones only.
          DestroyWindow(dialog);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_DESTROY:
      // Closing through Cancel does not pass through Toggle, so the handle is cleared here;
      // otherwise the next Toggle would try to destroy a dead window instead of opening a new one.
      if (g_runner == dialog) g_runner = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}
