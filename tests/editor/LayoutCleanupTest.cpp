// Layout clean-up: merging a fill-only and a stroke-only copy of one
// outline, removing repeated graphics and loops, each as one undo step
// that gives the layout back byte for byte; and the bounds sort that picks
// the pairs to compare, against the comparison of every pair.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "core/undo/ActionHistory.h"
#include "editor/LayoutEditor.h"
#include "editor/tools/EditTool.h"
#include "editor/tools/PartEditTool.h"
#include "geometry/frect.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/Archive.h"
#include "render/ViewFlags.h"
#include "tests/editor/BareLayoutEditor.h"

namespace {

const CColor6 kRed("Red", "", 0x0000FF);
const CColor6 kBlue("Blue", "", 0xFF0000);

class LayoutCleanupTest : public BareLayoutEditorWithHistoryTest {
 protected:
  CGraphic* Filled(const char* name, float x = 1, float y = 1) {
    CGraphic* g = Square(name, x, y, 2);
    g->SetFillColor(kRed, 0);
    return g;
  }
  CGraphic* Stroked(const char* name, float x = 1, float y = 1) {
    CGraphic* g = Square(name, x, y, 2);
    g->ClearFill();
    g->SetStroke(kBlue, false, -1);
    g->SetStrokeWidth(0.05f, false, false);
    return g;
  }
  // Every graphic's name and stored state, in list order.
  std::string Layout() {
    std::string out;
    void* position = nullptr;
    while (CGraphic* g = editor.GetNextGraphic(position)) {
      // The record leaves out the marks of a pending draw, which an undo
      // sets to have the graphic drawn again.
      CArchive ar(CArchive::store);
      g->Serialize7(ar, true);
      out += std::string(g->Name) + ":" +
             std::string(reinterpret_cast<const char*>(ar.Bytes().data()), ar.Bytes().size()) +
             "|";
    }
    return out;
  }
  std::string Order() {
    std::string out;
    for (const std::string& name : Names()) out += name + " ";
    return out;
  }

};

TEST_F(LayoutCleanupTest, RemoveDuplicatesDeletesLaterCopiesWithinTheToleranceAndUndoRestores) {
  // 0.002 apart is the same outline, 0.0021 is not.
  Filled("A", 1, 1);
  Filled("Near", 1.002f, 1);
  Filled("Apart", 1.0021f, 1);
  Filled("Other", 5, 1);
  Filled("Copy", 1, 1);
  const std::string before = Layout();
  EXPECT_EQ(editor.RemoveDuplicates(0, true, false, false, true), 2);
  EXPECT_TRUE(Layout() == before) << Order();
  EXPECT_EQ(history.GetSize(), 0);

  EXPECT_EQ(editor.RemoveDuplicates(0, false, false, false, true), 2);
  // Apart repeats Near (0.0001 apart), but Near went first as a repeat of A.
  EXPECT_EQ(Order(), "A Apart Other ");
  ASSERT_EQ(history.GetSize(), 1);
  history.Undo();
  EXPECT_TRUE(Layout() == before) << Order();
}

TEST_F(LayoutCleanupTest, RemoveDuplicatesClearsTheKeptCopysFillWhenAsked) {
  CGraphic* a = Filled("A");
  Filled("B");
  EXPECT_EQ(editor.RemoveDuplicates(0, false, true, false, true), 1);
  EXPECT_EQ(Order(), "A ");
  EXPECT_FALSE(a->IsFilled());
}

// A loop of a start, a Bezier curve with the given controls and a line
// back, closed unless asked otherwise.
void AddCurveLoop(CGraphic* g, float control, bool closed = true) {
  if (!g->Vecs) g->Vecs = new VECLIST("VEC");
  g->Vecs->AddVec(VEC(VT_START, 0, 0));
  VEC curve;
  curve.SetBezier(FPOINT(control, 1), FPOINT(2 - control, 1), FPOINT(2, 0));
  g->Vecs->AddVec(curve);
  g->Vecs->AddVec(VEC(VT_LINE | (closed ? VT_END : 0), 0, 0));
  g->CalcBoundsFromVectors();
}

TEST_F(LayoutCleanupTest, RepeatedLoopsGoWhateverTheirControlsButALoopThatEndsEarlyStays) {
  // A holds a square and a curve; B repeats the curve with other controls
  // and adds a loop of its own; C repeats the curve but never ends it.
  CGraphic* a = Square("A", 0, 0, 2);
  AddCurveLoop(a, 0.5f);
  CGraphic* b = editor.EmplaceGraphic<CGraphic>();
  b->Create(nullptr, &editor, false);
  b->SetName("B");
  if (!b->Vecs) b->Vecs = new VECLIST("VEC");
  AddCurveLoop(b, 0.8f);
  b->AddRectLoop(5, 6, 6, 5);
  b->CalcBoundsFromVectors();
  CGraphic* c = editor.EmplaceGraphic<CGraphic>();
  c->Create(nullptr, &editor, false);
  c->SetName("C");
  AddCurveLoop(c, 0.5f, false);
  CGraphic* d = editor.EmplaceGraphic<CGraphic>();
  d->Create(nullptr, &editor, false);
  d->SetName("D");
  AddCurveLoop(d, 0.3f);
  const std::string before = Layout();

  EXPECT_EQ(editor.RemoveDuplicates(0, false, false, false, true), 0);
  // D held only the repeated curve and goes with it; C's open loop stays.
  EXPECT_EQ(Order(), "A B C ");
  EXPECT_EQ(a->Vecs->CountLoops(), 2);
  EXPECT_EQ(b->Vecs->CountLoops(), 1);
  EXPECT_EQ(c->Vecs->GetCount(), 3);
  history.Undo();
  // D comes back as it was stored, not only with its outline.
  EXPECT_TRUE(Layout() == before) << Order();
  EXPECT_EQ(Order(), "A B C D ");
}

TEST_F(LayoutCleanupTest, OnlyAFlatBlendWithoutTransparencyBecomesAPlainFill) {
  const auto blended = [&](const char* name, LONG kind, LONG trans) {
    CGraphic* g = Square(name);
    if (!g->Blender) g->Blender = new CBlender;
    g->Blender->SetGradientTypeRaw(kind);
    g->Blender->Type = trans;
    g->Blender->SetStartColor(kBlue);
    return g;
  };
  CGraphic* flat = blended("Flat", 7, 0);
  CGraphic* clear = blended("Clear", 7, 1);
  CGraphic* linear = blended("Linear", 1, 0);
  const std::string before = Layout();
  editor.ConvertFlatBlends();
  EXPECT_TRUE(flat->FillColor.Equals(kBlue));
  EXPECT_EQ(flat->Blender ? flat->Blender->GetGradientType() : 0, 0);
  EXPECT_EQ(clear->Blender->GetGradientType(), 7);
  EXPECT_EQ(linear->Blender->GetGradientType(), 1);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"1 flat blends converted"});
  ASSERT_EQ(history.GetSize(), 1);
  history.Undo();
  EXPECT_TRUE(Layout() == before) << Order();

  MessageBoxScript::Clear();
  for (CGraphic* g : {clear, linear}) editor.DeleteGraphic(g, false, false);
  flat->DeleteBlender();
  editor.ConvertFlatBlends();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"0 flat blends converted"});
}

