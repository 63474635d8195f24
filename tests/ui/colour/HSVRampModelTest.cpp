// The HSV wheel of the colour ramp: its size rule, the colours a point
// picks (field cells exactly as painted, the ring's hue from the angle),
// the marker cross, the kept hue of greys, and the rendered picture
// against a golden image.
#include "ui/colour/HSVRampModel.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstdlib>
#include <string>

#include "raster/PixelView.h"
#include "render/DIBRenderSurface.h"
#include "tests/support/TestPaths.h"

namespace {

CColor6 Hsv(float h, float s, float v) {
  CColor6 c;
  c.SetHSV(h, s, v);
  return c;
}

CColor6 Rgb(COLORREF c) {
  CColor6 color;
  color.InitFromCOLORREF(c);
  return color;
}

DWORD PixelAt(const HSVRampModel& wheel, int x, int y) {
  CPixelView view;
  view.Attach(wheel.GetComposite(), 0);
  return view.GetPixel(x, y) & 0xFFFFFF;
}

TEST(HSVRampModelTest, AWideControlDrawsAWheelOfItsHeightAndFieldInsetTwenty) {
  HSVRampModel wheel;
  wheel.Render(nullptr, 0, 0, 300, 150, Hsv(0, 50, 50));
  ASSERT_NE(wheel.GetComposite(), nullptr);
  EXPECT_EQ(wheel.GetComposite()->GetWidth(), 150);
  EXPECT_EQ(wheel.GetComposite()->GetHeight(), 150);
  EXPECT_EQ(wheel.GetPlacement().right, 150);
  EXPECT_EQ(wheel.GetFieldRect().left, 20);
  EXPECT_EQ(wheel.GetFieldRect().right, 130);
  EXPECT_EQ(wheel.GetGrid().GetColumns(), 109);
  // A tall control keeps its full height for the field.
  HSVRampModel tall;
  tall.Render(nullptr, 0, 0, 120, 200, Hsv(0, 50, 50));
  EXPECT_EQ(tall.GetFieldRect().bottom, 180);
  EXPECT_EQ(tall.GetFieldRect().right, 100);
}

TEST(HSVRampModelTest, AFieldPointPicksExactlyThePaintedColourAndADragClampsToTheEdge) {
  HSVRampModel wheel;
  wheel.Render(nullptr, 0, 0, 150, 150, Hsv(210, 40, 60));
  const CColor6 current = Hsv(210, 40, 60);
  for (POINT p : {POINT{20, 20}, POINT{75, 75}, POINT{129, 129}, POINT{33, 100}}) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    const CColor6 picked = wheel.GetColorPicked(p.x, p.y, current, false, false);
    EXPECT_EQ(picked.ToRGBValue(), PixelAt(wheel, p.x, p.y));
    EXPECT_EQ(wheel.GetMarker().x, p.x);
  }
  // Dragged out of the field below the left edge: the last cell row,
  // black; the marker follows the mouse unclamped.
  const CColor6 below = wheel.GetColorPicked(-40, 400, current, true, false);
  EXPECT_NEAR(below.GetComponent(1), 0, 0.01);
  EXPECT_NEAR(below.GetComponent(2), 0, 0.01);
  EXPECT_EQ(wheel.GetMarker().x, -40);
  EXPECT_EQ(wheel.GetMarker().y, 400);
  const CColor6 aboveRight = wheel.GetColorPicked(500, -5, current, true, false);
  EXPECT_NEAR(aboveRight.GetComponent(2), 100, 0.01);
  EXPECT_NEAR(aboveRight.GetComponent(1), 100, 0.01);
}

