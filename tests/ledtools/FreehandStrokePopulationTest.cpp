// The stroke-wise population of the freehand LED tool on code-made letters:
// runs through points (the rotatable walk, end fitting, undo), the
// symmetrical strategy (stroke order, Cancel inside populate-all), serif
// detection and the serif paths, and the grid strategy; and, for every
// strategy on every letter, sound wires, no overlaps and serif runs kept
// apart from stem runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/GeomConstants.h"
#include "core/undo/ActionHistory.h"
#include "core/undo/UndoGroups.h"
#include "geometry/curves/Angles.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/freehand/PopStroke.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/runs/LEDWire.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "services/settings/SettingsStore2.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/support/FakeFreehandBar.h"
#include "tests/support/LEDizedLetterFixture.h"
#include "tests/support/LEDizedUFixture.h"
#include "tests/support/LEDLetters.h"

namespace {

struct StrokeBar : CFakeFreehandBar {
  StrokeBar() {
    clearance = 0.5f;
    runGap = actualRunGap = 0.8f;
    runs = 1;
  }
  void SaveGridSettings(float c, float g, float s) override {
    ++gridSaves;
    (void)c;
    (void)g;
    (void)s;
  }
  int gridSaves = 0;
};

void AddRect(VECLIST& list, float x, float y, float w, float h) {
  AddLoop(list, FPOINT(x, y), {Line(x + w, y), Line(x + w, y + h), Line(x, y + h), Line(x, y)});
}
// A square "O": outer 12 x 12, its counter 6 x 6 running the other way.
void AddSquareO(VECLIST& list) {
  AddRect(list, 0, 0, 12, 12);
  AddLoop(list, FPOINT(3, 3), {Line(3, 9), Line(9, 9), Line(9, 3), Line(3, 3)});
}
// An "L": a stem 2 wide and 12 high, a foot 8 long.
void AddL(VECLIST& list) {
  AddLoop(list, FPOINT(0, 0),
          {Line(8, 0), Line(8, 2), Line(2, 2), Line(2, 12), Line(0, 12), Line(0, 0)});
}
void AddU(VECLIST& list) {
  AddLoop(list, FPOINT(0, 0),
          {Line(8, 0), Line(8, 8), Line(6, 8), Line(6, 2), Line(2, 2), Line(2, 8), Line(0, 8),
           Line(0, 0)});
}
void AddT(VECLIST& list) {
  AddLoop(list, FPOINT(3, 0),
          {Line(5, 0), Line(5, 8), Line(8, 8), Line(8, 10), Line(0, 10), Line(0, 8), Line(3, 8),
           Line(3, 0)});
}
// An "I" with slab serifs: slabs 8 wide and 1 thick, a stem 2 wide.
void AddSerifI(VECLIST& list) {
  AddLoop(list, FPOINT(0, 0),
          {Line(8, 0), Line(8, 1), Line(5, 1), Line(5, 11), Line(8, 11), Line(8, 12), Line(0, 12),
           Line(0, 11), Line(3, 11), Line(3, 1), Line(0, 1), Line(0, 0)});
}

// Every run's modules by the fields a stored run keeps.
using ModuleFields = std::tuple<float, float, double, double, DWORD>;
std::vector<std::vector<ModuleFields>> Snapshot(const CLEDRuns& runs) {
  std::vector<std::vector<ModuleFields>> out;
  for (int r = 0; r < runs.GetCount(); ++r) {
    std::vector<ModuleFields> run;
    for (int i = 0; i < runs.GetAt(r)->GetModuleCount(); ++i) {
      const CLEDModule* m = runs.GetAt(r)->GetModule(i);
      run.emplace_back(m->x, m->y, m->forward_angle, m->rotation_angle,
                       m->flags & ~(LED_MOD_START | LED_MOD_SELECTED));
    }
    if (!run.empty()) out.push_back(run);
  }
  return out;
}

// The tool with the strokes it lays, and a cancel on a letter once its
// strokes are laid (the connection phase).
class StrokeTool : public CRudevUvedTool {
 public:
  void PopulateSymmetricalStroke(const PopStroke& stroke, int index, DWORD flags,
                                 DWORD alongOption) override {
    strokes.push_back(stroke);
    if (m_pLetter == cancelAt) ++strokesOnTarget;
    CRudevUvedTool::PopulateSymmetricalStroke(stroke, index, flags, alongOption);
  }
  bool PollCancel() override {
    if (cancelAt && m_pLetter == cancelAt && strokesOnTarget > 0 && !m_CenterPoints.empty())
      m_CancelRequested = 1;
    return CRudevUvedTool::PollCancel();
  }
  void Redraw() override {}
  // The letter's centre lines as the test gives them.
  int TraceCentreLines(const SingleLEDPathParams&,
                       std::vector<std::unique_ptr<CGraphic>>& out) override {
    const float dx = centreLinesFromLeft ? m_LetterBounds.left : 0.0f;
    for (std::vector<FPOINT> line : centreLines) {
      for (FPOINT& p : line) p.x += dx;
      auto g = std::make_unique<CGraphic>();
      g->Vecs = new VECLIST("VEC");
      g->Vecs->AddVec(Start(line.front().x, line.front().y));
      for (std::size_t i = 1; i < line.size(); ++i)
        g->Vecs->AddVec(Line(line[i].x, line[i].y, i + 1 == line.size() ? VT_END : 0));
      out.push_back(std::move(g));
    }
    return static_cast<int>(centreLines.size());
  }
  std::vector<std::vector<FPOINT>> centreLines;
  bool centreLinesFromLeft = false;  // the lines move with the letter's left side
  std::vector<PopStroke> strokes;
  const CGraphic* cancelAt = nullptr;
  int strokesOnTarget = 0;
};

class StrokePopulationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    SetFreehandLEDBar(&bar_);
    tool_.m_Module = LetterModule();
    tool_.m_NoStatusText = 1;
  }
  void TearDown() override {
    SetFreehandLEDBar(nullptr);
    MessageBoxScript::Clear();
    tool_.m_pLetter = nullptr;
    while (IsActionGroupOpen()) CloseActionGroup(__LINE__, __FILE__, false);
  }
  template <typename Build>
  CGraphic* AddLetter(Build build) {
    letters_.push_back(std::make_unique<CGraphic>());
    CGraphic* letter = letters_.back().get();
    letter->Vecs = new VECLIST("VEC");
    build(*letter->Vecs);
    letter->Vecs->ReorderLoops(nullptr, 0, nullptr, nullptr);
    letter->scale = 1.0f;
    letter->SetFlag(3, PF3_LED, true);
    CRudevUvedTool::SetChannelMode(letter);
    letter->Update(0, 0);
    if (!letter->LEDParams.Runs) letter->LEDParams.Runs = new CLEDRuns();
    tool_.m_Letters.Add(letter);
    UseLetter(letter);
    return letter;
  }
  void UseLetter(CGraphic* letter) {
    tool_.m_pLetter = letter;
    tool_.TakeLetterOutline();
    tool_.m_NodeResolution = 0;
    tool_.m_GuideSmoothings = 0;
    tool_.ClearanceInline.clear();
    tool_.OrigClearanceInline.clear();
    tool_.m_Radar.m_SourceNodes.clear();
    tool_.m_Radar.InitSourceNodes(letter);
    tool_.m_Radar.m_WorkNodes = tool_.m_Radar.m_SourceNodes;
    tool_.m_StrokeWidth = 2;
  }
  CLEDRuns& Runs() { return *tool_.m_pLetter->LEDParams.Runs; }
  // A run of the letter with no modules, made the current run.
  CLEDRun* EmptyRun() {
    auto run = std::make_unique<CLEDRun>();
    run->Graphic = tool_.m_pLetter;
    tool_.m_pCurRun = &Runs().AddRun(std::move(run));
    return tool_.m_pCurRun;
  }

  StrokeBar bar_;
  StrokeTool tool_;
  std::vector<std::unique_ptr<CGraphic>> letters_;
};

