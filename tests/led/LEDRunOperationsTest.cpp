// Operations on runs and run collections: splitting off selected modules
// and at start modules, joining the modules of two runs, inserting and
// taking module stretches, the wire path through a run, the small run
// utilities and helpers, and the module maintenance of a letter's runs
// (stray modules, a new type, the database refresh, brand look-ups).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/undo/ActionHistory.h"
#include "geometry/curves/Lines.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/stores/GraphicPointList.h"
#include "led/LEDData.h"
#include "led/database/LEDModules.h"
#include "led/modules/LEDModuleDrawing.h"
#include "led/powersupplies/PowerSupplyUpdate.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "platform/files/Archive.h"
#include "tests/core/logs/TraceCapture.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/geometry/LetterShapes.h"

namespace {

CLEDModule Cell(float x, float y = 0) {
  CLEDModule m;
  m.Length = 0.5f;
  m.Width = 0.25f;
  m.Max_Center_To_Center = 1.0f;
  m.Watts = 0.72f;
  std::snprintf(m.Brand, sizeof m.Brand, "Acme");
  std::snprintf(m.Part_Number, sizeof m.Part_Number, "P-1");
  std::snprintf(m.Module_Name, sizeof m.Module_Name, "Cell");
  m.SetPlacement(FPOINT(x, y), 1, 0, x, nullptr);
  return m;
}

// A run along y = 0 from 0 to 10 with modules at the x positions.
CLEDRun& AddRunWith(CLEDRuns& runs, CGraphic* graphic, std::initializer_list<float> xs) {
  CLEDRun& run = runs.AddRun(std::make_unique<CLEDRun>());
  run.Graphic = graphic;
  run.AddPoint(FPOINT(0, 0), VT_START);
  run.AddPoint(FPOINT(10, 0), VT_LINE | VT_END);
  for (float x : xs) run.AddModule(Cell(x));
  return run;
}

std::vector<float> Xs(const CLEDRun& run) {
  std::vector<float> out;
  for (int k = 0; k < run.GetModuleCount(); ++k) out.push_back(run.GetModule(k)->x);
  return out;
}

TEST(LEDRunOperationsTest, RunUtilities) {
  // End flags: one run keeps them; of two, the first may start and the
  // last may end with a module.
  {
    CLEDRuns runs;
    CLEDRun& only = AddRunWith(runs, nullptr, {1});
    only.Flags = LR_NO_MOD_START | LR_NO_MOD_END;
    runs.ClearRunEndFlags();
    EXPECT_EQ(only.Flags, LR_NO_MOD_START | LR_NO_MOD_END);
    CLEDRun& last = AddRunWith(runs, nullptr, {2});
    last.Flags = LR_NO_MOD_START | LR_NO_MOD_END;
    runs.ClearRunEndFlags();
    EXPECT_EQ(only.Flags, LR_NO_MOD_END);
    EXPECT_EQ(last.Flags, LR_NO_MOD_START);
  }
  // Watts: each module once, whatever its Mult.
  {
    CLEDRuns runs;
    CLEDRun& run = AddRunWith(runs, nullptr, {1, 2, 3});
    run.GetModule(1)->Mult = 3;
    run.GetModule(2)->Mult = 5;
    EXPECT_NEAR(run.GetTotalWatts(), 2.16f, 1e-6);
    EXPECT_NEAR(runs.GetTotalWatts(), 2.16f, 1e-6);
    EXPECT_EQ(CLEDRun().GetTotalWatts(), 0);
  }
  // Taking runs with no offset moves nothing and empties the source.
  {
    CLEDRuns target, source;
    AddRunWith(source, nullptr, {1, 2});
    target.TakeRunsFrom(source, 0, 0);
    EXPECT_EQ(source.GetCount(), 0);
    ASSERT_EQ(target.GetCount(), 1);
    EXPECT_EQ(Xs(*target.GetAt(0)), (std::vector<float>{1, 2}));
    EXPECT_EQ(target.GetAt(0)->RunPts[1], FPOINT(10, 0));
  }
  // Taken into a graphic: start marks, the owner, only runs worth keeping.
  {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    CLEDRuns target, source;
    CLEDRun& kept = AddRunWith(source, nullptr, {1, 2});
    source.AddRun(std::make_unique<CLEDRun>());  // no point, no module
    target.TakeRunsFrom(source, 1, 0, &g);
    EXPECT_EQ(source.GetCount(), 0);
    ASSERT_EQ(target.GetCount(), 1);
    EXPECT_EQ(target.GetAt(0), &kept);
    EXPECT_EQ(kept.Graphic, &g);
    EXPECT_TRUE(kept.GetModule(0)->IsRunStart());
    EXPECT_EQ(Xs(kept), (std::vector<float>{2, 3}));
  }
  // A graphic given its own runs keeps them as they are; detached runs are
  // the caller's.
  {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.LEDParams.Runs = new CLEDRuns();
    AddRunWith(*g.LEDParams.Runs, &g, {1});
    CLEDRuns* own = g.LEDParams.Runs;
    g.SetLEDRuns(own);
    EXPECT_EQ(g.LEDParams.Runs, own);
    EXPECT_EQ(own->GetModuleCount(), 1);
    std::unique_ptr<CLEDRuns> detached = g.LEDParams.DetachRuns();
    EXPECT_EQ(detached.get(), own);
    EXPECT_EQ(g.LEDParams.Runs, nullptr);
  }
  // The graphic's modules with their owners, counted once.
  {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    std::vector<CLEDModule*> out;
    EXPECT_EQ(g.LEDParams.CollectModulesWithOwner(out), 0);
    g.LEDParams.Runs = new CLEDRuns();
    CLEDRun& a = AddRunWith(*g.LEDParams.Runs, &g, {1, 2});
    CLEDRun& b = AddRunWith(*g.LEDParams.Runs, &g, {3});
    b.GetModule(0)->Run = nullptr;
    EXPECT_EQ(g.LEDParams.CollectModulesWithOwner(out), 3);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0]->GetRun(), &a);
    EXPECT_EQ(out[2]->GetRun(), &b);
    g.LEDParams.SetModuleMult(4);
    EXPECT_EQ(out[1]->Mult, 4);
  }
}

