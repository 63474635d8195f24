// The single-line population, open centre paths, the force-directed
// placement with its dialog and the magnetic adjustment of the freehand LED
// tool, on code-made letters and runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/DeveloperMode.h"
#include "core/GeomConstants.h"
#include "core/logs/LogFile.h"
#include "core/undo/ActionHistory.h"
#include "core/undo/UndoGroups.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/LEDData.h"
#include "led/freehand/force/Magnet.h"
#include "led/freehand/force/RunCorner.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/force/UseTheForceLukeDlg.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/GlobalSettings.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/support/FakeFreehandBar.h"
#include "tests/support/LEDLetters.h"

namespace {

// Drawing does nothing here, so the tool can be driven without a view to paint.
class ForceTool : public CRudevUvedTool {
 public:
  void Redraw() override {}
  void Repaint() override {}
};

// Works on a copy, so the type passed in stays as it was. UpdateGeometry comes last because it
// must see the final position and heading.
CLEDModule Placed(const CLEDModule& type, float x, float y, double heading) {
  CLEDModule m = type;
  m.x = x;
  m.y = y;
  m.SetAngle(heading);
  m.UpdateGeometry(1.0f);
  return m;
}

// A run that has path points but no modules, which is all a corner search needs here.
std::unique_ptr<CLEDRun> PathRun(const std::vector<FPOINT>& points) {
  auto run = std::make_unique<CLEDRun>();
  for (const FPOINT& p : points) run->AddPoint(p, 0);
  return run;
}

class FreehandForceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    // The whole settings record is copied, so a test may change any field of Globals and TearDown
    // puts them all back.
    saved_ = Globals;
    bar_.clearance = 1.5f;
    SetFreehandLEDBar(&bar_);
    tool_.m_NoStatusText = 1;
    tool_.m_Module = LetterModule();
    // The force commands act only in this mode, so it is on by default and a test turns it off
    // where that matters.
    SetDeveloperModeForTest(true);
  }
  // Also cleans up after a test that stopped early: the tool lets go of the letter and groups left
  // open are closed, so that nothing leaks into the next test.
  void TearDown() override {
    SetDeveloperModeForTest(false);
    SetFreehandLEDBar(nullptr);
    MessageBoxScript::Clear();
    tool_.m_pLetter = nullptr;
    while (IsActionGroupOpen()) CloseActionGroup(__LINE__, __FILE__, false);
    Globals = saved_;
    // A global of its own outside Globals, so restoring the record does not reset it.
    SlpTargetMPF = 0;
  }
  // The letter from closed loops (boxes) and open paths: its outline,
  // radar and empty runs.
  void MakeLetter(const std::vector<std::vector<FPOINT>>& boxes,
                  const std::vector<std::vector<FPOINT>>& open = {}) {
    // The tool must drop the old letter first, because assigning letter_ below destroys it.
    tool_.m_pLetter = nullptr;
    tool_.m_Radar = CRadarLEDProcessor();
    letter_ = std::make_unique<CGraphic>();
    letter_->Vecs = new VECLIST("VEC");
    for (const auto& b : boxes)
      AddLoop(
          *letter_->Vecs, b[0],
          {Line(b[1].x, b[1].y), Line(b[2].x, b[2].y), Line(b[3].x, b[3].y), Line(b[0].x, b[0].y)});
    // Called before the open paths are added, so it orders only the closed boxes.
    letter_->Vecs->ReorderLoops(nullptr, 0, nullptr, nullptr);
    // A path needs at least two points: the first becomes the start, and the last line carries the
    // end flag.
    for (const auto& path : open) {
      letter_->Vecs->AddVec(VEC(VT_START, path[0].x, path[0].y));
      for (size_t i = 1; i < path.size(); ++i)
        letter_->Vecs->AddVec(
            VEC(VT_LINE | (i + 1 == path.size() ? VT_END : 0), path[i].x, path[i].y));
    }
    letter_->scale = 1.0f;
    letter_->SetFlag(3, PF3_LED, true);
    letter_->Update(0, 0);
    letter_->LEDParams.Runs = new CLEDRuns();
    // The tool gets the letter before it takes the outline, and the radar is set up last. The
    // radar is given the tool's module, so a test that changes the module does so before calling
    // MakeLetter.
    tool_.m_pLetter = letter_.get();
    tool_.TakeLetterOutline();
    tool_.m_Radar.Init(letter_.get(), &tool_.m_Module, 0.0f, false);
  }
  // The corners in order round the box; MakeLetter closes the loop back to the first.
  static std::vector<FPOINT> Box(float x0, float y0, float x1, float y1) {
    return {FPOINT(x0, y0), FPOINT(x1, y0), FPOINT(x1, y1), FPOINT(x0, y1)};
  }
  CLEDRuns& Runs() { return *letter_->LEDParams.Runs; }
  // The run is tied to the letter before its modules are added, and SetModuleRuns follows once
  // they are all in. The letter owns the run, so the pointer is good only until the next
  // MakeLetter.
  CLEDRun* AddRun(const std::vector<CLEDModule>& modules) {
    CLEDRun& run = Runs().AddRun(std::make_unique<CLEDRun>());
    run.Graphic = letter_.get();
    for (const CLEDModule& m : modules) run.AddModule(m);
    Runs().SetModuleRuns();
    return &run;
  }
  // Centres run by run in module order. Comparing two such lists shows moved modules and also
  // added or lost ones.
  std::vector<FPOINT> Positions() {
    std::vector<FPOINT> out;
    for (int r = 0; r < Runs().GetCount(); ++r)
      for (int i = 0; i < Runs().GetAt(r)->GetModuleCount(); ++i)
        out.push_back(Runs().GetAt(r)->GetModule(i)->GetCenter());
    return out;
  }
  // Each path has one start node, so this counts the paths in a flat node list.
  int PathStarts(const CMagNodeArray& nodes) {
    int n = 0;
    for (const MagNode& node : nodes) n += (node.flags & VT_START) ? 1 : 0;
    return n;
  }

  GlobalSettingsRecord saved_;
  CActionHistory history_;
  CFakeFreehandBar bar_;
  ForceTool tool_;
  // Declared after tool_ and so destroyed before it; TearDown has cleared the tool's pointer by
  // then.
  std::unique_ptr<CGraphic> letter_;
};

