/*
 * Keeps a registry of window records keyed by handle and drives each window from creation to
 * removal. CreateWindowEx builds a record and its HostWidget, registers and links them, and only
 * then sends the creation messages; DestroyWindow tears down in two passes, SendDestroy and then
 * FreeWindow. Messages a procedure leaves alone reach DefWindowProc, which holds the default text,
 * menu, cursor, focus and size behaviour. Child windows are listed in their parent's record and
 * the others in the registry, while an owner is a separate link. A sent message can run code that
 * destroys the window, so a WindowState pointer must be fetched again with WindowLookup after a
 * send before it is used.
 */
#include "platform/windows/Window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstring>
#include <functional>
#include <mutex>
#include <unordered_map>

#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/HostWidget.h"
#include "platform/windows/MenuRecord.h"
#include "platform/windows/Menus.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WindowInternals.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"

namespace {

constexpr WPARAM kScClose = 0xF060;  // WM_SYSCOMMAND: close the window

// No other key came since Alt went down (the menu bar's keyboard start).
bool g_altAlone = false;

// Live windows by handle. Handles are numbers handed out once each, so a
// handle outlives its window without ever naming a newer one.
struct Registry {
  // Guards the map, the top-level list and the handle counter. It is not recursive, so code
  // holding it must not call WindowLookup, Unlink or LinkAtBottom, which may take it themselves.
  std::mutex lock;
  // Records sit behind unique_ptr, so a WindowState pointer stays valid when the map rehashes and
  // dies only when FreeWindow removes the entry.
  std::unordered_map<HWND, std::unique_ptr<WindowState>> windows;
  // Topmost first: new windows are appended at the end, which is the bottom of the z-order.
  // Message-only windows are listed here too.
  std::vector<HWND> topLevels;
  std::uintptr_t next = 0x10010;
};

Registry& Reg() {
  static Registry registry;
  return registry;
}

void (*g_windowGone)(HWND) = nullptr;

// Takes no lock itself, so the caller must hold the registry's. The first handle is 0x10010, the
// next 0x10020, and the counter never steps back.
HWND NewHandle() {
  Registry& r = Reg();
  HWND h = reinterpret_cast<HWND>(r.next);
  r.next += 0x10;
  return h;
}

// Tests the parent link, not the WS_CHILD bit, so a window moved by SetParent counts as a child
// whatever its style says.
bool IsChildStyle(const WindowState* w) { return w->parent != nullptr; }

// Picks the list to edit from w->parent, so it has to run before that field changes. SetParent
// therefore unlinks, changes the parent, then links again.
void Unlink(WindowState* w) {
  if (w->parent) {
    if (WindowState* p = WindowLookup(w->parent)) {
      auto& c = p->children;
      c.erase(std::remove(c.begin(), c.end(), w->handle), c.end());
    }
  } else {
    std::lock_guard<std::mutex> guard(Reg().lock);
    auto& t = Reg().topLevels;
    t.erase(std::remove(t.begin(), t.end(), w->handle), t.end());
  }
}

void LinkAtBottom(WindowState* w) {
  if (w->parent) {
    if (WindowState* p = WindowLookup(w->parent)) p->children.push_back(w->handle);
  } else {
    std::lock_guard<std::mutex> guard(Reg().lock);
    Reg().topLevels.push_back(w->handle);
  }
}

// Only a widget that is a window of its own has a title. A child's text stays in its record, and
// SetParent calls this again when the child becomes top-level.
void ApplyTitle(WindowState* w) {
  if (w->widget && w->widget->isWindow()) {
    w->widget->setWindowTitle(QString::fromUtf8(w->text.data(), static_cast<int>(w->text.size())));
  }
}

// Deletes a widget, later when Qt may be inside one of its event handlers.
void DisposeWidget(HostWidget* widget) {
  if (!widget) return;
  widget->Detach();
  widget->hide();
  if (HostWidget::InsideEvent()) {
    widget->deleteLater();
  } else {
    delete widget;
  }
}

// Second half of destruction: children first, then the window itself.
void FreeWindow(HWND hwnd) {
  WindowState* w = WindowLookup(hwnd);
  if (!w) return;
  // Works on a copy because each child's FreeWindow unlinks it from w->children, which would upset
  // a loop over the live list.
  std::vector<HWND> children = w->children;
  for (HWND c : children) FreeWindow(c);
  w = WindowLookup(hwnd);
  if (!w) return;
  // The window is still registered here, so its procedure can use the handle and its extra bytes
  // one last time. The record is looked up again afterwards in case a nested call already removed
  // it.
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);
  w = WindowLookup(hwnd);
  if (!w) return;
  TimersForgetWindow(hwnd);
  QueueForgetWindow(hwnd);
  MenuWindowGone(hwnd);
  if (g_windowGone) g_windowGone(hwnd);
  // Runs ahead of the locked block below, since for a top-level window Unlink takes the same lock.
  Unlink(w);
  w->cls->windows--;
  // The record lets go of the widget before the widget is disposed of, so nothing reaches a dying
  // widget through the record.
  HostWidget* widget = w->widget;
  w->widget = nullptr;
  std::unique_ptr<WindowState> record;
  {
    std::lock_guard<std::mutex> guard(Reg().lock);
    auto it = Reg().windows.find(hwnd);
    // The record is moved out under the lock but destroyed only when the function returns, so its
    // destructor does not run with the registry locked.
    record = std::move(it->second);
    Reg().windows.erase(it);
  }
  DisposeWidget(widget);
}

