// CMoveToLayerDlg: "Move to Layer" (command 24174, template 24174). The
// list 1120 shows the layout's layers in layer-list order, the current
// object's layer selected; OK (or a double-click) puts the current object
// on the chosen layer as one undo step "Set Layer", with the graphics
// linked to it. Cancel changes nothing. User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

class CLayoutEditor;

constexpr unsigned kMoveToLayerTemplateId = 24174;
constexpr int kMoveToLayerList = 1120;

class CMoveToLayerDlg {
 public:
  CMoveToLayerDlg(HWND parent, CLayoutEditor* editor) : parent_(parent), editor_(editor) {}

  // Runs the dialog; IDOK or IDCANCEL.
  INT_PTR DoModal();
  // Makes the dialog modeless (tests); OK and Cancel end it as in DoModal.
  HWND Create();
  // The chosen row's layer index, -1 before OK.
  int GetChosenIndex() const { return chosen_; }
  // Moves the current object to the layer of the index; false for no
  // object or no such layer.
  bool MoveToLayer(int index);

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);

  HWND parent_;
  CLayoutEditor* editor_;
  int chosen_ = -1;
};
