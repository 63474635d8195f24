/*
 * Edits three lengths kept for each LED module. A new supplier refills the module list, a new
 * module brings its stored lengths into the boxes, and OK puts the boxes' values into the shared
 * links table and writes its file, with the dialog left open. module_ and the three lengths are
 * the working state between these steps, and the links must be read from the file before the first
 * lookup.
 */
#include "ui/dialogs/led/GridSettingsForModulesDlg.h"

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/dialogs/MeasurementFields.h"
#include "led/database/GridModuleLinks.h"
#include "led/database/LEDModules.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/framework/Wnd.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "services/resources/ResourceDialogs.h"

namespace {

// Where the two combo boxes stand, beside their labels.
constexpr RECT kBrandRect{180, 12, 470, 312};
// The height of 300 includes the dropped list, which is why this rectangle overlaps the one above
// although the closed boxes do not.
constexpr RECT kModuleRect{180, 44, 470, 344};
// The supplier shown first when the database has it.
constexpr const char* kFirstSupplier = "DAKtronics";

}  // namespace

INT_PTR RunGridSettingsForModulesDlg(HWND owner) {
  // The temporary lives until DoModal returns, so the pointer handed to DialogProc holds for the
  // whole run.
  return CGridSettingsForModulesDlg(owner).DoModal();
}

INT_PTR CGridSettingsForModulesDlg::DoModal() {
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kGridSettingsDialogId)), parent_,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

// Returns while the window lives on, so the caller must keep this object for as long as the window
// exists.
HWND CGridSettingsForModulesDlg::Create() {
  return CreatePWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kGridSettingsDialogId)), parent_,
                             &DialogProc, reinterpret_cast<LPARAM>(this));
}

void CGridSettingsForModulesDlg::OnInitDialog() {
  vertical = horizontal = clearance = 0;
  brand_.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, kBrandRect, dialog_,
                kGridBrandCombo);
  modules_.Create(0, kModuleRect, dialog_, kGridModuleCombo);
  // Linked before the suppliers are filled and selected, so that the module box can follow the
  // first selection too.
  brand_.SetLinkedModuleCombo(&modules_);
  brand_.FillSuppliers();
  brand_.SelectBrand(kFirstSupplier, false);
  RefillModules();
  GetGridModuleLinks().ReadFile(GridModuleLinksPath());
  Exchange(false);
  // The module combo box comes up with a module chosen: its stored values
  // show, so that Save does not overwrite them with zeros.
  OnModuleChanged();
}

void CGridSettingsForModulesDlg::RefillModules() {
  // The linked module box takes the supplier and fills itself.
  brand_.GetSelectedBrand();
  // Emptied first, so that entries the linked box has already taken do not appear twice.
  modules_.ResetContent();
  modules_.FillModules();
}

// Moves the lengths from the boxes to the members when read is true, and the other way when it is
// false. One box that fails makes the whole exchange count as failed.
bool CGridSettingsForModulesDlg::Exchange(bool read) {
  CDataExchange dx(dialog_, read);
  DDX_MeasurementMM(&dx, kGridVerticalGap, vertical);
  DDX_MeasurementMM(&dx, kGridHorizontalGap, horizontal);
  DDX_MeasurementMM(&dx, kGridClearance, clearance);
  return !dx.Failed();
}

// Fills module_ from the database. The list position only tells whether something is selected; the
// record is found by the database index, which is a separate number.
bool CGridSettingsForModulesDlg::TakeSelectedModule() {
  if (SendDlgItemMessage(dialog_, kGridModuleCombo, CB_GETCURSEL, 0, 0) < 0) return false;
  const int index = modules_.GetSelectedDBIndex();
  if (index < 0) return false;
  return GetLEDModules().GetModuleAt(static_cast<std::size_t>(index), &module_) != nullptr;
}

void CGridSettingsForModulesDlg::OnModuleChanged() {
  if (!TakeSelectedModule()) return;
  if (const GridModuleLink* link = GetGridModuleLinks().Find(module_)) {
    vertical = link->vertical;
    horizontal = link->horizontal;
    clearance = link->clearance;
  } else {
    // A module without stored lengths shows zeros rather than those of the module selected before
    // it.
    vertical = horizontal = clearance = 0;
  }
  Exchange(false);
}

void CGridSettingsForModulesDlg::OnSave() {
  // Checked before anything is stored, so a bad entry leaves the links and their file as they
  // were.
  if (!Exchange(true)) {
    AppMessageBox(TranslateText("Please enter a length in each box."), nullptr,
                  MB_OK | MB_ICONWARNING);
    return;
  }
  if (!TakeSelectedModule()) return;
  CGridModuleLinks& links = GetGridModuleLinks();
  links.Store(module_, vertical, horizontal, clearance);
  // Shown again as stored, in millimetres.
  Exchange(false);
  const std::string path = GridModuleLinksPath();
  // The links already hold the new lengths here, so a failed write loses only the copy on disk.
  if (!links.WriteFile(path))
    AppMessageBox(FormatTemp(TranslateText("The grid settings could not be saved to %s."),
                             path.c_str()),
                  nullptr, MB_OK | MB_ICONWARNING);
}

INT_PTR CGridSettingsForModulesDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam,
                                               LPARAM lParam) {
  auto* self = reinterpret_cast<CGridSettingsForModulesDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  LRESULT reflected = 0;
  // Gives the child controls first chance at their own notifications. A dialog procedure can only
  // answer handled or not, so the child's real result goes through DWLP_MSGRESULT.
  if (self && CWnd::ReflectToChild(dialog, msg, wParam, lParam, &reflected)) {
    SetWindowLongPtr(dialog, DWLP_MSGRESULT, reflected);
    return TRUE;
  }
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CGridSettingsForModulesDlg*>(lParam);
      // Stored before OnInitDialog creates the combo boxes, so that messages they cause already
      // find the object.
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->dialog_ = dialog;
      self->OnInitDialog();
      return TRUE;
    case WM_COMMAND:
      if (!self) return FALSE;
      switch (LOWORD(wParam)) {
        case kGridBrandCombo:
          // This notice comes from the user's choice and not from a selection made in code, which
          // is why OnInitDialog calls the refill and the module change itself.
          if (HIWORD(wParam) == CBN_SELCHANGE) self->RefillModules();
          return TRUE;
        case kGridModuleCombo:
          if (HIWORD(wParam) == CBN_SELCHANGE) self->OnModuleChanged();
          return TRUE;
        case IDOK:
          self->OnSave();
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