// Every wire of the letter fits at the tool's reach factor, no module
// overlaps another, and no run mixes serif modules with others.
void ExpectSoundLetter(CRudevUvedTool& tool, CLEDRuns& runs) {
  for (int i = 0; i < runs.GetCount(); ++i) {
    CLEDRun* run = runs.GetAt(i);
    for (int k = 0; k + 1 < run->GetModuleCount(); ++k)
      EXPECT_TRUE(tool.CanWireModules(run->GetModule(k), run->GetModule(k + 1),
                                      tool.m_WireReachFactor))
          << "run " << i << " module " << k;
    int serifs = 0;
    for (int k = 0; k < run->GetModuleCount(); ++k)
      if (run->GetModule(k)->HasFlags(LED_MOD_SERIF)) ++serifs;
    EXPECT_TRUE(serifs == 0 || serifs == run->GetModuleCount()) << "run " << i;
  }
  for (CLEDModule* m : runs.GetModuleList()) EXPECT_FALSE(runs.AnyModuleOverlaps(*m, m, nullptr));
}

// ---- Runs through points.

// A straight path of points along y from x0 to x1, one every step.
std::vector<FPOINT> Straight(float x0, float x1, float y, float step) {
  std::vector<FPOINT> out;
  for (float x = x0; x < x1; x += step) out.emplace_back(x, y);
  out.emplace_back(x1, y);
  return out;
}

