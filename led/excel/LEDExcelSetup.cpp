/*
 * Runs a modal dialog that edits a copy of the link's configuration. Opening reloads the
 * configuration, copies it into values and fills the controls; OK reads the controls back into
 * values, assigns the whole copy to the link and has the link save it. One table of control ids
 * and fields drives the text traffic in both directions, while integers and check boxes are
 * handled apart. The enabled switch lives in Globals rather than in values, so it takes effect
 * outside this copy and back cycle.
 */
#include "led/excel/LEDExcelSetup.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/dialogs/DialogHelpers.h"
#include "core/files/PathHelpers.h"
#include "core/help/ShowHelpTopic.h"
#include "led/excel/LEDExcelFiles.h"
#include "led/excel/LEDExcelLink.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceDialogs.h"
#include "services/settings/GlobalSettings.h"

namespace {

// The text fields and their controls. The fields' sizes cut what is
// stored: 255 characters for names, 29 for the power-supply columns, 14
// for the other columns, the first row and the picture's place.
template <typename F>
void ForEachTextField(CLEDExcelConfig& c, F&& f) {
  // Each pair is used for showing, for reading back and for keeping typed text while browsing, so
  // a text field added here is covered in all three places. The callback receives the field by
  // reference with its own type, which is how the field's size reaches SetText.
  f(kXLWorkbook, c.WorkbookFileName);
  f(kXLSheet, c.SheetName);
  f(kXLBitmapSheet, c.BitmapSheetName);
  f(kXLStartRow, c.StartRow);
  f(kXLBitmapCol, c.BitmapCol);
  f(kXLBitmapRow, c.BitmapRow);
  f(1715, c.RunNumberCol);
  f(1647, c.BrandCol);
  f(1649, c.NameCol);
  f(1648, c.PartNumberCol);
  f(1636, c.LettersCol);
  f(1713, c.ModuleCountCol);
  f(1714, c.TotalModuleCountCol);
  f(1638, c.WattsPerLetterCol);
  f(1716, c.WattsCol);
  f(1717, c.AreaCol);
  f(1718, c.DensityCol);
  f(1719, c.EdgeLengthCol);
  f(1720, c.LumensCol);
  f(1721, c.ModuleCostCol);
  f(1722, c.PSCol);
  f(1723, c.PSCostCol);
  f(1724, c.TubeLengthCol);
}

// The integer of an edit as data exchange reads it: blanks around an
// optional sign and digits, nothing else.
bool ReadInteger(HWND dialog, int id, std::int32_t& value) {
  const std::string text = GetDlgItemString(dialog, id);
  const char* start = text.c_str();
  while (*start == ' ') ++start;
  char* end = nullptr;
  // strtol sets errno only on failure, so an older error left in it would refuse a good number.
  errno = 0;
  const long read = std::strtol(start, &end, 10);
  // No digits leaves end at start, and a number beyond long sets errno. The INT32 limits matter
  // where long has 64 bits.
  if (end == start || errno != 0 || read < INT32_MIN || read > INT32_MAX) return false;
  while (*end == ' ') ++end;
  // Anything but blanks after the digits refuses the text: " 12 " gives 12, while "12a" and "3.5"
  // stop at the "a" and the "." and fail. value is written only on success.
  if (*end) return false;
  value = static_cast<std::int32_t>(read);
  return true;
}

}  // namespace

INT_PTR CLEDExcelSetup::DoModal() {
  // The object travels as the dialog's parameter; DialogProc picks it up at WM_INITDIALOG.
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kLEDExcelSetupDialogId)), parent_,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

void CLEDExcelSetup::OnInitDialog() {
  CurrentDialogWindow = dialog_;
  HideHelpButton(dialog_);
  CLEDExcelLink& link = GetLEDExcelLink();
  link.LoadConfig();
  HideDlgItem(dialog_, kXLCDM2);
  HideDlgItem(dialog_, kXLCDM2Label);
  // From here on the dialog works on its own copy. Taking the whole structure also carries along
  // the fields that have no control, so that OnOK can assign it back whole.
  values = link.Config();
  const std::string workbook = CLEDExcelConfig::GetText(values.WorkbookFileName);
  // Only the copy gets the template here; the link receives it with OK.
  if (workbook.empty() || !FileExists(workbook.c_str()))
    CLEDExcelConfig::SetText(values.WorkbookFileName, GetLEDTemplateFileName());
  // Automatic update can be chosen only while the link is on; DialogProc applies the same rule
  // when the switch changes.
  EnableWindow(GetDlgItem(dialog_, kXLAutoUpdate), Globals.LEDExcelEnabled != 0);
  ValuesToControls();
}

