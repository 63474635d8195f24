// The Group bar driven as the user drives it: a group selected through the
// property-bar notifier, keys typed into its boxes and Enter pressed through
// the message loop, checked against the group, its members and the undo
// history.
#include "ui/propbars/groups/GroupPropBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Units.h"
#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "editor/PartEditor.h"
#include "editor/selection/SelectionHooks.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/framework/FrameWnd.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "render/DIBRenderSurface.h"
#include "services/settings/AppProfile.h"
#include "services/settings/ProfileHelpers.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/controls/EditBox.h"
#include "ui/toolbars/Notifier.h"

namespace {

class GroupPropBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppWriteProfileInt(kSettingsSection, kGroupAlterAspectKey, 0);
    history_ = &editor_.EnableHistory();
    ASSERT_TRUE(surface_.Create(600, 300, 0, "groupbar"));
    REALWNDSETUP setup;
    setup.dc = surface_.GetMemDC();
    setup.world.InitLBRT(0, 0, 60, 30);
    setup.device = RECT{0, 0, 600, 300};
    editor_.parts.Setup(setup);
    editor_.parts.SetPageSize(60, 30);
    ASSERT_TRUE(frame_.LoadFrame(0, "Frame"));
    ::MoveWindow(frame_.m_hWnd, 0, 0, 1500, 200, TRUE);
    frame_.ShowWindow(SW_SHOW);
    bar_ = std::make_unique<CGroupPropBar>();
    ASSERT_EQ(bar_->CreateBar(&frame_, 1070), 1);
    bar_->ShowWindow(SW_SHOW);
    Drain();
  }
  void TearDown() override {
    bar_.reset();
    AppWriteProfileInt(kSettingsSection, kGroupAlterAspectKey, 0);
  }

  CGraphic* Square(float x, float y) {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.AddRectLoop(0, 1, 1, 0);
    g.CalcBoundsFromVectors();
    g.Org = FPOINT(x, y);
    CGraphic* part = editor_.parts.AddPart(g, false, false, 0);
    part->Type |= EO_PART;
    return part;
  }
  // Two unit squares side by side at (10, 5), the second at x: a group
  // 2 wide and 1 high unless told otherwise.
  CGroup* AddGroup(float x = 11) {
    CGraphic* a = Square(10, 5);
    CGraphic* b = Square(x, 5);
    CGroup* group = editor_.parts.AddNewGroup(false);
    for (CGraphic* g : {a, b}) CBaseGraphic::SetOwner(g, group, false, false);
    group->Rebuild(true);
    group->RecalcBounds(true, true, false, true, false);
    members_ = {a, b};
    history_->Clear();
    return group;
  }
  std::vector<FRECT> MemberBounds() {
    std::vector<FRECT> out;
    for (CGraphic* g : members_) out.push_back(g->GetRotatedBounds());
    return out;
  }
  static void ExpectSameRects(const std::vector<FRECT>& a, const std::vector<FRECT>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      EXPECT_NEAR(a[i].left, b[i].left, 1e-4) << i;
      EXPECT_NEAR(a[i].right, b[i].right, 1e-4) << i;
      EXPECT_NEAR(a[i].bottom, b[i].bottom, 1e-4) << i;
      EXPECT_NEAR(a[i].top, b[i].top, 1e-4) << i;
    }
  }

  void Select(CBaseGraphic* graphic) {
    GetPropbarNotifier().NotifyList(reinterpret_cast<LPARAM>(graphic), nullptr, false, true);
  }
  void Drain() {
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (!frame_.PreTranslateMessage(&m)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
      }
    }
  }
  void Post(HWND window, UINT msg, WPARAM wParam) {
    PostMessage(window, msg, wParam, 0);
    Drain();
  }
  void Type(int id, const std::string& text) {
    CEditBox* box = bar_->GetItem(id);
    ASSERT_NE(box, nullptr) << id;
    SetFocus(box->m_hWnd);
    box->SendMessage(EM_SETSEL, 0, -1);
    for (char c : text) Post(box->m_hWnd, WM_CHAR, static_cast<WPARAM>(c));
  }
  void Enter(int id) { Post(bar_->GetItem(id)->m_hWnd, WM_KEYDOWN, VK_RETURN); }
  float Value(int id) { return bar_->GetItemValue(id, 0, 0); }

  CMemoryLayoutEditor editor_;
  CActionHistory* history_ = nullptr;
  CDIBRenderSurface surface_;
  CFrameWnd frame_;
  std::unique_ptr<CGroupPropBar> bar_;
  std::vector<CGraphic*> members_;
  ScopedDisplayUnits units_{kUnitsInches};
};

