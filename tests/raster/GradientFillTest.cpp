// The gradient fills: the multi-stop colour table, the linear, circular,
// elliptical and four-colour set-ups, and their pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "bitmaps/colormanagement/ColorManagement.h"
#include "raster/fills/BlendStops.h"
#include "raster/fills/GradientTableCache.h"
#include "raster/fills/PixGenCircularGradient.h"
#include "raster/fills/PixGenEllipticalGradient.h"
#include "raster/fills/PixGenFourColorGradient.h"
#include "raster/fills/PixGenLinearGradient.h"
#include "raster/fills/PixGenRadialGradient.h"
#include "text/ParaText.h"
#include "tests/core/logs/TraceCapture.h"
#include "tests/raster/ShapeFillScene.h"

namespace {

// Checks gradient fills at two levels. GradientStops go straight to the table builder, which
// writes packed colours into a caller's array; the fill classes instead take control points and
// colours from the graphic's blender, and their set-up writes the engine's one GradientTable.
// Index then turns a device pixel into a table entry, and ColourAt puts that entry's colour in
// m_color. Set-ups on one scene share the table and the blender, so a later set-up overwrites the
// entries of an earlier one, and blender settings stay in force until changed back.
struct Rgb {
  int r, g, b;
};
// Unpacks a table entry, which holds red in bits 16 to 23 and blue in the low byte: 0xFFFF0000
// gives 255, 0, 0. The top byte is dropped, so checks made through Rgb say nothing about alpha.
Rgb Of(std::uint32_t entry) {
  return Rgb{static_cast<int>((entry >> 16) & 255), static_cast<int>((entry >> 8) & 255),
             static_cast<int>(entry & 255)};
}

// RGB() packs red in the low byte, the reverse of a table entry, so a COLORREF and an entry can't
// be compared as plain numbers.
CColor6 RgbColour(int r, int g, int b) { return CColor6(nullptr, nullptr, RGB(r, g, b)); }

// Two stops along x from 0 to `axis`, with intermediate stops after them.
GradientStops Stops(std::vector<std::pair<float, CColor6>> stops, bool longer = false) {
  // Order matters: index 0 is the start and index 1 the end, whatever their positions, and middle
  // stops follow. Red at 0, blue at 100 and green at 50 therefore run red, green, blue. The number
  // of stops must fit the arrays in GradientStops, as it isn't checked here.
  GradientStops s;
  s.count = static_cast<int>(stops.size());
  for (std::size_t i = 0; i < stops.size(); ++i) {
    s.points[i] = FPOINT(stops[i].first, 0);
    s.colours[i] = stops[i].second;
  }
  s.longerHue = longer;
  return s;
}

std::vector<std::uint32_t> Table(const GradientStops& stops, int length) {
  // One place more than asked for, filled with a marker: if table[length] still reads 0xDEADBEEF,
  // the builder stopped in time.
  std::vector<std::uint32_t> table(static_cast<std::size_t>(length) + 1, 0xDEADBEEFu);
  // Each table made here also has its returned count checked. EXPECT rather than ASSERT, because a
  // fatal assertion can't be used in a function that returns a value.
  EXPECT_EQ(CreateMultipleGradColors(stops, length, table.data()), std::min(length, 100000));
  return table;
}

}  // namespace

