// CSendJPEGDlg: the "Send JPEG Snapshot" dialog (template SENDJPEG, id 293).
// The user sets the width or the height in pixels (the other follows the
// aspect ratio of what is mailed, both at most 2000) and the quality factor
// (0 lowest, 100 highest). The last size, the preferred dimension and the
// quality are kept in the settings store ("m_bSJWidthPref", "m_nSJQuality",
// "m_nDefSJWidth", "m_nDefSJHeight"). User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

// Controls.
constexpr int kSJWidthRadio = 1484;
constexpr int kSJHeightRadio = 1485;
constexpr int kSJWidthEdit = 1002;
constexpr int kSJHeightEdit = 1003;
constexpr int kSJQualityEdit = 1541;
constexpr int kSJHelpButton = 600;

// The largest width or height of a snapshot.
constexpr int kSJMaxPixels = 2000;

class CSendJPEGDlg {
 public:
  // What is mailed is width by height (any unit: only the ratio counts).
  // Reads the four settings.
  CSendJPEGDlg(float width, float height);

  // Runs the dialog; IDOK after OK (the settings are then written), IDCANCEL
  // otherwise.
  INT_PTR DoModal(HWND owner);
  // Makes the dialog modeless (tests and scripted use); null when it cannot
  // be made. OK and Cancel then end it as in DoModal.
  // Only the tests call it; defined in tests/support/probes.
  HWND Create(HWND owner);

  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  int GetQuality() const { return quality_; }
  bool IsWidthPreferred() const { return widthPreferred_; }

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  void OnSizeEdited(HWND dialog, bool widthEdit);
  void OnOK(HWND dialog);
  // The dependent dimension from the preferred one.
  void ComputeDependent();
  void ShowSize(HWND dialog);

  int width_ = 0;
  int height_ = 0;
  double ratio_ = 1.0;  // height / width of what is mailed
  int guard_ = 0;       // edits being filled: their change notices are not ours
  bool widthPreferred_ = true;
  int defaultWidth_ = 500;
  int defaultHeight_ = 500;
  int quality_ = 95;
};

// The JPEG compression of a quality factor: 255 - quality x 255 / 100,
// truncated (95 gives 12). Values outside 0 to 100 pass through the formula
// unchanged.
int JpegCompressionOfQuality(int quality);
