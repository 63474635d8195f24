// Qt input events turned into window messages; capture and focus.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include "tests/platform/windows/WindowTestSupport.h"
#include "platform/windows/Accelerators.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WindowInternals.h"

namespace {

// Fixture that feeds Qt events to the widgets behind three windows and checks what comes out by
// two routes. Messages put in the queue are taken with Next or PeekMessage; messages sent straight
// to a window procedure, such as WM_SETCURSOR or WM_CAPTURECHANGED, are read from the recorder
// through Only. A queued message reaches the recorder only once a test dispatches it. SetUp ends
// with an empty queue and an empty record, and the counts in the tests rely on both.
class InputTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    InputReset();
    top_ = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, {50, 60, 450, 360});
    a_ = Make(WS_CHILD | WS_VISIBLE, top_, 1, {10, 10, 110, 110});
    // Only b_ has a class with CS_DBLCLKS, so a double click can be compared between it and a_.
    // Both children share the same top, and their left edges are 190 apart, which the capture test
    // uses.
    b_ = Make(WS_CHILD | WS_VISIBLE, top_, 2, {200, 10, 300, 110}, RecorderClass(CS_DBLCLKS));
    MSG m;
    // Takes whatever creation queued, so that the first Next in a test returns that test's own
    // message. PM_REMOVE does not take a WM_PAINT away while the window has an update region, so
    // without ValidateRect the loop would keep getting the same one.
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == WM_PAINT) ValidateRect(m.hwnd, nullptr);
    }
    // Comes last because creating the windows sends messages to the recording procedure too.
    RecordedMessages().clear();
  }

  // sendEvent delivers before it returns, so the event can live on the stack and its messages are
  // already queued when the caller goes on. The modifiers are those the event itself reports; they
  // need not agree with earlier key events, and some tests depend on that.
  void Key(HWND h, QEvent::Type type, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
           const QString& text = {}, bool repeat = false) {
    QKeyEvent e(type, key, mods, text, repeat);
    QCoreApplication::sendEvent(WindowWidget(h), &e);
  }

  // The button argument is the one that changed and buttons are those still held after the event:
  // a left press passes left for both, a release passes left and NoButton, a plain move passes
  // NoButton twice. The global position is worked out from the local one, so the two agree.
  void Mouse(HWND h, QEvent::Type type, QPoint local, Qt::MouseButton button,
             Qt::MouseButtons buttons, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* w = WindowWidget(h);
    QMouseEvent e(type, QPointF(local), QPointF(w->mapToGlobal(local)), button, buttons, mods);
    QCoreApplication::sendEvent(w, &e);
  }

  // The next queued message, taken.
  MSG Next() {
    // PeekMessage does not wait, so an empty queue fails the expectation and gives a zeroed
    // message instead of hanging the test. Taking a key message is also what moves the state
    // GetKeyState reports.
    MSG m{};
    EXPECT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    return m;
  }

  HWND top_ = nullptr, a_ = nullptr, b_ = nullptr;
};

TEST_F(InputTest, KeysBecomeKeyMessagesAndTranslateToCharacters) {
  Key(a_, QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  Key(a_, QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
  MSG down = Next();
  EXPECT_EQ(down.hwnd, a_);
  EXPECT_EQ(down.message, WM_KEYDOWN);
  EXPECT_EQ(down.wParam, static_cast<WPARAM>('A'));
  EXPECT_EQ(down.lParam & 0xFFFF, 1);     // repeat count
  // Bit 30 is the previous state and bit 31 the transition, so one shift and a mask of 3 reads
  // both: 0 for a fresh press, 3 for a release.
  EXPECT_EQ((down.lParam >> 30) & 3, 0);  // was up, going down
  EXPECT_TRUE(TranslateMessage(&down));
  // The release was queued before TranslateMessage ran, yet the character has to come out ahead of
  // it, or a program would see the key go up before its text arrives.
  MSG ch = Next();
  EXPECT_EQ(ch.message, WM_CHAR);
  EXPECT_EQ(ch.wParam, static_cast<WPARAM>('a'));
  EXPECT_EQ(ch.lParam, down.lParam);
  MSG up = Next();
  EXPECT_EQ(up.message, WM_KEYUP);
  EXPECT_EQ((up.lParam >> 30) & 3, 3);  // was down, going up
  EXPECT_TRUE(TranslateMessage(&up));
  MSG m;
  EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));  // key-up types nothing
}

