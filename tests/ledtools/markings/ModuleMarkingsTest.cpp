// Module markings and holes, vector paths from modules (with and without
// notches), runs converted to open centred paths and single-run trimming,
// driven through the layout window's command path on letters whose runs
// are built by hand, each command undone in one step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bitmaps/Color6.h"
#include "core/GeomConstants.h"
#include "core/undo/ActionHistory.h"
#include "core/undo/UndoGroups.h"
#include "document/LayoutIO.h"
#include "editor/LayoutEditor.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "led/LEDData.h"
#include "led/markings/CenterPath.h"
#include "led/markings/ModuleMarkings.h"
#include "led/markings/ModulePaths.h"
#include "led/modules/LEDModule.h"
#include "led/modules/LEDModuleDrawing.h"
#include "led/modules/ModuleTexts.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/commands/LEDCommands.h"
#include "ledtools/commands/SingleRunTrim.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "services/settings/GlobalSettings.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/TestPaths.h"

namespace {

// Allowance for float rounding when points come back through a graphic's layout transform. The
// hole centres (1e-3) and the trimmed stretches (0.1 and 0.3) use wider limits of their own, as
// they are measured less directly.
constexpr float kTol = 1e-4f;

// A module 0.5 long and 0.25 wide of a type of its own, so that its drawing
// is the test's.
CLEDModule MarkModule(const char* part = "MARK-1") {
  // The expected points throughout are worked out from these figures: half the length, 0.25, puts
  // the ends of a module centred at x 1 at 0.75 and 1.25, and the 0.3 of Max_Center_To_Center is
  // the margin the trimming tests expect beside the other graphic.
  CLEDModule m;
  m.Length = 0.5f;
  m.Width = 0.25f;
  m.Max_Center_To_Center = 0.3f;
  m.Watts = 0.5f;
  CopyStr51(m.Brand, "Markers");
  CopyStr51(m.Part_Number, part);
  CopyStr51(m.Module_Name, "Marked");
  return m;
}

// A module's centre in layout units and its heading in radians, counter-clockwise from +x: at kPi
// / 2 the front points to +y.
struct Placed {
  float x, y;
  double heading;
};

// Uses EXPECT rather than ASSERT, so a wrong x does not hide a wrong y and the test goes on to its
// other points.
void ExpectPoint(const FPOINT& p, float x, float y, const char* what) {
  EXPECT_NEAR(p.x, x, kTol) << what;
  EXPECT_NEAR(p.y, y, kTol) << what;
}

// Copies the records by value, so a test can keep them after the graphic has been undone or its
// list emptied. A null graphic or one without a list gives an empty vector, which the size checks
// then report.
std::vector<VEC> Elements(const CGraphic* g) {
  std::vector<VEC> out;
  if (g && g->Vecs)
    for (VEC* v = g->Vecs->GetFirst(); v; v = g->Vecs->GetNext(v)) out.push_back(*v);
  return out;
}

// Shared ground for the tests: it builds letters, sends commands to the work window and looks up
// what they left on the named layers. The settings and the dialog runner outlive a single test, so
// both are put back at the end.
class ModuleMarkingsTest : public HostedLayoutViewTest {
 protected:
  void SetUp() override {
    HostedLayoutViewTest::SetUp();
    // The whole record is saved, after the base class has set up, so tests may change notch and
    // drawing settings freely; TearDown writes it back before the base class shuts down.
    globals_ = Globals;
    Globals.DrawLEDModulesOnDemand = 0;
  }
  void TearDown() override {
    // Takes away the canned dialog answer, which would otherwise still be in place when the next
    // test starts.
    SetPathFromModulesDialogRunner(nullptr);
    Globals = globals_;
    HostedLayoutViewTest::TearDown();
  }
  void Command(UINT id) {
    // SendMessage returns only once the window procedure has dealt with the command, so its effect
    // can be checked on the next line; a posted message would give no such order.
    SendMessage(Editor().GetWorkWindow(), WM_COMMAND, id, 0);
    Pump();
  }
  CActionHistory& History() { return *CActionHistory::GetCurrent(); }

