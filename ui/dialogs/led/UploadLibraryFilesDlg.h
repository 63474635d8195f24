// "Upload Library Files" (template 30775, resources/dialogs/led/
// UPLOADLIBRARYFILES.ui), command 26293: a supplier's LED library files
// sent to the LED database web service (led/library/LibraryUpload.h).
// The supplier list holds the sub-folders of the library folder; the file
// list the supplier's library files, all selected at first. Upload checks
// the login, the password and the supplier, asks the service which
// supplier the login belongs to, sends the selected files and logs the
// service's answer line by line with a summary line. Modal; the login and
// password given in are given back when it closes.
//
// "Upload Module Drawings" (CUploadModuleDrawingsDlg, template 554,
// UPLOADMODULEDRAWINGS.ui, command 26205) is the same dialog for a
// supplier's module drawings: the supplier folders of "LED/Drawings", the
// supplier's "*.lmmd" files listed by base name, all selected unless a
// preselection names some; only the selected files are sent.
#pragma once

#include <set>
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
  virtual ~CUploadLibraryFilesDlg() = default;
  INT_PTR DoModal();

  std::string supplier;
  std::string login;
  std::string password;

  // The Upload button's work on the open dialog.
  virtual void OnUpload();
  virtual void FillFileList();

 protected:
  // The dialog's template and the supplier folders it lists.
  virtual const char* TemplateName() const { return "UPLOADLIBRARYFILES"; }
  virtual std::vector<std::string> ListSuppliers() const;
  // The dialog's look while an upload runs, restored on every way out.
  class Busy {
   public:
    explicit Busy(CUploadLibraryFilesDlg& dialog);
    ~Busy();
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

   private:
    CUploadLibraryFilesDlg& d_;
  };
  // The control values taken, the login and password trimmed in place and
  // the supplier checked against the login's mapping; false after the
  // message of the first check that failed.
  bool CheckLogin();
  // The paths of the file list's selected rows, in list order.
  std::vector<std::string> SelectedFiles() const;
  // The log box: text appended at the end; emptied and repainted.
  void AppendUploadLog(const std::string& text);
  void ClearUploadLog();
  // The progress bar at the position of the range.
  void ShowProgress(int position, int count);
  // The login kept for the next upload dialog.
  void RememberLogin() const;

  HWND window_ = nullptr;
  std::vector<std::string> files_;

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog();
  void ReadControls();

  HWND parent_;
  bool busy_ = false;
  bool cancelRequested_ = false;
};

class CUploadModuleDrawingsDlg : public CUploadLibraryFilesDlg {
 public:
  static constexpr int kIdd = 554;
  using CUploadLibraryFilesDlg::CUploadLibraryFilesDlg;

  // Base names of the files to select first; empty selects every file,
  // unless only the preselected ones are to be selected (the drawings an
  // export just wrote: none when it wrote none).
  std::set<std::string> preselected;
  bool onlyPreselected = false;

  void OnUpload() override;
  void FillFileList() override;

 protected:
  const char* TemplateName() const override { return "UPLOADMODULEDRAWINGS"; }
  std::vector<std::string> ListSuppliers() const override;
};

// The login and password last used for an upload (never written to disk).
std::string& RememberedUploadLogin();
std::string& RememberedUploadPassword();
// Command 26293: the dialog with the remembered login, which takes back
// what the dialog holds when it closes.
void RunUploadLibraryFilesDlg(HWND owner);
// Command 26205: the drawings dialog in the same way.
void RunUploadModuleDrawingsDlg(HWND owner);
// The drawings dialog on the brand's folder with only the drawings of the
// base names given selected (those the export dialog just wrote).
void RunUploadExportedDrawingsDlg(HWND owner, const std::string& brand,
                                  const std::vector<std::string>& names);
