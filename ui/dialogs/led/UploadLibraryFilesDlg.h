// "Upload Library Files" (template 30775, resources/dialogs/led/
// UPLOADLIBRARYFILES.ui), command 26293: a supplier's LED library files
// sent to the LED database web service (led/library/LibraryUpload.h).
// The supplier list holds the sub-folders of the library folder; the file
// list the supplier's library files, all selected at first. Upload checks
// the login, the password and the supplier, asks the service which
// supplier the login belongs to, sends the selected files and logs the
// service's answer line by line with a summary line. Modal; the login and
// password given in are given back when it closes.
#pragma once

#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"

class CUploadLibraryFilesDlg {
 public:
  static constexpr int kIdd = 30775;
  static constexpr int kSupplierList = 2019;
  static constexpr int kFileList = 2020;
  static constexpr int kLogin = 2003;
  static constexpr int kPassword = 1002;
  static constexpr int kUpload = 2018;
  static constexpr int kProgress = 1173;
  static constexpr int kHelp = 600;
  static constexpr int kLog = 2022;

  explicit CUploadLibraryFilesDlg(HWND parent) : parent_(parent) {}
  INT_PTR DoModal();

  std::string supplier;
  std::string login;
  std::string password;

  // The Upload button's work on the open dialog.
  void OnUpload();
  void FillFileList();

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog();
  void ReadControls();
  void AppendLog(const std::string& text);
  void ClearLog();

  HWND parent_;
  HWND window_ = nullptr;
  std::vector<std::string> files_;
  bool busy_ = false;
  bool cancelRequested_ = false;
};

// The login and password last used for an upload (never written to disk).
std::string& RememberedUploadLogin();
std::string& RememberedUploadPassword();
// Command 26293: the dialog with the remembered login, which takes back
// what the dialog holds when it closes.
void RunUploadLibraryFilesDlg(HWND owner);
