// CSelectPicturesDlg: a camera's pictures to choose from (template 354,
// list 1010 of extended selection: Ctrl+click and Shift+click choose
// several, Ctrl+A all). OK ("Select") with at least one row chosen gives
// their names in chosenAll, in the list's order; the first row starts
// chosen. User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"

constexpr unsigned kSelectPicturesTemplateId = 354;
constexpr int kSelectPicturesList = 1010;

class CSelectPicturesDlg {
 public:
  CSelectPicturesDlg(HWND parent, const std::vector<std::string>& pictures);

  // IDOK (chosenAll then holds the pictures) or IDCANCEL.
  INT_PTR DoModal();

  std::vector<std::string> chosenAll;

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  // The chosen rows' names, read from the list; false when none is chosen.
  bool ReadChosen(HWND dialog);

  HWND parent_;
  std::vector<std::string> pictures_;
};
