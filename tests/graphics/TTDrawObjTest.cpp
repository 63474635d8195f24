/*
 * Checks a text label record in three ways: stored as XML, fitted to a graphic, and painted. The
 * XML tests write a fully filled record, compare it with a fixture file, and read it back, also
 * from an element with most attributes missing. The fitting test gives graphics of known size a
 * text and compares the measured heights and widths with those of the first case. The painting
 * test draws on an off-screen bitmap and counts pixels. Tests on the TTDrawObjMeasure fixture
 * remove the trace log when they finish.
 */
#include "graphics/records/TTDrawObj.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "core/files/DataFiles.h"
#include "core/files/FileHelpers.h"
#include "document/xml/XmlDocumentWrapper.h"
#include "document/xml/XmlNodeWrapper.h"
#include "document/xml/XmlStream.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "platform/gdi/Gdi.h"
#include "tests/support/TestPaths.h"

namespace {

const std::string kFixture = FixturesFolder() + "/xml/ttdrawobj.xml";

// Fills the fields with distinct values, so one that is dropped or swapped shows up. The text
// holds a line break, an ampersand and angle brackets, which XML has to escape. The output must
// match the fixture, so a change here needs a new fixture too.
CTTDrawObj FullObject() {
  CTTDrawObj o;
  o.SetFontSize(0.25f);
  o.Name = "totals";
  o.Template = "$TOTAL_MODULE_COUNT mods\r\n$TOTAL_WATTS W";
  o.Text = "12 mods\r\nR&D <6.50> W";
  o.Rect.InitLBRT(1, 2, 4.5f, 3);
  o.Bounds.InitLBRT(1, 2.5f, 3.25f, 3);
  o.Value = 40000;
  o.Values[0] = 1200000;
  o.Values[1] = 3;
  o.Values[2] = 2;
  o.PctMargin = 0.125f;
  o.Present = 0;
  o.Colors[0].SetRGB(0x00FFFF);
  o.Colors[1].SetRGB(0x0000FF, "Red", "Basic");
  o.Colors[2].SetRGB(0x000000);
  return o;
}

std::string WriteElement(const CTTDrawObj& o) {
  std::ostringstream out;
  {
    // The inner block destroys the XML stream before the text is taken from the string stream, so
    // whatever it writes on closing is included.
    CXmlStream xml(out);
    xml.Put(XmlStartTag("graphic"));
    o.WriteXML(xml);
  }
  return out.str();
}

TEST(TTDrawObjXml, WritesTheFixtureByteForByteAndReadsItBack) {
  const CTTDrawObj o = FullObject();
  const std::string written = WriteElement(o);
  EXPECT_EQ(written, ReadFileToString(kFixture.c_str()));
  // Runs the external xmllint program, which must be installed and on the path. It returns 0 only
  // when the fixture is well formed.
  EXPECT_EQ(std::system(("xmllint --noout '" + kFixture + "'").c_str()), 0);

  CXmlDocumentWrapper doc;
  ASSERT_TRUE(doc.LoadFile(kFixture));
  CTTDrawObj r;
  r.ReadXML(CXmlNodeWrapper(doc.GetRootNode()));
  EXPECT_FLOAT_EQ(r.FontSize(), 0.25f);
  EXPECT_EQ(r.Name, o.Name);
  EXPECT_EQ(r.Template, o.Template);  // line feeds come back as CR LF
  EXPECT_EQ(r.Text, o.Text);
  EXPECT_FLOAT_EQ(r.Rect.left, 1);
  EXPECT_FLOAT_EQ(r.Rect.top, 3);
  EXPECT_FLOAT_EQ(r.Rect.right, 4.5f);
  EXPECT_FLOAT_EQ(r.Rect.bottom, 2);
  EXPECT_FLOAT_EQ(r.Bounds.right, 3.25f);
  EXPECT_FLOAT_EQ(r.Bounds.bottom, 2.5f);
  EXPECT_FLOAT_EQ(r.Value, 40000);
  EXPECT_EQ(r.Values[0], 1200000u);
  EXPECT_EQ(r.Values[1], 3u);
  EXPECT_EQ(r.Values[2], 2u);
  EXPECT_FLOAT_EQ(r.PctMargin, 0.125f);
  EXPECT_FALSE(r.IsTransparent());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(r.Colors[i].Equals(o.Colors[i])) << i;
  // Writing the record that was read must give the same text again, which also covers written
  // fields that have no check of their own above.
  EXPECT_EQ(WriteElement(r), written);
}

TEST(TTDrawObjXml, MissingAttributesGiveEmptyTextsAndZeros) {
  CXmlDocumentWrapper doc;
  ASSERT_TRUE(doc.Load("<graphic><ttdrawobj present=\"1\" font-size=\"2.54mm\"/></graphic>"));
  // Starts from a filled record, so the empty texts and zeros below show that reading clears old
  // values instead of leaving them when an attribute is missing.
  CTTDrawObj r = FullObject();
  r.ReadXML(CXmlNodeWrapper(doc.GetRootNode()));
  EXPECT_NEAR(r.FontSize(), 0.1f, 1e-6);  // millimetres become inches
  EXPECT_TRUE(r.Text.empty());
  EXPECT_TRUE(r.Template.empty());
  EXPECT_FLOAT_EQ(r.Rect.right, 0);
  EXPECT_EQ(r.Values[1], 0u);
  EXPECT_FLOAT_EQ(r.PctMargin, 0);
  EXPECT_FALSE(r.IsTransparent());
}

TEST(TTDrawObjTest, NewObjectAndTemplateQueries) {
  CTTDrawObj o;
  EXPECT_EQ(o.FirstWord, 1u);
  EXPECT_TRUE(o.IsTransparent());
  EXPECT_EQ(o.BackColor().ToCOLORREF(), 0xFFFFFFu);
  EXPECT_EQ(o.TextColor().ToCOLORREF(), 0u);
  EXPECT_FALSE(o.LinkedGraphic.IsSet());
  EXPECT_FALSE(o.HasTemplate());
  o.SetTemplate("$TOTAL_WATTS");
  EXPECT_TRUE(o.HasTemplate());
  EXPECT_TRUE(o.TemplateIn({"$TOTAL_PS", "$TOTAL_WATTS"}));
  // The whole template has to match a list entry; being the beginning of one is not enough.
  EXPECT_FALSE(o.TemplateIn({"$TOTAL_WATTS W"}));
}

// A graphic whose box is the rectangle from (left, top), width by height.
void MakeBox(CGraphic& g, float left, float top, float width, float height) {
  // The outline starts at the local origin and the graphic's origin is its lower-left corner,
  // hence top - height. For left 2, top 10 and a 1 by 1 box the origin is (2, 9).
  g.Create(nullptr, nullptr, false);
  g.AddRectLoop(0, height, width, 0);
  g.RecalcBoundsDefault();
  g.Org = FPOINT(left, top - height);
}

class TTDrawObjMeasure : public ::testing::Test {
 protected:
  // Removing a file that does not exist is no error here, so tests that wrote no log pass through
  // as well.
  void TearDown() override { std::filesystem::remove(LogPath()); }
  static std::string LogPath() {
    return std::string(GetDataFilePath("logs")) + "/update-variable-text.log";
  }
};

TEST_F(TTDrawObjMeasure, FitGraphicMovesTheScaleIntoTheFontSizeAndOutlinesTheText) {
  struct Case {
    const char* text;
    float fontSize;
    float scale;
  };
  // The order matters: the first case supplies the one-line height and width the others are
  // compared with. Font size times scale is 1 in every case (0.5 x 2, then 1 x 1), which makes the
  // measures comparable.
  const Case cases[] = {{"LED", 0.5f, 2}, {"LED", 1, 1}, {"LED\r\nLED", 1, 1}, {"LEDLED", 1, 1}};
  float oneLineHeight = 0, oneLineWidth = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CGraphic g;
    MakeBox(g, 2, 10, 1, 1);
    g.scale = c.scale;
    CTTDrawObj o;
    o.SetFontSize(c.fontSize);
    // Taken before SetText, which changes the graphic's scale and outline.
    const FRECT before = g.GetRotatedBounds();
    o.SetText(c.text, &g);
    EXPECT_FLOAT_EQ(o.FontSize(), c.fontSize * c.scale);
    EXPECT_FLOAT_EQ(g.scale, 1);
    EXPECT_FLOAT_EQ(g.xScale, 1);
    const FRECT b = o.GetBounds();
    const FRECT placed = g.GetRotatedBounds();
    EXPECT_NEAR(placed.left, b.left, 1e-3);
    EXPECT_NEAR(placed.right, b.right, 1e-3);
    EXPECT_NEAR(placed.top, b.top, 1e-3);
    EXPECT_NEAR(placed.bottom, b.bottom, 1e-3);
    // The text keeps the box's top-left corner.
    EXPECT_NEAR(b.left, before.left, 1e-3);
    EXPECT_NEAR(b.top, before.top, 1e-3);
    const float height = b.top - b.bottom;
    const float width = b.right - b.left;
    // A line of text of one unit is a little more than one unit high.
    if (oneLineHeight == 0) {
      oneLineHeight = height;
      oneLineWidth = width;
      EXPECT_GT(height, 1.0f);
      EXPECT_LT(height, 1.3f);
      // The reference case has nothing to be compared with yet.
      continue;
    }
    // Compared as strings because == on two char pointers would compare addresses. Two lines
    // double the height and keep the width.
    if (std::string(c.text) == "LED\r\nLED") {
      EXPECT_NEAR(height, 2 * oneLineHeight, 0.01);
      EXPECT_NEAR(width, oneLineWidth, 0.01);
    } else if (std::string(c.text) == "LEDLED") {
      // 5 % beyond the widest line: 1.05 x the line, for twice the line.
      EXPECT_NEAR(width, 2 * oneLineWidth, 0.02);
    } else {
      EXPECT_NEAR(height, oneLineHeight, 0.01);
    }
  }
}

