// Group editing through the layout editor, each change undone and redone:
// duplicating, packing, order, clean-up repairs, the group undo actions and
// the graphics lists of a group.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/ActionHistory.h"
#include "core/undo/ActionRecorder.h"
#include "editor/actions/LayoutMoveOVAction.h"
#include "geometry/list.h"
#include "geometry/veclist.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/GroupCoreChange.h"
#include "graphics/groups/RemoveFromGroup.h"
#include "platform/files/ByteOrder.h"
#include "tests/editor/BareLayoutEditor.h"
#include "text/ParaText.h"

namespace {

using NameList = std::vector<std::string>;

// Runs each test on a bare layout editor with an undo history attached. A test builds graphics,
// takes State() as text, makes one change and lets ExpectUndoRedoUndo replay that change through
// the history.
class GroupEditingTest : public BareLayoutEditorTest {
 protected:
  void SetUp() override {
    BareLayoutEditorTest::SetUp();
    // The history is a member of this class, so it is destroyed before anything the base class
    // holds. TearDown therefore detaches it again instead of leaving the editor with a dangling
    // pointer.
    editor.m_pHistory = &history;
  }
  void TearDown() override {
    // Emptied while the editor is still set up, because recorded actions are built from pointers
    // to its graphics and groups.
    history.Clear();
    editor.m_pHistory = nullptr;
    BareLayoutEditorTest::TearDown();
  }
  // A rectangle outline w x h with its lower-left corner at (x, y).
  CGraphic* Rect(const char* name, float x, float y, float w, float h, CLayer* on = nullptr) {
    CGraphic* g = Square(name, x, y, 1, on);
    // Square brings an outline of its own, which is dropped here. The new loop runs from (0, 0) to
    // (w, h) in the graphic's own coordinates and Org then places it, so the bounds have to be
    // calculated again from the new vectors.
    g->ClearVectors();
    g->AddRectLoop(0, h, w, 0);
    g->CalcBoundsFromVectors();
    g->Org = FPOINT(x, y);
    return g;
  }
  CGroup* Group(std::initializer_list<CBaseGraphic*> children) {
    CGroup* g = editor.AddNewGroup(false);
    // Ownership is set on all children first and the group rebuilt once afterwards, so that
    // Rebuild finds the complete set.
    for (CBaseGraphic* c : children) CBaseGraphic::SetOwner(c, g, false, false);
    g->Rebuild(true);
    return g;
  }
  // Gives the names in list order, so one comparison checks both the content and the order of a
  // list.
  static NameList NamesOf(const CGraphics& list) {
    NameList out;
    for (int i = 0; i < list.GetSize(); ++i) out.push_back(list.GetAt(i)->Name);
    return out;
  }
  // How many loops of the graphic run clockwise.
  static int ClockwiseLoops(CGraphic* g) {
    // Only a vector with VT_START begins a loop, so the direction is asked once per loop. A
    // graphic without vectors counts as 0.
    int sum = 0;
    if (g->Vecs)
      for (VEC* v = g->Vecs->GetFirst(); v; v = g->Vecs->GetNext(v))
        if ((v->flags & VT_START) && g->CalcLoopDirection(v, 1)) ++sum;
    return sum;
  }
  // The layout as a text: each present graphic in order with its owner id,
  // place and loop count, then each present group with its id, owner and
  // members.
  std::string State() {
    // The figure after the slash is the number of vectors, 5 for a plain square. ZOrder, SourceID
    // and bounds are not written, so a test that depends on them has to check those fields itself.
    std::ostringstream out;
    void* position = nullptr;
    while (CGraphic* g = editor.GetNextGraphic(position)) {
      out << g->Name << " owner " << g->dwOwnerID << " at " << g->Org.x << "," << g->Org.y
          << " layer " << g->LayerID << " loops " << ClockwiseLoops(g) << "/"
          << (g->Vecs ? g->Vecs->GetCount() : 0) << "\n";
    }
    // A null position starts a walk from the beginning, so it is reset before the groups are
    // visited.
    position = nullptr;
    while (CGroup* group = editor.GetNextGroup(position)) {
      // The member list is rebuilt before it is read, so the text follows the current owners and
      // not an older list. Calling State() therefore touches the groups and is not a pure read.
      group->RebuildMemberList(true);
      out << "group " << group->ID << " owner " << group->dwOwnerID << " members";
      for (CBaseGraphic* m : group->GetMembers()) out << ' ' << m->Name;
      out << "\n";
    }
    return out.str();
  }
  // Undo, redo and undo again each give the state before the change back,
  // and redo gives the state after it.
  void ExpectUndoRedoUndo(const std::string& before) {
    // Takes back exactly one step each time, so the change must be the latest one and recorded as
    // a single step. The second undo shows that redo leaves the step usable. On return the change
    // is undone, and a test that needs the changed layout must call Redo() itself.
    const std::string after = State();
    history.Undo();
    EXPECT_EQ(State(), before);
    history.Redo();
    EXPECT_EQ(State(), after);
    history.Undo();
    EXPECT_EQ(State(), before);
  }