TEST(BlendColourTable, LimitsHueWalksAndTails) {
  const CColor6 red = RgbColour(255, 0, 0), blue = RgbColour(0, 0, 255);
  {
    SCOPED_TRACE("100000 or more entries: traced and cut to exactly 100000");
    TraceCapture capture;
    // Sized for the limit plus one marker, not for the 150000 entries asked for, so this call
    // relies on the builder cutting the count before it writes.
    std::vector<std::uint32_t> table(100001, 0xDEADBEEFu);
    EXPECT_EQ(CreateMultipleGradColors(Stops({{0, red}, {10, blue}}), 150000, table.data()),
              100000);
    EXPECT_EQ(table[100000], 0xDEADBEEFu);
    EXPECT_NE(table[99999], 0xDEADBEEFu);
    EXPECT_NE(TraceCapture::Connection().find("********** EXCEEDING MAX GRAD COLORS"),
              std::string::npos);
  }
  {
    SCOPED_TRACE("red to blue: down through magenta, or up through yellow, green, cyan");
    // Red is hue 0 and blue hue 240. The shorter way goes down 120 degrees over 120 entries, so
    // entry 60 stands at hue 300, magenta.
    const auto shorter = Table(Stops({{0, red}, {120, blue}}), 120);
    const Rgb m = Of(shorter[60]);
    EXPECT_GT(m.r, 200);
    EXPECT_GT(m.b, 200);
    EXPECT_LT(m.g, 30);
    // The longer way climbs 240 degrees over 120 entries, 2 degrees each: entry 30 is at 60
    // (yellow), 60 at 120 (green) and 90 at 180 (cyan).
    const auto longer = Table(Stops({{0, red}, {120, blue}}, true), 120);
    const Rgb yellow = Of(longer[30]), green = Of(longer[60]), cyan = Of(longer[90]);
    EXPECT_TRUE(yellow.r > 200 && yellow.g > 200 && yellow.b < 30);
    EXPECT_TRUE(green.g > 200 && green.r < 30 && green.b < 30);
    EXPECT_TRUE(cyan.g > 200 && cyan.b > 200 && cyan.r < 30);
    // The end stop's colour is never written, nor anything past the table.
    EXPECT_GT(Of(shorter[119]).r, 0);
    EXPECT_EQ(shorter[120], 0xDEADBEEFu);
  }
  {
    SCOPED_TRACE("white next to blue: blue tints");
    // White has no hue of its own and must take that of its neighbour. If it counted as hue 0, the
    // walk would pass through other hues and red and green would no longer be equal.
    const auto tints = Table(Stops({{0, RgbColour(255, 255, 255)}, {50, blue}}), 50);
    for (int i = 0; i < 50; ++i) {
      const Rgb c = Of(tints[i]);
      ASSERT_EQ(c.r, c.g);
      ASSERT_EQ(c.b, 255);
    }
  }
  {
    SCOPED_TRACE("one hue: constant, or one full turn with the flag");
    const CColor6 darkRed = RgbColour(120, 0, 0);
    const auto constant = Table(Stops({{0, red}, {40, darkRed}}), 40);
    // The hue stays at red (the colour model takes a hue of 0 as 1 degree).
    for (int i = 0; i < 40; ++i) {
      // A hue of 1 degree at full brightness gives a green of 255 / 60, about 4, hence a limit of
      // 5 instead of 0.
      ASSERT_LE(Of(constant[i]).g, 5);
      ASSERT_EQ(Of(constant[i]).b, 0);
    }
    const auto turn = Table(Stops({{0, red}, {40, darkRed}}, true), 40);
    // A full turn from red passes green a third of the way along, near entry 13 of 40. The last
    // element is left out because it is the marker, not a built colour.
    EXPECT_TRUE(std::any_of(turn.begin(), turn.end() - 1, [](std::uint32_t e) {
      const Rgb c = Of(e);
      return c.g > c.r && c.g > c.b;
    }));
  }
  {
    SCOPED_TRACE("three stops: halves at the middle stop, a tail after short counts");
    const CColor6 green = RgbColour(0, 255, 0);
    GradientStops s = Stops({{0, red}, {100, blue}, {50, green}});
    // The middle stop at 50 of 100 splits the table into two runs of 50. Entry 50 begins the
    // second run and is pure green, while entry 49, one step short of it, still has some red.
    const auto halves = Table(s, 100);
    EXPECT_EQ(Of(halves[50]).g, 255);
    EXPECT_EQ(Of(halves[50]).r, 0);
    EXPECT_GT(Of(halves[49]).r, 0);
    // 10 entries over an axis of 3 with the stop at 1: shares 3 and 6.
    const auto tail = Table(Stops({{0, red}, {3, blue}, {1, green}}), 10);
    // The shares 10 x 1/3 and 10 x 2/3 are cut to 3 and 6, which makes 9 entries. The tenth
    // repeats the ninth, so no entry is left unset.
    EXPECT_EQ(tail[9], tail[8]);
    EXPECT_NE(tail[8], tail[7]);
  }
  {
    SCOPED_TRACE("an axis of no length: the first colour");
    const auto one = Table(Stops({{5, red}, {5, blue}}), 1);
    // With both stops at 5 the axis length is 0 and can't be divided by to place colours, so the
    // entry is the start colour, opaque.
    EXPECT_EQ(one[0], 0xFFFF0000u);
  }
}

