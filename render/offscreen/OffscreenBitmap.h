// COffscreenBitmap: a memory device context with a compatible bitmap
// selected into it. Windows and tools draw into it and copy it to the
// screen in one step, or keep a copy of a screen area under a drag.
//
// Ownership: the object owns its memory DC and its bitmap; the reference
// DC is borrowed. Empty (every field null or 0) → Create → created → Destroy → empty. User-interface thread only.
#pragma once

#include "platform/gdi/GdiTypes.h"

class CRealWnd;

class COffscreenBitmap {
 public:
  COffscreenBitmap() { Clear(); }
  ~COffscreenBitmap() { Destroy(); }
  COffscreenBitmap(const COffscreenBitmap&) = delete;
  COffscreenBitmap& operator=(const COffscreenBitmap&) = delete;

  // Every field null or 0, nothing released.
  void Clear();
  // A memory DC compatible with the reference DC and a compatible bitmap of
  // the stored size selected into it; a width or height of 0 keeps the
  // stored one.
  void Create(int width, int height, HDC reference);
  // Destroy, then Create; a width or height of 0 keeps the old one.
  void Recreate(int width, int height, HDC reference);
  // Selects the previous object back and deletes the bitmap and the DC;
  // nothing on an empty object.
  void Destroy();
  bool IsCreated() const { return bitmap_ != nullptr; }

  void BlitTo(HDC dc, int x, int y) const;
  void BlitRect(HDC dc, int left, int top, int right, int bottom) const;
  void CopyRectFrom(HDC dc, int left, int top, int right, int bottom);
  void CopyFromDC(HDC dc, int x, int y);
  void Fill(COLORREF colour);

  HDC GetDC() const { return memoryDC_; }
  HBITMAP GetBitmap() const { return bitmap_; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  const RECT& GetRect() const { return rect_; }

 private:
  HDC memoryDC_;
  HDC referenceDC_;
  HBITMAP bitmap_;
  HGDIOBJ previous_;
  RECT rect_;
  int width_;
  int height_;
};
