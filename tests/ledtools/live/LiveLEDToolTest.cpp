// The live LED tool on the "L" fixture (tests/fixtures/led/live-letter-l.txt)
// and an "O": its start on an LED letter and its face, the light list it
// keeps for the letter, the radar sweeps and stroke queries, the turning
// and centring of a light and the wire pulls.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/GeomConstants.h"
#include "geometry/curves/Angles.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/live/LEDLight.h"
#include "led/live/LightCache.h"
#include "led/live/LiveLEDGraphic.h"
#include "led/live/LiveLEDSettings.h"
#include "led/live/UpdateLiveLED.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/runs/LEDWire.h"
#include "ledtools/edit/LiveLEDTool.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tests/support/LiveLEDSettingsScope.h"
#include "tests/support/LiveTestModule.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "tests/support/ShapeNotation.h"
#include "tests/support/TestPaths.h"

namespace {

const char* kLetterO = "S 0,0 L 0,3 L 3,3 L 3,0 L 0,0 E S 1,1 L 2,1 L 2,2 L 1,2 L 1,1 E";

// The fixture: the letter's shape and its runs of module places.
struct LetterFixture {
  std::string shape;
  struct Run {
    DWORD flags = 0;
    std::vector<std::array<float, 3>> modules;  // x, y, forward angle
  };
  std::vector<Run> runs;
};

LetterFixture ReadFixture(const std::string& name) {
  LetterFixture f;
  std::ifstream in(FixturesFolder() + "/led/" + name);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "shape") {
      f.shape = line.substr(6);
    } else if (kind == "run") {
      f.runs.emplace_back();
      words >> f.runs.back().flags;
    } else if (kind == "module" && !f.runs.empty()) {
      std::array<float, 3> m{};
      words >> m[0] >> m[1] >> m[2];
      f.runs.back().modules.push_back(m);
    }
  }
  return f;
}

void MakeShape(CGraphic& g, const std::string& shape, const char* name) {
  g.Create(nullptr, nullptr, false);
  g.SetName(name);
  VECLIST list;
  AddShape(list, shape);
  g.SetVectors(&list, false, true, false);
  g.CalcBoundsFromVectors();
  g.Org = FPOINT(0, 0);
}

// Gives the graphic the fixture's runs as an LED letter.
void MakeLEDLetter(CGraphic& g, const LetterFixture& f) {
  const CLEDModule module = LiveTestModule();
  g.SetFlag(3, PF3_LED, true);
  g.AssignLEDModule(&module);
  delete g.LEDParams.Runs;
  g.LEDParams.Runs = new CLEDRuns();
  for (const LetterFixture::Run& r : f.runs) {
    CLEDRun& run = g.LEDParams.Runs->AddRun(nullptr);
    run.Flags = r.flags;
    for (const auto& m : r.modules) {
      CLEDModule placed = module;
      placed.SetPlacement(FPOINT(m[0], m[1]), 1.0f, m[2], 0, nullptr);
      run.AddModule(placed);
    }
  }
}

class LiveLEDToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    LightCache::Clear();
    settings_.store.SetString("LEDCellSize", "0.02");
    settings_.store.SetString("LEDSideReflections", "0");
    settings_.store.SetString("LEDAutoWhitePoint", "1");
  }
  void TearDown() override {
    tool_.reset();
    LightCache::Clear();
    MessageBoxScript::Clear();
  }
  // A tool on the graphic, without a window (the part editor of the
  // layout is the current one, whose graphics the tool looks through).
  CLiveLEDTool& StartOn(CGraphic* graphic, int* result = nullptr) {
    tool_ = std::make_unique<CLiveLEDTool>();
    tool_->CEditTool::Init(nullptr);
    const int r = tool_->Init(graphic);
    if (result) *result = r;
    return *tool_;
  }
  // A plain letter in the editor.
  CGraphic* AddLetter(const std::string& shape, const char* name) {
    CGraphic g;
    MakeShape(g, shape, name);
    return editor_.parts.AddPart(g, false, false, 0);
  }
  // A light of the test module at (x, y) with the forward angle, in the
  // tool's list.
  LEDLight* AddLight(CLiveLEDTool& tool, float x, float y, double angle, DWORD flags = 0) {
    const CLEDModule module = LiveTestModule();
    LEDLight* light =
        LightCache::CreateLight(x, y, 0.05f, &module, tool.GetSourceGraphic(), &tool.m_Cells);
    light->module.forward_angle = angle;
    light->module.UpdateGeometry(1.0f);
    light->flags = flags;
    tool.m_pLights->Add(light);
    return light;
  }

  LiveLEDSettingsScope settings_;
  CMemoryLayoutEditor editor_;
  std::unique_ptr<CLiveLEDTool> tool_;
};