// An off-screen mapping of a page of 8 by 6 units at 50 pixels a unit.
struct Canvas {
  Canvas() {
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateCompatibleBitmap(dc, 400, 300);
    // The bitmap selected before is kept, as it has to go back into the context before ours is
    // deleted.
    old = SelectObject(dc, bitmap);
    RECT all{0, 0, 400, 300};
    // A new bitmap's contents are not defined, so it is painted white before pixels are counted.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    REALWNDSETUP setup;
    setup.dc = dc;
    setup.world.InitLBRT(0, 0, 8, 6);
    setup.device = all;
    mapping.Setup(setup);
  }
  ~Canvas() {
    // The order matters: GDI does not delete a bitmap properly while it is still selected into a
    // context.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
  CRealWnd mapping;
};

TEST_F(TTDrawObjMeasure, DrawsALabelWithoutATraceLine) {
  // A log left by an earlier run could contain the trace line and fail the last check.
  std::filesystem::remove(LogPath());
  Canvas canvas;
  CGraphic g;
  CTTDrawObj o;
  o.SetFontSize(0.5f);
  o.Text = "R&D\r\n12 mods";
  // On the canvas this is x from 1 x 50 = 50 to 7 x 50 = 350, and, as y runs down in pixels, y
  // from (6 - 5) x 50 = 50 to (6 - 3) x 50 = 150. The area counted as inside below is 10 pixels
  // wider on each side, which leaves room for the border.
  o.Rect.InitLBRT(1, 3, 7, 5);
  o.Values[2] = 2;
  o.Present = 0;
  o.Colors[0].SetRGB(0x00FFFF);
  o.Draw(canvas.mapping, &g, 1, false, true);
  QImage image(400, 300, QImage::Format_RGB32);
  // Dark text and border pixels inside the label, none outside it.
  int dark = 0, darkOutside = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const COLORREF p = GetPixel(canvas.dc, x, y);
      image.setPixel(x, y, qRgb(GetRValue(p), GetGValue(p), GetBValue(p)));
      // All three channels must be dark. The yellow fill has full red and green, so it is not
      // counted, and neither is the white page.
      if (GetRValue(p) < 80 && GetGValue(p) < 80 && GetBValue(p) < 80) {
        const bool inside = x >= 40 && x < 360 && y >= 40 && y < 160;
        (inside ? dark : darkOutside)++;
      }
    }
  EXPECT_GT(dark, 100);
  EXPECT_EQ(darkOutside, 0);
  // Kept for looking at by eye; the test does not depend on whether saving works.
  image.save(QString::fromStdString(std::string(GetDataFilePath("logs")) + "/ttdrawobj.png"));
  // The box is filled with the back colour (yellow); outside it stays white.
  EXPECT_EQ(GetPixel(canvas.dc, 60, 140), 0x00FFFFu);
  EXPECT_EQ(GetPixel(canvas.dc, 20, 200), 0xFFFFFFu);
  // A paint leaves no trace line behind.
  EXPECT_EQ(ReadFileToString(LogPath().c_str()).find("drawing with text"), std::string::npos);
}

}  // namespace
