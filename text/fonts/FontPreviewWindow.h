// The font preview window of the dialogs (window class "kvfontsnapshot",
// control 165 of the fonts dialog): it shows one font's snapshot picture,
// shrunk to fit its client area when larger, on the window colour, and
// nothing while it has no picture. User-interface thread only.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

class CFontPreviewWindow {
 public:
  static constexpr const char* kClassName = "kvfontsnapshot";

  // Registers the window class once; true when it is registered.
  static bool Register();
  static bool IsPreviewWindow(HWND window);
  // Gives the window the picture (a bitmap it now owns; null clears it) and
  // repaints it. False when the window is not of this class.
  static bool SetPicture(HWND window, HBITMAP picture);
  // The picture the window shows; null for none.
  static HBITMAP GetPicture(HWND window);

 private:
  static LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  static void Paint(HWND hwnd);
};
