// CGetStringDlg: asks for one line of text under a caption and a prompt
// (template 476: prompt 1890, edit 1891). Callers set width, masked and
// value before showing it and read value after OK: a masked field hides
// the typed characters, a width other than 0 resizes the field to that many
// pixels. Cancel leaves value as it was. Another template may hold the
// field under another id (editId); an empty caption keeps the template's
// title. User-interface thread only.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

constexpr int kGetStringPrompt = 1890;
constexpr int kGetStringEdit = 1891;
constexpr unsigned kGetStringTemplateId = 476;

class CGetStringDlg {
 public:
  CGetStringDlg(HWND parent, const char* caption, const char* prompt,
                unsigned templateId = kGetStringTemplateId);

  // Runs the dialog; IDOK (value then holds the text) or IDCANCEL.
  INT_PTR DoModal();
  // Makes the dialog modeless (tests and scripted use); OK and Cancel end
  // it as in DoModal. Null when it cannot be made.
  // Only the tests call it; defined in tests/support/probes.
  HWND Create();

  std::string caption;
  std::string prompt;
  int width = 0;
  bool masked = false;
  int editId = kGetStringEdit;
  std::string value;
  // With placed, the dialog's top-left corner goes to the screen point at,
  // the dialog keeping its size; with selectAll the text starts selected,
  // so that typing replaces it.
  bool placed = false;
  POINT at{0, 0};
  bool selectAll = false;

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);

  HWND parent_;
  unsigned templateId_;
};
