// The part editor's insert, z-order, layer and teardown operations on a
// layout held in memory with three layers (top to bottom "Top", "Middle",
// "Layer 1") of the program's layer list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/undo/ActionHistory.h"
#include "core/undo/UndoHooks.h"
#include "editor/PartEditor.h"
#include "editor/selection/SelectionHooks.h"
#include "geometry/list.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "platform/dialogs/Dialog.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/DialogActor.h"
#include "tests/support/MemoryLayoutEditor.h"

namespace {

using Names = std::vector<std::string>;

class PartEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    layers = GetGlobalLayerList(true);
    bottom = layers->GetAt(0);
    middle = new CLayer("Middle", false);
    top = new CLayer("Top", false);
    layers->Add(middle);
    layers->Add(top);
    // Index 0 is the topmost layer.
    layers->MoveToFront(middle);
    layers->MoveToFront(top);
    layers->SetActiveLayer(bottom);
  }
  void TearDown() override { GetGlobalLayerList(true); }

  // b1 t1 m1 b2 t2 m2 b3 in list order.
  void Fill() {
    for (const char* name : {"b1", "t1", "m1", "b2", "t2", "m2", "b3"}) {
      CLayer* layer = name[0] == 'b' ? bottom : name[0] == 't' ? top : middle;
      layout.AddSquare(name, layer->GetId());
    }
  }
  CGraphic* Find(const char* name) {
    for (CGraphic* g : layout.Graphics())
      if (std::string(g->Name) == name) return g;
    return nullptr;
  }
  static void Template(CGraphic& g, const char* name, CLayer* layer) {
    g.Create(nullptr, nullptr, false);
    g.SetName(name);
    g.LayerID = layer->GetId();
  }

  CMemoryLayoutEditor layout;
  CLayerList* layers = nullptr;
  CLayer *bottom = nullptr, *middle = nullptr, *top = nullptr;
};

TEST_F(PartEditorTest, ZOrderIndexAcrossLayersAndPerLayer) {
  Fill();
  ASSERT_EQ(layers->GetAt(2), bottom);
  // Painted bottom layer first: b1 b2 b3, then m1 m2, then t1 t2.
  const struct {
    const char* name;
    int across;
    int own;
  } cases[] = {{"b1", 1, 1}, {"b2", 2, 2}, {"b3", 3, 3}, {"m1", 4, 1},
               {"m2", 5, 2}, {"t1", 6, 1}, {"t2", 7, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(layout.parts.GetZOrderIndex(Find(c.name), true), c.across);
    EXPECT_EQ(layout.parts.GetZOrderIndex(Find(c.name), false), c.own);
  }
  EXPECT_EQ(layout.parts.GetZOrderIndex(nullptr, true), 0);
}

TEST_F(PartEditorTest, InsertAtZOrderPlacesBeforeTheLayersGraphicOrAppends) {
  Fill();
  struct Case {
    int index;
    Names expected;
  } cases[] = {
      {0, {"b1", "t1", "x", "m1", "b2", "t2", "m2", "b3"}},
      {1, {"b1", "t1", "m1", "b2", "t2", "x", "m2", "b3"}},
      {2, {"b1", "t1", "m1", "b2", "t2", "m2", "b3", "x"}},   // the layer's count
      {50, {"b1", "t1", "m1", "b2", "t2", "m2", "b3", "x"}},  // past it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    CGraphic x;
    Template(x, "x", middle);
    CGraphic* made = layout.parts.InsertPartAtZOrder(x, c.index, middle, false, false);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->LayerID, middle->GetId());
    EXPECT_EQ(layout.Names(), c.expected);
    layout.parts.DeletePart(made, false, false, false, false);
  }
}

TEST_F(PartEditorTest, InsertsBeforeAndAfterAnchorsAndRecordUndoAsAsked) {
  CActionHistory& history = layout.EnableHistory();
  Fill();
  CGraphic x;
  Template(x, "x", bottom);
  CGraphic* after = layout.parts.InsertPartAfter(Find("m1"), x, true, 0, false);
  CGraphic* before = layout.parts.InsertPartCopyBefore(Find("m1"), *after, 0);
  CGraphic* end = layout.parts.InsertPartBefore(nullptr, x, false);
  EXPECT_EQ(layout.Names(), (Names{"b1", "t1", "x", "m1", "x", "b2", "t2", "m2", "b3", "x"}));
  EXPECT_NE(before, after);
  EXPECT_NE(end, nullptr);
  EXPECT_EQ(history.GetSize(), 2);
  // InsertPart records its step only under a name.
  layout.parts.InsertPart(x, nullptr, false, 0);
  EXPECT_EQ(history.GetSize(), 2);
  layout.parts.InsertPart(x, "Paste", false, 0);
  ASSERT_EQ(history.GetSize(), 3);
  history.Undo();
  EXPECT_EQ(layout.parts.GetGraphicCount(), 11);
}

