/*
 * Turns Qt mouse, tablet, wheel and key events into window messages and keeps the key state that
 * goes with them. The mouse, wheel and key functions called from HostWidget::event update the
 * asynchronous state at once and queue a message; InputNoteRetrieved later brings the synchronous
 * state up to that message. GetKeyState therefore answers as of the message being handled,
 * GetAsyncKeyState as of the latest Qt event. A key press also leaves its typed text in a ring of
 * slots and carries a token for it in lPrivate, from which TranslateMessage makes the character
 * messages.
 */
#include "platform/windows/InputTranslation.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabletEvent>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <array>
#include <atomic>
#include <string>

#include "platform/windows/FocusCapture.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowInternals.h"

// Indexed by virtual key and moved on by SetSync only, apart from the restore in InputOfferKeyNow;
// it lags behind the asynchronous state by whatever is still queued.
std::array<BYTE, 256> g_inputSyncState{};
std::array<BYTE, 256> g_inputAsyncState{};
// Set when a key goes down and cleared when GetAsyncKeyState reports it, so a short press between
// two calls is still seen.
std::array<bool, 256> g_inputAsyncPressed{};
// Ring of typed texts: a token's slot is the token modulo 256, and a later token overwrites it.
std::array<InputKeyText, 256> g_inputKeyTexts;

namespace {

// Each state byte holds the held flag in its top bit and the toggle in its lowest, so 0x81 is a
// key held and toggled on.
constexpr BYTE kDown = 0x80;
constexpr BYTE kToggled = 0x01;

// Both coordinates share one atomic word, so a reader never pairs the x of one move with the y of
// another.
std::atomic<std::uint64_t> g_lastCursor{0};

// The layer's own word of an input message (MSG::lPrivate): the low bits
// tie a key message to the text it typed, the high bits hold the modifier
// keys the toolkit reported with the event. Keys released while another
// part of the toolkit had the keyboard (an open menu, a control) never
// reach the queue; the next message that is retrieved puts the modifiers
// right again.
constexpr DWORD kTokenMask = 0x0FFFFFFFu;
// Tells "no modifiers held" from "modifiers not recorded": a message whose lPrivate is 0 must
// leave the key state as it is.
constexpr DWORD kModsKnown = 0x80000000u;
constexpr DWORD kModShift = 0x40000000u;
constexpr DWORD kModControl = 0x20000000u;
constexpr DWORD kModAlt = 0x10000000u;

// Ctrl+Shift gives 0xE0000000. The low 28 bits stay zero, which lets InputFromKey OR a text token
// into them.
DWORD ModifierBits(Qt::KeyboardModifiers m) {
  DWORD bits = kModsKnown;
  if (m & Qt::ShiftModifier) bits |= kModShift;
  if (m & Qt::ControlModifier) bits |= kModControl;
  if (m & Qt::AltModifier) bits |= kModAlt;
  return bits;
}

// Last token given out; 0 is kept to mean that a message has no text.
DWORD g_nextToken = 0;

// Tokens run from 1 to 0x0FFFFFFF and then start again at 1, so they never spill into the modifier
// bits nor become 0.
DWORD RememberText(const std::u16string& text) {
  if (++g_nextToken > kTokenMask) g_nextToken = 1;
  InputKeyText& slot = g_inputKeyTexts[g_nextToken % g_inputKeyTexts.size()];
  slot.token = g_nextToken;
  slot.text = text;
  return g_nextToken;
}

// Fails when the text is gone as well as when there was none: token 257 reuses slot 1, so asking
// for token 1 afterwards finds 257 there and answers false. The caller's string is untouched on
// failure.
bool RecallText(DWORD token, std::u16string* text) {
  token &= kTokenMask;
  if (!token) return false;
  const InputKeyText& slot = g_inputKeyTexts[token % g_inputKeyTexts.size()];
  if (slot.token != token) return false;
  *text = slot.text;
  return true;
}

// Only the change from up to down counts as a new press; repeats and repeated modifier reports do
// not set the pressed mark again. The toggle bit is kept.
void SetAsync(int vk, bool down) {
  vk &= 0xFF;
  if (down && !(g_inputAsyncState[vk] & kDown)) g_inputAsyncPressed[vk] = true;
  g_inputAsyncState[vk] = static_cast<BYTE>((g_inputAsyncState[vk] & ~kDown) | (down ? kDown : 0));
}

// The toggle flips on the change from up to down, so auto-repeat does not flip it. Caps Lock
// pressed and released twice goes 0x00, 0x81, 0x01, 0x80, 0x00.
void SetSync(int vk, bool down) {
  vk &= 0xFF;
  BYTE s = g_inputSyncState[vk];
  if (down && !(s & kDown)) s ^= kToggled;
  g_inputSyncState[vk] = static_cast<BYTE>((s & ~kDown) | (down ? kDown : 0));
}

// Each event carries the modifiers in full, so a Shift released while another widget had the
// keyboard is corrected here by the next mouse, wheel or key event.
void NoteModifiers(Qt::KeyboardModifiers m) {
  SetAsync(VK_SHIFT, m & Qt::ShiftModifier);
  SetAsync(VK_CONTROL, m & Qt::ControlModifier);
  SetAsync(VK_MENU, m & Qt::AltModifier);
}

// Takes the buttons still held after the event: a press includes its own button, a release no
// longer does.
void NoteButtons(Qt::MouseButtons b) {
  SetAsync(VK_LBUTTON, b & Qt::LeftButton);
  SetAsync(VK_RBUTTON, b & Qt::RightButton);
  SetAsync(VK_MBUTTON, b & Qt::MiddleButton);
}

// Alt has no MK flag, which is why it travels only in lPrivate.
WPARAM MkFlags(Qt::MouseButtons b, Qt::KeyboardModifiers m) {
  WPARAM mk = 0;
  if (b & Qt::LeftButton) mk |= MK_LBUTTON;
  if (b & Qt::RightButton) mk |= MK_RBUTTON;
  if (b & Qt::MiddleButton) mk |= MK_MBUTTON;
  if (m & Qt::ShiftModifier) mk |= MK_SHIFT;
  if (m & Qt::ControlModifier) mk |= MK_CONTROL;
  return mk;
}

// Clamps before narrowing so that a far-off position stays at the edge instead of wrapping: 40000
// becomes 32767, not -25536. Negative values keep their sign in the word, -5 becoming 0xFFFB.
WORD Coord(int v) { return static_cast<WORD>(static_cast<SHORT>(std::clamp(v, -32768, 32767))); }

// The inner cast to 32 bits keeps a negative y from spreading its sign into the x half: (-1, 5) is
// stored as 0xFFFFFFFF00000005.
void NoteCursor(QPoint global) {
  g_lastCursor = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(global.x())) << 32) |
                 static_cast<std::uint32_t>(global.y());
}

