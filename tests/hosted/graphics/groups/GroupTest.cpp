// Groups over an editor's lists: member lists from owner links, nesting,
// bounds, normalisation, transforms, folds, list ownership and owner loops.
#include "graphics/groups/Group.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/undo/ActionHistory.h"
#include "core/undo/UndoGroups.h"
#include "editor/PartEditor.h"
#include "editor/tools/GroupBoxTool.h"
#include "geometry/list.h"
#include "geometry/vec.h"
#include "graphics/Graphic.h"
#include "graphics/base/PartIteration.h"
#include "graphics/groups/OwnerChain.h"
#include "graphics/groups/PastedGroup.h"
#include "platform/files/Archive.h"

namespace {

// A part whose layout bounds are its rotated box, as the drawing engine
// reports them for a plain vector part.
class BoxPart : public CGraphic {
 public:
  FRECT GetDistortedRWBounds() override { return GetRotatedBounds(); }
};

// A part whose ink lies inside its box, as a text line's letters lie
// inside the line's box (side bearing left, descent below).
class InkPart : public CGraphic {
 public:
  FRECT GetDistortedRWBounds() override {
    FRECT r = GetRotatedBounds();
    r.left += 0.25f;
    r.bottom += 0.5f;
    return r;
  }
};

class GroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    editor.CreateLists();
    CPartEditor::SetCurrent(&editor);
  }
  void TearDown() override {
    history.reset();
    editor.Close();
    CPartEditor::SetCurrent(nullptr);
  }
  // A part at (x, y) of size w x h.
  CGraphic* Part(const char* name, float x, float y, float w, float h) {
    BoxPart* p = editor.EmplaceGraphic<BoxPart>();
    p->InitBase(name, EO_PART, nullptr);
    p->Org = FPOINT(x, y);
    p->Actual.InitLBRT(0, 0, w, h);
    p->Size = {w, h};
    return p;
  }
  CGroup* Group(std::initializer_list<CBaseGraphic*> children) {
    CGroup* g = editor.AddNewGroup(false);
    for (CBaseGraphic* c : children) CBaseGraphic::SetOwner(c, g, false, false);
    g->Rebuild(true);
    return g;
  }
  static void ExpectRect(const FRECT& r, float l, float b, float rt, float t) {
    EXPECT_FLOAT_EQ(r.left, l);
    EXPECT_FLOAT_EQ(r.bottom, b);
    EXPECT_FLOAT_EQ(r.right, rt);
    EXPECT_FLOAT_EQ(r.top, t);
  }

  CPartEditor editor;
  std::unique_ptr<CActionHistory> history = std::make_unique<CActionHistory>();
};

TEST_F(GroupTest, NestedGroupListsEveryPartAndOnlyDirectChildren) {
  CGraphic* a = Part("a", 0, 0, 1, 1);
  CGraphic* b = Part("b", 2, 0, 1, 1);
  CGraphic* c = Part("c", 5, 5, 1, 1);
  CGroup* inner = Group({a, b});
  CGroup* outer = Group({inner, c});
  inner->Rebuild(true);
  outer->Rebuild(true);

  EXPECT_EQ(outer->GetMembers(), (std::vector<CBaseGraphic*>{a, b, c}));
  EXPECT_EQ(outer->GetChildren(), (std::vector<CBaseGraphic*>{c, inner}));
  EXPECT_EQ(inner->GetMembers(), (std::vector<CBaseGraphic*>{a, b}));
  EXPECT_EQ(CBaseGraphic::GetGroupDepth(a), 2);
  EXPECT_TRUE(outer->ContainsNested(a));
  EXPECT_FALSE(inner->ContainsNested(c));
  std::vector<CGroup*> nested;
  EXPECT_EQ(outer->CollectNestedGroups(nested), 1);
  ExpectRect(outer->InitPart, 0, 0, 6, 6);
  ExpectRect(inner->InitPart, 0, 0, 3, 1);

  // Part iteration yields the members, with cursors that nest.
  int pairs = 0;
  void* p1 = nullptr;
  while (GetNextPart(outer, p1)) {
    void* p2 = nullptr;
    while (GetNextPart(outer, p2)) ++pairs;
  }
  EXPECT_EQ(pairs, 9);
  int visited = 0;
  outer->ForEachPart([&visited](CBaseGraphic*) { ++visited; });
  EXPECT_EQ(visited, 3);
}

