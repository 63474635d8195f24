#include "devices/DigitizerSetupDialog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "devices/Digitizer.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/Window.h"
#include "services/resources/ResourceDialogs.h"

namespace {

constexpr int kAutoSquareCheck = 223;
constexpr int kSnapAngleEdit = 228;
constexpr int kComParamsEdit = 111;
constexpr int kPortCombo = 102;
constexpr int kCursor4Radio = 151, kCursor16Radio = 152;
constexpr int kTextFormRadio = 161, kBinaryFormRadio = 162;
const char* const kPorts[] = {"COM1:", "COM2:", "COM3:", "COM4:"};

void InitDialog(HWND dialog, DIGITIZER& driver) {
  SetWindowText(dialog, driver.GetName().c_str());
  CheckDlgButton(dialog, kAutoSquareCheck, driver.autoSquare ? BST_CHECKED : BST_UNCHECKED);
  char number[32];
  std::snprintf(number, sizeof number, "%.3f", driver.snapAngle);
  SetDlgItemText(dialog, kSnapAngleEdit, number);
  if (!GetDlgItem(dialog, kPortCombo)) return;
  SetDlgItemText(dialog, kComParamsEdit, driver.comParams.c_str());
  int selected = -1;
  for (int i = 0; i < 4; ++i) {
    SendDlgItemMessage(dialog, kPortCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kPorts[i]));
    if (driver.port == kPorts[i]) selected = i;
  }
  SendDlgItemMessage(dialog, kPortCombo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
  // A device path (a USB adapter or a pseudo-terminal) stands in the box as it is.
  if (selected < 0) SetDlgItemText(dialog, kPortCombo, driver.port.c_str());
  if (GetDlgItem(dialog, kCursor4Radio)) {
    CheckDlgButton(dialog, driver.cursorType == 16 ? kCursor16Radio : kCursor4Radio, BST_CHECKED);
    CheckDlgButton(dialog, driver.reportForm == 1 ? kTextFormRadio : kBinaryFormRadio, BST_CHECKED);
  }
}

void StoreDialog(HWND dialog, DIGITIZER& driver) {
  char text[260];
  GetDlgItemText(dialog, kSnapAngleEdit, text, sizeof text);
  driver.snapAngle = static_cast<float>(std::atof(text));
  driver.autoSquare = IsDlgButtonChecked(dialog, kAutoSquareCheck) == BST_CHECKED;
  if (GetDlgItem(dialog, kPortCombo)) {
    GetDlgItemText(dialog, kComParamsEdit, text, 19);
    driver.comParams = text;
    GetDlgItemText(dialog, kPortCombo, text, sizeof text);
    if (text[0]) driver.port = text;
  }
  driver.SaveSettings();
}

INT_PTR SetupProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    SetWindowLongPtr(dialog, DWLP_USER, lParam);
    InitDialog(dialog, *reinterpret_cast<DIGITIZER*>(lParam));
    return TRUE;
  }
  auto* driver = reinterpret_cast<DIGITIZER*>(GetWindowLongPtr(dialog, DWLP_USER));
  if (!driver || msg != WM_COMMAND) return FALSE;
  switch (LOWORD(wParam)) {
    case IDOK:
      StoreDialog(dialog, *driver);
      EndDialog(dialog, IDOK);
      return TRUE;
    case IDCANCEL:
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    case kCursor4Radio: driver->cursorType = 4; return TRUE;
    case kCursor16Radio: driver->cursorType = 16; return TRUE;
    case kTextFormRadio: driver->reportForm = 1; return TRUE;
    case kBinaryFormRadio: driver->reportForm = 0; return TRUE;
    default: return FALSE;
  }
}

}  // namespace

bool RunDigitizerSetupDialog(DIGITIZER& driver, HWND parent, const char* templateName) {
  return DoDialogParam(templateName, parent, SetupProc, reinterpret_cast<LPARAM>(&driver)) == IDOK;
}
