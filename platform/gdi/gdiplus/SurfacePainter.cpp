#include "platform/gdi/gdiplus/SurfacePainter.h"

#include <QRegion>
#include <QTransform>
#include <cmath>

#include "platform/gdi/DeviceContextRecord.h"

namespace Gdiplus {

namespace {

// The first of the painters open on this thread, linked through their
// neighbours. Painting happens on the thread that owns the pixels, so the
// list needs no lock; a plain pointer stays usable while static objects
// (stock bitmaps) are destroyed at exit.
thread_local SurfacePainter* g_firstOpen = nullptr;

}  // namespace

SurfacePainter::~SurfacePainter() { End(); }

void SurfacePainter::End() {
  if (!painter_.isActive()) return;
  // Ending a raster painter writes no pixels, so this is safe even when the
  // memory has already gone.
  painter_.end();
  image_ = QImage();
  bits_ = nullptr;
  if (previous_) previous_->next_ = next_;
  if (next_) next_->previous_ = previous_;
  if (g_firstOpen == this) g_firstOpen = next_;
  previous_ = next_ = nullptr;
}

void SurfacePainter::EndOn(const std::uint8_t* bits) {
  if (!bits) return;
  for (SurfacePainter* p = g_firstOpen; p;) {
    SurfacePainter* next = p->next_;  // ending unlinks p
    if (p->bits_ == bits) p->End();
    p = next;
  }
}

bool SurfacePainter::Matches(DeviceContextRecord* dc, bool halfPixelOffset) const {
  if (!painter_.isActive() || dc != dc_ || halfPixelOffset != halfPixelOffset_) return false;
  const PixelSurface* s = dc->Surface();
  if (!s || s->Bits() != bits_ || s->Width() != width_ || s->Height() != height_ ||
      s->BytesPerRow() != bytesPerRow_ || s->BitsPerPixel() != bitsPerPixel_ ||
      s->TopDown() == bottomUp_)
    return false;
  const DeviceContextRecord::State& st = dc->St();
  if (dc->ScaleX() != scaleX_ || dc->ScaleY() != scaleY_ || st.viewportOrg.x != viewportOrg_.x ||
      st.viewportOrg.y != viewportOrg_.y || st.windowOrg.x != windowOrg_.x ||
      st.windowOrg.y != windowOrg_.y || st.hasClip != hasClip_)
    return false;
  return !hasClip_ || st.clip == clip_;
}

void SurfacePainter::Open(DeviceContextRecord* dc, bool halfPixelOffset) {
  End();
  PixelSurface* s = dc->Surface();
  if (!s || (s->BitsPerPixel() != 32 && s->BitsPerPixel() != 24)) return;
  // One painter over the same memory at a time.
  EndOn(s->Bits());
  // The image runs over the memory in memory order; bottom-up rows are
  // turned round by the transform.
  image_ = QImage(s->Bits(), s->Width(), s->Height(), s->BytesPerRow(),
                  s->BitsPerPixel() == 32 ? QImage::Format_RGB32 : QImage::Format_BGR888);
  if (!painter_.begin(&image_)) {
    image_ = QImage();
    return;
  }
  next_ = g_firstOpen;
  if (next_) next_->previous_ = this;
  g_firstOpen = this;
  const DeviceContextRecord::State& st = dc->St();
  dc_ = dc;
  bits_ = s->Bits();
  width_ = s->Width();
  height_ = s->Height();
  bytesPerRow_ = s->BytesPerRow();
  bitsPerPixel_ = s->BitsPerPixel();
  bottomUp_ = !s->TopDown();
  halfPixelOffset_ = halfPixelOffset;
  scaleX_ = dc->ScaleX();
  scaleY_ = dc->ScaleY();
  viewportOrg_ = st.viewportOrg;
  windowOrg_ = st.windowOrg;
  hasClip_ = st.hasClip;
  clip_ = hasClip_ ? st.clip : SpanRegion();
  if (hasClip_) {
    QRegion clip;
    for (const SpanRegion::Band& band : st.clip.Bands()) {
      for (std::size_t i = 0; i + 1 < band.xs.size(); i += 2) {
        const int top = bottomUp_ ? height_ - band.bottom : band.top;
        clip += QRect(band.xs[i], top, band.xs[i + 1] - band.xs[i], band.bottom - band.top);
      }
    }
    painter_.setClipRegion(clip);
  }
  QTransform t;
  if (bottomUp_) t = QTransform(1, 0, 0, -1, 0, height_);
  // Pixel centres lie on whole coordinates unless the half-pixel offset is asked for.
  if (!halfPixelOffset) t.translate(0.5, 0.5);
  t = QTransform(scaleX_, 0, 0, scaleY_, viewportOrg_.x - windowOrg_.x * scaleX_,
                 viewportOrg_.y - windowOrg_.y * scaleY_) *
      t;
  painter_.setTransform(t);
}

bool SurfacePainter::Begin(DeviceContextRecord* dc, bool antialias, bool halfPixelOffset) {
  if (!Matches(dc, halfPixelOffset)) Open(dc, halfPixelOffset);
  if (!painter_.isActive()) return false;
  painter_.setRenderHint(QPainter::Antialiasing, antialias);
  return true;
}

double SurfacePainter::DeviceScale() const { return std::sqrt(std::fabs(scaleX_ * scaleY_)); }

void SurfacePainter::Touch(const QRectF& logical) {
  const QRectF changed = painter_.transform().mapRect(logical);
  if (!changed.isValid()) return;
  const QRect r = changed.toAlignedRect().adjusted(-2, -2, 2, 2);
  const int top = bottomUp_ ? height_ - r.bottom() - 1 : r.top();
  dc_->Touch(r.left(), top, r.right() + 1, top + r.height());
}

}  // namespace Gdiplus
