// The live LED simulation: the settings' stored values and corrections, the
// cell grid of a square and of an "O", lights behind walls, the light
// formula, LED offsets, photon application and colouring, and the letter
// strokes the simulation and the live tool share.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/live/GridCells.h"
#include "led/live/LEDCellArray.h"
#include "led/live/LEDLight.h"
#include "led/live/LetterOutline.h"
#include "led/live/LetterStroke.h"
#include "led/live/LightCache.h"
#include "led/live/LiveLEDSettings.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/LiveLEDSettingsScope.h"
#include "tests/support/ShapeNotation.h"

namespace {

// A graphic of the shape text, origin (0, 0), scale 1.
struct ShapeGraphic {
  explicit ShapeGraphic(const std::string& shape) {
    g.Create(nullptr, nullptr, false);
    VECLIST list;
    AddShape(list, shape);
    g.SetVectors(&list, false, true, false);
    g.CalcBoundsFromVectors();
    g.Org = FPOINT(0, 0);
  }
  CGraphic g;
};

const char* kUnitSquare = "S 0,0 L 0,1 L 1,1 L 1,0 L 0,0 E";
// An "O": a 3 x 3 square with a 1 x 1 counter in the middle.
const char* kLetterO = "S 0,0 L 0,3 L 3,3 L 3,0 L 0,0 E S 1,1 L 2,1 L 2,2 L 1,2 L 1,1 E";
// A "U" seen as a wall test: the notch from x 1 to 2 runs down to y 1.
const char* kLetterU = "S 0,0 L 0,3 L 1,3 L 1,1 L 2,1 L 2,3 L 3,3 L 3,0 L 0,0 E";

// Settings for the light tests: plain numbers that make the formula easy.
LiveLEDSettings FormulaSettings() {
  LiveLEDSettings s;
  s.LEDCanDepth = 2;
  s.LEDFallOff = 50;
  s.LEDSourceLumens = 10;
  s.LEDFaceTransmittance = 0.5f;
  s.LEDWhitePoint = 100;
  return s;
}

// A light of one LED at (x, y) on the graphic's cells.
struct OneLight {
  OneLight(CGraphic& g, const LEDCellArray& cells, float x, float y)
      : light(x, y, 0.1f, nullptr, &g) {
    light.ledCells[0] = cells;
  }
  LEDLight light;
};

TEST(LiveLEDSettingsTest, LoadCorrectsStoredValuesAndSaveRoundTripsEveryKey) {
  LiveLEDSettingsScope scope;
  struct Case {
    const char* key;
    const char* stored;
    float LiveLEDSettings::*field;
    float expected;
  } cases[] = {
      {"LEDSideLighting", "0.7", &LiveLEDSettings::LEDSideLighting, 0.5f},
      {"LEDSideLighting", "0.4", &LiveLEDSettings::LEDSideLighting, 0.4f},
      {"LEDCanDepth", "0", &LiveLEDSettings::LEDCanDepth, 5.0f},
      {"LEDCellSize", "-1", &LiveLEDSettings::LEDCellSize, 0.001f},
      {"LEDCellSize", "0", &LiveLEDSettings::LEDCellSize, 0.001f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.stored);
    scope.store.SetString(c.key, c.stored);
    LiveLEDSettings s;
    s.Load();
    EXPECT_FLOAT_EQ(s.*c.field, c.expected);
  }

  // Defaults of an empty store are the load defaults, not the initial ones.
  CSimpleSettingsStore empty;
  CurrentSettingsStore = &empty;
  LiveLEDSettings fresh;
  fresh.Load();
  EXPECT_FLOAT_EQ(fresh.LEDWhitePoint, 100);
  EXPECT_FLOAT_EQ(fresh.LEDAmbientLumens, 3);
  EXPECT_FLOAT_EQ(fresh.LEDCellSize, 0.005f);
  EXPECT_EQ(fresh.LEDAutoWhitePoint, 0);

  // Every key written and read back; LEDSideReflections2 is saved only.
  LiveLEDSettings out;
  out.LEDSaturationPoint = 151;
  out.LEDGridBrightness = 2;
  out.LEDCanDepth = 3.5f;
  out.LEDContrast = 0.25f;
  out.LEDSideLighting = 0.45f;
  out.LEDWhitePoint = 1234;
  out.LEDFallOff = 2.5f;
  out.LEDSourceLumens = 21;
  out.LEDFaceTransmittance = 0.65f;
  out.LEDSourceWatts = 0.7f;
  out.LEDVariation = 0.125f;
  out.LEDAmbientLumens = 4;
  out.LEDSpotCoverage = 0.5f;
  out.LEDSpotLumens = 6;
  out.LEDThreshold = 0.9f;
  out.LEDCellSize = 0.0125f;
  out.LEDReveal = out.LEDQuadratic = out.LEDShowSideRefBoxes = 1;
  out.LEDSideReflections = 0;
  out.LEDAutoWhitePoint = out.LEDLiveDebug = out.LEDCircles = out.LEDShowCellMap = 1;
  out.LEDAutoCenter = out.LEDShowStrokes = out.LEDSideReflections2 = 1;
  out.Save();
  LiveLEDSettings in;
  in.Load();
  const float LiveLEDSettings::*floats[] = {
      &LiveLEDSettings::LEDSaturationPoint,   &LiveLEDSettings::LEDGridBrightness,
      &LiveLEDSettings::LEDCanDepth,          &LiveLEDSettings::LEDContrast,
      &LiveLEDSettings::LEDSideLighting,      &LiveLEDSettings::LEDWhitePoint,
      &LiveLEDSettings::LEDFallOff,           &LiveLEDSettings::LEDSourceLumens,
      &LiveLEDSettings::LEDFaceTransmittance, &LiveLEDSettings::LEDSourceWatts,
      &LiveLEDSettings::LEDVariation,         &LiveLEDSettings::LEDAmbientLumens,
      &LiveLEDSettings::LEDSpotCoverage,      &LiveLEDSettings::LEDSpotLumens,
      &LiveLEDSettings::LEDThreshold,         &LiveLEDSettings::LEDCellSize};
  for (auto f : floats) EXPECT_NEAR(in.*f, out.*f, 1e-4);
  const int LiveLEDSettings::*switches[] = {
      &LiveLEDSettings::LEDReveal,           &LiveLEDSettings::LEDQuadratic,
      &LiveLEDSettings::LEDShowSideRefBoxes, &LiveLEDSettings::LEDSideReflections,
      &LiveLEDSettings::LEDAutoWhitePoint,   &LiveLEDSettings::LEDLiveDebug,
      &LiveLEDSettings::LEDCircles,          &LiveLEDSettings::LEDShowCellMap,
      &LiveLEDSettings::LEDAutoCenter,       &LiveLEDSettings::LEDShowStrokes};
  for (auto f : switches) EXPECT_EQ(in.*f, out.*f);
  EXPECT_EQ(empty.GetInt(nullptr, "LEDSideReflections2", "0"), 1);
  EXPECT_EQ(in.LEDSideReflections2, 0);

  empty.SetString("LEDBrand", "Acme");
  LoadLiveLEDSettingsAndBrand();
  EXPECT_EQ(LiveLEDBrand, "Acme");
}

TEST(LEDCellArrayTest, SquareGivesSixteenCellsInColumnOrderAndTheCounterOfAnOHasNone) {
  ShapeGraphic square(kUnitSquare);
  for (bool parallel : {false, true}) {
    SCOPED_TRACE(parallel ? "parallel" : "serial");
    LEDCellArray cells;
    cells.CreateCells(square.g, 0, 1, 1, 0, 0.25f, 5, parallel);
    ASSERT_EQ(cells.GetCount(), 16);
    // Column by column from the left, each column from the top down.
    for (int i = 0; i < 16; ++i) {
      EXPECT_FLOAT_EQ(cells.cells[i].x, 0.125f + 0.25f * (i / 4));
      EXPECT_FLOAT_EQ(cells.cells[i].y, 0.875f - 0.25f * (i % 4));
      EXPECT_FLOAT_EQ(cells.cells[i].half, 0.125f);
      EXPECT_DOUBLE_EQ(cells.cells[i].face.z, 5);
    }
  }

  ShapeGraphic o(kLetterO);
  LEDCellArray serial, parallel;
  serial.CreateCells(o.g, 0, 3, 3, 0, 0.1f, 1, false);
  parallel.CreateCells(o.g, 0, 3, 3, 0, 0.1f, 1, true);
  ASSERT_GT(serial.GetCount(), 0);
  ASSERT_EQ(serial.GetCount(), parallel.GetCount());
  for (int i = 0; i < serial.GetCount(); ++i) {
    EXPECT_EQ(serial.cells[i].x, parallel.cells[i].x);
    EXPECT_EQ(serial.cells[i].y, parallel.cells[i].y);
  }
  for (const LEDCell& c : serial.cells)
    EXPECT_FALSE(c.x > 1 && c.x < 2 && c.y > 1 && c.y < 2) << c.x << "," << c.y;
  // 900 grid points less the 100 of the counter.
  EXPECT_EQ(serial.GetCount(), 800);

  // The cell map keeps the outside points, marked.
  GridCells map;
  LEDCellArray::CreateGridCells(map, o.g, 0, 3, 3, 0, 0.5f, true);
  ASSERT_EQ(map.cells.size(), 36u);
  int outside = 0;
  for (const LEDCell& c : map.cells)
    if (c.state == kCellOutside) {
      ++outside;
      EXPECT_EQ(c.colour, 0xFFFFFFu);
    }
  EXPECT_EQ(outside, 4);
  // Before any grid value every cell shows in its own colour; once values
  // are set only the inside cells, in the grey of their normalised value.
  EXPECT_EQ(map.CellsToDraw().size(), 36u);
  for (LEDCell& c : map.cells) c.gridValue = c.state == kCellOutside ? 0 : (c.x < 1.5f ? 2 : 4);
  const std::vector<LEDCell> shown = map.CellsToDraw();
  ASSERT_EQ(shown.size(), 32u);
  EXPECT_TRUE(map.normalised);
  for (const LEDCell& c : shown) EXPECT_EQ(c.colour, c.x < 1.5f ? 0x7F7F7Fu : 0u) << c.x;
  GridCells allOutside;
  allOutside.cells.resize(3);
  for (LEDCell& c : allOutside.cells) c.state = kCellOutside;
  allOutside.normalised = true;
  EXPECT_TRUE(allOutside.CellsToDraw().empty());

  // FindCell: strict bounds.
  LEDCellArray cells;
  cells.CreateCells(square.g, 0, 1, 1, 0, 0.25f, 5, false);
  EXPECT_EQ(cells.FindCell(0.1f, 0.9f), 0);
  EXPECT_EQ(cells.FindCell(0.25f, 0.9f), -1);  // on the border of two cells
  EXPECT_EQ(cells.FindCell(2, 2), -1);
}

TEST(LEDLightTest, AnLEDAtTheCentreLightsEveryCellByTheFormula) {
  ShapeGraphic square(kUnitSquare);
  LEDCellArray cells;
  cells.CreateCells(square.g, 0, 1, 1, 0, 0.25f, 2, false);
  LiveLEDSettings s = FormulaSettings();
  OneLight one(square.g, cells, 0.5f, 0.5f);
  one.light.LightUpParallel(square.g, s);
  for (const LEDCell& c : one.light.ledCells[0].cells) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    // By hand: d from (0.5, 0.5, 0) to the cell on the face at depth 2.
    const double dx = 0.5 - c.x, dy = 0.5 - c.y;
    const double d = std::sqrt(dx * dx + dy * dy + 4);
    EXPECT_NEAR(c.intensity, (d / 2 * 50 * 0.01 + 1) * (12 / d) * 10 * 0.5, 1e-9);
    EXPECT_EQ(c.hits, 1);
  }
  // A corner cell at (0.125, 0.125): d = sqrt(0.28125 + 4).
  const double d = std::sqrt(0.28125 + 4);
  EXPECT_NEAR(one.light.ledCells[0].cells[3].intensity, (d / 4 + 1) * 12 / d * 5, 1e-6);

