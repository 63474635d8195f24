// The drag list box: the user's mouse over the list reaches its window as
// mouse messages; a press moved past the drag threshold starts a drag, the
// release drops the line where it is let go and Escape cancels; a smaller
// move is a click.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <string>
#include <vector>

#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/DialogInternals.h"
#include "platform/framework/DragListBox.h"
#include "platform/framework/Wnd.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"

namespace {

// Counts the protocol's calls and keeps the base behaviour.
class CountingList : public CDragListBox {
 public:
  int begun = 0, cancelled = 0, dropped = 0;

 protected:
  // Counted before the base decides, so a press the base refuses to drag would count too.
  bool BeginDrag(POINT point) override {
    ++begun;
    return CDragListBox::BeginDrag(point);
  }
  void CancelDrag(POINT point) override {
    ++cancelled;
    CDragListBox::CancelDrag(point);
  }
  void Dropped(int source, POINT point) override {
    ++dropped;
    CDragListBox::Dropped(source, point);
  }
};

// Alternates between Qt's events and the message queue, so work that one side hands to the other
// gets its turn. Five rounds bound the wait.
void Settle() {
  for (int i = 0; i < 5; ++i) {
    QApplication::processEvents();
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
  }
}

class DragListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.CreateEx(0, nullptr, "Host", WS_POPUP, RECT{0, 0, 200, 160}, nullptr, 0));
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, RECT{5, 5, 150, 150}, host.m_hWnd, 3));
    for (const char* t : {"one", "two", "three", "four"}) list.AddString(t);
    ShowWindow(host.m_hWnd, SW_SHOW);
    Settle();
  }
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (int i = 0; i < list.GetCount(); ++i) lines.push_back(list.GetText(i));
    return lines;
  }
  POINT Middle(int line) {
    RECT r{};
    EXPECT_TRUE(list.GetItemRect(line, &r));
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // SendMessage returns after the list has handled the message, so a test can check the counters
  // on the next line without calling Settle.
  void Send(UINT msg, WPARAM keys, POINT p) {
    SendMessage(list.m_hWnd, msg, keys, MAKELPARAM(p.x, p.y));
  }

  // Declared before the list so that the list, its child window, is destroyed first.
  CWnd host;
  CountingList list;
};

TEST_F(DragListBoxTest, APressMovedPastTheThresholdDragsAndTheReleaseDrops) {
  const POINT from = Middle(0);
  const POINT to = Middle(2);
  EXPECT_EQ(list.ItemFromPt(to), 2);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, from);
  // Both moves are measured from the press, and each axis on its own: 3 across and 3 down is about
  // 4.2 pixels in a straight line yet stays a click, while 4 down alone starts the drag.
  Send(WM_MOUSEMOVE, MK_LBUTTON, POINT{from.x + 3, from.y + 3});
  EXPECT_EQ(list.begun, 0) << "3 across and 3 down stay a click";
  Send(WM_MOUSEMOVE, MK_LBUTTON, POINT{from.x, from.y + 4});
  EXPECT_EQ(list.begun, 1);
  EXPECT_TRUE(list.IsDragging());
  EXPECT_EQ(list.GetDragSource(), 0);
  Send(WM_MOUSEMOVE, MK_LBUTTON, to);
  Send(WM_LBUTTONUP, 0, to);
  EXPECT_EQ(list.dropped, 1);
  EXPECT_FALSE(list.IsDragging());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"two", "three", "one", "four"}));
}

TEST_F(DragListBoxTest, EscapeCancelsAndTheReleaseThenDropsNothing) {
  const POINT from = Middle(1);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, from);
  Send(WM_MOUSEMOVE, MK_LBUTTON, Middle(3));
  ASSERT_TRUE(list.IsDragging());
  SendMessage(list.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(list.cancelled, 1);
  // The drag ended with Escape, so this release finds none to finish and the lines keep their
  // order.
  Send(WM_LBUTTONUP, 0, Middle(3));
  EXPECT_EQ(list.dropped, 0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"one", "two", "three", "four"}));
}

TEST_F(DragListBoxTest, TheUsersMouseOverTheListComesAsMouseMessages) {
  auto* widget = qobject_cast<QListWidget*>(DialogControlWidget(list.m_hWnd));
  ASSERT_NE(widget, nullptr);
  // A QListWidget gets its mouse events at the viewport, and visualItemRect answers in the
  // viewport's coordinates, so the points fit without mapping.
  QWidget* viewport = widget->viewport();
  const QPoint a = widget->visualItemRect(widget->item(3)).center();
  const QPoint b = widget->visualItemRect(widget->item(0)).center();
  QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, a);
  QMouseEvent move(QEvent::MouseMove, QPointF(b), viewport->mapToGlobal(QPointF(b)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &move);
  QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, b);
  EXPECT_EQ(list.begun, 1);
  EXPECT_EQ(list.dropped, 1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"four", "one", "two", "three"}));
}

}  // namespace
