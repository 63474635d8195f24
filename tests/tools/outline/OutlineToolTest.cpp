// The outline tool with its bar in the main frame: amounts and percentages
// following each other, Apply with and without the original kept (behind an
// outline, in front of an inline, one undo step), grouping with the
// original, the second amount, the new name, drags refused past 20 %, an
// amount of 0, no current object, and the bar's Done, presets and Stroke
// Preview box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/Units.h"
#include "core/undo/ActionGroup.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/ActionHistory.h"
#include "editor/LayoutCommandChain.h"
#include "document/LayoutIO.h"
#include "editor/LayoutEditor.h"
#include "editor/library/LibraryCommands.h"
#include "editor/view/LayoutView.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/framework/CmdUI.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WindowPaint.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/MainFrameWithBar.h"
#include "tests/support/ShapePart.h"
#include "tests/support/StoredRecord.h"
#include "tools/outline/GroupWithOriginal.h"
#include "tools/outline/OutlineTool.h"
#include "ui/propbars/PropBar.h"
#include "ui/propbars/outline/OutlinePropBar.h"

namespace {

void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

// A square of the side with its lower-left corner at (x, y).
std::string Square(double x, double y, double side) {
  char text[160];
  std::snprintf(text, sizeof text, "S %g,%g L %g,%g L %g,%g L %g,%g L %g,%g E", x, y, x, y + side,
                x + side, y + side, x + side, y, x, y);
  return text;
}

class OutlineToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    SetDisplayUnits(kUnitsInches);
    ASSERT_NO_FATAL_FAILURE(HostMainFrameWithBar(frame_, view_, bar_, 1090));
    SendMessage(view_->GetSafeHwnd(), WM_SIZE, 0, 0);
    Pump();
    if (!bar_->AreItemsBuilt()) bar_->CreateItems();
    InstallLibraryCommands();
    history_ = Editor().m_pHistory;
    ASSERT_NE(history_, nullptr);
  }
  void TearDown() override {
    Pump();
    if (CEditTool* tool = Editor().GetTool()) {
      Editor().SetEditTool(nullptr);
      DestroyEditTool(tool, &Editor());
    }
    frame_.reset();
    Pump();
    ResetLayoutCommandHandlers();
    SetDisplayUnits(kUnitsMillimetres);
    CurrentSettingsStore = saved_;
  }
  CLayoutEditor& Editor() { return view_->GetEditor(); }
  CGraphic* Add(const char* name, double x, double y, double side) {
    CGraphic* g = AddShapePart(Editor(), name, Square(x, y, side));
    Editor().ZoomToGraphics(false, 0.5f, false);
    return g;
  }
  COutlineTool* Start(CBaseGraphic* selected, UINT command) {
    if (selected) Editor().SelectGraphic(selected, false, false, 0, 0, 0, false, true);
    SendMessage(view_->GetSafeHwnd(), WM_COMMAND, command, 0);
    Pump();
    return GetOutlineTool();
  }
  // A value typed into a box of the bar, as its change notice reports it;
  // a percentage box holds its value as a fraction.
  void Type(COutlineTool* tool, int id, float value) {
    const bool percent = id == kOTPercent || id == kOTPercent2;
    bar_->ShowItemValue(id, percent ? value / 100 : value, 0, 0, 0, 0);
    tool->OnCommand(MAKEWPARAM(id, EN_CHANGE), 0);
  }
  void Check(COutlineTool* tool, int id, bool on) {
    bar_->SetItemCheck(id, on);
    tool->OnCommand(static_cast<WPARAM>(id), 0);
  }
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    void* position = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(position)) out.push_back(g->Name);
    return out;
  }
  CGraphic* Find(const std::string& name) {
    void* position = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(position))
      if (name == g->Name) return g;
    return nullptr;
  }
  // The Done button as the bar shows it, without waiting for an idle
  // update.
  bool DoneButtonEnabled() {
    TBBUTTON button{};
    bar_->GetButton(bar_->CommandToIndex(kPropBarApplyCommand), &button);
    return (button.fsState & TBSTATE_ENABLED) != 0;
  }
  void Paint() {
    InvalidateRect(Editor().GetWorkWindow(), nullptr, FALSE);
    SendMessage(Editor().GetWorkWindow(), WM_PAINT, 0, 0);
    Pump();
  }
  // The bytes of the layout saved as a copy in a version-7 file.
  std::string SavedLayout() {
    const std::string path = (std::filesystem::temp_directory_path() / "outline-group.lyt").string();
    std::filesystem::remove(path);
    const std::int32_t legacy = Globals.AllowLYTSaveLM7;
    Globals.AllowLYTSaveLM7 = 1;
    const int saved = SaveLayout(Editor(), path.c_str(), 7, 1, 1, 0, 0, 0, "");
    Globals.AllowLYTSaveLM7 = legacy;
    if (saved != 1) return {};
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    in.close();
    std::filesystem::remove(path);
    return bytes;
  }
  bool DoneEnabled() {
    CCmdUI ui(kPropBarApplyCommand);
    bar_->OnUpdateCommand(&ui);
    return ui.IsEnabled();
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::unique_ptr<CMainFrame> frame_;
  CLayoutView* view_ = nullptr;
  COutlinePropBar* bar_ = nullptr;
  CActionHistory* history_ = nullptr;
};

