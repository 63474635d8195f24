// The library tab of the LED Library Manager: a child pane (template
// 30782, resources/dialogs/led/LEDLIBRARYTAB.ui) holding the library cap
// height box and its two commands: "From Selection" sends 26285 (every
// letter's font cap height from the current part) and "Scale to Height"
// stores the typed height as the library cap height and sends 28036 (all
// letters scaled to it). While the tab exists the box shows the cap height
// common to the layout's letters, empty when they differ. One tab at a
// time; user-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

class CLayoutEditor;
class CPartEditor;

class CLEDLibraryTab {
 public:
  static constexpr int kCapHeight = 2100;
  static constexpr UINT kCmdCapHeightFromSelection = 26285;
  static constexpr UINT kCmdScaleToCapHeight = 28036;

  // Made as a child of the parent window, its top left corner at x, y.
  CLEDLibraryTab(CLayoutEditor& editor, HWND parent, int x, int y);
  ~CLEDLibraryTab();
  CLEDLibraryTab(const CLEDLibraryTab&) = delete;
  CLEDLibraryTab& operator=(const CLEDLibraryTab&) = delete;

  // Only the tests call it; defined in tests/support/probes.
  static CLEDLibraryTab* GetCurrent();
  HWND GetWindow() const { return window_; }

  // The box shows the cap height common to the editor's letters.
  void UpdateCapHeight(CPartEditor& editor);
  bool OnCommand(UINT id);

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void ScaleToCapHeight();

  CLayoutEditor& editor_;
  HWND window_ = nullptr;
};
