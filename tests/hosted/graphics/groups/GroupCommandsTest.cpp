// Group commands, group undo actions and the part editor's list operations
// on a fixture of nested groups of real outlined parts:
//
//   outer = { inner = { a, b }, c }     d on its own
//
// a, b and d are red, c is blue; every part is a square outline.
#include <gtest/gtest.h>

#include <memory>

#include "services/settings/SettingsStore2.h"
#include "core/undo/ActionHistory.h"
#include "core/undo/UndoGroups.h"
#include "editor/tools/GroupBoxTool.h"
#include "editor/PartEditor.h"
#include "geometry/list.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/Group.h"
#include "graphics/groups/GroupChange.h"
#include "graphics/groups/GroupCoreChange.h"
#include "platform/windows/WinMessages.h"

namespace {

// Each test builds the same small tree of squares, runs one command on it and checks the fields by
// hand-computed coordinates. SetUp makes the editor current and links the parts bottom up, and the
// tests then drive groups, editor and history directly. The commands are not handed the history,
// yet their steps land in it, so tests compare its size with the size before the command and walk
// back and forth with Undo and Redo. Parts are held by raw pointers that stay usable while a part
// is deleted or undone, because the same object comes back.
constexpr COLORREF kRed = 0x0000FF;
// A COLORREF holds red in its low byte and blue in its third, so 0xFF0000 is blue here, not red.
constexpr COLORREF kBlue = 0xFF0000;

// The squares have side 1, so a covers x 0..1, b 2..3, c 5..6 and d 8..9. This makes inner 3 wide
// and outer 6 by 6, the numbers that the tests start from.
class NestedGroupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    editor.CreateLists();
    CPartEditor::SetCurrent(&editor);
    a = Square("a", 0, 0, 1, kRed);
    b = Square("b", 2, 0, 1, kRed);
    c = Square("c", 5, 5, 1, kBlue);
    d = Square("d", 8, 0, 1, kRed);
    // The inner group must exist and have its frame before outer takes it as a child.
    inner = Group({a, b});
    outer = Group({inner, c});
  }
  void TearDown() override {
    // The history goes first, while the objects its actions were made from still exist in the
    // editor.
    history.reset();
    editor.Close();
    CPartEditor::SetCurrent(nullptr);
    // The settings store outlives the fixture. Both values are put back here so that a test that
    // changes them, even one that fails halfway, doesn't alter the next.
    CurrentSettingsStore->SetInt("Globals.SelectByTouching", 0);
    CurrentSettingsStore->SetInt("Globals.AutoGrouping", 1);
  }
  // The outline lies in local units from (0, 0) to (side, side) and Org alone places it, so a test
  // can read a move directly from Org.
  CGraphic* Square(const char* name, float x, float y, float side, COLORREF colour) {
    CGraphic* g = editor.EmplaceGraphic<CGraphic>();
    g->Create(nullptr, nullptr, false);
    g->SetName(name);
    g->AddRectLoop(0, side, side, 0);
    g->Org = FPOINT(x, y);
    g->FillColor.SetRGB(colour);
    return g;
  }
  // All owner links are set before the single Rebuild, which derives the member list and the frame
  // from them. Without it the group would still show its state from before the links.
  CGroup* Group(std::initializer_list<CBaseGraphic*> children) {
    CGroup* g = editor.AddNewGroup(false);
    for (CBaseGraphic* child : children) CBaseGraphic::SetOwner(child, g, false, false);
    g->Rebuild(true);
    return g;
  }
  // Asks for presence, not mere existence: a deleted part that undo can still bring back counts as
  // absent, though its pointer remains valid to compare.
  bool Present(CGraphic* g) const { return editor.GetGraphicList()->ContainsPresent(g); }
  bool Present(CGroup* g) const { return editor.GetGroupList()->ContainsPresent(g); }

  CPartEditor editor;
  // Built with the fixture, so it is there before SetUp and before any command records a step.
  std::unique_ptr<CActionHistory> history = std::make_unique<CActionHistory>();
  CGraphic *a, *b, *c, *d;
  CGroup *inner, *outer;
};

