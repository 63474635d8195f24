// CPDFOptionsDlg: the options of the PDF export (dialog 382 "PDF Options"):
// the image encoding, the JPEG quality, the image height limit, the
// resolution of rasterized effects and text as text. It edits the global
// settings the PDF writer reads (exchange/pdf/PDFOut.h); Cancel changes
// nothing. User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

constexpr int kPDFOptHex = 1580;
constexpr int kPDFOptASCII85 = 1581;
constexpr int kPDFOptFlate = 1582;
constexpr int kPDFOptJPEG = 1584;
constexpr int kPDFOptQuality = 1001;
constexpr int kPDFOptMaxHeight = 1002;
constexpr int kPDFOptRasterDPI = 1003;
constexpr int kPDFOptMaxHeightOn = 1755;
constexpr int kPDFOptTextAsText = 2144;
constexpr int kPDFOptHelp = 600;

class CPDFOptionsDlg {
 public:
  explicit CPDFOptionsDlg(HWND parent = nullptr) : parent_(parent) {}
  // IDOK after OK (the settings then hold the choices), else IDCANCEL.
  INT_PTR DoModal();
  // The quality clamped to 1..100.
  static int ClampQuality(int quality);

 private:
  static INT_PTR Proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInit(HWND dialog);
  void OnOK(HWND dialog);

  HWND parent_;
  int encoding_ = 2;
  bool textAsText_ = false;
  bool clamping_ = false;
};