// Keys whose Windows scan code carries the extended prefix.
bool IsExtended(int vk, bool keypad, int qtKey, int scan) {
  // With Num Lock off the keypad gives the same virtual keys as the navigation block, and only the
  // extended bit tells the two apart.
  if (!keypad) {
    switch (vk) {
      case VK_INSERT:
      case VK_DELETE:
      case VK_HOME:
      case VK_END:
      case VK_PRIOR:
      case VK_NEXT:
      case VK_LEFT:
      case VK_UP:
      case VK_RIGHT:
      case VK_DOWN:
        return true;
      default:
        break;
    }
  }
  if (vk == VK_DIVIDE || vk == VK_NUMLOCK || vk == VK_SNAPSHOT || vk == VK_LWIN || vk == VK_RWIN ||
      vk == VK_APPS) {
    return true;
  }
  // Both Enter keys become VK_RETURN; Qt names the keypad one Key_Enter, so the Qt key has to
  // decide.
  if (qtKey == Qt::Key_Enter) return true;
  return scan == -1;  // right Ctrl or right Alt, told by ScanCode
}

// The set-1 scan code of a key where the platform gives the Linux key code
// (X11 key codes are those plus 8); 0 when unknown. Returns -1 in extended
// for the right-hand Ctrl and Alt.
int ScanCode(const QKeyEvent* e, bool* rightModifier) {
  *rightModifier = false;
  // Worked out once, at the first call, and kept; the application object must exist by then, or
  // the platform name would be empty and the answer false for good.
  static const bool linuxCodes = QGuiApplication::platformName().startsWith("xcb") ||
                                 QGuiApplication::platformName().startsWith("wayland");
  quint32 native = e->nativeScanCode();
  // Codes up to 8 would give 0 or wrap around in the unsigned subtraction below.
  if (!linuxCodes || native <= 8) return 0;
  unsigned code = native - 8;
  // X11 code 38, the A key, becomes 30, which is scan code 0x1E.
  if (code <= 88) return static_cast<int>(code);  // the main block is the same
  // These keys share the low byte of a main-block or keypad key, as Home has the 0x47 of keypad 7.
  // The extended prefix is not part of the result; KeyMessage adds it as bit 24 through
  // IsExtended.
  switch (code) {
    case 96:
      return 0x1C;  // keypad Enter
    // Right Ctrl and right Alt get the codes of the left ones, so the flag is what keeps them
    // distinguishable.
    case 97:
      *rightModifier = true;
      return 0x1D;
    case 98:
      return 0x35;  // keypad /
    case 99:
      return 0x37;  // Print
    case 100:
      *rightModifier = true;
      return 0x38;
    case 102:
      return 0x47;
    case 103:
      return 0x48;
    case 104:
      return 0x49;
    case 105:
      return 0x4B;
    case 106:
      return 0x4D;
    case 107:
      return 0x4F;
    case 108:
      return 0x50;
    case 109:
      return 0x51;
    case 110:
      return 0x52;
    case 111:
      return 0x53;
    case 125:
      return 0x5B;
    case 126:
      return 0x5C;
    case 127:
      return 0x5D;
    default:
      return 0;
  }
}