TEST_F(PartEditorTest, DeleteAndUndoGiveBackTheSameItem) {
  CActionHistory& history = layout.EnableHistory();
  Fill();
  CGraphic* m1 = Find("m1");
  layout.parts.DeletePart(m1, true, false, false, false);
  EXPECT_EQ(Find("m1"), nullptr);
  history.Undo();
  EXPECT_EQ(Find("m1"), m1);
  EXPECT_EQ(layout.Names(), (Names{"b1", "t1", "m1", "b2", "t2", "m2", "b3"}));
  history.Redo();
  EXPECT_EQ(Find("m1"), nullptr);
}

TEST_F(PartEditorTest, AssignCurrentLayerFallsBackToTheFirstEditableLayer) {
  CLayer* neon = layers->Add(new CLayer("Neon Tubes", false));
  layers->MoveToFront(neon);
  struct Case {
    const char* what;
    DWORD clearOnCurrent;
    DWORD clearOnTop;
    CLayer* expected;
  } cases[] = {
      {"usable current", 0, 0, middle},
      {"hidden current", LF_VIEW, 0, top},
      {"locked current", LF_EDIT, 0, top},
      {"hidden current, locked top", LF_VIEW, LF_EDIT, middle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    layers->SetActiveLayer(middle);
    middle->SetFlag(c.clearOnCurrent, false);
    top->SetFlag(c.clearOnTop, false);
    CGraphic g;
    Template(g, "g", bottom);
    layout.parts.AssignCurrentLayer(&g);
    EXPECT_EQ(g.LayerID, c.expected->GetId());
    middle->SetFlag(LF_VIEW | LF_EDIT, true);
    top->SetFlag(LF_VIEW | LF_EDIT, true);
  }
  // Nothing usable: the graphic keeps its layer.
  for (int i = 0; i < layers->GetCount(); ++i) layers->GetAt(i)->SetFlag(LF_EDIT, false);
  CGraphic g;
  Template(g, "g", bottom);
  layout.parts.AssignCurrentLayer(&g);
  EXPECT_EQ(g.LayerID, bottom->GetId());
}

TEST_F(PartEditorTest, DeleteAllDataEmptiesTheLayoutAndItsHistory) {
  CActionHistory& history = layout.EnableHistory();
  Fill();
  layout.parts.DeletePart(Find("b1"), true, false, false, false);
  ASSERT_GT(history.GetSize(), 0);
  layout.parts.SetViewFlags(kViewLayoutShown | kViewShowColors, true);
  layout.parts.DeleteAllData();
  EXPECT_EQ(history.GetSize(), 0);
  EXPECT_EQ(layout.parts.GetGraphicCount(), 0);
  EXPECT_EQ(layout.parts.GetViewFlags() & kViewLayoutShown, 0);
  EXPECT_NE(layout.parts.GetViewFlags() & kViewShowColors, 0);
  // The lists stay for the next layout; Close frees them once.
  EXPECT_NE(layout.parts.GetGuideList(), nullptr);
  layout.parts.Close();
  EXPECT_EQ(layout.parts.GetGraphicList(), nullptr);
  EXPECT_EQ(layout.parts.GetGuideList(), nullptr);
  layout.parts.Close();
}

}  // namespace

