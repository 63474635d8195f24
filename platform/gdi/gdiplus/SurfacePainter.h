// A QPainter over the pixels of a device context, set up with the DC's
// mapping, clip region and row order, and kept open across drawing calls
// while those stay as they were: opening a painter, setting its clip and
// transform and ending it costs more than drawing a small figure. Each call
// checks the DC again, so plain GDI calls on the same DC in between (a new
// mapping, clip, bitmap or window image) reopen it. At most one such painter
// is open over the same pixel memory on a thread: opening one ends the
// others, and memory freed or given up by its surface ends those over it.
// Internal to the platform layer.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <cstdint>

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/SpanRegion.h"

struct DeviceContextRecord;

namespace Gdiplus {

class SurfacePainter {
 public:
  SurfacePainter() = default;
  ~SurfacePainter();
  SurfacePainter(const SurfacePainter&) = delete;
  SurfacePainter& operator=(const SurfacePainter&) = delete;

  // Makes the painter ready to draw on the DC's pixels as they are now,
  // reopening it when anything it was set up from changed. False when the
  // DC has no pixels it can draw on (none, or not 24 or 32 bits a pixel).
  bool Begin(DeviceContextRecord* dc, bool antialias, bool halfPixelOffset);
  QPainter& Painter() { return painter_; }
  // The DC's device units per logical unit (the mean of both axes).
  double DeviceScale() const;
  // Tells the DC that the logical rectangle changed, in device rows.
  void Touch(const QRectF& logical);
  // Ends the painter; the next Begin opens it again.
  void End();

  // Ends every painter over the pixel memory starting at bits.
  static void EndOn(const std::uint8_t* bits);

 private:
  bool Matches(DeviceContextRecord* dc, bool halfPixelOffset) const;
  void Open(DeviceContextRecord* dc, bool halfPixelOffset);

  QImage image_;
  QPainter painter_;
  // The other painters open on this thread.
  SurfacePainter* previous_ = nullptr;
  SurfacePainter* next_ = nullptr;
  DeviceContextRecord* dc_ = nullptr;
  // What the open painter was set up from.
  const std::uint8_t* bits_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int bytesPerRow_ = 0;
  int bitsPerPixel_ = 0;
  bool bottomUp_ = false;
  bool halfPixelOffset_ = false;
  double scaleX_ = 1, scaleY_ = 1;
  POINT viewportOrg_{0, 0};
  POINT windowOrg_{0, 0};
  bool hasClip_ = false;
  SpanRegion clip_;
};

}  // namespace Gdiplus