TEST_F(StrokePopulationTest, RotatableWalkSkipsShortPathsAndStepsBackForShortWires) {
  AddLetter([](VECLIST& l) { AddRect(l, 0, 0, 40, 10); });
  CLEDModule type = LetterModule();
  // Three points are too few for the walk.
  CLEDRun* run = EmptyRun();
  for (const FPOINT& p : {FPOINT(1, 5), FPOINT(5, 5), FPOINT(9, 5)}) run->AddPoint(p, 0);
  EXPECT_EQ(tool_.CreateModuleRun_Rotatable(run, tool_.m_pLetter, type, 0, false, false), 0);
  EXPECT_EQ(run->GetModuleCount(), 0);

  // Modules turned against the path: the spacing leaves too little wire
  // between their turned ends, so each candidate steps back by 0.6 % of
  // the spacing until its wire fits.
  type.Max_Center_To_Center = 2;
  const double spacing = type.GetMaxSpacing();
  const double step = 0.006 * spacing;
  struct Case {
    const char* name;
    double rotation;
    double fewestSteps, mostSteps;  // the steps back before a module fits
  };
  for (Case c : {Case{"along the path", 0, 0, 1}, Case{"turned 45 degrees", kPi / 4, 2, 60}}) {
    SCOPED_TRACE(c.name);
    run = EmptyRun();
    for (const FPOINT& p : Straight(1, 30, 5, 0.05f)) run->AddPoint(p, 0);
    type.rotation_angle = c.rotation;
    const int added = tool_.CreateModuleRun_Rotatable(run, tool_.m_pLetter, type, 0, false, false);
    ASSERT_GT(added, 5);
    for (int i = 0; i + 1 < run->GetModuleCount(); ++i) {
      const double gap = run->GetModule(i + 1)->pos_on_run - run->GetModule(i)->pos_on_run;
      const double steps = (spacing - gap) / step;
      EXPECT_NEAR(steps, std::round(steps), 0.05) << "whole steps, module " << i;
      EXPECT_GE(std::round(steps), c.fewestSteps) << i;
      EXPECT_LE(std::round(steps), c.mostSteps) << i;
      LEDWIRE wire;
      wire.CalcModuleWire(run->GetModule(i), run->GetModule(i + 1), spacing - type.Length, 1.05f,
                          0.95f, false);
      EXPECT_FALSE(wire.IsFailed()) << i;
    }
    EXPECT_TRUE(run->GetModule(0)->IsRunStart());
  }
}