  CActionHistory history;
};

TEST_F(GroupEditingTest, DuplicateStacksCopiesAboveTheHighestZOrderInTheirOrder) {
  CGraphic* a = Square("a", 0, 0);
  CGraphic* b = Square("b", 2, 0);
  CGraphic* c = Square("c", 4, 0);
  CGraphic* top = Square("top", 9, 9);
  // The z-orders run c, a, b while the graphics were created a, b, c, so copies stacked in
  // creation order would fail. The highest value, 10, belongs to a graphic outside the group.
  c->ZOrder = 1;
  a->ZOrder = 2;
  b->ZOrder = 3;
  top->ZOrder = 10;
  CGroup* group = Group({a, b, c});
  const std::string before = State();

  // No action scope is opened here, yet the whole duplicate must come back with one Undo() below.
  auto* copy = static_cast<CGroup*>(group->Copy(0, 5, 0, 0, 0));
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, group);
  // The duplicate has lists of its own.
  EXPECT_NE(copy->PartRefs, group->PartRefs);
  EXPECT_NE(copy->EORefs, group->EORefs);
  EXPECT_EQ(group->GetMemberCount(), 3);
  // The caller owns the returned list. It does not come in z-order, so it is sorted before the
  // names are compared.
  std::unique_ptr<CGraphics> copies = CGraphics::CGraphicsFromGroup(copy);
  copies->SortByZOrder();
  ASSERT_EQ(copies->GetSize(), 3);
  EXPECT_EQ(NamesOf(*copies), (NameList{"c", "a", "b"}));
  for (int i = 0; i < 3; ++i) {
    // Numbering goes on from the layout's highest value, 10: c goes from 1 to 11, a from 2 to 12
    // and b from 3 to 13.
    EXPECT_EQ(copies->GetAt(i)->ZOrder, 11 + i);
    EXPECT_FLOAT_EQ(copies->GetAt(i)->Org.y, 5);
    EXPECT_EQ(copies->GetAt(i)->OwnerGroup, copy);
  }
  EXPECT_EQ(a->ZOrder, 2);
  ExpectUndoRedoUndo(before);
}