// The frame of outer comes from the squares at the bottom of the tree: c ends at 5 + 1 = 6 both
// ways, and b ends at 2 + 1 = 3 for inner.
TEST_F(NestedGroupsTest, GroupFrameFollowsTheOutlinesOfNestedMembers) {
  EXPECT_FLOAT_EQ(outer->InitPart.left, 0);
  EXPECT_FLOAT_EQ(outer->InitPart.right, 6);
  EXPECT_FLOAT_EQ(outer->InitPart.top, 6);
  EXPECT_FLOAT_EQ(inner->InitPart.right, 3);
  EXPECT_FLOAT_EQ(outer->Size.cx, 6);
  const FRECT r = outer->GetDistortedRWBounds();
  EXPECT_FLOAT_EQ(r.right, 6);
  EXPECT_FLOAT_EQ(r.top, 6);
}

TEST_F(NestedGroupsTest, AlignLeftMovesEveryChildToTheLeftEdgeAsOneStep) {
  const int before = history->GetSize();
  outer->Align(0);
  EXPECT_EQ(history->GetSize(), before + 1);
  EXPECT_FLOAT_EQ(c->GetRotatedBounds().left, 0);
  EXPECT_FLOAT_EQ(inner->GetRotatedBounds().left, 0);
  // A nested group moves as a whole. It already stands at the left edge, so a and b keep their
  // places and their distance of 2.
  EXPECT_FLOAT_EQ(a->Org.x, 0);
  EXPECT_FLOAT_EQ(b->Org.x, 2);
  EXPECT_EQ(c->Align, 0);

  outer->Align(2);
  // The right edge is now 3, not 6: after the first step c lies at 0..1 and inner at 0..3, so c
  // moves to 2..3 and inner stays.
  EXPECT_FLOAT_EQ(c->GetRotatedBounds().right, 3);
  EXPECT_FLOAT_EQ(inner->GetRotatedBounds().right, 3);
  EXPECT_EQ(c->Align, 2);
  EXPECT_TRUE(c->Type & EO_RIGHT);

  history->Undo();
  history->Undo();
  EXPECT_FLOAT_EQ(c->GetRotatedBounds().left, 5);
  EXPECT_FLOAT_EQ(c->Org.x, 5);
  EXPECT_FLOAT_EQ(b->Org.x, 2);
  history->Redo();
  history->Redo();
  EXPECT_FLOAT_EQ(c->GetRotatedBounds().right, 3);
  EXPECT_FLOAT_EQ(inner->GetRotatedBounds().right, 3);
  EXPECT_FLOAT_EQ(b->Org.x, 2);
}

// Baking moves the group's own scale into its children and sets it back to 1, so the picture keeps
// its size: c goes from 5 to 5 * 2 = 10 and the frame's right edge from 6 to 12.
TEST_F(NestedGroupsTest, UpdateGroupBakesTheTransformAndUndoesInOneStep) {
  outer->scale = 2;
  const int before = history->GetSize();
  EXPECT_TRUE(outer->UpdateGroup(false, true));
  EXPECT_EQ(history->GetSize(), before + 1);
  EXPECT_FLOAT_EQ(outer->scale, 1);
  EXPECT_FLOAT_EQ(c->Org.x, 10);
  EXPECT_FLOAT_EQ(outer->InitPart.right, 12);
  history->Undo();
  EXPECT_FLOAT_EQ(c->Org.x, 5);

  // A group of size (0, 0) is left alone and records nothing.
  CGroup* empty = editor.AddNewGroup(false);
  empty->Size = {0, 0};
  EXPECT_FALSE(empty->UpdateGroup(true, true));
  // Still one more than before, since a step that was undone stays in the history until a new one
  // replaces it.
  EXPECT_EQ(history->GetSize(), before + 1);

  // With release the children leave the group; undo brings them back.
  EXPECT_TRUE(outer->UpdateGroup(true, true));
  EXPECT_EQ(c->OwnerGroup, nullptr);
  EXPECT_EQ(inner->OwnerGroup, nullptr);
  // Release frees only the direct children; inner keeps its own members.
  EXPECT_EQ(a->OwnerGroup, inner);
  history->Undo();
  EXPECT_EQ(c->OwnerGroup, outer);
  EXPECT_EQ(inner->OwnerGroup, outer);
  // The count is of parts at every depth, a, b and c, not of the two direct children.
  EXPECT_EQ(outer->RebuildAndCount(), 3);
  history->Redo();
  EXPECT_EQ(c->OwnerGroup, nullptr);
  EXPECT_EQ(inner->OwnerGroup, nullptr);
}