TEST_F(InputTest, VirtualKeyCodesAndTheCharactersTheyType) {
  // One row per key: the Qt key, modifiers and text go in; vk is the wParam expected, extended is
  // bit 24 of lParam, and chars holds the UTF-16 units expected, one WM_CHAR for each.
  struct Case {
    int key;
    Qt::KeyboardModifiers mods;
    QString text;
    int vk;
    bool extended;
    std::u16string chars;
  };
  // Several rows differ in one respect only. The arrow key is extended but Home from the keypad is
  // not; keypad Enter is extended but Return is not. Shifted "!" reports the key '1' it sits on.
  // Delete brings the text 0x7f and must type nothing, while Escape does type its control
  // character.
  const Case cases[] = {
      {Qt::Key_A, Qt::ShiftModifier, "A", 'A', false, u"A"},
      {Qt::Key_7, Qt::NoModifier, "7", '7', false, u"7"},
      {Qt::Key_Exclam, Qt::ShiftModifier, "!", '1', false, u"!"},
      {Qt::Key_5, Qt::KeypadModifier, "5", VK_NUMPAD5, false, u"5"},
      {Qt::Key_Plus, Qt::KeypadModifier, "+", VK_ADD, false, u"+"},
      {Qt::Key_F5, Qt::NoModifier, "", VK_F5, false, u""},
      {Qt::Key_Left, Qt::NoModifier, "", VK_LEFT, true, u""},
      {Qt::Key_Home, Qt::KeypadModifier, "", VK_HOME, false, u""},
      {Qt::Key_Delete, Qt::NoModifier, "\x7f", VK_DELETE, true, u""},
      {Qt::Key_Escape, Qt::NoModifier, "\x1b", VK_ESCAPE, false, u"\x1b"},
      {Qt::Key_Return, Qt::NoModifier, "\r", VK_RETURN, false, u"\r"},
      {Qt::Key_Enter, Qt::KeypadModifier, "\r", VK_RETURN, true, u"\r"},
      {Qt::Key_Tab, Qt::NoModifier, "\t", VK_TAB, false, u"\t"},
      {Qt::Key_Semicolon, Qt::NoModifier, ";", VK_OEM_1, false, u";"},
      {Qt::Key_Shift, Qt::NoModifier, "", VK_SHIFT, false, u""},
      // A character with no key code of its own, outside the 16-bit range.
      {Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\xF0\x9F\x98\x80"), VK_PACKET, false,
       u"\U0001F600"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vk);
    Key(a_, QEvent::KeyPress, c.key, c.mods, c.text);
    MSG down = Next();
    EXPECT_EQ(down.message, WM_KEYDOWN);
    EXPECT_EQ(down.wParam, static_cast<WPARAM>(c.vk));
    EXPECT_EQ(((down.lParam >> 24) & 1) != 0, c.extended);
    TranslateMessage(&down);
    std::u16string typed;
    MSG m;
    // The last row needs two rounds of this loop: U+1F600 lies past 16 bits and arrives as the
    // surrogates 0xD83D and 0xDE00. Rows with empty chars must get none.
    while (PeekMessage(&m, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE)) {
      typed.push_back(static_cast<char16_t>(m.wParam));
    }
    EXPECT_EQ(typed, c.chars);
    Key(a_, QEvent::KeyRelease, c.key, c.mods, c.text);
    // Taking the release also empties the queue, so the next row's Next finds its own key-down.
    EXPECT_EQ(Next().message, WM_KEYUP);
  }
}