TEST(LEDRunOperationsTest, LoadFigures) {
  const struct {
    float watts, margin, load, usable, fraction;
  } cases[] = {
      {60, 12, 36, 48, 0.75f},
      {60, 0, 0, 60, 0},
      {10, 10, 0, 0, 0},  // no usable watts and no load
      {10, 12, 5, -2, std::numeric_limits<float>::infinity()},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(testing::Message() << t.watts << " " << t.margin << " " << t.load);
    CLEDPowerSupply supply;
    supply.Watts = t.watts;
    supply.Margin = t.margin;
    supply.Load = t.load;
    EXPECT_FLOAT_EQ(supply.GetUsableWatts(), t.usable);
    EXPECT_EQ(supply.GetLoadFraction(), t.fraction);
  }
}

TEST(LEDRunOperationsTest, SplitAtStartModules) {
  const struct {
    std::vector<int> starts;
    std::vector<std::vector<float>> runs;
  } cases[] = {
      {{0}, {{1, 2, 3, 4, 5, 6, 7}}},
      {{0, 3, 5}, {{1, 2, 3}, {4, 5}, {6, 7}}},
  };
  for (const auto& t : cases) {
    CLEDRuns runs;
    CLEDRun& run = AddRunWith(runs, nullptr, {1, 2, 3, 4, 5, 6, 7});
    for (int k : t.starts) run.GetModule(k)->ChangeFlags(LED_MOD_START, true);
    run.SplitAtStartModules(runs);
    ASSERT_EQ(runs.GetCount(), static_cast<int>(t.runs.size()));
    for (int r = 0; r < runs.GetCount(); ++r) {
      EXPECT_EQ(Xs(*runs.GetAt(r)), t.runs[r]);
      for (int k = 0; k < runs.GetAt(r)->GetModuleCount(); ++k)
        EXPECT_EQ(runs.GetAt(r)->GetModule(k)->GetRun(), runs.GetAt(r));
    }
  }
}