// The character a key gives when its message did not come from Qt (a
// program-made WM_KEYDOWN), from the key state, on a US layout.
std::u16string FallbackText(int vk) {
  // Reads the synchronous state, so the modifiers are those of the message last retrieved and not
  // of keys pressed since.
  bool shift = g_inputSyncState[VK_SHIFT] & kDown;
  bool ctrl = g_inputSyncState[VK_CONTROL] & kDown;
  bool alt = g_inputSyncState[VK_MENU] & kDown;
  bool caps = g_inputSyncState[VK_CAPITAL] & kToggled;
  auto one = [](int c) { return std::u16string(1, static_cast<char16_t>(c)); };
  if (vk >= 'A' && vk <= 'Z') {
    // Ctrl with a letter types a control character: C is 0x43 and gives 0x03. Ctrl and Alt
    // together skip this and type the plain character.
    if (ctrl && !alt) return one(vk - 0x40);
    // Shift and Caps Lock cancel each other: both on give a small letter, and adding 32 turns 'A'
    // into 'a'.
    return one((shift != caps) ? vk : vk + 32);
  }
  if (ctrl && !alt) return {};
  // The string holds the shifted digits in the order 0 to 9, so Shift with '2' picks '@'.
  if (vk >= '0' && vk <= '9') return one(shift ? ")!@#$%^&*("[vk - '0'] : vk);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return one('0' + vk - VK_NUMPAD0);
  struct Pair {
    int vk;
    char plain, shifted;
  };
  static const Pair pairs[] = {
      {VK_SPACE, ' ', ' '},     {VK_RETURN, '\r', '\r'},  {VK_BACK, '\b', '\b'},
      {VK_TAB, '\t', '\t'},     {VK_ESCAPE, 0x1B, 0x1B},  {VK_MULTIPLY, '*', '*'},
      {VK_ADD, '+', '+'},       {VK_SUBTRACT, '-', '-'},  {VK_DECIMAL, '.', '.'},
      {VK_DIVIDE, '/', '/'},    {VK_OEM_1, ';', ':'},     {VK_OEM_PLUS, '=', '+'},
      {VK_OEM_COMMA, ',', '<'}, {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'},
      {VK_OEM_2, '/', '?'},     {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},
      {VK_OEM_5, '\\', '|'},    {VK_OEM_6, ']', '}'},     {VK_OEM_7, '\'', '"'}};
  // Keys that Shift does not change have the same character in both columns.
  for (const Pair& p : pairs) {
    if (p.vk == vk) return one(shift ? p.shifted : p.plain);
  }
  // Arrows, function keys and the like type nothing, and TranslateMessage then makes no character
  // message.
  return {};
}

}  // namespace