TEST_F(LiveLEDToolTest, StartOnAnLEDLetterMakesItsModulesLightsOfTheFaceWithTheUpdatesLight) {
  const LetterFixture fixture = ReadFixture("live-letter-l.txt");
  ASSERT_EQ(fixture.runs.size(), 2u);
  CGraphic* face = AddLetter(fixture.shape, "L face");
  CGraphic* letter = AddLetter(fixture.shape, "L");
  MakeLEDLetter(*letter, fixture);
  ASSERT_EQ(letter->LEDParams.Runs->GetModuleList().size(), 8u);

  int result = -2;
  CLiveLEDTool& tool = StartOn(letter, &result);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(tool.GetSourceGraphic(), face);
  EXPECT_EQ(tool.GetConversionSource(), letter);
  ASSERT_EQ(tool.m_pLights, face->LEDParams.LiveLights);
  ASSERT_EQ(tool.m_pLights->size(), 8u);
  std::size_t i = 0;
  for (const LetterFixture::Run& run : fixture.runs)
    for (std::size_t k = 0; k < run.modules.size(); ++k, ++i) {
      SCOPED_TRACE(i);
      const LEDLight* light = (*tool.m_pLights)[i];
      EXPECT_NEAR(light->x, run.modules[k][0], 1e-5);
      EXPECT_NEAR(light->y, run.modules[k][1], 1e-5);
      EXPECT_EQ((light->flags & kLightRunStart) != 0, k == 0);
    }

  // The accumulated grid is the update's for the same modules on a face of
  // its own.
  CGraphic other;
  MakeShape(other, fixture.shape, "L copy");
  UpdateLiveLED(&other, letter, nullptr, true);
  ASSERT_NE(other.LEDParams.LiveCells, nullptr);
  ASSERT_NE(face->LEDParams.LiveCells, nullptr);
  const auto& expected = other.LEDParams.LiveCells->cells;
  const auto& accumulated = face->LEDParams.LiveCells->cells;
  ASSERT_EQ(accumulated.size(), expected.size());
  ASSERT_GT(expected.size(), 100u);
  int differing = 0;
  for (std::size_t c = 0; c < expected.size(); ++c)
    differing += std::fabs(accumulated[c].intensity - expected[c].intensity) > 1e-6;
  EXPECT_EQ(differing, 0);

  // The lights belong to the face: they outlive the tool, which frees only
  // its cell copy, and go with the face's LED data.
  tool_->OnDestroy();
  tool_.reset();
  EXPECT_EQ(face->LEDParams.LiveCells, nullptr);
  ASSERT_NE(face->LEDParams.LiveLights, nullptr);
  EXPECT_EQ(face->LEDParams.LiveLights->size(), 8u);
  const int cached = LightCache::GetCount();
  face->LEDParams.Release();
  EXPECT_EQ(face->LEDParams.LiveLights, nullptr);
  EXPECT_EQ(LightCache::GetCount(), cached - 8);
}

