// CPropertySheet: a dialog of tabbed pages (PropertyPage.h) with OK,
// Cancel, Apply and Help buttons under them, as the class library's
// property sheet. The tab row (the layer's tab control, TabControl.h)
// names the pages in the order they were added; a page's window is made
// when it is first shown. OK applies every page whose window exists and
// closes the sheet (a page that refuses keeps it open); Apply does the
// same without closing and is available only while a page is modified;
// Cancel tells those pages and closes. Help, and F1 anywhere in the sheet,
// send WM_HELP to the shown page.
//
// Ownership: the sheet holds pointers to its pages, which belong to the
// caller and must outlive the sheet's window. User-interface thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"

class CPropertyPage;
class QWidget;

// The sheet's own controls.
constexpr int kSheetTabControlId = 0x3020;
constexpr int kSheetApplyId = 0x3021;
constexpr int kSheetHelpId = 9;

class CPropertySheet {
 public:
  // The caption, the owner window (may be null) and the page shown first.
  CPropertySheet(const char* caption, HWND parent, int startPage = 0);
  virtual ~CPropertySheet();
  CPropertySheet(const CPropertySheet&) = delete;
  CPropertySheet& operator=(const CPropertySheet&) = delete;

  // Adds a page at the end (before the sheet's window is made).
  void AddPage(CPropertyPage* page);
  int GetPageCount() const { return static_cast<int>(pages_.size()); }
  CPropertyPage* GetPage(int index) const;
  // The shown page's index; -1 before the window exists.
  int GetActiveIndex() const { return active_; }
  CPropertyPage* GetActivePage() const { return GetPage(active_); }
  // Shows the page (the shown one must agree to be left); false when it
  // does not exist or a page refused. Before the window exists it sets
  // the page shown first.
  bool SetActivePage(int index);

  // Runs the sheet modally: IDOK or IDCANCEL (-1 when it cannot be made).
  INT_PTR DoModal();
  // Makes the sheet modeless (tests and scripted use): OK and Cancel end
  // it as in DoModal and hide it; DestroyWindow (or the owner) ends it.
  // Null when it cannot be made.
  // Only the tests call it; defined in tests/support/probes.
  HWND Create();
  HWND GetSafeHwnd() const { return window_; }
  const std::string& GetCaption() const { return caption_; }

  // Applies every page whose window exists; false when one refused (the
  // sheet then shows that page).
  bool ApplyAll();
  // A page's modified mark changed: Apply follows the pages.
  void PageModified();

 protected:
  // The window exists, the first page shown.
  virtual void OnCreated() {}
  // The window is being destroyed (the pages' windows still exist).
  virtual void OnDestroying() {}
  // WM_HELP on the sheet itself: the base hands it to the shown page.
  virtual bool OnHelp();

 private:
  static INT_PTR SheetProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  // The pages' size (the largest template) and the sheet's client size.
  void Measure(int* width, int* height);
  // What makes the sheet's form: its caption and the size the pages need.
  std::function<void(QWidget* form)> FormBuilder();
  void OnInit(HWND dialog);
  bool Show(int index);
  void End(INT_PTR result);
  void PlacePage(HWND page) const;

  std::string caption_;
  HWND parent_;
  int start_;
  std::vector<CPropertyPage*> pages_;
  HWND window_ = nullptr;
  HWND tabs_ = nullptr;
  int active_ = -1;
  int pageWidth_ = 0;
  int pageHeight_ = 0;
};
