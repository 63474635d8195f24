/*
 * Lets drawing through a DC land in the pixels of a QImage. Acquire asks for the current image and
 * wraps its memory as the surface to draw on. Touched then takes the rectangle that changed and,
 * on an opaque target, sets the alpha there back to 255.
 */
#include "platform/gdi/ImageDcTarget.h"

#include <QImage>
#include <algorithm>

#include "platform/gdi/DeviceContextRecord.h"

ImageDcTarget::ImageDcTarget(std::function<QImage*()> image, bool opaque, HWND window)
    : image_(std::move(image)), opaque_(opaque), window_(window) {}

HDC ImageDcTarget::CreateDC(QImage* image, bool opaque) {
  auto target = std::make_unique<ImageDcTarget>([image] { return image; }, opaque);
  return RegisterDC(new DeviceContextRecord(std::move(target)));
}

PixelSurface* ImageDcTarget::Acquire() {
  QImage* image = image_ ? image_() : nullptr;
  // Null refuses the drawing: the view and the alpha loop in Touched both count on four bytes per
  // pixel.
  if (!image || image->isNull() || image->depth() != 32) return nullptr;
  view_.Wrap(image->bits(), image->width(), image->height(), 32,
             static_cast<int>(image->bytesPerLine()), true);
  return &view_;
}

void ImageDcTarget::Touched(const RECT& r) {
  if (opaque_) {
    QImage* image = image_ ? image_() : nullptr;
    if (image && image->depth() == 32) {
      // Clipped to the image: left -5 and right 20 on a width of 10 give columns 0 to 9.
      const int top = std::max<int>(0, r.top), bottom = std::min<int>(image->height(), r.bottom);
      const int left = std::max<int>(0, r.left), right = std::min<int>(image->width(), r.right);
      for (int y = top; y < bottom; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image->scanLine(y));
        for (int x = left; x < right; ++x) row[x] |= 0xff000000u;
      }
    }
  }
  if (dirty_.left >= dirty_.right || dirty_.top >= dirty_.bottom) {
    dirty_ = r;
  } else {
    dirty_.left = std::min(dirty_.left, r.left);
    dirty_.top = std::min(dirty_.top, r.top);
    dirty_.right = std::max(dirty_.right, r.right);
    dirty_.bottom = std::max(dirty_.bottom, r.bottom);
  }
}