// A group's true bounds take each part by its outline as it lies on the
// layout: a turned diamond by its corners, not by its turned box; a part
// without vectors by its box, not by an empty rectangle at the origin; and,
// with the dependants, the graphics made from a part.
TEST_F(GroupTest, TrueBoundsTakeThePartsOutlinesOnTheLayout) {
  CGraphic* diamond = editor.EmplaceGraphic<CGraphic>();
  diamond->InitBase("diamond", EO_PART, nullptr);
  diamond->AddVector(VEC(VT_START, 0, 1), false, false, true);
  for (const FPOINT& p : {FPOINT(1, 0), FPOINT(2, 1), FPOINT(1, 2)})
    diamond->AddVector(VEC(VT_LINE, p.x, p.y), false, false, true);
  diamond->AddVector(VEC(VT_LINE | VT_END, 0, 1), false, false, true);
  diamond->CalcBoundsFromVectors();
  diamond->Org = FPOINT(4, 4);
  diamond->Rotation = static_cast<float>(M_PI / 4);
  CGraphic* box = Part("box", 6, 6, 1, 1);
  CGroup* group = Group({diamond, box});
  FRECT r;
  group->CalcTrueBounds(r, 0, 0, 0, 0);
  // The diamond turned by 45 degrees about its origin is a square of side
  // 1.414 whose bottom corner lies at the origin's x.
  const FRECT outline = diamond->CalcNormalizedBounds();
  EXPECT_NEAR(outline.Width(), std::sqrt(2.0f), 1e-4);
  EXPECT_NEAR(diamond->GetRotatedBounds().Width(), 2 * std::sqrt(2.0f), 1e-4);
  EXPECT_NEAR(group->Org.x, outline.left, 1e-4);
  EXPECT_NEAR(group->Org.y, outline.bottom, 1e-4);
  EXPECT_NEAR(group->Actual.right, 7 - outline.left, 1e-4);
  EXPECT_NEAR(group->Actual.top, 7 - outline.bottom, 1e-4);

  // An outline made from the box, elsewhere, counts with the dependants.
  CGraphic* made = Part("made", 10, 0, 1, 1);
  box->LinkID = LINKID{5, 6};
  made->SourceID = box->LinkID;
  FRECT own;
  box->CalcDistortedTrueBounds(own, false, false, false);
  EXPECT_FLOAT_EQ(own.right, 7);
  box->CalcDistortedTrueBounds(own, false, false, true);
  EXPECT_FLOAT_EQ(own.right, 11);
  EXPECT_FLOAT_EQ(own.bottom, 0);
}

// A clipboard block is written from the owner links as they stand: a
// graphic that joined the group since its lists were made is in the block,
// and the group's frame is made again round it.
TEST_F(GroupTest, AClipboardBlockHoldsTheChildrenTheOwnerLinksNameNow) {
  CGraphic* a = Part("a", 0, 0, 1, 1);
  CGraphic* b = Part("b", 2, 0, 1, 1);
  CGroup* group = Group({a});
  CGroup* nested = Group({b});
  CGraphic* c = Part("c", 5, 5, 1, 1);
  CBaseGraphic::SetOwner(nested, group, false, false);
  CBaseGraphic::SetOwner(c, group, false, false);
  ASSERT_EQ(group->GetChildCount(), 1);
  CArchive ar(CArchive::store);
  group->WriteToClipboard7(ar);
  EXPECT_EQ(group->GetChildCount(), 3);
  ExpectRect(group->InitPart, 0, 0, 6, 6);
  const auto tree = CGroup::ReadFromGlobal7(ar.Bytes().data(), ar.Bytes().size());
  ASSERT_NE(tree, nullptr);
  ASSERT_EQ(tree->parts.size(), 2u);
  EXPECT_STREQ(tree->parts[0]->Name, "a");
  EXPECT_STREQ(tree->parts[1]->Name, "c");
  ASSERT_EQ(tree->groups.size(), 1u);
  ASSERT_EQ(tree->groups[0]->parts.size(), 1u);
  EXPECT_STREQ(tree->groups[0]->parts[0]->Name, "b");
}

TEST_F(GroupTest, OutlineMarksReachEveryMemberOfNestedGroups) {
  CGraphic* a = Part("a", 0, 0, 1, 1);
  CGraphic* b = Part("b", 2, 0, 1, 1);
  CGroup* inner = Group({a});
  CGroup* outer = Group({inner, b});
  outer->SetOCL(1);
  for (CGraphic* g : {a, b}) EXPECT_TRUE(g->IsOCL(1)) << g->Name;
  outer->SetOCL(0);
  for (CGraphic* g : {a, b}) EXPECT_TRUE(g->IsOCL(0) && !g->IsOCL(1)) << g->Name;
}