TEST_F(NestedGroupsTest, NormalisationWithUndoRestoresMembersAndGroups) {
  outer->scale = 2;
  outer->Rotation = 0;
  {
    // The bracket joins whatever the normalisation records, for members and for groups, into one
    // step, so the single Undo below takes back all of it.
    StartActionGroup("Normalize", __LINE__, __FILE__);
    outer->NormalizeGroup(0x10000000);
    StopActionGroup(__LINE__, __FILE__);
  }
  EXPECT_FLOAT_EQ(a->scale, 2);
  EXPECT_FLOAT_EQ(outer->scale, 1);
  // The scale passes down through inner to its parts: its right edge becomes 3 * 2 = 6 and b moves
  // from 2 to 4.
  EXPECT_FLOAT_EQ(inner->InitPart.right, 6);
  history->Undo();
  EXPECT_FLOAT_EQ(a->scale, 1);
  EXPECT_FLOAT_EQ(b->Org.x, 2);
  EXPECT_FLOAT_EQ(outer->scale, 2);
  EXPECT_FLOAT_EQ(inner->InitPart.right, 3);
  history->Redo();
  EXPECT_FLOAT_EQ(b->Org.x, 4);
  EXPECT_FLOAT_EQ(outer->scale, 1);
}

TEST_F(NestedGroupsTest, CoreChangeRestoresFieldsButKeepsTheLiveLists) {
  // The action takes the old state when it is constructed, so it must be made before the fields
  // change. Commit then takes the new state and enters the step in the history, without a call to
  // AddAction.
  CGroupCoreChange* action = new CGroupCoreChange(outer);
  const DWORD flags = outer->Flags;
  outer->Flags |= 0x100;
  outer->InitPart.InitLBRT(0, 0, 1, 1);
  LIST* parts = outer->PartRefs;
  action->Commit();
  outer->Rebuild(true);
  history->Undo();
  EXPECT_EQ(outer->Flags, flags);
  EXPECT_FLOAT_EQ(outer->InitPart.right, 6);
  // Undo puts back values such as flags and frame but leaves the list object itself in place, so
  // pointers to it held elsewhere stay good.
  EXPECT_EQ(outer->PartRefs, parts);
  history->Redo();
  // Redo gives the frame as it stood at Commit, with its right edge at 1, although Rebuild ran
  // after that.
  EXPECT_FLOAT_EQ(outer->InitPart.right, 1);
  EXPECT_EQ(outer->GetMemberCount(), 3);
}

TEST_F(NestedGroupsTest, GroupChangeRebuildsFromTheOwnerLinksEitherWay) {
  AddAction(new CGroupChange(outer), __LINE__, __FILE__);
  CBaseGraphic::SetOwnerLink(d, outer);  // a link changed behind the group's back
  history->Undo();
  // Undo here raises the count from 3 to 4: the action keeps no member list but rebuilds from the
  // links as they are at that moment. With d linked in, the right edge is 8 + 1 = 9.
  EXPECT_EQ(outer->GetMemberCount(), 4);
  EXPECT_FLOAT_EQ(outer->InitPart.right, 9);
  EXPECT_EQ(editor.GetCurrentObject(), outer);
  CBaseGraphic::SetOwnerLink(d, nullptr);
  history->Redo();
  EXPECT_EQ(outer->GetMemberCount(), 3);
}

