// The outline effect tool in the distortion tool: the sign of a drag's
// distance from a line and an arc, the distance and its percentage kept
// together (a percentage of 0 changing nothing), the shown-only flag box,
// Done giving the outline the effect itself makes, as one undo step, and
// drags from the edge of a letter of the default font and of a ring drawn
// the other way round: outward an outline, inward an inset, an inset that
// leaves nothing refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "effects/EffectList.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "tests/editor/BareLayoutEditor.h"
#include "effects/kinds/OutlineEffect.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestPaths.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"
#include "text/fonts/FontManager.h"
#include "tools/distort/DistortionTool.h"
#include "tools/distort/OutlineEffectTool.h"

namespace {

TEST(OutlineEffectSignedDistance, PositiveOnALinesLeftAndInsideACounterClockwiseArc) {
  const VEC start(VT_START, 0, 0);
  const VEC line(VT_LINE, 10, 0);  // along +x: its left is +y
  VEC ccw;
  ccw.SetArc(FPOINT(-5, 0), FPOINT(0, 0), M_PI, VT_ARC);  // radius 5 from (5, 0)
  VEC cw;
  cw.SetArc(FPOINT(-5, 0), FPOINT(0, 0), -M_PI, VT_ARC);
  const struct {
    const char* name;
    const VEC* element;
    const VEC* before;
    FPOINT point;
    float distance;
  } cases[] = {
      {"left of a line", &line, &start, FPOINT(4, 3), 3},
      {"right of a line", &line, &start, FPOINT(4, -2), -2},
      {"inside a counter-clockwise arc", &ccw, nullptr, FPOINT(0, 3), 2},
      {"outside a counter-clockwise arc", &ccw, nullptr, FPOINT(0, 7), -2},
      {"inside a clockwise arc", &cw, nullptr, FPOINT(0, 3), -2},
      {"a line without its start", &line, nullptr, FPOINT(4, 3), 0},
      {"no element", nullptr, nullptr, FPOINT(4, 3), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(SignedDistance(c.element, c.before, c.point), c.distance, 1e-4);
  }
}

class OutlineEffectToolTest : public BareLayoutEditorWithHistoryTest {
 protected:
  void TearDown() override {
    if (tool) DestroyEditTool(tool, &editor);
    BareLayoutEditorWithHistoryTest::TearDown();
  }
  COutlineEffectTool* Start(CGraphic* target) {
    editor.SelectGraphic(target);
    tool = reinterpret_cast<CDistortionTool*>(
        DistortionToolProc(nullptr, &editor, kToolMsgCreate, kDistortOutline, 0));
    return tool ? dynamic_cast<COutlineEffectTool*>(tool->GetDistorter()) : nullptr;
  }

  CDistortionTool* tool = nullptr;
};

TEST_F(OutlineEffectToolTest, TheDistanceAndItsPercentageFollowEachOther) {
  COutlineEffectTool* outline = Start(Square("A", 0, 0, 2));
  ASSERT_NE(outline, nullptr);
  COutlineEffect& effect = outline->Outline();
  ASSERT_FLOAT_EQ(effect.m_nOrigHeight, 10);
  outline->SetItem(kOutlinePercentItem, 5);
  EXPECT_FLOAT_EQ(effect.m_nOutline, 0.5f);
  outline->SetItem(kOutlinePercentItem, 0);  // changes nothing
  EXPECT_FLOAT_EQ(effect.m_nOutline, 0.5f);
  outline->SetItem(kOutlineAmountItem, 2);
  EXPECT_FLOAT_EQ(effect.GetOutlinePct(), 20);
  outline->SetItem(kOutline2PercentItem, 10);
  EXPECT_FLOAT_EQ(effect.m_nOutline2, 1);
  outline->SetItem(kOutline2PercentItem, 0);
  EXPECT_FLOAT_EQ(effect.m_nOutline2, 1);
  // The third check box only shows its flag.
  const WORD flags = effect.m_OutlineFlags;
  outline->OnCommand(kOutlineRestrict, 0);
  outline->SetCheck(kOutlineRestrict, true);
  EXPECT_EQ(effect.m_OutlineFlags, flags);
  outline->SetCheck(kOutlineCombine, true);
  EXPECT_TRUE(effect.TestFlag(OUTLINE_COMBINE));
}

TEST_F(OutlineEffectToolTest, DoneGivesTheEffectsOwnOutlineAsOneUndoStep) {
  CGraphic* square = Square("A", 0, 0, 2);
  CGraphic expected;
  square->CloneTo(expected, 0);

  COutlineEffectTool* outline = Start(square);
  ASSERT_NE(outline, nullptr);
  outline->SetCheck(kOutlineLeaveOriginal, false);
  outline->SetCheck(kOutlineCombine, false);
  outline->SetItem(kOutlineAmountItem, 0.5f);
  // The same settings applied by the effect itself.
  COutlineEffect reference;
  reference.CopyFrom(outline->Outline());
  reference.ApplyOutline(&expected, 1, nullptr);
  const FRECT want = expected.GetVectorBounds();
  // The preview already shows the outline.
  EXPECT_NEAR(outline->GetPreview().GetVectorBounds().Width(), want.Width(), 1e-3);
  const int before = history.GetSize();
  tool->Process(1);
  DestroyEditTool(tool, &editor);
  tool = nullptr;

  const FRECT got = square->GetVectorBounds();
  EXPECT_NEAR(got.Width(), want.Width(), 1e-3);
  EXPECT_NEAR(got.Height(), want.Height(), 1e-3);
  EXPECT_EQ(square->GetVectorCount(), expected.GetVectorCount());
  ASSERT_NE(square->FindEffect(EFFECT_OUTLINE), nullptr);
  EXPECT_EQ(history.GetSize(), before + 1);
  history.Undo();
  EXPECT_NEAR(square->GetVectorBounds().Width(), 2, 1e-3);
  expected.Delete();
}

// The letter "O" of the default font as a plain part, 10 high, and a work
// window that shows the page at 100 pixels a unit.
class OutlineEffectLetterTest : public OutlineEffectToolTest {
 protected:
  void SetUp() override {
    OutlineEffectToolTest::SetUp();
    ASSERT_TRUE(UseTestFontConfiguration());
    std::filesystem::create_directories(folder / "Fonts");
    std::filesystem::copy_file(
        std::filesystem::path(DefaultDataFolder()) / "Fonts" / "HELVM.FNT",
        folder / "Fonts" / "HELVM.FNT");
    fonts = std::make_unique<CFontManager>(folder.string(), (folder / "Fonts").string());
    CTextEngine::Instance().SetFontManager(fonts.get());
  }
  void Map() {
    editor.m_World.InitLBRT(-2, -2, 14, 12);
    editor.m_DevWidth = 1600;
    editor.m_DevHeight = 1400;
    editor.m_DevRect = RECT{0, 0, 1600, 1400};
    editor.UpdateMapping();
  }
  void TearDown() override {
    OutlineEffectToolTest::TearDown();
    CTextEngine::Instance().SetFontManager(nullptr);
  }
  CGraphic* LetterO() {
    CGraphic text;
    text.Create(nullptr, &editor, false);
    TEXTDEF def;
    std::strcpy(def.FontName, "HELVM.FNT");
    std::strcpy(def.Text, "O");
    def.Height = 2;
    if (CTextEngine::Instance().CreateText(&text, def, nullptr, 1) != 1 || !text.Vecs)
      return nullptr;
    CGraphic* o = Square("O", 0, 0, 1);
    o->Vecs->RemoveAll();
    for (VEC* v = text.Vecs->GetFirst(); v; v = text.Vecs->GetNext(v)) o->Vecs->AddVec(*v);
    o->CalcBoundsFromVectors();
    text.Delete();
    return o;
  }
  // The ring of two half arcs each way of the kept layout "letter-o.lm",
  // as a plain part: its outer loop runs counter-clockwise, its hole
  // clockwise.
  CGraphic* RingO() {
    const std::string path = FixturesFolder() + "/editor/letter-o.lm";
    VECLIST ring;
    {
      CLayoutFile7XML file(&editor);
      file.Open(path, DBFILE::readExisting, &editor);
      if (!file.IsOpen() || file.DBF_ReadHeader() != 1 || file.Load(&editor, path) != 1)
        return nullptr;
      file.Close();
    }
    void* position = nullptr;
    while (CGraphic* g = editor.GetNextGraphic(position))
      if (g->Vecs) ring.CopyFrom(g->Vecs);
    editor.DeleteAllData();
    if (ring.GetCount() == 0) return nullptr;
    CGraphic* o = Square("O", 0, 0, 1);
    o->Vecs->RemoveAll();
    for (VEC* v = ring.GetFirst(); v; v = ring.GetNext(v)) o->Vecs->AddVec(*v);
    o->CalcBoundsFromVectors();
    return o;
  }
  // A press on the letter's left edge at mid height and a drag to the
  // distance along x from the edge (negative: to the left, out of the
  // letter), in the work window's mapping (the tool's start resets the
  // editor's).
  void DragLeftEdge(COutlineEffectTool* outline, CGraphic* o, float by) {
    const FRECT b = o->GetRotatedBounds();
    const FPOINT at(b.left, (b.top + b.bottom) / 2);
    Map();
    // The press a pixel inside the letter, as a user's lands.
    const POINT from = editor.RealToWindow(FPOINT(at.x + 0.015f, at.y));
    const POINT to = editor.RealToWindow(FPOINT(at.x + by, at.y));
    ASSERT_EQ(outline->OnLButtonDown(MK_LBUTTON, from), 0);
    outline->OnMouseMove(MK_LBUTTON, to);
    outline->OnLButtonUp(0, to);
  }
  std::unique_ptr<CFontManager> fonts;
};

TEST_F(OutlineEffectLetterTest, OutwardOutlinesInwardInsetsAndAVanishingInsetIsRefused) {
  const struct {
    const char* name;
    std::function<CGraphic*()> make;
    float deep;  // a drag inward past half the stroke
  } letters[] = {{"the font's O", [this] { return LetterO(); }, 1.5f},
                 {"a ring drawn the other way round", [this] { return RingO(); }, 0.4f}};
  const struct {
    const char* name;
    float drag;          // along x from the left edge; NAN: the letter's deep drag
    bool leaveOriginal;
    double widthChange;  // of the letter's bounds; NAN: refused
  } cases[] = {
      {"0.1 outward", -0.1f, false, 0.2},
      {"0.1 inward", 0.1f, false, -0.2},
      {"an inset past half the stroke", NAN, false, NAN},
      {"an inset past half the stroke, leaving the original", NAN, true, NAN},
  };
  for (const auto& letter : letters) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(letter.name) + ", " + c.name);
      CGraphic* o = letter.make();
      ASSERT_NE(o, nullptr);
      const FRECT start = o->GetRotatedBounds();
      COutlineEffectTool* outline = Start(o);
      ASSERT_NE(outline, nullptr);
      outline->SetCheck(kOutlineLeaveOriginal, c.leaveOriginal);
      outline->SetCheck(kOutlineCombine, false);
      outline->SetItem(kOutline2AmountItem, 0);
      const float drag = std::isnan(c.drag) ? letter.deep : c.drag;
      DragLeftEdge(outline, o, drag);
      // Measured from the press, 0.015 inside the edge, on a whole pixel.
      EXPECT_NEAR(outline->Outline().m_nOutline, -drag, 0.03);
      const int steps = history.GetSize();
      const int objects = editor.GetGraphicList()->GetCount();
      const int vectors = o->GetVectorCount();
      tool->Process(1);
      const bool refused = std::isnan(c.widthChange);
      EXPECT_EQ(history.GetSize(), refused ? steps : steps + 1);
      if (refused) {
        // No step, the tool still running, the layout as it was.
        EXPECT_EQ(tool->m_Applied, 0);
        EXPECT_EQ(editor.GetGraphicList()->GetCount(), objects);
        EXPECT_EQ(o->GetVectorCount(), vectors);
      }
      DestroyEditTool(tool, &editor);
      tool = nullptr;
      // The press lands on a whole pixel, up to 0.01 beside the edge.
      EXPECT_NEAR(o->GetRotatedBounds().Width(), start.Width() + (refused ? 0 : c.widthChange),
                  0.04);
      editor.DeleteAllData();
    }
  }
}

}  // namespace