TEST_F(OutlineToolTest, AmountAndPercentageOfTheHeightFollowEachOther) {
  CGraphic* a = Add("A", 1, 1, 2);
  COutlineTool* tool = Start(a, kCmdToolsOutline);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(bar_->GetTool(), tool);
  EXPECT_NEAR(tool->referenceHeight, 2, 1e-4);
  Type(tool, kOTPercent, 10);
  EXPECT_NEAR(tool->amount, 0.2, 1e-5);
  EXPECT_NEAR(bar_->GetItemValue(kOTAmount, -1e9f, 1e9f), 0.2, 1e-4);
  Type(tool, kOTAmount, 0.5f);
  EXPECT_NEAR(tool->percent, 25, 1e-3);
  Type(tool, kOTPercent2, 5);
  EXPECT_NEAR(tool->amount2, 0.1, 1e-5);
  // The preview is the outline: 0.5 all round.
  ASSERT_NE(tool->GetPreview(), nullptr);
  ASSERT_NE(tool->GetPreview()->Vecs, nullptr);
  EXPECT_GT(tool->GetPreview()->Vecs->GetCount(), 0);
}

// A letter with a hole: the preview, typed into the bar or asked for by
// the bar itself, shows what Apply makes, the outer loop's outline and the
// hole's, not the last loop alone.
TEST_F(OutlineToolTest, ThePreviewOutlinesEveryLoopAsApplyDoes) {
  CGraphic* o = AddShapePart(Editor(), "O", Square(1, 1, 4) + " S 2,2 L 4,2 L 4,4 L 2,4 L 2,2 E");
  Editor().ZoomToGraphics(false, 0.5f, false);
  COutlineTool* tool = Start(o, kCmdToolsOutline);
  ASSERT_NE(tool, nullptr);
  Check(tool, kOTLeaveOriginal, true);
  Type(tool, kOTAmount, 0.25f);
  auto* preview = const_cast<CGraphic*>(tool->GetPreview());
  ASSERT_TRUE(preview && preview->Vecs);
  EXPECT_EQ(preview->Vecs->CountLoops(), 2) << "typed";
  bar_->RequestPreview();
  bar_->OnPreview();
  preview = const_cast<CGraphic*>(tool->GetPreview());
  ASSERT_TRUE(preview && preview->Vecs);
  EXPECT_EQ(preview->Vecs->CountLoops(), 2) << "the bar's own preview";
  const FRECT shown = preview->GetRotatedBounds();
  EXPECT_EQ(tool->Process(1), 1);
  Pump();
  CGraphic* made = Find("O - Outlined 0.250 in.");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Vecs->CountLoops(), 2);
  const FRECT applied = made->GetRotatedBounds();
  EXPECT_NEAR(shown.left, applied.left, 1e-3);
  EXPECT_NEAR(shown.right, applied.right, 1e-3);
  EXPECT_NEAR(shown.bottom, applied.bottom, 1e-3);
  EXPECT_NEAR(shown.top, applied.top, 1e-3);
}

