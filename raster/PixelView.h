// CPixelView: 32-bit pixel access to a render surface with bounds checks.
// The view borrows the surface's pixel buffer, width and height when it is
// attached; it neither owns nor frees them, and must be attached again
// after the surface is recreated. Pixel (x, y) is buffer word x + y × width,
// so on a top-down surface y counts rows from the top. Every access outside
// 0..width−1 × 0..height−1 is skipped (writes) or answers null (pointers):
// nothing is ever written outside the surface. User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

class CRenderSurface;

class CPixelView {
 public:
  // A view of the given size without pixels (every access is skipped).
  explicit CPixelView(int width = 0, int height = 0) : width_(width), height_(height) {}

  // Takes the surface's pixel buffer, width and height; a null surface, or
  // one without 32-bit pixels, leaves a view without pixels. `flags` is
  // kept for callers that pass one and has no effect.
  void Attach(CRenderSurface* surface, int flags);
  // Takes a buffer of width × height words directly.
  void AttachBuffer(DWORD* pixels, int width, int height);

  // Writes the value at (x, y); outside the view nothing happens.
  void SetPixel(int x, int y, DWORD value);
  // Inverts all 32 bits at (x, y); outside the view nothing happens.
  void InvertPixel(int x, int y);
  // The pixel's word, or null outside the view or without pixels.
  DWORD* GetPixelPtr(int x, int y) const;
  // The value at (x, y); 0 outside the view.
  // Only the tests call it; defined in tests/support/probes.
  DWORD GetPixel(int x, int y) const;
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  DWORD* GetBuffer() const { return pixels_; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }

 private:
  DWORD* pixels_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};