// A ring cut in two: each piece keeps only the stretch of the path its
// modules stand on, so that neither piece still closes on itself, as the
// whole ring did, and the two stretches meet halfway between the modules
// either side of the cut.
TEST(LEDRunOperationsTest, ASplitRunHandsEachPieceItsOwnPath) {
  const std::vector<FPOINT> ring = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  const std::vector<FPOINT> places = {{2, 0}, {8, 0}, {10, 4}, {10, 9}, {5, 10}, {0, 6}, {0, 2}};
  for (int k : {1, 3, 6}) {
    CLEDRun run;
    for (std::size_t i = 0; i < ring.size(); ++i)
      run.AddPoint(ring[i], i == 0 ? VT_START : VT_LINE);
    for (const FPOINT& p : places) run.AddModule(Cell(p.x, p.y));
    std::unique_ptr<CLEDRun> rest = run.SplitOffFrom(k);
    ASSERT_NE(rest, nullptr) << k;
    ASSERT_EQ(run.PTFlags.size(), run.RunPts.size()) << k;
    ASSERT_EQ(rest->PTFlags.size(), rest->RunPts.size()) << k;
    const FPOINT& a = places[static_cast<std::size_t>(k - 1)];
    const FPOINT& b = places[static_cast<std::size_t>(k)];
    EXPECT_EQ(run.RunPts.front(), ring.front()) << k;
    EXPECT_EQ(rest->RunPts.back(), ring.back()) << k;
    EXPECT_EQ(run.RunPts.back(), rest->RunPts.front()) << k;
    const FPOINT cut = run.RunPts.back();
    EXPECT_NEAR(cut.DistanceTo(a), cut.DistanceTo(b), 1.5) << k;
    EXPECT_LT(cut.DistanceTo(a), a.DistanceTo(b)) << k;
    EXPECT_GT(run.RunPts.front().DistanceTo(run.RunPts.back()), 1.0) << k;
    EXPECT_GT(rest->RunPts.front().DistanceTo(rest->RunPts.back()), 1.0) << k;
    for (const CLEDRun* piece : {&run, rest.get()})
      for (int i = 0; i < piece->GetModuleCount(); ++i)
        EXPECT_LT(DistanceToPolyline(piece->GetModule(i)->GetCenter(), piece->RunPts), 1e-4)
            << k << ": module " << i << " of its piece";
  }
}

TEST(LEDRunOperationsTest, SelectedModulesSplitOffWhereNoWireReaches) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  CLEDRuns runs;
  // Modules one spacing apart, and five spacings from 3 to 8 and from 1
  // to 6 (the modules left when the selected ones go).
  CLEDRun& run = AddRunWith(runs, &g, {1, 2, 3, 8, 9, 6});
  for (int k : {1, 2, 3, 4}) run.GetModule(k)->SetSelected(true);
  CLEDPowerSupply supply;
  supply.Watts = 30;
  supply.Link = {5, 1};
  runs.SplitOffSelectedModules(&g, &supply);
  // The selected modules 2, 3 and 8, 9 are runs of their own, as are the
  // modules left, 1 and 6, which no wire joins.
  std::vector<std::vector<float>> got;
  for (int r = 0; r < runs.GetCount(); ++r) got.push_back(Xs(*runs.GetAt(r)));
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::vector<float>>{{1}, {2, 3}, {6}, {8, 9}}));
  for (int r = 0; r < runs.GetCount(); ++r) {
    const CLEDRun& each = *runs.GetAt(r);
    EXPECT_EQ(each.SourceLoopNum, r + 1);
    const bool selected = each.GetModule(0)->IsSelected();
    // The supply goes to the first run split off.
    if (selected && each.GetModule(0)->x == 2) EXPECT_EQ(each.PowerSupply.Link, supply.Link);
    if (!selected) EXPECT_FALSE(each.HasPowerSupply());
  }
  runs.SelectOnly(runs.GetAt(0)->GetModule(0));
  EXPECT_EQ(runs.GetModuleList().size(), 6u);
  int selected = 0;
  for (CLEDModule* m : runs.GetModuleList()) selected += m->IsSelected();
  EXPECT_EQ(selected, 1);
}

TEST(LEDRunOperationsTest, SemiAutoTranslateFollowsThePathWithinItsEnds) {
  CLEDRuns runs;
  CLEDRun& run = AddRunWith(runs, nullptr, {5});
  CLEDModule& m = *run.GetModule(0);
  m.forward_angle = 0.25;
  FPOINT out(-1, -1);
  const struct {
    FPOINT delta;
    bool found;
  } cases[] = {{{-6, 0.5f}, false}, {{6, -0.5f}, false}, {{2, 0.5f}, true}};
  for (const auto& t : cases) {
    SCOPED_TRACE(t.delta.x);
    m.forward_angle = 0.25;
    EXPECT_EQ(m.SemiAutoTranslate(t.delta, out), t.found);
    if (t.found) {
      EXPECT_FLOAT_EQ(out.x, 7);
      EXPECT_NEAR(out.y, 0, 1e-6);
      EXPECT_DOUBLE_EQ(m.forward_angle, 0);
    } else {
      EXPECT_DOUBLE_EQ(m.forward_angle, 0.25);
    }
  }
  CLEDModule loose = Cell(1);
  EXPECT_FALSE(loose.SemiAutoTranslate(FPOINT(1, 0), out));
}