TEST(HSVRampModelTest, OutsideTheFieldThePointSetsOnlyTheHue) {
  HSVRampModel wheel;
  wheel.Render(nullptr, 0, 0, 150, 150, Hsv(0, 50, 50));
  struct Case {
    const char* what;
    POINT p;
    CColor6 current;
    float hue, saturation, value;
  } cases[] = {
      // A corner: outside ring and field, 45 degrees clockwise from the right.
      {"corner", {149, 149}, Hsv(10, 30, 40), 45, 30, 40},
      // The ring with black current: saturation and value 80.
      {"ring, black", {140, 75}, Rgb(0), 0, 80, 80},
      {"ring above", {75, 5}, Hsv(10, 30, 40), 270, 30, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CColor6 picked = wheel.GetColorPicked(c.p.x, c.p.y, c.current, false, false);
    ASSERT_TRUE(picked.IsHSV());
    EXPECT_NEAR(picked.GetComponent(0), c.hue, 0.05);
    EXPECT_NEAR(picked.GetComponent(1), c.saturation, 0.05);
    EXPECT_NEAR(picked.GetComponent(2), c.value, 0.05);
  }
  // A drag that began on the ring stays on the ring inside the field.
  const CColor6 stay = wheel.GetColorPicked(75, 100, Hsv(10, 30, 40), false, true);
  EXPECT_NEAR(stay.GetComponent(0), 90, 0.05);
}

TEST(HSVRampModelTest, AGreyKeepsTheLastHueInTheField) {
  HSVRampModel wheel;
  wheel.Render(nullptr, 0, 0, 150, 150, Hsv(200, 50, 50));
  EXPECT_NEAR(wheel.GetLastHue(), 200, 0.01);
  wheel.Render(nullptr, 0, 0, 150, 150, Rgb(RGB(128, 128, 128)));
  EXPECT_NEAR(wheel.GetLastHue(), 200, 0.01);
  EXPECT_NEAR(wheel.GetGrid().GetCell(50, 0).GetComponent(0), 200, 0.01);
}

TEST(HSVRampModelTest, TheMarkerCrossIsDrawnOnlyWhereItMeetsTheField) {
  const CColor6 color = Hsv(100, 50, 50);
  HSVRampModel plain;
  plain.Render(nullptr, 0, 0, 150, 150, color);
  // Before the first render the grid is empty: the marker lands at
  // (19, 19), just outside the field, and no cross shows.
  HSVRampModel early;
  early.SetMarkerFromColor(color);
  EXPECT_EQ(early.GetMarker().x, 19);
  EXPECT_EQ(early.GetMarker().y, 19);
  early.Render(nullptr, 0, 0, 150, 150, color);
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 150; ++x) ASSERT_EQ(PixelAt(early, x, y), PixelAt(plain, x, y));
  // Once the grid exists the marker finds the colour's cell; the cross
  // inverts its arms and leaves its centre as it was.
  plain.SetMarkerFromColor(color);
  const POINT m = plain.GetMarker();
  EXPECT_NEAR(m.x, 20 + 54, 1);
  EXPECT_NEAR(m.y, 20 + 54, 1);
  const DWORD before = PixelAt(plain, m.x + 3, m.y);
  const DWORD centre = PixelAt(plain, m.x, m.y);
  plain.Render(nullptr, 0, 0, 150, 150, color);
  EXPECT_EQ(PixelAt(plain, m.x + 3, m.y), ~before & 0xFFFFFF);
  EXPECT_EQ(PixelAt(plain, m.x, m.y), centre);
}

TEST(HSVRampModelTest, TheRenderedWheelMatchesItsGoldenImage) {
  HSVRampModel wheel;
  const CColor6 color = Hsv(120, 60, 70);
  wheel.Render(nullptr, 0, 0, 160, 160, color);
  wheel.SetMarkerFromColor(color);
  wheel.Render(nullptr, 0, 0, 160, 160, color);
  const std::string path = FixturesFolder() + "/colour/hsv-wheel-160.png";
  if (std::getenv("LUMAFORM_WRITE_GOLDEN")) {
    QImage out(160, 160, QImage::Format_RGB32);
    for (int y = 0; y < 160; ++y)
      for (int x = 0; x < 160; ++x) out.setPixel(x, y, PixelAt(wheel, x, y));
    ASSERT_TRUE(out.save(QString::fromStdString(path)));
  }
  QImage golden(QString::fromStdString(path));
  ASSERT_FALSE(golden.isNull()) << path;
  ASSERT_EQ(golden.width(), 160);
  int off = 0;
  for (int y = 0; y < 160; ++y) {
    for (int x = 0; x < 160; ++x) {
      const QRgb want = golden.pixel(x, y);
      const DWORD got = PixelAt(wheel, x, y);
      const int d = std::max({std::abs(qRed(want) - static_cast<int>((got >> 16) & 0xFF)),
                              std::abs(qGreen(want) - static_cast<int>((got >> 8) & 0xFF)),
                              std::abs(qBlue(want) - static_cast<int>(got & 0xFF))});
      if (d > 2) ++off;
    }
  }
  EXPECT_LE(off, 160 * 160 / 200) << "pixels off by more than 2";
}

}  // namespace