namespace {

// A view of one layout unit per device pixel over 400 x 300 pixels.
struct GradientScene : ShapeFillScene {
  GradientScene() : ShapeFillScene(400, 300) {
    if (!g.Blender) g.Blender = new CBlender;
    // Black to white makes each channel grow with the index, so a colour read back also tells
    // which entry was used.
    g.Blender->Colors[0] = RgbColour(0, 0, 0);
    g.Blender->Colors[1] = RgbColour(255, 255, 255);
  }
  // Control point i at the device position (x, y).
  void Point(int i, float x, float y) {
    // Layout y runs up and device y runs down: in a view 300 high, device y 50 becomes layout y
    // 250.
    g.Blender->ControlPoints[0][i] = FPOINT(x, static_cast<float>(h) - y);
  }
  int Entry(std::uint32_t colour) {
    for (int i = 0; i < 100000; ++i)
      if (engine.GradientTable[static_cast<std::size_t>(i)] == colour) return i;
    return -1;
  }
  // Init writes to this as well as reading it: after a set-up, params.engine points to the scene's
  // engine.
  TransparencyParams params;
};

}  // namespace

TEST(BlendColourTable, AKeptTableIsTheOneBuiltForTheSameStopsAndLength) {
  const CColor6 red = RgbColour(255, 0, 0), blue = RgbColour(0, 0, 255);
  const GradientStops stops = Stops({{0, red}, {100, blue}, {30, RgbColour(0, 255, 0)}});
  // The same steps as Table, marker included, but through the cache. Comparing the two whole
  // vectors checks the colours and the place just past them together.
  const auto Built = [](const GradientStops& s, int length) {
    std::vector<std::uint32_t> table(static_cast<std::size_t>(length) + 1, 0xDEADBEEFu);
    EXPECT_EQ(CGradientTableCache::BuildTable(s, length, table.data()), length);
    return table;
  };
  CGradientTableCache scope;
  EXPECT_EQ(Built(stops, 200), Table(stops, 200));
  // Asked again, the kept table: the same entries, and nothing past them.
  EXPECT_EQ(Built(stops, 200), Table(stops, 200));
  // Another length, another colour, position, rainbow switch or stop count
  // is another table, never the kept one.
  EXPECT_EQ(Built(stops, 150), Table(stops, 150));
  // Each variant starts from a fresh copy of the stops and changes one field. If the cache ignored
  // that field when looking for a match, it could hand back a table with the wrong colours.
  GradientStops other = stops;
  // One level of green is the smallest change a colour can have, so a near match must not count as
  // a match.
  other.colours[2] = RgbColour(0, 254, 0);
  EXPECT_EQ(Built(other, 200), Table(other, 200));
  other = stops;
  other.points[2].x = 31;
  EXPECT_EQ(Built(other, 200), Table(other, 200));
  other = stops;
  other.longerHue = true;
  EXPECT_EQ(Built(other, 200), Table(other, 200));
  other = stops;
  // The third stop's data stays in the arrays and just the count drops, so the count itself has to
  // be part of what is compared.
  other.count = 2;
  EXPECT_EQ(Built(other, 200), Table(other, 200));
  // Proves that dropping the stop does change the table; otherwise the comparison before it would
  // pass even with the stale one.
  EXPECT_NE(Table(other, 200), Table(stops, 200));
}

