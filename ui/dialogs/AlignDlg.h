// CAlignDlg: the modal dialog of "Align objects" (command 13474, template
// 23237). The user picks at most one horizontal alignment (radio buttons
// 231 left, 232 centre, 233 right), at most one vertical alignment (23251
// top, 23349 vertical centre, 23252 bottom) and the page options (check
// boxes 240 centre horizontally, 242 centre vertically, 1357). Apply (1016)
// and OK ask the layout editor to align the selection: the choices against
// the selection's own rotated bounds taken before anything moves, each
// checked page option against the page. Each request is one undo step, so
// one Apply makes up to five. Option 1357 moves nothing; it only records
// the step "Align". User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

class CLayoutEditor;

constexpr unsigned kAlignDlgTemplateId = 23237;
constexpr int kAlignDlgApply = 1016;
constexpr int kAlignDlgCenterHorz = 240;
constexpr int kAlignDlgCenterVert = 242;
constexpr int kAlignDlgPageOption = 1357;

class CAlignDlg {
 public:
  CAlignDlg(HWND parent, CLayoutEditor* editor) : parent_(parent), editor_(editor) {}

  // Remember the choice (0 for none) and check its radio button alone.
  void SetHorzChoice(int id);
  void SetVertChoice(int id);
  // Checks each of the three buttons exactly when its id is the value.
  void CheckOneOfThree(int first, int second, int third, int value);
  // Reads the controls and makes the editor's alignment requests.
  void Apply();

  int GetHorzChoice() const { return horz_; }
  int GetVertChoice() const { return vert_; }

  // Runs the dialog; IDOK or IDCANCEL.
  INT_PTR DoModal();
  // Makes the dialog modeless (tests); OK and Cancel end it as in DoModal.
  // Only the tests call it; defined in tests/support/probes.
  HWND Create();

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  void ReadControls();

  HWND parent_;
  CLayoutEditor* editor_;
  HWND window_ = nullptr;
  // The fields, 0 when the dialog is made.
  int centerHorz_ = 0;
  int centerVert_ = 0;
  int pageOption_ = 0;
  int horz_ = 0;
  int vert_ = 0;
};
