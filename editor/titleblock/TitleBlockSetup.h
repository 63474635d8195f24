// CTitleBlockSetup: "Title Block Setup" (template 552), the choice of the
// merge's template file and the layout's title-block paddings: template
// path 1023 ("Globals.TitleBlockTemplatePath"), "&Browse..." 1653 (the
// chosen file is stored at once), "Open" 2017 (the template opened as the
// current layout for editing, once the user lets the layout go), paddings
// left, top, right, bottom 2146 to 2149 in percent, "Preview" 1011 (the
// padding rectangle framed on the layout), Help 600. OK takes the paddings
// into the layout and runs the variable-text update. User-interface thread
// only.
#pragma once

#include <string>

#include "geometry/frect.h"
#include "platform/windows/WinTypes.h"

class CLayoutEditor;

constexpr unsigned kTitleBlockSetupDialogId = 552;
constexpr int kTitleBlockPathEdit = 1023;
constexpr int kTitleBlockBrowse = 1653;
constexpr int kTitleBlockOpen = 2017;
constexpr int kTitleBlockPaddingLeft = 2146;  // then top, right, bottom
constexpr int kTitleBlockPreview = 1011;

class CTitleBlockSetup {
 public:
  CTitleBlockSetup(HWND parent, CLayoutEditor& editor) : parent_(parent), editor_(editor) {}

  // Runs the dialog; IDOK, IDCANCEL or kTitleBlockOpen (the template file
  // is then opened as the layout).
  INT_PTR DoModal();
  // The dialog made modeless (tests); its buttons end it as in DoModal.
  // Only the tests call it; defined in tests/support/probes.
  HWND Create();
  // The padding rectangle of the last Preview (empty before one).
  const FRECT& GetPreviewRect() const { return preview_; }

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  // The four paddings of the dialog into the layout (left, bottom, right,
  // top as the layout keeps them); a field that is no number keeps the
  // layout's value.
  void TakePaddings(HWND dialog);
  void OnBrowse(HWND dialog);
  void OnPreview(HWND dialog);

  HWND parent_;
  CLayoutEditor& editor_;
  FRECT preview_;
  std::string openPath_;
};