TEST_F(NestedGroupsTest, DeletingANestedGroupTakesEverythingBelowAndUndoesAtOnce) {
  const int before = history->GetSize();
  // The second argument decides what happens to the contents: true deletes the whole tree below
  // the group, false, as further down, only dissolves the group.
  editor.DeleteGroup(outer, true, true);
  EXPECT_EQ(history->GetSize(), before + 1);
  for (CGraphic* g : {a, b, c}) EXPECT_FALSE(Present(g));
  EXPECT_FALSE(Present(outer));
  EXPECT_FALSE(Present(inner));
  EXPECT_TRUE(Present(d));

  history->Undo();
  for (CGraphic* g : {a, b, c}) EXPECT_TRUE(Present(g));
  EXPECT_TRUE(Present(outer));
  EXPECT_TRUE(Present(inner));
  EXPECT_EQ(outer->GetMemberCount(), 3);
  EXPECT_FLOAT_EQ(outer->InitPart.right, 6);
  EXPECT_EQ(editor.GetCurrentObject(), outer);
  history->Redo();
  EXPECT_FALSE(Present(a));
  EXPECT_FALSE(Present(outer));

  // Without through-delete the group is dissolved and its members stay.
  history->Undo();
  editor.DeleteGroup(inner, false, true);
  EXPECT_TRUE(Present(a));
  // The freed part goes to the top level; it is not handed up to the group that held inner.
  EXPECT_EQ(a->OwnerGroup, nullptr);
  EXPECT_FALSE(Present(inner));
}

TEST_F(NestedGroupsTest, GroupByColourTakesMatchingPartsOutOfTheirGroups) {
  CColor6 red;
  red.SetRGB(kRed);
  const int before = history->GetSize();
  StartActionGroup("By colour", __LINE__, __FILE__);
  CGroup* reds = editor.GroupByColor(red, 2);
  StopActionGroup(__LINE__, __FILE__);
  ASSERT_NE(reds, nullptr);
  EXPECT_EQ(history->GetSize(), before + 1);
  EXPECT_EQ(reds->GetMembers(), (std::vector<CBaseGraphic*>{a, b, d}));
  // The part remembers its topmost group, outer, and not inner, its direct owner. A part that was
  // in no group keeps 0.
  EXPECT_EQ(a->FormerGroupID, static_cast<LONG>(outer->ID));
  EXPECT_TRUE(a->Flags3 & PF3T_KEEPCOLORGRP);
  EXPECT_EQ(d->FormerGroupID, 0);
  EXPECT_EQ(editor.GetCurrentObject(), reds);
  EXPECT_FLOAT_EQ(reds->InitPart.right, 9);

  history->Undo();
  EXPECT_EQ(a->OwnerGroup, inner);
  EXPECT_EQ(d->OwnerGroup, nullptr);
  EXPECT_FALSE(Present(reds));
  // The memory of the former group goes with the undo.
  EXPECT_EQ(a->FormerGroupID, 0);
  EXPECT_FALSE(a->Flags3 & PF3T_KEEPCOLORGRP);

  // A colour nobody has, or only graphics without vectors have, leaves no
  // group behind, records nothing and deletes nothing.
  CColor6 green;
  green.SetRGB(0x00FF00);
  CGraphic* frame = editor.EmplaceGraphic<CGraphic>();
  frame->Create(nullptr, nullptr, false);
  frame->FillColor = green;
  // The part has the colour but no outline, and sits in a group, so a command that gave up halfway
  // would show here as a lost part or a changed owner.
  CBaseGraphic::SetOwner(frame, inner, false, false);
  const int groups = editor.GetGroupCount();
  const int steps = history->GetSize();
  EXPECT_EQ(editor.GroupByColor(green, 0), nullptr);
  EXPECT_EQ(editor.GetGroupCount(), groups);
  EXPECT_EQ(history->GetSize(), steps);
  EXPECT_TRUE(Present(frame));
  EXPECT_EQ(frame->OwnerGroup, inner);
}

