/*
 * Keeps, with each window's record, device-resolution images paired with a copy of the logical
 * pixels they stand for. Storing a picture first drops those it overlaps, so a later picture wins.
 * Both pixel buffers are copied, so the caller may release its own after the call.
 */
#include "platform/windows/SharpPictures.h"

#include <QWidget>
#include <algorithm>
#include <cstring>

#include "platform/windows/HostWidget.h"
#include "platform/windows/WindowInternals.h"

double WindowPixelRatio(HWND hwnd) {
  const WindowState* w = WindowLookup(hwnd);
  return (w && w->widget) ? w->widget->devicePixelRatioF() : 1.0;
}

void WindowSetSharpPicture(HWND hwnd, const RECT& rect, const std::uint32_t* shown,
                           int deviceWidth, int deviceHeight, const std::uint32_t* device) {
  WindowState* w = WindowLookup(hwnd);
  const QRect r(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  // Checked before the list is touched, so a rejected call leaves the earlier pictures in place.
  if (!w || r.isEmpty() || !shown || !device || deviceWidth <= 0 || deviceHeight <= 0) return;
  auto& pictures = w->sharp;
  pictures.erase(std::remove_if(pictures.begin(), pictures.end(),
                                [&](const WindowState::SharpPicture& p) { return p.rect.intersects(r); }),
                 pictures.end());
  WindowState::SharpPicture picture;
  picture.rect = r;
  picture.shown.assign(shown, shown + static_cast<std::size_t>(r.width()) * r.height());
  picture.device = QImage(deviceWidth, deviceHeight, QImage::Format_RGB32);
  // The source rows are packed without padding: at deviceWidth 48, row 2 starts at pixel 96.
  for (int y = 0; y < deviceHeight; ++y)
    std::memcpy(picture.device.scanLine(y), device + static_cast<std::size_t>(y) * deviceWidth,
                static_cast<std::size_t>(deviceWidth) * 4);
  pictures.push_back(std::move(picture));
}

int WindowSharpPictureCount(HWND hwnd) {
  const WindowState* w = WindowLookup(hwnd);
  return w ? static_cast<int>(w->sharp.size()) : 0;
}