  // Depth 0 does not divide by zero: the LED right under a cell stays finite.
  LiveLEDSettings flat = FormulaSettings();
  flat.LEDCanDepth = 0;
  OneLight under(square.g, cells, 0.125f, 0.875f);
  under.light.LightUpParallel(square.g, flat);
  for (const LEDCell& c : under.light.ledCells[0].cells) EXPECT_TRUE(std::isfinite(c.intensity));

  // A white point of 0 becomes 1600 at the lighting.
  LiveLEDSettings dark = FormulaSettings();
  dark.LEDWhitePoint = 0;
  one.light.LightUpParallel(square.g, dark);
  EXPECT_FLOAT_EQ(dark.LEDWhitePoint, 1600);
}

TEST(LEDLightTest, AWallBetweenLEDAndCellHidesTheCell) {
  ShapeGraphic u(kLetterU);
  LEDCellArray cells;
  cells.CreateCells(u.g, 0, 3, 3, 0, 0.5f, 1, false);
  LiveLEDSettings s = FormulaSettings();
  // The LED high in the left arm: the right arm's top cells lie behind the
  // notch's walls; the cells of the bottom bar are in sight.
  OneLight one(u.g, cells, 0.5f, 2.5f);
  one.light.LightUpParallel(u.g, s);
  const LEDCellArray& lit = one.light.ledCells[0];
  const int behind = lit.FindCell(2.75f, 2.75f);
  const int inSight = lit.FindCell(0.25f, 0.25f);
  ASSERT_GE(behind, 0);
  ASSERT_GE(inSight, 0);
  EXPECT_EQ(lit.cells[behind].intensity, 0);
  EXPECT_EQ(lit.cells[behind].hits, 0);
  EXPECT_GT(lit.cells[inSight].intensity, 0);
  EXPECT_EQ(lit.cells[inSight].hits, 1);
}

