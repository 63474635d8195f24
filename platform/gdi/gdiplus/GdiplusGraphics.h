// Anti-aliased drawing on a device context: lines, polylines, Béziers,
// paths, polygons, ellipses and rectangles with pens and solid brushes that
// carry alpha. Coordinates are the DC's logical units; the DC's clip region
// applies. Pixels it draws on 32-bit surfaces are left opaque (alpha 255).
// One painter serves all the calls of a Graphics while the DC's surface,
// mapping and clip stay the same, and ends with it.
#pragma once

#include <memory>

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/gdiplus/GdiplusBrush.h"
#include "platform/gdi/gdiplus/GdiplusGraphicsPath.h"
#include "platform/gdi/gdiplus/GdiplusPen.h"
#include "platform/gdi/gdiplus/GdiplusTypes.h"

namespace Gdiplus {

class SurfacePainter;

class Graphics {
 public:
  explicit Graphics(HDC hdc);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;
  static Graphics* FromHDC(HDC hdc) { return new Graphics(hdc); }

  Status GetLastStatus() const { return last_; }
  Status SetSmoothingMode(SmoothingMode mode);
  SmoothingMode GetSmoothingMode() const { return smoothing_; }
  // Only the tests call it; defined in tests/support/probes.
  Status SetPixelOffsetMode(PixelOffsetMode mode);
  PixelOffsetMode GetPixelOffsetMode() const { return pixelOffset_; }

  Status DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
  // Only the tests call it; defined in tests/support/probes.
  Status DrawLines(const Pen* pen, const PointF* points, int count);
  // Only the tests call it; defined in tests/support/probes.
  Status DrawBezier(const Pen* pen, const PointF& p0, const PointF& p1, const PointF& p2,
                    const PointF& p3);
  Status DrawPolygon(const Pen* pen, const PointF* points, int count);
  Status FillPolygon(const Brush* brush, const PointF* points, int count,
                     FillMode mode = FillModeAlternate);
  Status DrawPath(const Pen* pen, const GraphicsPath* path);
  Status FillPath(const Brush* brush, const GraphicsPath* path);
  // Only the tests call it; defined in tests/support/probes.
  Status DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height);
  // Only the tests call it; defined in tests/support/probes.
  Status FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
  // Only the tests call it; defined in tests/support/probes.
  Status DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height);
  Status FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height);

 private:
  Status Stroke(const Pen* pen, const GraphicsPath& path);
  Status Fill(const Brush* brush, const GraphicsPath& path);

  // The painter ready for the DC as it is now, or null (last_ set).
  SurfacePainter* Ready();

  HDC hdc_;
  std::unique_ptr<SurfacePainter> painter_;
  SmoothingMode smoothing_ = SmoothingModeDefault;
  PixelOffsetMode pixelOffset_ = PixelOffsetModeDefault;
  Status last_ = Ok;
};

}  // namespace Gdiplus
