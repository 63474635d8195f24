/*
 * Grabs a one by one pixel image of the screen through Qt and turns it into a COLORREF.
 * GetScreenPixelReader hands out the replacement in g_reader when one is set, otherwise a built-in
 * reader. That reader works only on the xcb platform with a primary screen, and tests this again
 * at each read.
 */
#include "platform/system/ScreenPixelReader.h"
#include "platform/system/ScreenPixelReaderInternals.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

namespace screen_pixel_reader_internals {

ScreenPixelReader* g_reader = nullptr;

}  // namespace screen_pixel_reader_internals

using screen_pixel_reader_internals::g_reader;

namespace {

class SystemScreenPixelReader : public ScreenPixelReader {
 public:
  bool CanRead(std::string* reason) const override {
    const QString platform = QGuiApplication::platformName();
    if (platform == "xcb" && QGuiApplication::primaryScreen()) return true;
    if (reason) {
      *reason = "Picking a colour from the screen needs an X11 display; this session (" +
                (platform.isEmpty() ? std::string("no display") : platform.toStdString()) +
                ") does not let programs read the screen.";
    }
    return false;
  }

  bool ReadPixel(POINT screen, COLORREF* color) override {
    if (!color || !CanRead(nullptr)) return false;
    const QPoint point(screen.x, screen.y);
    QScreen* target = QGuiApplication::screenAt(point);
    if (!target) return false;
    const QRect area = target->geometry();
    // Window 0 means the screen itself, with positions counted from its own corner: x 2000 on a
    // screen starting at 1920 is grabbed at 80.
    const QImage pixel =
        target->grabWindow(0, point.x() - area.x(), point.y() - area.y(), 1, 1).toImage();
    if (pixel.isNull() || pixel.width() < 1 || pixel.height() < 1) return false;
    // QRgb holds red in the high byte and COLORREF in the low one, so 0xFF8000 becomes 0x0080FF.
    const QRgb rgb = pixel.pixel(0, 0);
    *color = static_cast<COLORREF>(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
    return true;
  }
};


}  // namespace

ScreenPixelReader& GetScreenPixelReader() {
  static SystemScreenPixelReader system;
  return g_reader ? *g_reader : system;
}
