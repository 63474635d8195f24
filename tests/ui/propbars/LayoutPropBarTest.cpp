// The Layout bar on a bare layout editor: the page size and grid shown
// into its boxes and applied back as one undo step, the fit of page-bound
// graphics, the default layout size and the colours it swallows.
#include <gtest/gtest.h>

#include <memory>

#include "core/undo/Action.h"
#include "editor/tools/EditTool.h"
#include "platform/framework/CmdUI.h"
#include "platform/framework/FrameWnd.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/GlobalSettings.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/ui/UiTestSupport.h"
#include "tests/ui/propbars/BarPictures.h"
#include "ui/controls/EditBox.h"
#include "ui/propbars/LayoutPropBar.h"
#include "ui/toolbars/Notifier.h"

namespace {

// Counts the fits instead of running them.
class CountingLayoutBar : public CLayoutPropBar {
 public:
  // Tests reset this by hand when they reuse the bar; it adds up over every Apply on the same bar.
  int fits = 0;

 protected:
  void FitPageBoundGraphics() override {
    ++fits;
    // The base fit still runs after the count, so a test can check both how often a fit was asked
    // for and what it did to the graphics.
    CLayoutPropBar::FitPageBoundGraphics();
  }
};

class LayoutPropBarTest : public BareLayoutEditorWithHistoryTest {
 protected:
  void SetUp() override {
    BareLayoutEditorWithHistoryTest::SetUp();
    // Globals outlives the fixture, so the default size is put aside here and restored in
    // TearDown; otherwise a size stored by one test would leak into the next.
    savedDefault_ = Globals.DefFileSize;
    ASSERT_TRUE(frame_.LoadFrame(0, "Frame"));
    ::MoveWindow(frame_.m_hWnd, 0, 0, 1500, 200, TRUE);
    frame_.ShowWindow(SW_SHOW);
    bar_ = std::make_unique<CountingLayoutBar>();
    ASSERT_EQ(bar_->CreatePropBar(&frame_, kLayoutPropBarCreationId, "x", true, false), 1);
    EXPECT_FALSE(bar_->HasItems());
    // The spacings are set before OnInitialUpdate so that the first fill of the boxes picks them
    // up. X and Y differ, so a mix-up of the two boxes would show.
    editor.GetGrid().xSpacing = 1;
    editor.GetGrid().ySpacing = 2;
    bar_->OnInitialUpdate();
    bar_->ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    // The bar goes first, while its parent frame_ and the editor behind it still exist.
    bar_.reset();
    Globals.DefFileSize = savedDefault_;
    BareLayoutEditorWithHistoryTest::TearDown();
  }
  // Writes the box only; the layout keeps its values until Apply runs. With units_ holding the
  // display at inches, a page 20 wide reads as 20 in the box.
  void Enter(int id, float value) { bar_->ShowItemValue(id, value, 1, 0, 0, 0); }
  // An empty box is a separate case from a box holding 0, so it needs its own helper.
  void Clear(int id) { bar_->GetItem(id)->SetWindowText(""); }
  float Value(int id) { return bar_->GetItemValue(id, 0, 0); }
  // An empty history gives an empty name, which keeps the index from becoming -1.
  std::string LastStepName() {
    return history.GetSize() ? history.GetAt(history.GetSize() - 1)->GetName() : "";
  }

