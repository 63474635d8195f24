// CMoveToLayerDlg: "Move to Layer" (command 24174, template 24174). The
// list 1120 shows the layout's layers in layer-list order, the current
// object's layer selected; a name typed in "New Layer:" (25478) makes a
// new layer instead. OK (or a double-click) puts the current object on the
// layer, opened when it was closed, as one undo group "Move to Layer" (with
// the step "Add Layer" for a new one), the graphics linked to it going
// with it. A new name that a layer has already keeps the dialog open after
// a warning and records nothing. Cancel changes nothing. User-interface
// thread only.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

class CLayoutEditor;

constexpr unsigned kMoveToLayerTemplateId = 24174;
constexpr int kMoveToLayerList = 1120;
constexpr int kMoveToLayerNewName = 25478;

class CMoveToLayerDlg {
 public:
  CMoveToLayerDlg(HWND parent, CLayoutEditor* editor) : parent_(parent), editor_(editor) {}

  // Runs the dialog; IDOK or IDCANCEL.
  INT_PTR DoModal();
  // Makes the dialog modeless (tests); OK and Cancel end it as in DoModal.
  // Only the tests call it; defined in tests/support/probes.
  HWND Create();
  // The chosen row's layer index, -1 before OK.
  int GetChosenIndex() const { return chosen_; }
  // OK with the list's index and the typed new name (empty: none): false,
  // after the warning, when the name is taken; else true, the current
  // object moved when there is a layer and an object.
  bool ApplyChoice(int index, const std::string& newName);

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);

  HWND parent_;
  CLayoutEditor* editor_;
  int chosen_ = -1;
};
