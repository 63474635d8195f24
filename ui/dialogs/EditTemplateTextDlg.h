// CEditTemplateTextDlg: "Template Text", the template of a text graphic
// (template 30786: the template edit 2139, the variables combo box 2138
// with its Insert button 2145, OK, Cancel). Choosing a variable, or Insert,
// appends the chosen variable and a blank to the template. OK copies the
// template into the graphic (at most 199 characters) and fills in the
// layout's variable texts; Cancel leaves the graphic as it was.
// User-interface thread only.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"
#include "ui/toolbars/VariableComboBox.h"

class CGraphic;

constexpr unsigned kEditTemplateTextTemplateId = 30786;
constexpr int kTemplateTextEdit = 2139;
constexpr int kTemplateVariables = 2138;
constexpr int kTemplateInsert = 2145;

class CEditTemplateTextDlg {
 public:
  CEditTemplateTextDlg(HWND parent, CGraphic* graphic);

  // Runs the dialog: IDOK (text then holds the template) or IDCANCEL.
  INT_PTR DoModal();
  // The dialog modeless (tests and scripted use); OK and Cancel end it as
  // in DoModal. Null when it cannot be made.
  // Only the tests call it; defined in tests/support/probes.
  HWND Create();

  // The template as the dialog shows it.
  std::string text;

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  // The edit's text read back into text.
  void ReadText(HWND dialog);
  // The chosen variable and a blank appended; nothing without a choice.
  void InsertVariable(HWND dialog);
  void OnOK(HWND dialog);

  HWND parent_;
  CGraphic* graphic_;
  CVariableComboBox variables_;
};