TEST_F(GroupEditingTest, DuplicateRelinksParagraphTextsAndDependantsToTheCopies) {
  CGraphic* frame = Square("frame", 0, 0, 4);
  CGraphic* text = Square("text", 0, 0, 1);
  text->ParaText = new CParaText;
  // The text refers to its frame by LinkID and not by pointer. A plain copy of that id would leave
  // the duplicate tied to the original frame, which is what the checks below rule out.
  text->ParaText->LinkID = frame->LinkID;
  CGraphic* source = Square("source", 6, 0);
  CGraphic* dependant = Square("dependant", 6, 2);
  dependant->SourceID = source->LinkID;
  CGraphic* outside = Square("outside", 20, 0);
  CGraphic* orphan = Square("orphan", 8, 2);
  // The source of this one stays outside the group and is not duplicated, so there is no copy to
  // link to. The copy's SourceID must end up unset while the original keeps its link.
  orphan->SourceID = outside->LinkID;
  CGroup* group = Group({frame, text, source, dependant, orphan});

  auto* copy = static_cast<CGroup*>(group->Copy(0, 10, 0, 0, 0));
  ASSERT_NE(copy, nullptr);
  // Copies keep the names of their originals, so the name finds the counterpart among the copy's
  // members. The result is null when there is none.
  auto copyOf = [&](const char* name) -> CGraphic* {
    for (CBaseGraphic* m : copy->GetMembers())
      if (std::string(m->Name) == name) return m->GetAsPart();
    return nullptr;
  };
  CGraphic* textCopy = copyOf("text");
  CGraphic* frameCopy = copyOf("frame");
  ASSERT_TRUE(textCopy && frameCopy && textCopy->ParaText);
  EXPECT_EQ(textCopy->ParaText->LinkID, frameCopy->LinkID);
  // No DupID may be left set on the copies once Copy has returned.
  EXPECT_FALSE(textCopy->DupID.IsSet());
  EXPECT_FALSE(frameCopy->DupID.IsSet());
  EXPECT_EQ(text->ParaText->LinkID, frame->LinkID);
  EXPECT_EQ(copyOf("dependant")->SourceID, copyOf("source")->LinkID);
  EXPECT_FALSE(copyOf("orphan")->SourceID.IsSet());
  EXPECT_EQ(orphan->SourceID, outside->LinkID);
}

TEST_F(GroupEditingTest, PackingFillsColumnsOfTheHeightWithTheTallestFirst) {
  // third is the height of the last rectangle; xs and ys are the expected left and bottom edges in
  // the order four, three, last. With widths of 4 and gaps of 0.5, columns start at 0, 4.5 and 9.
  // On top of the 3, a height of 1 ends at 3.5 + 1 = 4.5 and fits within 5, while a height of 2
  // would end at 5.5.
  struct Case {
    float third;
    float xs[3], ys[3];
  };
  // 4 alone in the first column (only 0.5 is left above it); 3 at the
  // bottom of the second with 1 above it, 0.5 above the top of the 3; a 2
  // does not fit there and opens a third column.
  for (const Case& c : {Case{1, {0, 4.5f, 4.5f}, {0, 0, 3.5f}}, Case{2, {0, 4.5f, 9}, {0, 0, 0}}}) {
    SCOPED_TRACE(c.third);
    CGraphic* four = Rect("four", 20, 20, 4, 4);
    CGraphic* three = Rect("three", 30, 20, 4, 3);
    CGraphic* last = Rect("last", 40, 20, 4, c.third);
    // The children are passed as 3, last, 4, so the tallest-first order has to come from the
    // packing and not from the order of the members.
    CGroup* group = Group({three, last, four});
    const std::string before = State();
    {
      // The inner block closes the scope before the history is used, so all the moves form one
      // step.
      CActionGroupScope scope("Nest", __LINE__, __FILE__);
      group->NestGroup(0, 5);
    }
    const CGraphic* parts[] = {four, three, last};
    for (int i = 0; i < 3; ++i) {
      EXPECT_FLOAT_EQ(parts[i]->GetRotatedBounds().left, c.xs[i]) << parts[i]->Name;
      EXPECT_FLOAT_EQ(parts[i]->GetRotatedBounds().bottom, c.ys[i]) << parts[i]->Name;
    }
    ExpectUndoRedoUndo(before);
    // The next case builds graphics of the same names, so the layout starts empty again. The
    // history goes first, while the graphics its actions refer to still exist.
    history.Clear();
    editor.DeleteAllData();
  }
}

TEST_F(GroupEditingTest, SortByXAndEnclosedInFrontRewriteTheDrawingOrder) {
  // Created in the order c, a, b, so sorting by x really has to change the drawing order.
  CGraphic* c = Square("c", 4, 0);
  CGraphic* a = Square("a", 0, 0);
  CGraphic* b = Square("b", 2, 0);
  CGroup* group = Group({a, b, c});
  const std::string before = State();
  {
    CActionGroupScope scope("Sort", __LINE__, __FILE__);
    group->SortByX();
  }
  EXPECT_EQ(Names(), (NameList{"a", "b", "c"}));
  ExpectUndoRedoUndo(before);
  // The check above ends with the sort undone. It is redone so that the second SortByX meets an
  // order that is already right.
  history.Redo();
  // Already sorted: nothing moves and nothing is recorded.
  const int steps = history.GetSize();
  group->SortByX();
  EXPECT_EQ(history.GetSize(), steps);
}