  CFrameWnd frame_;
  std::unique_ptr<CountingLayoutBar> bar_;
  GlobalSizeF savedDefault_{};
  ScopedDisplayUnits units_{kUnitsInches};
};

TEST_F(LayoutPropBarTest, ShowsThePageAndGridOnceItsItemsExist) {
  EXPECT_TRUE(bar_->HasItems());
  EXPECT_FLOAT_EQ(Value(kLayoutBarWidth), 20);
  EXPECT_FLOAT_EQ(Value(kLayoutBarHeight), 10);
  EXPECT_FLOAT_EQ(Value(kLayoutBarGridX), 1);
  EXPECT_FLOAT_EQ(Value(kLayoutBarGridY), 2);
  // The grid button takes its picture from the main toolbar's strip.
  TBBUTTON grid{};
  ASSERT_TRUE(bar_->GetButton(bar_->CommandToIndex(143), &grid));
  EXPECT_GE(grid.iBitmap, 0);
  EXPECT_NE(bar_->GetBitmap(), nullptr);
  // Any selection notice refreshes from the layout.
  editor.m_PageWidth = 33;
  bar_->SendMessage(kPropbarNotifyMessage, 0, 0);
  EXPECT_FLOAT_EQ(Value(kLayoutBarWidth), 33);
}

TEST_F(LayoutPropBarTest, EveryButtonHasAPictureAndEveryBoxAnIconLabel) {
  ExpectButtonPictures(*bar_, {kLayoutBarDefaultSize, 143, 148, 285, 23221, 24403,
                                kLayoutBarColorManaged});
  ExpectIconLabels(*bar_, {31011, 31012, 31035, 31036});
  // The Apply button keeps its caption.
  TBBUTTON apply{};
  ASSERT_TRUE(bar_->GetButton(bar_->CommandToIndex(kLayoutBarApply), &apply));
  // A negative iBitmap means that the button has no picture, unlike the grid button, whose index
  // is 0 or more.
  EXPECT_LT(apply.iBitmap, 0);
}

TEST_F(LayoutPropBarTest, BeforeItsItemsExistTheBarDoesNothing) {
  CLayoutPropBar fresh;
  // Create makes the window, but OnInitialUpdate is left out, so there are no boxes to read or
  // fill. The id is one higher to stay apart from bar_ under the same frame.
  ASSERT_EQ(fresh.Create(&frame_, kLayoutPropBarCreationId + 1), 1);
  fresh.UpdateBar();
  fresh.Apply(nullptr, 1);
  EXPECT_EQ(history.GetSize(), 0);
  EXPECT_EQ(fresh.GetItem(kLayoutBarWidth), nullptr);
}

TEST_F(LayoutPropBarTest, ApplyWithoutAChangeStillAddsOneStepAndShowsThePage) {
  // The view starts on a small square from 2 to 5, so a world reaching 20 and 10 afterwards shows
  // that Apply brought the whole page into view.
  editor.m_View.InitLBRT(2, 2, 5, 5);
  bar_->Apply(nullptr, 1);
  EXPECT_EQ(history.GetSize(), 1);
  EXPECT_EQ(LastStepName(), "Change Layout");
  // The step is added regardless, but the fit depends on a changed page size.
  EXPECT_EQ(bar_->fits, 0);
  FRECT world;
  EXPECT_FALSE(editor.GetWorld(&world));
  EXPECT_FLOAT_EQ(editor.CRealWnd::GetWorld().right, 20);
  EXPECT_FLOAT_EQ(editor.CRealWnd::GetWorld().top, 10);
}

TEST_F(LayoutPropBarTest, AppliesSizeAndGridBoxByBox) {
  struct Case {
    const char* name;
    // When set, the width box is emptied and the width field below is ignored.
    bool clearWidth;
    float width, height, gridX, gridY;
    float pageW, pageH, wantGridX, wantGridY;
    int fits;
  };
  const Case cases[] = {
      {"new size fits once", false, 48, 24, 1, 2, 48, 24, 1, 2, 1},
      {"cleared width keeps the width", true, 0, 12, 1, 2, 20, 12, 1, 2, 1},
      {"zero width keeps the width", false, 0, 10, 1, 2, 20, 10, 1, 2, 0},
      {"only the grid: no fit", false, 20, 10, 0.5f, 3, 20, 10, 0.5f, 3, 0},
      {"zero grid spacing is taken", false, 20, 10, 0, 2, 20, 10, 0, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts again from a 20 by 10 page, a 1 by 2 grid, an empty history and no fits, so
    // the expected counts belong to that case alone.
    editor.m_PageWidth = 20;
    editor.m_PageHeight = 10;
    editor.GetGrid().xSpacing = 1;
    editor.GetGrid().ySpacing = 2;
    history.Clear();
    bar_->fits = 0;
    bar_->UpdateBar();
    if (c.clearWidth)
      Clear(kLayoutBarWidth);
    else
      Enter(kLayoutBarWidth, c.width);
    Enter(kLayoutBarHeight, c.height);
    Enter(kLayoutBarGridX, c.gridX);
    Enter(kLayoutBarGridY, c.gridY);
    bar_->Apply(nullptr, 8);
    EXPECT_FLOAT_EQ(editor.GetPageWidth(), c.pageW);
    EXPECT_FLOAT_EQ(editor.GetPageHeight(), c.pageH);
    EXPECT_FLOAT_EQ(editor.GetGrid().xSpacing, c.wantGridX);
    EXPECT_FLOAT_EQ(editor.GetGrid().ySpacing, c.wantGridY);
    EXPECT_EQ(bar_->fits, c.fits);
    EXPECT_EQ(history.GetSize(), 1);
  }
}

TEST_F(LayoutPropBarTest, UndoOfANewSizeRestoresPageGridAndObjects) {
  CGraphic* square = Square("a", 3, 4, 2);
  Enter(kLayoutBarWidth, 48);
  Enter(kLayoutBarHeight, 24);
  Enter(kLayoutBarGridX, 0.25f);
  // Goes through the button's command instead of calling Apply directly, so the command's routing
  // is covered too.
  bar_->OnBarCommand(kLayoutBarApply);
  ASSERT_FLOAT_EQ(editor.GetPageWidth(), 48);
  // A single Undo has to bring back both the page and the grid, since they were applied as one
  // step.
  history.Undo();
  EXPECT_FLOAT_EQ(editor.GetPageWidth(), 20);
  EXPECT_FLOAT_EQ(editor.GetPageHeight(), 10);
  EXPECT_FLOAT_EQ(editor.GetGrid().xSpacing, 1);
  EXPECT_FLOAT_EQ(editor.GetGrid().ySpacing, 2);
  EXPECT_EQ(editor.GetGraphicCount(), 1);
  EXPECT_FLOAT_EQ(square->Org.x, 3);
  EXPECT_FLOAT_EQ(square->Org.y, 4);
}

TEST_F(LayoutPropBarTest, DefaultLayoutSizeIsCheckedWhileTheBoxesHoldIt) {
  Globals.DefFileSize = {30, 20};
  auto checked = [this] {
    CCmdUI ui(kLayoutBarDefaultSize);
    // Starts disabled, so the enabled state checked below can only come from the bar's handler.
    ui.Enable(false);
    EXPECT_TRUE(bar_->OnCmdMsg(kLayoutBarDefaultSize, CN_UPDATE_COMMAND_UI, &ui, nullptr));
    EXPECT_TRUE(ui.IsEnabled());
    return ui.GetCheck();
  };
  EXPECT_EQ(checked(), 0);  // the page is 20 x 10
  Enter(kLayoutBarWidth, 30);
  Enter(kLayoutBarHeight, 20);
  EXPECT_EQ(checked(), 1);  // the layout itself is still 20 x 10
  // The button stores the boxes as the default, each only when not 0.
  Enter(kLayoutBarWidth, 40);
  Clear(kLayoutBarHeight);
  EXPECT_TRUE(bar_->OnBarCommand(kLayoutBarDefaultSize));
  // The width box gives 40, while the emptied height box leaves the old 20, so the default becomes
  // 40 by 20. The page and the undo history are not touched.
  EXPECT_FLOAT_EQ(Globals.DefFileSize.w, 40);
  EXPECT_FLOAT_EQ(Globals.DefFileSize.h, 20);
  EXPECT_FLOAT_EQ(editor.GetPageWidth(), 20);
  EXPECT_EQ(history.GetSize(), 0);
}

TEST_F(LayoutPropBarTest, AColourOfferedIsTakenAndChangesNothing) {
  EXPECT_TRUE(bar_->OnUpdateColor(TOOLCOLORRECORD{}, 0));
  EXPECT_FLOAT_EQ(Value(kLayoutBarWidth), 20);
  EXPECT_EQ(history.GetSize(), 0);
}

}  // namespace

namespace {

// A page-bound graphic is grouped and scaled to a new page; undo of the one
// step puts it back as it was, outside any group.
TEST_F(LayoutPropBarTest, UndoOfANewSizeAlsoTakesBackTheFitOfPageBoundGraphics) {
  CGraphic* bound = Square("bound", 2, 2, 4);
  // This bit marks the graphic as page-bound; the second square goes without it and gets no group.
  bound->Flags7 |= 0x40;
  Square("free", 10, 5, 1);
  const FRECT before = bound->GetRotatedBounds();
  const int graphics = editor.GetGraphicCount();
  const int groups = editor.GetGroupCount();
  Enter(kLayoutBarWidth, 48);
  Enter(kLayoutBarHeight, 24);
  bar_->Apply(nullptr, 8);
  EXPECT_EQ(bar_->fits, 1);
  EXPECT_EQ(history.GetSize(), 1);
  CBaseGraphic* group = bound->OwnerGroup;
  ASSERT_NE(group, nullptr);
  // The page grows from 20 by 10 to 48 by 24, a factor of 2.4 both ways, so a scaled graphic must
  // end up more than twice as wide.
  EXPECT_GT(group->GetRotatedBounds().Width(), before.Width() * 2);

  history.Undo();
  EXPECT_FLOAT_EQ(editor.GetPageWidth(), 20);
  EXPECT_EQ(bound->OwnerGroup, nullptr);
  EXPECT_EQ(editor.GetGroupCount(), groups);
  EXPECT_NEAR(bound->GetRotatedBounds().Width(), before.Width(), 1e-4);
  EXPECT_NEAR(bound->GetRotatedBounds().left, before.left, 1e-4);
  EXPECT_EQ(editor.GetGraphicCount(), graphics);
  history.Redo();
  EXPECT_FLOAT_EQ(editor.GetPageWidth(), 48);
  // The pointer is compared, not just the count: redo must put the graphic back into the same
  // group object that the first apply made.
  EXPECT_EQ(bound->OwnerGroup, group);
  EXPECT_EQ(editor.GetGroupCount(), groups + 1);
}

}  // namespace
