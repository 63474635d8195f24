// CChangeCopyDlg: the forms that edit the copy of a text (template 523
// "Change Copy", with its hint on breaking a line) or of a group of texts
// (template 524 "Change Group Text"): text box 163, OK, Cancel and Help
// (600, topic "c/IDH_CHANGECOPY"). The text typed is in text after OK; the
// caller applies it. User-interface thread only.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

constexpr unsigned kChangeCopyTemplate = 523;
constexpr unsigned kChangeGroupTextTemplate = 524;
constexpr int kChangeCopyText = 163;
constexpr int kChangeCopyHelp = 600;

class CChangeCopyDlg {
 public:
  CChangeCopyDlg(HWND parent, unsigned templateId);

  // Runs the form; IDOK (text then holds what was typed) or IDCANCEL.
  INT_PTR DoModal();

  unsigned GetTemplateId() const { return templateId_; }

  // The wording shown when the form opens, and what was typed after OK.
  std::string text;

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

  HWND parent_;
  unsigned templateId_;
};
