// CLiveLEDSettingsDlg: the live LED settings (template "LIVELEDSETTINGS",
// dialog 458, "Live LED Settings"): ambient lumens, face transmittance (a
// percentage, one decimal), white point, automatic white point, cell size
// (a percentage of the letter height, two decimals), light falloff and side
// reflections. Opening loads the record from the settings store; OK reads
// the fields back and saves the whole record; Cancel stores nothing (what
// was loaded stays in memory). A field that cannot be read keeps its value.
// Modal, user-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

constexpr int kLiveAmbientLumens = 1833;
constexpr int kLiveFaceTransmittance = 1834;
constexpr int kLiveWhitePoint = 1835;
constexpr int kLiveAutoWhitePoint = 1836;
constexpr int kLiveCellSize = 1837;
constexpr int kLiveFallOff = 1838;
constexpr int kLiveSideReflections = 1839;

class CDataExchange;

class CLiveLEDSettingsDlg {
 public:
  explicit CLiveLEDSettingsDlg(HWND parent) : parent_(parent) {}

  // IDOK when the settings were saved, else IDCANCEL.
  INT_PTR DoModal();

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  static void Exchange(CDataExchange& dx);

  HWND parent_;
};
