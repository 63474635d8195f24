// Local files dropped through Qt become WM_DROPFILES for the window that
// accepts them.
#include "platform/windows/DropFiles.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "platform/windows/WindowInternals.h"
#include "tests/platform/windows/WindowTestSupport.h"

namespace {

// Checks how dropped files reach a window as WM_DROPFILES, both through a direct delivery call and
// through Qt drag events given to a widget. Each test starts with a visible top-level window and a
// child inside it, neither of which accepts files until DragAcceptFiles is called. A recorder hook
// unpacks an arriving drop into the receiver, path and point members, which the tests then
// compare. The last test works on drop handles alone.
class DropFilesTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    top_ = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, {0, 0, 300, 200});
    child_ = Make(WS_CHILD | WS_VISIBLE, top_, 1, {20, 30, 120, 130});
    RecorderHook() = [this](HWND hwnd, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
      if (msg != WM_DROPFILES) return std::nullopt;
      auto drop = reinterpret_cast<HDROP>(wParam);
      receiver_ = hwnd;
      paths_.clear();
      // The index 0xFFFFFFFF asks for the number of files instead of a path.
      const UINT count = DragQueryFile(drop, 0xFFFFFFFFu, nullptr, 0);
      for (UINT i = 0; i < count; ++i) {
        char buffer[260];
        DragQueryFile(drop, i, buffer, sizeof buffer);
        paths_.push_back(buffer);
      }
      // The point has to be read before DragFinish, which releases the handle.
      DragQueryPoint(drop, &point_);
      DragFinish(drop);
      return 0;
    };
  }

  // A Qt drag entering the child and dropping the URLs at its point,
  // handed to the child's widget itself (the application's routing of
  // drags needs a drag under way); whether the drop was accepted.
  bool DropOnChild(const QList<QUrl>& urls, QPoint at) {
    QMimeData data;
    data.setUrls(urls);
    QObject* widget = WindowWidget(child_);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    widget->event(&enter);
    // A refused enter ends the attempt: no drop event is sent, so the recorded members keep their
    // values.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    widget->event(&drop);
    return drop.isAccepted();
  }

  HWND top_ = nullptr, child_ = nullptr, receiver_ = nullptr;
  std::vector<std::string> paths_;
  POINT point_{-1, -1};
};

TEST_F(DropFilesTest, AChildThatTakesNoFilesHandsTheDropToItsAcceptingParent) {
  DragAcceptFiles(top_, TRUE);
  // The point is in the child's client coordinates. The child sits at 20, 30 in its parent, so 5,
  // 6 arrives as 25, 36.
  ASSERT_TRUE(DeliverDroppedFiles(child_, {"/tmp/a.lyt", "/tmp/b.lm"}, POINT{5, 6}));
  EXPECT_EQ(receiver_, top_);
  EXPECT_EQ(paths_, (std::vector<std::string>{"/tmp/a.lyt", "/tmp/b.lm"}));
  // The point in the receiver's client coordinates.
  EXPECT_EQ(point_.x, 25);
  EXPECT_EQ(point_.y, 36);
}

TEST_F(DropFilesTest, NoAcceptingWindowNoDrop) {
  EXPECT_FALSE(DeliverDroppedFiles(child_, {"/tmp/a.lyt"}, POINT{0, 0}));
  DragAcceptFiles(top_, TRUE);
  // Accepting is withdrawn again, so the second attempt shows that the setting can be taken back.
  DragAcceptFiles(top_, FALSE);
  EXPECT_FALSE(DeliverDroppedFiles(child_, {"/tmp/a.lyt"}, POINT{0, 0}));
  EXPECT_EQ(receiver_, nullptr);
}

TEST_F(DropFilesTest, AQtDropOfLocalFilesBecomesTheMessage) {
  DragAcceptFiles(child_, TRUE);
  // Two URLs go in and one path comes out; the web address is left out without refusing the whole
  // drop.
  EXPECT_TRUE(DropOnChild({QUrl::fromLocalFile("/tmp/sign.lyt"), QUrl("https://example.com/x")},
                          QPoint(7, 8)));
  EXPECT_EQ(receiver_, child_);
  EXPECT_EQ(paths_, (std::vector<std::string>{"/tmp/sign.lyt"}));
  EXPECT_EQ(point_.x, 7);
  EXPECT_EQ(point_.y, 8);
  // Nothing local: refused.
  receiver_ = nullptr;
  EXPECT_FALSE(DropOnChild({QUrl("https://example.com/x")}, QPoint(1, 1)));
  EXPECT_EQ(receiver_, nullptr);
}

TEST_F(DropFilesTest, StaleHandlesAreNotRead) {
  HDROP drop = MakeDropHandle({"/tmp/a"}, POINT{0, 0});
  DragFinish(drop);
  char buffer[8] = "x";
  EXPECT_EQ(DragQueryFile(drop, 0, buffer, sizeof buffer), 0u);
  DragFinish(drop);  // a second finish is ignored
  drop = MakeDropHandle({"/tmp/abcdef"}, POINT{0, 0});
  EXPECT_EQ(DragQueryFile(drop, 0, nullptr, 0), 11u);
  // The 8-byte buffer holds 7 of the 11 characters and the terminator, and the result counts only
  // the characters.
  EXPECT_EQ(DragQueryFile(drop, 0, buffer, sizeof buffer), 7u);
  EXPECT_STREQ(buffer, "/tmp/ab");
  // The handle holds one file, so index 1 is past the end.
  EXPECT_EQ(DragQueryFile(drop, 1, buffer, sizeof buffer), 0u);
  DragFinish(drop);
}

}  // namespace