TEST(LEDRunOperationsTest, AnEmptyPointListReadsEmptyAndIsTraced) {
  CLEDRuns runs;
  CArchive store(CArchive::store);
  runs.Serialize(store);
  TraceCapture trace;
  CLEDRuns read;
  read.SrcPts.push_back(FPOINT(1, 1));
  CArchive load(store.Bytes().data(), store.Bytes().size());
  read.Serialize(load);
  EXPECT_TRUE(read.SrcPts.empty());
  EXPECT_NE(TraceCapture::Connection().find("Serialize read: 0 count"), std::string::npos);
}

TEST(LEDRunOperationsTest, ModuleAndGraphicHelpers) {
  CLEDModule a = Cell(1);
  EXPECT_TRUE(a.HasIdentity());
  a.Part_Number[0] = 0;
  EXPECT_FALSE(a.HasIdentity());

  CGraphic g;
  g.Create(nullptr, nullptr, false);
  EXPECT_FALSE(CGraphic::UsesNewFlow(nullptr));
  g.TogglePF4Flags(PF4_USE_NEW_FLOW | PF4_LED_RADIUS_CORNERS);
  EXPECT_TRUE(CGraphic::UsesNewFlow(&g));
  EXPECT_TRUE(CGraphic::HasRadiusCorners(&g));
  EXPECT_FALSE(CGraphic::PlacesModulesAtCorners(&g));
  // One of the bits set: both go.
  g.TogglePF4Flags(PF4_USE_NEW_FLOW | PF4_PLACE_MODULES_AT_CORNERS);
  EXPECT_FALSE(CGraphic::UsesNewFlow(&g));
  EXPECT_FALSE(CGraphic::PlacesModulesAtCorners(&g));
  EXPECT_TRUE(CGraphic::HasRadiusCorners(&g));
}

TEST(LEDRunOperationsTest, BrandLookUpsIgnoreCase) {
  ASSERT_FALSE(LEDBrandTable().empty());
  const LEDBrandRow& row = LEDBrandTable().front();
  std::string lowerCode = row.code, lowerName = row.name;
  for (char& c : lowerCode) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (char& c : lowerName) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(BrandNameFromKey(lowerCode), row.name);
  EXPECT_EQ(BrandKeyFromName(lowerName), row.code);
  EXPECT_EQ(BrandKeyFromName("b & d group"), "BDGROUP");
  EXPECT_EQ(BrandNameFromKey("bdgroup"), "B & D Group");
  EXPECT_EQ(BrandNameFromKey("NOSUCHBRAND"), "");
  EXPECT_EQ(BrandKeyFromName("No Such Brand"), "");
}

// A letter: the square 0 .. 4, with a run of four modules inside it.
struct StrayFixture {
  CGraphic g;
  StrayFixture() {
    g.Create(nullptr, nullptr, false);
    AddSquare(*g.Vecs, 0, 0, 4);
    g.LEDParams.Runs = new CLEDRuns();
    CLEDRun& run = AddRunWith(*g.LEDParams.Runs, &g, {1, 2, 3});
    run.AddModule(Cell(2, 3));
  }
  CLEDRuns& Runs() { return *g.LEDParams.Runs; }
};