TEST(GradientSetUps, LinearPaddedAndMirrored) {
  GradientScene scene;
  scene.Point(0, 10, 50);
  scene.Point(1, 110, 50);
  PixGenLinearGradient<> linear;
  linear.Init(scene.g, scene.params, scene.engine.state);
  EXPECT_EQ(linear.m_start, 10);
  EXPECT_EQ(linear.m_length, 100);
  // The direction is kept in 16.16 fixed point, where 65536 is 1. With a sine of 0 the row has no
  // effect, and column 60 gives 60 - 10 = 50.
  EXPECT_EQ(linear.m_cos16, 65536);
  EXPECT_EQ(linear.m_sin16, 0);
  EXPECT_EQ(linear.m_bEnabled, 1);
  EXPECT_EQ(scene.params.engine, &scene.engine);
  EXPECT_EQ(linear.Index(60, 7), 50);
  EXPECT_EQ(linear.Index(0, 7), 0);
  // Padding stops at the length itself, not one below it, so the table needs length + 1 entries.
  EXPECT_EQ(linear.Index(500, 7), 100);
  linear.ColourAt(60, 7);
  const Rgb mid{linear.m_color.r, linear.m_color.g, linear.m_color.b};
  EXPECT_EQ(mid.r, mid.g);
  EXPECT_NEAR(mid.r, 127, 3);
  // Set by hand, with the start moved to 0, so that the x passed to Index is the distance along
  // the gradient.
  linear.m_bMirror = 1;
  linear.m_start = 0;
  // Past the end the index counts back from 199: 101 gives 98 and 199 gives 0. At 200 it climbs
  // again from 1, and -1 on the near side gives 2.
  for (const auto& [t, entry] :
       {std::pair{101, 98}, std::pair{199, 0}, std::pair{200, 1}, std::pair{-1, 2}})
    EXPECT_EQ(linear.Index(t, 7), entry) << t;

  // The record's reflect switch mirrors the gradient beyond its ends.
  scene.g.Blender->FileSettings.GradientReflect = 1;
  PixGenLinearGradient<> reflected;
  reflected.Init(scene.g, scene.params, scene.engine.state);
  EXPECT_EQ(reflected.m_bMirror, 1);
  // The blender is shared with the radial fill below, which would otherwise be set up with the
  // reflect switch on.
  scene.g.Blender->FileSettings.GradientReflect = 0;

  // Without a text arc record the radial kind keeps the linear form.
  PixGenRadialGradient<> radial;
  radial.Init(scene.g, scene.params, scene.engine.state);
  EXPECT_EQ(radial.m_bRadial, 0);
  EXPECT_EQ(radial.m_length, 100);
  EXPECT_EQ(radial.Index(60, 7), 50);
}

TEST(GradientSetUps, RadialRunsRoundTheTextArc) {
  GradientScene scene;
  // An arc of radius 50 round the device point (100, 200).
  scene.g.ParaText = new CParaText;
  TextArc& arc = scene.g.ParaText->Arc;
  // In layout units these points lie on a circle round (100, 100) with radius 50; flipped in a
  // view 300 high, the centre is at device y 200.
  arc.Points[0] = FPOINT(50, 100);
  arc.Points[1] = FPOINT(100, 150);
  arc.Points[2] = FPOINT(150, 100);
  arc.Flags = TextArc::kActive;
  scene.Point(0, 100, 150);
  scene.Point(1, 100, 100);
  PixGenRadialGradient<> radial;
  radial.Init(scene.g, scene.params, scene.engine.state);
  ASSERT_EQ(radial.m_bRadial, 1);
  EXPECT_NEAR(radial.m_centre.x, 100, 1);
  EXPECT_NEAR(radial.m_centre.y, 200, 1);
  // The start is 50 from the arc's centre and the end 100, so the offset is 50 and the gradient
  // runs over the remaining 50.
  EXPECT_EQ(radial.m_radius, 50);
  EXPECT_NEAR(radial.m_offset, 50, 1);
  EXPECT_TRUE(radial.m_bEnabled);
  // The index is the distance from the centre less the start's, padded.
  EXPECT_EQ(radial.Index(100, 150), 0);
  // (100, 120) is 80 from the centre, less 50 gives 30. (70, 160) is 30 across and 40 up, a
  // distance of 50, so it falls on entry 0; (100, 20) gives 130 and is held at 50.
  EXPECT_NEAR(radial.Index(100, 120), 30, 1);
  EXPECT_NEAR(radial.Index(70, 160), 0, 1);
  EXPECT_EQ(radial.Index(100, 20), 50);

  // Far points are limited to the table; an arc not in use is linear.
  const RadialGradientSetUp far = SetUpArcGradient(scene.engine, FPOINT(0, 0), FPOINT(150000, 0),
                                                   FPOINT(0, 10), *scene.g.Blender);
  EXPECT_EQ(far.radius, 100000);
  // At the limit the count equals the radius. Below it there is one entry more, as a radius of 40
  // builds 41.
  EXPECT_EQ(far.built, 100000);
  arc.Flags = 0;
  PixGenRadialGradient<> linear;
  linear.Init(scene.g, scene.params, scene.engine.state);
  EXPECT_EQ(linear.m_bRadial, 0);
  EXPECT_EQ(linear.m_length, 50);
}