TEST_F(GroupTest, AddingAGroupedGraphicNestsItsTopGroupInstead) {
  CGraphic* a = Part("a", 0, 0, 1, 1);
  CGraphic* b = Part("b", 2, 0, 1, 1);
  CGroup* first = Group({a, b});
  CGroup* second = editor.AddNewGroup(false);
  CBaseGraphic::SetOwner(a, second, false, false);
  EXPECT_EQ(a->OwnerGroup, first);
  EXPECT_EQ(first->OwnerGroup, second);
  second->Rebuild(true);
  EXPECT_EQ(second->GetMemberCount(), 2);
}

TEST_F(GroupTest, RebuildWithoutMembersZeroesTheFrameAndKeepsTheOrigin) {
  CGraphic* a = Part("a", 0, 0, 1, 1);
  CGroup* g = Group({a});
  CGroup* other = editor.AddNewGroup(false);
  a->dwOwnerID = other->ID;
  a->OwnerGroup = other;
  g->Rebuild(false);
  g->Org = FPOINT(3, 4);
  g->RecalcBounds(true, false, false, true, false);
  EXPECT_EQ(g->GetMemberCount(), 0);
  ExpectRect(g->InitPart, 0, 0, 0, 0);
  ExpectRect(g->Actual, 0, 0, 0, 0);
  EXPECT_EQ(g->Size.cx, 0);
  EXPECT_FLOAT_EQ(g->Org.x, 3);
  EXPECT_FLOAT_EQ(g->Org.y, 4);
}

TEST_F(GroupTest, MemberWithEmptyBoundsGetsARecordButDoesNotWiden) {
  CGraphic* a = Part("a", 1, 1, 1, 1);
  // No vectors, no box, at the origin: its distorted bounds are all zero.
  CGraphic* plain = editor.EmplaceGraphic<CGraphic>();
  plain->InitBase("plain", EO_PART, nullptr);
  CGroup* g = Group({a, plain});
  g->RecalcBounds(true, false, false, true, false);
  EXPECT_EQ(g->MemberRecords.size(), 2u);
  ExpectRect(g->InitPart, 1, 1, 2, 2);
}

TEST_F(GroupTest, NormalisingAScaledGroupScalesMembersAboutTheReferenceCorner) {
  CGraphic* a = Part("a", 0, 0, 1, 1);
  CGraphic* b = Part("b", 2, 0, 1, 1);
  CGraphic* fixed = Part("fixed", 1, 1, 1, 1);
  fixed->Flags3 |= PF3_FIXEDSIZE;
  CGroup* g = Group({a, b, fixed});
  g->scale = 2;
  g->NormalizeGroup(0);
  EXPECT_FLOAT_EQ(a->scale, 2);
  EXPECT_FLOAT_EQ(b->Org.x, 4);
  EXPECT_FLOAT_EQ(b->scale, 2);
  EXPECT_FLOAT_EQ(fixed->scale, 1);  // moved, not resized
  EXPECT_FLOAT_EQ(fixed->Org.x, 2);
  EXPECT_FLOAT_EQ(g->scale, 1);
  ExpectRect(g->InitPart, 0, 0, 6, 3);
  EXPECT_FLOAT_EQ(g->Size.cx, 6);
}

TEST_F(GroupTest, CentredGroupNormalisesAboutItsCentre) {
  CGraphic* a = Part("a", 0, 0, 2, 1);
  CGroup* g = Group({a});
  g->Type |= EO_CENTERED;
  g->Org = FPOINT(10, 0);
  g->NormalizeGroup(0);
  EXPECT_FLOAT_EQ(a->Org.x, 9);
  EXPECT_FALSE(g->Type & EO_CENTERED);
}

TEST_F(GroupTest, NormalisationResetsNestedGroupsAroundTheirMembers) {
  CGraphic* a = Part("a", 0, 0, 1, 1);
  CGraphic* b = Part("b", 3, 0, 1, 1);
  CGraphic* c = Part("c", 0, 5, 1, 1);
  CGroup* inner = Group({a, b});
  CGroup* outer = Group({inner, c});
  outer->Rebuild(true);
  outer->scale = 2;
  int counter = 0;
  outer->NormalizeGroup(0, &counter);
  EXPECT_EQ(counter, 3);
  ExpectRect(inner->InitPart, 0, 0, 8, 2);
  ExpectRect(outer->InitPart, 0, 0, 8, 12);
  EXPECT_FLOAT_EQ(inner->scale, 1);
}

