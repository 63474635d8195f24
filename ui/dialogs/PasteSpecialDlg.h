// CPasteSpecialDlg: the user picks the clipboard format the next paste is
// made in (template 30726 "Paste Special": list 1558, OK, Cancel, Help
// 600). The caller adds the formats; each shows its description string up
// to its first "\n", in the order added, the first one selected. OK (or a
// double-click in the list) takes the selected row. User-interface thread
// only.
#pragma once

#include <vector>

#include "platform/windows/WinTypes.h"

constexpr unsigned kPasteSpecialTemplateId = 30726;
constexpr int kPasteSpecialList = 1558;
constexpr int kPasteSpecialHelp = 600;

class CPasteSpecialDlg {
 public:
  explicit CPasteSpecialDlg(HWND parent) : parent_(parent) {}

  // Appends the format with its description string; the medium kind and
  // the further values are not kept.
  void AddFormat(UINT format, int medium, unsigned stringId, int extra1 = 0, int extra2 = 0);
  // The format of the chosen row, 0 before OK.
  UINT GetChosenFormat() const;
  // The formats the layout's Paste Special offers that the clipboard holds,
  // in the dialog's order; the clipboard must be open.
  void AddClipboardFormats();

  // Runs the dialog; IDOK or IDCANCEL.
  INT_PTR DoModal();
  // Makes the dialog modeless (tests); OK and Cancel end it as in DoModal.
  // Only the tests call it; defined in tests/support/probes.
  HWND Create();

  const std::vector<UINT>& Formats() const { return formats_; }

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);

  HWND parent_;
  std::vector<UINT> formats_;
  std::vector<unsigned> strings_;
  int chosen_ = -1;
};

// Paste Special of the layout: the dialog filled from the clipboard; the
// chosen format, or 0 for Cancel or an empty clipboard.
UINT ChoosePasteFormat(HWND parent);
