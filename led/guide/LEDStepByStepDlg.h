// CLEDStepByStepDlg: "LED Step by Step" (template 461), the small modeless
// window that walks a new user through an LED sign: Import (the layout
// cleared first), Extract, Auto Layout, Edit, Title Block and Export each
// send their command to the layout editor's frame; CCW and CW turn the
// whole layout by a quarter turn about its centre as one undo step. While
// the window is open the program is in Simply LED Mode
// ("Globals.SimplyLEDMode"); Close (or Escape) leaves it and hides the
// window. Its place is kept under "StepByStepWindow.left", ".top",
// ".right" and ".bottom". One window for the program (ToggleLEDStepByStep),
// never destroyed before the end. User-interface thread only.
#pragma once

#include <functional>

#include "platform/windows/WinTypes.h"

constexpr unsigned kLEDStepByStepDialogId = 461;
constexpr int kStepSimplyLEDMode = 1848;
constexpr int kStepImport = 1842;
constexpr int kStepExtract = 1838;
constexpr int kStepAutoLayout = 1839;
constexpr int kStepEdit = 1840;
constexpr int kStepTitleBlock = 1849;
constexpr int kStepExport = 1841;
constexpr int kStepTurnCCW = 1851;
constexpr int kStepTurnCW = 1852;

// What the window asks of the layout it guides (the LED commands give it
// the layout editor's): clear the layout, send a command to the frame, and
// turn the whole layout by an angle in radians (TurnLayout of
// ledtools/commands/LEDCommands.h); the window that owns it.
struct StepByStepHost {
  HWND owner = nullptr;
  std::function<void()> blankAndReset;
  std::function<void(UINT command)> sendCommand;
  std::function<bool(float angle)> turn;
};

class CLEDStepByStepDlg {
 public:
  explicit CLEDStepByStepDlg(StepByStepHost host) : host_(std::move(host)) {}

  // Makes the window (shown); null when the template cannot be made.
  HWND Create(HWND parent);
  HWND GetSafeHwnd() const { return dialog_; }
  void SetHost(StepByStepHost host) { host_ = std::move(host); }

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog();
  void OnCommand(int id);
  void SaveRect();
  void Close();

  StepByStepHost host_;
  HWND dialog_ = nullptr;
};

// The LED command's work: the first use makes the window and shows it;
// later uses hide it when it is visible and show it when it is hidden
// (entering Simply LED Mode again). The window, null before the first use.
HWND ToggleLEDStepByStep(const StepByStepHost& host);