TEST_F(GroupTest, TranslateMovesMembersAndLocalRectangleNotTheOrigin) {
  CGraphic* a = Part("a", 0, 0, 1, 1);
  CGraphic* b = Part("b", 2, 0, 1, 1);
  CGroup* g = Group({a, b});
  const FPOINT org = g->Org;
  g->Translate(1, 2, 0);
  EXPECT_FLOAT_EQ(a->Org.x, 1);
  EXPECT_FLOAT_EQ(b->Org.y, 2);
  EXPECT_FLOAT_EQ(g->Org.x, org.x);
  EXPECT_FLOAT_EQ(g->Actual.left, 1);
}

TEST_F(GroupTest, EmptyGroupFolds) {
  CGroup* g = editor.AddNewGroup(false);
  g->Rebuild(false);
  EXPECT_FALSE(g->IsNeon());
  EXPECT_FALSE(g->IsLED());
  EXPECT_FALSE(g->IsOCL(0));
  EXPECT_TRUE(g->TestFlag(2, 1, 0, 0));
  EXPECT_TRUE(g->CanRenderDirect());
  EXPECT_TRUE(g->CanScale());
  EXPECT_TRUE(g->CanDistort());
  EXPECT_TRUE(g->AreAllParaText(0));
  EXPECT_EQ(g->GetCommonColor(), NO_COLORREF);
  EXPECT_EQ(g->GetRenderingIntent(), static_cast<DWORD>(-1));
  EXPECT_EQ(g->GetLineJoin(), 0);
  EXPECT_EQ(g->GetLayer(), nullptr);
  EXPECT_EQ(g->UpdateTextGroupFlags() & (EO_CHARGROUP | EO_TEXTGROUP), EO_CHARGROUP | EO_TEXTGROUP);
  FRECT r;
  g->CalcTrueBounds(r, 0, 0, 0, 0);
  EXPECT_FLOAT_EQ(g->Actual.right, -2e7f);
  EXPECT_FLOAT_EQ(g->Org.x, 1e7f);
}

TEST_F(GroupTest, CachedBoundsAreRecomputedWhenEmpty) {
  CGraphic* a = Part("a", 0, 0, 1, 1);
  CGroup* g = Group({a});
  g->CachedRWBounds.InitLBRT(0, 0, 0, 5);
  EXPECT_FALSE(g->HasCachedRWBounds());
  ExpectRect(g->GetRWBounds(0), 0, 0, 1, 1);
  EXPECT_TRUE(g->HasCachedRWBounds());
}

TEST_F(GroupTest, CopiesShareListsAndEachListIsFreedOnce) {
  CGraphic* a = Part("a", 0, 0, 1, 1);
  CGroup* g = Group({a});
  {
    CGroup copy(*g);
    EXPECT_EQ(copy.PartRefs, g->PartRefs);
    EXPECT_EQ(copy.GetMembers(), g->GetMembers());
    EXPECT_FALSE(copy.OwnsLists());
    copy.Delete();  // a state copy must not free the live group's list
    EXPECT_EQ(copy.PartRefs, nullptr);
  }
  EXPECT_EQ(g->GetMemberCount(), 1);
  CGroup state;
  state = *g;
  LIST* own = g->PartRefs;
  *g = state;  // restoring a state keeps the live group's own lists
  EXPECT_EQ(g->PartRefs, own);
}

TEST_F(GroupTest, DeleteTakesMembersOutOfTheEditorList) {
  CGraphic* a = Part("a", 0, 0, 1, 1);
  CGraphic* b = Part("b", 1, 0, 1, 1);
  CGroup* g = Group({a, b});
  g->Delete();
  EXPECT_EQ(g->PartRefs, nullptr);
  EXPECT_EQ(editor.GetGraphicCount(), 0);
  EXPECT_EQ(a->OwnerGroup, nullptr);
}

