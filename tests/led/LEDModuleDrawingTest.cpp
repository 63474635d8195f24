// Module drawings: the drawing file's path, reading the two hand-made
// drawing files of tests/fixtures/led/drawings/, the default drawings made
// from a module's size and LED count, and the program's cache of them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/files/DataFiles.h"
#include "geometry/vec.h"
#include "led/modules/LEDModule.h"
#include "led/modules/LEDModuleDrawing.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "render/DIBRenderSurface.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

CLEDModule Module(const char* brand, const char* name, const char* part, float length = 2,
                  float width = 0.5f, LONG leds = 1) {
  CLEDModule m;
  std::strncpy(m.Brand, brand, 50);
  std::strncpy(m.Module_Name, name, 50);
  std::strncpy(m.Part_Number, part, 50);
  m.Length = length;
  m.Width = width;
  m.LEDs = leds;
  return m;
}

std::string PathOf(const CLEDModule& m) {
  CLEDModuleDrawing d;
  d.Module.Assign(m);
  return d.GetFilePath(false);
}

// The module's drawing file made from a fixture (or from the text).
void Install(const CLEDModule& m, const std::string& fixture, const char* text = nullptr) {
  CLEDModuleDrawing d;
  d.Module.Assign(m);
  const std::string path = d.GetFilePath(true);
  ASSERT_FALSE(path.empty());
  if (text) {
    std::ofstream(path, std::ios::binary) << text;
    return;
  }
  fs::copy_file(FixturesFolder() + "/led/drawings/" + fixture, path,
                fs::copy_options::overwrite_existing);
}

void ExpectPoint(const FPOINT& p, float x, float y) {
  EXPECT_NEAR(p.x, x, 1e-4) << "x of (" << p.x << ", " << p.y << ")";
  EXPECT_NEAR(p.y, y, 1e-4) << "y of (" << p.x << ", " << p.y << ")";
}

// The centres and sides of the coloured squares of a drawing.
struct Mark {
  FPOINT centre;
  float side;
  DWORD colour;
};
std::vector<Mark> Marks(const CLEDModuleDrawing& d) {
  std::vector<Mark> marks;
  for (int i = 0; i + 4 < d.Outline.GetCount(); ++i) {
    const VEC& v = d.Outline[i];
    if (!v.HasNewColor()) continue;
    const FPOINT a = v.end, c = d.Outline[i + 2].end;
    marks.push_back({FPOINT((a.x + c.x) / 2, (a.y + c.y) / 2), c.x - a.x, v.GetColor()});
  }
  return marks;
}

class LEDModuleDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    CLEDModuleDrawingCache::Global().Clear();
  }
  void TearDown() override {
    CLEDModuleDrawingCache::Global().Clear();
    MessageBoxScript::Clear();
  }
};

}  // namespace

