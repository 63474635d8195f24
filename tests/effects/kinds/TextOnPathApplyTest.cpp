// The text-on-path effect laid over a text line of the default native font:
// the spread over paths longer and shorter than the text, the single arc
// without compensation, letters past the end continuing straight, the same
// placement after every rebuild, the paths that place nothing, the
// reference point, clones that own their own path graphic, and the effect
// kept through the binary and XML layout files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/LayoutIO.h"
#include "effects/EffectList.h"
#include "effects/kinds/TextOnPathEffect.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/FileBytes.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "tests/support/NativeFontScope.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"

namespace {

namespace fs = std::filesystem;

constexpr double kPi = 3.14159265358979323846;
constexpr float kNear = 2e-3f;

struct Letter {
  VEC marker;
  std::vector<VEC> elements;
};

std::vector<Letter> Letters(const CGraphic& g) {
  std::vector<Letter> out;
  for (VEC* v = g.Vecs->GetFirst(); v; v = g.Vecs->GetNext(v)) {
    if (v->IsNewPart())
      out.push_back({*v, {}});
    else if (!out.empty())
      out.back().elements.push_back(*v);
  }
  return out;
}

// Where a letter went: the angle it turned by and the point p on the path
// that its reference point q (middle of the cell's bottom) landed on,
// solved from two of its element ends before and after.
struct Placement {
  double angle;
  FPOINT p;
};

Placement PlacementOf(const Letter& straight, const Letter& placed) {
  const FPOINT q(static_cast<float>(straight.marker.end.x + straight.marker.GetWidth() / 2),
                 straight.marker.end.y + straight.marker.aux.x);
  const FPOINT a = straight.elements.front().end, b = straight.elements[1].end;
  const FPOINT a2 = placed.elements.front().end, b2 = placed.elements[1].end;
  double turn = std::atan2(b2.y - a2.y, b2.x - a2.x) - std::atan2(b.y - a.y, b.x - a.x);
  while (turn < 0) turn += 2 * kPi;
  while (turn >= 2 * kPi) turn -= 2 * kPi;
  // a2 = p + R(turn) (a - q)
  const double dx = a.x - q.x, dy = a.y - q.y;
  const FPOINT p(static_cast<float>(a2.x - (dx * std::cos(turn) - dy * std::sin(turn))),
                 static_cast<float>(a2.y - (dx * std::sin(turn) + dy * std::cos(turn))));
  return {turn, p};
}

FPOINT QOf(const Letter& l) {
  return FPOINT(static_cast<float>(l.marker.end.x + l.marker.GetWidth() / 2),
                l.marker.end.y + l.marker.aux.x);
}

VEC Start(float x, float y) { return VEC(VT_START, x, y); }
VEC Line(float x, float y) { return VEC(VT_LINE, x, y); }

class TextOnPathApplyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::path(TempPath(std::string("top-") + info->name()));
    fs::remove_all(root_);
    fonts_ = std::make_unique<NativeFontScope>(root_);
  }
  void TearDown() override { fonts_.reset(); }

  static CTextEngine& engine() { return CTextEngine::Instance(); }
  void Make(CGraphic& g, const char* text) {
    TEXTDEF def;
    std::strcpy(def.FontName, "HELVM.FNT");
    std::strcpy(def.Text, text);
    def.Height = 10;
    def.FlagBits = PF_NEWSPACING;
    ASSERT_GT(engine().CreateText(&g, def, nullptr, 1), 0);
  }
  static float Width(const CGraphic& g) { return g.Actual.right - g.Actual.left; }
  static std::unique_ptr<CTextOnPathEffect> Effect(const std::vector<VEC>& path,
                                                   float comp = 0.5f) {
    auto e = std::make_unique<CTextOnPathEffect>();
    for (std::size_t i = 0; i < path.size(); ++i) e->Path[i] = path[i];
    e->PathCount = static_cast<LONG>(path.size());
    e->CurveComp = comp;
    e->SetEnabled(true);
    return e;
  }

  fs::path root_;
  std::unique_ptr<NativeFontScope> fonts_;
};