TEST(LEDRunOperationsTest, StrayModulesGoInOneUndoStep) {
  {
    CActionHistory history;
    StrayFixture inside;
    for (auto& m : inside.Runs().GetModuleList()) m->y = 1;
    EXPECT_EQ(inside.g.LEDParams.RemoveStrayModules(&inside.g, true), 0);
    EXPECT_EQ(inside.g.LEDParams.RemoveStrayModules(&inside.g, false), 0);
    EXPECT_EQ(history.GetSize(), 0);
  }
  {
    CActionHistory history;
    StrayFixture letter;
    for (auto& m : letter.Runs().GetModuleList()) m->y = 1;
    letter.Runs().GetAt(0)->GetModule(0)->x = -3;
    letter.Runs().GetAt(0)->GetModule(3)->y = 9;
    EXPECT_EQ(letter.g.LEDParams.RemoveStrayModules(&letter.g, true), 2);
    EXPECT_EQ(letter.Runs().GetModuleCount(), 2);
    ASSERT_EQ(history.GetSize(), 1);
    history.Undo();
    ASSERT_EQ(letter.Runs().GetModuleCount(), 4);
    EXPECT_EQ(letter.Runs().GetAt(0)->GetModule(0)->x, -3);
    EXPECT_EQ(letter.Runs().GetAt(0)->GetModule(3)->y, 9);
    history.Redo();
    EXPECT_EQ(letter.Runs().GetModuleCount(), 2);
  }
  {
    CActionHistory history;
    StrayFixture letter;
    letter.Runs().GetAt(0)->GetModule(0)->x = -3;
    EXPECT_EQ(letter.g.LEDParams.RemoveStrayModules(&letter.g, false), 1);
    EXPECT_EQ(history.GetSize(), 0);
  }
}

TEST(LEDRunOperationsTest, ANewTypeKeepsThePlacementAndTheDatabaseRefreshesKnownTypes) {
  CLEDRuns runs;
  CLEDRun& run = AddRunWith(runs, nullptr, {1, 2});
  CLEDModule& old = *run.GetModule(1);
  old.y = 0.5f;
  old.forward_angle = 0.3;
  old.rotation_angle = 0.1;
  old.flags |= LED_MOD_SELECTED | LED_MOD_START;
  old.spacing_adjust = 1.2f;
  old.user_cc_spacing = 0.9f;
  old.pos_on_run = 2;
  // The replaced module is freed: its flag word is kept to compare.
  const auto oldFlags = old.flags;
  CLEDModule type = Cell(0);
  std::snprintf(type.Brand, sizeof type.Brand, "RefreshCo");
  std::snprintf(type.Part_Number, sizeof type.Part_Number, "R-%d", 7);
  type.Length = 1.25f;
  type.Watts = 1.1f;
  type.pos_on_run = 0;
  EXPECT_EQ(runs.ReplaceModuleType(type), 1);
  const CLEDModule& now = *run.GetModule(1);
  EXPECT_STREQ(now.Brand, "RefreshCo");
  EXPECT_EQ(now.Length, 1.25f);
  EXPECT_EQ(now.x, 2);
  EXPECT_EQ(now.y, 0.5f);
  EXPECT_EQ(now.forward_angle, 0.3);
  EXPECT_EQ(now.rotation_angle, 0.1);
  EXPECT_EQ(now.flags, oldFlags);
  EXPECT_EQ(now.spacing_adjust, 1.2f);
  EXPECT_EQ(now.user_cc_spacing, 0.9f);
  EXPECT_EQ(now.pos_on_run, 0);
  EXPECT_EQ(now.Run, nullptr);

  // The type the database does not have keeps its values; once it has a
  // row, the placed modules take the row's sizes and electrical values.
  runs.RefreshModulesFromDatabase();
  EXPECT_EQ(run.GetModule(0)->Length, 1.25f);
  CLEDModule row = type;
  row.Length = 2;
  row.Width = 0.75f;
  row.Watts = 3;
  row.LEDs = 6;
  GetLEDModules().Add(row);
  runs.RefreshModulesFromDatabase();
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(run.GetModule(k)->Length, 2);
    EXPECT_EQ(run.GetModule(k)->Width, 0.75f);
    EXPECT_EQ(run.GetModule(k)->Watts, 3);
    EXPECT_EQ(run.GetModule(k)->LEDs, 6);
  }
  EXPECT_EQ(run.GetModule(1)->x, 2);
}

// Two open loops along y = 0: 0 .. 5 and start .. 10.
void AddTwoOpenLoops(VECLIST& list, float start) {
  list.AddVec(Start(0, 0));
  list.AddVec(Line(5, 0, VT_END));
  list.AddVec(Start(start, 0));
  list.AddVec(Line(10, 0, VT_END));
}

