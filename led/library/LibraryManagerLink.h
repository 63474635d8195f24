// What the freehand LED tool reads of the LED library manager, which lives
// with the dialogs above it: the manager's window (whose pending messages
// the tool's batch population dispatches between letters), the cancel flag
// of automatic runs (set by the manager's Cancel, cleared by the batch when
// it starts) and the manager's modules-per-foot target. Program-wide;
// user-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

class CPartEditor;

// Sent to the main frame after each letter the library manager's batch
// population (29000) has populated: the frame repaints its views at once.
constexpr UINT kMsgLibraryLetterPopulated = 29003;

class CLibraryManagerLink {
 public:
  // The current manager's window; null when none was made.
  static HWND GetWindow();
  static void SetWindow(HWND window);
  static int& CancelFlag();
  static float GetMPF();
  static void SetMPF(float mpf);
  // Dispatches up to the given number of the manager window's pending
  // messages when there is a manager; answers whether the cancel flag is
  // set.
  static bool PumpAndTestCancel(int messages);
  // The library tab, while it exists, shows the letters' common cap
  // height: the commands that change it call ShowCapHeight, which does
  // nothing without a tab.
  using CapHeightView = void (*)(CPartEditor& editor);
  static void SetCapHeightView(CapHeightView view);
  static void ShowCapHeight(CPartEditor& editor);
};