// A straight path along the baseline, as long as the text, twice as long
// and half as long: each letter's middle lands at its distance times path
// length / text width, unturned, on the path; the reference point stays.
TEST_F(TextOnPathApplyTest, LettersSpreadOverThePathByTheRatioOfTheLengths) {
  for (float factor : {1.0f, 2.0f, 0.5f}) {
    SCOPED_TRACE(factor);
    CGraphic straight, placed;
    Make(straight, "OPEN LATE");
    Make(placed, "OPEN LATE");
    const float length = Width(straight) * factor;
    auto e = Effect({Start(0, -1), Line(length, -1)});
    FPOINT before, after;
    ASSERT_TRUE(engine().GetFirstLetterPosition(&placed, before));
    ASSERT_EQ(e->Apply(&placed, 0), 1);
    ASSERT_TRUE(engine().GetFirstLetterPosition(&placed, after));
    EXPECT_NEAR(after.x, before.x, kNear);
    EXPECT_NEAR(after.y, before.y, kNear);
    EXPECT_TRUE(placed.Flags3 & PF3_EFFECTED);
    const std::vector<Letter> a = Letters(straight), b = Letters(placed);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (a[i].elements.size() < 2) continue;  // the space
      SCOPED_TRACE(i);
      const Placement at = PlacementOf(a[i], b[i]);
      EXPECT_NEAR(std::sin(at.angle), 0, 1e-4);
      EXPECT_NEAR(at.p.x, std::fabs(QOf(a[i]).x) * factor, kNear);
      EXPECT_NEAR(at.p.y, -1, kNear);
    }
  }
}

// A semicircle drawn as one arc ignores the compensation; the same shape
// as two arcs does not.
TEST_F(TextOnPathApplyTest, ASingleArcTakesNoCurveCompensation) {
  CGraphic probe;
  Make(probe, "ARCH");
  const float r = Width(probe) / static_cast<float>(kPi);
  VEC arc;
  arc.SetArc(FPOINT(2 * r, 0), FPOINT(r, 0), -kPi, VT_ARC | VT_END);
  VEC half1, half2;
  half1.SetArc(FPOINT(r, r), FPOINT(r, 0), -kPi / 2, VT_ARC);
  half2.SetArc(FPOINT(2 * r, 0), FPOINT(r, 0), -kPi / 2, VT_ARC | VT_END);
  auto placed = [&](const std::vector<VEC>& path, float comp) {
    auto g = std::make_unique<CGraphic>();
    Make(*g, "ARCH");
    auto e = Effect(path, comp);
    EXPECT_EQ(e->Apply(g.get(), 0), 1);
    std::vector<Letter> out = Letters(*g);
    g->Delete();
    return out;
  };
  const std::vector<VEC> single = {Start(0, 0), arc};
  EXPECT_TRUE(Effect(single)->IsSingleArc());
  const std::vector<Letter> none = placed(single, 0), full = placed(single, 1);
  for (std::size_t i = 0; i < none.size(); ++i)
    for (std::size_t k = 0; k < none[i].elements.size(); ++k) {
      EXPECT_NEAR(none[i].elements[k].end.x, full[i].elements[k].end.x, kNear);
      EXPECT_NEAR(none[i].elements[k].end.y, full[i].elements[k].end.y, kNear);
    }
  const std::vector<VEC> twice = {Start(0, 0), half1, half2};
  EXPECT_FALSE(Effect(twice)->IsSingleArc());
  const std::vector<Letter> twiceNone = placed(twice, 0), twiceFull = placed(twice, 1);
  double moved = 0;
  for (std::size_t i = 0; i < twiceNone.size(); ++i)
    moved += std::fabs(twiceNone[i].elements[0].end.x - twiceFull[i].elements[0].end.x);
  EXPECT_GT(moved, 0.01);
}