// Answers 0 for a key without a virtual key; KeyCode decides whether its text can still be
// delivered.
int VirtualKeyFromQt(int key, bool keypad) {
  // The keypad is tried first because Qt uses the same key values for both blocks: Key_5 is
  // VK_NUMPAD5 with the keypad flag and '5' without it. Keypad keys not listed here, such as Home,
  // go on to the common table.
  if (keypad) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return VK_NUMPAD0 + (key - Qt::Key_0);
    switch (key) {
      case Qt::Key_Asterisk:
        return VK_MULTIPLY;
      case Qt::Key_Plus:
        return VK_ADD;
      case Qt::Key_Minus:
        return VK_SUBTRACT;
      case Qt::Key_Period:
      case Qt::Key_Comma:
        return VK_DECIMAL;
      case Qt::Key_Slash:
        return VK_DIVIDE;
      default:
        break;
    }
  }
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;  // the same ASCII codes
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return key;
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + (key - Qt::Key_F1);
  switch (key) {
    // Shifted digits of a US layout stay their digit keys.
    case Qt::Key_Exclam:
      return '1';
    case Qt::Key_At:
      return '2';
    case Qt::Key_NumberSign:
      return '3';
    case Qt::Key_Dollar:
      return '4';
    case Qt::Key_Percent:
      return '5';
    case Qt::Key_AsciiCircum:
      return '6';
    case Qt::Key_Ampersand:
      return '7';
    // The keypad's asterisk has already returned VK_MULTIPLY, so this one is Shift with 8.
    case Qt::Key_Asterisk:
      return '8';
    case Qt::Key_ParenLeft:
      return '9';
    case Qt::Key_ParenRight:
      return '0';
    case Qt::Key_Escape:
      return VK_ESCAPE;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own; for the window it is Tab with Shift held.
    case Qt::Key_Backtab:
      return VK_TAB;
    case Qt::Key_Backspace:
      return VK_BACK;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return VK_RETURN;
    case Qt::Key_Insert:
      return VK_INSERT;
    case Qt::Key_Delete:
      return VK_DELETE;
    case Qt::Key_Pause:
      return VK_PAUSE;
    case Qt::Key_Print:
    case Qt::Key_SysReq:
      return VK_SNAPSHOT;
    case Qt::Key_Clear:
      return VK_CLEAR;
    case Qt::Key_Home:
      return VK_HOME;
    case Qt::Key_End:
      return VK_END;
    case Qt::Key_Left:
      return VK_LEFT;
    case Qt::Key_Up:
      return VK_UP;
    case Qt::Key_Right:
      return VK_RIGHT;
    case Qt::Key_Down:
      return VK_DOWN;
    case Qt::Key_PageUp:
      return VK_PRIOR;
    case Qt::Key_PageDown:
      return VK_NEXT;
    case Qt::Key_Shift:
      return VK_SHIFT;
    case Qt::Key_Control:
      return VK_CONTROL;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
      return VK_MENU;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
      return VK_LWIN;
    case Qt::Key_Super_R:
      return VK_RWIN;
    case Qt::Key_Menu:
      return VK_APPS;
    case Qt::Key_Help:
      return VK_HELP;
    case Qt::Key_CapsLock:
      return VK_CAPITAL;
    case Qt::Key_NumLock:
      return VK_NUMLOCK;
    case Qt::Key_ScrollLock:
      return VK_SCROLL;
    case Qt::Key_Space:
      return VK_SPACE;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
      return VK_OEM_1;
    case Qt::Key_Equal:
    // The keypad's plus has already returned VK_ADD; this is the shifted equals key.
    case Qt::Key_Plus:
      return VK_OEM_PLUS;
    case Qt::Key_Comma:
    case Qt::Key_Less:
      return VK_OEM_COMMA;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
      return VK_OEM_MINUS;
    case Qt::Key_Period:
    case Qt::Key_Greater:
      return VK_OEM_PERIOD;
    case Qt::Key_Slash:
    case Qt::Key_Question:
      return VK_OEM_2;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
      return VK_OEM_3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
      return VK_OEM_4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
      return VK_OEM_5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
      return VK_OEM_6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
      return VK_OEM_7;
    default:
      return 0;
  }
}