TEST_F(LayoutCleanupTest, TheLayoutToolsCommandConvertsTheFlatBlends) {
  CGraphic* flat = Square("Flat");
  if (!flat->Blender) flat->Blender = new CBlender;
  flat->Blender->SetGradientTypeRaw(7);
  flat->Blender->SetStartColor(kBlue);
  CEditTool* tool = CreateEditTool(&PartEditToolProc, &editor, 0, 0);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->SendToCallback(WM_COMMAND, kCmdConvertFlatBlends, 0), 0);
  DestroyEditTool(tool, &editor);
  EXPECT_TRUE(flat->FillColor.Equals(kBlue));
  EXPECT_EQ(Boxes(), std::vector<std::string>{"1 flat blends converted"});
  EXPECT_EQ(history.GetSize(), 1);
}

TEST_F(LayoutCleanupTest, UngroupAllLeavesClippingGroupsUnlessTheUserSaysYesAndUndoRegroups) {
  const auto group = [&](std::initializer_list<CBaseGraphic*> members) {
    CGroup* g = editor.AddNewGroup(false);
    for (CBaseGraphic* m : members) CBaseGraphic::SetOwner(m, g, false, false);
    g->Rebuild(true);
    return g;
  };
  CGraphic* a = Square("A");
  CGraphic* b = Square("B", 3);
  CGraphic* mask = Square("Mask", 6);
  CGraphic* art = Square("Art", 6);
  mask->SetClipPath(true);
  CGroup* word = group({a, b});
  CGroup* clip = group({mask, art});
  for (int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer == IDYES ? "yes" : "no");
    MessageBoxScript::Clear();
    MessageBoxScript::Push(answer);
    editor.UngroupAll(false);
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(a->OwnerGroup, nullptr);
    EXPECT_EQ(mask->OwnerGroup, answer == IDYES ? nullptr : clip);
    history.Undo();
    EXPECT_EQ(a->OwnerGroup, word);
    EXPECT_EQ(b->OwnerGroup, word);
    EXPECT_EQ(mask->OwnerGroup, clip);
  }
}