TEST_F(StrokePopulationTest, EndFittingOpensAClosedLoopOnlyWithALongExtraList) {
  AddLetter([](VECLIST& l) { AddRect(l, 0, 0, 20, 20); });
  // A closed square loop of 17 points.
  std::vector<FPOINT> loop;
  for (int i = 0; i < 4; ++i) loop.emplace_back(2.0f + i, 2.0f);
  for (int i = 0; i < 4; ++i) loop.emplace_back(6.0f, 2.0f + i);
  for (int i = 0; i < 4; ++i) loop.emplace_back(6.0f - i, 6.0f);
  for (int i = 0; i < 4; ++i) loop.emplace_back(2.0f, 6.0f - i);
  loop.push_back(loop.front());
  const std::vector<FPOINT> shortExtra{FPOINT(0, 0), FPOINT(0.5f, 0)};
  struct Case {
    const char* name;
    const std::vector<FPOINT>* extra;
    std::size_t points;
  };
  const Case cases[] = {{"long extra list", &loop, loop.size() - 3},
                        {"short extra list", &shortExtra, loop.size()},
                        {"no extra list", nullptr, loop.size()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLEDRun* run = EmptyRun();
    tool_.m_CenterPoints = loop;
    const DWORD options = CRudevUvedTool::kPtsAsTheyAre | CRudevUvedTool::kPtsFitEnds |
                          CRudevUvedTool::kPtsNoReachStep;
    EXPECT_EQ(tool_.AddModulesFromPoints(false, 0, 0, 0, options, c.extra), run);
    EXPECT_EQ(run->RunPts.size(), c.points);
    EXPECT_TRUE(tool_.m_CenterPoints.empty());
    Runs().DeleteRun(run);
  }
  // The open-path option makes a vector path of the letter, no modules.
  CLEDRun* run = EmptyRun();
  const int elements = tool_.m_pLetter->Vecs->GetCount();
  tool_.m_CenterPoints = Straight(2, 10, 10, 0.5f);
  EXPECT_EQ(tool_.AddModulesFromPoints(false, 0, 0, 0, CRudevUvedTool::kPtsOpenPath, nullptr),
            nullptr);
  EXPECT_GT(tool_.m_pLetter->Vecs->GetCount(), elements + 1);
  EXPECT_NE(tool_.m_pLetter->Vecs->GetLast()->flags & VT_END, 0u);
  EXPECT_EQ(run->GetModuleCount(), 0);
}

// Points drawn by a drag are smoothed twice by their midpoint lines: the
// count stays, the ends stay, and the start heading runs from the first
// point to the fourth.
TEST_F(StrokePopulationTest, DraggedPointsAreSmoothedInPlaceBeforeTheRun) {
  AddLetter([](VECLIST& l) { AddRect(l, 0, 0, 20, 20); });
  std::vector<FPOINT> zigzag{FPOINT(2, 2), FPOINT(6, 6), FPOINT(10, 2), FPOINT(14, 6)};
  std::vector<FPOINT> smoothed = zigzag;
  CRudevUvedTool::SmoothPointsByMidpoints(smoothed);
  CRudevUvedTool::SmoothPointsByMidpoints(smoothed);
  CLEDRun* run = EmptyRun();
  tool_.m_CenterPoints = zigzag;
  tool_.m_DrawDragStarted = 1;
  const DWORD options = CRudevUvedTool::kPtsAsTheyAre | CRudevUvedTool::kPtsFitEnds |
                        CRudevUvedTool::kPtsNoReachStep;
  EXPECT_EQ(tool_.AddModulesFromPoints(false, 0, 0, 0, options, nullptr), run);
  tool_.m_DrawDragStarted = 0;
  ASSERT_EQ(run->RunPts.size(), zigzag.size());
  for (std::size_t i = 0; i < zigzag.size(); ++i) {
    EXPECT_FLOAT_EQ(run->RunPts[i].x, smoothed[i].x) << i;
    EXPECT_FLOAT_EQ(run->RunPts[i].y, smoothed[i].y) << i;
  }
  EXPECT_DOUBLE_EQ(tool_.m_StartHeading, zigzag[0].AngleTo(zigzag[3]));
  Runs().DeleteRun(run);
}

TEST_F(StrokePopulationTest, EndsAreTrimmedToTheNeighbourAndUnreachableLinksFound) {
  AddLetter([](VECLIST& l) { AddRect(l, -5, 0, 30, 10); });
  CLEDModule neighbour = LetterModule();
  neighbour.x = 0;
  neighbour.y = 5;
  neighbour.SetAngle(0);
  neighbour.UpdateGeometry(1.0f);
  const float reach = neighbour.GetMaxSpacing();
  // The start walks away from a module at the path's start, the end
  // toward one at its end: the points within its largest spacing go, less
  // one step of two points.
  std::vector<FPOINT> head = Straight(0, 10, 5, 0.1f);
  tool_.TrimStartToModule(head, neighbour, 2.0f);
  ASSERT_FALSE(head.empty());
  EXPECT_GT(head.front().x, 0.3f);
  EXPECT_LT(head.front().x, reach + 0.05f);
  EXPECT_FLOAT_EQ(head.back().x, 10);
  std::vector<FPOINT> tail = Straight(-10, 0, 5, 0.1f);
  tool_.TrimEndToModule(tail, neighbour, 2.0f);
  ASSERT_FALSE(tail.empty());
  EXPECT_LT(tail.back().x, -0.3f);
  EXPECT_GT(tail.back().x, -reach - 0.05f);
  EXPECT_FLOAT_EQ(tail.front().x, -10);
  // A path far from the module keeps every point; two points are left
  // alone.
  std::vector<FPOINT> far = Straight(3, 10, 5, 0.1f);
  const std::size_t farCount = far.size();
  tool_.TrimStartToModule(far, neighbour, 2.0f);
  EXPECT_EQ(far.size(), farCount);
  std::vector<FPOINT> two{FPOINT(0.1f, 5), FPOINT(0.2f, 5)};
  tool_.TrimStartToModule(two, neighbour, 2.0f);
  EXPECT_EQ(two.size(), 2u);

  // Neighbours a wire reaches, and one pair too far apart.
  CLEDModule a = neighbour, b = neighbour, c = neighbour;
  b.x = 0.75f;
  c.x = 5;
  for (CLEDModule* m : {&b, &c}) m->UpdateGeometry(1.0f);
  EXPECT_FALSE(tool_.HasUnreachableLink({&a, &b}));
  EXPECT_TRUE(tool_.HasUnreachableLink({&a, &b, &c}));
  EXPECT_FALSE(tool_.HasUnreachableLink({}));
}

TEST_F(StrokePopulationTest, RecordedRunsUndoAndRedoAsOneGroup) {
  AddLetter([](VECLIST& l) { AddRect(l, 0, 0, 40, 10); });
  for (DWORD options : {CRudevUvedTool::kPtsRecordUndo | CRudevUvedTool::kPtsRotatable,
                        CRudevUvedTool::kPtsRecordUndo}) {
    SCOPED_TRACE(options);
    CActionHistory history;
    Runs().Clear();
    CLEDRun* run = EmptyRun();
    const auto before = Snapshot(Runs());
    tool_.m_CenterPoints = Straight(1, 30, 5, 0.5f);
    ASSERT_EQ(tool_.AddModulesFromPoints(true, 0, 0, 0, options, nullptr), run);
    ASSERT_GT(run->GetModuleCount(), 5);
    EXPECT_FALSE(IsActionGroupOpen());
    ExpectSoundLetter(tool_, Runs());
    const auto after = Snapshot(Runs());
    ASSERT_EQ(history.GetSize(), 1);
    tool_.m_pCurModule = Runs().GetModuleList().back();
    history.Undo();
    tool_.OnUndoRedo();
    EXPECT_EQ(Snapshot(Runs()), before);
    // No pointer into what the undo removed.
    EXPECT_TRUE(!tool_.m_pCurModule || Runs().ContainsModule(tool_.m_pCurModule));
    EXPECT_TRUE(!tool_.m_pCurRun || Runs().ContainsRun(tool_.m_pCurRun));
    history.Redo();
    tool_.OnUndoRedo();
    EXPECT_EQ(Snapshot(Runs()), after);
  }
}

// ---- The symmetrical strategy.

constexpr double kBend = 0.7853981635;
constexpr DWORD kFlags = CRudevUvedTool::kPopDepthChecked | CRudevUvedTool::kPopFiltering;

TEST_F(StrokePopulationTest, StrokesAreLaidLargestFirstOrBottomUpInRows) {
  CActionHistory history;
  AddLetter(&AddL);
  tool_.centreLines = {{FPOINT(1, 12), FPOINT(1, 1), FPOINT(8, 1)}};
  tool_.CreateInlines(1, false);
  tool_.PopulateLetter_Symmetrical(kBend, kFlags, 0, true);
  ASSERT_EQ(tool_.strokes.size(), 2u) << "the stem and the foot";
  EXPECT_GT(tool_.strokes[0].points.size(), tool_.strokes[1].points.size());
  EXPECT_FLOAT_EQ(tool_.strokes[0].PointBounds().left, 1) << "the stem first";
  EXPECT_GT(Runs().GetModuleCount(), 10);
  ExpectSoundLetter(tool_, Runs());
  ASSERT_EQ(history.GetSize(), 1);
  EXPECT_STREQ(history.GetCurrentAction()->GetName(), "Populate Letter Symmetrical");
  EXPECT_EQ(tool_.m_BusyCount, 0);

  // Horizontal rows are laid from the lowest up, whatever their order.
  AddLetter([](VECLIST& l) { AddRect(l, 0, 0, 12, 12); });
  tool_.m_ParallelMode = 1;
  for (float y : {6.0f, 2.0f, 10.0f}) {
    CMagNodeArray row;
    for (float x = 1; x <= 11; x += 0.25f) row.push_back(MagNode(x, y));
    row.MarkAsPath();
    tool_.ClearanceInline.Append(row);
  }
  tool_.strokes.clear();
  tool_.PopulateLetter_Symmetrical(kBend, kFlags, 0, true);
  tool_.m_ParallelMode = 0;
  ASSERT_EQ(tool_.strokes.size(), 3u);
  EXPECT_FLOAT_EQ(tool_.strokes[0].points.front().y, 2);
  EXPECT_FLOAT_EQ(tool_.strokes[1].points.front().y, 6);
  EXPECT_FLOAT_EQ(tool_.strokes[2].points.front().y, 10);
  EXPECT_GE(Runs().GetCount(), 3);
  ExpectSoundLetter(tool_, Runs());
}

TEST_F(StrokePopulationTest, NoRunsIsRefusedUnlessCentrePointsAreGiven) {
  CActionHistory history;
  AddLetter(&AddL);
  bar_.runs = 0;
  tool_.PopulateLetter_Symmetrical(kBend, kFlags, 0, true);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, "You must specify one or more runs to use Populate.");
  tool_.PopulateLetter_Symmetrical(kBend, kFlags, 0, false);
  EXPECT_EQ(MessageBoxScript::Shown().size(), 1u) << "no warning unless asked";
  EXPECT_EQ(history.GetSize(), 0);
  // Centre points make a run count of 0 acceptable.
  tool_.m_CenterPoints = Straight(1, 10, 1, 0.5f);
  tool_.PopulateLetter_Symmetrical(kBend, kFlags, 0, true);
  EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
  ASSERT_EQ(history.GetSize(), 1);
  EXPECT_STREQ(history.GetCurrentAction()->GetName(), "Populate Letter Symmetrical");
}