TEST_F(NestedGroupsTest, GroupAllColoursPacksOneGroupPerColourIntoColumnsAsOneStep) {
  editor.SetPageSize(2, 4);
  const int before = history->GetSize();
  const int groups = editor.GetGroupCount();
  editor.GroupAllColors();
  EXPECT_EQ(history->GetSize(), before + 1);
  // The two new groups are red and blue. The old ones still count, although their parts have moved
  // out.
  EXPECT_EQ(editor.GetGroupCount(), groups + 2);
  EXPECT_NE(a->OwnerGroup, inner);
  EXPECT_EQ(a->OwnerGroup, d->OwnerGroup);
  EXPECT_NE(c->OwnerGroup, outer);
  EXPECT_NE(c->OwnerGroup, nullptr);
  // Red: a and b came from one group and stay side by side at the foot of
  // the first column; d goes above them. Blue starts the next column.
  EXPECT_FLOAT_EQ(a->Org.x, 0);
  EXPECT_FLOAT_EQ(b->Org.x, 2);
  EXPECT_FLOAT_EQ(d->Org.x, 0);
  // Rows and columns are 0.5 apart: d stands at 1 + 0.5 above the row of a and b, and c at 3 + 0.5
  // beside that row's width of 3.
  EXPECT_FLOAT_EQ(d->Org.y, 1.5f);
  EXPECT_FLOAT_EQ(c->Org.x, 3.5f);
  EXPECT_FLOAT_EQ(c->Org.y, 0);
  EXPECT_EQ(a->FormerGroupID, 0);
  EXPECT_FALSE(d->Type & EO_NODRAW);
  // Blue ends at 3.5 + 1 = 4.5, so the width grows from 2. The contents are only 2.5 high, so the
  // height stays 4.
  EXPECT_FLOAT_EQ(editor.GetPageWidth(), 4.5f);  // grown to the contents
  EXPECT_FLOAT_EQ(editor.GetPageHeight(), 4);

  history->Undo();
  EXPECT_EQ(editor.GetGroupCount(), groups);
  EXPECT_EQ(c->OwnerGroup, outer);
  EXPECT_FLOAT_EQ(c->Org.x, 5);
  EXPECT_FLOAT_EQ(d->Org.x, 8);
  // The page grew within the command: one undo gives the old page back,
  // and the parts forget the groups they came from.
  EXPECT_FLOAT_EQ(editor.GetPageWidth(), 2);
  EXPECT_FLOAT_EQ(editor.GetPageHeight(), 4);
  for (CGraphic* g : {a, b, c, d}) {
    EXPECT_EQ(g->FormerGroupID, 0);
    EXPECT_FALSE(g->Flags3 & PF3T_KEEPCOLORGRP);
  }
  history->Redo();
  EXPECT_FLOAT_EQ(editor.GetPageWidth(), 4.5f);
}

TEST_F(NestedGroupsTest, NestingLeavesFlatAndTooTallMembersInPlace) {
  CGraphic* flat = editor.EmplaceGraphic<CGraphic>();
  flat->Create(nullptr, nullptr, false);
  flat->AddLineSegment(0, 0, 3, 0, nullptr);
  // A single horizontal line has a box of height 0, the degenerate case for a packing loop.
  flat->RecalcBoundsDefault();
  flat->Org = FPOINT(20, 20);
  CGraphic* tall = Square("tall", 30, 30, 9, kRed);
  CGroup* g = Group({flat, tall, d});
  // The square of side 9 exceeds the limit of 4 and stays where it was, while d, with side 1, is
  // packed into the corner at (0, 0).
  EXPECT_TRUE(g->NestGroup(0, 4));  // ends although flat never fits
  EXPECT_FLOAT_EQ(flat->Org.x, 20);
  EXPECT_FLOAT_EQ(tall->Org.x, 30);
  EXPECT_FLOAT_EQ(d->Org.x, 0);
  EXPECT_FLOAT_EQ(d->Org.y, 0);
}

