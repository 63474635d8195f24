/*
 * Checks the arithmetic on COLORDEF, a value of four 16-bit words and a model byte, by comparing
 * stored words so that lost fractions show. Process inks, saturation and value are kept in
 * hundredths of a percent, hue in hundredths of a degree and RGB as plain numbers. Conversions cut
 * fractions rather than round them, and colours without a hue follow rules of their own. Component
 * access works in the model's unit and changes nothing when the index is out of range or the value
 * has no model.
 */
#include "bitmaps/ColorDef.h"

#include <gtest/gtest.h>

namespace {

COLORDEF Value(BYTE model, WORD c0, WORD c1, WORD c2, WORD c3 = 0) {
  COLORDEF v{};
  v.comp[0] = c0;
  v.comp[1] = c1;
  v.comp[2] = c2;
  v.comp[3] = c3;
  v.model = model;
  return v;
}

void ExpectValue(const COLORDEF& v, BYTE model, WORD c0, WORD c1, WORD c2, WORD c3) {
  EXPECT_EQ(v.model, model);
  EXPECT_EQ(v.comp[0], c0);
  EXPECT_EQ(v.comp[1], c1);
  EXPECT_EQ(v.comp[2], c2);
  EXPECT_EQ(v.comp[3], c3);
}

TEST(ColorDef, ProcessToRGBTruncates) {
  struct Case {
    WORD c, m, y, k;
    WORD r, g, b;
  } cases[] = {
      {0, 0, 0, 0, 255, 255, 255},
      {10000, 10000, 10000, 10000, 0, 0, 0},
      {0, 10000, 10000, 0, 255, 0, 0},
      // 50 % cyan leaves 127.5: truncated, not rounded.
      {5000, 0, 0, 0, 127, 255, 255},
      // Black adds to every ink and is capped at full coverage.
      {5000, 2500, 0, 5000, 63, 95, 127},
  };
  // Ink is scaled by what black leaves free and black is then added. In the last row cyan is 0.5 *
  // 0.5 + 0.5 = 0.75, so red is 255 * 0.25 = 63.75, cut to 63; magenta is 0.25 * 0.5 + 0.5 =
  // 0.625, so green is 95.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c);
    ExpectValue(Value(CM_PROCESS, c.c, c.m, c.y, c.k).ProcessToRGB(), CM_RGB, c.r, c.g, c.b, 0);
  }
}

TEST(ColorDef, RGBToProcess) {
  // Black comes out as full coverage of the four inks, not as black ink alone.
  ExpectValue(Value(CM_RGB, 0, 0, 0).RGBToProcess(), CM_PROCESS, 10000, 10000, 10000, 10000);
  ExpectValue(Value(CM_RGB, 255, 255, 255).RGBToProcess(), CM_PROCESS, 0, 0, 0, 0);
  ExpectValue(Value(CM_RGB, 255, 0, 0).RGBToProcess(), CM_PROCESS, 0, 10000, 10000, 0);
  // (0, 128, 255): k = 0, m = 1 - 128/255 = 49.8039 %.
  ExpectValue(Value(CM_RGB, 0, 128, 255).RGBToProcess(), CM_PROCESS, 10000, 4980, 0, 0);
}

TEST(ColorDef, RGBToHSV) {
  // Pure red: the zero numerator becomes 0.0001, 0.006 degrees stored as 0.
  ExpectValue(Value(CM_RGB, 255, 0, 0).RGBToHSV(), CM_HSV, 0, 10000, 10000, 0);
  // Green equals blue, so the numerator is again 0.0001: 0.0001 / (1 / 255) * 60 = 1.53 degrees,
  // stored as 153. Saturation is 1 / 101 = 0.99 %, value 101 / 255 = 39.60 %.
  ExpectValue(Value(CM_RGB, 101, 100, 100).RGBToHSV(), CM_HSV, 153, 99, 3960, 0);
  ExpectValue(Value(CM_RGB, 0, 255, 0).RGBToHSV(), CM_HSV, 12000, 10000, 10000, 0);
  ExpectValue(Value(CM_RGB, 0, 0, 255).RGBToHSV(), CM_HSV, 24000, 10000, 10000, 0);
  // A negative hue wraps: (255, 0, 128) is about 329.9 degrees.
  ExpectValue(Value(CM_RGB, 255, 0, 128).RGBToHSV(), CM_HSV, 32988, 10000, 10000, 0);
  // Colours without hue: grey gets 1 degree, black and white 0, unless a hue is kept.
  ExpectValue(Value(CM_RGB, 128, 128, 128).RGBToHSV(), CM_HSV, 100, 0, 5019, 0);
  ExpectValue(Value(CM_RGB, 0, 0, 0).RGBToHSV(), CM_HSV, 0, 0, 0, 0);
  ExpectValue(Value(CM_RGB, 255, 255, 255).RGBToHSV(), CM_HSV, 0, 0, 10000, 0);
  ExpectValue(Value(CM_RGB, 128, 128, 128).RGBToHSV(42.5f), CM_HSV, 4250, 0, 5019, 0);
  ExpectValue(Value(CM_RGB, 0, 0, 0).RGBToHSV(42.5f), CM_HSV, 4250, 0, 0, 0);
}