TEST_F(LiveLEDToolTest, LettersWithoutModulesOrCellsAndTheCellSizeRule) {
  // No modules: the tool runs with an empty light list.
  CGraphic* plain = AddLetter(kLetterO, "O");
  int result = -2;
  CLiveLEDTool& tool = StartOn(plain, &result);
  EXPECT_EQ(result, 0);
  ASSERT_NE(tool.m_pLights, nullptr);
  EXPECT_TRUE(tool.m_pLights->empty());
  EXPECT_FALSE(tool.m_Cells.IsEmpty());
  EXPECT_EQ(tool.m_ToolId, kLiveLEDToolId);
  EXPECT_EQ(GetLiveLEDSettings().LEDShowStrokes, 0);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());

  // A cell size of exactly 0.1 is out of range: 0.002, kept under the
  // key the tool writes.
  settings_.store.SetString("LEDCellSize", "0.1");
  StartOn(plain, &result);
  EXPECT_EQ(result, 0);
  EXPECT_FLOAT_EQ(GetLiveLEDSettings().LEDCellSize, 0.002f);
  EXPECT_FLOAT_EQ(settings_.store.GetFloat(nullptr, "LRS.LEDCellSize", "0"), 0.002f);
  EXPECT_NEAR(tool_->m_Cells.cellSize, 3 * 0.002f, 1e-6);

  // A letter thinner than a cell has no cell inside: refused with a
  // message, nothing indexed.
  settings_.store.SetString("LEDCellSize", "0.09");
  CGraphic* thin = AddLetter("S 0,0 L 0,10 L 0.05,10 L 0.05,0 L 0,0 E", "I");
  StartOn(thin, &result);
  EXPECT_EQ(result, -1);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("no cell"), std::string::npos);
}

TEST_F(LiveLEDToolTest, LightListQueriesAndTheCachesHoldOnListedLights) {
  CLiveLEDTool& tool = StartOn(AddLetter(ReadFixture("live-letter-l.txt").shape, "L"));
  // An empty list.
  EXPECT_TRUE(tool.IsCurrentLast());
  EXPECT_TRUE(tool.IsCurrentRunStart());
  EXPECT_EQ(tool.GetPrevInRun(), nullptr);
  EXPECT_EQ(tool.GetNextInRun(), nullptr);
  double angle = 0;
  FPOINT at;
  EXPECT_EQ(tool.GetDistanceFromSecondLast(FPOINT(1, 1), angle, at), 0);

  LEDLight* a = AddLight(tool, 0.5f, 5.5f, 0);
  LEDLight* b = AddLight(tool, 0.5f, 4.5f, 0);
  LEDLight* c = AddLight(tool, 0.5f, 3.5f, 0);
  LEDLight* d = AddLight(tool, 0.5f, 2.5f, 0, kLightRunStart);
  LEDLight* e = AddLight(tool, 0.5f, 1.5f, 0);
  EXPECT_EQ(tool.FindRunStart(2), 0);  // no run-start bit before
  EXPECT_EQ(tool.FindRunStart(4), 3);
  EXPECT_EQ(tool.FindRunStart(9), 0);
  tool.m_nCurLight = 0;
  EXPECT_EQ(tool.GetNextInRun(), nullptr);  // index 0 never has one
  struct Case {
    int current;
    bool last, runStart;
    LEDLight *prev, *next;
  } cases[] = {
      {1, false, false, a, c},
      {2, false, false, b, nullptr},
      {3, false, true, nullptr, e},
      {4, true, false, d, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.current);
    tool.m_nCurLight = k.current;
    EXPECT_EQ(tool.IsCurrentLast(), k.last);
    EXPECT_EQ(tool.IsCurrentRunStart(), k.runStart);
    EXPECT_EQ(tool.GetPrevInRun(), k.prev);
    EXPECT_EQ(tool.GetNextInRun(), k.next);
  }
  EXPECT_NEAR(tool.GetDistanceFromSecondLast(FPOINT(0.5f, 0.5f), angle, at), 2.0, 1e-5);
  EXPECT_NEAR(angle, kThreeHalfPi, 1e-5);

  // Without a window a light is hit within 1.1 times its size.
  int index = -1;
  EXPECT_EQ(tool.HitTestLight(FPOINT(0.5f, 4.46f), index), b);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(tool.HitTestLight(FPOINT(0.8f, 4.5f), index), nullptr);

  EXPECT_FALSE(tool.m_pLights->RemoveAt(5));
  EXPECT_TRUE(tool.m_pLights->InsertAt(nullptr, 1));
  EXPECT_FALSE(tool.m_pLights->InsertAt(nullptr, 99));
  EXPECT_TRUE(tool.m_pLights->RemoveAt(6));
  EXPECT_TRUE(tool.m_pLights->RemoveAt(1));
  ASSERT_EQ(tool.m_pLights->size(), 5u);

  // An update of another letter purges unnamed lights, never listed ones;
  // a light deleted through the cache leaves the list first.
  CGraphic other;
  MakeShape(other, kLetterO, "O");
  UpdateLiveLED(&other, nullptr, nullptr, true);
  EXPECT_EQ(tool.m_pLights->size(), 5u);
  EXPECT_NE(LightCache::Find(c->GetId()), nullptr);
  EXPECT_TRUE(LightCache::RemoveLight(c));
  ASSERT_EQ(tool.m_pLights->size(), 4u);
  EXPECT_EQ((*tool.m_pLights)[2], d);

  // A light made from a placed module keeps no pointer to it: the module
  // may be deleted while the light lives.
  auto placed = std::make_unique<CLEDModule>(LiveTestModule());
  const LEDLight* named = LightCache::CreateLight(1, 1, 0.1f, placed.get(), nullptr, nullptr);
  placed.reset();
  EXPECT_EQ(named->dbModule, nullptr);
}

