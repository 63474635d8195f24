// COffscreenBitmap: a memory device context with a compatible bitmap
// selected into it. Windows and tools draw into it and copy it to the
// screen in one step, keep a copy of a screen area under a drag, fill it
// from 32-bit pixels, put it on the clipboard (as a packed DIB, which the
// clipboard also offers as PNG and BMP), or save it as a BMP file.
//
// Ownership: the object owns its memory DC, its bitmap and its pixel
// buffer; the reference DC is borrowed. Empty (every field null or 0) →
// Create / CreateForEditor / EnsureSize → created → Destroy /
// CopyToClipboard → empty. User-interface thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gdi/GdiTypes.h"
#include "platform/system/GlobalMemory.h"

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
  // The size of the window's client rectangle, compatible with its DC.
  void CreateForEditor(const CRealWnd& window);
  // Destroy, then Create; a width or height of 0 keeps the old one.
  void Recreate(int width, int height, HDC reference);
  // Selects the previous object back, deletes the bitmap and the DC and
  // frees the pixel buffer; nothing on an empty object.
  void Destroy();
  // A new bitmap and a pixel buffer of width x (height + 1) pixels when the
  // size changes; the buffer. A buffer of 2^30 pixels or more, or one that
  // cannot be had, throws std::bad_alloc and leaves the object as it was.
  std::uint32_t* EnsureSize(int width, int height, HDC reference);
  // width x height 32-bit pixels, the first row the bottom one.
  void SetPixels(const std::uint32_t* pixels);
  bool IsCreated() const { return bitmap_ != nullptr; }

  void BlitTo(HDC dc, int x, int y) const;
  void StretchTo(HDC dc, int x, int y, int width, int height) const;
  void BlitRect(HDC dc, int left, int top, int right, int bottom) const;
  void CopyRectFrom(HDC dc, int left, int top, int right, int bottom);
  void CopyFromDC(HDC dc, int x, int y);
  // A new object of the same size and reference DC holding a copy of the
  // pixels; null when this one is empty.
  std::unique_ptr<COffscreenBitmap> Copy() const;
  // Hands the picture to the clipboard as a packed DIB and empties the
  // object; nothing when the clipboard cannot be opened.
  bool CopyToClipboard();
  // The bitmap written as a new BMP file at the depth (1, 4, 8 or 24; 32
  // is written as 24); false when it cannot be written.
  static bool SaveDIB(const std::string& path, HBITMAP bitmap, int bitsPerPixel);
  bool SaveAsBMP8(const std::string& path);
  // A BMP file of exactly width x height replaces the bitmap; any other
  // file is refused (false) and the bitmap stays.
  bool LoadFileIfSize(const std::string& path, int width, int height);
  bool LoadFile(const std::string& path);
  // The bitmap replaces the current one (deleted), taking its size.
  void Attach(HBITMAP bitmap);
  void Fill(COLORREF colour);

  HDC GetDC() const { return memoryDC_; }
  HBITMAP GetBitmap() const { return bitmap_; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  const RECT& GetRect() const { return rect_; }
  std::uint32_t* GetPixels() const { return pixels_; }

 private:
  // Replaces the selected bitmap by another one (the old one deleted).
  void Replace(HBITMAP bitmap);

  HDC memoryDC_;
  HDC referenceDC_;
  HBITMAP bitmap_;
  HGDIOBJ previous_;
  RECT rect_;
  int width_;
  int height_;
  std::uint32_t* pixels_;
};

// The bitmap as a packed DIB of 32 bits per pixel (rows bottom-up); null
// without a bitmap or memory. The caller frees the block.
HGLOBAL PackBitmap32(HBITMAP bitmap);
// A BMP file as a new bitmap the caller deletes; null when the file cannot
// be read, or when a size or offset in it does not fit the file.
HBITMAP LoadDIBFile(const std::string& path);
// The same for a BMP file held in memory.
HBITMAP LoadDIBMemory(const std::uint8_t* data, std::size_t size);