TEST(ColorDef, HSVToRGB) {
  // A hue of 0 is taken as one degree.
  ExpectValue(Value(CM_HSV, 0, 10000, 10000).HSVToRGB(), CM_RGB, 255, 4, 0, 0);
  ExpectValue(Value(CM_HSV, 12000, 10000, 10000).HSVToRGB(), CM_RGB, 0, 255, 0, 0);
  ExpectValue(Value(CM_HSV, 24000, 10000, 5000).HSVToRGB(), CM_RGB, 0, 0, 127, 0);
  // No saturation: grey of the value; saturation and value above 100 % are capped.
  ExpectValue(Value(CM_HSV, 5000, 0, 5000).HSVToRGB(), CM_RGB, 127, 127, 127, 0);
  ExpectValue(Value(CM_HSV, 12000, 20000, 20000).HSVToRGB(), CM_RGB, 0, 255, 0, 0);
  // Hues of 360 degrees and more are taken as 359.
  ExpectValue(Value(CM_HSV, 40000, 10000, 10000).HSVToRGB(), CM_RGB, 255, 0, 4, 0);
}

TEST(ColorDef, ComponentsInTheModelsUnit) {
  COLORDEF process = Value(CM_PROCESS, 1250, 0, 10000, 5);
  EXPECT_FLOAT_EQ(GetColorComponent(process, 0), 12.5f);
  EXPECT_FLOAT_EQ(GetColorComponent(process, 3), 0.05f);
  COLORDEF hsv = Value(CM_HSV, 35999, 5000, 2500, 77);
  EXPECT_FLOAT_EQ(GetColorComponent(hsv, 0), 359.99f);
  // HSV has three components: the stored 77 reads as 0, and a write to the fourth, further down,
  // is ignored.
  EXPECT_FLOAT_EQ(GetColorComponent(hsv, 3), 0.0f);
  // RGB words are returned unscaled and are not limited to 255.
  EXPECT_FLOAT_EQ(GetColorComponent(Value(CM_RGB, 1, 2, 300), 2), 300.0f);
  EXPECT_FLOAT_EQ(GetColorComponent(Value(5, 1, 2, 3), 0), 0.0f);
  EXPECT_FLOAT_EQ(GetColorComponent(Value(CM_NONE, 1, 2, 3), 0), 0.0f);

  COLORDEF v = Value(CM_PROCESS, 0, 0, 0);
  SetColorComponent(v, 1, 12.345f, false);
  EXPECT_EQ(v.comp[1], 1234);
  SetColorComponent(v, 4, 1.0f, false);  // out of range: nothing
  v = Value(CM_RGB, 0, 0, 0);
  SetColorComponent(v, 0, 70000.9f, false);  // the low 16 bits of 70000
  EXPECT_EQ(v.comp[0], 70000 & 0xFFFF);
  v = Value(CM_HSV, 0, 0, 0, 9);
  SetColorComponent(v, 3, 50.0f, false);
  EXPECT_EQ(v.comp[3], 9);
  v = Value(CM_NONE, 0, 0, 0);
  SetColorComponent(v, 0, 50.0f, false);
  ExpectValue(v, CM_NONE, 0, 0, 0, 0);
}

TEST(ColorDef, ScreenColours) {
  // A word wider than a byte is cut to its low 8 bits: 0x112 gives red 0x12.
  EXPECT_EQ(ColorComponentsToCOLORREF(Value(CM_RGB, 0x112, 0x34, 0x56)), 0x563412u);
  EXPECT_EQ(ColorComponentsToCOLORREF(Value(CM_SPOT, 0, 10000, 10000, 0)), 0x0000FFu);
  EXPECT_EQ(ColorComponentsToCOLORREF(Value(CM_HSV, 12000, 10000, 10000)), 0x00FF00u);
  EXPECT_EQ(ColorComponentsToCOLORREF(Value(CM_NONE, 1, 2, 3)), NO_COLORREF);
  EXPECT_EQ(ColorComponentsToCOLORREF(Value(6, 1, 2, 3)), NO_COLORREF);
  EXPECT_TRUE(IsProcessOrSpotModel(Value(CM_SPOT, 0, 0, 0)));
  EXPECT_FALSE(IsProcessOrSpotModel(Value(CM_HSV, 0, 0, 0)));
}

TEST(ColorDef, EqualsComparesAllNineBytes) {
  EXPECT_TRUE(Value(CM_RGB, 1, 2, 3, 0).Equals(Value(CM_RGB, 1, 2, 3, 0)));
  // Equality covers the fourth word, though RGB makes no use of it.
  EXPECT_FALSE(Value(CM_RGB, 1, 2, 3, 0).Equals(Value(CM_RGB, 1, 2, 3, 1)));
  EXPECT_FALSE(Value(CM_RGB, 1, 2, 3).Equals(Value(CM_SPOT, 1, 2, 3)));
}

}  // namespace