TEST_F(GroupTest, OwnerLoopIsReportedNotFollowed) {
  CGraphic* a = Part("a", 0, 0, 1, 1);
  CGroup* g1 = editor.AddNewGroup(false);
  CGroup* g2 = editor.AddNewGroup(false);
  CGroup* g3 = editor.AddNewGroup(false);
  // A damaged file: three groups owning each other in a ring.
  CBaseGraphic::SetOwnerLink(a, g1);
  CBaseGraphic::SetOwnerLink(g1, g2);
  CBaseGraphic::SetOwnerLink(g2, g3);
  CBaseGraphic::SetOwnerLink(g3, g1);
  bool looped = false;
  EXPECT_NE(FindTopOwner(a, &looped), nullptr);
  EXPECT_TRUE(looped);
  EXPECT_EQ(CBaseGraphic::GetGroupDepth(a), 3);
  EXPECT_TRUE(IsOwnedBy(a, g3));
  g1->Rebuild(true);  // terminates
  g1->NormalizeGroup(0);
  // SetOwner refuses to make a loop.
  CGroup* h1 = editor.AddNewGroup(false);
  CGroup* h2 = editor.AddNewGroup(false);
  CBaseGraphic::SetOwner(h1, h2, false, false);
  CBaseGraphic::SetOwner(h2, h1, false, true);
  EXPECT_EQ(h2->OwnerGroup, nullptr);
}

TEST_F(GroupTest, FindGroupByIdIgnoresZeroAndDeletedGroups) {
  CGroup* g = editor.AddNewGroup(false);
  EXPECT_EQ(editor.FindGroupByID(g->ID), g);
  EXPECT_EQ(editor.FindGroupByID(0), nullptr);
  editor.MarkGroupDeleted(g);
  EXPECT_EQ(editor.FindGroupByID(g->ID), nullptr);
  EXPECT_EQ(editor.AddNewGroup(false)->ID, g->ID + 1);
}

TEST_F(GroupTest, UngroupIsOneUndoStep) {
  CGraphic* a = Part("a", 0, 0, 1, 1);
  CGraphic* b = Part("b", 2, 0, 1, 1);
  CGraphic* c = Part("c", 4, 0, 1, 1);
  CGroup* inner = Group({a, b});
  CGroup* outer = Group({inner, c});
  const int before = history->GetSize();
  editor.SelectGraphic(outer);
  outer->UnGroup(true, true, true);
  EXPECT_EQ(history->GetSize(), before + 1);
  EXPECT_EQ(editor.GetCurrentObject(), nullptr);
  EXPECT_EQ(inner->OwnerGroup, nullptr);
  EXPECT_EQ(c->OwnerGroup, nullptr);
  EXPECT_EQ(a->OwnerGroup, inner);  // nested groups stay
  EXPECT_EQ(editor.FindGroupByID(outer->ID), nullptr);

  history->Undo();
  EXPECT_EQ(editor.GetCurrentObject(), outer);
  EXPECT_EQ(inner->OwnerGroup, outer);
  EXPECT_EQ(c->OwnerGroup, outer);
  EXPECT_EQ(editor.FindGroupByID(outer->ID), outer);
  EXPECT_EQ(outer->GetMemberCount(), 3);
  history->Redo();
  EXPECT_EQ(c->OwnerGroup, nullptr);

  // A group without children records nothing.
  CGroup* empty = editor.AddNewGroup(false);
  const int size = history->GetSize();
  empty->DestroyGroup(true, true);
  EXPECT_EQ(history->GetSize(), size);
}

TEST_F(GroupTest, GroupAllIsOneUndoStepAndNestsExistingGroups) {
  CGraphic* a = Part("a", 0, 0, 1, 1);
  CGraphic* b = Part("b", 2, 0, 1, 1);
  CGraphic* c = Part("c", 4, 0, 1, 1);
  CGroup* ab = Group({a, b});
  const int before = history->GetSize();
  // With one group already top-level, both it and c qualify.
  CBaseGraphic* result = editor.GroupAll(true, true, false);
  CGroup* all = CBaseGraphic::GetAsGroupSafe(result);
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(history->GetSize(), before + 1);
  EXPECT_EQ(editor.GetCurrentObject(), all);
  EXPECT_EQ(ab->OwnerGroup, all);
  EXPECT_EQ(all->GetMemberCount(), 3);
  ExpectRect(all->InitPart, 0, 0, 5, 1);

  history->Undo();
  EXPECT_EQ(ab->OwnerGroup, nullptr);
  EXPECT_EQ(c->OwnerGroup, nullptr);
  EXPECT_EQ(editor.FindGroupByID(all->ID), nullptr);
  history->Redo();
  EXPECT_EQ(c->OwnerGroup, all);

  // Everything in one top group: that group is answered, nothing new made.
  const int groups = editor.GetGroupCount();
  EXPECT_EQ(editor.GroupAll(true, true, false), all);
  EXPECT_EQ(editor.GetGroupCount(), groups);
  // Forced, it is wrapped in a new group.
  CGroup* wrapper = CBaseGraphic::GetAsGroupSafe(editor.GroupAll(true, true, true));
  ASSERT_NE(wrapper, nullptr);
  EXPECT_EQ(all->OwnerGroup, wrapper);
}

