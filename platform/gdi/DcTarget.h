// Where a device context that is not a memory DC finds its pixels: a window's
// backing image or any image the platform layer owns. The pixels are asked
// for at every drawing call, since a window's image is replaced when the
// window is resized.
#pragma once

#include "platform/gdi/PixelSurface.h"
#include "platform/windows/WinTypes.h"

class QPainter;

class DcTarget {
 public:
  virtual ~DcTarget() = default;
  // The pixels to draw on now, or null when there are none.
  virtual PixelSurface* Acquire() = 0;
  // Called after drawing changed the pixels of the device rectangle.
  virtual void Touched(const RECT& deviceRect) {}
  // The window the DC belongs to, if any.
  virtual HWND Window() const { return nullptr; }
  // A painter that takes text as vector text (a printer or PDF page), or
  // null: the text calls then draw through it instead of into pixels.
  virtual QPainter* VectorPainter() { return nullptr; }
  // The device's own answer to a GetDeviceCaps index; false to let the
  // pixels answer.
  virtual bool DeviceCaps(int index, int* value) const { return false; }
};

// A DC that has no pixels: a recording DC, whose recorder takes its drawing.
class NoPixelsTarget : public DcTarget {
 public:
  PixelSurface* Acquire() override { return nullptr; }
};