namespace {

// File-level state, because the translator is handed over as a plain function pointer and can't
// capture a test's variables.
int g_translated = 0;
void CountTranslated(CGraphic*, DWORD* values, int count, bool) {
  g_translated += count;
  // One fixed colour replaces every entry passed in, so the table itself shows how far the
  // translation reached.
  for (int i = 0; i < count; ++i) values[i] = 0xFF010203u;
}
// Variables rather than constants, as the layout hands out their addresses. The test turns
// management off by writing 0 here.
DWORD g_managedOptions = 0x10;
std::string g_managedWorkspace = "sRGB IEC61966-2.1";
LONG g_managedIntent = 0;
ColorManagementLayout ManagedLayout() {
  return {&g_managedOptions, &g_managedWorkspace, &g_managedIntent};
}

}  // namespace

TEST(GradientSetUps, ColourManagementTranslatesExactlyTheEntriesBuilt) {
  GradientScene scene;
  SetColorTableTranslator(&CountTranslated);
  SetColorManagementLayoutSource(&ManagedLayout);
  const CBlender& blend = *scene.g.Blender;
  struct Case {
    const char* what;
    int expected;
    // Held as a function so that the set-up runs inside the loop, after the counter and the table
    // are cleared, and not while the array is being made.
    std::function<int()> setUp;
  } cases[] = {
      {"linear, length 100", 101,
       [&] {
         return SetUpLinearGradient(scene.engine, FPOINT(10, 5), FPOINT(110, 5), false, blend)
             .built;
       }},
      {"circular, radius 50", 51,
       [&] {
         // The offset (30, 40) has length 50, and entries 0 to 50 make 51.
         return SetUpCircularGradient(scene.engine, FPOINT(100, 100), FPOINT(130, 140), blend)
             .built;
       }},
      {"elliptical, radius 100", 101,
       [&] {
         return SetUpEllipticalGradient(scene.engine, FPOINT(0, 0), FPOINT(100, 0), FPOINT(0, 50),
                                        blend)
             .built;
       }},
      {"arc, radius 40", 41,
       [&] {
         return SetUpArcGradient(scene.engine, FPOINT(0, 0), FPOINT(40, 0), FPOINT(0, 60), blend)
             .built;
       }},
  };
  for (const Case& c : cases) {
    g_translated = 0;
    // Cleared to 0 so that the last translated entry and the untouched one after it can be told
    // apart. Leftovers from a longer earlier case would hide an overrun.
    std::fill(scene.engine.GradientTable.begin(), scene.engine.GradientTable.end(), 0u);
    EXPECT_EQ(c.setUp(), c.expected) << c.what;
    EXPECT_EQ(g_translated, c.expected) << c.what;
    EXPECT_EQ(scene.engine.GradientTable[static_cast<std::size_t>(c.expected - 1)], 0xFF010203u)
        << c.what;
    EXPECT_EQ(scene.engine.GradientTable[static_cast<std::size_t>(c.expected)], 0u) << c.what;
  }
  // Management off: nothing is translated.
  g_managedOptions = 0;
  g_translated = 0;
  SetUpCircularGradient(scene.engine, FPOINT(100, 100), FPOINT(130, 140), blend);
  EXPECT_EQ(g_translated, 0);
  g_managedOptions = 0x10;
  // The source and the translator are global, so they are removed here to keep them from acting on
  // later tests.
  SetColorManagementLayoutSource(nullptr);
  SetColorTableTranslator(nullptr);
}

