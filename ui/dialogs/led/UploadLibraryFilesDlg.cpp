#include "ui/dialogs/led/UploadLibraryFilesDlg.h"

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

namespace {

constexpr UINT kIdsIncorrectSupplier = 16057;
constexpr UINT kIdsNoLogin = 16058;
constexpr UINT kIdsNoPassword = 16059;
constexpr UINT kIdsNoSupplier = 16060;

std::string ItemText(HWND dialog, int id) {
  char text[1024] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

std::string Trimmed(const std::string& text) {
  const char* blanks = " \t\r\n\f\v";
  const std::size_t begin = text.find_first_not_of(blanks);
  if (begin == std::string::npos) return std::string();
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

void RunUploadLibraryFilesDlg(HWND owner) {
  CUploadLibraryFilesDlg dialog(owner);
  dialog.login = RememberedUploadLogin();
  dialog.password = RememberedUploadPassword();
  dialog.DoModal();
  RememberedUploadLogin() = dialog.login;
  RememberedUploadPassword() = dialog.password;
}

INT_PTR CUploadLibraryFilesDlg::DoModal() {
  return DialogBoxParam(nullptr, "UPLOADLIBRARYFILES", parent_, &DialogProc,
                        reinterpret_cast<LPARAM>(this));
}

INT_PTR CUploadLibraryFilesDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CUploadLibraryFilesDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CUploadLibraryFilesDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->window_ = dialog;
      self->OnInitDialog();
      return TRUE;
    case WM_COMMAND: {
      if (!self) return FALSE;
      const UINT id = LOWORD(wParam);
      if (id == kSupplierList && HIWORD(wParam) == LBN_SELCHANGE) {
        const LRESULT row = SendDlgItemMessage(dialog, kSupplierList, LB_GETCURSEL, 0, 0);
        char text[512] = {};
        if (row >= 0)
          SendDlgItemMessage(dialog, kSupplierList, LB_GETTEXT, static_cast<WPARAM>(row),
                             reinterpret_cast<LPARAM>(text));
        self->supplier = text;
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
        if (self->busy_) {
          self->cancelRequested_ = true;
          return TRUE;
        }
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
  for (const std::string& name : ListLibrarySuppliers())
    SendDlgItemMessage(window_, kSupplierList, LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(name.c_str()));
  if (!supplier.empty()) {
    const LRESULT row =
        SendDlgItemMessage(window_, kSupplierList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(supplier.c_str()));
    if (row >= 0)
      SendDlgItemMessage(window_, kSupplierList, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    FillFileList();
  }
}

void CUploadLibraryFilesDlg::ReadControls() {
  login = ItemText(window_, kLogin);
  password = ItemText(window_, kPassword);
}

void CUploadLibraryFilesDlg::FillFileList() {
  files_ = FindLibraryUploadFiles(supplier);
  SendDlgItemMessage(window_, kFileList, LB_RESETCONTENT, 0, 0);
  const std::string folder = LibrarySupplierFolder(supplier);
  for (const std::string& path : files_) {
    const std::string shown = path.substr(folder.size());
    SendDlgItemMessage(window_, kFileList, LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(shown.c_str()));
  }
  SendDlgItemMessage(window_, kFileList, LB_SETSEL, TRUE, -1);
}

void CUploadLibraryFilesDlg::AppendLog(const std::string& text) {
  SendDlgItemMessage(window_, kLog, EM_SETSEL, 300000, 300000);
  SendDlgItemMessage(window_, kLog, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

void CUploadLibraryFilesDlg::ClearLog() {
  SetDlgItemText(window_, kLog, "");
  UpdateWindow(GetDlgItem(window_, kLog));
}

void CUploadLibraryFilesDlg::OnUpload() {
  ReadControls();
  // The dialog comes back to its idle look on every way out.
  struct Idle {
    CUploadLibraryFilesDlg& d;
    explicit Idle(CUploadLibraryFilesDlg& dialog) : d(dialog) {
      d.busy_ = true;
      d.cancelRequested_ = false;
      SetDlgItemText(d.window_, IDCANCEL, TranslateText("Cancel"));
      ShowWindow(GetDlgItem(d.window_, kProgress), SW_SHOW);
    }
    ~Idle() {
      d.busy_ = false;
      d.cancelRequested_ = false;
      SetDlgItemText(d.window_, IDCANCEL, TranslateText("Close"));
      ShowWindow(GetDlgItem(d.window_, kProgress), SW_HIDE);
    }
  } idle(*this);
  login = Trimmed(login);
  if (login.empty()) return Warn(kIdsNoLogin);
  password = Trimmed(password);
  if (password.empty()) return Warn(kIdsNoPassword);
  if (supplier.empty()) return Warn(kIdsNoSupplier);
  if (GetMappedSupplier(login, password) != supplier) return Warn(kIdsIncorrectSupplier);
  ClearLog();
  std::vector<std::string> chosen;
  for (std::size_t i = 0; i < files_.size(); ++i)
    if (SendDlgItemMessage(window_, kFileList, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0)
      chosen.push_back(files_[i]);
  const LibraryUploadCounts counts = UploadLibraryFiles(
      supplier, chosen, login, password, [this](const std::string& line) { AppendLog(line); },
      [this](int position, int count) {
        SendDlgItemMessage(window_, kProgress, PBM_SETRANGE, 0, MAKELPARAM(0, count));
        SendDlgItemMessage(window_, kProgress, PBM_SETPOS, static_cast<WPARAM>(position), 0);
      });
  AppendLog(counts.failed == 0
                ? FormatTemp("Done: %d uploaded\r\n", counts.uploaded)
                : FormatTemp("Done: %d uploaded, %d failed\r\n", counts.uploaded, counts.failed));
  RememberedUploadLogin() = login;
  RememberedUploadPassword() = password;
}