// The radar cases on the "L" (stem x 0..1, foot y 0..1) and the "O"
// (a ring 1 wide round the counter 1..2).
TEST_F(LiveLEDToolTest, RadarSweepsAndStrokeQueries) {
  const std::string shapeL = ReadFixture("live-letter-l.txt").shape;
  CLiveLEDTool& tool = StartOn(AddLetter(shapeL, "L"));
  LetterOutline outlineL;
  outlineL.Build(*tool.GetSourceGraphic(), 1.0, 0, false);
  std::vector<StrokeLine> radars;

  // From the stem's centre line: the two shortest radars run to the walls
  // left and right, half the stem each.
  tool.CastRadars(radars, outlineL.lines, 0.5f, 3, kRadar4Degrees, false);
  ASSERT_GE(radars.size(), 2u);
  EXPECT_NEAR(radars[0].Length(), 0.5, 1e-4);
  EXPECT_NEAR(radars[1].Length(), 0.5, 1e-4);
  EXPECT_NEAR(std::fabs(AngleDifference(radars[0].angle, radars[1].angle)), kPi, 1e-4);
  tool.CastPerpendicularRadars(radars, outlineL.lines, 0.5f, 3, false);
  ASSERT_GE(radars.size(), 2u);
  EXPECT_NEAR(radars[0].Length(), 0.5, 1e-4);
  EXPECT_NEAR(radars[1].Length(), 0.5, 1e-4);

  // A fan from 89 degrees below to 89 degrees above "up": 44 radars in the
  // closed outline, the last at 83 degrees above, each ending inside.
  const double up = kHalfPi;
  const double longest =
      tool.CastRadarFan(radars, outlineL.lines, 0.5f, 3, AddAngles(up, -89 * kOneDegree),
                        AddAngles(up, 89 * kOneDegree), 0, false, false);
  ASSERT_EQ(radars.size(), 44u);
  EXPECT_NEAR(radars.back().angle, up + 83 * kOneDegree, 1e-3);
  // The longest reaches the stem's top at y 6 at 81 degrees.
  EXPECT_NEAR(longest, 0.98 * 3 / std::sin(81 * kOneDegree), 1e-3);
  // A sorted fan across the stem just above its corner with the foot: the
  // shortest meet the right wall; the probe pairs the first with the most
  // opposite radar and gives the stem's centre.
  tool.CastRadarFan(radars, outlineL.lines, 0.5f, 1.5f, 0, 178 * kOneDegree, 0, true, false);
  ASSERT_EQ(radars.size(), 44u);
  EXPECT_NEAR(radars[0].Length(), 0.98 * 0.5, 1e-3);
  EXPECT_NEAR(radars[1].Length(), 0.98 * 0.5 / std::cos(4 * kOneDegree), 1e-3);
  EXPECT_NEAR(radars[0].angle, 0, 1e-4);
  float ratio = 0;
  FPOINT probe;
  ASSERT_TRUE(FindShortestOpposingRadars(radars, ratio, probe, 1.2, 150));
  EXPECT_NEAR(probe.x, 0.5, 0.02);

  // Normal radars: one per wall met square on (the directions a degree
  // beside each are duplicates), the side walls first.
  tool.CastNormalRadars(radars, outlineL.lines, 0.5f, 3, kRadar1Degree, kRadar1Degree, false);
  ASSERT_EQ(radars.size(), 4u);
  EXPECT_NEAR(radars[0].Length(), 0.5, 1e-4);
  EXPECT_NEAR(radars[1].Length(), 0.5, 1e-4);
  EXPECT_NEAR(radars[2].Length(), 3, 1e-4);

  // Beyond the letter's reach, or over no lines: nothing.
  EXPECT_TRUE(tool.CastRadars(radars, outlineL.lines, 20, 20, kRadar4Degrees, false));
  EXPECT_TRUE(radars.empty());
  EXPECT_EQ(tool.CastRadarFan(radars, {}, 0.5f, 3, 0, 1, 0, true, false), 0);
  EXPECT_TRUE(radars.empty());

  // Strokes: none before the analysis.
  EXPECT_EQ(tool.FindNearestStroke(FPOINT(0.5f, 3)).stroke, nullptr);
  tool.AnalyseStrokes(false);
  ASSERT_FALSE(tool.m_Strokes.empty());
  NearestStroke stem = tool.FindNearestStroke(FPOINT(0.3f, 3));
  ASSERT_NE(stem.stroke, nullptr);
  ASSERT_NE(stem.firstEdge, nullptr);
  EXPECT_NEAR(stem.shortest, 0.3, 1e-3);
  FPOINT centre;
  double halfWidth = 0;
  ASSERT_TRUE(
      tool.FindStrokeCenter(*stem.stroke, *stem.firstEdge, stem.firstEnd, centre, halfWidth));
  EXPECT_NEAR(halfWidth, 0.5, 1e-3);
  EXPECT_NEAR(centre.x, 0.5, 1e-3);
  EXPECT_EQ(tool.FindNearestStroke(FPOINT(8, 8)).stroke, nullptr);

  // The counter of the "O" finds the ring around it.
  CLiveLEDTool& toolO = StartOn(AddLetter(kLetterO, "O"));
  toolO.AnalyseStrokes(false);
  ASSERT_FALSE(toolO.m_Strokes.empty());
  const NearestStroke ring = toolO.FindNearestStroke(FPOINT(1.5f, 1.5f));
  ASSERT_NE(ring.stroke, nullptr);
  EXPECT_NEAR(ring.shortest, 0.5, 1e-3);
  EXPECT_NEAR(std::fabs(ring.firstEnd.x - 1.5f) + std::fabs(ring.firstEnd.y - 1.5f), 0.5, 1e-3);
}

