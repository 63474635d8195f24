// A device context drawing straight into a QImage of 32-bit pixels (the
// window layer's backing images, printing bands). Internal to the platform
// layer.
#pragma once

#include <functional>

#include "platform/gdi/DcTarget.h"

class QImage;

class ImageDcTarget : public DcTarget {
 public:
  // The image is asked for at every drawing call, so it may be replaced in
  // between (a window resized). An opaque target keeps the alpha byte of
  // the image at 255 where drawing changed pixels, since a
  // window's picture has no transparency.
  ImageDcTarget(std::function<QImage*()> image, bool opaque, HWND window = nullptr);

  // A DC over a fixed image that outlives the DC.
  static HDC CreateDC(QImage* image, bool opaque);

  PixelSurface* Acquire() override;
  void Touched(const RECT& deviceRect) override;
  HWND Window() const override { return window_; }

 private:
  std::function<QImage*()> image_;
  bool opaque_;
  HWND window_;
  PixelSurface view_;
  RECT dirty_{0, 0, 0, 0};
};