  // An LED letter: a 6 x 2 rectangle at the origin (its outline) holding
  // the runs of modules, the layout's first graphic when first.
  CGraphic* AddLetter(const char* name, const std::vector<std::vector<Placed>>& runs,
                      const CLEDModule& module = MarkModule()) {
    // Only a pattern for the part: the runs go onto the graphic AddPart returns, which is the one
    // to use from then on, as this local ends with the function.
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    // Callers that need another outline empty this list afterwards and draw their own, then
    // recalculate the bounds, which still describe the 6 x 2 rectangle.
    AddSquareLoop(*g.Vecs, 0, 0, 6, 2);
    std::snprintf(g.Name, sizeof g.Name, "%s", name);
    g.SetFlag(3, PF3_LED, true);
    g.AssignLEDModule(&module);
    g.LEDParams.Flags = LEDF_MANUAL;
    g.RecalcBoundsDefault();
    CGraphic* added = Editor().AddPart(g, false, false, 0);
    CLEDRuns built;
    for (const std::vector<Placed>& placedRun : runs) {
      auto run = std::make_unique<CLEDRun>();
      for (const Placed& p : placedRun) {
        CLEDModule m = module;
        m.SetPlacement(FPOINT(p.x, p.y), 1, p.heading, p.x, nullptr);
        run->AddModule(m);
      }
      // Gives the run away; the pointer is null afterwards, so modules have to be added before
      // this line.
      built.AddRun(std::move(run));
    }
    added->LEDParams.SetRuns(&built);
    return added;
  }
  // Five records for four sides, counter-clockwise for positive sizes: the last line returns to
  // the start point and carries VT_END, which closes the loop.
  static void AddSquareLoop(VECLIST& list, float x, float y, float w, float h) {
    list.AddVec(Start(x, y));
    list.AddVec(Line(x + w, y));
    list.AddVec(Line(x + w, y + h));
    list.AddVec(Line(x, y + h));
    list.AddVec(Line(x, y, VT_END));
  }
  // Gathers the graphics whose layer id matches the named layer. A layer that does not exist and
  // one that is empty both give an empty vector, so a test that cares about the difference has to
  // ask FindLayer itself.
  std::vector<CGraphic*> OnLayer(const char* name) {
    std::vector<CGraphic*> out;
    CLayer* layer = Editor().GetLayerList().FindLayer(name, false);
    if (!layer) return out;
    // The cursor starts at null and GetNextGraphic moves it on by reference until it returns null;
    // resetting it inside the loop would start the walk again.
    void* at = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(at))
      if (g->LayerID == layer->GetId()) out.push_back(g);
    return out;
  }
  int GraphicCount() {
    int n = 0;
    void* at = nullptr;
    while (Editor().GetNextGraphic(at)) ++n;
    return n;
  }
  void Select(CGraphic* g) { Editor().SelectGraphic(g); }

  GlobalSettingsRecord globals_;
};

// ---- Markings and holes.

TEST_F(ModuleMarkingsTest, RouterLayerLinesRunFromBackToFrontOncePerModuleAndUndoInOneStep) {
  // Along +x, then turned a quarter: the line crosses the run.
  AddLetter("A", {{{1, 1, 0}, {3, 1, kPi / 2}}});
  // Read after the letter is added, so that only the commands' own steps are counted.
  const int steps = History().GetPosition();
  Command(IDM_LED_CREATE_ROUTER_LAYER);
  Command(IDM_LED_CREATE_ROUTER_LAYER);
  EXPECT_EQ(GetOpenGroupCount(), 0);
  // One step per command, although the second both removes the old marks and adds new ones. No
  // group may be left open either, or later actions would be gathered into it.
  EXPECT_EQ(History().GetPosition(), steps + 2);
  std::vector<CGraphic*> marks = OnLayer(kModuleMarkingsLayer);
  ASSERT_EQ(marks.size(), 1u) << "the second run replaces the first set";
  const std::vector<VEC> e = Elements(marks[0]);
  // Two records for each of the two modules: a start at the back and an ending line to the front.
  ASSERT_EQ(e.size(), 4u);
  // The records are in the graphic's own coordinates; GetLayoutPoint brings them to layout units,
  // in which the modules were placed.
  auto layout = [&](int i) { return CBaseGraphic::GetLayoutPoint(marks[0], e[i].end); };
  EXPECT_EQ(e[0].flags & (VT_START | VT_END), VT_START);
  EXPECT_EQ(e[1].flags & (VT_LINE | VT_END), VT_LINE | VT_END);
  ExpectPoint(layout(0), 0.75f, 1, "back of the first");
  ExpectPoint(layout(1), 1.25f, 1, "front of the first");
  ExpectPoint(layout(2), 3, 0.75f, "back of the turned one");
  ExpectPoint(layout(3), 3, 1.25f, "front of the turned one");
  EXPECT_FLOAT_EQ(marks[0]->GetStrokeWidth(), 0.1f);
  // Undoes the second command as a whole, its removal of the first set included; the next undo
  // takes away the first set too.
  History().Undo();
  ASSERT_EQ(OnLayer(kModuleMarkingsLayer).size(), 1u) << "the first set is back";
  History().Undo();
  EXPECT_TRUE(OnLayer(kModuleMarkingsLayer).empty());
}

