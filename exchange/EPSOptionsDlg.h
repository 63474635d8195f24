// CEPSOptionsDlg: the options of the EPS export (dialog 526 "EPS Options"):
// whether a TIFF preview goes into the file, in 256 colours or black and
// white, and its width in pixels. It edits the global settings the EPS
// export reads; Cancel changes nothing. User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

constexpr int kEPSOptInclude = 1050;
constexpr int kEPSOptBlackWhite = 23110;
constexpr int kEPSOptColor = 23111;
constexpr int kEPSOptSizeLabel = 1248;
constexpr int kEPSOptPixelsLabel = 1249;
constexpr int kEPSOptWidth = 1252;
constexpr int kEPSOptHelp = 600;

class CEPSOptionsDlg {
 public:
  explicit CEPSOptionsDlg(HWND parent = nullptr) : parent_(parent) {}
  // IDOK after Ok (the settings then hold the choices), else IDCANCEL.
  INT_PTR DoModal();
  // The stored width of an entered one: 0 (or nothing) becomes 100.
  static int StoredWidth(unsigned entered) { return entered == 0 ? 100 : static_cast<int>(entered); }

 private:
  static INT_PTR Proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInit(HWND dialog);
  void OnOK(HWND dialog);
  // The thumbnail's options are enabled exactly while the preview is on.
  void UpdateControls(HWND dialog);

  HWND parent_;
  bool include_ = true;
};