TEST_F(GroupTest, SelectAllMakesATemporarySelectionGroup) {
  // On an empty layout there is nothing to select and nothing to undo.
  const int steps = history->GetSize();
  EXPECT_EQ(editor.GroupAll(false, true, false), nullptr);
  EXPECT_EQ(history->GetSize(), steps);
  Part("a", 0, 0, 1, 1);
  Part("b", 2, 0, 1, 1);
  CGroup* sel = CBaseGraphic::GetAsGroupSafe(editor.GroupAll(false, true, false));
  ASSERT_NE(sel, nullptr);
  EXPECT_TRUE(sel->Type2 & EO2_SELECTION);
  EXPECT_FALSE(CBaseGraphic::IsGrouped(sel->GetFirstMember()));
  editor.DeselectObj(true);
  EXPECT_EQ(sel->GetFirstMember(), nullptr);
}

// The frame of a Select All or Group All group is its members' ink box;
// only a group of single characters keeps its origin at their boxes'
// corner. The kind is taken from the members the group has just gained.
TEST_F(GroupTest, GroupAllFramesTheInkBoxUnlessTheMembersAreCharacters) {
  for (const DWORD kind : {EO_PART, EO_PART | EO_CHAR}) {
    SCOPED_TRACE(kind);
    editor.Close();
    editor.CreateLists();
    for (float x : {3.0f, 6.0f}) {
      InkPart* p = editor.EmplaceGraphic<InkPart>();
      p->InitBase("ink", kind, nullptr);
      p->Org = FPOINT(x, 2);
      p->Actual.InitLBRT(0, 0, 2, 1);
      p->Size = {2, 1};
    }
    CGroup* g = CBaseGraphic::GetAsGroupSafe(editor.GroupAll(false, true, false));
    ASSERT_NE(g, nullptr);
    ExpectRect(g->InitPart, 3.25f, 2.5f, 8, 3);
    if (kind & EO_CHAR) {
      EXPECT_FLOAT_EQ(g->Org.x, 3);
      EXPECT_FLOAT_EQ(g->Org.y, 2);
      ExpectRect(g->Actual, 0.25f, 0.5f, 5, 1);
    } else {
      EXPECT_FLOAT_EQ(g->Org.x, 3.25f);
      EXPECT_FLOAT_EQ(g->Org.y, 2.5f);
      ExpectRect(g->Actual, 0, 0, 4.75f, 0.5f);
    }
  }
}

