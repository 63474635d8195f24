// The command icon list of the toolbox customisation: rows sorted by
// name, a command without a name, selecting a command, and drops that
// reach the toolbox only over the frame child that holds it.
#include <gtest/gtest.h>

#include <QApplication>
#include <string>
#include <vector>

#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/Wnd.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "ui/toolbox/ToolBarButtonListBox.h"

namespace {

// A window that keeps the registered messages of the drag.
class DropRecorder : public CWnd {
 public:
  struct Message {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
  };
  std::vector<Message> got;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    // These ids come from function calls rather than constants, so they are compared one by one.
    // Returning 1 here keeps them from the base window procedure, and everything else still gets
    // its normal handling.
    if (msg == CToolBarButtonListBox::HitTestMessage() ||
        msg == CToolBarButtonListBox::DroppedMessage() ||
        msg == CToolBarButtonListBox::CancelDroppedMessage()) {
      got.push_back({msg, wParam, lParam});
      return 1;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
  }
};

// Makes the two drag steps public, so a test can run a drag from plain points without any mouse
// input.
class OpenList : public CToolBarButtonListBox {
 public:
  using CToolBarButtonListBox::Dragging;
  using CToolBarButtonListBox::Dropped;
};

// Handling Qt events can post window messages and the other way round, so both queues are emptied
// in turn, three times over.
void Settle() {
  for (int i = 0; i < 3; ++i) {
    QApplication::processEvents();
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
  }
}

class ToolBarButtonListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    // The page covers screen x 0 to 200 and the frame starts at x 400, so a screen point belongs
    // to one of them at most.
    ASSERT_TRUE(host_.CreateEx(0, nullptr, "Page", WS_POPUP, RECT{0, 0, 200, 300}, nullptr, 0));
    ASSERT_TRUE(list_.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 300}, host_.m_hWnd, 5));
    ASSERT_TRUE(frame_.CreateEx(0, nullptr, "Frame", WS_POPUP, RECT{400, 0, 800, 400}, nullptr, 0));
    // The dock is the frame's direct child and the toolbox lies inside it, while the view is the
    // dock's sibling from x 60 on. Screen x 420 is therefore over the dock, and x 500 over the
    // view.
    ASSERT_TRUE(dock_.CreateEx(0, nullptr, "Dock", WS_CHILD | WS_VISIBLE, RECT{0, 0, 60, 400},
                               frame_.m_hWnd, 1));
    ASSERT_TRUE(toolbox_.CreateEx(0, nullptr, "Toolbox", WS_CHILD | WS_VISIBLE, RECT{2, 2, 58, 398},
                                  dock_.m_hWnd, 2));
    ASSERT_TRUE(view_.CreateEx(0, nullptr, "View", WS_CHILD | WS_VISIBLE, RECT{60, 0, 400, 400},
                               frame_.m_hWnd, 3));
    // The two popups are created without WS_VISIBLE. They are shown and settled here so that the
    // tests can find windows by screen point.
    ShowWindow(host_.m_hWnd, SW_SHOW);
    ShowWindow(frame_.m_hWnd, SW_SHOW);
    Settle();
    list_.SetDropTarget(frame_.m_hWnd, toolbox_.m_hWnd);
  }
  void TearDown() override { MessageBoxScript::Clear(); }
  // A screen point as the list's client point.
  POINT FromScreen(int x, int y) const {
    // Dragging and Dropped take points relative to the list, even when the pointer is far outside
    // it. The tests think in screen positions and convert here.
    POINT p{x, y};
    ScreenToClient(list_.m_hWnd, &p);
    return p;
  }

  CWnd host_;
  OpenList list_;
  CWnd frame_;
  CWnd dock_;
  DropRecorder toolbox_;
  CWnd view_;
};

TEST_F(ToolBarButtonListBoxTest, RowsAreSortedByNameAndACommandWithoutOneIsNamedByItsId) {
  list_.SetCommands({289, 61234, 117});
  ASSERT_EQ(list_.GetCount(), 3);
  // Neighbours are checked with the list's own comparison, so the test does not depend on what the
  // commands are called. Equal neighbours would pass too.
  for (int i = 1; i < list_.GetCount(); ++i)
    EXPECT_LE(
        CToolBarButtonListBox::CompareItem(list_.GetRowCommand(i - 1), list_.GetRowCommand(i)), 0);
  EXPECT_EQ(list_.GetItemHeight(), 24);
  EXPECT_EQ(list_.GetRowText(list_.SelectCommand(61234)), "<Unknown ID 61234>");
  EXPECT_EQ(list_.GetRowText(list_.SelectCommand(289)), "Weld");
  // SelectCommand returns the row it selects. Command 289 is already selected by the check before,
  // so the order in which the two arguments are evaluated does not matter.
  EXPECT_EQ(list_.GetCurSel(), list_.SelectCommand(289));
  // A command that is not in the list has no row.
  EXPECT_EQ(list_.SelectCommand(5), -1);
  EXPECT_EQ(CToolBarButtonListBox::CompareItem(289, 289), 0);
}

TEST_F(ToolBarButtonListBoxTest, OnlyADropOnTheToolboxsFrameChildReachesIt) {
  list_.SetCommands({289});
  // Over the view, another child of the frame, and over the page itself.
  list_.Dragging(FromScreen(500, 50));
  // x 500 is 100 pixels into the frame, past the dock's right edge at 60.
  list_.Dropped(0, FromScreen(500, 50));
  list_.Dropped(0, FromScreen(100, 50));
  EXPECT_TRUE(toolbox_.got.empty());
  // Over the toolbox: a hit test while dragging, then the command.
  list_.Dragging(FromScreen(420, 30));
  list_.Dropped(0, FromScreen(420, 30));
  ASSERT_EQ(toolbox_.got.size(), 2u);
  EXPECT_EQ(toolbox_.got[0].msg, CToolBarButtonListBox::HitTestMessage());
  EXPECT_EQ(toolbox_.got[1].msg, CToolBarButtonListBox::DroppedMessage());
  // The message carries the command, not the row 0 that was passed to Dropped.
  EXPECT_EQ(toolbox_.got[1].wParam, 289u);
  // In the toolbox's coordinates: (420 - 400 - 2, 30 - 2).
  EXPECT_EQ(toolbox_.got[1].lParam, (28 << 16) | 18);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(ToolBarButtonListBoxTest, WithDropsNotAllowedTheHintShowsOnceAndOnlyTheCancelIsSent) {
  list_.SetCommands({289});
  list_.SetDropsAllowed(false);
  // This is the point where a drop is accepted in the test above, so only the switch can make the
  // difference.
  list_.Dropped(0, FromScreen(420, 30));
  ASSERT_EQ(toolbox_.got.size(), 1u);
  EXPECT_EQ(toolbox_.got[0].msg, CToolBarButtonListBox::CancelDroppedMessage());
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  // A search limited to position 0 tests the beginning of the text and leaves the rest open.
  EXPECT_EQ(MessageBoxScript::Shown()[0].text.rfind("Please use Tools | Options | High Color", 0),
            0u);
}

}  // namespace