// The key state and cursor are recorded before the target is chosen, so they stay current even
// when no message comes of the event.
void InputFromMouse(HWND hwnd, QWidget* widget, QMouseEvent* e) {
  QPoint local = e->position().toPoint();
  QPoint global = widget->mapToGlobal(local);
  NoteCursor(global);
  NoteModifiers(e->modifiers());
  NoteButtons(e->buttons());

  // A capturing window takes the event wherever the cursor is; the point is then mapped through
  // screen coordinates into that window's widget.
  HWND capture = GetCapture();
  HWND target = capture ? capture : hwnd;
  if (target != hwnd) {
    QWidget* tw = WindowWidget(target);
    if (!tw) return;
    local = tw->mapFromGlobal(global);
  }
  // The record is read only before the SendMessage calls below, because their handlers may destroy
  // the window.
  WindowState* w = WindowLookup(target);
  if (!w) return;
  // Client coordinates start below a menu bar.
  local.ry() -= w->menuBand;

  // Down, up and double-click messages follow one another in the same order for each button, so
  // one offset serves all three: for the right button it is 3, and WM_LBUTTONUP 0x0202 becomes
  // WM_RBUTTONUP 0x0205.
  int base = 0;  // offset from the left button's messages
  switch (e->button()) {
    case Qt::LeftButton:
      base = 0;
      break;
    case Qt::RightButton:
      base = WM_RBUTTONDOWN - WM_LBUTTONDOWN;
      break;
    case Qt::MiddleButton:
      base = WM_MBUTTONDOWN - WM_LBUTTONDOWN;
      break;
    default:
      // Moves arrive here too, having no button of their own, so -1 is refused only in the button
      // cases below.
      base = -1;
      break;
  }
  UINT msg;
  switch (e->type()) {
    case QEvent::MouseMove:
      msg = WM_MOUSEMOVE;
      break;
    case QEvent::MouseButtonPress:
      if (base < 0) return;
      msg = WM_LBUTTONDOWN + base;
      break;
    case QEvent::MouseButtonDblClick:
      if (base < 0) return;
      // Only classes that ask for double clicks get them.
      msg = ((w->cls->style & CS_DBLCLKS) ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) + base;
      break;
    case QEvent::MouseButtonRelease:
      if (base < 0) return;
      msg = WM_LBUTTONUP + base;
      break;
    default:
      return;
  }
  // While a window holds the capture it gets neither the activation question nor WM_SETCURSOR.
  if (!capture) {
    const bool press =
        e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick;
    if (press) {
      // Before a button goes down the window may take the keyboard focus
      // (a view does) or drop the click; the answer comes up its parents.
      const LRESULT answer = SendMessage(
          target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(GetAncestor(target, GA_ROOT)),
          MAKELPARAM(static_cast<WORD>(HTCLIENT), static_cast<WORD>(msg)));
      // The handler ran at once inside SendMessage and may have destroyed the window.
      if (!WindowIsLive(target)) return;
      // The window took the click as activation only, so no button message is queued.
      if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT) return;
    }
    SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                MAKELPARAM(static_cast<WORD>(HTCLIENT), static_cast<WORD>(msg)));
    if (!WindowIsLive(target)) return;
  }
  WindowSetUnderMouse(target);
  // The point goes out twice: in client coordinates in lParam and in screen coordinates in pt.
  MSG m{target,
        msg,
        MkFlags(e->buttons(), e->modifiers()),
        MAKELPARAM(Coord(local.x()), Coord(local.y())),
        QueueClock(),
        POINT{global.x(), global.y()},
        ModifierBits(e->modifiers())};
  QueuePost(m, true);
}

// Queues the pen's buttons as a bit set, left 1, right 2 and middle 4, so left with middle is 5.
void InputFromTablet(HWND hwnd, QWidget*, QTabletEvent* e) {
  const QPoint local = e->position().toPoint();
  const Qt::MouseButtons held = e->buttons();
  WPARAM bits = 0;
  if (held & Qt::LeftButton) bits |= 0x1;
  if (held & Qt::RightButton) bits |= 0x2;
  if (held & Qt::MiddleButton) bits |= 0x4;
  PostMessage(hwnd, WT_PACKET, bits, MAKELPARAM(Coord(local.x()), Coord(local.y())));
  // Left unaccepted so that Qt makes a mouse event of it, which then arrives through
  // InputFromMouse; accepting it would cost the window its mouse messages from the pen.
  e->ignore();
}

// Unlike the other mouse messages, the wheel message carries screen coordinates in lParam, so a
// captured window needs no mapping and no menu band is taken off.
void InputFromWheel(HWND hwnd, QWidget* widget, QWheelEvent* e) {
  QPoint global = widget->mapToGlobal(e->position().toPoint());
  NoteCursor(global);
  NoteModifiers(e->modifiers());
  NoteButtons(e->buttons());
  int delta = e->angleDelta().y();
  // Some platforms turn Alt+wheel into a horizontal turn.
  if (delta == 0 && (e->modifiers() & Qt::AltModifier)) delta = e->angleDelta().x();
  // A purely horizontal turn without Alt ends here.
  if (delta == 0) return;
  HWND target = GetCapture();
  if (!target) target = hwnd;
  // The turn goes in the high word as a signed value: one notch towards the user, -120, is 0xFF88.
  WPARAM w = MAKEWPARAM(static_cast<WORD>(MkFlags(e->buttons(), e->modifiers())), Coord(delta));
  MSG m{target,
        WM_MOUSEWHEEL,
        w,
        MAKELPARAM(Coord(global.x()), Coord(global.y())),
        QueueClock(),
        POINT{global.x(), global.y()},
        ModifierBits(e->modifiers())};
  QueuePost(m, false);
}