// Every command that makes a group, or gives one back, leaves its members
// where they were, also through the group's next normalisation (the update
// that follows an edit), and frames them by their ink box; a group of
// single characters keeps its origin at the characters' boxes' corner.
TEST_F(GroupTest, GroupingCommandsKeepMembersInPlaceAndFrameTheirInk) {
  struct Layout {
    const char* name;
    std::vector<DWORD> kinds;  // 0: a plain part whose ink is its box
  };
  const Layout layouts[] = {
      {"two text lines", {EO_PART | EO_TEXTLINE, EO_PART | EO_TEXTLINE}},
      {"text lines and a part", {EO_PART | EO_TEXTLINE, EO_PART | EO_TEXTLINE, 0}},
      {"characters", {EO_PART | EO_CHAR, EO_PART | EO_CHAR}},
  };
  using Command = CGroup* (*)(CPartEditor&, CActionHistory&);
  const auto groupAll = [](CPartEditor& e, CActionHistory&) {
    return CBaseGraphic::GetAsGroupSafe(e.GroupAll(true, true, false));
  };
  const std::pair<const char*, Command> commands[] = {
      {"Group All", groupAll},
      {"Group Box",
       [](CPartEditor& e, CActionHistory&) {
         GroupBoxApply(GroupBoxState{FPOINT(-1, -1), FPOINT(30, 10)}, &e);
         return CBaseGraphic::GetAsGroupSafe(e.GetCurrentObject());
       }},
      {"Group All, undo, redo",
       [](CPartEditor& e, CActionHistory& h) {
         CGroup* g = CBaseGraphic::GetAsGroupSafe(e.GroupAll(true, true, false));
         h.Undo();
         h.Redo();
         return g;
       }},
      {"Ungroup, undo",
       [](CPartEditor& e, CActionHistory& h) {
         CGroup* g = CBaseGraphic::GetAsGroupSafe(e.GroupAll(true, true, false));
         if (g) g->UnGroup(true, true, true);
         h.Undo();
         return g;
       }},
      {"Ungroup, regroup",
       [](CPartEditor& e, CActionHistory&) {
         CGroup* g = CBaseGraphic::GetAsGroupSafe(e.GroupAll(true, true, false));
         if (g) g->UnGroup(true, true, true);
         return CBaseGraphic::GetAsGroupSafe(e.GroupAll(true, true, false));
       }},
  };
  for (const Layout& layout : layouts) {
    for (const auto& [command, run] : commands) {
      SCOPED_TRACE(std::string(layout.name) + ", " + command);
      history = std::make_unique<CActionHistory>();
      editor.Close();
      editor.CreateLists();
      std::vector<CGraphic*> members;
      std::vector<FPOINT> origins;
      FRECT ink;
      float x = 3;
      for (const DWORD kind : layout.kinds) {
        CGraphic* p = kind ? static_cast<CGraphic*>(editor.EmplaceGraphic<InkPart>())
                           : editor.EmplaceGraphic<BoxPart>();
        p->InitBase("m", kind ? kind : EO_PART, nullptr);
        p->Org = FPOINT(x, 2);
        p->Actual.InitLBRT(0, 0, 2, 1);
        p->Size = {2, 1};
        members.push_back(p);
        origins.push_back(p->Org);
        ink.Union(p->GetDistortedRWBounds());
        x += 3;
      }
      CGroup* g = run(editor, *history);
      ASSERT_NE(g, nullptr);
      ASSERT_EQ(g->GetMemberCount(), static_cast<int>(members.size()));
      // As made, after a walk over its parts (as the menus' states take
      // it), and after a normalisation.
      for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass == 0 ? "as made" : pass == 1 ? "after a walk" : "after normalising");
        for (std::size_t i = 0; i < members.size(); ++i) {
          EXPECT_FLOAT_EQ(members[i]->Org.x, origins[i].x) << i;
          EXPECT_FLOAT_EQ(members[i]->Org.y, origins[i].y) << i;
        }
        ExpectRect(g->InitPart, ink.left, ink.bottom, ink.right, ink.top);
        const bool chars = layout.kinds.front() & EO_CHAR;
        EXPECT_FLOAT_EQ(g->Org.x, chars ? 3 : ink.left);
        EXPECT_FLOAT_EQ(g->Org.y, chars ? 2 : ink.bottom);
        ExpectRect(g->Actual, ink.left - g->Org.x, ink.bottom - g->Org.y, ink.right - g->Org.x,
                   ink.top - g->Org.y);
        if (pass == 0) g->ForEachPart([](CBaseGraphic*) {});
        if (pass == 1) g->NormalizeGroup(0);
      }
    }
  }
}

TEST_F(GroupTest, LockedObjectsAreNotGrouped) {
  CGraphic* a = Part("a", 0, 0, 1, 1);
  Part("b", 2, 0, 1, 1);
  Part("c", 3, 0, 1, 1);
  a->Type2 |= EO2_LOCKED;
  CGroup* g = CBaseGraphic::GetAsGroupSafe(editor.GroupAll(true, false, false));
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->GetMemberCount(), 2);
  EXPECT_EQ(a->OwnerGroup, nullptr);
}

// A layout as a damaged file leaves it: groups nested three deep, two groups
// of one id, a group of id 0, owner pointers without ids and ids without
// (or with stale) pointers. Built the same way into any editor.
struct MemberListFixture {
  std::vector<CGroup*> groups;
  std::vector<CGraphic*> parts;

  explicit MemberListFixture(CPartEditor& editor) {
    CPartEditor::SetCurrent(&editor);
    for (DWORD id : {1u, 2u, 3u, 4u, 4u, 0u}) {
      CGroup* g = editor.AddNewGroup(false);
      g->ID = id;
      groups.push_back(g);
    }
    CGroup *g1 = groups[0], *g2 = groups[1], *g3 = groups[2], *g4 = groups[3], *g0 = groups[5];
    CBaseGraphic::SetOwnerLink(g1, g3);
    CBaseGraphic::SetOwnerLink(g2, g1);
    struct Spec {
      const char* name;
      DWORD ownerId;
      CGroup* owner;
    };
    for (const Spec& s : {Spec{"a", 2, g2}, Spec{"b", 1, g1}, Spec{"c", 0, g2}, Spec{"d", 0, g4},
                          Spec{"e", 4, nullptr}, Spec{"f", 3, g2}, Spec{"g", 0, nullptr},
                          Spec{"h", 0, g0}, Spec{"i", 2, g2}}) {
      CGraphic* p = editor.EmplaceGraphic<CGraphic>();
      p->InitBase(s.name, EO_PART, nullptr);
      p->AddRectLoop(0, 1, 1, 0);
      p->dwOwnerID = s.ownerId;
      p->OwnerGroup = s.owner;
      parts.push_back(p);
    }
    // Clipping members: "a" of its direct owner, "c" only once its top
    // group has taken it as its own.
    for (CGraphic* p : {parts[0], parts[2]}) p->Type2 |= EO2_CLIPPATH;
  }