// Sort by X puts the current part's loops in travel order: from the left
// edge at height 0, each time the start nearest the point at the height
// reached.
TEST_F(PartEditorTest, SortByXPutsTheCurrentPartsLoopsInTravelOrder) {
  CGraphic shape;
  Template(shape, "loops", bottom);
  shape.AddRectLoop(5, 1, 6, 0);
  shape.AddRectLoop(1, 11, 2, 10);
  shape.AddRectLoop(2, 1, 3, 0);
  shape.CalcBoundsFromVectors();
  CGraphic* part = layout.parts.AddPart(shape, false, false, 0);
  ASSERT_NE(part, nullptr);
  const auto starts = [part] {
    std::vector<FPOINT> out;
    for (VEC* s = part->Vecs->NextLoopStart(nullptr); s; s = part->Vecs->NextLoopStart(s))
      out.push_back(s->end);
    return out;
  };
  const int count = part->Vecs->GetCount();
  layout.parts.OnCommand(1288, 0);  // no current object: nothing moves
  EXPECT_EQ(starts(), (std::vector<FPOINT>{{5, 0}, {1, 10}, {2, 0}}));
  layout.parts.SwapCurrentObject(part);
  layout.parts.OnCommand(1288, 0);
  EXPECT_EQ(starts(), (std::vector<FPOINT>{{2, 0}, {5, 0}, {1, 10}}));
  EXPECT_EQ(part->Vecs->GetCount(), count);
  layout.parts.SwapCurrentObject(nullptr);
}

// To Chords turns every arc of the current object's parts into lines of
// about one degree each, and the info bar is given the part's new figures.
TEST_F(PartEditorTest, ToChordsLeavesTheCurrentPartOnlyLinesAndShowsThem) {
  CGraphic shape;
  Template(shape, "ring", bottom);
  shape.AddCircleLoop(0, 0, 10);
  shape.CalcBoundsFromVectors();
  CGraphic* part = layout.parts.AddPart(shape, false, false, 0);
  ASSERT_NE(part, nullptr);
  layout.parts.SwapCurrentObject(part);
  SelectionHooks& hooks = GetSelectionHooks();
  const auto kept = hooks.drawSelInfo;
  std::vector<CBaseGraphic*> described;
  hooks.drawSelInfo = [&](CPartEditor&, CBaseGraphic* graphic, CBaseGraphic*, bool, bool, int) {
    described.push_back(graphic);
  };
  layout.parts.OnCommand(916, 0);
  hooks.drawSelInfo = kept;
  int arcs = 0;
  for (VEC* v = part->Vecs->GetFirst(); v; v = part->Vecs->GetNext(v))
    if (v->flags & VT_ARC) ++arcs;
  EXPECT_EQ(arcs, 0);
  EXPECT_GE(part->Vecs->GetCount(), 100);
  EXPECT_EQ(described, std::vector<CBaseGraphic*>{part});
  layout.parts.SwapCurrentObject(nullptr);
}

// Cleanup Weld drops only loops whose direction does not fit their depth:
// a ring (outline and hole), also once its arcs are chords, stays whole.
// The clean-up deletes closed loops whose direction does not fit their
// nesting; a part's open strokes have no direction to fit and stay, and
// they do not make the ring's loops look out of sequence.
TEST_F(PartEditorTest, CleanupWeldKeepsTheOpenStrokesAndTheRingTheyCross) {
  CGraphic shape;
  Template(shape, "ring with strokes", bottom);
  shape.AddCircleLoop(0, 0, 10);
  shape.AddCircleLoop(0, 0, 5);
  shape.Vecs->ReorderLoops(nullptr, 0, nullptr, nullptr);
  // Three open strokes: across the ring, inside the hole, beside it.
  const FPOINT strokes[][3] = {{{-12, -1}, {0, 1}, {12, -1}}, {{-2, 0}, {0, 2}, {2, 0}},
                               {{20, 0}, {25, 5}, {30, 0}}};
  for (const auto& stroke : strokes) {
    shape.Vecs->AddVec(VEC(VT_START, stroke[0].x, stroke[0].y));
    shape.Vecs->AddVec(VEC(VT_LINE, stroke[1].x, stroke[1].y));
    shape.Vecs->AddVec(VEC(VT_LINE | VT_END, stroke[2].x, stroke[2].y));
  }
  shape.CalcBoundsFromVectors();
  CGraphic* part = layout.parts.AddPart(shape, false, false, 0);
  ASSERT_NE(part, nullptr);
  layout.parts.SwapCurrentObject(part);
  const int count = part->Vecs->GetCount();
  int closed = 0;
  const int open = part->Vecs->CountOpenLoops(&closed);
  ASSERT_EQ(open, 3);
  ASSERT_EQ(closed, 2);
  layout.parts.OnCommand(1101, 0);
  EXPECT_EQ(part->Vecs->GetCount(), count);
  int closedAfter = 0;
  EXPECT_EQ(part->Vecs->CountOpenLoops(&closedAfter), 3);
  EXPECT_EQ(closedAfter, 2);
  layout.parts.SwapCurrentObject(nullptr);
}

