// "Automatic Neon" in a hosted layout: a typed word broken into its letters,
// each turned into neon centre lines with its tubes on the neon layers, as
// one undo step that gives the word back; a letter too thin for the tube
// keeps its outline and the user is told once.
#include "ledtools/commands/LEDCommands_autoneon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor/LayoutEditor.h"
#include "exchange/filters/FileFilter.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/base/PartIteration.h"
#include "geometry/outline/Outliner.h"
#include "geometry/veclist.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/EpsBoxes.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/StoredRecord.h"
#include "tests/support/TestPaths.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"
#include "text/fonts/FontManager.h"

namespace {

namespace fs = std::filesystem;

constexpr UINT kCmdUndo = 23694;

class AutoNeonTest : public HostedLayoutViewTest {
 protected:
  void SetUp() override {
    HostedLayoutViewTest::SetUp();
    fs::create_directories(root_ / "data");
    fs::create_directories(root_ / "Fonts");
    fs::copy_file(fs::path(DefaultDataFolder()) / "Fonts" / "HELVM.FNT",
                  root_ / "Fonts" / "HELVM.FNT");
    manager_ =
        std::make_unique<CFontManager>((root_ / "data").string(), (root_ / "Fonts").string());
    CTextEngine::Instance().SetFontManager(manager_.get());
  }
  void TearDown() override {
    CTextEngine::Instance().SetFontManager(nullptr);
    HostedLayoutViewTest::TearDown();
  }
  CGraphic* AddText(const char* text) {
    CGraphic g;
    TEXTDEF def;
    std::strcpy(def.FontName, "HELVM.FNT");
    std::strcpy(def.Text, text);
    def.Height = 15;
    def.CharSpacing = 0;
    def.FlagBits = PF_NEWSPACING;
    EXPECT_GT(CTextEngine::Instance().CreateText(&g, def, nullptr, 1), 0);
    g.Org = FPOINT(2, 2);
    CGraphic* part = Editor().AddPart(g, false, false, 0);
    Editor().SelectGraphic(part);
    return part;
  }
  std::vector<CGraphic*> Graphics() {
    std::vector<CGraphic*> out;
    void* position = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(position)) out.push_back(g);
    return out;
  }
  int CountOnLayer(const char* name) {
    CLayer* layer = Editor().GetLayerList().FindLayer(name, false);
    int n = 0;
    for (CGraphic* g : Graphics())
      if (layer && g->LayerID == layer->GetId()) ++n;
    return n;
  }
  void Undo() {
    SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, kCmdUndo, 0);
    Pump();
  }

  std::unique_ptr<CFontManager> manager_;
};

TEST_F(AutoNeonTest, ATypedWordBecomesNeonLettersWithTubesAsOneUndoStep) {
  AddText("LO");
  SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, IDM_AUTO_NEON, 0);
  Pump();
  std::vector<std::string> neon;
  for (CGraphic* g : Graphics())
    if (IsNeonGraphic(g)) neon.push_back(g->Name);
  EXPECT_EQ(neon, (std::vector<std::string>{"L", "O"}));
  for (CGraphic* g : Graphics()) {
    if (!IsNeonGraphic(g)) continue;
    ASSERT_NE(g->Vecs, nullptr);
    EXPECT_GT(g->Vecs->GetCount(), 1) << g->Name;
    EXPECT_FALSE(g->Type & EO_TEXTLINE) << g->Name;
  }
  EXPECT_EQ(CountOnLayer("Neon Tubes"), 2) << "a tube graphic per letter";
  EXPECT_TRUE(MessageBoxScript::Shown().empty());

  Undo();
  const std::vector<CGraphic*> back = Graphics();
  ASSERT_EQ(back.size(), 1u) << "the word, without letters or tubes";
  EXPECT_TRUE(back[0]->Type & EO_TEXTLINE);
  EXPECT_FALSE(IsNeonGraphic(back[0]));
}