// The only graphic is a plain square without the LED flag. Besides the unchanged history and
// count, the markings layer must not have been created, which an empty result from OnLayer would
// not show.
TEST_F(ModuleMarkingsTest, WithoutLEDLettersTheCommandsChangeNothing) {
  CGraphic plain;
  plain.Create(nullptr, nullptr, false);
  AddSquareLoop(*plain.Vecs, 0, 0, 1, 1);
  plain.RecalcBoundsDefault();
  Editor().AddPart(plain, false, false, 0);
  const int steps = History().GetPosition();
  const int graphics = GraphicCount();
  for (UINT id : {IDM_LED_CREATE_ROUTER_LAYER, IDM_LED_CREATE_MODULE_HOLES}) Command(id);
  EXPECT_EQ(History().GetPosition(), steps);
  EXPECT_EQ(GraphicCount(), graphics);
  EXPECT_EQ(Editor().GetLayerList().FindLayer(kModuleMarkingsLayer, false), nullptr);
}

TEST_F(ModuleMarkingsTest, ThreeMarkPointsGiveThreeCirclesPerModuleTurnedWithIt) {
  // The drawing goes into a global cache and this test does not take it out again, so its type has
  // a part number apart from the default MARK-1 the other letters use.
  const CLEDModule type = MarkModule("HOLE-3");
  auto drawing = std::make_unique<CLEDModuleDrawing>();
  drawing->Module.Assign(type);
  drawing->MarkCount = 3;
  drawing->MarkPts[0] = FPOINT(0.2f, 0);
  drawing->MarkPts[1] = FPOINT(-0.2f, 0);
  drawing->MarkPts[2] = FPOINT(0, 0.1f);
  drawing->MarkSizes[0] = drawing->MarkSizes[1] = 0.05f;
  drawing->MarkSizes[2] = 0.02f;
  // Has to be in the cache before the command runs, since the marks belong to the module's drawing
  // and not to the modules in the run.
  CLEDModuleDrawingCache::Global().Add(std::move(drawing));
  AddLetter("H", {{{1, 1, 0}, {3, 1, kPi / 2}}}, type);
  Command(IDM_LED_CREATE_MODULE_HOLES);
  std::vector<CGraphic*> holes = OnLayer(kModuleHolesLayer);
  ASSERT_EQ(holes.size(), 1u);
  // Two modules with three mark points each.
  EXPECT_EQ(holes[0]->Vecs->CountLoops(), 6);
  // The loops' centres: the mark points turned with each module.
  std::vector<FPOINT> centres;
  FRECT box;
  bool open = false;
  for (const VEC& v : Elements(holes[0])) {
    const FPOINT p = CBaseGraphic::GetLayoutPoint(holes[0], v.end);
    // Each loop's centre is found as the middle of the box round its end points: a start record
    // begins a new box, the following points widen it, and the end record stores the middle.
    if (v.flags & VT_START) {
      box.InitLBRT(p.x, p.y, p.x, p.y);
      open = true;
    }
    box.left = std::min(box.left, p.x);
    box.right = std::max(box.right, p.x);
    box.bottom = std::min(box.bottom, p.y);
    box.top = std::max(box.top, p.y);
    if (open && (v.flags & VT_END)) {
      centres.push_back(FPOINT((box.left + box.right) / 2, (box.top + box.bottom) / 2));
      open = false;
    }
  }
  // A quarter turn takes (x, y) to (-y, x). The third mark (0, 0.1) becomes (-0.1, 0), which on
  // the module at (3, 1) gives (2.9, 1); the first, (0.2, 0), gives (3, 1.2). The order is module
  // by module, then mark by mark.
  const FPOINT expected[] = {{1.2f, 1}, {0.8f, 1}, {1, 1.1f}, {3, 1.2f}, {3, 0.8f}, {2.9f, 1}};
  ASSERT_EQ(centres.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(centres[i].x, expected[i].x, 1e-3) << i;
    EXPECT_NEAR(centres[i].y, expected[i].y, 1e-3) << i;
  }
  EXPECT_FLOAT_EQ(holes[0]->GetStrokeWidth(), 0.001f);
}