// ---- Run corners.

TEST(RunCornerTest, CornersAreFoundAndExtendedByTheirEnds) {
  struct Case {
    const char* name;
    std::vector<FPOINT> a, b;
    int type;
    bool extendsA;  // else B, when there is a corner
  } cases[] = {
      // B carries on where A stops: no corner.
      {"straight on", {{0, 0}, {5, 0}, {10, 0}}, {{10.2f, 0}, {15, 0}, {20, 0}}, 0, false},
      // B turns back along A: both ends horizontal, A is extended.
      {"both horizontal", {{0, 0}, {5, 0}, {10, 0}}, {{10.2f, 0.1f}, {5, 0.1f}}, 3, true},
      // B rises from A's tail: only B's end is vertical.
      {"B vertical", {{0, 0}, {5, 0}, {10, 0}}, {{10, 0.2f}, {10, 5}, {10, 10}}, 3, false},
      // The ends are farther apart than the corner distance.
      {"far", {{0, 0}, {10, 0}}, {{11, 0}, {11, 10}}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto a = PathRun(c.a);
    auto b = PathRun(c.b);
    RunCorner corner;
    // Ends up to 0.5 apart can form a corner. The 0.2 gaps qualify and the gap of 1 in the last
    // case does not; the first case shows that closeness alone is not enough.
    corner.Find(a.get(), b.get(), 0.5, 1.0471975513333334);
    EXPECT_EQ(corner.type, c.type);
    // Without a corner there is nothing to extend.
    if (c.type == 0) continue;
    const int pointsA = a->GetPointCount(), pointsB = b->GetPointCount();
    // The vertical end has priority. Only when neither end is vertical does the call return false,
    // and then the first run is extended.
    if (!corner.ExtendVerticalEnd(0.125f)) corner.ExtendFirst(0.125f);
    // Exactly one of the two runs gains exactly one point.
    EXPECT_EQ(a->GetPointCount(), pointsA + (c.extendsA ? 1 : 0));
    EXPECT_EQ(b->GetPointCount(), pointsB + (c.extendsA ? 0 : 1));
    if (c.extendsA) {
      EXPECT_TRUE(a->TestFlag(LR_TAIL_EXTENDED));
      // A's tail moves on along its own direction: 10 + 0.125 = 10.125.
      EXPECT_NEAR(a->RunPts.back().x, 10.125f, 1e-5);
    } else {
      EXPECT_TRUE(b->TestFlag(LR_HEAD_EXTENDED));
      // B's head moves back, away from its next point: 0.2 - 0.125 = 0.075.
      EXPECT_NEAR(b->RunPts.front().y, 0.075f, 1e-5);
    }
  }
}

// Run a meets b at its tail and c at its head. Swapping the arguments must not matter, but the
// other end of the same run is another corner.
TEST(RunCornerTest, TheSameCornerFromEitherRunIsEqual) {
  auto a = PathRun({{0, 0}, {5, 0}, {10, 0}});
  auto b = PathRun({{10, 0.2f}, {10, 5}, {10, 10}});
  auto c = PathRun({{0, 0.2f}, {0, 5}});
  RunCorner ab, ba, ac;
  ab.Find(a.get(), b.get(), 0.5, 1.0471975513333334);
  ba.Find(b.get(), a.get(), 0.5, 1.0471975513333334);
  ac.Find(a.get(), c.get(), 0.5, 1.0471975513333334);
  // All three corners must have been found, or the comparisons below would say nothing.
  ASSERT_NE(ab.type, 0);
  ASSERT_NE(ba.type, 0);
  ASSERT_NE(ac.type, 0);
  EXPECT_TRUE(ab == ba);
  EXPECT_FALSE(ab == ac);
}

// ---- Single-line population.

TEST_F(FreehandForceTest, StrokesShorterThanThreeTenthsOfTheSpacingGetNoRun) {
  // 0.5 long modules at 1.2 per foot: 10 apart, the shortest stroke 3.
  tool_.m_Module.Modules_Per_Foot = 1.2f;
  const float spacing = CRudevUvedTool::SingleLineSpacing(0.5f, 1.2f);
  ASSERT_FLOAT_EQ(spacing, 10.0f);
  struct Case {
    float length;
    int runs;
  };
  // The limit itself counts as long enough: 2.9 gets no run, 3.0 gets one.
  for (const Case c : {Case{2.9f, 0}, Case{3.0f, 1}}) {
    SCOPED_TRACE(c.length);
    MakeLetter({Box(0, 0, 40, 4)});
    CMagNodeArray stroke;
    // Three nodes at the start, middle and end. For length 3 they stand at x = 1, 2.5 and 4, all
    // on the centre line y = 2.
    for (int i = 0; i <= 2; ++i) stroke.push_back(MagNode(1 + c.length * i / 2, 2));
    stroke[0].flags = VT_START;
    // The stroke is handed over directly, so its length is exact and does not depend on how a
    // centre line is found.
    tool_.OrigClearanceInline = stroke;
    tool_.SingleLinePop(0, true, 0);
    EXPECT_EQ(Runs().GetCount(), c.runs);
  }
}

TEST_F(FreehandForceTest, SingleLineFollowsEachStrokeAtTheTargetDensity) {
  // An "l" stem and a bar, as open centre paths: one run each; with
  // SlpTargetMPF 0 the module's own density counts.
  tool_.m_Module.Modules_Per_Foot = 6.0f;
  SlpTargetMPF = 0;
  MakeLetter({Box(0, 0, 2, 40), Box(10, 0, 50, 2)},
             {{FPOINT(1, 1), FPOINT(1, 20), FPOINT(1, 39)},
              {FPOINT(11, 1), FPOINT(30, 1), FPOINT(49, 1)}});
  tool_.SingleLinePop(0, true, 0);
  ASSERT_EQ(Runs().GetCount(), 2);
  for (int r = 0; r < 2; ++r) {
    CLEDRun* run = Runs().GetAt(r);
    // Modules per foot, with lengths in inches. A stroke 38 long at 6 per foot holds 19 modules;
    // the tolerance of 1 allows for whole modules and the space at the ends.
    const double perFoot = run->GetModuleCount() * 12.0 / run->GetLength();
    EXPECT_NEAR(perFoot, 6.0, 1.0) << r;
  }
}

// ---- Open centre paths.

TEST_F(FreehandForceTest, OpenPathsSplitOnlyAtSharpTurns) {
  // The L turns by 90 degrees and is split in two at its corner; the 45 degree bend stays one
  // path. Closed outlines give no nodes at all.
  struct Case {
    const char* name;
    std::vector<std::vector<FPOINT>> open;
    int paths;
  } cases[] = {
      {"closed outlines only", {}, 0},
      {"L", {{FPOINT(2, 20), FPOINT(2, 2), FPOINT(20, 2)}}, 2},
      {"45 degree bend", {{FPOINT(2, 2), FPOINT(10, 2), FPOINT(18, 10)}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeLetter({Box(0, 0, 22, 22)}, c.open);
    CMagNodeArray nodes;
    tool_.CalcVectorCenterPaths(nodes);
    EXPECT_EQ(PathStarts(nodes), c.paths);
    if (c.paths == 0) EXPECT_TRUE(nodes.empty());
  }
  // In the diagnostic mode the split paths are written out, one line an
  // element.
  const auto logText = [] {
    // Made only to learn where the log lies; the text is then read separately. A log that cannot
    // be opened reads as empty.
    CLogFile probe("slp-vector-center.log", "at", false, false);
    std::string text;
    if (std::FILE* f = std::fopen(probe.GetPath().c_str(), "r")) {
      char line[512];
      while (std::fgets(line, sizeof line, f)) text += line;
      std::fclose(f);
    }
    return text;
  };
  // The log may hold earlier text, and the cases above have run in the diagnostic mode too. The
  // length is noted so that only what is added from here on is examined.
  const std::size_t before = logText().size();
  MakeLetter({Box(0, 0, 22, 22)}, {{FPOINT(2, 20), FPOINT(2, 2), FPOINT(20, 2)}});
  CMagNodeArray nodes;
  SetDeveloperModeForTest(false);
  tool_.CalcVectorCenterPaths(nodes);
  EXPECT_EQ(logText().size(), before) << "written only in the diagnostic mode";
  SetDeveloperModeForTest(true);
  tool_.CalcVectorCenterPaths(nodes);
  const std::string added = logText().substr(before);
  EXPECT_NE(added.find("open paths with VT_SHARP_TURN flags"), std::string::npos);
  // The L's two strokes: a start, a line, an end at the corner, a new
  // start there and its line.
  EXPECT_GE(std::count(added.begin(), added.end(), '\n'), 5);
}

TEST_F(FreehandForceTest, RunsConvertedToCentrePathsKeepTheirLine) {
  MakeLetter({Box(0, 0, 40, 4)});
  std::vector<CLEDModule> modules;
  // Modules at x = 5, 10 and so on to 30, all on y = 2. The path made from them must keep to that
  // line and between those two ends.
  for (int i = 0; i < 6; ++i) modules.push_back(Placed(tool_.m_Module, 5 + 5.0f * i, 2, 0));
  AddRun(modules);
  tool_.ConvertToCenteredRun();
  // The modules are gone after the conversion; only the path remains to be populated again.
  EXPECT_EQ(Runs().GetModuleCount(), 0);
  CMagNodeArray nodes;
  tool_.CalcVectorCenterPaths(nodes);
  ASSERT_FALSE(nodes.empty());
  for (const MagNode& node : nodes) {
    EXPECT_NEAR(node.y, 2.0f, 1e-3);
    EXPECT_GE(node.x, 5.0f - 1e-3);
    EXPECT_LE(node.x, 30.0f + 1e-3);
  }
  // Populated again along that path, the modules stand on the same line.
  bar_.runs = 1;
  tool_.PopulateOpenPaths();
  // Guards the loop below, which would pass on an empty list.
  ASSERT_GT(Runs().GetModuleCount(), 0);
  for (const FPOINT& p : Positions()) EXPECT_NEAR(p.y, 2.0f, 1e-3);
  EXPECT_TRUE(letter_->LEDParams.Flags & 256);
}

// ---- The force-directed placement.

TEST_F(FreehandForceTest, MagPopWithNothingSelectedFirstSelectsThenMoves) {
  MakeLetter({Box(0, 0, 40, 4)});
  AddRun({Placed(tool_.m_Module, 10, 1, 0), Placed(tool_.m_Module, 20, 1, 0)});
  Globals.F_AM = 0;
  Globals.F_AA = 0;
  Globals.F_RS = 0;
  Globals.F_TL = 0;
  const std::vector<FPOINT> before = Positions();
  // Nothing is selected yet, so this call only selects both modules and must leave them where they
  // are.
  tool_.MagPop(1, 0.01f, true);
  EXPECT_EQ(Positions(), before);
  EXPECT_EQ(tool_.m_Selection.size(), 2u);
  // Now there is a selection and the forces act. The modules stand at y = 1 in a box from 0 to 4,
  // off the centre line, so they have somewhere to go.
  tool_.MagPop(1, 0.01f, true);
  const std::vector<FPOINT> after = Positions();
  ASSERT_EQ(after.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NE(after[i], before[i]) << i;
    EXPECT_TRUE(std::isfinite(after[i].x) && std::isfinite(after[i].y));
  }
  // One undo step puts them back.
  history_.Undo();
  EXPECT_EQ(Positions(), before);
}

TEST_F(FreehandForceTest, AutoAddModulesInsertsUntilEveryWireReachesInTheSameStep) {
  // Two modules ten apart, far beyond their wires' reach.
  MakeLetter({Box(0, 0, 40, 4)});
  AddRun({Placed(tool_.m_Module, 10, 1, 0), Placed(tool_.m_Module, 20, 1, 0)});
  Globals.F_AM = 0;
  // The one setting that differs from the test before, with the same letter and modules.
  Globals.F_AA = 1;
  Globals.F_RS = 0;
  Globals.F_TL = 0;
  const std::vector<FPOINT> before = Positions();
  tool_.MagPop(1, 0.01f, true);  // selects
  tool_.MagPop(1, 0.01f, true);
  EXPECT_GT(Positions().size(), 2u);
  // A single undo has to take back both the inserted modules and the moves, since the list must
  // match in count and in place.
  history_.Undo();
  EXPECT_EQ(Positions(), before);
}

TEST_F(FreehandForceTest, ModuleChargeIsAbsoluteWithoutAnEdgeCharge) {
  MakeLetter({Box(0, 0, 40, 4)});
  CLEDRun* run = AddRun({Placed(tool_.m_Module, 10, 2, 0), Placed(tool_.m_Module, 12, 2, 0)});
  CLEDModule* m = run->GetModule(0);
  // With no outline nodes, the force comes from the other module alone.
  const CMagNodeArray none;
  struct Case {
    float edgeCharge;
    double magnitude;  // module charge 5, scale 1, K 1, distance 2
  };
  // Without an edge charge the module charge of 5 counts as it is: 5 / 2² = 1.25. With an edge
  // charge of 2 it is a multiple of it: 5 * 2 / 2² = 2.5.
  for (const Case c : {Case{0, 5.0 / 4}, Case{2, 10.0 / 4}}) {
    SCOPED_TRACE(c.edgeCharge);
    const FPOLAR f = tool_.ComputeForce(none, m, m->GetCenter(), 1.0, c.edgeCharge, 1.0f, nullptr,
                                        1, 5.0f, 0, false, false);
    EXPECT_NEAR(f.length, c.magnitude, 1e-4);
    EXPECT_NEAR(f.angle, kPi, 1e-4);  // pushed away from the other module
  }
}

TEST_F(FreehandForceTest, AModuleBehindTheOutlineExertsNoForce) {
  // Two channels side by side: the outline lies between the modules.
  MakeLetter({Box(0, 0, 10, 4), Box(12, 0, 22, 4)});
  // The straight line from x = 8 to x = 14 crosses the walls at 10 and 12.
  CLEDRun* run = AddRun({Placed(tool_.m_Module, 8, 2, 0), Placed(tool_.m_Module, 14, 2, 0)});
  std::vector<CLEDModule*> visible;
  EXPECT_EQ(tool_.FindVisibleModules(visible, run->GetModule(0)), 1);
  // Both charges are above zero and there are no edge nodes, so a zero force means the hidden
  // module was left out.
  const FPOLAR f =
      tool_.ComputeForce(CMagNodeArray(), run->GetModule(0), run->GetModule(0)->GetCenter(), 1.0, 3,
                         1, nullptr, 1, 5, 0, false, false);
  EXPECT_EQ(f.length, 0.0f);
}

TEST_F(FreehandForceTest, EdgeStepAndZeroDistanceTerms) {
  MakeLetter({Box(0, 0, 40, 4)});
  Globals.F_IMF = 0;
  CMagNodeArray nodes;
  for (int i = 0; i < 7; ++i) nodes.push_back(MagNode(static_cast<float>(i), 0));
  std::vector<ForceTerm> terms;
  // A step of 3 over nodes 0 to 6 takes nodes 0, 3 and 6, hence three terms.
  tool_.ComputeForce(nodes, nullptr, FPOINT(3, 5), 1.0, 1, 1, &terms, 3, 1, 0, true, false);
  ASSERT_EQ(terms.size(), 3u);
  EXPECT_EQ(terms[0].node.x, 0.0f);
  EXPECT_EQ(terms[1].node.x, 3.0f);
  EXPECT_EQ(terms[2].node.x, 6.0f);
  // The point stands on node 3: that term is skipped and the force stays a
  // number.
  const FPOLAR f =
      tool_.ComputeForce(nodes, nullptr, FPOINT(3, 0), 1.0, 1, 1, nullptr, 1, 1, 0, true, true);
  EXPECT_TRUE(std::isfinite(f.length) && std::isfinite(f.angle));
  int skipped = 0;
  // No list was passed to this call, so its terms are read from the tool. The skipped one is still
  // listed there, with its mark.
  for (const ForceTerm& t : tool_.LastForceTerms) skipped += t.skipped ? 1 : 0;
  EXPECT_EQ(skipped, 1);
}

TEST_F(FreehandForceTest, ForceCommandsActOnlyInTheDiagnosticMode) {
  MakeLetter({Box(0, 0, 40, 4)});
  AddRun({Placed(tool_.m_Module, 10, 1, 0), Placed(tool_.m_Module, 20, 1, 0)});
  // Selected beforehand, so a command that did act would have modules to move.
  tool_.SelectAllModules();
  Globals.F_RS = 0;
  Globals.F_AA = 0;
  const std::vector<FPOINT> before = Positions();
  SetDeveloperModeForTest(false);
  // A command that is carried out can return 0 as well, so the unchanged positions and the missing
  // dialog are the real proof.
  for (UINT id : {26465u, 26466u, 26468u, 26640u}) EXPECT_EQ(tool_.OnCommandId(id), 0) << id;
  EXPECT_EQ(Positions(), before);
  EXPECT_EQ(CUseTheForceLukeDlg::Window(), nullptr);

  // In it the dialog opens, and Apply takes the edits before the passes.
  SetDeveloperModeForTest(true);
  tool_.OnCommandId(26465);
  HWND dialog = CUseTheForceLukeDlg::Window();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(IsWindowVisible(dialog));
  SetDlgItemText(dialog, CUseTheForceLukeDlg::kIterations, "2");
  SetDlgItemText(dialog, CUseTheForceLukeDlg::kConstantK, "7");
  SetDlgItemText(dialog, CUseTheForceLukeDlg::kEdgeStep, "0");
  // Takes the texts over into Globals. An edge step of 0 becomes 1, since a step of zero would
  // never get past the first node.
  CUseTheForceLukeDlg::ReadControls(dialog);
  EXPECT_EQ(Globals.F_ITER, 2);
  EXPECT_FLOAT_EQ(Globals.F_CK, 7.0f);
  EXPECT_EQ(Globals.F_ES, 1);
  // Closed here, so that no later test finds the dialog still open.
  DestroyWindow(dialog);
}

// ---- The magnetic adjustment.

TEST(MagnetTest, PullsOnlyFromOtherModulesAndNeverFromZeroDistance) {
  // Two separate modules; a magnet is given the address of its module, which tells its own magnets
  // from foreign ones.
  CLEDModule a, b;
  Magnet entry(FPOINT(0, 0), 2.0f, Magnet::kEntry, &a);
  Magnet exit(FPOINT(1, 0), 0.2f, Magnet::kExit, &a);
  Magnet other(FPOINT(0, 2), 2.0f, Magnet::kEntry, &b);
  Magnet onTop(FPOINT(0, 0), 0.1f, Magnet::kOutline, nullptr);
  // Three pairs without pull: two magnets of one module, a magnet with itself, and an outline
  // magnet at the same point, where the distance is zero and there is no direction.
  EXPECT_EQ(entry.Pull(exit).length, 0.0f);
  EXPECT_EQ(entry.Pull(entry).length, 0.0f);
  EXPECT_EQ(entry.Pull(onTop).length, 0.0f);
  const FPOLAR p = entry.Pull(other);
  EXPECT_NEAR(p.length, 2.0 / 6.0, 1e-6);
  // The other magnet stands straight above, so the angle points towards it. Magnets attract, while
  // the modules in ComputeForce push each other away.
  EXPECT_NEAR(p.angle, kHalfPi, 1e-6);
  // A nearer magnet pulls harder.
  Magnet nearer(FPOINT(0, 1), 2.0f, Magnet::kEntry, &b);
  EXPECT_GT(entry.Pull(nearer).length, p.length);
}

TEST_F(FreehandForceTest, MagAdjustMovesOnlyModulesNearMagnetsAndUndoesInOneStep) {
  MakeLetter({Box(0, 0, 60, 60)});
  // A lone module in the middle, far from the outline; two close ones by
  // the lower edge.
  AddRun({Placed(tool_.m_Module, 30, 30, 0)});
  AddRun({Placed(tool_.m_Module, 5, 1, 0), Placed(tool_.m_Module, 6.5f, 1, 0)});
  const std::vector<FPOINT> before = Positions();
  // The test selects nothing beforehand; the command must find the modules to move by itself.
  EXPECT_EQ(tool_.OnCommandId(26640), 0);
  const std::vector<FPOINT> after = Positions();
  ASSERT_EQ(after.size(), 3u);
  // The lone module is the first run, so it is entry 0 and must stay exactly in place. Entry 1
  // belongs to the close pair, 1.5 apart.
  EXPECT_EQ(after[0], before[0]);
  EXPECT_NE(after[1], before[1]);
  for (const FPOINT& p : after) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  history_.Undo();
  EXPECT_EQ(Positions(), before);
}

}  // namespace