// The spacing joins its lines with settings of its own: the program-wide
// outliner, which every later offset copies, keeps its own.
TEST_F(AutoNeonTest, TheSpacingLeavesTheDefaultOutlinerAsItWas) {
  const COutliner before = GetDefaultOutliner();
  AddText("O");
  SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, IDM_AUTO_NEON, 0);
  Pump();
  const COutliner& after = GetDefaultOutliner();
  EXPECT_EQ(after.anyCrossing, before.anyCrossing);
  EXPECT_EQ(after.snapSmallTurns, before.snapSmallTurns);
  EXPECT_FLOAT_EQ(after.roundAngle, before.roundAngle);
}

TEST_F(AutoNeonTest, ALetterTooThinForTheTubeKeepsItsOutlineAndTellsOnce) {
  // Two strokes 0.3 wide: half a 10 mm tube and 0.25 clearance leave no
  // room inside either.
  CGraphic* thin[2] = {};
  for (int i = 0; i < 2; ++i) {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.SetName(i ? "J" : "I");
    g.AddRectLoop(6.0f * static_cast<float>(i), 4.3f, 6.0f * static_cast<float>(i) + 4, 4);
    g.CalcBoundsFromVectors();
    thin[i] = Editor().AddPart(g, false, false, 0);
  }
  const int elements = thin[0]->Vecs->GetCount();
  Editor().SelectGraphic(thin[0]);
  EXPECT_EQ(AutoNeonLetters(Editor()), 0);
  Editor().SelectGraphic(thin[1]);
  EXPECT_EQ(AutoNeonLetters(Editor()), 0);
  for (CGraphic* g : thin) {
    EXPECT_FALSE(IsNeonGraphic(g)) << g->Name;
    ASSERT_NE(g->Vecs, nullptr);
    EXPECT_EQ(g->Vecs->GetCount(), elements) << g->Name;
  }
  EXPECT_EQ(CountOnLayer("Neon Tubes"), 0);
  // Once per command.
  ASSERT_EQ(MessageBoxScript::Shown().size(), 2u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("No neon centerline path"), std::string::npos);
}

// The tubes of "OPEN" run inside the letters, a closed centre line along
// each outline loop (the O and the P one round the outside and one round
// the counter, the E one), every point of them inside the word's outline:
// where the spacing turns back at a stroke end no join reaches far off the
// letter.
TEST_F(AutoNeonTest, EveryCentreLineStaysInsideItsLetterOnePerOutlineLoop) {
  CGraphic* word = AddText("OPEN");
  VECLIST outline("VEC");
  word->CopyNormalizedVectors(outline, false);
  SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, IDM_AUTO_NEON, 0);
  Pump();
  std::string names;
  for (CGraphic* g : Graphics()) {
    if (!IsNeonGraphic(g)) continue;
    names += g->Name;
    SCOPED_TRACE(g->Name);
    VECLIST lines("VEC");
    g->CopyNormalizedVectors(lines, false);
    // The N's inline parts where its strokes meet at a sharp angle, so only
    // the others' counts are fixed.
    const std::string loops = "O2P2E1";
    const std::size_t at = loops.find(g->Name[0]);
    if (at != std::string::npos) EXPECT_EQ(lines.CountLoops(), loops[at + 1] - '0');
    int outside = 0;
    for (VEC* v = lines.GetFirst(); v; v = lines.GetNext(v))
      if (!outline.IsPointInside(v->end.x, v->end.y)) {
        ++outside;
        ADD_FAILURE() << "a centre line point outside at " << v->end.x << "," << v->end.y;
      }
    EXPECT_EQ(outside, 0);
  }
  EXPECT_EQ(names, "OPEN");
}

