/*
 * Runs the two upload dialogs on one shared window procedure, with virtual methods choosing the
 * template, the suppliers, the file search and the upload call. Picking a supplier fills files_
 * and the list box in step, and Upload checks the login, maps the selected rows back to paths and
 * passes them on with callbacks for the log and the progress bar. The login travels from the
 * remembered strings into the dialog and back when it closes. The public members hold what was
 * last read from the controls, so ReadControls has to run before they are used.
 */
#include "ui/dialogs/led/UploadLibraryFilesDlg.h"

#include <filesystem>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/dialogs/DialogHelpers.h"
#include "core/help/ShowHelpTopic.h"
#include "led/library/LibraryUpload.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/ProgressControl.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceStrings.h"

namespace fs = std::filesystem;

namespace {

constexpr UINT kIdsIncorrectSupplier = 16057;
constexpr UINT kIdsNoLogin = 16058;
constexpr UINT kIdsNoPassword = 16059;
constexpr UINT kIdsNoSupplier = 16060;

std::string ItemText(HWND dialog, int id) {
  // Text beyond 1023 characters is cut off, as the last byte is kept for the terminator.
  char text[1024] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

std::string Trimmed(const std::string& text) {
  const char* blanks = " \t\r\n\f\v";
  const std::size_t begin = text.find_first_not_of(blanks);
  // A text of blanks only has no first character to start from, and substr would throw on npos.
  if (begin == std::string::npos) return std::string();
  // For "  ab " the first kept character is at 2 and the last at 3, so the length is 3 - 2 + 1 =
  // 2.
  return text.substr(begin, text.find_last_not_of(blanks) - begin + 1);
}

void Warn(UINT id) { AppMessageBox(TranslateText(GetResString(id)), nullptr, MB_ICONEXCLAMATION); }

}  // namespace

std::string& RememberedUploadLogin() {
  static std::string login;
  return login;
}

std::string& RememberedUploadPassword() {
  static std::string password;
  return password;
}

namespace {

// Either dialog with the remembered login, which takes back what the
// dialog holds when it closes.
void RunWithRememberedLogin(CUploadLibraryFilesDlg& dialog) {
  dialog.login = RememberedUploadLogin();
  dialog.password = RememberedUploadPassword();
  dialog.DoModal();
  // Runs whichever button closed the dialog, since DialogProc reads the controls for both OK and
  // Cancel. If the dialog could not be opened, the same values go back unchanged.
  RememberedUploadLogin() = dialog.login;
  RememberedUploadPassword() = dialog.password;
}

}  // namespace

void RunUploadLibraryFilesDlg(HWND owner) {
  CUploadLibraryFilesDlg dialog(owner);
  RunWithRememberedLogin(dialog);
}

void RunUploadModuleDrawingsDlg(HWND owner) {
  CUploadModuleDrawingsDlg dialog(owner);
  RunWithRememberedLogin(dialog);
}

void RunUploadExportedDrawingsDlg(HWND owner, const std::string& brand,
                                  const std::vector<std::string>& names) {
  CUploadModuleDrawingsDlg dialog(owner);
  // The supplier, the names and the flag have to be set before the dialog runs, because the lists
  // are filled while it opens.
  dialog.supplier = brand;
  dialog.preselected.insert(names.begin(), names.end());
  dialog.onlyPreselected = true;
  RunWithRememberedLogin(dialog);
}

INT_PTR CUploadLibraryFilesDlg::DoModal() {
  // TemplateName is virtual, so this one method opens the derived dialog's template as well.
  return DialogBoxParam(nullptr, TemplateName(), parent_, &DialogProc,
                        reinterpret_cast<LPARAM>(this));
}

std::vector<std::string> CUploadLibraryFilesDlg::ListSuppliers() const {
  return ListLibrarySuppliers();
}

std::vector<std::string> CUploadModuleDrawingsDlg::ListSuppliers() const {
  return ListDrawingSuppliers();
}

INT_PTR CUploadLibraryFilesDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CUploadLibraryFilesDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CUploadLibraryFilesDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->window_ = dialog;
      // The virtual calls made from here reach the derived class, because the object was fully
      // constructed before DoModal.
      self->OnInitDialog();
      return TRUE;
    case WM_COMMAND: {
      if (!self) return FALSE;
      const UINT id = LOWORD(wParam);
      if (id == kSupplierList && HIWORD(wParam) == LBN_SELCHANGE) {
        // FillFileList searches by the supplier member, so the new selection has to be read into
        // it first.
        self->ReadControls();
        self->FillFileList();
        return TRUE;
      }
      if (id == kUpload) {
        self->OnUpload();
        return TRUE;
      }
      if (id == kHelp) {
        ShowHelpTopic("UploadModuleDrawings");
        return TRUE;
      }
      if (id == IDCANCEL || id == IDOK) {
        // While an upload runs the window must not close, since OnUpload is still on the stack and
        // goes on using the controls.
        if (self->busy_) {
          self->cancelRequested_ = true;
          return TRUE;
        }
        // The controls are gone once the dialog has ended, so their values are taken now for the
        // caller.
        self->ReadControls();
        EndDialog(dialog, id);
        return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

void CUploadLibraryFilesDlg::OnInitDialog() {
  CurrentDialogWindow = window_;
  HideHelpButton(window_);
  SetDlgItemText(window_, kLogin, login.c_str());
  SetDlgItemText(window_, kPassword, password.c_str());
  ShowWindow(GetDlgItem(window_, kProgress), SW_HIDE);
  for (const std::string& name : ListSuppliers())
    SendDlgItemMessage(window_, kSupplierList, LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(name.c_str()));
  if (!supplier.empty()) {
    const LRESULT row =
        SendDlgItemMessage(window_, kSupplierList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(supplier.c_str()));
    if (row >= 0)
      SendDlgItemMessage(window_, kSupplierList, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    // Selecting a row by message sends no LBN_SELCHANGE, so the files have to be listed explicitly
    // here.
    FillFileList();
  }
}

void CUploadLibraryFilesDlg::ReadControls() {
  login = ItemText(window_, kLogin);
  password = ItemText(window_, kPassword);
  // The supplier is the list's selected row; none selected is no supplier.
  const LRESULT row = SendDlgItemMessage(window_, kSupplierList, LB_GETCURSEL, 0, 0);
  char text[512] = {};
  if (row >= 0)
    SendDlgItemMessage(window_, kSupplierList, LB_GETTEXT, static_cast<WPARAM>(row),
                       reinterpret_cast<LPARAM>(text));
  supplier = text;
}

void CUploadLibraryFilesDlg::FillFileList() {
  files_ = FindLibraryUploadFiles(supplier);
  SendDlgItemMessage(window_, kFileList, LB_RESETCONTENT, 0, 0);
  const std::string folder = LibrarySupplierFolder(supplier);
  for (const std::string& path : files_) {
    // The folder is cut off by length without comparing, so each path has to begin with the folder
    // exactly as LibrarySupplierFolder spells it.
    const std::string shown = path.substr(folder.size());
    SendDlgItemMessage(window_, kFileList, LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(shown.c_str()));
  }
  // An index of -1 applies the selection to every row of a multiple-selection list box.
  SendDlgItemMessage(window_, kFileList, LB_SETSEL, TRUE, -1);
}

void CUploadModuleDrawingsDlg::FillFileList() {
  files_ = FindModuleDrawingFiles(supplier);
  SendDlgItemMessage(window_, kFileList, LB_RESETCONTENT, 0, 0);
  for (std::size_t i = 0; i < files_.size(); ++i) {
    const std::string base = fs::path(files_[i]).stem().string();
    SendDlgItemMessage(window_, kFileList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(base.c_str()));
    // With drawings A and B and only A preselected, A alone is selected. With an empty set both
    // are selected, or neither when onlyPreselected is set.
    const bool selected =
        (preselected.empty() && !onlyPreselected) || preselected.count(base) > 0;
    // Row i has to stand for files_[i], here and in SelectedFiles.
    SendDlgItemMessage(window_, kFileList, LB_SETSEL, selected ? TRUE : FALSE,
                       static_cast<LPARAM>(i));
  }
}

void CUploadLibraryFilesDlg::AppendUploadLog(const std::string& text) {
  // A position past the end of the text puts the caret at the end, so the replacement below
  // inserts there instead of overwriting. This holds while the log is shorter than the number
  // given.
  SendDlgItemMessage(window_, kLog, EM_SETSEL, 300000, 300000);
  SendDlgItemMessage(window_, kLog, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

void CUploadLibraryFilesDlg::ClearUploadLog() {
  SetDlgItemText(window_, kLog, "");
  // Repaints at once, as the upload that follows may keep the thread from handling paint messages
  // for a while.
  UpdateWindow(GetDlgItem(window_, kLog));
}

void CUploadLibraryFilesDlg::ShowProgress(int position, int count) {
  // The bar's range is 16 bits wide: a larger one (the bytes of a body)
  // is scaled down to it.
  constexpr int kWidest = 0xFFFF;
  if (count > kWidest) {
    // Position 500000 of 1000000 becomes 500000 * 65535 / 1000000 = 32767. The product does not
    // fit in 32 bits, hence the long long. The position has to be scaled before count is
    // overwritten.
    position = static_cast<int>(static_cast<long long>(position) * kWidest / count);
    count = kWidest;
  }
  SendDlgItemMessage(window_, kProgress, PBM_SETRANGE, 0, MAKELPARAM(0, count));
  SendDlgItemMessage(window_, kProgress, PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

void CUploadLibraryFilesDlg::RememberLogin() const {
  // Called after CheckLogin, so the trimmed values are the ones kept, and they are available
  // before the dialog closes.
  RememberedUploadLogin() = login;
  RememberedUploadPassword() = password;
}

// The flag set here is what makes DialogProc hold back closing, so an instance has to live for as
// long as the upload works on the window.
CUploadLibraryFilesDlg::Busy::Busy(CUploadLibraryFilesDlg& dialog) : d_(dialog) {
  d_.busy_ = true;
  d_.cancelRequested_ = false;
  SetDlgItemText(d_.window_, IDCANCEL, TranslateText("Cancel"));
  ShowWindow(GetDlgItem(d_.window_, kProgress), SW_SHOW);
}

// As a destructor this also runs when a check fails and OnUpload returns early, or when an
// exception passes through.
CUploadLibraryFilesDlg::Busy::~Busy() {
  d_.busy_ = false;
  d_.cancelRequested_ = false;
  SetDlgItemText(d_.window_, IDCANCEL, TranslateText("Close"));
  ShowWindow(GetDlgItem(d_.window_, kProgress), SW_HIDE);
}

bool CUploadLibraryFilesDlg::CheckLogin() {
  ReadControls();
  login = Trimmed(login);
  // The trimmed text goes back into the box because ReadControls runs again on closing and would
  // otherwise bring the blanks back.
  SetDlgItemText(window_, kLogin, login.c_str());
  if (login.empty()) return Warn(kIdsNoLogin), false;
  password = Trimmed(password);
  SetDlgItemText(window_, kPassword, password.c_str());
  if (password.empty()) return Warn(kIdsNoPassword), false;
  if (supplier.empty()) return Warn(kIdsNoSupplier), false;
  // The lookup comes last, so it is made only with a login, a password and a supplier present. The
  // names have to match exactly, including case.
  if (GetMappedSupplier(login, password) != supplier) return Warn(kIdsIncorrectSupplier), false;
  return true;
}

std::vector<std::string> CUploadLibraryFilesDlg::SelectedFiles() const {
  std::vector<std::string> chosen;
  // LB_GETSEL gives a positive value for a selected row, 0 for an unselected one and -1 on error,
  // so an error counts as not selected.
  for (std::size_t i = 0; i < files_.size(); ++i)
    if (SendDlgItemMessage(window_, kFileList, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0)
      chosen.push_back(files_[i]);
  return chosen;
}

void CUploadLibraryFilesDlg::OnUpload() {
  // It has to be a named object: a temporary would be destroyed at the end of this line. It
  // precedes the checks so that the supplier lookup is covered too.
  const Busy busy(*this);
  if (!CheckLogin()) return;
  // Cleared only once the checks have passed, so a refused attempt leaves the log of the previous
  // upload readable.
  ClearUploadLog();
  const LibraryUploadCounts counts = UploadLibraryFiles(
      supplier, SelectedFiles(), login, password,
      [this](const std::string& line) { AppendUploadLog(line); },
      [this](int position, int count) { ShowProgress(position, count); });
  AppendUploadLog(UploadDoneLine(counts));
  // Reached whenever the upload call returns, whatever its counts say.
  RememberLogin();
}

void CUploadModuleDrawingsDlg::OnUpload() {
  const Busy busy(*this);
  if (!CheckLogin()) return;
  ClearUploadLog();
  // Only the files the user left selected are sent.
  const std::vector<std::string> chosen = SelectedFiles();
  AppendUploadLog(FormatTemp("Uploading %d files for %s\r\n", static_cast<int>(chosen.size()),
                             supplier.c_str()));
  const LibraryUploadCounts counts = UploadModuleDrawings(
      supplier, chosen, login, password,
      [this](const std::string& line) { AppendUploadLog(line); },
      [this](int position, int count) { ShowProgress(position, count); });
  AppendUploadLog(UploadDoneLine(counts));
  RememberLogin();
}