TEST_F(PartEditorTest, CleanupWeldKeepsAWellFormedRing) {
  for (int variant : {0, 1}) {
    const bool chords = variant == 1;
    CGraphic shape;
    Template(shape, "ring", bottom);
    shape.AddCircleLoop(0, 0, 10);
    shape.AddCircleLoop(0, 0, 5);
    shape.Vecs->ReorderLoops(nullptr, 0, nullptr, nullptr);
    shape.CalcBoundsFromVectors();
    CGraphic* part = layout.parts.AddPart(shape, false, false, 0);
    ASSERT_NE(part, nullptr);
    layout.parts.SwapCurrentObject(part);
    if (chords) layout.parts.OnCommand(916, 0);
    const int count = part->Vecs->GetCount();
    layout.parts.OnCommand(1101, 0);
    EXPECT_EQ(part->Vecs->GetCount(), count) << "variant " << variant;
    layout.parts.SwapCurrentObject(nullptr);
  }
}

// The curve-to-arc tangency prompt shows the stored value and writes what
// the user leaves with four decimals, Cancel included.
TEST_F(PartEditorTest, TangencyPromptStoresTheValueAlsoOnCancel) {
  struct Case {
    const char* stored;  // null: no value yet
    const char* typed;   // null: Cancel
    const char* shown;
    const char* kept;
  } cases[] = {
      {nullptr, nullptr, "1", "1.0000"},
      {"3", nullptr, "3", "3.0000"},
      {"3", "12.5", "3", "12.5000"},
      {"2.25", "0.75", "2.25", "0.7500"},
  };
  CSettingsStore2* const saved = CurrentSettingsStore;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : "Cancel");
    CSimpleSettingsStore store;
    if (c.stored) store.SetString("BezToArcTan", c.stored);
    CurrentSettingsStore = &store;
    DialogActor user;
    std::string prompt, shown;
    user.OnNext("Bezier to Arc Tangency", [&](HWND dialog) {
      char text[256] = {};
      GetDlgItemText(dialog, 215, text, sizeof text);
      prompt = text;
      GetDlgItemText(dialog, 1007, text, sizeof text);
      shown = text;
      if (c.typed) {
        SetDlgItemText(dialog, 1007, c.typed);
        SendDlgItemMessage(dialog, IDOK, BM_CLICK, 0, 0);
      } else {
        SendDlgItemMessage(dialog, IDCANCEL, BM_CLICK, 0, 0);
      }
    });
    EXPECT_EQ(layout.parts.OnCommand(22039, 0), 1);
    CurrentSettingsStore = saved;
    EXPECT_TRUE(user.Acted());
    EXPECT_EQ(prompt, "Tangent Angle: ");
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(store.Values().at("BezToArcTan"), c.kept);
  }
}

// Purge History: nothing selected, no step left to undo (the layout stays
// as it is) and the history list emptied.
TEST_F(PartEditorTest, PurgeHistoryLeavesNothingToUndoAndNothingSelected) {
  CActionHistory& history = layout.EnableHistory();
  Fill();
  CGraphic x;
  Template(x, "x", bottom);
  CGraphic* made = layout.parts.InsertPart(x, "Paste", false, 0);
  ASSERT_NE(made, nullptr);
  layout.parts.DeletePart(Find("b1"), true, false, false, false);
  ASSERT_EQ(history.GetSize(), 2);
  layout.parts.SwapCurrentObject(made);
  UndoHooks& hooks = GetUndoHooks();
  const auto kept = hooks.resetHistoryList;
  int listEmptied = 0;
  hooks.resetHistoryList = [&] { ++listEmptied; };
  EXPECT_EQ(layout.parts.OnCommand(24572, 0), 1);
  hooks.resetHistoryList = kept;
  EXPECT_EQ(history.GetSize(), 0);
  EXPECT_EQ(layout.parts.GetCurrentObject(), nullptr);
  EXPECT_GE(listEmptied, 1);
  const Names after = layout.Names();
  history.Undo();
  EXPECT_EQ(layout.Names(), after);
  EXPECT_EQ(after, (Names{"t1", "m1", "b2", "t2", "m2", "b3", "x"}));
}