namespace {

// The key message of a press or release of the key vk, with its lParam
// bits and the modifiers held; wasDown tells a repeat.
MSG KeyMessage(HWND hwnd, QKeyEvent* e, int vk, bool wasDown) {
  const bool press = e->type() == QEvent::KeyPress;
  const bool keypad = e->modifiers() & Qt::KeypadModifier;
  // The Alt key itself counts as Alt whatever the modifier flags of its own event say.
  const bool alt = (e->modifiers() & Qt::AltModifier) || vk == VK_MENU;
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  // Ctrl+Alt stays an ordinary key, so characters typed with that pair come as WM_CHAR; F10 is a
  // system key even alone.
  const bool system = (alt && !ctrl) || vk == VK_F10;
  const UINT msg =
      press ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  bool rightModifier = false;
  const int scan = ScanCode(e, &rightModifier);
  // lParam is built up from the repeat count, the scan code from bit 16 and flags from bit 24.
  // With scan code 0x1E a first press of A gives 0x001E0001 and its release 0xC01E0001; right Ctrl
  // pressed gives 0x011D0001.
  DWORD bits = 1;  // repeat count
  bits |= static_cast<DWORD>(scan & 0xFF) << 16;
  if (IsExtended(vk, keypad, e->key(), rightModifier ? -1 : scan)) bits |= 1u << 24;
  // F10 without Alt is a system key too, but must not claim that Alt is held.
  if (system && alt) bits |= 1u << 29;
  // Bit 30 says the key was down before this message, which is true of a release as well as of a
  // repeat.
  if (!press || wasDown || e->isAutoRepeat()) bits |= 1u << 30;
  if (!press) bits |= 1u << 31;
  return MSG{hwnd,
             msg,
             static_cast<WPARAM>(vk),
             static_cast<LPARAM>(bits),
             QueueClock(),
             InputLastCursorPos(),
             ModifierBits(e->modifiers())};
}

// A key with text but no virtual key, such as an é, becomes VK_PACKET so that its text still
// reaches the window. With neither, the result is 0 and the callers drop the key.
int KeyCode(QKeyEvent* e) {
  const int vk = VirtualKeyFromQt(e->key(), e->modifiers() & Qt::KeypadModifier);
  return vk == 0 && !e->text().isEmpty() ? VK_PACKET : vk;
}

}  // namespace

// Shows a key press to the callback straight away, without queueing it or touching the
// asynchronous state. No text is remembered for it, so the token bits of the message stay zero.
bool InputOfferKeyNow(HWND hwnd, QKeyEvent* e, bool (*offer)(MSG* msg)) {
  const int vk = KeyCode(e);
  if (!offer || vk == 0 || e->type() != QEvent::KeyPress) return false;
  MSG m = KeyMessage(hwnd, e, vk, (g_inputAsyncState[vk] & kDown) != 0);
  // The message is handled before any queued one: while it is, the key
  // state answers the modifiers held with it; the state before comes back.
  const std::array<int, 3> modifiers{VK_SHIFT, VK_CONTROL, VK_MENU};
  std::array<BYTE, 3> before{};
  // The whole bytes are saved because SetSync may flip the toggle bit as well as the held bit.
  for (std::size_t i = 0; i < modifiers.size(); ++i) before[i] = g_inputSyncState[modifiers[i]];
  SetSync(VK_SHIFT, m.lPrivate & kModShift);
  SetSync(VK_CONTROL, m.lPrivate & kModControl);
  SetSync(VK_MENU, m.lPrivate & kModAlt);
  const bool taken = offer(&m);
  for (std::size_t i = 0; i < modifiers.size(); ++i) g_inputSyncState[modifiers[i]] = before[i];
  return taken;
}