TEST_F(GroupEditingTest, ContiguousGroupGathersTheMembersOnOneLayer) {
  CLayer* low = GetGlobalLayerList(false)->GetAt(0);
  CLayer* high = Layer("Second");
  CGraphic* a = Square("a", 0, 0, 1, high);
  // Created between a and b and not a member, x separates the two in the drawing order. It must
  // keep its own layer when they are brought together.
  CGraphic* x = Square("x", 5, 0, 1, low);
  CGraphic* b = Square("b", 2, 0, 1, low);
  CGroup* group = Group({a, b});
  a->ZOrder = 2;
  b->ZOrder = 1;
  const std::string before = State();
  editor.MakeContiguousGroup(group);
  EXPECT_EQ(a->LayerID, b->LayerID);
  // a, of the higher z-order, is put right in front of b.
  EXPECT_EQ(Names(), (NameList{"x", "a", "b"}));
  EXPECT_EQ(x->LayerID, low->GetId());
  ExpectUndoRedoUndo(before);
}

TEST_F(GroupEditingTest, AnOStoredAsTwoPartsBecomesOnePartWithAHole) {
  // The ring covers 0 to 10 and the hole 3 to 7 on both axes, so the hole lies strictly inside.
  // The edge spans 20 to 28 in x, just like the box, and must be left alone.
  CGraphic* ring = Square("ring", 0, 0, 10);
  CGraphic* hole = Square("hole", 3, 3, 4);
  CGraphic* edge = Rect("edge", 20, 2, 8, 6);  // touches the right side of
  CGraphic* box = Square("box", 20, 0, 8);     // the box: not strictly inside
  CGroup* group = Group({ring, hole, edge, box});
  const std::string before = State();

  // With true as the second argument the call only counts: it returns 1 and the layout stays the
  // same. The call with false below makes the repair and must return the same number.
  EXPECT_EQ(group->FixOrphanedInternals(true, true), 1);
  EXPECT_EQ(State(), before);

  {
    CActionGroupScope scope("Fix", __LINE__, __FILE__);
    EXPECT_EQ(group->FixOrphanedInternals(true, false), 1);
  }
  group->RebuildMemberList(true);
  EXPECT_EQ(group->GetMemberCount(), 3);
  // The hole is gone from the layout and has no owner, but the object itself lives on, since undo
  // has to bring it back.
  EXPECT_FALSE(editor.GetGraphicList()->ContainsPresent(hole));
  EXPECT_EQ(hole->OwnerGroup, nullptr);
  ASSERT_NE(ring->Vecs, nullptr);
  // The 5 vectors of the ring plus the 5 of the hole. The box keeps its 5, which shows that the
  // edge was not merged into it.
  EXPECT_EQ(ring->Vecs->GetCount(), 10);
  EXPECT_EQ(box->Vecs->GetCount(), 5);
  ExpectUndoRedoUndo(before);
}