TEST(GradientSetUps, CircularRadiusEntriesAndTrace) {
  GradientScene scene;
  {
    TraceCapture capture;
    const CircularGradientSetUp far =
        SetUpCircularGradient(scene.engine, FPOINT(0, 0), FPOINT(150000, 0), *scene.g.Blender);
    EXPECT_EQ(far.radius, 100000);
    EXPECT_EQ(far.built, 100000);
    scene.Point(0, 100, 100);
    scene.Point(1, 130, 140);
    PixGenCircularGradient<> circular;
    circular.Init(scene.g, scene.params, scene.engine.state);
    EXPECT_EQ(circular.m_radius, 50);
    EXPECT_EQ(circular.Index(100, 150), 50);
    EXPECT_EQ(circular.Index(100, 100), 0);
    EXPECT_EQ(circular.Index(300, 100), 50);
    // Two set-ups ran under this capture, one called directly and one through Init, and one
    // message is expected for each.
    const std::string traced = TraceCapture::Connection();
    std::size_t count = 0;
    for (std::size_t at = traced.find("Init PixGenCircularGradient"); at != std::string::npos;
         at = traced.find("Init PixGenCircularGradient", at + 1))
      ++count;
    EXPECT_EQ(count, 2u);
  }
}

TEST(GradientSetUps, EllipticalRatioEntriesAndDegenerateAxis) {
  GradientScene scene;
  scene.Point(0, 0, 0);
  scene.Point(1, 100, 0);
  scene.Point(2, 0, 50);
  PixGenEllipticalGradient<> ellipse;
  ellipse.Init(scene.g, scene.params, scene.engine.state);
  EXPECT_FLOAT_EQ(ellipse.m_ratio, 0.5f);
  EXPECT_EQ(ellipse.m_radius, 100);
  EXPECT_EQ(ellipse.Index(50, 0), 50);
  // The side axis is 50 against a main axis of 100, so distances along it are divided by 0.5: 25
  // down counts as 50.
  EXPECT_EQ(ellipse.Index(0, 25), 50);
  EXPECT_EQ(ellipse.Index(0, 50), 100);
  ellipse.ColourAt(50, 0);
  EXPECT_EQ(ellipse.m_color.r, 127);
  EXPECT_EQ(Of(scene.engine.GradientTable[1]).b, 2);  // 2.55 truncated

  scene.Point(2, 0, -50);  // the other side of the main axis
  PixGenEllipticalGradient<> mirrored;
  mirrored.Init(scene.g, scene.params, scene.engine.state);
  EXPECT_FLOAT_EQ(mirrored.m_ratio, -0.5f);
  // The sign of the ratio tells the side but must not alter the distance. The first fill can still
  // be asked after the second Init because Index works from each object's own radius and ratio.
  for (int y = -60; y <= 60; y += 7)
    for (int x = -30; x <= 120; x += 11) ASSERT_EQ(mirrored.Index(x, y), ellipse.Index(x, y));

  scene.Point(1, 0, 0);  // start on the end: one entry
  // The start colour was black, which a zeroed entry would match too; a distinct colour shows that
  // the entry was really written.
  scene.g.Blender->Colors[0] = RgbColour(10, 20, 30);
  PixGenEllipticalGradient<> point;
  point.Init(scene.g, scene.params, scene.engine.state);
  EXPECT_EQ(point.m_radius, 0);
  EXPECT_EQ(point.Index(200, 100), 0);
  point.ColourAt(200, 100);
  EXPECT_EQ(point.m_color.r, 10);
  EXPECT_EQ(point.m_color.b, 30);
}