TEST_F(InputTest, AltKeysAreSystemKeysAndRepeatsSetThePreviousStateBit) {
  Key(a_, QEvent::KeyPress, Qt::Key_F, Qt::AltModifier, "f");
  MSG down = Next();
  EXPECT_EQ(down.message, WM_SYSKEYDOWN);
  // Bit 29 is the context code, set while Alt is down.
  EXPECT_EQ((down.lParam >> 29) & 1, 1);  // Alt held
  TranslateMessage(&down);
  MSG ch = Next();
  EXPECT_EQ(ch.message, WM_SYSCHAR);
  EXPECT_EQ(ch.wParam, static_cast<WPARAM>('f'));
  Key(a_, QEvent::KeyRelease, Qt::Key_F, Qt::AltModifier, "f");
  EXPECT_EQ(Next().message, WM_SYSKEYUP);

  Key(a_, QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
  Key(a_, QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, "x", true);  // dropped: a repeat
  Key(a_, QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x", true);
  EXPECT_EQ((Next().lParam >> 30) & 1, 0);
  // If the auto-repeat release had been queued, a WM_KEYUP would be here in place of the second
  // key-down.
  MSG repeat = Next();
  EXPECT_EQ(repeat.message, WM_KEYDOWN);
  EXPECT_EQ((repeat.lParam >> 30) & 1, 1);
}

// Two views of one keyboard: GetAsyncKeyState changes as soon as the event arrives, GetKeyState
// only when the matching message is taken from the queue. Each Next below is the point where the
// second catches up with the first.
TEST_F(InputTest, KeyStatesFollowInputAndRetrievedMessages) {
  Key(a_, QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
  EXPECT_TRUE(GetAsyncKeyState(VK_SHIFT) & 0x8000);
  // The low bit tells of a press since the last call. The call above has already used it up,
  // although it looked at the high bit alone.
  EXPECT_EQ(GetAsyncKeyState(VK_SHIFT) & 1, 0);  // reported once only
  EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);  // not retrieved yet
  Next();
  EXPECT_TRUE(GetKeyState(VK_SHIFT) & 0x8000);
  Key(a_, QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
  EXPECT_FALSE(GetAsyncKeyState(VK_SHIFT) & 0x8000);
  Next();
  EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);
  // A key made by the program types from the key state.
  MSG made{a_, WM_KEYDOWN, 'Q', 1, 0, {0, 0}, 0};
  // This message never went through the queue and has no Qt text behind it. Shift reads as up by
  // now, so the key 'Q' gives a small 'q'.
  TranslateMessage(&made);
  EXPECT_EQ(Next().wParam, static_cast<WPARAM>('q'));
}

TEST_F(InputTest, ModifiersReleasedWhereTheQueueDidNotSeeThemReadAsUpAtTheNextInput) {
  // Alt+L opens a menu, whose pop-up sees the release of Alt; the keys and
  // the clicks that follow carry the modifiers that were really held.
  ACCEL undo{static_cast<BYTE>(FVIRTKEY | FCONTROL), 'Z', 23694};
  HACCEL table = CreateAcceleratorTable(&undo, 1);
  Key(a_, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
  Key(a_, QEvent::KeyPress, Qt::Key_L, Qt::AltModifier, "l");
  Next();
  Next();
  ASSERT_TRUE(GetKeyState(VK_MENU) & 0x8000);
  // No release of Alt is ever sent. The only sign of it is that this event's modifiers hold Ctrl
  // without Alt, and from that the key state has to be put right.
  Key(a_, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
  Key(a_, QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, "\x1a");
  Next();
  EXPECT_FALSE(GetKeyState(VK_MENU) & 0x8000);
  EXPECT_TRUE(GetKeyState(VK_CONTROL) & 0x8000);
  MSG z = Next();
  RecordedMessages().clear();
  // The entry asks for Ctrl without Alt, so an Alt still read as down would keep Ctrl+Z from
  // matching and no WM_COMMAND would be sent.
  EXPECT_TRUE(TranslateAccelerator(top_, table, &z));
  EXPECT_EQ(Only({WM_COMMAND}).size(), 1u);
  // A click with Alt held, its release unseen, then a plain click.
  Mouse(b_, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton, Qt::AltModifier);
  Next();
  ASSERT_TRUE(GetKeyState(VK_MENU) & 0x8000);
  Mouse(b_, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton);
  MSG m{};
  // Stops with WM_LBUTTONUP just taken, the point at which the key state must be right, whatever
  // other messages come before it.
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE) && m.message != WM_LBUTTONUP) {
  }
  EXPECT_FALSE(GetKeyState(VK_MENU) & 0x8000);
  DestroyAcceleratorTable(table);
}

TEST_F(InputTest, KeysReleasedBeforeTheirWindowClosedReadAsUp) {
  // Ctrl+Enter taken up to the Enter, whose window then closes with the
  // releases still queued.
  Key(a_, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
  // The queue will hold Ctrl down, Enter down, Enter up, Ctrl up and then the press in b_. Only
  // the first two are taken before a_ is destroyed.
  Key(a_, QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier);
  Key(a_, QEvent::KeyRelease, Qt::Key_Return, Qt::ControlModifier);
  Key(a_, QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
  Mouse(b_, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(Next().wParam, static_cast<WPARAM>(VK_CONTROL));
  EXPECT_EQ(Next().wParam, static_cast<WPARAM>(VK_RETURN));
  EXPECT_TRUE(GetKeyState(VK_CONTROL) & 0x8000);
  // The two releases were meant for a_ and can no longer be delivered to it. They still have to
  // count for the key state, or Ctrl would seem held in the windows that remain.
  DestroyWindow(a_);
  EXPECT_FALSE(GetKeyState(VK_CONTROL) & 0x8000);
  EXPECT_FALSE(GetKeyState(VK_RETURN) & 0x8000);
  // Another window's input stays queued.
  MSG m{};
  bool pressSeen = false;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) pressSeen |= m.message == WM_LBUTTONDOWN;
  EXPECT_TRUE(pressSeen);
}

TEST_F(InputTest, MouseMessagesCarryClientCoordinatesAndButtonFlags) {
  Mouse(a_, QEvent::MouseButtonPress, {10, 20}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
  // The window under the mouse is asked first; unhandled, its parent next.
  auto cursor = Only({WM_SETCURSOR});
  // The recorder is read before anything is dispatched: the cursor question is sent while the
  // event is handled, not queued.
  ASSERT_EQ(cursor.size(), 2u);
  EXPECT_EQ(cursor[0].hwnd, a_);
  EXPECT_EQ(cursor[0].wParam, reinterpret_cast<WPARAM>(a_));
  EXPECT_EQ(cursor[0].lParam, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
  EXPECT_EQ(cursor[1].hwnd, top_);
  MSG down = Next();
  EXPECT_EQ(down.hwnd, a_);
  EXPECT_EQ(down.message, WM_LBUTTONDOWN);
  // The flags join the buttons held with the modifiers of the event, so a left press with Shift
  // gives both bits.
  EXPECT_EQ(down.wParam, MK_LBUTTON | MK_SHIFT);
  EXPECT_EQ(GET_X_LPARAM(down.lParam), 10);
  EXPECT_EQ(GET_Y_LPARAM(down.lParam), 20);
  Mouse(a_, QEvent::MouseButtonRelease, {10, 20}, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(Next().message, WM_LBUTTONUP);
  // Double clicks only for classes that ask for them.
  Mouse(a_, QEvent::MouseButtonDblClick, {1, 1}, Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(Next().message, WM_LBUTTONDOWN);
  Mouse(b_, QEvent::MouseButtonDblClick, {1, 1}, Qt::RightButton, Qt::RightButton);
  MSG dbl = Next();
  EXPECT_EQ(dbl.message, WM_RBUTTONDBLCLK);
  EXPECT_EQ(dbl.wParam, MK_RBUTTON);
  // Moves waiting in the queue collapse into the latest one.
  Mouse(a_, QEvent::MouseMove, {1, 1}, Qt::NoButton, Qt::NoButton);
  Mouse(a_, QEvent::MouseMove, {2, 3}, Qt::NoButton, Qt::NoButton);
  // Two moves went in, to 1,1 and 2,3; one message comes out, with x = 2, and the filtered look
  // below finds no second one.
  MSG move = Next();
  EXPECT_EQ(move.message, WM_MOUSEMOVE);
  EXPECT_EQ(GET_X_LPARAM(move.lParam), 2);
  MSG m;
  EXPECT_FALSE(PeekMessage(&m, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE));
}

// A press asks the window, then its parents, whether it activates; an
// answer that eats the click keeps the button message out of the queue.
// Moves and releases ask nothing.
TEST_F(InputTest, APressAsksForActivationAndAnEatingAnswerDropsIt) {
  Mouse(a_, QEvent::MouseButtonPress, {4, 4}, Qt::LeftButton, Qt::LeftButton);
  auto asks = Only({WM_MOUSEACTIVATE});
  ASSERT_EQ(asks.size(), 2u);
  EXPECT_EQ(asks[0].hwnd, a_);
  // The wParam names the top-level window, not the child that was pressed.
  EXPECT_EQ(asks[0].wParam, reinterpret_cast<WPARAM>(top_));
  EXPECT_EQ(asks[0].lParam, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
  EXPECT_EQ(asks[1].hwnd, top_);
  EXPECT_EQ(Next().message, WM_LBUTTONDOWN);
  Mouse(a_, QEvent::MouseButtonRelease, {4, 4}, Qt::LeftButton, Qt::NoButton);
  Mouse(a_, QEvent::MouseMove, {5, 5}, Qt::NoButton, Qt::NoButton);
  // The record has not been cleared since the press, so a total still at two shows that the
  // release and the move added nothing.
  EXPECT_EQ(Only({WM_MOUSEACTIVATE}).size(), 2u);
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
  }

  // A value from the hook becomes the procedure's answer; nullopt leaves the message to its usual
  // handling. Here a_ does not decide, so the question goes up to top_, whose answer must reach
  // back to the press in a_.
  RecorderHook() = [this](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_MOUSEACTIVATE && h == top_) return MA_NOACTIVATEANDEAT;
    return std::nullopt;
  };
  Mouse(a_, QEvent::MouseButtonPress, {4, 4}, Qt::RightButton, Qt::RightButton);
  // The question was asked and answered inside sendEvent, so the hook can go before the queue is
  // examined.
  RecorderHook() = nullptr;
  EXPECT_FALSE(PeekMessage(&m, nullptr, WM_RBUTTONDOWN, WM_RBUTTONDOWN, PM_NOREMOVE));
}

TEST_F(InputTest, WheelTurnsCarryScreenCoordinatesAndRightClicksAskForAContextMenu) {
  QWidget* w = WindowWidget(a_);
  QPoint local(5, 6);
  // Qt counts the turn in eighths of a degree, 120 to a notch, as WHEEL_DELTA does: -240 is two
  // notches towards the user.
  QWheelEvent wheel(QPointF(local), QPointF(w->mapToGlobal(local)), QPoint(), QPoint(0, -240),
                    Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(w, &wheel);
  MSG m = Next();
  EXPECT_EQ(m.message, WM_MOUSEWHEEL);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(m.wParam), -2 * WHEEL_DELTA);
  EXPECT_EQ(GET_KEYSTATE_WPARAM(m.wParam), MK_CONTROL);
  POINT screen{5, 6};
  ClientToScreen(a_, &screen);
  EXPECT_EQ(GET_X_LPARAM(m.lParam), screen.x);
  EXPECT_EQ(GET_Y_LPARAM(m.lParam), screen.y);
  // Unhandled, the turn goes up to the parent.
  DispatchMessage(&m);
  auto wheels = Only({WM_MOUSEWHEEL});
  ASSERT_EQ(wheels.size(), 2u);
  EXPECT_EQ(wheels[1].hwnd, top_);

  Mouse(a_, QEvent::MouseButtonRelease, {7, 8}, Qt::RightButton, Qt::NoButton);
  MSG up = Next();
  EXPECT_EQ(up.message, WM_RBUTTONUP);
  // The context menu request comes from the default handling of WM_RBUTTONUP, so it appears only
  // once the message is dispatched. Its lParam holds screen coordinates, while the button message
  // holds client ones.
  DispatchMessage(&up);
  auto menus = Only({WM_CONTEXTMENU});
  ASSERT_FALSE(menus.empty());
  EXPECT_EQ(menus[0].hwnd, a_);
  EXPECT_EQ(menus[0].wParam, reinterpret_cast<WPARAM>(a_));
  POINT p{7, 8};
  ClientToScreen(a_, &p);
  EXPECT_EQ(GET_X_LPARAM(menus[0].lParam), p.x);
}

TEST_F(InputTest, CapturedMouseGoesToTheCaptureWindow) {
  EXPECT_EQ(SetCapture(a_), nullptr);
  EXPECT_EQ(GetCapture(), a_);
  Mouse(b_, QEvent::MouseMove, {5, 5}, Qt::LeftButton, Qt::LeftButton);
  MSG m = Next();
  EXPECT_EQ(m.hwnd, a_);
  // b's point 5,5 is a's 195,5: the children sit 190 apart.
  EXPECT_EQ(GET_X_LPARAM(m.lParam), 195);
  EXPECT_EQ(GET_Y_LPARAM(m.lParam), 5);
  EXPECT_TRUE(Only({WM_SETCURSOR}).empty());
  // SetCapture returns the window that had the capture before. That window is told of the loss,
  // and lParam names the one taking over.
  EXPECT_EQ(SetCapture(b_), a_);
  auto changed = Only({WM_CAPTURECHANGED});
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].hwnd, a_);
  EXPECT_EQ(changed[0].lParam, reinterpret_cast<LPARAM>(b_));
  EXPECT_TRUE(ReleaseCapture());
  changed = Only({WM_CAPTURECHANGED});
  // The record adds up: entry 0 is still the change from a_ to b_, and entry 1 is the release,
  // with lParam 0 because no window takes over.
  ASSERT_EQ(changed.size(), 2u);
  EXPECT_EQ(changed[1].hwnd, b_);
  EXPECT_EQ(changed[1].lParam, 0);
  EXPECT_EQ(GetCapture(), nullptr);
  // Destroying the capture window releases the capture.
  SetCapture(a_);
  DestroyWindow(a_);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(InputTest, FocusMovesWithKillAndSetFocusMessages) {
  // Starts from no focus at all, so that the first SetFocus below has no previous window to
  // return; the record is cleared after it to drop messages this call may cause.
  SetFocus(nullptr);
  RecordedMessages().clear();
  EXPECT_EQ(SetFocus(a_), nullptr);
  EXPECT_EQ(SetFocus(b_), a_);
  EXPECT_EQ(GetFocus(), b_);
  auto msgs = Only({WM_SETFOCUS, WM_KILLFOCUS});
  // Three messages, not four: a_ gains the focus from nobody, so nothing is sent for a loss. In
  // the pair that follows, each wParam names the other window, the gaining one for WM_KILLFOCUS
  // and the losing one for WM_SETFOCUS.
  ASSERT_EQ(msgs.size(), 3u);
  EXPECT_EQ(msgs[0].msg, WM_SETFOCUS);
  EXPECT_EQ(msgs[0].hwnd, a_);
  EXPECT_EQ(msgs[1].msg, WM_KILLFOCUS);
  EXPECT_EQ(msgs[1].hwnd, a_);
  EXPECT_EQ(msgs[1].wParam, reinterpret_cast<WPARAM>(b_));
  EXPECT_EQ(msgs[2].msg, WM_SETFOCUS);
  EXPECT_EQ(msgs[2].hwnd, b_);
  EXPECT_EQ(msgs[2].wParam, reinterpret_cast<WPARAM>(a_));
  // A destroyed child hands the focus to its parent.
  DestroyWindow(b_);
  EXPECT_EQ(GetFocus(), top_);
}

TEST_F(InputTest, ClosingFromTheWindowSystemPostsWmCloseWhichDestroys) {
  QCloseEvent close;
  QCoreApplication::sendEvent(WindowWidget(top_), &close);
  // The event is refused so that Qt does not close the widget by itself. The window lives on until
  // its program handles the queued WM_CLOSE, and could decline there.
  EXPECT_FALSE(close.isAccepted());
  EXPECT_TRUE(IsWindow(top_));
  MSG m = Next();
  EXPECT_EQ(m.message, WM_CLOSE);
  // Default handling of WM_CLOSE destroys the window, and the child goes with it.
  DispatchMessage(&m);
  EXPECT_FALSE(IsWindow(top_));
  EXPECT_FALSE(IsWindow(a_));
}

}  // namespace
