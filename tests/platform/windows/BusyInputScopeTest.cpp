// The busy-input scope: while it lives, input to the program's windows is
// held and delivered in order when it ends; Escape calls the cancel call
// and goes nowhere else; a pass-through window gets its input at once; scopes nest.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "platform/windows/BusyInputScope.h"
#include "platform/windows/WindowInternals.h"
#include "tests/platform/windows/WindowTestSupport.h"

namespace {

class BusyInputTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    top_ = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, {50, 60, 450, 360});
    a_ = Make(WS_CHILD | WS_VISIBLE, top_, 1, {10, 10, 110, 110});
    cancel_ = Make(WS_CHILD | WS_VISIBLE, top_, 2, {200, 10, 300, 110});
    Drain();
  }
  void Drain() {
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
      if (m.message == WM_PAINT) ValidateRect(m.hwnd, nullptr);
  }
  void Key(HWND h, QEvent::Type type, int key) {
    QKeyEvent e(type, key, Qt::NoModifier, QString());
    QCoreApplication::sendEvent(WindowWidget(h), &e);
  }
  void Click(HWND h) {
    QWidget* w = WindowWidget(h);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(type, QPointF(5, 5), QPointF(w->mapToGlobal(QPoint(5, 5))), Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                    Qt::NoModifier);
      QCoreApplication::sendEvent(w, &e);
    }
  }
  // The messages of the window waiting in the queue, taken.
  std::vector<UINT> Queued(HWND h) {
    std::vector<UINT> out;
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == WM_PAINT) ValidateRect(m.hwnd, nullptr);
      if (m.hwnd == h && m.message != WM_PAINT) out.push_back(m.message);
    }
    return out;
  }

  HWND top_ = nullptr, a_ = nullptr, cancel_ = nullptr;
};

TEST_F(BusyInputTest, InputIsHeldUntilTheLastScopeEndsAndEscapeCancels) {
  int cancels = 0;
  {
    CBusyInputScope outer([&] { ++cancels; });
    EXPECT_TRUE(CBusyInputScope::IsActive());
    {
      CBusyInputScope inner([&] { cancels += 10; });
      Click(a_);
      Key(a_, QEvent::KeyPress, Qt::Key_A);
      Key(a_, QEvent::KeyRelease, Qt::Key_A);
    }
    // Still busy: nothing reached the window.
    EXPECT_EQ(CBusyInputScope::GetHeldCount(), 4);
    EXPECT_TRUE(Queued(a_).empty());
    // Escape calls the innermost living scope's cancel, is not held and
    // reaches no window.
    Key(a_, QEvent::KeyPress, Qt::Key_Escape);
    Key(a_, QEvent::KeyRelease, Qt::Key_Escape);
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(Queued(a_).empty());
    EXPECT_EQ(CBusyInputScope::GetHeldCount(), 4);
  }
  EXPECT_FALSE(CBusyInputScope::IsActive());
  // The held input arrives in its order once the events are delivered.
  QCoreApplication::sendPostedEvents();
  const std::vector<UINT> got = Queued(a_);
  const std::vector<UINT> want = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_KEYDOWN, WM_KEYUP};
  EXPECT_EQ(got, want);
}

TEST_F(BusyInputTest, APassThroughWindowGetsItsInputAtOnce) {
  CBusyInputScope::AllowWindow(cancel_);
  CBusyInputScope::AllowWindow(nullptr);
  CBusyInputScope scope([] {});
  Click(cancel_);
  EXPECT_EQ(Queued(cancel_).size(), 2u);
  EXPECT_EQ(CBusyInputScope::GetHeldCount(), 0);
}

}  // namespace