TEST(LEDRunOperationsTest, JoinDisplayOfLoopEndsStrictlyNearerThanTheLimit) {
  const struct {
    float start;  // of the second loop
    int lines;
  } cases[] = {{8.0f, 0}, {7.5f, 1}, {9.0f, 0}};
  for (const auto& t : cases) {
    SCOPED_TRACE(t.start);
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    AddTwoOpenLoops(*g.Vecs, t.start);
    g.LEDParams.RunGapUsed = 2.5;  // limit 3
    EXPECT_EQ(CLEDRuns::AutoJoinRuns(&g, nullptr), t.lines);
  }
  // One loop: its own ends are never joined.
  CGraphic one;
  one.Create(nullptr, nullptr, false);
  AddSquare(*one.Vecs, 0, 0, 1);
  one.LEDParams.RunGapUsed = 10;
  EXPECT_EQ(CLEDRuns::AutoJoinRuns(&one, nullptr), 0);
}

TEST(LEDRunOperationsTest, AnEndIsPulledBackAlongItsLoop) {
  const struct {
    FPOINT other;
    double gap, r;
    FPOINT end;
    int elements;
  } cases[] = {
      {{5.2f, 0}, 1, 0.5, {4.1f, 0}, 3},  // the last segment shortened
      {{5, 0}, 1, 1, {3.5f, 0}, 2},       // the last one removed, the one before shortened
      {{9, 0}, 1, 0.5, {5, 0}, 3},        // far enough: nothing
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.other.x);
    VECLIST list("VEC");
    list.AddVec(Start(0, 0));
    list.AddVec(Line(4, 0));
    VEC* end = list.AddVec(Line(5, 0, VT_END));
    VEC* now = list.PullBackEnd(end, t.other, t.gap, t.r);
    EXPECT_EQ(list.GetCount(), t.elements);
    EXPECT_EQ(now, list.GetLast());
    EXPECT_TRUE(now->IsEnd());
    EXPECT_NEAR(now->end.x, t.end.x, 1e-5);
  }
}

TEST(LEDRunOperationsTest, SupplyGraphicsDetachedAndCounted) {
  CGraphic supply, letter;
  supply.Create(nullptr, nullptr, false);
  letter.Create(nullptr, nullptr, false);
  supply.LEDParams.PowerSupply.Watts = 60;
  supply.LEDParams.PowerSupply.Link = {3, 1};
  letter.LEDParams.Runs = new CLEDRuns();
  CLEDRuns& runs = *letter.LEDParams.Runs;
  CLEDRun& fed = AddRunWith(runs, &letter, {1, 2});
  CLEDRun& other = AddRunWith(runs, &letter, {4});
  fed.SetPowerSupply(&supply, false, true);
  other.PowerSupply.Watts = 20;
  other.PowerSupply.Link = {9, 1};
  EXPECT_EQ(runs.DetachPowerSupply(&supply), 2);
  EXPECT_EQ(fed.PowerSupplyGraphic, nullptr);
  EXPECT_FALSE(fed.HasPowerSupply());
  EXPECT_EQ(other.PowerSupply.Watts, 20);
}

// The appends of the placement: the module belongs to the run, a copy
// brings its power-supply record along and leaves the source alone.
TEST(LEDRunOperationsTest, AppendedModulesBelongToTheRun) {
  CLEDRuns runs;
  CLEDRun& run = AddRunWith(runs, nullptr, {1});
  auto owned = std::make_unique<CLEDModule>(Cell(2));
  CLEDModule* raw = owned.get();
  CLEDModule& appended = run.AppendModule(std::move(owned));
  EXPECT_EQ(&appended, raw);
  EXPECT_EQ(appended.GetRun(), &run);
  CLEDModule source = Cell(3);
  source.PowerSupply.Link = {7, 1};
  source.PowerSupply.Watts = 40;
  CLEDModule& copy = run.AddModuleCopy(source);
  EXPECT_NE(&copy, &source);
  EXPECT_EQ(copy.GetRun(), &run);
  EXPECT_EQ(copy.PowerSupply.Link, source.PowerSupply.Link);
  EXPECT_EQ(source.GetRun(), nullptr);
  EXPECT_EQ(Xs(run), (std::vector<float>{1, 2, 3}));
}