TEST(CentreNodes, GroupsEndBeforeTheNextCentrePathStart) {
  CMagNodeArray source;
  const DWORD flags[] = {0, NF_CENTER | NF_CENTER_START, NF_CENTER, 0, NF_CENTER,
                         NF_CENTER | NF_CENTER_START, NF_CENTER, 0};
  for (int i = 0; i < 8; ++i) {
    MagNode n(static_cast<float>(i), 0);
    n.flags = flags[i];
    source.push_back(n);
  }
  CMagNodeArray out;
  int position = 0;
  // The plain node between centre nodes is passed over, not a break.
  EXPECT_EQ(CRudevUvedTool::ExtractCenterNodes(out, source, position), 3);
  EXPECT_EQ(out.front().x, 1);
  EXPECT_EQ(out.back().x, 4);
  EXPECT_EQ(position, 5);
  EXPECT_EQ(CRudevUvedTool::ExtractCenterNodes(out, source, position), 2);
  EXPECT_EQ(out.front().x, 5);
  EXPECT_EQ(CRudevUvedTool::ExtractCenterNodes(out, source, position), 0);
  EXPECT_TRUE(out.empty());
}

TEST_F(StrokePopulationTest, CancelWhileConnectingRestoresOnlyThatLetterAndOneUndoAll) {
  CActionHistory history;
  std::vector<CGraphic*> letters;
  for (int i = 0; i < 3; ++i) {
    const float x = 20.0f * i;
    letters.push_back(AddLetter([x](VECLIST& l) {
      AddLoop(l, FPOINT(x, 0),
              {Line(x + 8, 0), Line(x + 8, 2), Line(x + 2, 2), Line(x + 2, 12), Line(x, 12),
               Line(x, 0)});
    }));
    CLEDModule old = LetterModule();
    old.x = x + 1;
    old.y = 6;
    letters.back()->LEDParams.Runs->AddRun(nullptr).AddModule(old);
  }
  tool_.centreLinesFromLeft = true;
  tool_.centreLines = {{FPOINT(1, 12), FPOINT(1, 1), FPOINT(8, 1)}};
  UseLetter(letters[0]);
  tool_.cancelAt = letters[1];
  EXPECT_FALSE(tool_.PopulateAllLetters(false, true, true, false, false, false));
  EXPECT_GT(tool_.strokesOnTarget, 0) << "the cancel came after the strokes";
  EXPECT_GT(letters[0]->LEDParams.Runs->GetModuleCount(), 10);
  EXPECT_EQ(letters[1]->LEDParams.Runs->GetModuleCount(), 0) << "as populate-all left it";
  EXPECT_EQ(letters[2]->LEDParams.Runs->GetModuleCount(), 0);
  EXPECT_EQ(tool_.m_BusyCount, 0);
  EXPECT_FALSE(IsActionGroupOpen());
  ASSERT_EQ(history.GetSize(), 1);
  history.Undo();
  for (CGraphic* letter : letters) EXPECT_EQ(letter->LEDParams.Runs->GetModuleCount(), 1);
}