TEST_F(NestedGroupsTest, GroupBoxCatchesEnclosedTopLevelObjectsFromEitherCorner) {
  // From the lower right to the upper left around outer and d.
  GroupBoxState* state = nullptr;
  ASSERT_EQ(GroupBoxCallback(state, &editor, kToolCreateMessage, FPOINT(9.5f, -0.5f)), 1);
  GroupBoxCallback(state, &editor, WM_MOUSEMOVE, FPOINT(3, 3));
  // The extent is signed, 3 - 9.5 = -6.5, so a drag to the left has to be put in order before it
  // is compared with objects.
  EXPECT_FLOAT_EQ(state->Extent.x, -6.5f);
  const int before = history->GetSize();
  ASSERT_EQ(GroupBoxCallback(state, &editor, WM_LBUTTONUP, FPOINT(-0.5f, 6.5f)), 1);
  EXPECT_EQ(state, nullptr);
  EXPECT_EQ(history->GetSize(), before + 1);
  CGroup* boxed = CBaseGraphic::GetAsGroupSafe(editor.GetCurrentObject());
  ASSERT_NE(boxed, nullptr);
  EXPECT_EQ(outer->OwnerGroup, boxed);
  EXPECT_EQ(d->OwnerGroup, boxed);
  EXPECT_EQ(a->OwnerGroup, inner);  // grouped parts are not taken apart
  history->Undo();
  EXPECT_EQ(outer->OwnerGroup, nullptr);
  EXPECT_EQ(d->OwnerGroup, nullptr);

  // A box that only touches d takes it only with touching on.
  GroupBoxState touching{FPOINT(8.5f, -1), FPOINT(2, 3)};
  EXPECT_EQ(GroupBoxApply(touching, &editor), 0);
  EXPECT_EQ(editor.GetCurrentObject(), nullptr);
  CurrentSettingsStore->SetInt("Globals.SelectByTouching", 1);
  // The result tells whether a group was made, so it is 0 both when nothing is caught and when one
  // object is merely selected.
  EXPECT_EQ(GroupBoxApply(touching, &editor), 0);  // one object: selected
  EXPECT_EQ(editor.GetCurrentObject(), d);

  // A locked group is never caught; without auto-grouping the box makes a
  // temporary selection.
  outer->Type2 |= EO2_LOCKED;
  CGraphic* e = Square("e", 8, 3, 1, kBlue);
  CurrentSettingsStore->SetInt("Globals.AutoGrouping", 0);
  GroupBoxState all{FPOINT(-1, -1), FPOINT(12, 12)};
  EXPECT_EQ(GroupBoxApply(all, &editor), 1);
  CGroup* sel = CBaseGraphic::GetAsGroupSafe(editor.GetCurrentObject());
  ASSERT_NE(sel, nullptr);
  EXPECT_TRUE(sel->Type2 & EO2_SELECTION);
  // The box covers -1..11 both ways and encloses outer as well, so only the lock keeps that group
  // out.
  EXPECT_EQ(sel->GetMembers(), (std::vector<CBaseGraphic*>{d, e}));
  EXPECT_EQ(outer->OwnerGroup, nullptr);
}

TEST_F(NestedGroupsTest, AddPartsAndAttachKeepListsInStep) {
  CGroup* g = editor.AddNewGroup(false);
  CGraphics list;
  list.Add(d);
  list.Add(nullptr);
  list.Add(c);
  // The null entry is skipped and not counted, hence 2 from a list of three.
  EXPECT_EQ(AddPartsToGroup(g, &list, false, false, true, true), 2);
  EXPECT_EQ(d->OwnerGroup, g);
  EXPECT_EQ(c->OwnerGroup, g);  // cleared first, so it moved
  EXPECT_EQ(g->GetMemberCount(), 2);
  EXPECT_FLOAT_EQ(g->InitPart.right, 9);

  // Attaching a grouped graphic without force nests its top group.
  CGroup* h = editor.AddNewGroup(false);
  h->RebuildMemberList(false);
  CBaseGraphic::AttachGraphic(h, a, false, false, true, false);
  // The owner link goes to outer, the top of the chain above a, so that a isn't torn out of its
  // nested groups.
  EXPECT_EQ(outer->OwnerGroup, h);
  EXPECT_EQ(h->GetChildren(), (std::vector<CBaseGraphic*>{a}));
  h->Rebuild(true);
  // Until Rebuild, the list holds only the graphic that was attached. Afterwards it holds all that
  // outer contains, which is a and b, because c moved to the other group above.
  EXPECT_EQ(h->GetMembers(), (std::vector<CBaseGraphic*>{a, b}));
}

