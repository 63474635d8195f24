// Device-resolution pictures shown over a window's enlarged backing pixels.
#include <QImage>
#include <QWidget>
#include <vector>

#include "platform/windows/SharpPictures.h"
#include "platform/windows/WindowInternals.h"
#include "platform/windows/WindowPaint.h"
#include "tests/platform/windows/WindowTestSupport.h"

namespace {

class SharpPicturesTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    top_ = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, {0, 0, 300, 200});
    child_ = Make(WS_CHILD | WS_VISIBLE, top_, 1, {20, 20, 120, 100});
    PlatformProcessEvents();
    PlatformProcessEvents();
    QImage* image = WindowBackingImage(child_);
    image->fill(0xFFFFFFFF);
    for (int y = 10; y < 14; ++y)
      for (int x = 10; x < 14; ++x) image->setPixel(x, y, 0xFFFF0000);
  }

  // The window as a screen of twice the density shows it.
  QImage AtRatio2() const {
    QWidget* widget = WindowWidget(child_);
    QImage out(widget->size() * 2, QImage::Format_RGB32);
    out.setDevicePixelRatio(2);
    widget->render(&out);
    return out;
  }

  // A 4 x 4 red square in device pixels: blue and green columns by turns.
  void SetStripedPicture(int x, int y) {
    std::vector<std::uint32_t> shown(16, 0xFFFF0000u);
    std::vector<std::uint32_t> device(64);
    for (int i = 0; i < 64; ++i) device[i] = (i % 2) ? 0xFF00FF00u : 0xFF0000FFu;
    WindowSetSharpPicture(child_, RECT{x, y, x + 4, y + 4}, shown.data(), 8, 8, device.data());
  }

  HWND top_ = nullptr, child_ = nullptr;
};

TEST_F(SharpPicturesTest, APictureShowsAtDeviceResolutionUntilItsPixelsChange) {
  SetStripedPicture(10, 10);
  QImage shown = AtRatio2();
  EXPECT_EQ(shown.pixel(20, 20) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(shown.pixel(21, 20) & 0xFFFFFF, 0x00FF00u) << "one device pixel of the picture each";
  EXPECT_EQ(shown.pixel(27, 27) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(shown.pixel(28, 20) & 0xFFFFFF, 0xFFFFFFu) << "outside it the backing pixels";
  EXPECT_EQ(WindowSharpPictureCount(child_), 1);

  // Drawn over later: the backing pixels show, enlarged, and the picture goes.
  WindowBackingImage(child_)->setPixel(11, 11, 0xFF000000);
  shown = AtRatio2();
  EXPECT_EQ(shown.pixel(20, 20) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(shown.pixel(23, 23) & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(WindowSharpPictureCount(child_), 0);
}

TEST_F(SharpPicturesTest, APictureReplacesThoseItMeetsAndOnlyThose) {
  SetStripedPicture(10, 10);
  SetStripedPicture(40, 40);
  SetStripedPicture(12, 12);
  EXPECT_EQ(WindowSharpPictureCount(child_), 2);
  // Neither rectangle shows the pixels its picture was made over: the
  // backing pixels show, the red square's corner and white.
  const QImage shown = AtRatio2();
  EXPECT_EQ(shown.pixel(26, 26) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(shown.pixel(29, 29) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(shown.pixel(80, 80) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(WindowSharpPictureCount(child_), 0);
}

}  // namespace