// First half: WM_DESTROY to the window, then to its children.
void SendDestroy(HWND hwnd) {
  WindowState* w = WindowLookup(hwnd);
  if (!w) return;
  // Set before the message goes out: a DestroyWindow call made from inside WM_DESTROY then sees
  // the flag and returns at once instead of starting a second teardown.
  w->destroying = true;
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  w = WindowLookup(hwnd);
  if (!w) return;
  std::vector<HWND> children = w->children;
  for (HWND c : children) {
    WindowState* cw = WindowLookup(c);
    if (cw && !cw->destroying) SendDestroy(c);
  }
}

// A null text is stored as an empty string.
void SetText(WindowState* w, const char* text) {
  w->text = text ? text : "";
  ApplyTitle(w);
}

// Number of bytes of s that fit in limit without splitting a UTF-8 sequence.
size_t Utf8Fit(const std::string& s, size_t limit) {
  if (s.size() <= limit) return s.size();
  // s[n] is the first byte left out. If it is a continuation byte (10xxxxxx) the cut falls inside
  // a character, so n backs up to that character's lead byte. For "aé" (61 C3 A9) and limit 2,
  // s[2] is A9, n drops to 1, s[1] is C3, and only "a" is kept.
  size_t n = limit;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return n;
}

// Assembles a value from the extra bytes, lowest byte first, so the offset needs no alignment. The
// whole value must fit: with 8 extra bytes a 4-byte read at offset 4 passes (4 + 4 = 8), while an
// 8-byte read there fails (12 > 8).
template <typename T>
bool ReadBytes(const std::vector<unsigned char>& bytes, int offset, T* value) {
  if (offset < 0 || static_cast<size_t>(offset) + sizeof(T) > bytes.size()) return false;
  std::uint64_t v = 0;
  for (size_t i = 0; i < sizeof(T); ++i) v |= std::uint64_t{bytes[offset + i]} << (8 * i);
  *value = static_cast<T>(v);
  return true;
}

// Does no range check of its own. WindowField calls it only after ReadBytes has succeeded with the
// same offset and width.
template <typename T>
void WriteBytes(std::vector<unsigned char>& bytes, int offset, T value) {
  auto v = static_cast<std::uint64_t>(value);
  for (size_t i = 0; i < sizeof(T); ++i)
    bytes[offset + i] = static_cast<unsigned char>(v >> (8 * i));
}

// Passes on to the widget only the bits that differ between the old and new style. A message-only
// window is never shown, even if WS_VISIBLE is set on it.
void ApplyStyle(WindowState* w, DWORD old) {
  DWORD changed = old ^ w->style;
  if (!w->widget) return;
  if (changed & WS_DISABLED) w->widget->setEnabled(!(w->style & WS_DISABLED));
  if ((changed & WS_VISIBLE) && !w->messageOnly) w->widget->setVisible(w->style & WS_VISIBLE);
}