void CLEDExcelSetup::ValuesToControls() {
  ForEachTextField(values, [this](int id, auto& field) {
    SetDlgItemText(dialog_, id, CLEDExcelConfig::GetText(field).c_str());
  });
  SetDlgItemText(dialog_, kXLTotalRows, FormatTemp("%d", values.TotalRows));
  SetDlgItemText(dialog_, kXLBitmapHeight, FormatTemp("%d", values.BitmapHeight));
  CheckDlgButton(dialog_, kXLSelectedOnly, values.SelectedOnly ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog_, kXLAutoUpdate, values.AutoUpdate ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog_, kXLTotalsRow, values.AddTotalsRow ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog_, kXLIncludeBitmap, values.IncludeBitmap ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog_, kXLEnabled, Globals.LEDExcelEnabled ? BST_CHECKED : BST_UNCHECKED);
}

bool CLEDExcelSetup::ControlsToValues() {
  // The integers are checked before any text is taken. If the second one fails, values already
  // holds the new TotalRows, but OnOK stops there and the link sees none of it.
  for (int id : {kXLTotalRows, kXLBitmapHeight}) {
    std::int32_t number = 0;
    if (!ReadInteger(dialog_, id, number)) {
      AppMessageBox(TranslateText("Please enter an integer."), nullptr, MB_OK | MB_ICONWARNING);
      SetFocus(GetDlgItem(dialog_, id));
      return false;
    }
    (id == kXLTotalRows ? values.TotalRows : values.BitmapHeight) = number;
  }
  ForEachTextField(values, [this](int id, auto& field) {
    CLEDExcelConfig::SetText(field, GetDlgItemString(dialog_, id));
  });
  values.SelectedOnly = IsDlgButtonChecked(dialog_, kXLSelectedOnly) == BST_CHECKED;
  values.AutoUpdate = IsDlgButtonChecked(dialog_, kXLAutoUpdate) == BST_CHECKED;
  values.AddTotalsRow = IsDlgButtonChecked(dialog_, kXLTotalsRow) == BST_CHECKED;
  values.IncludeBitmap = IsDlgButtonChecked(dialog_, kXLIncludeBitmap) == BST_CHECKED;
  return true;
}

void CLEDExcelSetup::OnBrowse() {
  // The typed values are kept while the file dialog is up; the integer
  // fields are read only on OK.
  ForEachTextField(values, [this](int id, auto& field) {
    CLEDExcelConfig::SetText(field, GetDlgItemString(dialog_, id));
  });
  FileDialogRequest request;
  request.owner = dialog_;
  request.path = CLEDExcelConfig::GetText(values.WorkbookFileName);
  request.typeList = "All Files (*.*)|*.*||";
  // Leaving the file dialog without a choice keeps the typed texts in values and leaves the link's
  // configuration as it was.
  if (RunFileDialog(request) != IDOK) return;
  CLEDExcelConfig::SetText(values.WorkbookFileName, request.path);
  // The link's configuration takes the workbook at once, also when the
  // dialog is cancelled.
  CLEDExcelConfig::SetText(GetLEDExcelLink().Config().WorkbookFileName, request.path);
  // The edit is filled from the stored field, not from the chosen path, so the user sees the name
  // as it was cut to the field's size.
  SetDlgItemText(dialog_, kXLWorkbook, CLEDExcelConfig::GetText(values.WorkbookFileName).c_str());
}

void CLEDExcelSetup::OnOK() {
  // A refused integer keeps the dialog open with the focus on the field.
  if (!ControlsToValues()) return;
  CLEDExcelLink& link = GetLEDExcelLink();
  // SaveConfig writes the link's own configuration, so the assignment has to come first.
  link.Config() = values;
  link.SaveConfig();
  EndDialog(dialog_, IDOK);
}

INT_PTR CLEDExcelSetup::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Messages can arrive before WM_INITDIALOG has stored the pointer; self is null then, which is
  // why WM_COMMAND tests it.
  auto* self = reinterpret_cast<CLEDExcelSetup*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CLEDExcelSetup*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->dialog_ = dialog;
      self->OnInitDialog();
      return TRUE;
    case WM_DESTROY:
      // Cleared only while it still names this window, so that another dialog that has since
      // registered itself is not forgotten.
      if (CurrentDialogWindow == dialog) CurrentDialogWindow = nullptr;
      return FALSE;
    case WM_COMMAND:
      if (!self) return FALSE;
      switch (LOWORD(wParam)) {
        case kXLEnabled:
          // The switch is flipped in Globals and the box is then set from it, so the two agree
          // whatever the box showed. EndDialog with IDCANCEL does not turn it back.
          Globals.LEDExcelEnabled = Globals.LEDExcelEnabled ? 0 : 1;
          CheckDlgButton(dialog, kXLEnabled, Globals.LEDExcelEnabled ? BST_CHECKED : BST_UNCHECKED);
          EnableWindow(GetDlgItem(dialog, kXLAutoUpdate), Globals.LEDExcelEnabled != 0);
          return TRUE;
        case kXLBrowse:
          self->OnBrowse();
          return TRUE;
        case kXLHelp:
          ShowHelpTopic("LEDExcelSetup");
          return TRUE;
        case IDOK:
          self->OnOK();
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}
