/*
 * Checks a colour record made of a name, a palette name and a COLORDEF value through its setters,
 * conversions and outputs. The tests build a colour, change it and compare texts, components or
 * the screen colour, so they pin rounding and cut-off rules too. The binary record, the archive
 * and the text form are each written and read back; the text form drops fractions of percentages.
 * One test changes the default colour model in the shared settings store and has to set it back.
 */
#include "bitmaps/Color6.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <cstring>
#include <string>
#include <vector>

#include "services/settings/SettingsStore2.h"
#include "platform/files/Archive.h"

namespace {

// The name comes first here but last in SetProcess. Components are percentages.
CColor6 Process(const char* name, float c, float m, float y, float k) {
  CColor6 color;
  color.SetProcess(c, m, y, k, name);
  return color;
}

TEST(Color6, ConstructionAndInitFromScreenColour) {
  CColor6 none;
  EXPECT_TRUE(none.IsUnset());
  EXPECT_EQ(none.Format(false), "None");

  // -1 is no colour for InitFromCOLORREF, but white for the constructor.
  CColor6 init;
  init.InitFromCOLORREF(NO_COLORREF);
  EXPECT_FALSE(init.IsSet());
  EXPECT_EQ(init.Format(false), "None");
  CColor6 white("Paper", "Shop", NO_COLORREF);
  EXPECT_TRUE(white.IsRGB());
  EXPECT_EQ(white.ToCOLORREF(), 0xFFFFFFu);
  EXPECT_STREQ(white.name, "Paper");
  EXPECT_STREQ(white.palette, "Shop");

  // Any other screen colour gets an automatic name.
  init.InitFromCOLORREF(0x0080FF);
  // A COLORREF is 0x00BBGGRR, so 0x0080FF is red 0xFF, green 0x80 and blue 0, which gives the name
  // 255,128,0.
  EXPECT_TRUE(init.IsRGB());
  EXPECT_STREQ(init.name, "255,128,0");
  EXPECT_EQ(init.palette[0], 0);
}

TEST(Color6, TextsAreCutToTheirLimits) {
  CColor6 color;
  color.SetName(std::string(40, 'n').c_str());
  // The limits lie two below the field widths: in the stored record the name fills 28 bytes and
  // the palette 20, against 26 and 18 characters here.
  EXPECT_EQ(std::strlen(color.name), 26u);
  color.SetPalette(std::string(40, 'p').c_str());
  EXPECT_EQ(std::strlen(color.palette), 18u);
  color.SetName(nullptr);
  EXPECT_STREQ(color.name, "");
  // The setters of a value change a text only when one is given.
  color.SetName("Keep");
  color.SetRGB(0x123456);
  EXPECT_STREQ(color.name, "Keep");
  color.SetRGB(0x123456, "New", "Pal");
  EXPECT_STREQ(color.name, "New");
  EXPECT_STREQ(color.palette, "Pal");

  // A stored copy is cut and padded even when the fields were filled by hand.
  CColor6 raw;
  // This fills 27 characters and the end mark goes to index 27, so the text is one character
  // longer than SetName lets through.
  std::memset(raw.name, 'x', sizeof raw.name - 1);
  raw.name[27] = 0;
  CColor6 stored;
  raw.MakeStoredCopy(stored);
  EXPECT_EQ(std::strlen(stored.name), 26u);
  EXPECT_EQ(stored.name[27], 0);
}

TEST(Color6, AutomaticNames) {
  struct Case {
    const char* before;
    BYTE model;
    const char* after;
  } cases[] = {
      {"", CM_RGB, "1,2,3"},        {"9,9,9", CM_RGB, "1,2,3"},
      {"Red 2", CM_RGB, "Red 2"},   {"12,5", CM_PROCESS, "0,0,0,0"},
      {"Blue", CM_PROCESS, "Blue"}, {"", CM_HSV, ""},
      {"1,2", CM_NONE, ""},
  };
  // A name made of digits and commas, or an empty one, counts as automatic and is made again for
  // the colour's present model: 12,5 becomes four zeros for a Process colour whose components are
  // 0. A name such as Red 2 stays. HSV and an unset model have no automatic name and end with an
  // empty text.
  for (const Case& c : cases) {
    CColor6 color;
    color.SetName(c.before);
    color.value.model = c.model;
    if (c.model == CM_RGB) color.SetRGB(0x030201);
    color.MakeAutoName();
    EXPECT_STREQ(color.name, c.after) << c.before;
  }
}

TEST(Color6, Conversions) {
  CColor6 color;
  color.SetHSV(0, 100, 100);
  COLORREF screen = color.ToCOLORREF();
  color.ConvertToRGB();
  EXPECT_TRUE(color.IsRGB());
  EXPECT_EQ(color.ToCOLORREF(), screen);
  // A hue of 0 is computed as one degree: green is 255 * 1 / 60 = 4.25, cut to 4, hence 0x0004FF
  // and not 0x0000FF.
  EXPECT_EQ(screen, 0x0004FFu);

  color.SetRGB(0x000000);
  color.ConvertToProcess();
  EXPECT_TRUE(color.IsProcess());
  EXPECT_FLOAT_EQ(color.GetComponent(3), 100.0f);

  // A Spot colour keeps its components when it becomes Process.
  CColor6 spot = Process("S", 10, 20, 30, 40);
  spot.value.model = CM_SPOT;
  spot.ConvertToProcess();
  EXPECT_TRUE(spot.IsProcess());
  EXPECT_FLOAT_EQ(spot.GetComponent(1), 20.0f);
  spot.ConvertToSpot();
  EXPECT_TRUE(spot.IsSpot());
  EXPECT_FLOAT_EQ(spot.GetComponent(1), 20.0f);

  CColor6 rgb;
  rgb.SetRGB(0x0000FF);
  rgb.ConvertToSpot();
  EXPECT_TRUE(rgb.IsSpot());
  EXPECT_FLOAT_EQ(rgb.GetComponent(1), 100.0f);

  CColor6 grey;
  grey.SetRGB(0x808080);
  // Grey has no hue of its own; the argument supplies the one to keep.
  grey.ConvertToHSV(200.0f);
  EXPECT_TRUE(grey.IsHSV());
  EXPECT_FLOAT_EQ(grey.GetComponent(0), 200.0f);

  // A Process colour stays Process when a screen colour is set, unless forced.
  CColor6 process = Process("P", 0, 0, 0, 0);
  process.SetFromCOLORREF(0x0000FF, false);
  EXPECT_TRUE(process.IsProcess());
  EXPECT_FLOAT_EQ(process.GetComponent(1), 100.0f);
  process.SetFromCOLORREF(0x0000FF, true);
  EXPECT_TRUE(process.IsRGB());

  CColor6 hsv;
  hsv.SetHSVFromCOLORREF(0x00FF00);
  EXPECT_TRUE(hsv.IsHSV());
  EXPECT_FLOAT_EQ(hsv.GetComponent(0), 120.0f);
}

TEST(Color6, ScreenColourForms) {
  CColor6 color;
  color.SetRGB(0x563412);
  EXPECT_EQ(color.ToCOLORREFOpaque(), 0xFF563412u);
  EXPECT_EQ(color.ToRGBValue(), 0x123456u);
  CColor6 none;
  EXPECT_EQ(none.ToCOLORREFOpaque(), NO_COLORREF);
  // An unset colour has two fallbacks: NO_COLORREF from the opaque form, white from the RGB value.
  EXPECT_EQ(none.ToRGBValue(), 0xFFFFFFu);
}

TEST(Color6, FormatAndEquality) {
  EXPECT_EQ(Process("Red", 0, 100, 100, 0).Format(false), "Red, 0 100 100 0 (Process)");
  CColor6 rgb("Sky", nullptr, 0xFF8000);
  EXPECT_EQ(rgb.Format(false), "Sky, 0 128 255 (RGB)");
  EXPECT_EQ(rgb.Format(true), "Sky, 0 80 FF (RGB)");
  CColor6 hsv;
  hsv.SetHSV(120, 50, 25, "Leaf");
  EXPECT_EQ(hsv.Format(false), "Leaf, 120 50 25 0 (HSV)");
  CColor6 other = hsv;
  other.value.model = 6;
  // Model 6 is unknown: the components read as 0 and the model's name is empty, although the value
  // still holds the numbers of hsv.
  EXPECT_EQ(other.Format(false), "Leaf, 0 0 0 0 ()");

  CColor6 a("A", nullptr, 0x010203);
  CColor6 b = a;
  EXPECT_TRUE(a.Equals(b));
  // Component 3 has no meaning for RGB, yet a difference in it makes the colours unequal.
  b.value.comp[3] = 1;
  EXPECT_FALSE(a.Equals(b));
  b = a;
  b.SetPalette("X");
  EXPECT_FALSE(a.Equals(b));
  b = a;
  b.SetName("a");
  EXPECT_FALSE(a.Equals(b));
}

TEST(Color6, RecordIs57BytesLittleEndian) {
  CColor6 color = Process("Ink", 12.34f, 0, 100, 0.01f);
  color.SetPalette("Shop");
  std::vector<BYTE> bytes;
  color.Write(bytes);
  ASSERT_EQ(bytes.size(), 57u);
  std::vector<BYTE> expected(57, 0);
  std::memcpy(expected.data(), "Ink", 3);
  std::memcpy(expected.data() + 28, "Shop", 4);
  // Hundredths of a percent, low byte first: 12.34 % is 1234 = 0x04D2, stored as D2 04; 100 % is
  // 10000 = 0x2710, stored as 10 27. The model byte ends the record: 28 + 20 + 4 * 2 + 1 = 57.
  const BYTE value[9] = {0xD2, 0x04, 0x00, 0x00, 0x10, 0x27, 0x01, 0x00, CM_PROCESS};
  std::memcpy(expected.data() + 48, value, 9);
  EXPECT_EQ(bytes, expected);

  CColor6 back;
  EXPECT_TRUE(back.Read(bytes.data(), bytes.size()));
  EXPECT_TRUE(back.Equals(color));
  EXPECT_FALSE(back.Read(bytes.data(), 56));
}

TEST(Color6, ArchiveFormIsTheSame57Bytes) {
  CColor6 color = Process("Ink", 12.34f, 0, 100, 0.01f);
  color.SetPalette("Shop");
  CArchive out(CArchive::store);
  color.WriteArchive(out);
  std::vector<BYTE> record;
  color.Write(record);
  EXPECT_EQ(out.Bytes(), record);

  CArchive in(out.Bytes().data(), out.Bytes().size());
  CColor6 back;
  back.ReadArchive(in);
  EXPECT_TRUE(back.Equals(color));

  // A short archive throws and leaves the colour unchanged.
  CArchive shortArchive(record.data(), 56);
  CColor6 kept("Kept", nullptr, 0x010203);
  EXPECT_THROW(kept.ReadArchive(shortArchive), CArchiveException);
  EXPECT_STREQ(kept.name, "Kept");
}

TEST(Color6, TextFormRoundTrip) {
  CColor6 red("", "", 0x0000FF);
  EXPECT_EQ(red.ToText(), "(1)()()(255.000000)(0.000000)(0.000000)(0.000000)");

  // Both texts hold brackets, which also part the fields; the line must still split into seven.
  CColor6 named("Red (dark)", "Pal(1)", 0x000080);
  CColor6 back;
  back.FromText(named.ToText().c_str());
  EXPECT_TRUE(back.Equals(named)) << named.ToText();
  EXPECT_STREQ(back.name, "Red (dark)");

  // Fractions of percentages are lost on this path.
  CColor6 process = Process("P", 12.5f, 0, 0, 0);
  back.FromText(process.ToText().c_str());
  EXPECT_TRUE(back.IsProcess());
  EXPECT_FLOAT_EQ(back.GetComponent(0), 12.0f);

  // White space around the texts is trimmed.
  back.FromText("(1)(  Blue )( Shop )(0)(0)(255)(0)");
  EXPECT_STREQ(back.name, "Blue");
  EXPECT_STREQ(back.palette, "Shop");
  EXPECT_EQ(back.ToCOLORREF(), 0xFF0000u);

  // Not seven parts: only the model changes.
  back.FromText("(1)(x)(y)(1)(2)(3)");
  EXPECT_TRUE(back.IsUnset());
  // Six parts are one short, so the name and palette in the text are not taken; Blue is left from
  // the call before.
  EXPECT_STREQ(back.name, "Blue");
}

TEST(Color6, EmptyValueTakesTheDefaultModel) {
  COLORDEF value{};
  // The last argument lets an unset value take the default model from the settings; with false the
  // value would stay unset.
  SetColorComponent(value, 0, 12.0f, true);
  EXPECT_EQ(value.model, CM_RGB);
  EXPECT_EQ(value.comp[0], 12);
  CurrentSettingsStore->SetInt("Globals.DefaultColorModel", CM_PROCESS);
  COLORDEF process{};
  SetColorComponent(process, 0, 12.0f, true);
  EXPECT_EQ(process.model, CM_PROCESS);
  EXPECT_EQ(process.comp[0], 1200);
  // The store is shared, so the setting goes back to 1, the RGB model, for the tests that follow.
  CurrentSettingsStore->SetInt("Globals.DefaultColorModel", 1);
}

}  // namespace

