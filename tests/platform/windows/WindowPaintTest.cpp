// Update regions, WM_PAINT and the backing image reaching the screen.
#include <QImage>
#include <QWidget>

#include "tests/platform/windows/WindowTestSupport.h"
#include "platform/windows/WindowInternals.h"
#include "platform/gdi/WindowDC.h"
#include "platform/windows/WindowPaint.h"

namespace {

class PaintTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    top_ = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, {0, 0, 300, 200});
    child_ = Make(WS_CHILD | WS_VISIBLE, top_, 1, {20, 20, 120, 100});
    Settle();
  }

  // Lets every pending paint happen and forgets the messages.
  void Settle() {
    PlatformProcessEvents();
    PlatformProcessEvents();
    RecordedMessages().clear();
  }

  static QRgb Shown(HWND h, int x, int y) {
    return WindowWidget(h)->grab().toImage().pixel(x, y) & 0xFFFFFF;
  }

  HWND top_ = nullptr, child_ = nullptr;
};

TEST_F(PaintTest, InvalidatedAreaIsPaintedThroughTheBackingImage) {
  RECT painted{};
  RecorderHook() = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m != WM_PAINT || h != child_) return std::nullopt;
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    painted = ps.rcPaint;
    QImage* image = WindowBackingImage(h);
    for (int y = ps.rcPaint.top; y < ps.rcPaint.bottom; ++y) {
      for (int x = ps.rcPaint.left; x < ps.rcPaint.right; ++x) image->setPixel(x, y, 0xFFFF0000);
    }
    EndPaint(h, &ps);
    return 0;
  };
  RECT r{10, 10, 30, 20};
  InvalidateRect(child_, &r, TRUE);
  EXPECT_TRUE(Only({WM_PAINT}).empty());  // painting waits for the loop
  PlatformProcessEvents();
  auto msgs = Only({WM_ERASEBKGND, WM_PAINT});
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_EQ(msgs[0].msg, WM_PAINT);
  EXPECT_EQ(msgs[1].msg, WM_ERASEBKGND);  // from BeginPaint
  EXPECT_EQ(painted.left, 10);
  EXPECT_EQ(painted.top, 10);
  EXPECT_EQ(painted.right, 30);
  EXPECT_EQ(painted.bottom, 20);
  EXPECT_EQ(Shown(child_, 15, 15), 0xFF0000u);
  EXPECT_NE(Shown(child_, 5, 5), 0xFF0000u);
  // Validated by BeginPaint: no second paint.
  PlatformProcessEvents();
  EXPECT_EQ(Only({WM_PAINT}).size(), 1u);
}

// The pump keeps the windows it found hidden aside until something is shown
// or moved in the tree: a window given something to paint while it, or its
// parent, was hidden still paints once it shows, and windows that wait
// together paint parent first.
TEST_F(PaintTest, AWindowGivenSomethingToPaintWhileHiddenPaintsWhenShown) {
  ShowWindow(child_, SW_HIDE);
  Settle();
  InvalidateRect(child_, nullptr, TRUE);
  PlatformProcessEvents();
  EXPECT_TRUE(Only({WM_PAINT}).empty());
  ShowWindow(child_, SW_SHOW);
  PlatformProcessEvents();
  ASSERT_FALSE(Only({WM_PAINT}).empty());
  EXPECT_EQ(Only({WM_PAINT}).back().hwnd, child_);

  ShowWindow(top_, SW_HIDE);
  Settle();
  InvalidateRect(child_, nullptr, TRUE);
  PlatformProcessEvents();
  PlatformProcessEvents();
  EXPECT_TRUE(Only({WM_PAINT}).empty());
  ShowWindow(top_, SW_SHOW);
  PlatformProcessEvents();
  bool childPainted = false;
  for (const auto& m : Only({WM_PAINT})) childPainted = childPainted || m.hwnd == child_;
  EXPECT_TRUE(childPainted);
  Settle();
  RECT r{0, 0, 5, 5};
  InvalidateRect(child_, &r, FALSE);
  InvalidateRect(top_, &r, FALSE);
  PlatformProcessEvents();
  auto painted = Only({WM_PAINT});
  ASSERT_EQ(painted.size(), 2u);
  EXPECT_EQ(painted[0].hwnd, top_);
  EXPECT_EQ(painted[1].hwnd, child_);
}