TEST_F(LEDModuleDrawingTest, FilePathsReplaceSlashesOfNamesAndStayInTheDrawingsFolder) {
  const std::string drawings = std::string(GetDataFilePath("LED")) + "/Drawings/";
  struct Case {
    const char* brand;
    const char* name;
    const char* part;
    std::string expected;  // below LED/Drawings/; empty: refused
  };
  const Case cases[] = {
      {"ACME", "Strip", "S-1", "ACME/Strip - S-1.lmmd"},
      {"ACME", "Strip/One", "S/1/B", "ACME/Strip One - S 1 B.lmmd"},
      {"A/B", "Strip", "S-1", "A/B/Strip - S-1.lmmd"},  // the brand is used as it is
      {"ACME", "..", "S-1", "ACME/.. - S-1.lmmd"},      // a file name, not a folder
      {"..", "Strip", "S-1", ""},
      {"ACME/../..", "Strip", "S-1", ""},
      {"/etc", "Strip", "S-1", ""},
      {"ACME", "a\\..\\..\\b", "S-1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.brand) + "|" + c.name + "|" + c.part);
    const std::string path = PathOf(Module(c.brand, c.name, c.part));
    EXPECT_EQ(path, c.expected.empty() ? std::string() : drawings + c.expected);
  }
  EXPECT_EQ(Module("ACME", "Strip/One", "S/1").GetDrawingLabel(), "Strip/One - S/1");

  // A refused path gives the default drawing.
  const CLEDModuleDrawing* d = GetModuleDrawing(Module("..", "Strip", "S-1"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Outline.GetCount(), 10) << "body and one mark";
}

TEST_F(LEDModuleDrawingTest, ADrawingWithCenterIsCentredOnItAndReadsItsWirePointsAndHoles) {
  const CLEDModule m = Module("TESTLED", "Offset/Strip", "OS-1");
  Install(m, "offset-with-centre.lmmd");
  ASSERT_TRUE(DrawingFileExists(m));
  CLEDModuleDrawing d;
  d.Module.Assign(m);
  ASSERT_TRUE(d.Load());
  // The outline lies from 1 to 3 in x; "Center" is at (1.5, 0.25).
  EXPECT_NEAR(d.Bounds.left, -0.5f, 1e-5);
  EXPECT_NEAR(d.Bounds.right, 1.5f, 1e-5);
  EXPECT_NEAR(d.Bounds.bottom, -0.25f, 1e-5);
  EXPECT_NEAR(d.Bounds.top, 0.25f, 1e-5);
  ExpectPoint(d.WireIn, -0.5f, 0);
  ExpectPoint(d.WireOut, 1.5f, 0);
  ExpectPoint(d.WireIn2, -0.5f, -0.15f);
  ExpectPoint(d.WireOut2, 1.5f, -0.15f);
  EXPECT_TRUE(d.HasSecondWire());
  ASSERT_EQ(d.MarkCount, 1);
  ExpectPoint(d.MarkPts[0], 0.5f, 0.15f);
  EXPECT_NEAR(d.MarkSizes[0], 0.05f, 1e-5);
  // The first start of each graphic carries its fill: none for the body,
  // the mark colour for the LED.
  ASSERT_EQ(d.Outline.GetCount(), 10);
  EXPECT_TRUE(d.Outline[0].HasNewColor());
  EXPECT_EQ(d.Outline[0].GetColor(), 0xFFFFFFFFu);
  EXPECT_EQ(d.Outline[5].GetColor(), LEDDRAWING_MARK_COLOR);
  ExpectPoint(d.Outline[5].end, 0.4f, -0.1f);
}

TEST_F(LEDModuleDrawingTest, ADrawingWithoutCenterIsCentredOnItsBoundsWithSecondPointsDefaulting) {
  const CLEDModule m = Module("TESTLED", "Metric", "M/2");
  Install(m, "metric-eleven-holes.lmmd");
  CLEDModuleDrawing d;
  d.Module.Assign(m);
  ASSERT_TRUE(d.Load());
  // Body 0..4 halved in x, moved by 25,4 mm (one inch): 1..3 by 0..1.
  EXPECT_NEAR(d.Bounds.Width(), 2.0f, 1e-4);
  EXPECT_NEAR(d.Bounds.left, -1.0f, 1e-4);
  EXPECT_NEAR(d.Bounds.bottom, -0.5f, 1e-4);
  ExpectPoint(d.WireIn, -1, 0);  // not given: half the width back
  ExpectPoint(d.WireOut, 1, 0);  // "Exit" at (3, 0.5)
  ExpectPoint(d.WireIn2, -1, 0);
  ExpectPoint(d.WireOut2, 1, 0);
  // Eleven hole graphics: the first ten are kept.
  ASSERT_EQ(d.MarkCount, CLEDModuleDrawing::kMaxMarks);
  ExpectPoint(d.MarkPts[0], -0.8f, 0);
  ExpectPoint(d.MarkPts[9], 0.55f, 0);
  EXPECT_NEAR(d.MarkSizes[9], 0.04f, 1e-5);
  // The curve stays in the display outline and becomes chords in the
  // outline.
  int displayCurves = 0, outlineCurves = 0;
  for (int i = 0; i < d.DisplayOutline.GetCount(); ++i)
    displayCurves += d.DisplayOutline[i].IsBezier() ? 1 : 0;
  for (int i = 0; i < d.Outline.GetCount(); ++i) outlineCurves += d.Outline[i].IsBezier() ? 1 : 0;
  EXPECT_EQ(displayCurves, 1);
  EXPECT_EQ(outlineCurves, 0);
  EXPECT_GT(d.Outline.GetCount(), d.DisplayOutline.GetCount());
}

TEST_F(LEDModuleDrawingTest, DefaultDrawingsPlaceTheirLEDMarksBySizeAndCount) {
  struct Case {
    float length, width;
    LONG leds;
    std::vector<FPOINT> centres;
    float side;
  };
  const Case cases[] = {
      {2, 0.5f, 3, {{-0.75f, 0}, {0.75f, 0}, {0, 0}}, 0.125f},
      {1,
       1,
       4,
       {{-0.295f, -0.295f}, {-0.295f, 0.295f}, {0.295f, 0.295f}, {0.295f, -0.295f}},
       0.25f},
      {1, 0.8f, 2, {{-0.24f, 0}, {0.24f, 0}}, 0.2f},
      {1, 0.5f, 1, {{0, 0}}, 0.125f},
      {3,
       0.5f,
       4,
       {{-1.25f, 0}, {1.25f, 0}, {-1.25f + 2.5f / 3, 0}, {-1.25f + 5.0f / 3, 0}},
       0.125f},
      {3, 0.5f, 6, {{-1.25f, 0}, {1.25f, 0}}, 0.125f},  // five or more: the ends only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + " x " + std::to_string(c.width) + ", " +
                 std::to_string(c.leds) + " LEDs");
    CLEDModuleDrawing d;
    d.MakeDefault(Module("ACME", "Default", "D-1", c.length, c.width, c.leds));
    // The body: an uncoloured rectangle of the module's size.
    ASSERT_GE(d.Outline.GetCount(), 5);
    EXPECT_FALSE(d.Outline[0].HasNewColor());
    EXPECT_NEAR(d.Bounds.Width(), c.length, 1e-5);
    EXPECT_NEAR(d.Bounds.Height(), c.width, 1e-5);
    ExpectPoint(d.WireIn, -c.length / 2, 0);
    ExpectPoint(d.WireOut, c.length / 2, 0);
    const std::vector<Mark> marks = Marks(d);
    ASSERT_EQ(marks.size(), c.centres.size());
    for (std::size_t i = 0; i < marks.size(); ++i) {
      ExpectPoint(marks[i].centre, c.centres[i].x, c.centres[i].y);
      EXPECT_NEAR(marks[i].side, c.side, 1e-5);
      EXPECT_EQ(marks[i].colour, LEDDRAWING_MARK_COLOR);
    }
    EXPECT_EQ(d.DisplayOutline.GetCount(), d.Outline.GetCount());
  }
}

TEST_F(LEDModuleDrawingTest, MissingBrokenAndEmptyFilesAndTheCache) {
  // Missing: the default drawing, cached.
  const CLEDModule missing = Module("TESTLED", "Missing", "X-1", 1, 0.5f, 1);
  EXPECT_FALSE(DrawingFileExists(missing));
  const CLEDModuleDrawing* d = GetModuleDrawing(missing);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Marks(*d).size(), 1u);
  EXPECT_EQ(GetModuleDrawing(missing), d);

  // Broken XML: the default drawing too, and no message.
  const CLEDModule broken = Module("TESTLED", "Broken", "B-1", 1, 0.5f, 2);
  Install(broken, "", "<module-drawing><graphics><graphic name=\"Body\">");
  CLEDModuleDrawing reader;
  reader.Module.Assign(broken);
  EXPECT_FALSE(reader.Load());
  EXPECT_EQ(Marks(*GetModuleDrawing(broken)).size(), 2u);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());

  // A document without graphics: an empty drawing, wire points at 0.
  const CLEDModule empty = Module("TESTLED", "Empty", "E-1");
  Install(empty, "", "<?xml version=\"1.0\"?><module-drawing><graphics/></module-drawing>");
  const CLEDModuleDrawing* e = GetModuleDrawing(empty);
  EXPECT_EQ(e->Outline.GetCount(), 0);
  ExpectPoint(e->WireIn, 0, 0);
  ExpectPoint(e->WireOut, 0, 0);

  // A file is read once: the second request comes from the cache.
  const CLEDModule offset = Module("TESTLED", "Offset", "O-1");
  Install(offset, "offset-with-centre.lmmd");
  const int loads = CLEDModuleDrawingCache::Global().GetLoadCount();
  const CLEDModuleDrawing* first = GetModuleDrawing(offset);
  CLEDModule placed = offset;
  placed.x = 5;  // a placed module of the same type
  EXPECT_EQ(GetModuleDrawing(placed), first);
  EXPECT_EQ(CLEDModuleDrawingCache::Global().GetLoadCount(), loads + 1);

  // Reloading reads the files again and keeps every drawing where it is.
  Install(offset, "metric-eleven-holes.lmmd");
  EXPECT_EQ(ReloadModuleDrawings(), 2);  // "Empty" and "Offset"
  EXPECT_EQ(GetModuleDrawing(offset), first);
  EXPECT_EQ(first->MarkCount, 10);
  EXPECT_EQ(Marks(*GetModuleDrawing(missing)).size(), 1u) << "the default drawing stays";
}