// ---- Serifs.

TEST_F(StrokePopulationTest, SerifDetectionTable) {
  AddLetter(&AddSerifI);
  const CMagNodeArray outline = tool_.m_Radar.m_WorkNodes;
  CMagNodeArray bottomEdge;
  for (const MagNode& n : outline)
    if (n.y < 0.01f) bottomEdge.push_back(n);
  struct Case {
    const char* name;
    FPOINT start;
    float height;
    double maxTurn;
    const CMagNodeArray* nodes;
    bool accepted;
    bool vertical;  // the stored path runs up the stem
  };
  const Case cases[] = {
      {"the stem's side next to the serif", FPOINT(3.05f, 6), 0.25f, kHalfPi, &outline, true, true},
      {"the slab's bottom, a trace too short on the right", FPOINT(7.9f, 0.02f), 0.1f,
       0.5235987756666667, &outline, true, false},
      {"the slab's bottom, nothing facing", FPOINT(4, 0.02f), 0.1f, 0.5235987756666667,
       &bottomEdge, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageBoxScript::Clear();
    tool_.m_SerifPaths.clear();
    tool_.m_Radar.m_WorkNodes = *c.nodes;
    EXPECT_EQ(tool_.PopulateSerif(c.start, false, false, c.height, c.maxTurn, true, false), 0);
    ASSERT_EQ(tool_.m_SerifPaths.size(), c.accepted ? 1u : 0u);
    if (!c.accepted) {
      ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
      EXPECT_EQ(MessageBoxScript::Shown()[0].text, "No serif detected.");
      continue;
    }
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    CMagNodeArray& path = tool_.m_SerifPaths[0];
    FRECT box;
    path.GetBounds(&box);
    for (const MagNode& n : path) EXPECT_NE(n.flags & CRudevUvedTool::kNodeSerif, 0u);
    // Nearly every node lies on the centre line of the stem (x 4) or of
    // the slab (y 0.5); the trace may go a node round a corner.
    std::size_t onCentre = 0;
    for (const MagNode& n : path)
      if (std::fabs(c.vertical ? n.x - 4 : n.y - 0.5f) < 0.05f) ++onCentre;
    EXPECT_GT(onCentre, path.size() * 9 / 10);
    if (c.vertical) {
      EXPECT_GT(box.Height(), 5 * box.Width());
    } else {
      EXPECT_GT(box.Width(), 5 * box.Height());
    }
  }
  tool_.m_Radar.m_WorkNodes = outline;

  // A diagonal edge, between 30 degrees off horizontal and 20 off
  // vertical, gives nothing and says nothing.
  AddLetter([](VECLIST& l) {
    AddLoop(l, FPOINT(0, 0), {Line(2, 0), Line(6, 8), Line(4, 8), Line(0, 0)});
  });
  MessageBoxScript::Clear();
  tool_.m_SerifPaths.clear();
  EXPECT_EQ(tool_.PopulateSerif(FPOINT(3.95f, 4), true, false, 0.25f, kHalfPi, true, true), 0);
  EXPECT_TRUE(tool_.m_SerifPaths.empty());
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  EXPECT_EQ(Runs().GetModuleCount(), 0);
  // A start outside the letter is refused with the hint.
  EXPECT_EQ(tool_.PopulateSerif(FPOINT(-3, -3), true, false, 0.25f, kHalfPi, true, true), 0);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("press Shift+B"), std::string::npos);
}