void InputFromKey(HWND hwnd, QKeyEvent* e) {
  bool press = e->type() == QEvent::KeyPress;
  // Qt reports a held key as release-press pairs; Windows as repeated
  // key-down messages only.
  if (!press && e->isAutoRepeat()) return;
  const QString text = e->text();
  const int vk = KeyCode(e);
  if (vk == 0) return;
  // Must be read before NoteModifiers, which may already mark a Shift, Ctrl or Alt being pressed
  // as down and make its first press look like a repeat.
  bool wasDown = g_inputAsyncState[vk] & kDown;
  NoteModifiers(e->modifiers());
  // Comes after NoteModifiers so that the key's own press or release has the last word over the
  // modifier flags sent with it.
  SetAsync(vk, press);
  if (vk == VK_CAPITAL || vk == VK_NUMLOCK || vk == VK_SCROLL) {
    if (press && !wasDown) g_inputAsyncState[vk] ^= kToggled;
  }

  MSG m = KeyMessage(hwnd, e, vk, wasDown);
  // Keeps the text Qt composed for the keyboard layout in use; TranslateMessage sees only the
  // message and could not work it out from the virtual key.
  if (press && !text.isEmpty()) m.lPrivate |= RememberText(text.toStdU16String());
  QueuePost(m, false);
}

POINT InputLastCursorPos() {
  // One load fetches both halves, so the point is consistent.
  std::uint64_t v = g_lastCursor;
  return POINT{static_cast<LONG>(static_cast<std::uint32_t>(v >> 32)),
               static_cast<LONG>(static_cast<std::uint32_t>(v))};
}

// Has to run as a message leaves the queue, before its handler or TranslateMessage reads the key
// state.
void InputNoteRetrieved(const MSG& msg) {
  const bool input = (msg.message >= WM_KEYDOWN && msg.message <= WM_SYSKEYUP) ||
                     (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST);
  // Character messages fall in the key range too, but TranslateMessage makes them with lPrivate 0,
  // so they change nothing here.
  if (input && (msg.lPrivate & kModsKnown)) {
    SetSync(VK_SHIFT, msg.lPrivate & kModShift);
    SetSync(VK_CONTROL, msg.lPrivate & kModControl);
    SetSync(VK_MENU, msg.lPrivate & kModAlt);
  }
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // Follows the modifier update, so that for Shift, Ctrl or Alt itself the message's own
      // direction wins.
      SetSync(static_cast<int>(msg.wParam), true);
      return;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      SetSync(static_cast<int>(msg.wParam), false);
      return;
    default:
      break;
  }
  if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) {
    // Only the low word holds flags; a wheel message has its turn in the high word.
    WPARAM mk = LOWORD(msg.wParam);
    SetSync(VK_LBUTTON, mk & MK_LBUTTON);
    SetSync(VK_RBUTTON, mk & MK_RBUTTON);
    SetSync(VK_MBUTTON, mk & MK_MBUTTON);
    // Repeats Shift and Ctrl from wParam, which also serves mouse messages that carry no modifier
    // bits in lPrivate.
    SetSync(VK_SHIFT, mk & MK_SHIFT);
    SetSync(VK_CONTROL, mk & MK_CONTROL);
  }
}

// A held key makes the result negative and a toggled one makes it odd: Caps Lock held and on gives
// 0x8001.
SHORT GetKeyState(int vk) {
  BYTE s = g_inputSyncState[vk & 0xFF];
  return static_cast<SHORT>(((s & kDown) ? 0x8000 : 0) | (s & kToggled));
}

SHORT GetAsyncKeyState(int vk) {
  vk &= 0xFF;
  int r = (g_inputAsyncState[vk] & kDown) ? 0x8000 : 0;
  // Reading uses up the mark, so a second call without a new press in between has the low bit
  // clear.
  if (g_inputAsyncPressed[vk]) {
    r |= 1;
    g_inputAsyncPressed[vk] = false;
  }
  return static_cast<SHORT>(r);
}

// Answers TRUE for key messages even when they type nothing, as a release never does and an arrow
// key does not.
BOOL TranslateMessage(const MSG* msg) {
  if (!msg) return FALSE;
  if (msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP) return TRUE;
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return FALSE;
  int vk = static_cast<int>(msg->wParam & 0xFF);
  std::u16string text;
  // Text is missing for messages the program made itself and for those whose slot has been reused;
  // the US layout table stands in then.
  if (!RecallText(msg->lPrivate, &text)) text = FallbackText(vk);
  // Qt gives Delete the DEL character; Windows types nothing with it.
  if (vk == VK_DELETE) text.clear();
  UINT charMsg = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  std::vector<MSG> chars;
  // One message goes out per UTF-16 unit, so a character outside the basic plane arrives as two,
  // high surrogate first.
  for (char16_t unit : text) {
    chars.push_back(
        MSG{msg->hwnd, charMsg, static_cast<WPARAM>(unit), msg->lParam, msg->time, msg->pt, 0});
  }
  // The characters go ahead of what is already queued, so they are handled before the next key
  // press.
  QueuePostFront(chars);
  return TRUE;
}