TEST_F(LEDModuleDrawingTest, APreviewFitsTheDrawingIntoItsRectangle) {
  // A 2 x 0.5 module with one blue LED in a 40 x 40 rectangle: too wide at
  // the rectangle's height, so fitted to its width.
  CLEDModule m = Module("ACME", "Preview", "P-1", 2, 0.5f, 1);
  m.Color = RGB(0, 0, 255);
  CLEDModuleDrawing d;
  d.MakeDefault(m);
  CDIBRenderSurface surface;
  ASSERT_TRUE(surface.Create(60, 40, 0, "preview"));
  surface.FillPixels(0xFF808080);
  d.Draw(surface.GetMemDC(), RECT{0, 0, 40, 40}, 0, true, false);
  const auto dark = [&](int x, int y) { return (*surface.GetPixelPtrChecked(x, y) & 0xFF) < 200; };
  const auto blue = [&](int x, int y) {
    const DWORD p = *surface.GetPixelPtrChecked(x, y) & 0xFFFFFF;
    return p == 0x0000FF;
  };
  // The body spans 2 / 1.1 of the width (36 pixels) from the left edge,
  // centred vertically; the mark is in the module's colour.
  int left = -1, right = -1;
  for (int x = 0; x < 40; ++x)
    if (dark(x, 12) || dark(x, 20)) {
      if (left < 0) left = x;
      right = x;
    }
  EXPECT_LE(left, 1);
  EXPECT_NEAR(right, 36, 2);
  EXPECT_TRUE(blue(18, 20));
  EXPECT_EQ(*surface.GetPixelPtrChecked(50, 20) & 0xFFFFFF, 0x808080u) << "only the rectangle";
}