TEST_F(GroupEditingTest, OpenHalvesWhoseEndsMeetAreJoinedIntoOneClosedPart) {
  // Builds one open path. Of four points the first becomes the start, the next two are lines and
  // the last is a line that also carries VT_END.
  auto half = [&](const char* name, std::initializer_list<FPOINT> points) {
    CGraphic* g = Square(name);
    g->ClearVectors();
    bool first = true;
    std::size_t left = points.size();
    for (const FPOINT& p : points) {
      --left;
      const DWORD kind = first ? (VT_START | VT_CW) : (VT_LINE | VT_CW | (left == 0 ? VT_END : 0));
      g->AddVector(VEC(kind, p.x, p.y), false, false, false);
      first = false;
    }
    g->CalcBoundsFromVectors();
    // With the origin at zero the vectors are layout coordinates, so the distance between the two
    // halves is just what the point lists say.
    g->Org = FPOINT(0, 0);
    return g;
  };
  CGraphic* left = half("left", {{5, 0}, {0, 0}, {0, 10}, {5, 10}});
  // Both ends lie 0.005 to the right of the ends of the left half. The join has to bridge that gap
  // and still give a closed loop.
  CGraphic* right = half("right", {{5.005f, 10}, {10, 10}, {10, 0}, {5.005f, 0}});
  CGroup* group = Group({left, right});
  const std::string before = State();

  EXPECT_EQ(group->ConnectOpenParts(true, true), 1);
  EXPECT_EQ(State(), before);
  {
    CActionGroupScope scope("Connect", __LINE__, __FILE__);
    EXPECT_EQ(group->ConnectOpenParts(true, false), 1);
  }
  group->RebuildMemberList(true);
  ASSERT_EQ(group->GetMemberCount(), 1);
  // Which of the two graphics carries the result is left open, so it is taken from the group and
  // not from left or right.
  CGraphic* joined = group->GetFirstMember()->GetAsPart();
  ASSERT_TRUE(joined && joined->Vecs);
  int starts = 0;
  for (VEC* v = joined->Vecs->GetFirst(); v; v = joined->Vecs->GetNext(v))
    if (v->IsStart()) {
      ++starts;
      EXPECT_TRUE(joined->Vecs->IsLoopClosed(v));
    }
  EXPECT_EQ(starts, 1);
  ExpectUndoRedoUndo(before);
}

TEST_F(GroupEditingTest, GroupUndoActionsPutTheLayoutBackExactly) {
  CGraphic* a = Square("a", 0, 0);
  CGraphic* b = Square("b", 2, 0);
  CGraphic* c = Square("c", 4, 0);
  CGroup* group = Group({a, b, c});

  // A graphic with no other owner goes back into the group.
  std::string before = State();
  {
    CActionGroupScope scope("Remove", __LINE__, __FILE__);
    // The action is built while b is still a member, then applied, then handed to the recorder.
    // This action makes the change itself, unlike the two below.
    auto* remove = new CRemoveFromGroup(group, b);
    remove->Apply();
    CActionRecorder::Global().Add(remove);
  }
  EXPECT_EQ(b->OwnerGroup, nullptr);
  EXPECT_EQ(group->GetMemberCount(), 2);
  ExpectUndoRedoUndo(before);
  // The check above ends undone, so b must be a member again both by id and by pointer.
  EXPECT_EQ(b->dwOwnerID, group->ID);
  EXPECT_EQ(b->OwnerGroup, group);

  // A core change undone after the member lists were rebuilt keeps the
  // rebuilt list objects and restores every other field.
  before = State();
  LIST* parts = group->PartRefs;
  LIST* children = group->EORefs;
  const FRECT frame = group->InitPart;
  const DWORD id = group->ID;
  {
    CActionGroupScope scope("Core", __LINE__, __FILE__);
    // Created before the fields change and committed afterwards, so that the action can take the
    // values from both sides of the change.
    auto* core = new CGroupCoreChange(group);
    group->InitPart.InitLBRT(-5, -5, 50, 50);
    group->Flags |= 0x100;
    core->Commit();
  }
  // Rebuilding between the commit and the undo is the point of this case: undo must restore the
  // frame and the flags without replacing the two list objects.
  group->RebuildMemberList(true);
  history.Undo();
  EXPECT_EQ(group->PartRefs, parts);
  EXPECT_EQ(group->EORefs, children);
  EXPECT_EQ(group->InitPart, frame);
  EXPECT_EQ(group->Flags & 0x100, 0u);
  EXPECT_EQ(group->ID, id);
  EXPECT_EQ(State(), before);
  history.Redo();
  EXPECT_FLOAT_EQ(group->InitPart.right, 50);
  history.Undo();
  EXPECT_EQ(State(), before);

  // The first graphic moved to the end comes back to the front.
  before = State();
  {
    CActionGroupScope scope("Move", __LINE__, __FILE__);
    // The action does not move anything. It is created at the old place, the list makes the move,
    // and Commit() follows at the new place.
    auto* move = new CLayoutMoveOVAction(a, "Move Up");
    editor.GetGraphicList()->MoveToTail(a);
    move->Commit();
  }
  EXPECT_EQ(Names(), (NameList{"b", "c", "a"}));
  ExpectUndoRedoUndo(before);
  EXPECT_EQ(Names(), (NameList{"a", "b", "c"}));
}

