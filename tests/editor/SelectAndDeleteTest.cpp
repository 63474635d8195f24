// Owner links, selecting and deleting graphics, the drawing-order helpers,
// the list refresh request and the layout, owner and colour undo actions,
// on a part editor holding
//
//   outer = { inner = { a, b }, c }     d on its own
//
// of square outlines.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "core/undo/ActionHistory.h"
#include "core/undo/UndoGroups.h"
#include "editor/EditObjCore.h"
#include "editor/page/FindClipGroupsAction.h"
#include "editor/guides/Guideline.h"
#include "editor/page/LayoutChangeAction.h"
#include "editor/selection/SelectGraphic.h"
#include "editor/tools/EditTool.h"
#include "geometry/list.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "platform/files/Archive.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"
#include "ui/controls/InfoBarCtrl.h"

namespace {

// The placement and links of a graphic record, for comparing a layout
// before and after undo and redo.
struct Record {
  std::string name;
  float x, y, scale, xScale, rotation;
  FRECT actual;
  DWORD ownerId;
  // The owner is compared by address as well as by id, so a snapshot also catches an undo that
  // restores the number but leaves the link null or on another group.
  const CBaseGraphic* owner;
  bool present;
  COLORREF fill;
  // Stays empty for a graphic that has no part; the other fields still cover it.
  std::string record;  // a part's whole stored record
  // Floats are compared exactly on purpose: undo has to put back the very values it found, not
  // ones recomputed to within rounding.
  bool operator==(const Record& o) const {
    return name == o.name && x == o.x && y == o.y && scale == o.scale && xScale == o.xScale &&
           rotation == o.rotation && actual == o.actual && ownerId == o.ownerId &&
           owner == o.owner && present == o.present && fill == o.fill && record == o.record;
  }
};

// Writes the part through a storing archive and keeps the raw bytes, so a change to stored data
// shows up even where Record has no field for it.
std::string StoredRecord(CGraphic* part) {
  if (!part) return {};
  CArchive ar(CArchive::store);
  part->Serialize7(ar, true);
  // The length is passed explicitly because the bytes may hold zeros, which would otherwise end
  // the string early.
  return std::string(reinterpret_cast<const char*>(ar.Bytes().data()), ar.Bytes().size());
}

class SelectAndDeleteTest : public ::testing::Test {
 protected:
  // The lists come first because Square and Group add to the editor. The inner group is built
  // before the outer one, which takes it as a child.
  void SetUp() override {
    editor.CreateLists();
    CPartEditor::SetCurrent(&editor);
    a = Square("a", 0, 0);
    b = Square("b", 2, 0);
    c = Square("c", 5, 5);
    d = Square("d", 8, 0);
    inner = Group({a, b});
    outer = Group({inner, c});
    all = {a, b, c, d};
  }
  // The hooks are global and a test's lambdas may refer to its locals, which are gone by now, so
  // they are emptied before the later steps could run them. The history goes while the editor
  // still holds the graphics its actions were made from.
  void TearDown() override {
    GetSelectionHooks() = SelectionHooks();
    editor.SetTool(nullptr);
    history.reset();
    editor.Close();
    CPartEditor::SetCurrent(nullptr);
  }
  // The outline spans 0 to 1 on both axes and Org places it, so "c" at (5, 5) covers 5 to 6 each
  // way. No undo step is recorded, which lets tests count the history from zero.
  CGraphic* Square(const char* name, float x, float y) {
    CGraphic* g = editor.EmplaceGraphic<CGraphic>();
    g->Create(nullptr, nullptr, false);
    g->SetName(name);
    g->AddRectLoop(0, 1, 1, 0);
    g->CalcBoundsFromVectors();
    g->Org = FPOINT(x, y);
    CColor6 red;
    // Colours here are in COLORREF order, with red in the low byte and blue in the high one.
    red.SetRGB(0x0000FF);
    g->SetFillColor(red, 0);
    return g;
  }
  CGroup* Group(std::initializer_list<CBaseGraphic*> children) {
    CGroup* g = editor.AddNewGroup(false);
    for (CBaseGraphic* child : children) CBaseGraphic::SetOwner(child, g, false, false);
    // Rebuild runs once after the last child is linked, so that it sees the full membership.
    g->Rebuild(true);
    return g;
  }
  // Parts and groups are kept in separate lists, so both are searched.
  bool Present(const void* item) const {
    return editor.GetGraphicList()->ContainsPresent(item) ||
           editor.GetGroupList()->ContainsPresent(item);
  }
  std::vector<Record> Snapshot() const {
    std::vector<Record> out;
    // Graphics that have been deleted are read here too. This relies on deletion leaving the
    // object in memory for undo; the present field tells whether it is still in the layout.
    for (CBaseGraphic* g : std::vector<CBaseGraphic*>{a, b, c, d, inner, outer}) {
      CGraphic* part = g->GetAsPart();
      out.push_back({g->Name, g->Org.x, g->Org.y, g->scale, g->xScale, g->Rotation, g->Actual,
                     g->dwOwnerID, g->OwnerGroup, Present(g),
                     part ? part->FillColor.ToCOLORREF() : 0, StoredRecord(part)});
    }
    return out;
  }
  std::vector<std::string> Order() const {
    std::vector<std::string> names;
    void* position = nullptr;
    while (CGraphic* g = editor.GetNextGraphic(position)) names.push_back(g->Name);
    return names;
  }
  // Undo, redo and undo again give the layout of before, and a redo the
  // layout of after.
  void ExpectUndoRedoUndo(const std::vector<Record>& before) {
    // The state after the edit is read here, so the caller must have finished the edit, and it
    // must be the newest step. The last undo checks that a redone step can be undone again, and
    // the layout is left in its undone state.
    const std::vector<Record> after = Snapshot();
    history->Undo();
    EXPECT_TRUE(Snapshot() == before);
    history->Redo();
    EXPECT_TRUE(Snapshot() == after);
    history->Undo();
    EXPECT_TRUE(Snapshot() == before);
  }

