// CImageInfo: "Image Information" of a bitmap part (template 216, command
// 23264): its width, height and bits per pixel as the current image
// processor answers them, and the number of colours that depth holds.
// Read only; OK or Cancel close it. User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

class CGraphic;

constexpr unsigned kImageInfoTemplateId = 216;
constexpr int kImageInfoBitsPerPixel = 1187;
constexpr int kImageInfoHeight = 1310;
constexpr int kImageInfoColors = 1004;
constexpr int kImageInfoWidth = 1309;

class CImageInfo {
 public:
  // The fields are taken from the part when the dialog is made.
  CImageInfo(HWND parent, CGraphic* part);

  INT_PTR DoModal();

  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  int GetBitsPerPixel() const { return bitsPerPixel_; }
  int GetColors() const { return colors_; }
  // The colours a depth holds: 2, 4, 8, 256, 65536 or 16777216 (24 and 32
  // bits); 0 for another depth.
  static int ColorsOfDepth(int bitsPerPixel);

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

  HWND parent_;
  int width_ = 0;
  int height_ = 0;
  int bitsPerPixel_ = 0;
  int colors_ = 0;
};