TEST_F(PaintTest, ValidatingAndEraseFlagDecideWhatReachesTheProcedure) {
  InvalidateRect(child_, nullptr, TRUE);
  RECT u;
  EXPECT_TRUE(GetUpdateRect(child_, &u, FALSE));
  EXPECT_EQ(u.right, 100);
  ValidateRect(child_, nullptr);
  EXPECT_FALSE(GetUpdateRect(child_, &u, FALSE));
  PlatformProcessEvents();
  EXPECT_TRUE(Only({WM_PAINT}).empty());

  InvalidateRect(child_, nullptr, FALSE);
  EXPECT_TRUE(UpdateWindow(child_));  // paints at once
  EXPECT_EQ(Only({WM_PAINT}).size(), 1u);
  EXPECT_TRUE(Only({WM_ERASEBKGND}).empty());

  // A hidden window keeps its update region until shown.
  ShowWindow(child_, SW_HIDE);
  InvalidateRect(child_, nullptr, FALSE);
  PlatformProcessEvents();
  EXPECT_EQ(Only({WM_PAINT}).size(), 1u);
  ShowWindow(child_, SW_SHOW);
  PlatformProcessEvents();
  EXPECT_EQ(Only({WM_PAINT}).size(), 2u);
}

HDC g_madeDc = reinterpret_cast<HDC>(0x5150);
int g_ended = 0;
HDC FakeBegin(HWND, PAINTSTRUCT*) { return g_madeDc; }
void FakeEnd(HWND, const PAINTSTRUCT* ps) {
  if (ps->hdc == g_madeDc) ++g_ended;
}

TEST_F(PaintTest, BeginPaintTakesItsDeviceContextFromTheDrawingLayer) {
  g_ended = 0;
  SetPaintDCFactory(FakeBegin, FakeEnd);
  InvalidateRect(child_, nullptr, TRUE);
  UpdateWindow(child_);
  // The drawing layer's own factory back for the tests after this one.
  InstallWindowDcHooks();
  auto erase = Only({WM_ERASEBKGND});
  ASSERT_EQ(erase.size(), 1u);
  EXPECT_EQ(erase[0].wParam, reinterpret_cast<WPARAM>(g_madeDc));
  EXPECT_EQ(g_ended, 1);
}

TEST_F(PaintTest, SystemColourBackgroundAndDrawingOutsidePaint) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
  wc.lpszClassName = "Paint.ButtonFace";
  RegisterClass(&wc);
  HWND h = Make(WS_CHILD | WS_VISIBLE, top_, 2, {150, 20, 250, 80}, "Paint.ButtonFace");
  ASSERT_NE(h, nullptr);
  PlatformProcessEvents();
  EXPECT_EQ(Shown(h, 50, 30), 0xF0F0F0u);
  // Pixels drawn at any time show once flushed.
  QImage* image = WindowBackingImage(h);
  image->setPixel(3, 4, 0xFF0000FF);
  WindowFlush(h, nullptr);
  EXPECT_EQ(Shown(h, 3, 4), 0x0000FFu);
  EXPECT_EQ(image->format(), QImage::Format_RGB32);
  EXPECT_EQ(WindowFromWidget(WindowWidget(h)), h);
}

TEST_F(PaintTest, ResizingInvalidatesWhatTheClassStylesAskFor) {
  HWND plain = Make(WS_CHILD | WS_VISIBLE, top_, 3, {0, 0, 50, 50});
  HWND redraw = Make(WS_CHILD | WS_VISIBLE, top_, 4, {0, 0, 50, 50}, RecorderClass(CS_HREDRAW));
  Settle();
  MoveWindow(plain, 0, 0, 80, 50, TRUE);
  MoveWindow(redraw, 0, 0, 80, 50, TRUE);
  RECT u;
  ASSERT_TRUE(GetUpdateRect(plain, &u, FALSE));
  EXPECT_EQ(u.left, 50);  // only the new strip
  EXPECT_EQ(u.right, 80);
  ASSERT_TRUE(GetUpdateRect(redraw, &u, FALSE));
  EXPECT_EQ(u.left, 0);  // all of it
  EXPECT_EQ(WindowBackingImage(plain)->width(), 80);
}

}  // namespace