TEST(Color6DescribeTest, ALineForTracesNamesTheBytesAndTheModel) {
  EXPECT_EQ(DescribeColor(CColor6()), "None");
  EXPECT_EQ(DescribeColor(CColor6("Signal Red", nullptr, 0x0020E0)), "Signal Red, r224 g32 b0 (RGB)");
  CColor6 process;
  process.SetProcess(0, 1, 1, 0, "Warm");
  const COLORREF screen = process.ToCOLORREF();
  char expected[64];
  std::snprintf(expected, sizeof expected, "Warm, r%u g%u b%u (Process)", screen & 0xFF,
                (screen >> 8) & 0xFF, (screen >> 16) & 0xFF);
  EXPECT_EQ(DescribeColor(process), expected);
}

TEST(Color6ModelNameTest, EachModelByteAndTheOthers) {
  const struct {
    BYTE model;
    const char* name;
  } cases[] = {{0, ""}, {1, "RGB"}, {2, "Process"}, {3, "HSV"}, {4, "Spot"}, {5, ""}, {255, ""}};
  for (const auto& c : cases) {
    CColor6 colour;
    colour.value.model = c.model;
    // The text starts filled so that a model without a name is seen to clear it; the result must
    // be a reference to the caller's string.
    std::string text = "stale";
    EXPECT_EQ(&colour.GetModelName(text), &text);
    EXPECT_EQ(text, c.name) << int(c.model);
  }
}

