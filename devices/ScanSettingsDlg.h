// CScanSettingsDlg: the scan dialog of a scanner source (template 351): the
// device's name, its paper sources, modes and resolutions as the device
// offers them, and the scan area in millimetres. OK ("Scan") keeps the
// choices in settings; an area that does not fit the device, or whose
// corners are the wrong way round, is refused with a message and the
// dialog stays open. User-interface thread only.
#pragma once

#include <string>

#include "platform/system/ScannerSession.h"
#include "platform/windows/WinTypes.h"

constexpr unsigned kScanSettingsTemplateId = 351;
constexpr int kScanDevice = 1001;
constexpr int kScanSource = 1002;
constexpr int kScanMode = 1003;
constexpr int kScanResolution = 1004;
constexpr int kScanLeft = 1005;
constexpr int kScanTop = 1006;
constexpr int kScanRight = 1007;
constexpr int kScanBottom = 1008;
constexpr int kScanMessage = 1009;

class CScanSettingsDlg {
 public:
  CScanSettingsDlg(HWND parent, const std::string& device, const ScanChoices& choices);

  // IDOK (settings then holds the choices) or IDCANCEL.
  INT_PTR DoModal();

  ScanSettings settings;

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  bool ReadChoices(HWND dialog);

  HWND parent_;
  std::string device_;
  ScanChoices choices_;
};