TEST_F(GroupPropBarTest, SelectingAGroupShowsItsValuesAndAPartShowsNothing) {
  CGroup* group = AddGroup();
  Select(group);
  EXPECT_EQ(bar_->GetGroup(), group);
  EXPECT_NEAR(Value(kGpbWidth), 2, 1e-4);
  EXPECT_NEAR(Value(kGpbHeight), 1, 1e-4);
  EXPECT_EQ(Value(kGpbScale), 1);
  EXPECT_NEAR(Value(kGpbX), group->GetAnchorPoint().x, 1e-4);
  EXPECT_NEAR(Value(kGpbY), group->GetAnchorPoint().y, 1e-4);
  Select(members_.front());
  EXPECT_EQ(bar_->GetGroup(), nullptr);
  EXPECT_EQ(bar_->GetItem(kGpbWidth)->GetWindowText(), "");
}

// What typing shows before Enter, what Enter leaves on the group, and one
// undo bringing group and members back.
TEST_F(GroupPropBarTest, SizeCouplingAndApplyCases) {
  struct Case {
    const char* name;
    bool alterAspect;
    int id;
    const char* typed;
    float shownWidth, shownHeight;  // the fields before Enter
    float width, height;            // the group after Enter
    bool applied;
  };
  const Case cases[] = {
      {"height keeps the aspect", false, kGpbHeight, "4", 8, 4, 8, 4, true},
      {"width keeps the aspect", false, kGpbWidth, "6", 6, 3, 6, 3, true},
      {"width with alter aspect stretches", true, kGpbWidth, "6", 6, 1, 6, 1, true},
      {"scale doubles", false, kGpbScale, "2", 2, 1, 4, 2, true},
      {"a scale of 0 is refused", false, kGpbScale, "0", 2, 1, 2, 1, false},
      {"a height that is no number is refused", false, kGpbHeight, "x", 2, 0, 2, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor_.parts.DeleteAllData();
    CGroup* group = AddGroup();
    Select(group);
    if (bar_->IsAlterAspect() != c.alterAspect) ASSERT_TRUE(bar_->OnBarCommand(kGpbAlterAspect));
    const std::vector<FRECT> before = MemberBounds();
    Type(c.id, c.typed);
    if (c.applied) {
      EXPECT_NEAR(Value(kGpbWidth), c.shownWidth, 1e-3);
      EXPECT_NEAR(Value(kGpbHeight), c.shownHeight, 1e-3);
    }
    EXPECT_NEAR(group->GetWidth(), 2, 1e-4) << "typing changes only the fields";
    EXPECT_EQ(history_->GetSize(), 0);
    Enter(c.id);
    EXPECT_NEAR(group->GetRotatedBounds().Width(), c.width, 1e-3);
    EXPECT_NEAR(group->GetRotatedBounds().Height(), c.height, 1e-3);
    if (!c.applied) {
      EXPECT_EQ(history_->GetSize(), 0);
      continue;
    }
    ASSERT_EQ(history_->GetSize(), 1);
    EXPECT_EQ(history_->GetCurrentAction()->GetName(), std::string("Group Change"));
    EXPECT_EQ(Value(kGpbScale), 1);
    EXPECT_NEAR(Value(kGpbWidth), c.width, 1e-3);
    history_->Undo();
    ExpectSameRects(MemberBounds(), before);
    EXPECT_NEAR(group->GetRotatedBounds().Width(), 2, 1e-4);
    EXPECT_NEAR(group->GetRotatedBounds().Height(), 1, 1e-4);
  }
}

// Enter leaves the info bar's summary of the selected group at its new size,
// as the Object bar's Apply does for a part.
TEST_F(GroupPropBarTest, EnterShowsTheNewSizeInTheInfoBar) {
  CGroup* group = AddGroup();
  editor_.parts.SelectGraphic(group);
  ASSERT_EQ(editor_.parts.GetCurrentObject(), group);
  Select(group);
  SelectionHooks& hooks = GetSelectionHooks();
  const auto kept = hooks.drawSelInfo;
  std::vector<float> shownWidths;
  hooks.drawSelInfo = [&](CPartEditor&, CBaseGraphic* graphic, CBaseGraphic*, bool, bool, int) {
    shownWidths.push_back(graphic->GetWidth());
  };
  Type(kGpbWidth, "6");
  Enter(kGpbWidth);
  hooks.drawSelInfo = kept;
  ASSERT_FALSE(shownWidths.empty());
  EXPECT_NEAR(shownWidths.back(), 6, 1e-3);
}

TEST_F(GroupPropBarTest, AnAnchorChosenKeepsTheGroupWhereItIsAndPlacesThatPoint) {
  CGroup* group = AddGroup();
  Select(group);
  const std::vector<FRECT> before = MemberBounds();
  for (int anchor : {0, 4, 8}) {
    SCOPED_TRACE(anchor);
    bar_->OnAnchorChosen(anchor);
    EXPECT_EQ(group->GetAnchorIndex(), anchor);
    EXPECT_NEAR(Value(kGpbX), group->GetAnchorPoint().x, 1e-4);
    EXPECT_NEAR(Value(kGpbY), group->GetAnchorPoint().y, 1e-4);
    Enter(kGpbX);
    ExpectSameRects(MemberBounds(), before);
  }
  // The anchored point goes where X and Y say.
  const FPOINT anchored = group->GetAnchorPoint();
  Type(kGpbX, "20");
  Enter(kGpbX);
  EXPECT_NEAR(group->GetAnchorPoint().x, 20, 1e-3);
  EXPECT_NEAR(group->GetAnchorPoint().y, anchored.y, 1e-3);
  EXPECT_NEAR(members_[0]->GetRotatedBounds().left - before[0].left, 20 - anchored.x, 1e-3);
  history_->Undo();
  ExpectSameRects(MemberBounds(), before);
}

// A group without an anchor (as an import makes it) shows its lower left
// corner in X and Y: a typed X or Y moves the group, members and bounds
// alike, and a typed size keeps the corner where it was. Enter in one box
// changes nothing else: the rounded figures of the other boxes are not
// applied (the group is 2.23457 wide, shown rounded).
TEST_F(GroupPropBarTest, EnterInOneBoxMovesOrSizesTheGroupAndAppliesNoRoundedFigure) {
  struct Case {
    int id;
    const char* typed;
    float left, bottom, width, height;  // the group after Enter
  };
  // Millimetres, shown to a tenth: the boxes round by up to 0.002 inch.
  ScopedDisplayUnits millimetres{kUnitsMillimetres};
  const Case cases[] = {
      {kGpbX, "508", 20, 5, 2.23457f, 1},
      {kGpbY, "304.8", 10, 12, 2.23457f, 1},
      {kGpbHeight, "50.8", 10, 5, 4.46914f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    editor_.parts.DeleteAllData();
    CGroup* group = AddGroup(11.23457f);
    group->SetAnchor(-1);
    CGraphic* a = members_.front();
    Select(group);
    const FRECT before = group->GetRotatedBounds();
    Type(c.id, c.typed);
    Enter(c.id);
    const FRECT after = group->GetRotatedBounds();
    EXPECT_NEAR(after.left, c.left, 1e-3);
    EXPECT_NEAR(after.bottom, c.bottom, 1e-3);
    EXPECT_NEAR(after.Width(), c.width, 1e-4);
    EXPECT_NEAR(after.Height(), c.height, 1e-4);
    // The members went with the group's bounds.
    EXPECT_NEAR(a->GetRotatedBounds().left, after.left, 1e-3);
    EXPECT_NEAR(a->GetRotatedBounds().bottom, after.bottom, 1e-3);
    // The bar shows where the group now is.
    EXPECT_NEAR(Value(kGpbX), after.left, 0.002);
    EXPECT_NEAR(Value(kGpbY), after.bottom, 0.002);
    EXPECT_NEAR(Value(kGpbWidth), after.Width(), 0.002);
    // Enter in X with nothing typed leaves the group as it is.
    Type(kGpbX, "");
    Enter(kGpbX);
    EXPECT_NEAR(group->GetRotatedBounds().left, after.left, 1e-3);
    EXPECT_NEAR(group->GetRotatedBounds().Width(), after.Width(), 1e-5);
    EXPECT_NEAR(group->GetRotatedBounds().Height(), after.Height(), 1e-5);
    for (int steps = history_->GetSize(); steps > 0; --steps) history_->Undo();
    EXPECT_NEAR(group->GetRotatedBounds().left, before.left, 1e-4);
    EXPECT_NEAR(group->GetRotatedBounds().Width(), before.Width(), 1e-4);
  }
}

// The group turns about its middle, then its anchored point goes back to
// X and Y: the anchor stays where it was.
TEST_F(GroupPropBarTest, RotationTurnsTheGroupAndKeepsItsAnchoredPoint) {
  for (int anchor : {8, 0}) {  // the middle, the lower-left corner
    SCOPED_TRACE(anchor);
    editor_.parts.DeleteAllData();
    CGroup* group = AddGroup();
    Select(group);
    bar_->OnAnchorChosen(anchor);
    const FPOINT anchored = group->GetAnchorPoint();
    const FRECT before = group->GetRotatedBounds();
    Type(kGpbRotation, "90");
    Enter(kGpbRotation);
    const FRECT after = group->GetRotatedBounds();
    EXPECT_NEAR(after.Width(), 1, 1e-3);
    EXPECT_NEAR(after.Height(), 2, 1e-3);
    EXPECT_NEAR(group->GetAnchorPoint().x, anchored.x, 1e-3);
    EXPECT_NEAR(group->GetAnchorPoint().y, anchored.y, 1e-3);
    if (anchor == 8) {
      EXPECT_NEAR((after.left + after.right) / 2, (before.left + before.right) / 2, 1e-3);
      EXPECT_NEAR((after.bottom + after.top) / 2, (before.bottom + before.top) / 2, 1e-3);
    }
    EXPECT_EQ(history_->GetSize(), 1);
    history_->Undo();
    EXPECT_NEAR(group->GetRotatedBounds().Width(), 2, 1e-4);
  }
}

}  // namespace