// ---- Vector paths from modules.

int AnswerOK(CLayoutEditor&) { return IDOK; }
// Stands in for the dialog, so no modal window waits for input; the returned button id is all the
// answer it gives.
int AnswerCancel(CLayoutEditor&) { return IDCANCEL; }

// Three modules give three records: a start at 1 - 0.25, a curve to the middle module's centre and
// a curve to 3 + 0.25. Only the two ends of the path reach out to a module's end.
TEST_F(ModuleMarkingsTest, PathWithoutNotchesRunsFromTheFirstBackEndThroughTheCentres) {
  CGraphic* letter = AddLetter("P", {{{1, 1, 0}, {2, 1, 0}, {3, 1, 0}}});
  Globals.AddNotches = 0;
  Select(letter);
  SetPathFromModulesDialogRunner(&AnswerOK);
  const int steps = History().GetPosition();
  Command(IDM_LED_VECTOR_PATH_FROM_MODULES);
  EXPECT_EQ(History().GetPosition(), steps + 1);
  std::vector<CGraphic*> paths = OnLayer(kModulePathLayer);
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_STREQ(paths[0]->Name, "Module Path for 'P'");
  // The path is plain vector work and must not carry the letter's modules along.
  EXPECT_EQ(paths[0]->LEDParams.GetRunCount(), 0);
  const std::vector<VEC> e = Elements(paths[0]);
  ASSERT_EQ(e.size(), 3u);
  auto layout = [&](int i) { return CBaseGraphic::GetLayoutPoint(paths[0], e[i].end); };
  EXPECT_TRUE(e[0].flags & VT_START);
  ExpectPoint(layout(0), 0.75f, 1, "the first module's back end");
  EXPECT_TRUE(e[1].IsBezier());
  ExpectPoint(layout(1), 2, 1, "the second module's centre");
  EXPECT_TRUE(e[2].IsBezier());
  EXPECT_TRUE(e[2].flags & VT_END);
  ExpectPoint(layout(2), 3.25f, 1, "the third module's front end");
  History().Undo();
  EXPECT_TRUE(OnLayer(kModulePathLayer).empty());
}

