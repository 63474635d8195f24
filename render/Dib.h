// A device-independent bitmap of 32-bit pixels (0xAARRGGBB, bytes blue,
// green, red, alpha) over a DIB section of the platform, stored bottom-up:
// device row 0 is the last row in memory. The object owns its section.
// The output renderers fill one with a gradient before it is handed to an
// output driver as a bitmap.
#pragma once

#include <cstdint>

#include "platform/gdi/GdiTypes.h"

class CDib {
 public:
  // Above this many pixels (1 GiB of 32-bit pixels) a surface is refused.
  static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 28;

  CDib() = default;
  ~CDib();
  CDib(const CDib&) = delete;
  CDib& operator=(const CDib&) = delete;

  // Pixels of the size, cleared to 0; only 32 bits per pixel are made.
  // A surface that already holds pixels of that size keeps them, so that
  // one surface serves one drawing after another; with clear false they
  // are then left as they are, for a caller that writes every pixel (new
  // pixels are always 0). False, with no pixels held, for an empty or too
  // large size, another depth, or memory the system cannot give.
  bool Create(int width, int height, int bitsPerPixel, bool clear = true);
  void Free();

  bool IsAllocated() const { return bits_ != nullptr; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  HBITMAP GetHandle() const { return section_; }
  // The pixels of device row y (0 is the top row); null outside the rows.
  DWORD* GetRow(int y);
  // Only the tests call it; defined in tests/support/probes.
  const DWORD* GetRow(int y) const;
  // The pixel at (x, y); 0 outside the surface.
  // Only the tests call it; defined in tests/support/probes.
  DWORD GetPixel(int x, int y) const;

 private:
  HBITMAP section_ = nullptr;
  DWORD* bits_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};