// Reads or replaces one field of the window record; pointerForm tells the
// LONG_PTR functions from the LONG ones, which cannot hold pointers.
bool WindowField(WindowState* w, int index, bool write, bool pointerForm, LONG_PTR* value) {
  LONG_PTR old = 0;
  switch (index) {
    case GWLP_WNDPROC:
      if (!pointerForm) return false;
      old = reinterpret_cast<LONG_PTR>(w->proc);
      if (write) {
        // A null procedure is refused, so subclassing cannot leave the window without one to call.
        if (!*value) return false;
        w->proc = reinterpret_cast<WNDPROC>(*value);
      }
      break;
    case GWLP_HINSTANCE:
      if (!pointerForm) return false;
      old = reinterpret_cast<LONG_PTR>(w->instance);
      if (write) w->instance = reinterpret_cast<HINSTANCE>(*value);
      break;
    case GWLP_HWNDPARENT:
      if (!pointerForm) return false;
      old = reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
      if (write) {
        if (w->parent) return false;  // only an owner can change this way
        HWND owner = reinterpret_cast<HWND>(*value);
        if (owner && !WindowLookup(owner)) return false;
        w->owner = owner;
      }
      break;
    case GWLP_ID:
      old = w->id;
      if (write) w->id = *value;
      break;
    case GWLP_USERDATA:
      old = w->userData;
      if (write) w->userData = *value;
      break;
    case GWL_STYLE: {
      // Going through LONG sign-extends the style: with WS_POPUP (0x80000000) set, the pointer
      // form returns a negative number whose low 32 bits are the style.
      old = static_cast<LONG>(w->style);
      if (write) {
        DWORD before = w->style;
        w->style = static_cast<DWORD>(*value);
        WindowNoteVisibilityChange();
        ApplyStyle(w, before);
      }
      break;
    }
    case GWL_EXSTYLE:
      old = static_cast<LONG>(w->exStyle);
      if (write) w->exStyle = static_cast<DWORD>(*value);
      break;
    default: {
      // Non-negative indexes are byte offsets into the extra bytes; a negative one that matched no
      // case above is unknown. The old value is read before writing, which also checks the range.
      if (index < 0) return false;
      if (pointerForm) {
        std::uint64_t v;
        if (!ReadBytes(w->extra, index, &v)) return false;
        old = static_cast<LONG_PTR>(v);
        if (write) WriteBytes(w->extra, index, static_cast<std::uint64_t>(*value));
      } else {
        std::uint32_t v;
        if (!ReadBytes(w->extra, index, &v)) return false;
        old = static_cast<LONG>(v);
        if (write) WriteBytes(w->extra, index, static_cast<std::uint32_t>(*value));
      }
      break;
    }
  }
  *value = pointerForm ? old : static_cast<LONG>(old);
  return true;
}

// Centres a window of three quarters of the usable screen. With the 1024x768 fallback the size is
// 768x576; QRect::center gives (511, 383), so the corner lands at (127, 95).
QRect DefaultTopLevelRect() {
  QRect screen(0, 0, 1024, 768);
  if (QScreen* s = QGuiApplication::primaryScreen()) screen = s->availableGeometry();
  QSize size(screen.width() * 3 / 4, screen.height() * 3 / 4);
  return QRect(screen.center() - QPoint(size.width() / 2, size.height() / 2), size);
}

Qt::WindowFlags TopLevelFlags(DWORD style, DWORD exStyle) {
  Qt::WindowFlags flags = Qt::Window;
  if ((exStyle & WS_EX_TOOLWINDOW)) flags = Qt::Tool;
  // WS_CAPTION is made of two bits, one of them WS_BORDER, so the test compares the full mask. A
  // popup with only a border still counts as having no caption and gets no frame.
  if ((style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION) flags |= Qt::FramelessWindowHint;
  if (exStyle & WS_EX_TOPMOST) flags |= Qt::WindowStaysOnTopHint;
  return flags;
}

// Climbs parent links only, never owner links. A handle that is not a live window comes back
// unchanged.
HWND RootOf(HWND hwnd) {
  WindowState* w = WindowLookup(hwnd);
  while (w && w->parent) {
    hwnd = w->parent;
    w = WindowLookup(hwnd);
  }
  return hwnd;
}

}  // namespace

