// Building a graphic's runs from its outline and filling them with
// modules: where the source path breaks, which loop and letter each run
// belongs to, and the regeneration of a graphic's LED data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/GeomConstants.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/LEDData.h"
#include "led/modules/ModuleTexts.h"
#include "led/runs/LEDRuns.h"
#include "services/settings/GlobalSettings.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/geometry/LetterShapes.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"
#include "tests/support/TestPaths.h"

namespace {

CLEDModule FixtureModule() {
  CLEDModule m;
  m.Length = 2;
  m.Width = 0.5f;
  m.Max_Center_To_Center = 3;
  CopyStr51(m.Brand, "Maker");
  CopyStr51(m.Part_Number, "P-1");
  CopyStr51(m.Module_Name, "Cell");
  return m;
}

// The runs of the outline as the graphic's LED data builds them.
std::unique_ptr<CLEDRuns> RunsOf(VECLIST& outline, CGraphic* graphic, const char* name = "") {
  VECLIST* lines = outline.ConvertToLines(0.017453292f, 32, nullptr, true, false);
  auto runs = CLEDRuns::CLEDRunsFor(graphic, lines, name, 30.0, 0);
  VECLIST::Destroy(lines);
  return runs;
}

void AddSquareLoop(VECLIST& list, float size) { AddSquare(list, 0, 0, size); }

// An open path of three segments of 5, turning by the angle twice.
void AddBentPath(VECLIST& list, double degrees) {
  const double a = degrees * kPi / 180;
  const FPOINT p1(5, 0);
  const FPOINT p2(static_cast<float>(5 + 5 * std::cos(a)), static_cast<float>(5 * std::sin(a)));
  const FPOINT p3(static_cast<float>(p2.x + 5 * std::cos(2 * a)),
                  static_cast<float>(p2.y + 5 * std::sin(2 * a)));
  AddLoop(list, FPOINT(0, 0), {Line(p1.x, p1.y), Line(p2.x, p2.y), Line(p3.x, p3.y)});
}

// "A B" typed as a text graphic in the default font, 10 high (scale 1),
// from the program's own font folder.
std::unique_ptr<CGraphic> TypedAB() {
  const std::string fonts = Globals.FontsPath;
  Globals.FontsPath = (std::filesystem::path(DefaultDataFolder()) / "Fonts").string();
  auto g = std::make_unique<CGraphic>();
  TEXTDEF def;
  std::strcpy(def.FontName, Globals.CurFont);
  std::strcpy(def.Text, "A B");
  def.Height = 10;
  def.CharSpacing = 0;
  def.FlagBits = PF_NEWSPACING;
  const int made = CTextEngine::Instance().CreateText(g.get(), def, nullptr, 1);
  Globals.FontsPath = fonts;
  if (made != 1) return nullptr;
  return g;
}

TEST(LEDRunsBuildTest, SourcePathsBreakWhereTheyShould) {
  struct Case {
    const char* name;
    void (*build)(VECLIST&);
    DWORD pf4;
    int runs;
  } cases[] = {
      {"square: every corner", [](VECLIST& l) { AddSquareLoop(l, 10); }, 0, 4},
      {"square in the new flow", [](VECLIST& l) { AddSquareLoop(l, 10); }, PF4_USE_NEW_FLOW, 1},
      {"square in the new flow with corners", [](VECLIST& l) { AddSquareLoop(l, 10); },
       PF4_USE_NEW_FLOW | PF4_PLACE_MODULES_AT_CORNERS, 4},
      {"circle: 1-degree chords", [](VECLIST& l) { letter_shapes::AddCircle(l, FPOINT(0, 0), 3); },
       0, 1},
      {"exactly 30 degrees", [](VECLIST& l) { AddBentPath(l, 30); }, 0, 1},
      {"31 degrees", [](VECLIST& l) { AddBentPath(l, 31); }, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGraphic graphic;
    graphic.AddPF4Flags(c.pf4);
    VECLIST outline;
    c.build(outline);
    auto runs = RunsOf(outline, &graphic);
    ASSERT_EQ(runs->GetCount(), c.runs);
    EXPECT_TRUE(runs->GetAt(0)->IsStartRun());
    EXPECT_TRUE(runs->GetLastRun()->IsEndRun());
    // Runs split at a corner share the corner point.
    for (int i = 1; i < runs->GetCount(); ++i)
      EXPECT_EQ(runs->GetAt(i)->RunPts.front(), runs->GetAt(i - 1)->RunPts.back());
  }
}

TEST(LEDRunsBuildTest, ACounterStartsARunOfItsOwnLoop) {
  CGraphic graphic;
  VECLIST outline;
  AddLetterO(outline);
  auto runs = RunsOf(outline, &graphic);
  ASSERT_GE(runs->GetCount(), 2);
  EXPECT_EQ(runs->GetAt(0)->SourceLoopNum, 1);
  const CLEDRun* counter = nullptr;
  for (int i = 0; i < runs->GetCount() && !counter; ++i)
    if (runs->GetAt(i)->SourceLoopNum == 2) counter = runs->GetAt(i);
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(runs->GetLastRun()->SourceLoopNum, 2);
  EXPECT_TRUE(counter->TestFlag(LR_NUMBERED));
  ASSERT_GE(counter->GetPointCount(), 2);
  EXPECT_EQ(counter->RunPts[0], counter->RunPts[1]) << "the start point twice";
  EXPECT_TRUE(counter->IsStartRun());
}

TEST(LEDRunsBuildTest, LettersComeFromTheNameSkippingBlanks) {
  const std::unique_ptr<CGraphic> typed = TypedAB();
  ASSERT_TRUE(typed && typed->Vecs);
  EXPECT_STREQ(CBaseGraphic::GetNameSafe(typed.get()), "A B");
  auto runs = RunsOf(*typed->Vecs, typed.get(), CBaseGraphic::GetNameSafe(typed.get()));
  std::string letters;
  for (int i = 0; i < runs->GetCount(); ++i) {
    char letter[10] = {};
    if (runs->GetAt(i)->GetLetter(letter))
      letters += letter;
    else
      letters += '-';
  }
  // The "A" gives its outline and its counter, the "B" three loops; the
  // blank between them is no letter.
  EXPECT_EQ(letters.front(), 'A');
  EXPECT_EQ(letters.back(), 'B');
  EXPECT_EQ(letters.find('-'), std::string::npos) << letters;
  EXPECT_EQ(letters.find_first_of('B'), letters.find_last_of('A') + 1) << letters;
  EXPECT_TRUE(runs->GetAt(0)->TestFlag(LR_NEW_LETTER));
  EXPECT_EQ(runs->GetLastRun()->SourceLoopNum, 5);
}

TEST(LEDRunsBuildTest, EmptySourcesGiveNoRuns) {
  CGraphic graphic;
  for (int points : {0, 1}) {
    VECLIST lines;
    if (points) lines.AddVec(VEC(VT_START, 1, 1));
    auto runs = CLEDRuns::CLEDRunsFor(&graphic, &lines, "", 30.0, 0);
    EXPECT_EQ(runs->GetCount(), 0);
    float gap = 0;
    EXPECT_EQ(runs->CreateModules(gap, &graphic, FixtureModule()), 0);
  }
}

// An LED letter of the outline with the fixture module.
void MakeLEDLetter(CGraphic& graphic, DWORD ledFlags) {
  graphic.SetFlag(3, PF3_LED, true);
  const CLEDModule module = FixtureModule();
  graphic.AssignLEDModule(&module);
  graphic.LEDParams.Flags = ledFlags;
}

TEST(LEDRunsBuildTest, RegenerationRebuildsOnlyWhatTheModeAllows) {
  const int onDemand = Globals.DrawLEDModulesOnDemand;
  Globals.DrawLEDModulesOnDemand = 0;
  // Full-automatic: the runs follow an edit of the path.
  {
    CGraphic graphic;
    graphic.Create(nullptr, nullptr, false);
    AddSquareLoop(*graphic.Vecs, 10);
    MakeLEDLetter(graphic, LEDF_FULLAUTO);
    VECLIST outlines;
    EXPECT_EQ(graphic.CreateLED(nullptr, &outlines), 0);
    ASSERT_NE(graphic.LEDParams.Runs, nullptr);
    const int modules = graphic.LEDParams.Runs->GetModuleCount();
    EXPECT_GT(modules, 8);
    // Every module's outline went to the list, marked as tube elements.
    EXPECT_GT(outlines.GetCount(), modules * 4);
    for (VEC* v = outlines.GetFirst(); v; v = outlines.GetNext(v)) {
      EXPECT_EQ(v->flags & 0x80000200u, 0x80000200u);
      EXPECT_EQ(v->flags & VT_NEWPART, 0u);
    }
    graphic.Vecs->RemoveAll();
    AddSquareLoop(*graphic.Vecs, 20);
    graphic.CreateLED(nullptr, nullptr);
    EXPECT_GT(graphic.LEDParams.Runs->GetModuleCount(), modules);
  }
  // Semi-automatic: the modules stay where they were after a path edit.
  {
    CGraphic graphic;
    graphic.Create(nullptr, nullptr, false);
    AddSquareLoop(*graphic.Vecs, 10);
    MakeLEDLetter(graphic, LEDF_FULLAUTO);
    graphic.CreateLED(nullptr, nullptr);
    std::vector<FPOINT> before;
    for (const CLEDModule* m : graphic.LEDParams.Runs->GetModuleList())
      before.push_back(m->GetCenter());
    graphic.LEDParams.Flags = LEDF_SEMIAUTO;
    graphic.Vecs->RemoveAll();
    AddSquareLoop(*graphic.Vecs, 20);
    graphic.CreateLED(nullptr, nullptr);
    std::vector<FPOINT> after;
    for (const CLEDModule* m : graphic.LEDParams.Runs->GetModuleList())
      after.push_back(m->GetCenter());
    EXPECT_EQ(after, before);
  }
  // A module of no length leaves runs and modules untouched; the one-shot
  // bit keeps the modules once and is cleared.
  {
    CGraphic graphic;
    graphic.Create(nullptr, nullptr, false);
    AddSquareLoop(*graphic.Vecs, 10);
    MakeLEDLetter(graphic, LEDF_FULLAUTO);
    graphic.CreateLED(nullptr, nullptr);
    const int modules = graphic.LEDParams.Runs->GetModuleCount();
    graphic.Vecs->RemoveAll();
    AddSquareLoop(*graphic.Vecs, 20);
    graphic.LEDParams.Module->Length = 0;
    graphic.CreateLED(nullptr, nullptr);
    EXPECT_EQ(graphic.LEDParams.Runs->GetModuleCount(), modules);
    graphic.LEDParams.Module->Length = 2;
    graphic.LEDParams.Flags |= LEDF_NO_REGEN;
    graphic.CreateLED(nullptr, nullptr);
    EXPECT_EQ(graphic.LEDParams.Runs->GetModuleCount(), modules);
    EXPECT_EQ(graphic.LEDParams.Flags & LEDF_NO_REGEN, 0u);
  }
  Globals.DrawLEDModulesOnDemand = onDemand;
}

TEST(LEDRunsBuildTest, OnlyLEDGraphicsGetLEDDataFromRegeneration) {
  for (bool led : {false, true}) {
    CGraphic graphic;
    graphic.Create(nullptr, nullptr, false);
    AddSquareLoop(*graphic.Vecs, 10);
    MakeLEDLetter(graphic, LEDF_FULLAUTO);
    if (!led) graphic.ClearPF3Flags(PF3_LED);
    graphic.RegenNeonTube(0, 0);
    EXPECT_EQ(graphic.LEDParams.Runs != nullptr, led);
  }
}

// An LED graphic's path is the guide path its modules are centred on:
// nothing offsets it. A centre line drawn inside a letter's stroke
// therefore keeps every module body inside the letter, at the ends and
// corners of the path too.
TEST(LEDRunsBuildTest, ModulesAreCentredOnTheGuidePathInsideTheStroke) {
  const int onDemand = Globals.DrawLEDModulesOnDemand;
  Globals.DrawLEDModulesOnDemand = 1;
  struct Case {
    const char* name;
    void (*path)(VECLIST&);
    bool (*inLetter)(FPOINT);
    double (*offPath)(FPOINT);
  } cases[] = {
      {"ring centre line of an O of radii 2 and 4",
       [](VECLIST& l) { letter_shapes::AddCircle(l, FPOINT(0, 0), 3.0); },
       [](FPOINT p) {
         const double r = std::hypot(p.x, p.y);
         return r > 2 && r < 4;
       },
       [](FPOINT p) -> double { return std::fabs(std::hypot(p.x, p.y) - 3.0); }},
      {"open centre line of an L of stroke 1.2",
       [](VECLIST& l) {
         AddLoop(l, FPOINT(0.6f, 6), {Line(0.6f, 0.6f), Line(5, 0.6f, VT_END)});
       },
       [](FPOINT p) {
         const bool stem = p.x > 0 && p.x < 1.2 && p.y > 0 && p.y < 6.6;
         const bool foot = p.x > 0 && p.x < 5.6 && p.y > 0 && p.y < 1.2;
         return stem || foot;
       },
       [](FPOINT p) { return std::min(std::fabs(p.x - 0.6), std::fabs(p.y - 0.6)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGraphic graphic;
    graphic.Create(nullptr, nullptr, false);
    c.path(*graphic.Vecs);
    MakeLEDLetter(graphic, LEDF_FULLAUTO);
    graphic.CreateLED(nullptr, nullptr);
    ASSERT_NE(graphic.LEDParams.Runs, nullptr);
    const CLEDModulePtrList modules = graphic.LEDParams.Runs->GetModuleList();
    ASSERT_GE(modules.size(), 3u);
    for (const CLEDModule* m : modules) {
      // 1e-3 covers the 1-degree chords of the ring.
      EXPECT_LT(c.offPath(m->GetCenter()), 1e-3) << m->GetCenter().x << "," << m->GetCenter().y;
      ASSERT_EQ(m->Outline.GetCount(), 5);
      for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(c.inLetter(m->Outline[i].end))
            << "corner " << m->Outline[i].end.x << "," << m->Outline[i].end.y;
    }
  }
  Globals.DrawLEDModulesOnDemand = onDemand;
}

TEST(LEDRunsBuildTest, RenumberingSplitsAtStartModulesAndDropsUnusableRuns) {
  CLEDRuns runs;
  const CLEDModule module = FixtureModule();
  runs.AddRun(nullptr);  // no modules: removed
  CLEDRun& run = runs.AddRun(nullptr);
  for (int i = 0; i < 5; ++i) {
    CLEDModule& m = run.AddModuleCopy(module);
    m.x = static_cast<float>(i);
    if (i == 0 || i == 2 || i == 4) m.ChangeFlags(LED_MOD_START, true);
  }
  CLEDModule unnamed;
  runs.AddRun(nullptr).AddModuleCopy(unnamed);  // not usable: removed
  EXPECT_EQ(runs.RenumberRuns(), 3);
  const int counts[] = {2, 2, 1};
  for (int i = 0; i < 3; ++i) {
    const CLEDRun& r = *runs.GetAt(i);
    EXPECT_EQ(r.GetModuleCount(), counts[i]);
    EXPECT_EQ(r.SourceLoopNum, i + 1);
    EXPECT_EQ(r.GetModule(0)->GetRun(), &r);
  }
  EXPECT_EQ(runs.GetAt(1)->GetModule(0)->x, 2);
}

// ---- Golden positions: the runs and modules of each fixture outline, one
// line per run ("run", loop, letter, flags) and per module ("module", x, y,
// forward angle), against hand-checked values.

std::string Dump(const CLEDRuns& runs) {
  std::ostringstream out;
  for (int i = 0; i < runs.GetCount(); ++i) {
    const CLEDRun& run = *runs.GetAt(i);
    char letter[10] = {};
    if (!run.GetLetter(letter)) letter[0] = '-';
    out << "run " << run.SourceLoopNum << ' ' << letter << '\n';
    for (int k = 0; k < run.GetModuleCount(); ++k) {
      const CLEDModule& m = *run.GetModule(k);
      char line[96];
      std::snprintf(line, sizeof line, "module %.4f %.4f %.4f\n", m.x, m.y, m.forward_angle);
      out << line;
    }
  }
  return out.str();
}

// Compares the dump with the fixture, numbers to 1e-4.
void ExpectMatchesFixture(const std::string& dump, const char* name) {
  std::ifstream file(FixturesFolder() + "/led/" + name);
  ASSERT_TRUE(file) << name << "\n" << dump;
  std::istringstream got(dump);
  std::string want, have;
  int line = 0;
  while (std::getline(file, want)) {
    ++line;
    ASSERT_TRUE(std::getline(got, have)) << name << ":" << line << "\n" << dump;
    std::istringstream w(want), h(have);
    std::string wordW, wordH;
    w >> wordW;
    h >> wordH;
    ASSERT_EQ(wordW, wordH) << name << ":" << line << "\n" << dump;
    if (wordW == "run") {
      EXPECT_EQ(want, have) << name << ":" << line;
      continue;
    }
    for (int k = 0; k < 3; ++k) {
      double a = 0, b = 0;
      w >> a;
      h >> b;
      EXPECT_NEAR(a, b, 1e-4) << name << ":" << line << "\n" << dump;
    }
  }
  EXPECT_FALSE(std::getline(got, have)) << name << ": more than the fixture\n" << dump;
}

// Module centres worked out by hand from the spacing rules, for the 2 x 0.5
// module whose centres stand at most S = 3 apart (half length hl = 1, half
// width hw = 0.25):
// - a run that starts a loop: head gap H = hl - hw = 0.75, and unless the
//   run ends the loop, tail gap T = hl - hw = 0.75; the end module stands
//   at Lr - T, the fill at every S from the first module until the end
//   module; with m modules the average gap is (Lr - T - H) / (m - 1), and
//   when it exceeds Lm + 0.25 = 2.25 every module but the last moves to
//   H + k * average;
// - a run that continues a run ending in a module: H = S - hl - hw = 1.75,
//   the average Lr / m, the k-th module (from 1) at (hw - hl) + k * average;
// - a module whose end module would overlap it leaves the run to that one
//   module, where it was placed.
TEST(LEDRunsBuildTest, HandWorkedPositions) {
  struct Centre {
    float x, y;
  };
  struct Case {
    const char* name;
    void (*build)(VECLIST&);
    std::vector<std::vector<Centre>> runs;
  } cases[] = {
      // The square of side 10 from the origin, counter-clockwise.
      // Side 1 (starts the loop, Lr = 10): 0.75, then 3.75 and 6.75 below
      // the end module at 10 - 0.75 = 9.25; average (9.25 - 0.75) / 3 =
      // 2.8333 > 2.25, so 0.75, 3.5833, 6.4167, 9.25 along y = 0.
      // Side 2 (continues): 1.75, 4.75, 7.75 and the end module 9.25;
      // average 10 / 4 = 2.5: -0.75 + 2.5 k = 1.75, 4.25, 6.75, then 9.25,
      // up x = 10. Sides 3 and 4 continue the same way from (10, 10) and
      // from (0, 10), side 4 ending the loop (T = 0.75 all the same); its
      // end module at (0, 10 - 9.25) = (0, 0.75) would lie on side 1's
      // first module (x -0.25 to 1.75 against y -0.25 to 1.75) and goes.
      {"square of 10",
       [](VECLIST& l) { AddSquareLoop(l, 10); },
       {{{0.75f, 0}, {3.5833f, 0}, {6.4167f, 0}, {9.25f, 0}},
        {{10, 1.75f}, {10, 4.25f}, {10, 6.75f}, {10, 9.25f}},
        {{8.25f, 10}, {5.75f, 10}, {3.25f, 10}, {0.75f, 10}},
        {{0, 8.25f}, {0, 5.75f}, {0, 3.25f}}}},
      // An open path of 10 along x, then a right-angle turn and 4 up.
      // Run 1 as side 1 of the square. Run 2, the path's last run of two
      // points, starts a run (H = 0.75) and ends the path (T = 0.75): at
      // (10, 0.75) its body (y -0.25 to 1.75) would lie on run 1's end
      // module (x 8.25 to 10.25), so it moves on by S / 2 = 1.5 to 2.25;
      // the end module at 4 - 0.75 = 3.25 would overlap it (bodies 1.25 to
      // 3.25 and 2.25 to 4.25) and 3 x 1 is no less than the 1 between
      // them, so the run keeps the one module, which a run ending the path
      // does not centre.
      {"open path 10 then 4",
       [](VECLIST& l) {
         AddLoop(l, FPOINT(0, 0), {Line(10, 0), Line(10, 4)});
       },
       {{{0.75f, 0}, {3.5833f, 0}, {6.4167f, 0}, {9.25f, 0}}, {{10, 2.25f}}}},
      // A run of 20: 0.75, then every 3 from 3.75 to 18.75, below the end
      // module at 19.25 (8 modules); average 18.5 / 7 = 2.642857:
      // 0.75 + 2.642857 k.
      {"open path of 20",
       [](VECLIST& l) { AddLoop(l, FPOINT(0, 0), {Line(20, 0)}); },
       {{{0.75f, 0},
         {3.392857f, 0},
         {6.035714f, 0},
         {8.678571f, 0},
         {11.321429f, 0},
         {13.964286f, 0},
         {16.607143f, 0},
         {19.25f, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGraphic graphic;
    VECLIST outline;
    c.build(outline);
    auto runs = RunsOf(outline, &graphic);
    float gap = 0;
    runs->CreateModules(gap, &graphic, FixtureModule());
    std::vector<std::vector<Centre>> got;
    for (int r = 0; r < runs->GetCount(); ++r) {
      const CLEDRun& run = *runs->GetAt(r);
      if (run.GetModuleCount() == 0) continue;
      got.emplace_back();
      for (int k = 0; k < run.GetModuleCount(); ++k)
        got.back().push_back({run.GetModule(k)->x, run.GetModule(k)->y});
    }
    ASSERT_EQ(got.size(), c.runs.size()) << Dump(*runs);
    for (std::size_t r = 0; r < got.size(); ++r) {
      ASSERT_EQ(got[r].size(), c.runs[r].size()) << "run " << r << "\n" << Dump(*runs);
      for (std::size_t k = 0; k < got[r].size(); ++k) {
        EXPECT_NEAR(got[r][k].x, c.runs[r][k].x, 1e-3) << r << ":" << k;
        EXPECT_NEAR(got[r][k].y, c.runs[r][k].y, 1e-3) << r << ":" << k;
      }
    }
  }
}

TEST(LEDRunsBuildTest, GoldenPositions) {
  struct Case {
    const char* fixture;
    void (*build)(VECLIST&);
    const char* name;
  } cases[] = {
      {"square-loop.txt", [](VECLIST& l) { AddSquareLoop(l, 10); }, ""},
      {"circle.txt", [](VECLIST& l) { letter_shapes::AddCircle(l, FPOINT(0, 0), 3); }, ""},
      {"letter-o.txt", [](VECLIST& l) { AddLetterO(l); }, "O"},
      {"text-a-b.txt", nullptr, "A B"},
  };
  const int allow = Globals.AllowLEDModuleOverlaps;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    CGraphic graphic;
    VECLIST outline;
    // Without a builder, the text typed by the text engine.
    std::unique_ptr<CGraphic> typed = c.build ? nullptr : TypedAB();
    if (c.build) {
      c.build(outline);
    } else {
      ASSERT_TRUE(typed);
      outline.CopyFrom(typed->Vecs);
    }
    auto runs = RunsOf(outline, &graphic, c.name);
    float gap = 0;
    runs->CreateModules(gap, &graphic, FixtureModule());
    ExpectMatchesFixture(Dump(*runs), c.fixture);
    // Every module stands on its run's path.
    for (int r = 0; r < runs->GetCount(); ++r) {
      const CLEDRun& run = *runs->GetAt(r);
      for (int k = 0; k < run.GetModuleCount(); ++k) {
        const CLEDModule& m = *run.GetModule(k);
        FPOINT foot;
        double direction = 0;
        ASSERT_TRUE(run.GetPointAtDistance(foot, direction, m.pos_on_run, run.GetLength(), 0))
            << r << ":" << k;
        EXPECT_NEAR(foot.DistanceTo(m.GetCenter()), 0, 1e-3) << r << ":" << k;
      }
    }
    for (const CLEDModule* m : runs->GetModuleList()) {
      CLEDModule* other = nullptr;
      for (int r = 0; r < runs->GetCount() && !other; ++r)
        runs->GetAt(r)->FindOverlappingModule(*m, m, &other, 1, 1);
      EXPECT_EQ(other, nullptr)
          << m->x << "," << m->y << " run " << runs->IndexOf(m->GetRun()) << " index "
          << m->GetRun()->IndexOfModule(m) << " with " << (other ? other->x : 0) << ","
          << (other ? other->y : 0) << " run " << (other ? runs->IndexOf(other->GetRun()) : -1)
          << " index " << (other ? other->GetRun()->IndexOfModule(other) : -1);
    }
  }
  Globals.AllowLEDModuleOverlaps = allow;
}

}  // namespace