// A press on the object's outline and a drag set the amount to the
// pointer's distance from the outline, outward positive: on an edge of a
// slanted letter (the sample's letters are slanted), and from the end of an
// arc of a ring whose outer loop runs counter-clockwise (the chord of that
// arc runs through the pointer, and its left is the ring's inside).
TEST_F(OutlineToolTest, ADragSetsThePointersDistanceFromTheOutline) {
  const std::string ring =
      "S 1,3 A 5,3 3,3 3.14159265 A 1,3 3,3 3.14159265 E "
      "S 2,3 A 4,3 3,3 -3.14159265 A 2,3 3,3 -3.14159265 E";
  const struct {
    const char* name;
    std::string shape;
    float slant;
    FPOINT press;  // in the object's own units
    float dx;      // the drag along x, in layout units
    float amount;
  } cases[] = {
      {"a slanted square's right edge, out", Square(1, 1, 2), 0.2f, FPOINT(3, 2), 0.3f, 0.294f},
      {"a ring's arc end, out", ring, 0, FPOINT(1, 3), -0.3f, 0.3f},
      {"a ring's arc end, in", ring, 0, FPOINT(1, 3), 0.2f, -0.2f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CGraphic* a = AddShapePart(Editor(), "A", c.shape);
    a->Italic = c.slant;
    a->Update(0, 0);
    Editor().ZoomToGraphics(false, 0.5f, false);
    COutlineTool* tool = Start(a, kCmdToolsOutline);
    ASSERT_NE(tool, nullptr);
    const FPOINT at = CBaseGraphic::GetLayoutPoint(a, c.press);
    const POINT from = Editor().RealToWindow(at);
    const POINT to = Editor().RealToWindow(FPOINT(at.x + c.dx, at.y));
    tool->OnLButtonDown(MK_LBUTTON, MAKELPARAM(from.x, from.y));
    tool->OnMouseMove(MK_LBUTTON, MAKELPARAM(to.x, to.y));
    tool->OnLButtonUp(0, MAKELPARAM(to.x, to.y));
    EXPECT_NEAR(tool->amount, c.amount, 0.02);
    Editor().SetEditTool(nullptr);
    DestroyEditTool(tool, &Editor());
    Pump();
    Editor().DeleteAllData();
  }
}

TEST_F(OutlineToolTest, LeaveOriginalPutsAnOutlineBehindAndAnInlineInFrontInOneStep) {
  struct Case {
    UINT command;
    float amount;
    std::vector<std::string> order;
    double width;
  };
  const Case cases[] = {
      {kCmdToolsOutline, 0.25f, {"A - Outlined 0.250 in.", "A"}, 2.5},
      {kCmdInline, -0.25f, {"A", "A - Outlined -0.250 in."}, 1.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    CGraphic* a = Add("A", 1, 1, 2);
    COutlineTool* tool = Start(a, c.command);
    ASSERT_NE(tool, nullptr);
    Check(tool, kOTLeaveOriginal, true);
    Type(tool, kOTAmount, c.amount);
    const int steps = history_->GetSize();
    EXPECT_EQ(tool->Process(1), 1);
    Pump();
    EXPECT_EQ(history_->GetSize(), steps + 1);
    EXPECT_EQ(Names(), c.order);
    CGraphic* made = Find(c.order[c.amount > 0 ? 0 : 1]);
    ASSERT_NE(made, nullptr);
    EXPECT_NEAR(made->GetRotatedBounds().Width(), c.width, 1e-3);
    EXPECT_EQ(Editor().GetCurrentObject(), made);
    EXPECT_EQ(GetOutlineTool(), nullptr);  // back to the layout tool
    history_->Undo();
    EXPECT_EQ(Names(), std::vector<std::string>{"A"});
    Editor().DeleteAllData();
  }
}

TEST_F(OutlineToolTest, WithoutTheOriginalTheObjectBecomesItsOutlineWithTheSecondAmount) {
  CGraphic* a = Add("A", 1, 1, 2);
  COutlineTool* tool = Start(a, kCmdToolsOutline);
  ASSERT_NE(tool, nullptr);
  Check(tool, kOTLeaveOriginal, false);
  Type(tool, kOTAmount, 0.2f);
  Type(tool, kOTAmount2, 0.1f);
  EXPECT_EQ(tool->Process(1), 1);
  Pump();
  ASSERT_EQ(Names().size(), 1u);
  CGraphic* outlined = Find("A - Outlined 0.200 in.");
  ASSERT_NE(outlined, nullptr);
  // The first outline and a second one 0.1 further out.
  EXPECT_EQ(outlined->Vecs->CountLoops(), 2);
  EXPECT_NEAR(outlined->GetRotatedBounds().Width(), 2.6, 1e-3);
}

// Without "Leave Original" the object becomes its outline or inline in its
// own place: every side moves by the amount, the middle stays (the inline
// of the sample's U went 10 mm left and 5 mm down).
TEST_F(OutlineToolTest, WithoutTheOriginalTheOutlineOrInlineStaysInThePlaceOfTheObject) {
  struct Case {
    UINT command;
    float amount;
  };
  const Case cases[] = {{kCmdToolsOutline, 0.25f}, {kCmdInline, -0.25f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    CGraphic* a = Add("A", 1, 1, 2);
    const FRECT before = a->GetRotatedBounds();
    COutlineTool* tool = Start(a, c.command);
    ASSERT_NE(tool, nullptr);
    Check(tool, kOTLeaveOriginal, false);
    Type(tool, kOTAmount, c.amount);
    EXPECT_EQ(tool->Process(1), 1);
    Pump();
    ASSERT_EQ(Names().size(), 1u);
    void* position = nullptr;
    CGraphic* made = Editor().GetNextGraphic(position);
    ASSERT_NE(made, nullptr);
    const FRECT after = made->GetRotatedBounds();
    EXPECT_NEAR(after.left, before.left - c.amount, 1e-3);
    EXPECT_NEAR(after.right, before.right + c.amount, 1e-3);
    EXPECT_NEAR(after.bottom, before.bottom - c.amount, 1e-3);
    EXPECT_NEAR(after.top, before.top + c.amount, 1e-3);
    Editor().DeleteAllData();
  }
}

TEST_F(OutlineToolTest, TwoGroupedObjectsAreOutlinedAndGroupedWithTheirOriginal) {
  CGraphic* a = Add("A", 1, 1, 2);
  CGraphic* b = Add("B", 5, 1, 2);
  CGroup* group = Editor().GroupObjects({a, b}, false);
  ASSERT_NE(group, nullptr);
  COutlineTool* tool = Start(group, kCmdToolsOutline);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->GetSources().size(), 2u);
  Check(tool, kOTLeaveOriginal, true);
  Check(tool, kOTGroup, true);
  Type(tool, kOTAmount, 0.1f);
  ASSERT_EQ(tool->Process(1), 1);
  Pump();
  EXPECT_EQ(Names().size(), 4u);
  CGroup* selected = CBaseGraphic::GetAsGroupSafe(Editor().GetCurrentObject());
  ASSERT_NE(selected, nullptr);
  EXPECT_NE(selected, group);
  // The originals and their outlines, together in one group.
  EXPECT_EQ(selected->GetMemberCount(), 4);
  for (const char* name : {"A - Outlined 0.100 in.", "B - Outlined 0.100 in."}) {
    CGraphic* outline = Find(name);
    ASSERT_NE(outline, nullptr) << name;
    EXPECT_TRUE(CBaseGraphic::IsInGroup(outline)) << name;
  }
  EXPECT_EQ(store_.GetInt(nullptr, "OutlineGroup", "0"), 1);
}

// A grouped original is recorded member by member ("CalcBounds") before it
// is regrouped; flat, its members and the new object share the one new
// group, nested they keep their group; undo gives the group back as the
// layout file stores it, byte for byte (the marks a drawing or an undo's
// request to regenerate leaves are not stored, and a save leaves the
// group's frame as it was).
TEST_F(OutlineToolTest, GroupingWithAGroupedOriginalIsUndoneToTheSameGroup) {
  for (const int flag : {0, 1}) {
    SCOPED_TRACE(flag);
    CGraphic* a = Add("A", 1, 1, 2);
    CGraphic* b = Add("B", 5, 1, 2);
    CGraphic* made = Add("C", 9, 1, 2);
    CGroup* group = Editor().GroupObjects({a, b}, false);
    ASSERT_NE(group, nullptr);
    const FRECT bounds = group->GetRotatedBounds();
    // Drawn once, as a user sees the layout: the first drawing works out the
    // loops' directions, which the records then hold.
    Paint();
    const std::string layoutBefore = SavedLayout();
    ASSERT_FALSE(layoutBefore.empty());
    const std::string aBefore = StoredRecord(a), bBefore = StoredRecord(b);
    const int steps = history_->GetSize();
    CBaseGraphic* both = nullptr;
    {
      CActionGroupScope scope("Outline", __LINE__, __FILE__);
      both = GroupWithOriginal(&Editor(), group, made, flag);
    }
    CGroup* result = CBaseGraphic::GetAsGroupSafe(both);
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result, group);
    std::vector<CBaseGraphic*> children = result->GetChildren();
    std::sort(children.begin(), children.end());
    std::vector<CBaseGraphic*> wanted =
        flag ? std::vector<CBaseGraphic*>{a, b, made} : std::vector<CBaseGraphic*>{group, made};
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(children, wanted);
    ASSERT_EQ(history_->GetSize(), steps + 1);
    auto* step = dynamic_cast<CActionGroup*>(history_->GetAt(steps));
    ASSERT_NE(step, nullptr);
    int deepCopies = 0;
    for (CAction* action : step->GetMembers())
      if (std::string(action->GetName()) == "CalcBounds") ++deepCopies;
    EXPECT_EQ(deepCopies, 2);
    history_->Undo();
    Pump();
    // The group is back with its members and bounds, and, drawn again, it
    // is saved as it was before, byte for byte.
    Paint();
    EXPECT_EQ(StoredRecord(a), aBefore);
    EXPECT_EQ(StoredRecord(b), bBefore);
    EXPECT_EQ(SavedLayout(), layoutBefore);
    EXPECT_EQ(group->GetMemberCount(), 2);
    EXPECT_NEAR(group->GetRotatedBounds().Width(), bounds.Width(), 1e-4);
    EXPECT_EQ(a->OwnerGroup, group);
    EXPECT_EQ(b->OwnerGroup, group);
    EXPECT_EQ(made->OwnerGroup, nullptr);
    Editor().DeleteAllData();
  }
  // Without an original or a new object nothing is grouped.
  CGraphic* a = Add("A", 1, 1, 2);
  EXPECT_EQ(GroupWithOriginal(&Editor(), a, nullptr, 1), nullptr);
  EXPECT_EQ(GroupWithOriginal(&Editor(), nullptr, a, 1), nullptr);
}

// Kept beside its group, the combination of the members stands behind the
// first member when it is an outline and in front of the last one when it
// is an inline, not on top of an object that lies above the group; undo
// and redo keep that place.
TEST_F(OutlineToolTest, CombineGroupOutlinesTheMembersOnceAsOneObjectBesideTheGroup) {
  struct Case {
    UINT command;
    float amount;
    int place;  // in the list, back to front
    double width;
  } cases[] = {{kCmdToolsOutline, 0.1f, 0, 6.2}, {kCmdInline, -0.1f, 2, 5.8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    CGraphic* a = Add("A", 1, 1, 2);
    CGraphic* b = Add("B", 5, 1, 2);
    Add("C", 9, 1, 2);
    CGroup* group = Editor().GroupObjects({a, b}, false);
    ASSERT_NE(group, nullptr);
    COutlineTool* tool = Start(group, c.command);
    ASSERT_NE(tool, nullptr);
    Check(tool, kOTLeaveOriginal, true);
    Check(tool, kOTCombineGroup, true);
    Type(tool, kOTAmount, c.amount);
    const int steps = history_->GetSize();
    ASSERT_EQ(tool->Process(1), 1);
    Pump();
    EXPECT_EQ(history_->GetSize(), steps + 1);
    ASSERT_EQ(Names().size(), 4u);
    CGraphic* outline = CBaseGraphic::GetAsPartSafe(Editor().GetCurrentObject());
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->Vecs->CountLoops(), 2);  // both squares, grown or shrunk
    EXPECT_NEAR(outline->GetRotatedBounds().Width(), c.width, 1e-3);
    auto placeOf = [&](CGraphic* wanted) {
      void* position = nullptr;
      int index = 0;
      while (CGraphic* g = Editor().GetNextGraphic(position)) {
        if (g == wanted) return index;
        ++index;
      }
      return -1;
    };
    EXPECT_EQ(placeOf(outline), c.place);
    EXPECT_EQ(Names().back(), "C");
    history_->Undo();
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
    history_->Redo();
    EXPECT_EQ(placeOf(outline), c.place);
    Editor().DeleteAllData();
  }
}

TEST_F(OutlineToolTest, DragsPastTwentyPercentTheWrongWayAreRefused) {
  CGraphic* a = Add("A", 1, 1, 2);
  COutlineTool* tool = Start(a, kCmdToolsOutline);
  ASSERT_NE(tool, nullptr);
  // 20 % of 2 is 0.4 the wrong way: taken up to it, refused past it.
  EXPECT_TRUE(tool->AcceptsDrag(0.3f));
  EXPECT_TRUE(tool->AcceptsDrag(-0.39f));
  EXPECT_FALSE(tool->AcceptsDrag(-0.41f));
  Editor().SetEditTool(nullptr);
  DestroyEditTool(tool, &Editor());
  tool = Start(a, kCmdInline);
  ASSERT_NE(tool, nullptr);
  EXPECT_TRUE(tool->AcceptsDrag(-1.0f));
  EXPECT_FALSE(tool->AcceptsDrag(0.41f));

  // A press on the right edge and a move outward: the amount follows the
  // pointer, positive outward, and an inline takes up to 20 % of it.
  auto drag = [&](float x) {
    const POINT p = Editor().RealToWindow(FPOINT(x, 2));
    tool->OnMouseMove(MK_LBUTTON, MAKELPARAM(p.x, p.y));
  };
  const POINT edge = Editor().RealToWindow(FPOINT(3, 2));
  tool->OnLButtonDown(MK_LBUTTON, MAKELPARAM(edge.x, edge.y));
  drag(3.3f);
  EXPECT_NEAR(tool->amount, 0.3, 0.02);
  drag(3.5f);  // 25 %: refused, the amount stays
  EXPECT_NEAR(tool->amount, 0.3, 0.02);
  drag(2.5f);
  EXPECT_NEAR(tool->amount, -0.5, 0.02);
  const POINT in = Editor().RealToWindow(FPOINT(2.5f, 2));
  tool->OnLButtonUp(0, MAKELPARAM(in.x, in.y));
}

TEST_F(OutlineToolTest, AnAmountOfZeroDoesNothingAndNoObjectStartsNoTool) {
  CGraphic* a = Add("A", 1, 1, 2);
  COutlineTool* tool = Start(a, kCmdToolsOutline);
  ASSERT_NE(tool, nullptr);
  Type(tool, kOTAmount, 0);
  EXPECT_FALSE(DoneEnabled());
  EXPECT_FALSE(DoneButtonEnabled());
  const int steps = history_->GetSize();
  EXPECT_EQ(tool->Process(1), 0);
  EXPECT_EQ(history_->GetSize(), steps);
  EXPECT_EQ(Names(), std::vector<std::string>{"A"});
  Type(tool, kOTAmount, 0.1f);
  EXPECT_TRUE(DoneEnabled());
  EXPECT_TRUE(DoneButtonEnabled());
  // Without a current object the factory makes no tool.
  Editor().DeselectObj(true);
  EXPECT_EQ(OutlineToolProc(nullptr, &Editor(), kToolMsgCreate, kOutlineKindOutline, 0), 0);
}

TEST_F(OutlineToolTest, CancelAndAnotherToolLeaveTheLayoutAndItsHistoryAsTheyWere) {
  CGraphic* a = Add("A", 1, 1, 2);
  a->SetFillColorWithUndo(CColor6("", "", RGB(255, 0, 0)), 0);
  const int steps = history_->GetSize();
  for (bool cancel : {true, false}) {
    SCOPED_TRACE(cancel ? "cancel" : "another tool");
    COutlineTool* tool = Start(a, kCmdToolsOutline);
    ASSERT_NE(tool, nullptr);
    Type(tool, kOTAmount, 0.2f);
    if (cancel) {
      tool->Cancel();
    } else {
      Editor().SetEditTool(nullptr);
      DestroyEditTool(tool, &Editor());
    }
    Pump();
    EXPECT_EQ(GetOutlineTool(), nullptr);
    EXPECT_EQ(history_->GetSize(), steps);
    EXPECT_TRUE(history_->CanUndo());  // the earlier step is still there
    EXPECT_EQ(Names(), std::vector<std::string>{"A"});
  }
}

TEST_F(OutlineToolTest, OffsetWhileTheToolRunsKeepsIt) {
  CGraphic* a = Add("A", 1, 1, 2);
  COutlineTool* tool = Start(a, kCmdToolsOutline);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(HandleOutlineCommands(&Editor(), kCmdOffset, a), 1);
  EXPECT_EQ(Editor().GetTool(), tool);
  EXPECT_EQ(GetOutlineTool(), tool);
}

TEST_F(OutlineToolTest, BarPresetsPercentagesAndStrokePreview) {
  CGraphic* a = Add("A", 1, 1, 4);
  COutlineTool* tool = Start(a, kCmdToolsOutline);
  ASSERT_NE(tool, nullptr);
  bar_->OnBarCommand(kOTPresetRound);
  EXPECT_FLOAT_EQ(bar_->GetItemValue(kOTAngleTolerance, -1e9f, 1e9f), 120);
  EXPECT_FLOAT_EQ(tool->threshold, 60);
  bar_->OnBarCommand(kOTPresetMitre);
  EXPECT_FLOAT_EQ(tool->threshold, 180);
  Type(tool, kOTPercent, 50);
  EXPECT_NEAR(bar_->GetItemValue(kOTAmount, -1e9f, 1e9f), 2, 1e-4);
  // Stroke Preview: only for an outline without a second amount.
  EXPECT_TRUE(bar_->IsItemEnabled(kOTStrokePreview));
  Type(tool, kOTAmount2, 0.1f);
  EXPECT_FALSE(bar_->IsItemEnabled(kOTStrokePreview));
  for (UINT command : {kCmdInline, kCmdOffset}) {
    Editor().SetEditTool(nullptr);
    DestroyEditTool(GetOutlineTool(), &Editor());
    tool = Start(a, command);
    ASSERT_NE(tool, nullptr);
    EXPECT_FALSE(bar_->IsItemEnabled(kOTStrokePreview)) << command;
  }
}

// An amount typed into the bar and a press in the view: the box losing
// the focus leaves the tool running with the amount and its preview, so
// that the press can drag the preview further; Done then applies.
TEST_F(OutlineToolTest, LeavingTheBarsBoxKeepsTheToolRunning) {
  CGraphic* a = Add("A", 1, 1, 2);
  COutlineTool* tool = Start(a, kCmdToolsOutline);
  ASSERT_NE(tool, nullptr);
  CWnd* box = bar_->FindItemControl(kOTAmount);
  ASSERT_NE(box, nullptr);
  SetFocus(box->GetSafeHwnd());
  Type(tool, kOTAmount, 0.25f);
  SetFocus(Editor().GetWorkWindow());
  Pump();
  EXPECT_EQ(GetOutlineTool(), tool);
  EXPECT_EQ(Editor().GetTool(), tool);
  EXPECT_EQ(Names(), std::vector<std::string>{"A"});
  EXPECT_NEAR(tool->amount, 0.25, 1e-5);
  EXPECT_TRUE(DoneEnabled());
  EXPECT_EQ(tool->Process(1), 1);
  Pump();
  EXPECT_NE(Find("A - Outlined 0.250 in."), nullptr);
}

}  // namespace