// The lock covers the search, not the use of the result: the pointer holds only until the window
// is freed, which is why code elsewhere should store handles rather than records.
WindowState* WindowLookup(HWND hwnd) {
  if (!hwnd) return nullptr;
  Registry& r = Reg();
  std::lock_guard<std::mutex> guard(r.lock);
  auto it = r.windows.find(hwnd);
  return it == r.windows.end() ? nullptr : it->second.get();
}

bool WindowIsLive(HWND hwnd) { return WindowLookup(hwnd) != nullptr; }

// There is a single hook, so a later call replaces the earlier one and null removes it. FreeWindow
// calls it after WM_NCDESTROY, while the handle can still be looked up.
void SetWindowGoneHook(void (*gone)(HWND)) { g_windowGone = gone; }

// Returns a copy, so callers may create or destroy windows while walking it, provided they check
// each handle again.
std::vector<HWND> WindowTopLevels() {
  std::lock_guard<std::mutex> guard(Reg().lock);
  return Reg().topLevels;
}

// Includes child and message-only windows, in no particular order, since it walks a hash map.
std::vector<HWND> WindowAll() {
  std::lock_guard<std::mutex> guard(Reg().lock);
  std::vector<HWND> all;
  all.reserve(Reg().windows.size());
  for (auto& [h, w] : Reg().windows) all.push_back(h);
  return all;
}

void WindowWidgetGone(HWND hwnd) {
  if (WindowState* w = WindowLookup(hwnd)) {
    // Cleared first, so that the destruction started below does not try to dispose of a widget Qt
    // has already taken.
    w->widget = nullptr;
    // Qt took the widget (its Qt parent went away): the window goes too.
    if (!w->destroying) DestroyWindow(hwnd);
  }
}

// A null filter accepts everything, and -1 accepts only messages that have no window. Any other
// filter accepts that window and its descendants at any depth.
bool WindowMatchesFilter(HWND hwnd, HWND filter) {
  if (!filter) return true;
  if (filter == reinterpret_cast<HWND>(-1)) return hwnd == nullptr;
  return hwnd == filter || IsChild(filter, hwnd);
}

