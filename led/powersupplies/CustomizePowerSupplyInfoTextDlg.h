// CCustomizePowerSupplyInfoTextDlg: "Power Supply Template Setup" (template
// 560), the template of the label placed supplies carry
// ("Globals.PowerSupplyInfoText", GetPowerSupplyInfoText), edited in the
// multi-line box 2033 beside the list of its variables. OK stores the text
// and rewrites the label of every placed supply of the editor, which is
// then redrawn; Cancel changes nothing. User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

class CEditorLink;

constexpr unsigned kPowerSupplyTextDialogId = 560;
constexpr int kPowerSupplyTextEdit = 2033;
constexpr int kPowerSupplyTextHelp = 600;

class CCustomizePowerSupplyInfoTextDlg {
 public:
  // The editor's supplies take the new text on OK (none with a null editor).
  CCustomizePowerSupplyInfoTextDlg(HWND parent, CEditorLink* editor)
      : parent_(parent), editor_(editor) {}

  INT_PTR DoModal();
  // The dialog made modeless (tests); OK and Cancel end it as in DoModal.
  HWND Create();

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnOK(HWND dialog);

  HWND parent_;
  CEditorLink* editor_;
};
