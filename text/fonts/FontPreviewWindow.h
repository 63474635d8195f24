// The font preview window of the dialogs (window class "kvfontsnapshot",
// control 165 of the fonts dialog): it shows one font's snapshot picture
// at half its size (narrower in a narrow window) on the button face colour,
// and nothing while it has no picture. User-interface thread only.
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
  // Only the tests call it; defined in tests/support/probes.
  static HBITMAP GetPicture(HWND window);
  // Where a picture of that size is drawn in a client area of that size:
  // half its size, or the width less 2 (proportions kept) in a window
  // narrower than that; across in the middle, and down half the picture's
  // height above the middle (the height the window's width gives it in a
  // window narrower than the picture).
  static RECT PicturePlace(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight);

 private:
  static LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  static void Paint(HWND hwnd);
};