TEST(GradientSetUps, FourColourPassesCornersAndDiagonal) {
  ShapeFillScene scene(256, 256);
  scene.Rect(0, 0, 256, 256);
  scene.Prepare();
  if (!scene.g.Blender) scene.g.Blender = new CBlender;
  // Layout y runs up, so these go round from the top left on screen: top right is 1, bottom right
  // 2 and bottom left 3.
  const FPOINT corners[4] = {FPOINT(0, 256), FPOINT(256, 256), FPOINT(256, 0), FPOINT(0, 0)};
  for (int i = 0; i < 4; ++i) scene.g.Blender->ControlPoints[0][i] = corners[i];
  TransparencyParams params;
  auto draw = [&](const CColor6 colours[4]) {
    // Cleared to 0, alpha included, so a pixel the fill misses can be told from one it painted
    // black.
    scene.surface.FillPixels(0);
    PixGenFourColorGradient<NoTransparencyStep, NoMaskStep> four;
    four.Init(scene.g, params, scene.engine.state, colours);
    // One pass for each of the two triangles that share the diagonal from corner 0 to corner 2.
    EXPECT_EQ(four.m_nPasses, 2);
    EXPECT_EQ(four.m_nPass, 0);
    EXPECT_EQ(four.Capacity(), 0u);
    scene.Fill(four, SFR_LERP_OPAQUE);
  };
  {
    SCOPED_TRACE("four equal colours, as Process, HSV and no model");
    CColor6 process;
    process.SetProcess(0, 100, 100, 0);
    CColor6 hsv;
    hsv.SetHSV(120, 100, 100);
    const struct {
      CColor6 colour;
      DWORD pixel;
    } cases[] = {{RgbColour(40, 90, 200), 0xFF285AC8u},
                 {process, 0xFFFF0000u},
                 {hsv, 0xFF00FF00u},
                 {CColor6(), 0xFFFFFFFFu}};
    for (const auto& c : cases) {
      const CColor6 colours[4] = {c.colour, c.colour, c.colour, c.colour};
      draw(colours);
      // (5, 5) and (128, 128) lie on the shared diagonal and the other two points lie one in each
      // triangle, so both passes and their join are covered.
      for (const auto& [x, y] :
           {std::pair{5, 5}, std::pair{250, 10}, std::pair{128, 128}, std::pair{10, 250}})
        EXPECT_EQ(scene.At(x, y), c.pixel) << x << "," << y;
    }
  }
  {
    SCOPED_TRACE("the triangles meet on the 0-2 diagonal without a seam");
    const CColor6 colours[4] = {RgbColour(255, 0, 0), RgbColour(0, 255, 0), RgbColour(0, 0, 255),
                                RgbColour(255, 255, 0)};
    draw(colours);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) ASSERT_EQ(scene.At(x, y) >> 24, 255u) << x << "," << y;
    // Each corner keeps its own colour.
    EXPECT_GT((scene.At(250, 3) >> 8) & 255, 200u);   // corner 1, green
    // Yellow needs red and green both high; either alone would also fit a neighbouring corner's
    // colour spreading in.
    EXPECT_GT((scene.At(3, 250) >> 16) & 255, 200u);  // corner 3, yellow: red
    EXPECT_GT((scene.At(3, 250) >> 8) & 255, 200u);
  }
  {
    SCOPED_TRACE("corners that coincide: nothing drawn, no division");
    // Both triangles shrink to a point with no area to divide by. The rectangle still covers the
    // sampled pixel, so the 0 read there means the fill left it alone.
    for (int i = 0; i < 4; ++i) scene.g.Blender->ControlPoints[0][i] = FPOINT(10, 10);
    const CColor6 colours[4] = {RgbColour(9, 9, 9), RgbColour(9, 9, 9), RgbColour(9, 9, 9),
                                RgbColour(9, 9, 9)};
    draw(colours);
    EXPECT_EQ(scene.At(128, 128), 0u);
  }
}