TEST_F(StrokePopulationTest, SerifPathsAreStoredOnceAndReplacedByLongerOnes) {
  AddLetter([](VECLIST& l) { AddRect(l, 0, 0, 20, 20); });
  const auto path = [](float x0, float x1, float y) {
    CMagNodeArray p;
    for (float x = x0; x <= x1 + 1e-4f; x += 0.5f) p.push_back(MagNode(x, y));
    return p;
  };
  struct Step {
    const char* name;
    CMagNodeArray path;
    std::size_t stored;
    float firstLength;  // the length of the first stored path after it
  };
  const Step steps[] = {
      {"first", path(0, 4, 0), 1, 4},
      {"touching: never twice", path(2, 10, 0.05f), 1, 4},
      {"close and a third longer: replaces", path(0, 8, 0.3f), 1, 8},
      {"close and shorter: dropped", path(0, 2, 0.6f), 1, 8},
      {"far away: appended", path(0, 4, 10), 2, 8},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    CMagNodeArray p = s.path;
    tool_.AddSerifPath(p, 0.5);
    ASSERT_EQ(tool_.m_SerifPaths.size(), s.stored);
    EXPECT_NEAR(CRudevUvedTool::NodePathLength(tool_.m_SerifPaths[0]), s.firstLength, 1e-4);
  }
}

TEST_F(StrokePopulationTest, SerifRunsAreMarkedAndNeverJoined) {
  AddLetter(&AddSerifI);
  // The pass finds the top and the bottom slab.
  EXPECT_EQ(tool_.PopulateSerifs(false, false), 0);
  ASSERT_EQ(tool_.m_SerifPaths.size(), 2u);
  // Shift+B on the bottom slab makes a run of serif modules.
  tool_.m_CursorPoint = FPOINT(6, 0.1f);
  tool_.OnCommandId(CRudevUvedTool::kCmdAddSerifRun);
  ASSERT_EQ(Runs().GetCount(), 1);
  CLEDRun* serif = Runs().GetAt(0);
  ASSERT_GT(serif->GetModuleCount(), 2);
  for (int i = 0; i < serif->GetModuleCount(); ++i) {
    EXPECT_TRUE(serif->GetModule(i)->HasFlags(LED_MOD_SERIF));
    EXPECT_TRUE(serif->GetModule(i)->HasFlags(LED_MOD_DONT_JOIN));
    EXPECT_NEAR(serif->GetModule(i)->y, 0.5, 0.05);
  }
  // A stem run ending next to it is not joined to it.
  CLEDRun& stem = Runs().AddRun(nullptr);
  CLEDModule m = LetterModule();
  m.x = 4;
  m.y = 1.2f;
  m.SetAngle(3 * kHalfPi);
  stem.AddModule(m);
  Runs().SetModuleRuns();
  EXPECT_EQ(tool_.AutoJoinRuns(stem.GetLastModule(), serif->GetFirstModule(), false, false),
            nullptr);
  EXPECT_EQ(tool_.AutoJoinRuns(serif->GetLastModule(), stem.GetFirstModule(), false, false),
            nullptr);
  EXPECT_EQ(Runs().GetCount(), 2);
}

// ---- The grid strategy.

TEST_F(StrokePopulationTest, GridRowsStartRunsAndBreakAcrossWideGaps) {
  CActionHistory history;
  AddLetter(&AddSquareO);
  tool_.m_ParallelMode = 1;
  tool_.m_GridMode = 1;
  // Two rows: the lower one through the foot, the upper one across the
  // counter (a gap of 6 > 2 x 0.8).
  tool_.m_GridPoints = {FPOINT(1, 1), FPOINT(1.7f, 1), FPOINT(2.4f, 1), FPOINT(1, 6),
                        FPOINT(1.7f, 6), FPOINT(10.3f, 6), FPOINT(11, 6)};
  tool_.PopulateLetter_Grid(MagNode(), 1, 0);
  ASSERT_EQ(Runs().GetCount(), 3);
  const int counts[] = {3, 2, 2};
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    CLEDRun* run = Runs().GetAt(r);
    ASSERT_EQ(run->GetModuleCount(), counts[r]);
    for (int i = 0; i < run->GetModuleCount(); ++i) {
      EXPECT_EQ(run->GetModule(i)->IsRunStart(), i == 0);
      EXPECT_TRUE(run->GetModule(i)->HasFlags(0x20000));
      EXPECT_EQ(run->GetModule(i)->forward_angle, 0);
    }
  }
  EXPECT_EQ(bar_.gridSaves, 1);
  ASSERT_EQ(history.GetSize(), 1);
  EXPECT_STREQ(history.GetCurrentAction()->GetName(), "Populate Letter Grid");
  EXPECT_EQ(tool_.m_GridPoints.size(), 7u) << "the grid stays";

  // No grid points: the letter loses its modules and still gets its step.
  tool_.m_GridPoints.clear();
  tool_.PopulateLetter_Grid(MagNode(), 1, 0);
  EXPECT_EQ(Runs().GetModuleCount(), 0);
  EXPECT_EQ(history.GetSize(), 2);
  history.Undo();
  EXPECT_EQ(Runs().GetModuleCount(), 7);
  tool_.m_ParallelMode = 0;
  tool_.m_GridMode = 0;
}

