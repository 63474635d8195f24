/*
 * Runs one modeless dialog that is hidden rather than destroyed, so its object and handle are
 * reused. ToggleLEDStepByStep makes it on first use and afterwards flips its visibility;
 * DialogProc finds the object through DWLP_USER and passes button clicks to OnCommand, which calls
 * back into the layout through the StepByStepHost functions. Moves and sizes go to the settings as
 * they happen and are read back once, when the dialog is made. Globals.SimplyLEDMode and the check
 * box change together.
 */
#include "led/guide/LEDStepByStepDlg.h"

#include <memory>

#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/RectOps.h"
#include "platform/windows/ScreenMetrics.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/resources/ResourceDialogs.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"

namespace {

// Radians, as host_.turn takes them: plus turns counter-clockwise, minus clockwise.
constexpr float kQuarterTurn = 1.570796327f;

// The commands of the six steps.
constexpr UINT kCmdImport = 152;
constexpr UINT kCmdExport = 153;
constexpr UINT kCmdNodeEdit = 161;
constexpr UINT kCmdExtractionTool = 24931;
constexpr UINT kCmdAutoLayout = 23893;
constexpr UINT kCmdLoadTitleBlock = 24840;

// The order must match the sides arrays of OnInitDialog and SaveRect, which use the same index.
constexpr const char* kRectKeys[4] = {"StepByStepWindow.left", "StepByStepWindow.top",
                                      "StepByStepWindow.right", "StepByStepWindow.bottom"};

std::unique_ptr<CLEDStepByStepDlg>& TheWindow() {
  static std::unique_ptr<CLEDStepByStepDlg> window;
  return window;
}

}  // namespace

HWND CLEDStepByStepDlg::Create(HWND parent) {
  dialog_ = CreatePWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kLEDStepByStepDialogId)), parent,
                                &DialogProc, reinterpret_cast<LPARAM>(this));
  if (dialog_) ShowWindow(dialog_, SW_SHOW);
  return dialog_;
}

void CLEDStepByStepDlg::OnInitDialog() {
  Globals.SimplyLEDMode = 1;
  CheckDlgButton(dialog_, kStepSimplyLEDMode, BST_CHECKED);
  if (CurrentSettingsStore) {
    RECT saved{};
    LONG* sides[4] = {&saved.left, &saved.top, &saved.right, &saved.bottom};
    // A missing key reads as 0, so with nothing stored the rectangle is empty and fails the test
    // below.
    for (int i = 0; i < 4; ++i) *sides[i] = CurrentSettingsStore->GetIntDefault(kRectKeys[i], 0);
    const RECT desktop = GetVirtualScreenRect();
    RECT common{};
    // An empty rectangle, or one off every screen, keeps the template's
    // place.
    if (saved.right > saved.left && saved.bottom > saved.top &&
        IntersectRect(&common, &saved, &desktop))
      MoveWindow(dialog_, saved.left, saved.top, saved.right - saved.left, saved.bottom - saved.top,
                 TRUE);
  }
  // The turn buttons show arrows; the symbol face that held them is not a
  // font of this system, so the arrows are characters of the dialog's font.
  SetDlgItemText(dialog_, kStepTurnCCW, "\u21BA");
  SetDlgItemText(dialog_, kStepTurnCW, "\u21BB");
}

void CLEDStepByStepDlg::SaveRect() {
  // Moves and sizes that arrive while the window is hidden leave the stored place alone.
  if (!CurrentSettingsStore || !IsWindowVisible(dialog_)) return;
  RECT rect{};
  GetWindowRect(dialog_, &rect);
  const LONG sides[4] = {rect.left, rect.top, rect.right, rect.bottom};
  for (int i = 0; i < 4; ++i) CurrentSettingsStore->SetInt(kRectKeys[i], sides[i]);
}

// Only hides the window, so dialog_ stays valid for the next toggle.
void CLEDStepByStepDlg::Close() {
  Globals.SimplyLEDMode = 0;
  CheckDlgButton(dialog_, kStepSimplyLEDMode, BST_UNCHECKED);
  ShowWindow(dialog_, SW_HIDE);
}

void CLEDStepByStepDlg::OnCommand(int id) {
  // Calling an empty std::function throws std::bad_function_call; the tests let a host leave one
  // out.
  auto send = [this](UINT command) {
    if (host_.sendCommand) host_.sendCommand(command);
  };
  auto turn = [this](float angle) {
    if (host_.turn) host_.turn(angle);
  };
  switch (id) {
    case kStepImport:
      if (host_.blankAndReset) host_.blankAndReset();
      send(kCmdImport);
      break;
    case kStepExtract:
      send(kCmdExtractionTool);
      break;
    case kStepAutoLayout:
      send(kCmdAutoLayout);
      break;
    case kStepEdit:
      send(kCmdNodeEdit);
      break;
    case kStepTitleBlock:
      send(kCmdLoadTitleBlock);
      break;
    case kStepExport:
      send(kCmdExport);
      break;
    case kStepTurnCCW:
      turn(kQuarterTurn);
      break;
    case kStepTurnCW:
      turn(-kQuarterTurn);
      break;
    case IDOK:
    case IDCANCEL:
      Close();
      break;
    default:
      break;
  }
}

INT_PTR CLEDStepByStepDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG has stored the pointer, which is why the later cases test it.
  auto* self = reinterpret_cast<CLEDStepByStepDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CLEDStepByStepDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      // Set here because OnInitDialog needs it before the creating call in Create has returned.
      self->dialog_ = dialog;
      self->OnInitDialog();
      return TRUE;
    case WM_MOVE:
    case WM_SIZE:
      if (self) self->SaveRect();
      return FALSE;
    case WM_CLOSE:
      if (self) self->Close();
      return TRUE;
    case WM_COMMAND:
      if (!self) return FALSE;
      // BN_CLICKED is 0, and Escape arrives as IDCANCEL with a zero high word, so the key passes
      // this test as a click does.
      if (HIWORD(wParam) != BN_CLICKED) return FALSE;
      self->OnCommand(LOWORD(wParam));
      return TRUE;
    default:
      return FALSE;
  }
}

HWND ToggleLEDStepByStep(const StepByStepHost& host) {
  std::unique_ptr<CLEDStepByStepDlg>& window = TheWindow();
  if (!window) {
    window = std::make_unique<CLEDStepByStepDlg>(host);
    // Dropping the object after a failure lets the next toggle try again instead of handling a
    // null window.
    if (!window->Create(host.owner)) {
      window.reset();
      return nullptr;
    }
    return window->GetSafeHwnd();
  }
  // Later uses replace the callbacks, so the buttons act on the newest host; the owner window
  // stays the one given at creation.
  window->SetHost(host);
  HWND hwnd = window->GetSafeHwnd();
  if (IsWindowVisible(hwnd)) {
    // Hidden by the command: Simply LED Mode stays on.
    ShowWindow(hwnd, SW_HIDE);
  } else {
    Globals.SimplyLEDMode = 1;
    CheckDlgButton(hwnd, kStepSimplyLEDMode, BST_CHECKED);
    ShowWindow(hwnd, SW_SHOW);
  }
  return hwnd;
}