TEST(LEDLightTest, LEDOffsetsFollowTheLEDCount) {
  CLEDModule module;
  module.Length = 1;
  module.Width = 0.3f;
  module.forward_angle = 0;
  struct Case {
    int leds;
    std::vector<float> xs;
  } cases[] = {{1, {2}}, {2, {1.7f, 2.3f}}, {3, {1.7f, 2.3f, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leds);
    module.LEDs = c.leds;
    LEDLight light(2, 1, 0.1f, &module, nullptr);
    ASSERT_EQ(light.GetLEDCount(), c.leds);
    for (int i = 0; i < c.leds; ++i) {
      EXPECT_NEAR(light.GetLEDPosition(i).x, c.xs[i], 1e-6);
      EXPECT_NEAR(light.GetLEDPosition(i).y, 1, 1e-6);
    }
    EXPECT_EQ(light.GetLEDPosition(c.leds).x, 2);  // out of range: the light
    EXPECT_NEAR(light.dotSize, 0.1f, 1e-6);
  }
  LEDLight bare(0, 0, 0.1f, nullptr, nullptr);
  for (const auto& o : bare.offsets) EXPECT_EQ(o[0], 0);
}

TEST(LEDCellArrayTest, PhotonsAddTowardTheWhitePointAndColoursFollowTheLevel) {
  // Fewer cells than eight workers, and a grid of 20: ranges cover all.
  for (int count : {5, 20}) {
    SCOPED_TRACE(count);
    LEDCellArray grid, light;
    grid.cells.resize(count);
    light.cells.resize(count);
    grid.ResetIntensity(10, 100);
    for (int i = 0; i < count; ++i) {
      light.cells[i].intensity = i;
      light.cells[i].hits = 1;
    }
    LiveLEDSettings s;
    s.LEDWhitePoint = 100;
    const float best = grid.ApplyPhotonsMT(light, s);
    for (int i = 0; i < count; ++i) {
      EXPECT_DOUBLE_EQ(grid.cells[i].intensity, 10 + 90.0 / 100 * i);
      EXPECT_EQ(grid.cells[i].hits, 1);
    }
    EXPECT_FLOAT_EQ(best, static_cast<float>(10 + 0.9 * (count - 1)));
    LEDCellArray other;
    other.cells.resize(count + 1);
    EXPECT_EQ(grid.ApplyPhotonsMT(other, s), 0);  // another size: skipped
  }

  LEDCellArray grid;
  grid.cells.resize(3);
  grid.cells[0].intensity = 50;
  grid.cells[1].intensity = 100;
  grid.cells[2].intensity = 200;
  for (LEDCell& c : grid.cells) c.hits = 1;
  LiveLEDSettings s;
  s.LEDSideReflections = 0;
  grid.SetColors(0xFFFFFF, 0x0080FF, 100, s);  // white face: the LED colour
  EXPECT_EQ(grid.cells[0].colour, static_cast<DWORD>(127 * 0xFF / 255 | (127 * 0x80 / 255) << 8));
  EXPECT_EQ(grid.cells[1].colour, 0x0080FFu);
  EXPECT_EQ(grid.cells[2].colour, 0x0080FFu);  // clamped at 255
  EXPECT_NEAR(s.LEDVariation, (255 - 127) / 255.0, 1e-6);
  grid.SetColors(0x00FF00, 0x0080FF, 100, s);  // a coloured face is the base
  EXPECT_EQ(grid.cells[1].colour, 0x00FF00u);
  // Side reflections brighten cells that few LEDs reach.
  grid.cells[0].hits = 2;
  s.LEDSideReflections = 1;
  s.LEDSideLighting = 0.5f;
  grid.SetColors(0xFFFFFF, 0xFFFFFF, 400, s);
  EXPECT_EQ(grid.cells[0].hitLevel, 255);
  EXPECT_EQ(grid.cells[1].hitLevel, 127);
  EXPECT_EQ(grid.cells[0].colour & 0xFF, 31u);  // 50/400 x 255, no boost
  EXPECT_EQ(grid.cells[1].colour & 0xFF, static_cast<DWORD>(0.25 * (1 + 128 / 255.0 * 0.5) * 255));
}

TEST(LetterStrokeTest, OutlineEdgesPointsAlongAndTheOpposingRadarProbe) {
  ShapeGraphic square("S 0,0 L 0,2 L 3,2 L 3,0 L 0,0 E");
  LetterOutline outline;
  outline.Build(square.g, 1.0, 0, false);
  ASSERT_EQ(outline.lines.size(), 4u);
  EXPECT_EQ(outline.lines[0].nodeFlags & 1, 1u);  // begins its loop
  EXPECT_EQ(outline.lines[1].nodeFlags & 1, 0u);
  EXPECT_FLOAT_EQ(outline.width, 3);
  EXPECT_FLOAT_EQ(outline.height, 2);
  LetterOutline subdivided;
  subdivided.Build(square.g, 1.0, 1.0, false);
  EXPECT_EQ(subdivided.lines.size(), 10u);
  LetterOutline empty;
  EXPECT_EQ(empty.GetBounds().left, 1e7f);

  // Along the lines.
  const auto& lines = outline.lines;
  EXPECT_FLOAT_EQ(StrokeLines::PointAt(lines, 3).x, 1);
  EXPECT_FLOAT_EQ(StrokeLines::PointAt(lines, 3).y, 2);
  EXPECT_EQ(StrokeLines::PointAt(lines, -1).x, 1e7f);
  EXPECT_EQ(StrokeLines::PointAt(lines, 11).x, 1e7f);
  EXPECT_NEAR(StrokeLines::DistanceAlong(lines, FPOINT(1, 2)), 3, 1e-6);
  EXPECT_EQ(StrokeLines::DistanceAlong(lines, FPOINT(1, 1)), 1e7);
  StrokeLines::Cursor cursor;
  EXPECT_TRUE(StrokeLines::Advance(lines, cursor, 9.5));
  EXPECT_FALSE(StrokeLines::Advance(lines, cursor, 1));

  // Edges: the rectangle's lines are four edges; follows and precedes.
  StrokeEdge a, b;
  a.lines = {lines[0]};
  b.lines = {lines[1]};
  double turn = kStrokeUnset;
  EXPECT_TRUE(a.Follows(b, turn));
  // Up, then right: the last angle less the next one, pi/2 - 0.
  EXPECT_NEAR(turn, 1.570796327, 1e-6);
  double negative = -1;
  EXPECT_FALSE(a.Follows(b, negative));  // the other sign
  EXPECT_EQ(negative, -1);
  double t2 = kStrokeUnset;
  EXPECT_TRUE(b.Precedes(a, t2));
  EXPECT_TRUE(b.ContainsLine(lines[1]));
  EXPECT_FALSE(a.IsSameEdge(b));

  // Collecting: the long top and bottom sides are sisters; the short
  // sides join their ends and are the caps of that stroke (2/3 < 0.8),
  // each a stroke of its own as well.
  std::vector<StrokeEdge> edges(4);
  for (int i = 0; i < 4; ++i) {
    edges[i].lines = {lines[i]};
    edges[i].ID = i + 1;
  }
  edges[1].SisterID = 4;
  edges[3].SisterID = 2;
  CLetterStroke left;
  ASSERT_TRUE(left.CollectNext(edges));
  ASSERT_EQ(left.edges.size(), 1u);
  EXPECT_EQ(left.edges[0]->ID, 1);
  EXPECT_TRUE(left.caps.empty());  // its neighbours are longer
  CLetterStroke stroke;
  ASSERT_TRUE(stroke.CollectNext(edges));
  ASSERT_EQ(stroke.edges.size(), 2u);
  EXPECT_EQ(stroke.edges[0]->ID, 2);
  EXPECT_EQ(stroke.edges[1]->ID, 4);
  ASSERT_EQ(stroke.caps.size(), 2u);
  EXPECT_TRUE(stroke.HasCapLike(edges[0]));
  EXPECT_TRUE(stroke.HasCapLike(edges[2]));
  EXPECT_FALSE(stroke.HasCapLike(edges[1]));
  stroke.CollectLines();
  EXPECT_EQ(stroke.lines.size(), 2u);
  CLetterStroke third;
  EXPECT_TRUE(third.CollectNext(edges));
  CLetterStroke last;
  EXPECT_FALSE(last.CollectNext(edges));

  // The probe: the most opposite radar past the minimum angle.
  std::vector<StrokeLine> radars = {StrokeLine(FPOINT(1, 1), FPOINT(1, 2)),
                                    StrokeLine(FPOINT(1, 1), FPOINT(1.5f, 1.5f)),
                                    StrokeLine(FPOINT(1, 1), FPOINT(1, 0.5f))};
  float ratio = 0;
  FPOINT centre;
  double halfWidth = 0;
  ASSERT_TRUE(FindShortestOpposingRadars(radars, ratio, centre, 3, 90, &halfWidth));
  EXPECT_FLOAT_EQ(ratio, 2);
  EXPECT_FLOAT_EQ(centre.y, 1.25f);
  EXPECT_NEAR(halfWidth, 0.75, 1e-6);
  ASSERT_TRUE(FindShortestOpposingRadars(radars, ratio, centre, 3, 90, &halfWidth));
  EXPECT_NEAR(halfWidth, 0.75, 1e-6);  // kept from the first probe
  // Exactly the minimum angle apart is not enough.
  std::vector<StrokeLine> right = {radars[0], StrokeLine(FPOINT(1, 1), FPOINT(2, 1))};
  EXPECT_FALSE(FindShortestOpposingRadars(right, ratio, centre, 3, 90));
  EXPECT_FALSE(FindShortestOpposingRadars({radars[0]}, ratio, centre, 3, 10));
}

TEST(LightCacheTest, IdentitiesAreNeverReusedAndPurgeKeepsNamedLights) {
  LightCache::Clear();
  CGraphic a, b;
  CLEDModule m1, m2;
  LEDLight* l1 = LightCache::CreateLight(0, 0, 0.1f, &m1, &a, nullptr);
  LEDLight* l2 = LightCache::CreateLight(1, 0, 0.1f, &m2, &a, nullptr);
  LightCache::CreateLight(1, 0, 0.1f, &m2, &b, nullptr);
  m1.LiveLight = l1->GetId();
  const DWORD gone = l2->GetId();
  LightCache::Purge({&m1, &m2});
  // Only the named light stays; the unnamed ones go, of either letter.
  EXPECT_EQ(LightCache::GetCount(), 1);
  EXPECT_EQ(LightCache::Lights().front(), l1);
  EXPECT_EQ(LightCache::Find(gone), nullptr);
  LEDLight* l3 = LightCache::CreateLight(2, 0, 0.1f, &m2, &a, nullptr);
  EXPECT_NE(l3->GetId(), gone);
  EXPECT_TRUE(LightCache::RemoveLight(l3));
  LEDLight stray(0, 0, 0.1f, nullptr, nullptr);
  EXPECT_FALSE(LightCache::RemoveLight(&stray));  // never cached
  // A copy of a placed module has no light of its own yet.
  CLEDModule copy(m1);
  EXPECT_EQ(copy.LiveLight, 0u);
  LightCache::Clear();
  EXPECT_EQ(LightCache::GetCount(), 0);
}

}  // namespace