// A left turn with full compensation pushes the later letters past the
// path's end: they stand on the straight continuation of the last segment,
// turned by its direction.
TEST_F(TextOnPathApplyTest, LettersPastTheEndContinueStraight) {
  CGraphic straight, placed;
  Make(straight, "MOTEL");
  Make(placed, "MOTEL");
  const float w = Width(straight);
  const float leg = w / 2 / static_cast<float>(std::sqrt(2.0));
  auto e = Effect({Start(0, 0), Line(w / 2, 0), Line(w / 2 + leg, leg)}, 1);
  ASSERT_EQ(e->Apply(&placed, 0), 1);
  const std::vector<Letter> a = Letters(straight), b = Letters(placed);
  int past = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(i);
    const Placement at = PlacementOf(a[i], b[i]);
    if (at.p.x <= w / 2 + kNear) continue;
    EXPECT_NEAR(at.angle, kPi / 4, 1e-3);
    EXPECT_NEAR(at.p.y, at.p.x - w / 2, kNear);  // on the 45-degree line
    if (at.p.x > w / 2 + leg) ++past;
  }
  EXPECT_GT(past, 0);
}

// Rebuilding the text plays the effect from the straight letters again:
// the same vectors every time.
TEST_F(TextOnPathApplyTest, EveryRebuildGivesTheSamePlacement) {
  CGraphic g;
  Make(g, "OPEN LATE");
  VEC bez;
  bez.SetBezier(FPOINT(10, 20), FPOINT(30, -20), FPOINT(Width(g), 0));
  bez.flags |= VT_END;
  auto e = Effect({Start(0, 0), bez});
  g.EnsureEffects();
  e->StoreInGraphic(&g, true);
  engine().RecreateText(&g, 1, 0);
  const std::vector<Letter> first = Letters(g);
  engine().RecreateText(&g, 1, 0);
  engine().RecreateText(&g, 1, 0);
  const std::vector<Letter> third = Letters(g);
  ASSERT_EQ(first.size(), third.size());
  for (std::size_t i = 0; i < first.size(); ++i)
    for (std::size_t k = 0; k < first[i].elements.size(); ++k) {
      EXPECT_FLOAT_EQ(first[i].elements[k].end.x, third[i].elements[k].end.x);
      EXPECT_FLOAT_EQ(first[i].elements[k].end.y, third[i].elements[k].end.y);
    }
  auto* stored = static_cast<CTextOnPathEffect*>(g.FindEffect(EFFECT_TEXTONPATH));
  ASSERT_TRUE(stored && stored->GetPathGraphic());
  EXPECT_STREQ(stored->GetPathGraphic()->Name, "Path");
  g.Delete();
}

// Paths that give no placement leave the letters straight: the effect
// switched off, a version-1 record's empty path, a lone start, and a path
// of no length.
TEST_F(TextOnPathApplyTest, PathsWithoutLengthPlaceNothing) {
  struct Case {
    const char* name;
    std::vector<VEC> path;
    bool enabled;
  };
  const std::vector<Case> cases = {
      {"disabled", {Start(0, 0), Line(50, 0)}, false},
      {"empty", {}, true},
      {"start only", {Start(0, 0)}, true},
      {"no length", {Start(5, 5), Line(5, 5), Line(5, 5)}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGraphic straight, g;
    Make(straight, "OPEN");
    Make(g, "OPEN");
    auto e = Effect(c.path);
    e->SetEnabled(c.enabled);
    EXPECT_EQ(e->Apply(&g, 1), 0);
    const std::vector<Letter> a = Letters(straight), b = Letters(g);
    for (std::size_t i = 0; i < a.size(); ++i)
      for (std::size_t k = 0; k < a[i].elements.size(); ++k)
        EXPECT_EQ(a[i].elements[k].end, b[i].elements[k].end);
    EXPECT_FALSE(g.Flags3 & PF3_EFFECTED);
    straight.Delete();
    g.Delete();
  }
}

// A clone copies the elements, never the working path graphic: applied
// after the original is gone, it builds its own.
TEST_F(TextOnPathApplyTest, AClonePlacesAfterTheOriginalIsDeleted) {
  CGraphic one, two;
  Make(one, "OPEN");
  Make(two, "OPEN");
  auto original = std::make_unique<CTextOnPathEffect>();
  original->Path[0] = Start(0, 0);
  original->Path[1] = Line(40, 10);
  original->PathCount = 2;
  original->SetEnabled(true);
  ASSERT_EQ(original->Apply(&one, 0), 1);
  std::unique_ptr<CEffect> clone = original->Clone();
  auto* copy = static_cast<CTextOnPathEffect*>(clone.get());
  EXPECT_EQ(copy->GetPathGraphic(), nullptr);
  original.reset();
  ASSERT_EQ(copy->Apply(&two, 0), 1);
  ASSERT_NE(copy->GetPathGraphic(), nullptr);
  const std::vector<Letter> a = Letters(one), b = Letters(two);
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].elements[0].end, b[i].elements[0].end);
  one.Delete();
  two.Delete();
}