HWND CreateWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                    int x, int y, int width, int height, HWND parent, HMENU menu,
                    HINSTANCE instance, void* param) {
  auto cls = WindowClassFind(className);
  if (!cls) return nullptr;
  bool messageOnly = parent == HWND_MESSAGE;
  if (messageOnly) parent = nullptr;
  if (parent && !WindowLookup(parent)) return nullptr;
  bool child = (style & WS_CHILD) && parent;
  // A WS_CHILD window needs a real parent. With HWND_MESSAGE it is let through but takes the
  // non-child path below, so it gets no parent link and no control id.
  if ((style & WS_CHILD) && !parent && !messageOnly) return nullptr;

  auto record = std::make_unique<WindowState>();
  WindowState* w = record.get();
  w->cls = cls;
  w->proc = cls->proc;
  w->style = style;
  w->exStyle = exStyle;
  w->instance = instance;
  w->extra.assign(static_cast<size_t>(cls->windowExtraBytes), 0);
  w->messageOnly = messageOnly;
  if (child) {
    w->parent = parent;
    w->id = static_cast<LONG_PTR>(reinterpret_cast<std::uintptr_t>(menu));
    // CW_USEDEFAULT in x decides for y as well, and in width for height; the second value of the
    // pair is then ignored.
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) width = height = 0;
  } else {
    // An owner is a top-level window: if the caller passes a button inside a dialog, the dialog
    // becomes the owner.
    w->owner = parent ? RootOf(parent) : nullptr;
    QRect def = DefaultTopLevelRect();
    if (x == CW_USEDEFAULT) {
      x = def.x();
      y = def.y();
    }
    if (width == CW_USEDEFAULT) {
      width = def.width();
      height = def.height();
    }
  }
  width = std::max(width, 0);
  height = std::max(height, 0);
  w->rect = RECT{x, y, x + width, y + height};
  {
    // Registration comes before the widget and the first message, because both the widget's code
    // and DefWindowProc find the record through the handle.
    std::lock_guard<std::mutex> guard(Reg().lock);
    w->handle = NewHandle();
    Reg().windows.emplace(w->handle, std::move(record));
  }
  HWND hwnd = w->handle;
  // Matched by the decrement in FreeWindow, so the class knows how many of its windows exist.
  cls->windows++;

  QWidget* parentWidget = nullptr;
  Qt::WindowFlags flags = Qt::Widget;
  if (child) {
    parentWidget = WindowWidget(parent);
  } else {
    parentWidget = w->owner ? WindowWidget(w->owner) : nullptr;
    flags = TopLevelFlags(style, exStyle);
  }
  w->widget = new HostWidget(hwnd, parentWidget, flags);
  w->widget->setGeometry(WindowWidgetRect(w));
  WindowMakeOwnScrollBars(w, cls->name.c_str());
  // A new child window goes below its siblings, as in the z-order list.
  if (child) w->widget->lower();
  if (style & WS_DISABLED) w->widget->setEnabled(false);
  WindowResizeImage(w);
  LinkAtBottom(w);

  // The initialisers follow the struct's member order, which puts height before width and y before
  // x. The struct lives on this stack frame, so a procedure may use the pointer only while
  // handling the two creation messages.
  CREATESTRUCT cs{param,
                  instance,
                  menu,
                  parent ? parent : (messageOnly ? HWND_MESSAGE : nullptr),
                  height,
                  width,
                  y,
                  x,
                  static_cast<LONG>(style),
                  windowName,
                  className,
                  exStyle};
  LRESULT ok = SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs));
  if (!WindowLookup(hwnd)) return nullptr;
  if (!ok) {
    // A window refused at WM_NCCREATE gets WM_NCDESTROY but no WM_DESTROY, so FreeWindow is called
    // directly. The flag turns a DestroyWindow call from that last message into a no-op.
    WindowLookup(hwnd)->destroying = true;
    FreeWindow(hwnd);
    return nullptr;
  }
  WindowLookup(hwnd)->created = true;
  // From here on the window counts as created, so a refusal goes through the full DestroyWindow
  // sequence, WM_DESTROY included.
  if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  w = WindowLookup(hwnd);
  if (!w) return nullptr;
  SendMessage(hwnd, WM_SIZE, SIZE_RESTORED,
              MAKELPARAM(static_cast<WORD>(WindowClientWidth(w)),
                         static_cast<WORD>(WindowClientHeight(w))));
  w = WindowLookup(hwnd);
  if (!w) return nullptr;
  SendMessage(hwnd, WM_MOVE, 0,
              MAKELPARAM(static_cast<WORD>(w->rect.left), static_cast<WORD>(w->rect.top)));
  w = WindowLookup(hwnd);
  if (!w) return nullptr;
  InvalidateRect(hwnd, nullptr, TRUE);
  if ((w->style & WS_VISIBLE) && !messageOnly) {
    // The bit was stored from the caller's style before anything was on screen. Clearing it lets
    // ShowWindow start from a hidden window and make the real change to visible.
    w->style &= ~WS_VISIBLE;
    WindowNoteVisibilityChange();
    ShowWindow(hwnd, (w->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW);
  }
  // The messages sent while showing may have destroyed the window, in which case the caller gets
  // null rather than a dead handle.
  return WindowLookup(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
  WindowState* w = WindowLookup(hwnd);
  if (!w) return FALSE;
  if (w->destroying) return TRUE;  // already under way further up the stack
  w->destroying = true;
  // Owned windows go first, whole.
  for (HWND other : WindowTopLevels()) {
    WindowState* o = WindowLookup(other);
    if (o && o->owner == hwnd && !o->destroying) DestroyWindow(other);
  }
  // Destroying an owned window runs its procedure, which may have removed this window as well.
  // That still counts as success.
  if ((w = WindowLookup(hwnd)) == nullptr) return TRUE;
  if (w->widget) {
    // A widget that hides with the keyboard focus hands it to the next
    // child, which may be going too: the focus leaves the tree first.
    if (QWidget* focus = QApplication::focusWidget();
        focus && (focus == w->widget || w->widget->isAncestorOf(focus)))
      focus->clearFocus();
    w->widget->hide();
  }
  WindowLoseStateBeforeDestroy(hwnd);
  w->destroying = false;  // SendDestroy marks the whole tree
  SendDestroy(hwnd);
  FreeWindow(hwnd);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return WindowIsLive(hwnd) ? TRUE : FALSE; }

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

// Acts on the record fetched on entry. Cases that send a message and then need the record again
// look it up afresh.
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  WindowState* w = WindowLookup(hwnd);
  if (!w) return 0;
  switch (msg) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) SetText(w, cs->lpszName);
      return TRUE;
    }
    case WM_SETTEXT:
      SetText(w, reinterpret_cast<const char*>(lParam));
      return TRUE;
    case WM_GETTEXT: {
      char* buffer = reinterpret_cast<char*>(lParam);
      if (!buffer || wParam == 0) return 0;
      // One byte of the buffer is kept back for the terminator, so wParam 10 yields at most 9
      // bytes of text. The result excludes the terminator.
      size_t n = Utf8Fit(w->text, static_cast<size_t>(wParam) - 1);
      std::memcpy(buffer, w->text.data(), n);
      buffer[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    // Destruction is only the default answer: a procedure that handles WM_CLOSE itself can keep
    // the window open.
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits of a system command are not part of the command, so they are masked off:
      // 0xF062 & 0xFFF0 is 0xF060 and still closes.
      if ((wParam & 0xFFF0) == kScClose) SendMessage(hwnd, WM_CLOSE, 0, 0);
      if ((wParam & 0xFFF0) == SC_KEYMENU) OpenMenuByKey(hwnd, lParam);
      return 0;
    case WM_SYSKEYDOWN:
      // Alt pressed and released with no other key between opens the menu
      // bar from the keyboard.
      g_altAlone = wParam == static_cast<WPARAM>(VK_MENU);
      return 0;
    case WM_SYSKEYUP:
      if (wParam == static_cast<WPARAM>(VK_MENU) && g_altAlone) {
        g_altAlone = false;
        SendMessage(GetAncestor(hwnd, GA_ROOT), WM_SYSCOMMAND, SC_KEYMENU, 0);
      }
      return 0;
    case WM_SYSCHAR:
      // Alt and a letter: the top-level window's menu bar by its mnemonic.
      g_altAlone = false;
      SendMessage(GetAncestor(hwnd, GA_ROOT), WM_SYSCOMMAND, SC_KEYMENU,
                  static_cast<LPARAM>(wParam));
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return WindowEraseBackground(hwnd, reinterpret_cast<HDC>(wParam));
    case WM_WINDOWPOSCHANGED: {
      auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      if (!pos) return 0;
      if (!(pos->flags & SWP_NOMOVE)) {
        // The casts keep the low 16 bits, so a left edge of -5 travels as 0xFFFB and GET_X_LPARAM
        // turns it back into -5.
        SendMessage(hwnd, WM_MOVE, 0,
                    MAKELPARAM(static_cast<WORD>(w->rect.left), static_cast<WORD>(w->rect.top)));
      }
      // The WM_MOVE handler may have destroyed the window, so the record is looked up again before
      // its client size is read.
      if (!(pos->flags & SWP_NOSIZE) && (w = WindowLookup(hwnd)) != nullptr) {
        SendMessage(hwnd, WM_SIZE, w->sizeKind,
                    MAKELPARAM(static_cast<WORD>(WindowClientWidth(w)),
                               static_cast<WORD>(WindowClientHeight(w))));
      }
      return 0;
    }
    case WM_MOUSEACTIVATE:
      // A child asks its parent first; the parent's answer, when it gives
      // one, decides for the child.
      if (IsChildStyle(w)) {
        const LRESULT parent = SendMessage(w->parent, msg, wParam, lParam);
        if (parent != 0) return parent;
      }
      return MA_ACTIVATE;
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU:
      // Unhandled wheel turns and context-menu requests go to the parent.
      if (IsChildStyle(w)) return SendMessage(w->parent, msg, wParam, lParam);
      return 0;
    case WM_RBUTTONUP: {
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // Mouse messages carry client coordinates while WM_CONTEXTMENU carries screen ones. wParam
      // names the window clicked, so a parent that receives the forwarded message can still tell
      // where it began.
      ClientToScreen(hwnd, &pt);
      SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd),
                  MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
      return 0;
    }
    case WM_KEYUP:
      if (wParam == static_cast<WPARAM>(VK_APPS)) {
        // An lParam of -1 reads as (-1, -1) and marks a request from the keyboard, which has no
        // mouse position.
        SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), -1);
      }
      return 0;
    case WM_SETCURSOR:
      // The parent chain gets the first say: a nonzero answer means an ancestor has dealt with the
      // cursor, and this window's class cursor is not applied.
      if (IsChildStyle(w) && SendMessage(w->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
      if ((w = WindowLookup(hwnd)) != nullptr &&
          LOWORD(static_cast<std::uintptr_t>(lParam)) == static_cast<WORD>(HTCLIENT) &&
          w->cls->cursor) {
        SetCursor(w->cls->cursor);
        return TRUE;
      }
      return FALSE;
    case WM_NCHITTEST: {
      RECT r;
      GetWindowRect(hwnd, &r);
      int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
      // Right and bottom edges are exclusive: a window with left 10 and right 110 is hit for x
      // from 10 to 109.
      return (x >= r.left && x < r.right && y >= r.top && y < r.bottom) ? HTCLIENT : HTNOWHERE;
    }
    case WM_CANCELMODE:
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) {
        HWND focus = GetFocus();
        // Focus already on this window or inside it is left alone, so a procedure that focused one
        // of its controls does not lose that choice.
        if (focus != hwnd && !IsChild(hwnd, focus)) SetFocus(hwnd);
      }
      return 0;
    default:
      return 0;
  }
}

