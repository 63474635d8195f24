// CWelcomePageDlg: the welcome page (template 30733, caption string 50285),
// shown once after start-up when no layout was opened. Radio buttons 1580
// to 1584 name the five most recent files ("..." and the path from its last
// separator); a click on one chooses that file and ends with IDOK. Button 1
// ("More files...") posts the Open command (102) to the layout editor's
// window and closes as Close does; Close and Escape end with IDCANCEL.
// Check box 1587 turns the page off: however the page ends,
// "Globals.ShowWelcomeDlg" becomes the box's opposite and is written to the
// settings store. User-interface thread only.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

constexpr unsigned kWelcomePageTemplateId = 30733;
constexpr unsigned kIdWelcomeCaption = 50285;
constexpr int kWelcomeFirstFile = 1580;
constexpr int kWelcomeFileCount = 5;
constexpr int kWelcomeDoNotShow = 1587;
// The command that button 1 posts: the layout view's File > Open.
constexpr UINT kWelcomeOpenCommand = 102;

class CWelcomePageDlg {
 public:
  // editorWindow: the window that receives the Open command of "More
  // files..." (null: none is posted).
  CWelcomePageDlg(HWND parent, HWND editorWindow);
  ~CWelcomePageDlg();
  CWelcomePageDlg(const CWelcomePageDlg&) = delete;
  CWelcomePageDlg& operator=(const CWelcomePageDlg&) = delete;

  // Runs the page modally; IDOK (a recent file chosen) or IDCANCEL.
  INT_PTR DoModal();
  // The page that runs, for scripted use; null when none.
  // Only the tests call it; defined in tests/support/probes.
  static CWelcomePageDlg* Current();
  HWND GetHwnd() const { return dialog_; }

  // The chosen recent file (entry 0 of the list until one is clicked).
  const std::string& GetChosenFile() const { return chosen_; }

  // The text a radio button shows for a recent-file path: "..." and the
  // path from its last backslash or slash (the whole path without one).
  static std::string ButtonText(const std::string& path);

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  // Stores the check box's opposite as "Globals.ShowWelcomeDlg".
  void StoreShowSetting() const;
  void End(INT_PTR result);

  HWND parent_;
  HWND editorWindow_;
  HWND dialog_ = nullptr;
  HWND previousDialogWindow_ = nullptr;
  std::string chosen_;
};