// A text on an arch saved as binary 6, binary 7 and XML comes back with
// its path and places its letters as before.
TEST_F(TextOnPathApplyTest, TheEffectComesBackFromEveryLayoutFormat) {
  struct Format {
    const char* file;
    float version;
    BYTE xml;
  };
  MessageBoxScript::Enable();
  const std::int32_t kept[2] = {Globals.CreateBackupFiles, Globals.AllowLYTSaveLM7};
  Globals.CreateBackupFiles = 0;
  Globals.AllowLYTSaveLM7 = 1;
  for (const Format& f :
       {Format{"arch6.lyt", 6, 0}, Format{"arch7.lyt", 7, 0}, Format{"arch.lm", 7, 1}}) {
    SCOPED_TRACE(f.file);
    MessageBoxScript::Clear();
    std::vector<Letter> saved;
    const std::string path = (root_ / f.file).string();
    {
      CMemoryLayoutEditor editor;
      CGraphic text;
      Make(text, "OPEN LATE");
      text.LayerID = 0;
      VEC arc;
      const float w = Width(text);
      arc.SetArcFrom3Points(FPOINT(0, 0), FPOINT(w / 2, w / 4), FPOINT(w, 0), VT_ARC | VT_END);
      auto e = Effect({Start(0, 0), arc}, 0.25f);
      text.EnsureEffects();
      e->StoreInGraphic(&text, true);
      CGraphic* added = editor.parts.AddPart(text, false, false, 0);
      text.Delete();
      engine().RecreateText(added, 1, 0);
      saved = Letters(*added);
      ASSERT_EQ(SaveLayout(editor, path.c_str(), f.version, 1, 0, 0, f.xml, 0, ""), 1);
    }
    CMemoryLayoutEditor again;
    ASSERT_EQ(LoadLayout(again, path.c_str(), 0, 0), 1);
    ASSERT_EQ(again.Graphics().size(), 1u);
    CGraphic* read = again.Graphics()[0];
    auto* e = static_cast<CTextOnPathEffect*>(read->FindEffect(EFFECT_TEXTONPATH));
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->IsEnabled());
    EXPECT_EQ(e->PathCount, 2);
    EXPECT_FLOAT_EQ(e->CurveComp, 0.25f);
    engine().RecreateText(read, 1, 0);
    EXPECT_TRUE(read->Flags3 & PF3_EFFECTED);
    const std::vector<Letter> back = Letters(*read);
    ASSERT_EQ(back.size(), saved.size());
    for (std::size_t i = 0; i < back.size(); ++i)
      for (std::size_t k = 0; k < back[i].elements.size(); ++k) {
        EXPECT_NEAR(back[i].elements[k].end.x, saved[i].elements[k].end.x, kNear);
        EXPECT_NEAR(back[i].elements[k].end.y, saved[i].elements[k].end.y, kNear);
      }
  }
  Globals.CreateBackupFiles = kept[0];
  Globals.AllowLYTSaveLM7 = kept[1];
}

}  // namespace
