// CGDIRenderer: an output driver of the vector output protocol (CPSOut)
// whose primitives go straight to a GDI device context, normally the DC of
// an off-screen bitmap it owns, so that code that writes a layout or a logo
// through the protocol can draw it as a picture. The file browser's logo
// thumbnails draw through it and are cached beside the logo file as ".LGS"
// files: ordinary BMP files of 8 bits per pixel.
//
// The driver selects one solid brush of its own at a time (SetRGBColor);
// it deletes it, and the off-screen bitmap, when it goes.
// User-interface thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "exchange/PSOut.h"
#include "platform/gdi/GdiTypes.h"

class COffscreenBitmap;

// A picture read from a ".LGS" file: rows top-down, pixels 0x00RRGGBB.
struct LogoThumbnailPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// Reads a BMP file's bytes (1, 4, 8, 24 or 32 bits, uncompressed; the
// colour table 2 to the power of the bit count entries): false for
// anything else, and for every size that does not fit in the bytes.
bool ReadLogoThumbnail(const std::uint8_t* data, std::size_t size, LogoThumbnailPixels& out);

class CGDIRenderer : public CPSOut {
 public:
  CGDIRenderer();
  ~CGDIRenderer() override;
  CGDIRenderer(const CGDIRenderer&) = delete;
  CGDIRenderer& operator=(const CGDIRenderer&) = delete;

  // ---- The protocol's operations that go to the device context.
  int SetRGBColor(COLORREF color) override;
  int BeginPathNV() override;
  int BeginPath() override;
  int EndPath() override;
  int ClosePath() override;
  int ClipToPath() override;
  int Stroke(int unused) override;
  int Fill() override;
  int MoveTo(LONG x, LONG y) override;
  int MoveToPt(POINT point) override;
  int LineTo(LONG x, LONG y) override;
  int LineToPt(POINT point) override;
  int CurveTo(LONG x1, LONG y1, LONG x2, LONG y2, LONG x3, LONG y3) override;
  int CurveToNV(LONG x1, LONG y1, LONG x2, LONG y2, LONG x3, LONG y3) override;
  int Rectangle(LONG left, LONG top, LONG right, LONG bottom) override;
  int PolyPolygon(const POINT* points, const int* counts, int polygons) override;
  int Polyline(const POINT* points, int count) override;
  bool TakesImageAlpha() override { return false; }

  // ---- Its own, beside the driver's forms of the same names.
  using CPSOut::Polygon;
  using CPSOut::Prepare;
  // SelectClipPath with RGN_COPY.
  virtual int SelectClipPath();
  virtual int Polygon(const POINT* points, int count);
  // Does nothing; 0.
  virtual int Reserved(int, int, int, int, int) { return 0; }

  // Destroys the off-screen bitmap, makes one of width x height compatible
  // with the reference DC, sets the driver bounds to it, makes its DC the
  // drawing DC and fills it white. False when it cannot be made.
  bool Prepare(int width, int height, HDC reference);
  // The off-screen bitmap to the DC at a point, or stretched into a
  // rectangle.
  void BlitTo(HDC dc, int x, int y);
  void StretchTo(HDC dc, const RECT& rect);
  // The file name with its extension replaced by ".LGS".
  static std::string ThumbnailPath(const std::string& file);
  // With a ".LGS" beside the file: prepares width x height and loads the
  // picture into it; 1 only when the stored picture has exactly that size,
  // else 0 (the caller draws the logo and saves it).
  int LoadThumbnail(const std::string& file, int width, int height, HDC reference);
  // Writes the off-screen bitmap to the ".LGS" file as an 8-bit BMP; false
  // without a bitmap or when the file cannot be written.
  // Only the tests call it; defined in tests/support/probes.
  bool SaveThumbnail(const std::string& file);

  HDC GetDrawingDC() const { return m_hDC; }
  // The brush the driver made and selected (null before SetRGBColor).
  HBRUSH GetBrush() const { return m_hBrush; }

 private:
  void ReleaseBrush();

  HDC m_hDC = nullptr;
  std::unique_ptr<COffscreenBitmap> m_pBitmap;
  HBRUSH m_hBrush = nullptr;
  HGDIOBJ m_hReplacedBrush = nullptr;
};
