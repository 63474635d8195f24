// CPropertyPage: one tabbed page of a property sheet (PropertySheet.h),
// made from a dialog template of resources/dialogs as a child window of
// the sheet on its first activation. A page exchanges its controls with
// the values they show in DoDataExchange (DataExchange.h): shown when the
// page's window is made, read by UpdateData(true) when the sheet applies.
// Any change the user makes in a control (a click, an edit, a new
// selection) marks the page modified, which makes the sheet's Apply button
// available; changes the page makes while it shows values do not.
//
// Ownership: the page object belongs to its creator and must outlive the
// sheet's run; the page's window belongs to the page (destroyed with it or
// with the sheet's window). User-interface thread only.
#pragma once

#include <string>

#include "platform/dialogs/DataExchange.h"
#include "platform/windows/WinTypes.h"

class CPropertySheet;

class CPropertyPage {
 public:
  // The template's name (or MAKEINTRESOURCE id) and the tab's caption
  // (empty: the template's own caption).
  CPropertyPage(const char* templateName, const char* caption);
  virtual ~CPropertyPage();
  CPropertyPage(const CPropertyPage&) = delete;
  CPropertyPage& operator=(const CPropertyPage&) = delete;

  HWND GetSafeHwnd() const { return window_; }
  const char* GetTemplateName() const { return templateName_; }
  const std::string& GetCaption() const { return caption_; }
  CPropertySheet* GetSheet() const { return sheet_; }

  // Marks the page modified (or not) and tells the sheet, which enables
  // its Apply button while any page is modified.
  void SetModified(bool modified = true);
  bool IsModified() const { return modified_; }

  // Runs DoDataExchange: shows the values (save false) or reads the
  // controls into them (save true). False when a field could not be read
  // (its value is kept, the others are read; OnExchangeFailed was told).
  // False, doing nothing, while the page has no window.
  bool UpdateData(bool save);

  // --- What the sheet calls; pages override what they need. ---
  // Makes the page's window as a hidden child of the sheet; null when the
  // template cannot be made. Pages that make their window otherwise
  // override it (the window must send its messages to HandleMessage).
  virtual HWND CreatePageWindow(HWND sheet);
  // The page's window exists: the base shows the values; answering true
  // lets the dialog give the first control the focus.
  virtual bool OnInitDialog();
  // The page becomes the shown one; false keeps the old page.
  virtual bool OnSetActive() { return true; }
  // The page is about to be left; false keeps it shown.
  virtual bool OnKillActive() { return true; }
  // OK or Apply of the sheet, for every page whose window exists: the
  // base calls OnOK and clears the modified mark. False stops the sheet
  // from closing.
  virtual bool OnApply();
  virtual void OnOK() {}
  // Cancel of the sheet, for every page whose window exists.
  virtual void OnCancel() {}
  // A notification or command of a control (the low and high words of
  // WM_COMMAND); true when the page took it. Called before the modified
  // mark is set.
  virtual bool OnCommand(int id, int code, HWND control) {
    (void)id, (void)code, (void)control;
    return false;
  }
  // WM_NOTIFY from a control; true when taken (result is the answer).
  virtual bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    (void)wParam, (void)lParam, (void)result;
    return false;
  }
  // WM_HELP on the page (F1, or the sheet's Help button); true when taken.
  virtual bool OnHelp() { return false; }
  // Any other message of the page's window; true when taken.
  virtual bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    (void)msg, (void)wParam, (void)lParam, (void)result;
    return false;
  }

  // The dialog procedure of pages made by the base CreatePageWindow, for
  // windows made otherwise: dispatches to the members above.
  static INT_PTR PageProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

 protected:
  virtual void DoDataExchange(CDataExchange* dx) { (void)dx; }
  // Fields whose text could not be read by UpdateData(true).
  virtual void OnExchangeFailed(const CDataExchange& dx) { (void)dx; }
  // True while UpdateData(false) or OnInitDialog writes into the controls:
  // the changes they notify do not mark the page.
  bool IsShowingValues() const { return showing_ > 0; }

 private:
  friend class CPropertySheet;
  void Attach(CPropertySheet* sheet) { sheet_ = sheet; }
  void WindowGone() { window_ = nullptr; }

  const char* templateName_;
  std::string caption_;
  CPropertySheet* sheet_ = nullptr;
  HWND window_ = nullptr;
  bool modified_ = false;
  int showing_ = 0;
};