TEST_F(LayoutCleanupTest, ChangeCaseCyclesFromSmallCapsThroughUpperLowerAndWordsBack) {
  CGraphic* text = Square("Open Late");
  text->Type |= EO_TEXTLINE;
  text->Flags2 |= PF2_SMALLCAPS;
  // A part that is no text keeps its name.
  CGraphic* shape = Square("Panel", 3);
  CGroup* both = editor.AddNewGroup(false);
  CBaseGraphic::SetOwner(text, both, false, false);
  CBaseGraphic::SetOwner(shape, both, false, false);
  both->Rebuild(true);
  editor.SelectGraphic(both);
  const std::string before = Layout();
  struct Step {
    const char* name;
    bool smallCaps;
  } steps[] = {{"OPEN LATE", false}, {"open late", false}, {"Open Late", false},
               {"Open Late", true}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    editor.ChangeCase(23108);
    EXPECT_STREQ(text->Name, step.name);
    EXPECT_EQ((text->Flags2 & PF2_SMALLCAPS) != 0, step.smallCaps);
    EXPECT_STREQ(shape->Name, "Panel");
  }
  ASSERT_EQ(history.GetSize(), 4);
  for (int i = 0; i < 4; ++i) history.Undo();
  EXPECT_TRUE(Layout() == before) << Order();
}

TEST(LayoutCleanupPairs, TheBoundsSortFindsExactlyThePairsOfTheFullScanInItsOrder) {
  std::mt19937 random(121);
  std::uniform_int_distribution<int> cluster(0, 9);
  std::uniform_real_distribution<float> jitter(-0.002f, 0.002f);
  std::vector<FRECT> boxes;
  for (int i = 0; i < 600; ++i) {
    const float x = static_cast<float>(cluster(random));
    const float y = static_cast<float>(cluster(random) % 3);
    FRECT box;
    box.InitLBRT(x + jitter(random), y + jitter(random), x + 1 + jitter(random),
                 y + 1 + jitter(random));
    boxes.push_back(box);
  }
  constexpr double kTolerance = 0.002;
  std::vector<std::pair<int, int>> everyPair;
  for (int i = 0; i < static_cast<int>(boxes.size()); ++i)
    for (int j = i + 1; j < static_cast<int>(boxes.size()); ++j) {
      const FRECT& a = boxes[i];
      const FRECT& b = boxes[j];
      if (std::fabs(a.left - b.left) <= kTolerance && std::fabs(a.right - b.right) <= kTolerance &&
          std::fabs(a.top - b.top) <= kTolerance && std::fabs(a.bottom - b.bottom) <= kTolerance)
        everyPair.emplace_back(i, j);
    }
  ASSERT_FALSE(everyPair.empty());
  EXPECT_EQ(CLayoutEditor::PairsOfAgreeingBounds(boxes, kTolerance), everyPair);
}

}  // namespace