TEST_F(NestedGroupsTest, BreakingTextMakesOneNamedPartPerLetter) {
  CGraphic* text = editor.EmplaceGraphic<CGraphic>();
  text->Create(nullptr, nullptr, false);
  text->SetName("AB");
  text->Type |= EO_TEXTLINE;
  text->Org = FPOINT(10, 20);
  text->scale = 2;
  text->FillColor.SetRGB(kBlue);
  // Each letter: a part marker with its origin, advance, bottom and top,
  // then its outline in text units.
  for (int i = 0; i < 2; ++i) {
    VEC marker(VT_NEWPART, 3.0f * i, 0);
    marker.SetWidth(3.0);
    marker.aux = FPOINT(0, 2);
    // The marker has to precede the outline of its letter, as it is what separates one letter from
    // the next in the single vector list.
    text->AddVector(marker, false, false, false);
    text->AddRectLoop(3.0f * i, 2, 3.0f * i + 2, 0);
  }
  const int before = history->GetSize();
  CGraphics letters;
  StartActionGroup("Break", __LINE__, __FILE__);
  EXPECT_EQ(editor.BreakTextIntoLetters(text, true, true, letters), 2);
  StopActionGroup(__LINE__, __FILE__);
  EXPECT_EQ(history->GetSize(), before + 1);
  ASSERT_EQ(letters.GetSize(), 2);
  CGraphic* second = letters.GetAt(1)->GetAsPart();
  EXPECT_STREQ(letters.GetAt(0)->Name, "A");
  EXPECT_STREQ(second->Name, "B");
  EXPECT_TRUE(second->FillColor.Equals(text->FillColor));
  EXPECT_TRUE(second->Type & EO_CHAR);
  EXPECT_FALSE(second->Type & EO_TEXTLINE);
  // The second letter starts 3 text units along, which at scale 2 gives 10 + 3 * 2 = 16. Its
  // outline is 2 units wide and so ends at 16 + 2 * 2 = 20.
  EXPECT_FLOAT_EQ(second->Org.x, 16);
  const FRECT box = second->GetDistortedRWBounds();
  EXPECT_FLOAT_EQ(box.left, 16);
  EXPECT_FLOAT_EQ(box.right, 20);
  EXPECT_FALSE(Present(text));
  history->Undo();
  EXPECT_TRUE(Present(text));
  EXPECT_FALSE(Present(second));
}

// A placed image: a part that needs transparency handling.
class ImagePart : public CGraphic {
 public:
  // Overriding this answer is enough to make the part pass for an image in the pair test; it needs
  // no bitmap.
  bool NeedsTransparency(int) override { return true; }
};

TEST_F(NestedGroupsTest, PhotomaskPairIsOneImageAndOneShape) {
  EXPECT_FALSE(inner->IsPhotomaskPair());  // two shapes
  ImagePart* image = editor.EmplaceGraphic<ImagePart>();
  image->Create(nullptr, nullptr, false);
  CGroup* pair = Group({image, d});
  EXPECT_TRUE(pair->IsPhotomaskPair());
  CGraphic* e = Square("e", 0, 3, 1, kBlue);
  CBaseGraphic::SetOwner(e, pair, false, false);
  pair->Rebuild(true);
  EXPECT_FALSE(pair->IsPhotomaskPair());  // three members

  int members = 0;
  EXPECT_EQ(outer->CountLetterMembers(&members), 3);  // "a", "b", "c"
  // The out parameter receives the number of all members, while the return value counts those
  // whose name is a single letter.
  EXPECT_EQ(members, 3);
  EXPECT_EQ(pair->CountLetterMembers(&members), 2);  // the image has no name
}

TEST_F(NestedGroupsTest, AddedAndDeletedPartsComeBackOnUndo) {
  CGraphic tmpl;
  tmpl.Create(nullptr, nullptr, false);
  tmpl.SetName("new");
  // The template lives on the stack and only serves as a pattern; the editor returns a part of its
  // own.
  CGraphic* added = editor.AddPart(tmpl, true, false, 0);
  ASSERT_NE(added, nullptr);
  EXPECT_TRUE(Present(added));
  history->Undo();
  EXPECT_FALSE(Present(added));
  history->Redo();
  // Redo brings back the very same object, so pointers to an added part survive undo and redo.
  EXPECT_TRUE(Present(added));
  EXPECT_EQ(editor.GetCurrentObject(), added);

  editor.DeletePart(d, true, true, false, true);
  EXPECT_FALSE(Present(d));
  history->Undo();
  EXPECT_TRUE(Present(d));
  EXPECT_EQ(editor.GetCurrentObject(), d);
}

}  // namespace