  // Every list, count and owner link the rebuild leaves, by name and id.
  std::vector<std::string> Describe() const {
    const auto label = [&](const CBaseGraphic* g) -> std::string {
      for (std::size_t i = 0; i < groups.size(); ++i)
        if (groups[i] == g) return "G" + std::to_string(i);
      return g ? CBaseGraphic::GetNameSafe(g) : "-";
    };
    std::vector<std::string> out;
    for (CGroup* g : groups) {
      std::string line = label(g) + " members";
      for (CBaseGraphic* m : g->GetMembers()) line += " " + label(m);
      line += " children";
      for (CBaseGraphic* c : g->GetChildren()) line += " " + label(c);
      line += " records";
      for (const GroupMemberRecord& r : g->MemberRecords) line += " " + label(r.Graphic);
      line += " vectors " + std::to_string(g->nTotalVectors) + " flags " +
              std::to_string(g->Flags & GROUPF_CLIP_MEMBER);
      out.push_back(line);
    }
    for (CGraphic* p : parts)
      out.push_back(label(p) + " owner " + std::to_string(p->dwOwnerID) + " " +
                    label(p->OwnerGroup));
    return out;
  }
};

TEST(GroupMemberLists, OneWalkGivesWhatEachGroupsOwnRebuildGives) {
  CPartEditor one, each;
  one.CreateLists();
  each.CreateLists();
  MemberListFixture walked(one);
  CGroup::RebuildMemberLists(one, walked.groups);
  const std::vector<std::string> got = walked.Describe();
  MemberListFixture single(each);
  for (CGroup* g : single.groups) g->RebuildMemberList(false);
  const std::vector<std::string> want = single.Describe();
  EXPECT_EQ(got, want);

  // The nesting as it stands: G2 in G1 in G3, every member listed by the
  // top group and by its direct owner, in the order of the graphic list.
  EXPECT_EQ(walked.groups[2]->GetMembers(),
            (std::vector<CBaseGraphic*>{walked.parts[0], walked.parts[1], walked.parts[2],
                                        walked.parts[5], walked.parts[8]}));
  EXPECT_EQ(walked.groups[0]->GetChildren(),
            (std::vector<CBaseGraphic*>{walked.parts[1], walked.groups[1]}));
  // A pointer without an id takes its top group's id; two groups of one id
  // both list the graphic, the later one keeps it.
  EXPECT_EQ(walked.parts[2]->dwOwnerID, 3u);
  EXPECT_EQ(walked.parts[4]->OwnerGroup, walked.groups[4]);
  EXPECT_TRUE(walked.groups[1]->Flags & GROUPF_CLIP_MEMBER);
  EXPECT_TRUE(walked.groups[2]->Flags & GROUPF_CLIP_MEMBER);
  EXPECT_FALSE(walked.groups[0]->Flags & GROUPF_CLIP_MEMBER);

  // Rebuilding again from the repaired links changes nothing.
  CGroup::RebuildMemberLists(one, walked.groups);
  EXPECT_EQ(walked.Describe(), got);
  one.Close();
  each.Close();
  CPartEditor::SetCurrent(nullptr);
}

}  // namespace

namespace {

// A group reports the fill colour its parts share, and none when they differ;
// the parts answer through the graphic's virtual colour query.
TEST_F(GroupTest, GroupReportsTheFillColourItsPartsShare) {
  CGraphic* a = Part("A", 0, 0, 1, 1);
  CGraphic* b = Part("B", 2, 0, 1, 1);
  a->FillColor = CColor6("Red", nullptr, 0x0000FF);
  b->FillColor = CColor6("Red", nullptr, 0x0000FF);
  CGroup* group = Group({a, b});
  CColor6 shared;
  group->GetColor(shared, 0);
  EXPECT_TRUE(shared.IsSet());
  EXPECT_TRUE(shared.Equals(a->FillColor));

  b->FillColor = CColor6("Blue", nullptr, 0xFF0000);
  CColor6 mixed;
  group->GetColor(mixed, 0);
  EXPECT_FALSE(mixed.IsSet());
}

}  // namespace
