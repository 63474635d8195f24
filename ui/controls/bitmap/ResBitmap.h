// CResBitmap: a device-dependent bitmap kept as raw bits (taken over from a
// bitmap handle) and drawn into a paint device context, centred vertically
// in the painted area when asked.
//
// Ownership: the object owns its copy of the pixels for its whole life;
// the handle given to FromHandle is deleted. User-interface thread only.
#pragma once

#include <vector>

#include "platform/gdi/GdiTypes.h"

class CResBitmap {
 public:
  // Reads the bitmap's header and bits into this object and deletes the
  // handle; answers the width (0 for a null or unreadable handle).
  int FromHandle(HBITMAP bitmap);
  // Copies the bits at x and, with y 0, at the row that centres the image
  // in the paint rectangle, else at y. Nothing without bits.
  void Draw(HDC dc, int x, int y, const RECT& paint) const;
  // The rectangle of the size centred on the rectangle's centre.
  static RECT CentreRect(int width, int height, const RECT& rect);

  const BITMAP& Header() const { return header_; }
  std::size_t Size() const { return bits_.size(); }

 private:
  BITMAP header_{};
  std::vector<unsigned char> bits_;
};