TEST_F(ModuleMarkingsTest, NotchedMarksSitOnEveryModuleWithTheTipToTheRight) {
  CGraphic* letter = AddLetter("N", {{{1, 1, 0}, {2, 1, 0}, {3, 1, 0}}});
  Globals.AddNotches = 1;
  Globals.NotchLength = 0.25f;
  Globals.NotchModuleMarkLength = 0.5f;
  Select(letter);
  SetPathFromModulesDialogRunner(&AnswerOK);
  // Both ids make the same path.
  std::vector<std::vector<VEC>> made;
  for (UINT id : {IDM_LED_VECTOR_PATH_FROM_MODULES, IDM_LED_VECTOR_PATH_FROM_MODULES_NOTCHES}) {
    Select(letter);
    Command(id);
    std::vector<CGraphic*> paths = OnLayer(kModulePathLayer);
    ASSERT_EQ(paths.size(), 1u) << id;
    made.push_back(Elements(paths[0]));
    // Takes the path away again, so the second id starts from the same layout and the layer holds
    // one path on each pass.
    History().Undo();
  }
  // The first mark has four records, as the path starts at its Q2; the other two have five each,
  // with a curve leading to their Q1: 4 + 5 + 5 = 14. The tips therefore stand at 1, 6 and 11.
  ASSERT_EQ(made[0].size(), 14u);
  ASSERT_EQ(made[1].size(), made[0].size());
  for (std::size_t i = 0; i < made[0].size(); ++i) {
    EXPECT_EQ(made[1][i].flags, made[0][i].flags) << i;
    EXPECT_EQ(made[1][i].end, made[0][i].end) << i;
  }
  // The first mark at the first centre: start 0.05 behind it, the tip 0.25
  // to the right (-y), then 0.05 and 0.25 ahead.
  Select(letter);
  Command(IDM_LED_VECTOR_PATH_FROM_MODULES);
  CGraphic* path = OnLayer(kModulePathLayer).at(0);
  const std::vector<VEC> e = Elements(path);
  auto layout = [&](int i) { return CBaseGraphic::GetLayoutPoint(path, e[i].end); };
  EXPECT_TRUE(e[0].flags & VT_START);
  ExpectPoint(layout(0), 0.95f, 1, "Q2 of the first mark");
  ExpectPoint(layout(1), 1, 0.75f, "the first notch tip");
  ExpectPoint(layout(3), 1.25f, 1, "Q4 of the first mark");
  EXPECT_TRUE(e[4].IsBezier());
  // Half the mark length of 0.5 before the second centre: 2 - 0.25 = 1.75.
  ExpectPoint(layout(4), 1.75f, 1, "Q1 of the second mark");
  ExpectPoint(layout(6), 2, 0.75f, "the second notch tip");
  ExpectPoint(layout(11), 3, 0.75f, "the last notch tip, at the last centre");
  EXPECT_TRUE(e[13].flags & VT_END);
}

// Cancel is tried first, while the letter has no source points, and OK only after one has been
// added, so each refusal has a single cause. Neither may leave an undo step.
TEST_F(ModuleMarkingsTest, LettersFilledFromSourcePointsAndCancelGiveNoPath) {
  CGraphic* letter = AddLetter("S", {{{1, 1, 0}, {2, 1, 0}}});
  Select(letter);
  const int steps = History().GetPosition();
  SetPathFromModulesDialogRunner(&AnswerCancel);
  Command(IDM_LED_VECTOR_PATH_FROM_MODULES);
  EXPECT_TRUE(OnLayer(kModulePathLayer).empty());
  letter->LEDParams.Runs->SrcPts.push_back(FPOINT(0, 0));
  SetPathFromModulesDialogRunner(&AnswerOK);
  Command(IDM_LED_VECTOR_PATH_FROM_MODULES);
  EXPECT_TRUE(OnLayer(kModulePathLayer).empty());
  EXPECT_EQ(History().GetPosition(), steps);
}

// ---- Centred paths.