TEST_F(GroupEditingTest, GraphicsListsComeLayerByLayerAndFollowDeletes) {
  CLayer* first = GetGlobalLayerList(false)->GetAt(0);
  CLayer* second = Layer("Second");
  CGraphic* a = Square("a", 0, 0, 1, second);
  CGraphic* b = Square("b", 2, 0, 1, first);
  CGraphic* c = Square("c", 4, 0, 1, second);
  CGraphic* d = Square("d", 6, 0, 1, first);
  // Not passed to the group, so it is missing from the first list and appears only in the one
  // taken from the whole editor.
  Square("e", 8, 0, 1, first);
  CGroup* group = Group({a, b, c, d});
  std::unique_ptr<CGraphics> list = CGraphics::CGraphicsFromGroup(group);
  // The first layer's b and d come before the second layer's a and c, and within a layer the
  // layout's order is kept.
  EXPECT_EQ(NamesOf(*list), (NameList{"b", "d", "a", "c"}));

  // Deleted with undo and brought back: listed again in the layout's order.
  editor.DeleteGraphic(a, false, true);
  history.Undo();
  CGraphics all;
  // This list is not arranged by layer: a, on the second layer, comes first because it stands
  // first in the layout.
  all.AddAllFromEditor(&editor);
  EXPECT_EQ(NamesOf(all), (NameList{"a", "b", "c", "d", "e"}));
}

TEST_F(GroupEditingTest, OnlyTheNoGroupingBitKeepsAGraphicFromGrouping) {
  CLayer* hidden = Layer("Layer 1");
  struct Case {
    const char* name;
    DWORD type, type2, flags2, layerOff;
  };
  const Case cases[] = {
      {"plain part", EO_PART, 0, 0, 0},
      {"barred", EO_PART, EO2_NOGROUPING, 0, 0},
      {"locked", EO_PART, EO2_LOCKED, 0, 0},
      {"not drawn", EO_PART | EO_NODRAW, 0, 0, 0},
      {"not editable", EO_PART, EO2_NOEDIT, 0, 0},
      {"layer not visible", EO_PART, 0, 0, LF_VIEW},
      {"barred dimension", EO_PART, EO2_NOGROUPING, PF2_DIMENSION, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both flags are switched on again for each case, so a flag cleared by the case before does
    // not carry over.
    hidden->SetFlag(LF_EDIT | LF_VIEW, true);
    hidden->SetFlag(c.layerOff, false);
    CGraphic* g = Square(c.name, 0, 0, 1, hidden);
    g->Type = c.type;
    g->Type2 = c.type2;
    g->Flags2 |= c.flags2;
    // The expected value depends on type2 alone. Locked, undrawn and uneditable graphics, and one
    // on an invisible layer, can still be grouped.
    EXPECT_EQ(CBaseGraphic::CanGroup(g), !(c.type2 & EO2_NOGROUPING));
  }
  hidden->SetFlag(LF_EDIT | LF_VIEW, true);
}

TEST_F(GroupEditingTest, FixedHeader) {
  CGraphic* g = Square("n", 3, 4, 2);
  // Fills all but the last byte of Name, the longest name that still leaves room for the
  // terminator.
  std::memset(g->Name, 'x', sizeof g->Name - 1);
  g->ObjType = 7;
  g->Type = 0x12345678;
  g->Rotation = 30;
  unsigned char header[CBaseGraphic::kFixedHeaderSize];
  g->GetFixedHeader(header);
  EXPECT_EQ(header[98], 'x');
  EXPECT_EQ(header[99], 0);  // 99 characters and the NUL
  EXPECT_FLOAT_EQ(GetFloatLE(header + 100), 3);
  EXPECT_FLOAT_EQ(GetFloatLE(header + 104), 4);
  EXPECT_FLOAT_EQ(GetFloatLE(header + 140), 30);
  EXPECT_EQ(header[148], 7);
  // The header keeps just the low 16 bits of Type, so 0x12345678 is stored as 0x5678, low byte
  // first at offset 149.
  EXPECT_EQ(GetLE16(header + 149), 0x5678);
}

}  // namespace