TEST_F(LiveLEDToolTest, TurningCentringAndWirePulls) {
  CLiveLEDTool& tool = StartOn(AddLetter(ReadFixture("live-letter-l.txt").shape, "L"));
  // A light in the vertical stem turns to run along it, across the
  // stroke's width, and is marked oriented.
  LEDLight* light = AddLight(tool, 0.5f, 3, 0.3);
  tool.SetForwardAngleFromRadars(light, tool.LightOutline(light));
  EXPECT_NEAR(std::fabs(AngleDifference(light->module.forward_angle, kHalfPi)), 0, kOneDegree);
  EXPECT_TRUE(light->flags & kLightOriented);
  ForwardCheck ahead;
  std::vector<StrokeLine> fan;
  tool.CheckForwardClear(fan, light, tool.LightOutline(light), ahead, false);
  EXPECT_TRUE(ahead.clear);           // 3 to the top of the stem
  EXPECT_LT(ahead.strokeRatio, 1.2);  // an even straight stroke

  // Auto-centring moves a light off the centre line onto it; a second
  // time in the same cell the cached radars are used.
  LEDLight* off = AddLight(tool, 0.3f, 4, kHalfPi);
  tool.AutoCenterLight(off);
  EXPECT_NEAR(off->x, 0.5, 0.02);
  EXPECT_NEAR(off->y, 4, 0.02);
  EXPECT_FALSE(tool.m_DebugRadars.empty());
  off->x = 0.3f;
  tool.AutoCenterLight(off);
  EXPECT_NEAR(off->x, 0.5, 0.02);
  EXPECT_TRUE(tool.m_DebugRadars.empty());

  // Wires: a run of three lights down the stem, the second 2 below the
  // first: pulled back until the wire fits; the third already fits.
  tool.m_pLights->clear();
  LEDLight* first = AddLight(tool, 0.5f, 5.5f, kThreeHalfPi, kLightRunStart);
  LEDLight* second = AddLight(tool, 0.5f, 3.5f, kThreeHalfPi);
  LEDWIRE wire;
  const double limit = 0.8 - 0.5;
  wire.CalcModuleWire(&first->module, &second->module, limit, 1.05f, 0.95f, false);
  ASSERT_TRUE(wire.DoesNotFit());
  EXPECT_TRUE(tool.ForceWireLengthFrom(1));
  wire.CalcModuleWire(&first->module, &second->module, limit, 1.05f, 0.95f, false);
  EXPECT_FALSE(wire.DoesNotFit());
  EXPECT_NEAR(first->x, 0.5, 1e-6);  // the run start stays
  EXPECT_NEAR(first->y, 5.5, 1e-6);
  EXPECT_NEAR(second->x, 0.5, 1e-4);
  EXPECT_GT(second->y, 3.5f);
  const float fitted = second->y;
  EXPECT_FALSE(tool.ForceWireLengthFrom(1));  // fits now: no move
  EXPECT_EQ(second->y, fitted);

  // No fit within 151 moves (5.3 apart): the light stays where it was;
  // the second variant allows 201 moves and reaches a fit.
  tool.m_pLights->clear();
  first = AddLight(tool, 0.5f, 5.5f, kThreeHalfPi, kLightRunStart);
  LEDLight* far = AddLight(tool, 0.5f, 0.2f, kThreeHalfPi);
  EXPECT_FALSE(tool.ForceWireLengthFrom(1));
  EXPECT_EQ(far->x, 0.5f);
  EXPECT_EQ(far->y, 0.2f);
  EXPECT_TRUE(tool.ForceWireLengthFrom2(1, false, false, true));
  wire.CalcModuleWire(&first->module, &far->module, limit, 1.05f, 0.95f, false);
  EXPECT_FALSE(wire.DoesNotFit());
  EXPECT_GT(far->y, 3.5f);

  // Out of range: nothing moves.
  EXPECT_FALSE(tool.ForceWireLengthFrom(7));
  EXPECT_FALSE(tool.ForceWireLengthFrom2(-1, true, false, true));

  // The sweeps share the light's outline cache with its lighting: a light
  // lit after a sweep sees what a light lit at once sees, also where the
  // outline's first line lies far to the right (an "L" begun at its foot's
  // end) and the stem's wall hides the foot from the light.
  CLiveLEDTool& rotated =
      StartOn(AddLetter("S 4,1 L 4,0 L 0,0 L 0,6 L 1,6 L 1,1 L 4,1 E", "L rotated"));
  LEDLight* swept = AddLight(rotated, 0.5f, 5, 0);
  LEDLight* fresh = AddLight(rotated, 0.5f, 5, 0);
  std::vector<StrokeLine> around;
  rotated.CastRadars(around, rotated.LightOutline(swept).lines, swept->x, swept->y, kRadar4Degrees,
                     false);
  RelightOnGraphic(*swept, *rotated.GetSourceGraphic(), GetLiveLEDSettings());
  RelightOnGraphic(*fresh, *rotated.GetSourceGraphic(), GetLiveLEDSettings());
  ASSERT_EQ(swept->ledCells[0].cells.size(), fresh->ledCells[0].cells.size());
  int differing = 0;
  for (std::size_t c = 0; c < fresh->ledCells[0].cells.size(); ++c)
    differing += swept->ledCells[0].cells[c].intensity != fresh->ledCells[0].cells[c].intensity;
  EXPECT_EQ(differing, 0);
}

}  // namespace