TEST_F(ModuleMarkingsTest, CornerModeTurnsARightAngleThroughTheDirectionLinesCrossing) {
  // The right angle has lines that cross, y = 0 and x = 2, and gives two records joined at the
  // corner. The U-turn's headings lie on y = 0 and y = 1, which never meet, so a single record has
  // to do.
  struct Case {
    const char* name;
    Placed second;
    int records;
  } cases[] = {
      {"right angle", {2, 2, kPi / 2}, 2},
      {"U-turn", {0, 1, kPi}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLEDModule a = MarkModule();
    CLEDModule b = MarkModule();
    a.SetPlacement(FPOINT(0, 0), 1, 0, 0, nullptr);
    b.SetPlacement(FPOINT(c.second.x, c.second.y), 1, c.second.heading, 0, nullptr);
    std::vector<BEZ> out;
    double rotation = 0;
    // The last argument turns corner mode on; the result is the number of curves, which the
    // indexing below relies on.
    ASSERT_EQ(CalcBezierPathFromModules(out, {&a, &b}, rotation, true), c.records);
    if (c.records == 2) {
      // The first module's exit (0.25, 0) and the second's entry (2, 1.75)
      // meet at (2, 0).
      ExpectPoint(out[0].p0, 0.25f, 0, "exit");
      ExpectPoint(out[0].p3, 2, 0, "corner");
      ExpectPoint(out[1].p0, 2, 0, "corner");
      ExpectPoint(out[1].p3, 2, 1.75f, "entry");
    } else {
      // Centre to centre, the handles on the line.
      ExpectPoint(out[0].p0, 0, 0, "start");
      ExpectPoint(out[0].p3, 0, 1, "end");
      EXPECT_NEAR(out[0].p1.x, 0, kTol);
      EXPECT_NEAR(out[0].p2.x, 0, kTol);
    }
    EXPECT_EQ(rotation, 0);
  }
}

TEST_F(ModuleMarkingsTest, ConvertingThreeRunsLeavesThreeOpenPathsAndUndoesInOneStep) {
  CGraphic* letter = AddLetter(
      "C", {{{1, 0.5f, 0}, {2, 0.5f, 0}}, {{1, 1, 0}, {2, 1, 0}}, {{1, 1.5f, 0}, {2, 1.5f, 0}}});
  // The letter's own outline is among the loops, so it is counted first and the three paths come
  // on top: 1 + 3 = 4 start records.
  const int before = letter->Vecs->CountLoops();
  Select(letter);
  const int steps = History().GetPosition();
  Command(IDM_LED_CONVERT_RUN_TO_CENTER_PATH);
  EXPECT_EQ(History().GetPosition(), steps + 1);
  EXPECT_EQ(letter->LEDParams.GetRunCount(), 0);
  EXPECT_FALSE(letter->Flags3 & PF3_LED);
  int open = 0;
  for (const VEC& v : Elements(letter))
    if ((v.flags & VT_START) && v.IsStart()) ++open;
  EXPECT_EQ(open, before + 3);
  // This one undo has to bring back all six modules and the LED flag, both of which the conversion
  // took away.
  History().Undo();
  EXPECT_EQ(letter->LEDParams.GetModuleCount(), 6);
  EXPECT_TRUE(letter->Flags3 & PF3_LED);
}

// ---- Single-run trimming.

class SingleRunTrimTest : public ModuleMarkingsTest {
 protected:
  // The letter: a plain 10 x 2 channel; the other LED graphic: a box inside
  // it over the spans; the single run: a line about y = 1 from x 1 to 9.
  void Build(const std::vector<std::pair<float, float>>& spans) {
    CGraphic l;
    l.Create(nullptr, nullptr, false);
    AddSquareLoop(*l.Vecs, 0, 0, 10, 2);
    l.RecalcBoundsDefault();
    letter = Editor().AddPart(l, false, false, 0);
    other = AddLetter("O", {{{1, 1, 0}}});
    other->Vecs->RemoveAll();
    // Each span becomes a box from y 0.2 to 1.8, inside the channel and across the run at y = 1.
    // The span (0.2, 4.8) gives a box 4.6 wide.
    for (const auto& span : spans)
      AddSquareLoop(*other->Vecs, span.first, 0.2f, span.second - span.first, 1.6f);
    other->RecalcBoundsDefault();
    single = AddLetter("S", {{{5, 1, 0}}});
    single->Vecs->RemoveAll();
    // Slightly rising, as a drawn run is: its resampling step follows its
    // height, which a flat line would not have.
    single->Vecs->AddVec(Start(1, 0.9f));
    single->Vecs->AddVec(Line(9, 1.1f, VT_END));
    // Set after AddLetter, which assigns the flags afresh; this bit alone tells the run from the
    // other LED graphic.
    single->LEDParams.Flags |= LEDF_SINGLE_RUN;
    single->RecalcBoundsDefault();
  }
  // The stretches of the trimmed run along x: first and last x of each path.
  std::vector<std::pair<float, float>> Stretches() {
    // A start record opens a pair with both values at its x, and each later record overwrites the
    // second, so the pair ends up with the path's first and last x.
    std::vector<std::pair<float, float>> out;
    for (const VEC& v : Elements(single)) {
      const FPOINT p = CBaseGraphic::GetLayoutPoint(single, v.end);
      if (v.flags & VT_START) out.emplace_back(p.x, p.x);
      if (!out.empty()) out.back().second = p.x;
    }
    return out;
  }
  // Compares addresses only and never reads through g, so it may be asked about a graphic that has
  // since been deleted.
  bool Present(CGraphic* g) {
    void* at = nullptr;
    while (CGraphic* each = Editor().GetNextGraphic(at))
      if (each == g) return true;
    return false;
  }

  // These point at graphics held by the layout; Build sets them, or the test itself after loading
  // a layout.
  CGraphic* letter = nullptr;
  CGraphic* other = nullptr;
  CGraphic* single = nullptr;
};

// The cut lies 0.3, the module's reach, beyond the box: 4.8 + 0.3 = 5.1 in the first case, 3.5 -
// 0.3 = 3.2 and 6.5 + 0.3 = 6.8 in the second. In the first case the run starts at x 1, already
// over the box, so nothing is left on that side.
TEST_F(SingleRunTrimTest, TheRunKeepsTheStretchesOutsideTheOtherGraphic) {
  struct Case {
    const char* name;
    std::vector<std::pair<float, float>> spans;
    std::vector<std::pair<float, float>> kept;
  } cases[] = {
      {"once", {{0.2f, 4.8f}}, {{5.1f, 9}}},
      {"twice", {{3.5f, 6.5f}}, {{1, 3.2f}, {6.8f, 9}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.spans);
    PairSingleRunWithLetter(Editor(), {other, single});
    // Stops the test here if the run was deleted, because Stretches reads through the pointer.
    ASSERT_TRUE(Present(single));
    const auto kept = Stretches();
    ASSERT_EQ(kept.size(), c.kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
      EXPECT_NEAR(kept[i].first, c.kept[i].first, 0.1) << i;
      EXPECT_NEAR(kept[i].second, c.kept[i].second, 0.1) << i;
    }
    // Clears the layout for the next case, whose Build adds three new graphics.
    for (CGraphic* g : {letter, other, single}) Editor().DeleteGraphic(g, false, false);
  }
}

TEST_F(SingleRunTrimTest, ARunWhollyOverTheOtherGraphicIsDeletedAndComesBackWithUndo) {
  Build({{0.2f, 9.8f}});
  // The pair is given the other way round from the test above; the run is recognised by its flag
  // and not by its place in the list.
  PairSingleRunWithLetter(Editor(), {single, other});
  EXPECT_FALSE(Present(single));
  History().Undo();
  Pump();
  int found = 0;
  void* at = nullptr;
  // Looked up by name, since the graphic brought back need not be at the address single still
  // holds. Exactly one match also rules out a duplicate.
  while (CGraphic* g = Editor().GetNextGraphic(at))
    if (std::strcmp(g->Name, "S") == 0) ++found;
  EXPECT_EQ(found, 1);
}

TEST_F(SingleRunTrimTest, MessagesEndTheCommandWithNothingChanged) {
  Build({{0.2f, 4.8f}});
  // With the flag off neither graphic is a single run; further down both carry it, so there is
  // none to trim against. Each call shows one message.
  single->LEDParams.Flags &= ~LEDF_SINGLE_RUN;
  PairSingleRunWithLetter(Editor(), {single, other});
  other->LEDParams.Flags |= LEDF_SINGLE_RUN;
  single->LEDParams.Flags |= LEDF_SINGLE_RUN;
  PairSingleRunWithLetter(Editor(), {single, other});
  ASSERT_EQ(MessageBoxScript::Shown().size(), 2u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, "No single run present - cannot continue.");
  EXPECT_EQ(MessageBoxScript::Shown()[1].text, "No non-single run present - cannot continue.");
  // Still the start and the one line Build drew.
  EXPECT_EQ(Elements(single).size(), 2u);
}

// The layout the single-run scenario opens: a channel 20 x 4, an LED graphic
// filled light orange over its left half and a single run along its middle,
// their modules of the shipped database so that the layout opens quietly.
// The run keeps the stretch over the channel's open right half, beyond the
// other graphic's reach.
TEST_F(SingleRunTrimTest, TheSingleRunLayoutOpensReadyForItsTrim) {
  const std::string fixture = FixturesFolder() + "/led/single-run.lm";
  // With the variable set the layout is built and saved first, and the test then goes on to load
  // that same file; otherwise it reads the stored one.
  if (std::getenv("LUMAFORM_WRITE_FIXTURES")) {
    CLEDModule shipped;
    CopyStr51(shipped.Brand, "SIGNLED");
    CopyStr51(shipped.Module_Name, "1-LED Blue");
    CopyStr51(shipped.Part_Number, "SL-1B");
    shipped.Length = 1.1f;
    shipped.Width = 0.45f;
    shipped.Color = RGB(0, 80, 255);
    Editor().SetLayoutSizeAndGrid(24, 10, 0.5f, 0.5f);
    // The view draws the modules: no outline graphic is stored with them.
    Globals.DrawLEDModulesOnDemand = 1;
    CGraphic l;
    l.Create(nullptr, nullptr, false);
    AddSquareLoop(*l.Vecs, 2, 3, 20, 4);
    l.SetName("channel");
    l.ClearFill();
    l.RecalcBoundsDefault();
    Editor().AddPart(l, false, false, 0);
    CGraphic* half = AddLetter("O", {{{4, 5, 0}, {6, 5, 0}, {8, 5, 0}, {10, 5, 0}}}, shipped);
    half->Vecs->RemoveAll();
    // Reaches from x 2.4 to 2.4 + 9.2 = 11.6, the edge the kept stretch is measured from at the
    // end.
    AddSquareLoop(*half->Vecs, 2.4f, 3.4f, 9.2f, 3.2f);
    half->SetFillColor(CColor6("", "", RGB(255, 220, 150)), 0);
    half->RecalcBoundsDefault();
    CGraphic* run = AddLetter("S", {{{12, 5, 0}, {16, 5, 0}, {20, 5, 0}}}, shipped);
    run->Vecs->RemoveAll();
    run->Vecs->AddVec(Start(3, 4.9f));
    run->Vecs->AddVec(Line(21, 5.1f, VT_END));
    run->LEDParams.Flags |= LEDF_SINGLE_RUN;
    run->ClearFill();
    run->RecalcBoundsDefault();
    ASSERT_EQ(SaveLayout(Editor(), fixture.c_str(), 7, 1, 1, 0, 1, 0, ""), 1);
    // Empties the editor after saving, so the three graphics counted below come from the file.
    Editor().BlankLayout(1);
  }
  ASSERT_TRUE(Editor().LoadLayout(fixture.c_str(), 0, 0));
  std::vector<CGraphic*> all;
  void* position = nullptr;
  while (CGraphic* g = Editor().GetNextGraphic(position)) all.push_back(g);
  ASSERT_EQ(all.size(), 3u);
  // Relies on the file keeping the order in which the graphics were added: channel, LED graphic,
  // run. The flag checks below confirm it before the trim.
  letter = all[0];
  other = all[1];
  single = all[2];
  EXPECT_FALSE(letter->Flags3 & PF3_LED);
  EXPECT_TRUE(other->IsLED());
  EXPECT_TRUE(single->LEDParams.Flags & LEDF_SINGLE_RUN);
  PairSingleRunWithLetter(Editor(), {other, single});
  ASSERT_TRUE(Present(single));
  // The run goes from x 3 to 21 and starts over the filled half, so a single stretch is left, on
  // the right.
  const auto kept = Stretches();
  ASSERT_EQ(kept.size(), 1u);
  // Kept from the other graphic's end (x 11.6) on by its module's reach.
  EXPECT_NEAR(kept[0].first, 11.6 + CLEDModule::GetMaxSpacing(other->LEDParams.Module), 0.3);
  EXPECT_NEAR(kept[0].second, 21, 0.3);
}

// The limit itself is not enough: 5 of 10 points is exactly half and finds nothing, 6 of 10 finds
// the channel.
TEST_F(SingleRunTrimTest, TheSourceLetterHoldsMoreThanHalfOfTheLEDGraphicsPoints) {
  Build({{0.2f, 4.8f}});
  struct Case {
    int inside;
    bool found;
  } cases[] = {{5, false}, {6, true}};
  for (const Case& c : cases) {
    // Ten points: so many inside the letter, the others far outside it.
    other->Vecs->RemoveAll();
    for (int i = 0; i < 10; ++i) {
      // Inside points run along y = 1 from x 1 in steps of 0.5, at most to 3.5; the others lie at
      // y 20 from x 25 or 26 on, clear of the 10 x 2 channel.
      const float x = i < c.inside ? 1.0f + i * 0.5f : 20.0f + i;
      other->Vecs->AddVec(VEC(i == 0 ? VT_START : VT_LINE, x, i < c.inside ? 1.0f : 20.0f));
    }
    other->RecalcBoundsDefault();
    // Compares with the channel itself, so a null result and a different graphic both count as not
    // found.
    EXPECT_EQ(FindSourceLetter(Editor(), *other, 0.5f) == letter, c.found) << c.inside;
  }
}

}  // namespace