  CPartEditor editor;
  // No test passes this to the editor or to an action; making it is enough for new steps to arrive
  // in it.
  std::unique_ptr<CActionHistory> history = std::make_unique<CActionHistory>();
  CGraphic *a, *b, *c, *d;
  CGroup *inner, *outer;
  std::vector<CGraphic*> all;
};

// ---- Owner links.

TEST_F(SelectAndDeleteTest, ResolveOwnerNeverLinksToNothingOrItself) {
  // An id that no group has.
  d->dwOwnerID = 999;
  EXPECT_EQ(CBaseGraphic::ResolveOwner(d), nullptr);
  // A failed look-up clears the id as well as the link, so the old number cannot match a group
  // that is given this id later.
  EXPECT_EQ(d->dwOwnerID, 0u);
  EXPECT_EQ(d->OwnerGroup, nullptr);
  // A group that names itself.
  outer->dwOwnerID = outer->ID;
  EXPECT_EQ(CBaseGraphic::ResolveOwner(outer), nullptr);
  EXPECT_EQ(outer->dwOwnerID, 0u);
  EXPECT_EQ(outer->OwnerGroup, nullptr);
  // A real id resolves.
  EXPECT_EQ(a->SetOwnerId(inner->ID), inner);
  EXPECT_EQ(CBaseGraphic::ResolveOwner(nullptr), nullptr);
}

TEST_F(SelectAndDeleteTest, OwnerCyclesEndEveryWalk) {
  // Two steps: the parent's parent is the parent again.
  CGroup* extra = Group({});
  // The links are set directly, past SetOwner, to build a ring. The climb goes a, inner, extra and
  // back to inner, where it must stop and cut inner's own link.
  inner->OwnerGroup = extra;
  extra->OwnerGroup = inner;
  EXPECT_EQ(CBaseGraphic::GetTopGroup(a), inner);
  EXPECT_EQ(inner->OwnerGroup, nullptr);
  // Three steps: inner -> outer -> extra -> inner.
  inner->OwnerGroup = outer;
  outer->OwnerGroup = extra;
  extra->OwnerGroup = inner;
  // Which group comes back from a ring is left open; what counts is that the walk ends and finds
  // one.
  EXPECT_NE(CBaseGraphic::GetOutermostGroup(a), nullptr);
  CBaseGraphic* top = CBaseGraphic::GetTopGroup(a);
  ASSERT_NE(top, nullptr);
  // The ring is cut: a second walk ends at the same group without a loop.
  EXPECT_EQ(CBaseGraphic::GetTopGroup(a), top);
  EXPECT_EQ(top->OwnerGroup, nullptr);
  // The lock test climbs the owner links too, so it also has to come to an end.
  EXPECT_FALSE(CBaseGraphic::IsLocked(a));
}

TEST_F(SelectAndDeleteTest, SetOwnerRecordsOnlyRealChangesAndMovesTheOutermostGroup) {
  // The group already named by id: only the link, no undo step.
  a->OwnerGroup = nullptr;
  CBaseGraphic::SetOwner(a, inner, true, false);
  EXPECT_EQ(a->OwnerGroup, inner);
  EXPECT_EQ(history->GetSize(), 0);

  // A grouped graphic given a new group without force: its outermost group
  // goes under the new group, the graphic stays where it is.
  CGroup* fresh = Group({d});
  CBaseGraphic::SetOwner(a, fresh, false, false);
  EXPECT_EQ(a->dwOwnerID, inner->ID);
  EXPECT_EQ(outer->dwOwnerID, fresh->ID);
  // The chain is now a, inner, outer, fresh, so both the top group and the select target of a are
  // the new group.
  EXPECT_EQ(CBaseGraphic::GetTopGroup(a), fresh);
  EXPECT_EQ(CBaseGraphic::GetSelectTarget(a), fresh);
  EXPECT_EQ(CBaseGraphic::GetSelectTarget(d), fresh);
}

TEST_F(SelectAndDeleteTest, SetOwnerActionUndoesAndRedoesThroughTheId) {
  CGroup* seven = editor.AddNewGroup(false);
  // A fixed id lets the checks below name the expected number outright.
  seven->ID = 7;
  const auto before = Snapshot();
  {
    // The action is made before the change to hold the old owner, and Commit afterwards takes the
    // new one. Swapping these steps would leave undo with nothing to restore. Unlike the layout
    // and colour actions further down, this one is handed to the history by a separate AddAction.
    CSetOwnerAction* action = new CSetOwnerAction(d);
    CBaseGraphic::SetOwnerLink(d, seven);
    action->Commit();
    AddAction(action, 0, nullptr);
  }
  EXPECT_EQ(history->GetSize(), 1);
  EXPECT_STREQ(history->GetAt(0)->GetName(), "Set Owner of 'd'");
  history->Undo();
  EXPECT_EQ(d->dwOwnerID, 0u);
  EXPECT_EQ(d->OwnerGroup, nullptr);
  history->Redo();
  EXPECT_EQ(d->dwOwnerID, 7u);
  // The link must be back along with the id: redo finds the group that has id 7.
  EXPECT_EQ(d->OwnerGroup, seven);
  history->Undo();
  EXPECT_TRUE(Snapshot() == before);
}

TEST_F(SelectAndDeleteTest, FlagHelpersOverParts) {
  EXPECT_FALSE(outer->AllPartsHaveFlags2(EO2_SEL_BBOX));
  // Reaches c directly and a and b through the inner group.
  outer->SetFlagsRecursive(EO2_SEL_BBOX, true, false);
  EXPECT_TRUE(outer->AllPartsHaveFlags2(EO2_SEL_BBOX));
  // Two flags are asked for and one is set on the parts, so just that one comes back.
  EXPECT_EQ(outer->CollectFlags2(EO2_SEL_BBOX | EO2_SEL_PIP), EO2_SEL_BBOX);
  // A group without members has no parts to have the flags.
  CGroup* empty = Group({});
  EXPECT_FALSE(empty->AllPartsHaveFlags2(EO2_SEL_BBOX));

  // Off keeps the disabled bit.
  d->Type2 |= EO2_CLIP_PATH_DISABLED;
  // Switching the clip path on also clears the disabled bit.
  d->SetClipPath(true);
  EXPECT_TRUE(d->HasClipPathFlag());
  EXPECT_FALSE(d->Type2 & EO2_CLIP_PATH_DISABLED);
  d->Type2 |= EO2_CLIP_PATH_DISABLED;
  d->SetClipPath(false);
  EXPECT_FALSE(d->HasClipPathFlag());
  EXPECT_TRUE(d->Type2 & EO2_CLIP_PATH_DISABLED);

  outer->Type2 |= EO2_LOCKED;
  // a has no lock of its own; the answer comes from outer, two levels up.
  EXPECT_TRUE(CBaseGraphic::IsLocked(a));
  EXPECT_FALSE(CBaseGraphic::IsEditable(a));
}

TEST_F(SelectAndDeleteTest, EditsOfAGroupEndNormalised) {
  outer->scale = 2;
  // Ending the edit moves the group's scale into its members: outer goes from 2 back to 1, and a,
  // one unit wide, becomes two.
  outer->OnEditDone(0);
  EXPECT_FLOAT_EQ(outer->scale, 1);
  EXPECT_FLOAT_EQ(a->GetRotatedBounds().right - a->GetRotatedBounds().left, 2);
  // Null gives null, and a graphic that is not a group comes back as itself.
  EXPECT_EQ(NormalizeGrp(nullptr, 0), nullptr);
  EXPECT_EQ(NormalizeGrp(d, 0), d);
}

// ---- Selecting.

TEST_F(SelectAndDeleteTest, SelectingShowsTheSelectionThroughTheToolAndHooks) {
  CEditTool tool;
  tool.m_pEditor = &editor;
  editor.SetTool(&tool);
  std::vector<const CBaseGraphic*> marks;
  std::vector<const CBaseGraphic*> infos;
  // One hook serves for both putting marks on and taking them off, so the order of the calls is
  // what tells the two apart.
  GetSelectionHooks().toggleMarks = [&](CPartEditor&, CBaseGraphic* g) { marks.push_back(g); };
  GetSelectionHooks().drawSelInfo = [&](CPartEditor&, CBaseGraphic* g, CBaseGraphic*, bool, bool,
                                        int) { infos.push_back(g); };

  editor.SelectGraphic(a, true, false, 0, 0, 0, false, true);
  EXPECT_EQ(editor.GetCurrentObject(), a);
  EXPECT_EQ(tool.m_pPart, a);
  EXPECT_EQ(tool.m_pGraphic, a);
  editor.SelectGraphic(outer, true, false, 0, 0, 0, false, true);
  // A group is no part, so the tool's part is cleared while its graphic names the group.
  EXPECT_EQ(tool.m_pPart, nullptr);
  EXPECT_EQ(tool.m_pGraphic, outer);
  // The old marks come off before the new ones go on.
  EXPECT_EQ(marks, (std::vector<const CBaseGraphic*>{a, a, outer}));

  editor.SelectGraphic(nullptr, true, false, 0, 0, 0, false, true);
  EXPECT_EQ(editor.GetCurrentObject(), nullptr);
  EXPECT_EQ(tool.m_pGraphic, nullptr);
  // One call per selection, for a, for outer and for nothing, so the info display also hears of an
  // empty selection.
  ASSERT_EQ(infos.size(), 3u);
  EXPECT_EQ(infos.back(), nullptr);
}

TEST_F(SelectAndDeleteTest, UndoOfASelectionSelectsThePreviousWithoutANewStep) {
  editor.SelectGraphic(a, true, true, 0, 0, 0, false, true);
  editor.SelectGraphic(d, true, true, 0, 0, 0, false, true);
  ASSERT_EQ(history->GetSize(), 2);
  EXPECT_STREQ(history->GetAt(1)->GetName(), "Select Graphic 'd'");
  history->Undo();
  EXPECT_EQ(editor.GetCurrentObject(), a);
  // The undone step stays in the history for redo, and going back to a must not add a third.
  EXPECT_EQ(history->GetSize(), 2);
  history->Redo();
  EXPECT_EQ(editor.GetCurrentObject(), d);
  EXPECT_EQ(history->GetSize(), 2);
}

TEST_F(SelectAndDeleteTest, AStaleReferenceIsReplacedByNothing) {
  // A graphic that is not in the editor's lists (a copy on the stack).
  CGraphic stray;
  // The address is valid but unknown to the editor's lists, so the selection ends up empty instead
  // of pointing at an outsider.
  editor.SelectGraphic(&stray);
  EXPECT_EQ(editor.GetCurrentObject(), nullptr);
  // A part taken out of the layout.
  editor.UnlinkPart(d);
  editor.SelectGraphic(d);
  EXPECT_EQ(editor.GetCurrentObject(), nullptr);
  // A group marked deleted.
  editor.MarkGroupDeleted(inner);
  editor.SelectGraphic(inner);
  EXPECT_EQ(editor.GetCurrentObject(), nullptr);
}

TEST_F(SelectAndDeleteTest, DeselectingDescribesTheLayoutInTheInfoBar) {
  CInfoBar bar;
  CInfoBar::SetViewBar(&bar);
  editor.SelectGraphic(outer);
  editor.DeselectObj(nullptr, true);
  // The bar is a local, so the global pointer to it is cleared before the test returns.
  CInfoBar::SetViewBar(nullptr);
  EXPECT_EQ(editor.GetCurrentObject(), nullptr);
  // Members of groups count as objects, so a, b, c and d make 4, and the nested inner group counts
  // beside outer to make 2.
  EXPECT_NE(bar.GetLeftText().find("4 Objects   2 Groups   Bitmaps: 0.00 MB total"),
            std::string::npos)
      << bar.GetLeftText();
}

TEST_F(SelectAndDeleteTest, EveryWayOfSelectingNothingDescribesTheLayoutInTheInfoBar) {
  struct Case {
    const char* name;
    void (*select)(CPartEditor&);
  };
  const Case cases[] = {
      {"select nothing",
       [](CPartEditor& e) { e.SelectGraphic(nullptr, true, false, 0, 0, 0, false, true); }},
      // What a command that takes the selection away calls.
      {"no selection", [](CPartEditor& e) { e.NoSelection(); }},
  };
  CEditTool tool;
  tool.m_pEditor = &editor;
  editor.SetTool(&tool);
  CInfoBar bar;
  CInfoBar::SetViewBar(&bar);
  for (const Case& c : cases) {
    editor.SelectGraphic(a);
    // Both sides of the bar are first filled with text for a selected graphic, so a way of
    // deselecting that leaves either one standing fails the checks below.
    bar.SetField(nullptr, "Graphic   4 Vectors");
    bar.SetField(reinterpret_cast<const void*>(1), "Fill: Red  Stroke: ");
    c.select(editor);
    EXPECT_EQ(editor.GetCurrentObject(), nullptr) << c.name;
    EXPECT_EQ(tool.m_pGraphic, nullptr) << c.name;
    EXPECT_EQ(tool.m_pPart, nullptr) << c.name;
    EXPECT_NE(bar.GetLeftText().find("4 Objects   2 Groups"), std::string::npos)
        << c.name << ": " << bar.GetLeftText();
    EXPECT_EQ(bar.GetRightText(), "") << c.name;
  }
  CInfoBar::SetViewBar(nullptr);
}

TEST_F(SelectAndDeleteTest, TheListRefreshCountsTheLayoutWhileNothingIsSelected) {
  CInfoBar bar;
  CInfoBar::SetViewBar(&bar);
  editor.DeselectObj(nullptr, true);
  Square("e", 12, 0);
  // Adding "e" does not update the bar by itself; the refresh recounts and goes from 4 objects to
  // 5.
  editor.OnListRefresh(false);
  EXPECT_NE(bar.GetLeftText().find("5 Objects   2 Groups"), std::string::npos)
      << bar.GetLeftText();
  // A selection keeps its own line.
  editor.SelectGraphic(d);
  bar.SetField(nullptr, "Graphic   4 Vectors");
  editor.OnListRefresh(false);
  EXPECT_EQ(bar.GetLeftText(), "Graphic   4 Vectors");
  CInfoBar::SetViewBar(nullptr);
}

// ---- Deleting and the drawing order.

TEST_F(SelectAndDeleteTest, DeletingAGroupIsOneStepAndOneUndoBringsItBack) {
  const auto before = Snapshot();
  editor.SelectGraphic(outer);
  editor.DeleteGraphic(outer, true, true, 0, false, true);
  // The selection made above adds no step, and the five objects deleted together add one.
  EXPECT_EQ(history->GetSize(), 1);
  EXPECT_EQ(editor.GetCurrentObject(), nullptr);
  for (CBaseGraphic* g : std::vector<CBaseGraphic*>{a, b, c, inner, outer})
    EXPECT_FALSE(Present(g));
  EXPECT_TRUE(Present(d));
  ExpectUndoRedoUndo(before);
  // The helper ends on an undo, so the links from a through inner to outer must be whole again.
  EXPECT_EQ(CBaseGraphic::GetTopGroup(a), outer);
}

// The window procedure is a plain function and cannot capture a test's variables, so the commands
// it sees are collected in this shared list. A test clears it before use.
std::vector<WPARAM>& Commands() {
  static std::vector<WPARAM> commands;
  return commands;
}

LRESULT CommandProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND) Commands().push_back(wParam);
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST_F(SelectAndDeleteTest, TwoRefreshRequestsPostTheCommandOnce) {
  WNDCLASS wc{};
  wc.lpfnWndProc = CommandProc;
  wc.lpszClassName = "SelectTestCommands";
  RegisterClass(&wc);
  HWND window = CreateWindowEx(0, "SelectTestCommands", "", 0, 0, 0, 10, 10, nullptr, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  editor.m_hCommandWnd = window;
  Commands().clear();
  auto pump = [] {
    MSG m;
    // PeekMessage returns when the queue is empty, where GetMessage would wait. The limit ends the
    // loop even if messages keep coming.
    for (int i = 0; i < 1000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
  };
  editor.RequestListRefresh();
  editor.OnGraphicsChanged(2);
  pump();
  // Both calls ask for a refresh, but the second finds one already pending, so a single command is
  // posted.
  EXPECT_EQ(Commands(), std::vector<WPARAM>{780});
  // The view's answer ends the request; the next one posts again.
  editor.OnListRefresh(false);
  // With the earlier request ended, this call posts a second command.
  editor.OnListRefresh(true);
  pump();
  EXPECT_EQ(Commands(), (std::vector<WPARAM>{780, 780}));
  // The handle is cleared before the window is destroyed, so the editor's later teardown holds no
  // handle to a dead window.
  editor.m_hCommandWnd = nullptr;
  DestroyWindow(window);
}

// ---- Layout and colour undo actions.

TEST_F(SelectAndDeleteTest, LayoutChangeWithoutShiftChangesOnlyPageAndGrid) {
  editor.SetPageSize(10, 8);
  editor.GetGrid().xSpacing = 1;
  editor.GetGrid().flags = 0;
  const auto before = Snapshot();
  // Made before the edits so that it holds the old page and grid; Commit takes the new ones and
  // enters the step in the history. A null name gives the default title, and a zero shift leaves
  // the objects where they are.
  auto* action = new CLayoutChangeAction(nullptr, 0, 0, &editor);
  editor.SetPageSize(20, 16);
  editor.GetGrid().xSpacing = 0.5f;
  editor.GetGrid().flags = kGridSnap;
  action->Commit();
  EXPECT_STREQ(action->GetName(), "Change Layout");
  EXPECT_TRUE(Snapshot() == before);
  history->Undo();
  EXPECT_EQ(editor.GetPageWidth(), 10);
  EXPECT_EQ(editor.GetGrid().xSpacing, 1);
  EXPECT_EQ(editor.GetGrid().flags, 0u);
  EXPECT_TRUE(Snapshot() == before);
  history->Redo();
  EXPECT_EQ(editor.GetPageHeight(), 16);
  EXPECT_EQ(editor.GetGrid().flags, kGridSnap);
}

TEST_F(SelectAndDeleteTest, UndoOfAPageFitMovesEveryObjectBack) {
  editor.SetPageSize(20, 20);
  Guideline guide;
  guide.flags = 0x1;
  guide.y = 3;
  editor.GetGuideList()->AddTail(&guide);
  const auto before = Snapshot();
  // The page is fitted to the graphics' extent from (0, 0) to (9, 6)
  // moved by (-2, -1), as a Zoom All does.
  auto* action = new CLayoutChangeAction("Zoom All", -2, -1, &editor);
  editor.SetPageSize(9, 6);
  action->Commit();
  // The shift is subtracted: x is 8 - (-2) = 10 and y is 0 - (-1) = 1. The guide moves the same
  // way, from 3 to 4.
  EXPECT_FLOAT_EQ(d->Org.x, 10);
  EXPECT_FLOAT_EQ(d->Org.y, 1);
  auto* moved = static_cast<Guideline*>(editor.GetGuideList()->GetNext(nullptr));
  EXPECT_FLOAT_EQ(moved->y, 4);
  ExpectUndoRedoUndo(before);
  // Snapshots hold neither the page nor the guides, so these are checked on their own, in the
  // undone state the helper leaves.
  EXPECT_EQ(editor.GetPageWidth(), 20);
  EXPECT_FLOAT_EQ(moved->y, 3);
}

TEST_F(SelectAndDeleteTest, UndoOfAnInsertTakesItsDependantsAlong) {
  CGraphic model;
  model.Create(nullptr, nullptr, false);
  model.SetName("new");
  model.AddRectLoop(0, 1, 1, 0);
  CGraphic* inserted = editor.AddPart(model, true, false, 0);
  ASSERT_NE(inserted, nullptr);
  // The inserted graphic is an object of its own, so the model can be deleted at once.
  model.Delete();
  // The dependants find their source by this id, so the graphic needs one that is set; an existing
  // one is kept.
  if (!inserted->LinkID.IsSet()) inserted->LinkID = LINKID::New();
  ASSERT_EQ(history->GetSize(), 1);
  EXPECT_STREQ(history->GetAt(0)->GetName(), "Add Graphic 'new'");
  CGraphic* outline = Square("Dynamic Outline", 0, 0);
  CGraphic* contour = Square("Dynamic Contour", 0, 0);
  // The shared id ties both to the inserted graphic. They are built alike except for their names,
  // so the names decide which of them redo puts back.
  outline->SourceID = contour->SourceID = inserted->LinkID;

  history->Undo();
  EXPECT_FALSE(Present(inserted));
  EXPECT_FALSE(Present(outline));
  EXPECT_FALSE(Present(contour));
  EXPECT_TRUE(Present(d));
  // Cleared here so that finding it set after the redo proves that the redo set it.
  inserted->Flags2 &= ~PF2_REGENDEPS;
  history->Redo();
  EXPECT_TRUE(Present(inserted));
  EXPECT_TRUE(Present(outline));
  // The contour is made again from the graphic rather than put back.
  EXPECT_FALSE(Present(contour));
  EXPECT_TRUE(inserted->Flags2 & PF2_REGENDEPS);
  EXPECT_EQ(editor.GetCurrentObject(), inserted);
}

TEST_F(SelectAndDeleteTest, FillColorActionIsNamedForTheNewColour) {
  const auto before = Snapshot();
  const COLORREF red = d->FillColor.ToCOLORREF();
  auto* action = new CSetFillColorAction(d);
  CColor6 blue;
  blue.SetRGB(0xFF0000);
  d->SetFillColor(blue, 8);
  // Read back from the graphic, so redo is compared with what was really stored. The check that it
  // differs from red keeps the undo test from passing on a colour that never changed.
  const COLORREF applied = d->FillColor.ToCOLORREF();
  ASSERT_NE(applied, red);
  action->Commit();
  // Named after the new colour's description.
  EXPECT_EQ(std::string(action->GetName()), "Fill Color: " + d->FillColor.Format(false));
  // 0xFF0000 has its set byte in the blue place, hence 0 0 255 in RGB order.
  EXPECT_NE(std::string(action->GetName()).find("0 0 255 (RGB)"), std::string::npos);
  history->Undo();
  EXPECT_EQ(d->FillColor.ToCOLORREF(), red);
  history->Redo();
  EXPECT_EQ(d->FillColor.ToCOLORREF(), applied);
  history->Undo();
  EXPECT_TRUE(Snapshot() == before);
}

TEST_F(SelectAndDeleteTest, FillOfADynamicOutlineFollowsIntoItsSource) {
  CGraphic* source = Square("source", 0, 3);
  source->LinkID = LINKID::New();
  CGraphic* outline = Square("Dynamic Outline 2", 0, 3);
  outline->SourceID = source->LinkID;
  outline->Flags5 |= PF5_DYNOUTLINE_DEP;
  // Stops the test here, since the checks below go through this pointer.
  ASSERT_NE(source->Blender, nullptr);
  const COLORREF red = outline->FillColor.ToCOLORREF();
  auto* action = new CSetFillColorAction(outline);
  CColor6 blue;
  blue.SetRGB(0xFF0000);
  outline->SetFillColor(blue, 8);
  const COLORREF applied = outline->FillColor.ToCOLORREF();
  action->Commit();
  history->Undo();
  // The action was made for the outline, yet undo also writes the old red into the source's second
  // outline record, matching the 2 in the outline's name.
  EXPECT_EQ(source->Blender->DynOutline2.Color.ToCOLORREF(), red);
  history->Redo();
  EXPECT_EQ(source->Blender->DynOutline2.Color.ToCOLORREF(), applied);
  // The other outlines of the source keep their colours.
  EXPECT_FALSE(source->Blender->DynOutline.Color.IsSet());
  EXPECT_FALSE(source->Blender->DynOutline3.Color.IsSet());
}

TEST_F(SelectAndDeleteTest, StrokeColorActionRestoresTheKind) {
  CColor6 red;
  red.SetRGB(0x0000FF);
  d->SetStroke(red, false, 2);
  // Taken after the first stroke is set, so undo must return to the red stroke of style 2, not to
  // a square without one.
  const auto before = Snapshot();
  auto* action = new CSetStrokeColorAction(d);
  CColor6 green;
  green.SetRGB(0x00FF00);
  d->SetStroke(green, false, 3);
  action->Commit();
  EXPECT_STREQ(action->GetName(), "Stroke Color");
  history->Undo();
  EXPECT_EQ(d->GetCurrentStrokeRecord().Color.ToCOLORREF(), red.ToCOLORREF());
  EXPECT_EQ(d->GetCurrentStrokeRecord().Style, 2);
  history->Redo();
  EXPECT_EQ(d->GetCurrentStrokeRecord().Color.ToCOLORREF(), green.ToCOLORREF());
  EXPECT_EQ(d->GetCurrentStrokeRecord().Style, 3);
  history->Undo();
  EXPECT_TRUE(Snapshot() == before);
}

TEST_F(SelectAndDeleteTest, ClipGroupMarkerRecomputesTheClipGroups) {
  a->SetClipPath(true);
  // The constructor enters the action in the history itself, so no pointer is kept and no Commit
  // follows.
  new CFindClipGroupsAction(&editor);
  ASSERT_EQ(history->GetSize(), 1);
  EXPECT_STREQ(history->GetAt(0)->GetName(), "Find Clip Paths");
  // Making the marker computes nothing: a is already flagged as a clip path, but no clip groups
  // exist yet.
  EXPECT_FALSE(editor.HasClipGroups());
  // Undo and redo both work the groups out afresh from the flags as they stand. With a flagged,
  // undo finds some; once the flag is off, redo finds none.
  history->Undo();
  EXPECT_TRUE(editor.HasClipGroups());
  a->SetClipPath(false);
  history->Redo();
  EXPECT_FALSE(editor.HasClipGroups());
}

}  // namespace
