// CEditLayerNameDlg: asks for a layer's name in a small dialog (template
// 493: the name edit 22, OK, Cancel) placed with the middle of its top edge
// at a point of the screen, keeping its size; the edit has the focus. The
// caller sets name before and reads it after OK; Cancel leaves it.
// User-interface thread only.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

constexpr unsigned kEditLayerNameTemplateId = 493;
constexpr int kEditLayerNameEdit = 22;

class CEditLayerNameDlg {
 public:
  CEditLayerNameDlg(HWND parent, int x, int y);

  INT_PTR DoModal();
  // The dialog modeless (tests and scripted use). Null when it cannot be
  // made.
  // Only the tests call it; defined in tests/support/probes.
  HWND Create();

  std::string name;

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);

  HWND parent_;
  int x_;
  int y_;
};