LONG GetWindowLong(HWND hwnd, int index) {
  WindowState* w = WindowLookup(hwnd);
  LONG_PTR v = 0;
  if (!w || !WindowField(w, index, false, false, &v)) return 0;
  return static_cast<LONG>(v);
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
  WindowState* w = WindowLookup(hwnd);
  LONG_PTR v = value;
  if (!w || !WindowField(w, index, true, false, &v)) return 0;
  return static_cast<LONG>(v);
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
  WindowState* w = WindowLookup(hwnd);
  LONG_PTR v = 0;
  if (!w || !WindowField(w, index, false, true, &v)) return 0;
  return v;
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
  WindowState* w = WindowLookup(hwnd);
  LONG_PTR v = value;
  if (!w || !WindowField(w, index, true, true, &v)) return 0;
  return v;
}

// Null for an owned window without WS_POPUP; GetWindow with GW_OWNER reports the owner whatever
// the style.
HWND GetParent(HWND hwnd) {
  WindowState* w = WindowLookup(hwnd);
  if (!w) return nullptr;
  if (w->parent) return w->parent;
  return (w->style & WS_POPUP) ? w->owner : nullptr;
}

// Returns the former parent, so null can mean either failure or that the window was top-level
// before. The style bits are left as they are.
HWND SetParent(HWND hwnd, HWND newParent) {
  WindowState* w = WindowLookup(hwnd);
  if (!w) return nullptr;
  if (newParent && !WindowLookup(newParent)) return nullptr;
  // No window may become its own ancestor.
  if (newParent == hwnd || IsChild(hwnd, newParent)) return nullptr;
  HWND old = w->parent;
  Unlink(w);
  w->parent = newParent;
  WindowNoteVisibilityChange();
  // A window has a parent or an owner, not both, so gaining a parent drops the owner.
  if (newParent) w->owner = nullptr;
  LinkAtBottom(w);
  if (w->widget) {
    bool visible = (w->style & WS_VISIBLE) && !w->messageOnly;
    if (newParent) {
      w->widget->setParent(WindowWidget(newParent), Qt::Widget);
    } else {
      w->widget->setParent(nullptr, TopLevelFlags(w->style, w->exStyle));
      ApplyTitle(w);
    }
    w->widget->setGeometry(WindowWidgetRect(w));
    // QWidget::setParent hides the widget, so one that is meant to be visible has to be shown
    // again.
    if (visible) w->widget->show();
  }
  return old;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  WindowState* w = WindowLookup(hwnd);
  if (!w) return nullptr;
  // The front of the list is the topmost child.
  if (relation == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  if (relation == GW_OWNER) return w->owner;
  if (relation == GW_ENABLEDPOPUP) {
    for (HWND t : WindowTopLevels()) {
      WindowState* o = WindowLookup(t);
      if (o && o->owner == hwnd && (o->style & WS_POPUP) && (o->style & WS_VISIBLE) &&
          !(o->style & WS_DISABLED)) {
        return t;
      }
    }
    return nullptr;
  }
  std::vector<HWND> siblings;
  if (w->parent) {
    WindowState* p = WindowLookup(w->parent);
    if (p) siblings = p->children;
  } else {
    siblings = WindowTopLevels();
  }
  auto it = std::find(siblings.begin(), siblings.end(), hwnd);
  if (it == siblings.end()) return nullptr;
  switch (relation) {
    case GW_HWNDFIRST:
      return siblings.front();
    case GW_HWNDLAST:
      return siblings.back();
    case GW_HWNDNEXT:
      return (it + 1 == siblings.end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV:
      return (it == siblings.begin()) ? nullptr : *(it - 1);
    default:
      return nullptr;
  }
}

// Looks through all levels of parent links. A window is not its own child, and owned windows do
// not count.
BOOL IsChild(HWND parent, HWND hwnd) {
  if (!parent) return FALSE;
  WindowState* w = WindowLookup(hwnd);
  while (w && w->parent) {
    if (w->parent == parent) return TRUE;
    w = WindowLookup(w->parent);
  }
  return FALSE;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  WindowState* w = WindowLookup(hwnd);
  if (!w) return nullptr;
  switch (flags) {
    case GA_PARENT:
      return w->parent;
    case GA_ROOT:
      return RootOf(hwnd);
    case GA_ROOTOWNER: {
      HWND h = hwnd;
      // Uses GetParent, so it crosses from a popup to its owner but stops at an owned window that
      // lacks WS_POPUP.
      for (HWND up = GetParent(h); up; up = GetParent(h)) h = up;
      return h;
    }
    default:
      return nullptr;
  }
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  if (!proc) return FALSE;
  std::vector<HWND> list;
  // Gathers the whole list before any callback runs, each child followed by its own descendants: B
  // with child D, then C, gives B, D, C. It is a std::function so that the lambda can call itself.
  std::function<void(HWND)> collect = [&](HWND h) {
    if (WindowState* w = WindowLookup(h)) {
      for (HWND c : w->children) {
        list.push_back(c);
        collect(c);
      }
    }
  };
  if (parent) {
    if (!WindowLookup(parent)) return FALSE;
    collect(parent);
  } else {
    // Without a parent only the top-level windows are visited, not their children.
    list = WindowTopLevels();
  }
  for (HWND h : list) {
    if (!WindowLookup(h)) continue;
    if (!proc(h, lParam)) return FALSE;
  }
  return TRUE;
}

HWND GetDlgItem(HWND dialog, int id) {
  WindowState* w = WindowLookup(dialog);
  if (!w) return nullptr;
  // If several children share an id, the one highest in the z-order wins, as the list runs from
  // top to bottom.
  for (HWND c : w->children) {
    WindowState* cw = WindowLookup(c);
    if (cw && cw->id == id) return c;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  WindowState* w = WindowLookup(hwnd);
  return (w && w->parent) ? static_cast<int>(w->id) : 0;
}

BOOL SetWindowText(HWND hwnd, const char* text) {
  if (!WindowLookup(hwnd)) return FALSE;
  // Goes through the message, not straight to the record, so a control or subclass procedure can
  // react to or replace the text handling.
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowText(HWND hwnd, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // Terminated up front, so the caller has a valid empty string even if the window is gone or its
  // procedure writes nothing.
  buffer[0] = '\0';
  if (!WindowLookup(hwnd)) return 0;
  return static_cast<int>(
      SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
  if (!WindowLookup(hwnd)) return 0;
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}