// Every run of a letter goes to the supply with its modules; a letter
// without runs is left alone.
TEST(LEDRunOperationsTest, ALettersRunsAttachToOneSupply) {
  CGraphic supply, letter, bare;
  supply.Create(nullptr, nullptr, false);
  letter.Create(nullptr, nullptr, false);
  bare.Create(nullptr, nullptr, false);
  supply.LEDParams.PowerSupply.Watts = 60;
  supply.LEDParams.PowerSupply.Link = {3, 1};
  letter.LEDParams.Runs = new CLEDRuns();
  CLEDRun& a = AddRunWith(*letter.LEDParams.Runs, &letter, {1, 2});
  CLEDRun& b = AddRunWith(*letter.LEDParams.Runs, &letter, {4});
  b.PowerSupply.Watts = 20;
  b.PowerSupply.Link = {9, 1};
  letter.LEDParams.AttachRunsToPowerSupply(&supply);
  for (CLEDRun* run : {&a, &b}) {
    EXPECT_EQ(run->PowerSupplyGraphic, &supply);
    EXPECT_EQ(run->PowerSupply.Link, supply.LEDParams.PowerSupply.Link);
    for (int k = 0; k < run->GetModuleCount(); ++k)
      EXPECT_EQ(run->GetModule(k)->PowerSupply.Link, supply.LEDParams.PowerSupply.Link);
  }
  bare.LEDParams.AttachRunsToPowerSupply(&supply);
  EXPECT_EQ(bare.LEDParams.Runs, nullptr);
}

// A drawing counts for the wires only when its entry and exit differ.
TEST(LEDRunOperationsTest, ADrawingWithOneWirePointIsNotUsedForWires) {
  CLEDModuleDrawing drawing;
  CLEDModule m = Cell(5);
  m.ModuleDrawing = &drawing;
  drawing.WireIn = drawing.WireOut = FPOINT(0.1f, 0);
  EXPECT_FALSE(drawing.HasDistinctWirePoints());
  EXPECT_FALSE(m.GetDrawing());
  drawing.WireIn = FPOINT(-0.2f, 0);
  EXPECT_TRUE(drawing.HasDistinctWirePoints());
  EXPECT_TRUE(m.GetDrawing());
}

}  // namespace

TEST(LEDRunOperationsTest, TranslatedItemsMoveOnlyAtScaleOne) {
  struct Case {
    float scale;
    float movedX;
  };
  for (const Case& c : {Case{1.0f, 3.0f}, Case{2.0f, 1.0f}}) {
    SCOPED_TRACE(c.scale);
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    CLEDRuns runs;
    LINESEG row;
    row.InitPoints(FPOINT(1, 1), FPOINT(2, 1));
    runs.SetChannelData({row}, row, true);
    runs.Slices = {row};
    g.SetLEDRuns(&runs);
    g.scale = c.scale;
    // The graphic's anchored points move with it; another graphic's stay.
    CGraphic other;
    other.Create(nullptr, nullptr, false);
    GraphicPointList& anchored = GraphicPointList::Global();
    anchored.Add(&g, FPOINT(1, 1));
    anchored.Add(&other, FPOINT(1, 1));
    g.TranslateLEDs(2, 5);
    const CLEDRuns& moved = *g.LEDParams.Runs;
    EXPECT_EQ(moved.ParallelLines[0].start.x, c.movedX);
    EXPECT_EQ(moved.Slices[0].end.x, c.movedX + 1);
    EXPECT_EQ(moved.GuideLine.start.y, c.scale == 1.0f ? 6.0f : 1.0f);
    const std::vector<FPOINT> mine = anchored.PointsOf(&g);
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0].x, c.movedX);
    EXPECT_EQ(mine[0].y, c.scale == 1.0f ? 6.0f : 1.0f);
    EXPECT_EQ(anchored.PointsOf(&other)[0].x, 1.0f);
    anchored.RemoveGraphic(&g);
    anchored.RemoveGraphic(&other);
  }
}

TEST(LEDRunOperationsTest, AnchoredPointsMoveWithoutRunsAndGoWithTheirGraphic) {
  GraphicPointList& anchored = GraphicPointList::Global();
  {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    anchored.Add(&g, FPOINT(0, 0));
    anchored.Add(&g, FPOINT(4, 4));
    // A graphic without LED runs still carries its anchored points.
    g.TranslateLEDs(-1, 2);
    const std::vector<FPOINT> points = anchored.PointsOf(&g);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].x, -1.0f);
    EXPECT_EQ(points[1].y, 6.0f);
    EXPECT_EQ(anchored.Entries().size(), 2u);
  }
  // Destroying the graphic dropped its entries.
  EXPECT_TRUE(anchored.Entries().empty());
}