// Automatic names round each component as "%.0f" does (halves to even), for
// process and RGB colours alike.
TEST(Color6, AutoNamesRoundAsPrintfDoes) {
  const float values[] = {0.0f, 0.5f, 1.5f, 2.5f, 33.333f, 49.5f, 99.5f, 100.0f, 12.4999f};
  for (float c : values) {
    CColor6 color;
    color.SetProcess(c, 100.0f - c, c / 2, 7.5f);
    color.SetName("");
    color.MakeAutoName();
    char expected[200];
    // The expected text is built from the stored components and not from c, since storing cuts to
    // hundredths: 33.333 is kept as 33.33. Halves go to the even neighbour, so 0.5 gives 0, while
    // 1.5 and 2.5 both give 2.
    std::snprintf(expected, sizeof expected, "%.0f,%.0f,%.0f,%.0f", color.GetComponent(0),
                  color.GetComponent(1), color.GetComponent(2), color.GetComponent(3));
    EXPECT_STREQ(color.name, expected) << c;
  }
  CColor6 rgb;
  rgb.SetRGB(0x0180FF);
  rgb.SetName("");
  rgb.MakeAutoName();
  char expected[200];
  std::snprintf(expected, sizeof expected, "%.0f,%.0f,%.0f", rgb.GetComponent(0),
                rgb.GetComponent(1), rgb.GetComponent(2));
  EXPECT_STREQ(rgb.name, expected);
}