// The single-tube choice: a block I 2 wide gets one centre line down the
// middle of its stroke, beside the letter; one undo gives the letter back
// as it was stored and takes the centre line away.
TEST_F(AutoNeonTest, SingleTubeGivesABlockIOneCentreLineDownItsMiddle) {
  struct Restore {
    int former = Globals.SingleTubeNeon;
    ~Restore() { Globals.SingleTubeNeon = former; }
  } restore;
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.SetName("I");
  g.AddRectLoop(2, 12, 4, 2);
  g.CalcBoundsFromVectors();
  CGraphic* letter = Editor().AddPart(g, false, false, 0);
  Editor().SelectGraphic(letter);
  const std::string before = StoredRecord(letter);

  Globals.SingleTubeNeon = 1;
  SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, IDM_AUTO_NEON, 0);
  Pump();
  std::vector<CGraphic*> lines;
  for (CGraphic* n : Graphics())
    if (n->Flags2 & PF2_NEONCENTERLINE) lines.push_back(n);
  ASSERT_EQ(lines.size(), 1u);
  VECLIST path("VEC");
  lines[0]->CopyNormalizedVectors(path, false);
  int starts = 0;
  float low = 1e9f, high = -1e9f;
  for (VEC* v = path.GetFirst(); v; v = path.GetNext(v)) {
    starts += v->IsStart();
    EXPECT_NEAR(v->end.x, 3, 0.01) << "at y " << v->end.y;
    low = std::min(low, v->end.y);
    high = std::max(high, v->end.y);
  }
  EXPECT_EQ(starts, 1) << "one tube";
  // The line runs along the stroke and stays inside the letter.
  EXPECT_GT(high - low, 5);
  EXPECT_GT(low, 2);
  EXPECT_LT(high, 12);

  Undo();
  const std::vector<CGraphic*> back = Graphics();
  ASSERT_EQ(back.size(), 1u) << "the letter alone";
  EXPECT_EQ(StoredRecord(back[0]), before);
}

// A blackout made on a letter's centre line after "Automatic Neon" lies in
// the middle of its tube: on a straight stretch of an L and on an arc of
// an O, no point of the blackout's outline is further than half the tube's
// radius from the centre line, and its sides are that far.
TEST_F(AutoNeonTest, ABlackoutLiesInTheMiddleOfItsTubeOnStraightsAndArcs) {
  AddText("LO");
  SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, IDM_AUTO_NEON, 0);
  Pump();
  CLayer* blackouts = nullptr;
  int checked = 0;
  for (CGraphic* g : Graphics()) {
    if (!IsNeonGraphic(g) || !(g->Flags2 & PF2_NEONCENTERLINE)) continue;
    SCOPED_TRACE(g->Name);
    // The longest line of the L, the longest arc of the O, blacked out.
    const DWORD kind = std::string(g->Name) == "L" ? VT_LINE : VT_ARC;
    VEC* chosen = nullptr;
    float longest = 0;
    for (VEC* v = g->Vecs->GetFirst(); v; v = g->Vecs->GetNext(v)) {
      VEC* before = g->Vecs->GetPrev(v);
      if (!before || v->IsStart() || !(v->flags & kind)) continue;
      const float length = std::hypot(v->end.x - before->end.x, v->end.y - before->end.y);
      if (length > longest) {
        longest = length;
        chosen = v;
      }
    }
    ASSERT_NE(chosen, nullptr);
    chosen->flags |= VT_BLACKOUT;
    ASSERT_EQ(g->RegenNeonTube(0, 1), 1);

    blackouts = Editor().GetLayerList().FindLayer("Blackouts", false);
    ASSERT_NE(blackouts, nullptr);
    CGraphic* band = nullptr;
    for (CGraphic* d : Graphics())
      if (d->LayerID == blackouts->GetId() && d->SourceID == g->LinkID) band = d;
    ASSERT_NE(band, nullptr) << "a blackout graphic of the letter";

    VECLIST centre("VEC"), outline("VEC");
    g->CopyNormalizedVectors(centre, false);
    band->CopyNormalizedVectors(outline, false);
    std::unique_ptr<VECLIST> path(centre.ConvertToLines(0.01, 32, nullptr, true, false));
    std::unique_ptr<VECLIST> ring(outline.ConvertToLines(0.01, 32, nullptr, true, false));
    ASSERT_TRUE(path && ring);
    // The distance of a point from the nearest piece of the centre line.
    auto distance = [&](const FPOINT& p) {
      double best = 1e30;
      for (VEC* v = path->GetFirst(); v; v = path->GetNext(v)) {
        VEC* before = path->GetPrev(v);
        if (!before || v->IsStart()) continue;
        const double ax = before->end.x, ay = before->end.y;
        const double dx = v->end.x - ax, dy = v->end.y - ay;
        const double span = dx * dx + dy * dy;
        const double t =
            span > 0 ? std::clamp(((p.x - ax) * dx + (p.y - ay) * dy) / span, 0.0, 1.0) : 0.0;
        best = std::min(best, std::hypot(p.x - ax - t * dx, p.y - ay - t * dy));
      }
      return best;
    };
    const double q = g->ScaleToLocal(g->NeonParams.nNeonTubeDiameter / 2 / 25.4f) * g->scale;
    // A band along one side of the glass, or beside it, has edge points a
    // whole radius or more from the centre line.
    double farthest = 0;
    for (VEC* v = ring->GetFirst(); v; v = ring->GetNext(v))
      farthest = std::max(farthest, distance(v->end));
    EXPECT_NEAR(farthest, q / 2, q * 0.05) << "the tube's radius is " << q;
    ++checked;
  }
  EXPECT_EQ(checked, 2);
}