// The way back from VirtualKeyFromQt, with the unshifted key where several Qt keys share a virtual
// key: VK_OEM_PLUS gives Key_Equal, VK_RETURN gives Key_Return. The keypad pointer may be null.
int QtKeyFromVirtualKey(int vk, bool* keypad) {
  if (keypad) *keypad = false;
  // Sets the flag without which the result would be ambiguous: VK_NUMPAD5 and '5' both give Key_5.
  auto pad = [keypad](int key) {
    if (keypad) *keypad = true;
    return key;
  };
  if (vk >= 'A' && vk <= 'Z') return vk;
  if (vk >= '0' && vk <= '9') return vk;
  if (vk >= VK_F1 && vk <= VK_F24) return Qt::Key_F1 + (vk - VK_F1);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return pad(Qt::Key_0 + (vk - VK_NUMPAD0));
  switch (vk) {
    case VK_MULTIPLY:
      return pad(Qt::Key_Asterisk);
    case VK_ADD:
      return pad(Qt::Key_Plus);
    case VK_SUBTRACT:
      return pad(Qt::Key_Minus);
    case VK_DECIMAL:
      return pad(Qt::Key_Period);
    case VK_DIVIDE:
      return pad(Qt::Key_Slash);
    case VK_ESCAPE:
      return Qt::Key_Escape;
    case VK_TAB:
      return Qt::Key_Tab;
    case VK_BACK:
      return Qt::Key_Backspace;
    case VK_RETURN:
      return Qt::Key_Return;
    case VK_INSERT:
      return Qt::Key_Insert;
    case VK_DELETE:
      return Qt::Key_Delete;
    case VK_PAUSE:
      return Qt::Key_Pause;
    case VK_SNAPSHOT:
      return Qt::Key_Print;
    case VK_CLEAR:
      return Qt::Key_Clear;
    case VK_HOME:
      return Qt::Key_Home;
    case VK_END:
      return Qt::Key_End;
    case VK_LEFT:
      return Qt::Key_Left;
    case VK_UP:
      return Qt::Key_Up;
    case VK_RIGHT:
      return Qt::Key_Right;
    case VK_DOWN:
      return Qt::Key_Down;
    case VK_PRIOR:
      return Qt::Key_PageUp;
    case VK_NEXT:
      return Qt::Key_PageDown;
    case VK_SHIFT:
      return Qt::Key_Shift;
    case VK_CONTROL:
      return Qt::Key_Control;
    case VK_MENU:
      return Qt::Key_Alt;
    case VK_LWIN:
      return Qt::Key_Super_L;
    case VK_RWIN:
      return Qt::Key_Super_R;
    case VK_APPS:
      return Qt::Key_Menu;
    case VK_HELP:
      return Qt::Key_Help;
    case VK_CAPITAL:
      return Qt::Key_CapsLock;
    case VK_NUMLOCK:
      return Qt::Key_NumLock;
    case VK_SCROLL:
      return Qt::Key_ScrollLock;
    case VK_SPACE:
      return Qt::Key_Space;
    case VK_OEM_1:
      return Qt::Key_Semicolon;
    case VK_OEM_PLUS:
      return Qt::Key_Equal;
    case VK_OEM_COMMA:
      return Qt::Key_Comma;
    case VK_OEM_MINUS:
      return Qt::Key_Minus;
    case VK_OEM_PERIOD:
      return Qt::Key_Period;
    case VK_OEM_2:
      return Qt::Key_Slash;
    case VK_OEM_3:
      return Qt::Key_QuoteLeft;
    case VK_OEM_4:
      return Qt::Key_BracketLeft;
    case VK_OEM_5:
      return Qt::Key_Backslash;
    case VK_OEM_6:
      return Qt::Key_BracketRight;
    case VK_OEM_7:
      return Qt::Key_Apostrophe;
    default:
      // Mouse buttons and other codes without a Qt key answer 0.
      return 0;
  }
}