// ---- Every strategy on every letter.

TEST_F(StrokePopulationTest, EveryStrategyOnEveryLetterIsSound) {
  CActionHistory history;
  struct Letter {
    const char* name;
    void (*build)(VECLIST&);
  };
  const Letter letters[] = {{"O", &AddSquareO}, {"L", &AddL}, {"U", &AddU}, {"T", &AddT},
                            {"I", &AddSerifI}};
  struct Strategy {
    const char* name;
    DWORD flags;
    int runs;
  };
  const Strategy strategies[] = {
      {"symmetrical", kFlags, 2},
      {"symmetrical with serifs", kFlags | CRudevUvedTool::kPopSerifs | CRudevUvedTool::kPopAutoJoin, 2},
      {"round", kFlags, 2},
  };
  for (const Letter& l : letters) {
    for (const Strategy& s : strategies) {
      SCOPED_TRACE(std::string(l.name) + ", " + s.name);
      AddLetter(l.build);
      bar_.runs = s.runs;
      bar_.clearance = 0.4f;
      bar_.runGap = bar_.actualRunGap = 0.8f;
      tool_.CreateInlines(s.runs, false);
      if (std::strcmp(s.name, "round") == 0)
        tool_.PopulateLetter_Round(MagNode(), 1, s.flags);
      else
        tool_.PopulateLetter_Symmetrical(kBend, s.flags, 0, false);
      EXPECT_GT(Runs().GetModuleCount(), 4);
      ExpectSoundLetter(tool_, Runs());
      if (std::strcmp(l.name, "I") == 0 && (s.flags & CRudevUvedTool::kPopSerifs)) {
        // Both slabs are serif runs of their own.
        int serifRuns = 0;
        for (int r = 0; r < Runs().GetCount(); ++r)
          if (Runs().GetAt(r)->GetModuleCount() > 0 &&
              Runs().GetAt(r)->GetFirstModule()->HasFlags(LED_MOD_SERIF))
            ++serifRuns;
        EXPECT_EQ(serifRuns, 2);
      }
    }
  }
  // The grid on the "O" of horizontal rows at 0.7.
  AddLetter(&AddSquareO);
  tool_.m_ParallelMode = 1;
  tool_.m_GridMode = 1;
  tool_.m_GridPoints.clear();
  for (float y = 0.5f; y < 12; y += 0.7f)
    for (float x = 0.5f; x < 12; x += 0.7f)
      if (!(x > 2.6f && x < 9.4f && y > 2.6f && y < 9.4f)) tool_.m_GridPoints.emplace_back(x, y);
  tool_.PopulateLetter_Grid(MagNode(), 1, 0);
  EXPECT_GT(Runs().GetModuleCount(), 50);
  ExpectSoundLetter(tool_, Runs());
  tool_.m_ParallelMode = 0;
  tool_.m_GridMode = 0;
}

}  // namespace

namespace {

// The tool in the layout editor on the LEDized "U" of the fixture layout:
// F4's command through the editor's window.
class SymmetricalEditorTest : public CLEDizedUFixture {};

TEST_F(SymmetricalEditorTest, F4FillsTheUSymmetricallyAndTwoUndosRestoreIt) {
  std::vector<FPOINT> before;
  CRudevUvedTool* tool = StartWithInlines(before);
  ASSERT_NE(tool, nullptr);
  Command(CRudevUvedTool::kCmdPopulateLetterSymm);
  CLEDRuns* runs = letter_->LEDParams.Runs;
  ASSERT_NE(runs, nullptr);
  ASSERT_GT(runs->GetModuleCount(), 4);
  EXPECT_EQ(tool->m_BusyCount, 0);
  ExpectSoundLetter(*tool, *runs);
  // The U's two stems get mirrored modules: about the letter's vertical
  // axis, every module has a partner within one module length.
  const FRECT box = letter_->ComputeTrueBounds(false, false, false);
  const float axis = (box.left + box.right) / 2;
  const std::vector<CLEDModule*> modules = runs->GetModuleList();
  int left = 0, right = 0;
  for (CLEDModule* m : modules) {
    const FPOINT p = tool->LetterToLayout(m->GetCenter());
    (p.x < axis ? left : right)++;
    double nearest = 1e9;
    for (CLEDModule* o : modules) {
      const FPOINT q = tool->LetterToLayout(o->GetCenter());
      nearest = std::min(nearest, static_cast<double>(std::hypot(q.x - (2 * axis - p.x), q.y - p.y)));
    }
    EXPECT_LT(nearest, m->Length) << "module at " << p.x << "," << p.y;
  }
  EXPECT_GT(left, 1);
  EXPECT_GT(right, 1);
  ExpectTwoUndosRestore(before);
}

}  // namespace