// A neon letter selected and exported alone as EPS: the file's box takes
// in the whole width of its glass, so that Ghostscript's bbox device finds
// no ink outside it.
TEST_F(AutoNeonTest, ASelectedNeonLettersEpsBoxHoldsItsWholeTube) {
  ScopedGlobal header(Globals.EPSIncludeHeader, 0);
  AddText("L");
  SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, IDM_AUTO_NEON, 0);
  Pump();
  CGraphic* letter = nullptr;
  for (CGraphic* g : Graphics())
    if (IsNeonGraphic(g) && (g->Flags2 & PF2_NEONCENTERLINE)) letter = g;
  ASSERT_NE(letter, nullptr);
  Editor().SelectGraphic(letter);
  std::string path = (root_ / "letter.eps").string();
  g_FileFilter.Export(7168, false, true, &path, letter, false);
  const EpsBoxes boxes = ReadEpsBoxes(path, (root_ / "bbox.txt").string());
  ASSERT_TRUE(boxes.read) << boxes.report;
  const float* box = boxes.box;
  const float* ink = boxes.ink;
  const std::string& found = boxes.report;
  // The glass is 10 mm (28 points) across: ink that wide at least, and
  // within the box (whole points).
  EXPECT_GT(ink[2] - ink[0], 28);
  for (int i = 0; i < 2; ++i) {
    EXPECT_LE(box[i], ink[i] + 0.01f) << i << ": " << found;
    EXPECT_GE(box[i + 2], ink[i + 2] - 0.01f) << i + 2 << ": " << found;
  }
}

}  // namespace

// The single-tube choice on a typed word of 6 inches, whose strokes are too
// narrow for the ring the tube keeps from the letter's edge: the letters
// keep their outlines and the user is told once, as the two-tube choice
// tells; at 15 inches the same word gets its centre lines without a word.
TEST_F(AutoNeonTest, SingleTubeTellsOnceWhenNoLetterHoldsACentreLine) {
  struct Restore {
    int former = Globals.SingleTubeNeon;
    ~Restore() { Globals.SingleTubeNeon = former; }
  } restore;
  Globals.SingleTubeNeon = 1;
  const auto neonOf = [&](float height, int& lines) {
    Editor().BlankLayout(1);
    CGraphic g;
    TEXTDEF def;
    std::strcpy(def.FontName, "HELVM.FNT");
    std::strcpy(def.Text, "OD");
    def.Height = height;
    def.CharSpacing = 0;
    def.FlagBits = PF_NEWSPACING;
    EXPECT_GT(CTextEngine::Instance().CreateText(&g, def, nullptr, 1), 0);
    g.Org = FPOINT(2, 2);
    Editor().SelectGraphic(Editor().AddPart(g, false, false, 0));
    MessageBoxScript::Clear();
    SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, IDM_AUTO_NEON, 0);
    Pump();
    lines = 0;
    for (CGraphic* n : Graphics())
      if (n->Flags2 & PF2_NEONCENTERLINE) ++lines;
    return MessageBoxScript::Shown();
  };
  int lines = 0;
  const auto told = neonOf(6, lines);
  EXPECT_EQ(lines, 0);
  ASSERT_EQ(told.size(), 1u) << "once for the command";
  EXPECT_NE(told[0].text.find("No neon centerline path could be created for 'O'"), std::string::npos)
      << told[0].text;
  EXPECT_TRUE(neonOf(15, lines).empty());
  EXPECT_EQ(lines, 2);
}
