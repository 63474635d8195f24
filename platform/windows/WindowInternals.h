// The window layer's records as the platform layer's own files see them.
// Not for program code: it exposes Qt types. Program code uses Window.h and
// its companions.
#pragma once

#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QScrollBar>
#include <array>
#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/windows/Accelerators.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WindowClass.h"
#include "platform/windows/WindowPaint.h"

class QWidget;
class HostWidget;

// One registered window class.
struct WindowClassRecord {
  std::string name;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HICON iconSmall = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  std::string menuName;
  bool menuIsId = false;
  int windowExtraBytes = 0;
  std::vector<unsigned char> extra;
  int windows = 0;  // live windows of the class
  bool registered = true;
};

// One live window.
struct WindowState {
  HWND handle = nullptr;
  std::shared_ptr<WindowClassRecord> cls;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HINSTANCE instance = nullptr;
  LONG_PTR userData = 0;
  LONG_PTR id = 0;
  std::vector<unsigned char> extra;
  std::string text;
  HWND parent = nullptr;       // the parent of a child window
  HWND owner = nullptr;        // the owner of a top-level window
  std::vector<HWND> children;  // child windows, top of the z-order first
  RECT rect{};                 // parent's client coordinates, or the screen's
  WPARAM sizeKind = 0;         // SIZE_RESTORED, SIZE_MINIMIZED, SIZE_MAXIMIZED
  bool messageOnly = false;    // created with HWND_MESSAGE: never shown
  bool acceptFiles = false;    // DragAcceptFiles: takes dropped files
  bool dropTarget = false;     // RegisterDropTarget: hears WM_DATADROP
  // The window's own horizontal and vertical scroll bars (SB_HORZ, SB_VERT):
  // range and position, and for a window made with WS_HSCROLL or
  // WS_VSCROLL (other than a control) the bar along its bottom or right
  // edge, outside the client area, which sends WM_HSCROLL or WM_VSCROLL.
  struct OwnScrollBar {
    int minimum = 0;
    int maximum = 0;
    int position = 0;
    // Null once the bar went with its window's widget.
    QPointer<QScrollBar> widget;
  } scroll[2];

  // Painting: the part of the client area waiting for WM_PAINT, whether it
  // needs erasing, and the region of the paint under way between BeginPaint
  // and EndPaint.
  QRegion update;
  bool eraseNeeded = false;
  bool internalPaint = false;
  QRegion paintRegion;
  bool painting = false;

  // The menu bar of a top-level window (platform/windows/Menus.h): its
  // menu, its Qt bar across the top of the widget, and the bar's height,
  // which the client area starts below.
  HMENU menu = nullptr;
  QWidget* menuBar = nullptr;
  int menuBand = 0;

  HostWidget* widget = nullptr;
  QImage image;  // the client area's pixels, Format_RGB32 (BGRA bytes in memory)
  // Pictures shown at device resolution over the enlarged backing pixels
  // (platform/windows/SharpPictures.h): each holds while the backing
  // pixels of its rectangle are still those it was made over.
  struct SharpPicture {
    QRect rect;                      // client coordinates
    std::vector<std::uint32_t> shown;  // the backing pixels it stands for
    QImage device;                   // the rectangle at device resolution
  };
  std::vector<SharpPicture> sharp;

  bool created = false;     // WM_NCCREATE accepted
  bool destroying = false;  // WM_DESTROY sent or under way
};

// ---- Window registry (Window.cpp) ----

// The record of a live window, null for a destroyed or unknown handle.
// Handles are never reused, so a stale handle is always recognised.
// User-interface thread only.
WindowState* WindowLookup(HWND hwnd);

// True while the window lives; safe from any thread.
bool WindowIsLive(HWND hwnd);

// Live top-level windows, in creation order.
std::vector<HWND> WindowTopLevels();

// Every live window.
std::vector<HWND> WindowAll();

// Called by the widget's destructor when Qt destroys the widget first.
void WindowWidgetGone(HWND hwnd);

// True when hwnd is filter, a descendant of it, or filter is null; a filter
// of (HWND)-1 matches only messages without a window.
bool WindowMatchesFilter(HWND hwnd, HWND filter);

// The registered class of a name or atom-in-pointer; null when unknown.
std::shared_ptr<WindowClassRecord> WindowClassFind(const char* className);
// The registered classes by atom.
std::map<ATOM, std::shared_ptr<WindowClassRecord>>& WindowClasses();
// Registers a class; 0 for a bad record or a name already registered.
ATOM WindowClassRegister(const WNDCLASSEX& wc);

// ---- Geometry (WindowPosition.cpp) ----

// Brings the record and the backing image in line with the widget's
// geometry after the window system moved or resized a window, sending the
// position messages a change gives.
void WindowGeometryFromWidget(HWND hwnd);

// The widget's rectangle for the window's record: a top-level widget grows
// upward by its menu band; a child sits below its parent's band.
QRect WindowWidgetRect(const WindowState* w);

// Sets the height of a top-level window's menu band: the widget keeps its
// place and the client area below the band changes, with the position
// messages that go with it.
void WindowSetMenuBand(HWND hwnd, int band);

// Resizes the backing image to the client size, keeping what fits and
// invalidating what the class styles and the new area ask for.
void WindowResizeImage(WindowState* w);

// The client area's size: the window's less its own scroll bars.
int WindowClientWidth(const WindowState* w);
int WindowClientHeight(const WindowState* w);

// ---- Own scroll bars (ScrollBars.cpp) ----

// Makes the bars a new window's style asks for (WS_HSCROLL, WS_VSCROLL)
// unless the window is a control, whose widget scrolls itself.
void WindowMakeOwnScrollBars(WindowState* w, const char* className);
// The thickness of the window's own bar (SB_HORZ: its height, SB_VERT: its
// width); 0 when it has none.
int WindowOwnScrollBarThickness(const WindowState* w, int bar);
// Puts the bars along the bottom and right edges of the window.
void WindowPlaceOwnScrollBars(WindowState* w);
// The record of a window's own bar (SB_HORZ, SB_VERT); null for SB_CTL and
// unknown windows.
WindowState::OwnScrollBar* WindowOwnScrollBarOf(HWND window, int bar);
// The widget of a scroll bar control (SB_CTL); null otherwise.
QScrollBar* ScrollBarWidgetOf(HWND window, int bar);

// ---- Painting (WindowPaint.cpp) ----

// A Qt rectangle as a RECT (right and bottom exclusive).
RECT WindowRectOf(const QRect& r);

// The window's backing image and widget; null for an unknown handle.
QImage* WindowBackingImage(HWND hwnd);
QWidget* WindowWidget(HWND hwnd);

// The window a widget stands for; null when it stands for none.
HWND WindowFromWidget(QWidget* widget);

// Pushes the backing image (the whole client area when rect is null) to the
// screen now.
void WindowFlush(HWND hwnd, const RECT* rect);

// The clip region of the paint under way in BeginPaint, null outside one.
const QRegion* WindowPaintRegion(HWND hwnd);

// Hooks of the drawing layer: BeginPaint asks begin for the paint's device
// context (hdc stays null when unset) and EndPaint hands it back to end.
void SetPaintDCFactory(HDC (*begin)(HWND, PAINTSTRUCT*), void (*end)(HWND, const PAINTSTRUCT*));

// Hook of the drawing layer that fills a rectangle of a device context with
// a brush (FillRect's shape), used by DefWindowProc for WM_ERASEBKGND. A
// class background that is a system colour index plus one is filled by the
// window layer itself when no hook or device context is there.
void SetBackgroundFiller(int (*fill)(HDC, const RECT*, HBRUSH));

// Hook of the drawing layer told of each window being destroyed, once its
// messages and timers are gone, so that the device context it keeps for
// the window goes with it.
void SetWindowGoneHook(void (*gone)(HWND));

// Erases the window's paint region with the class background through hdc;
// returns nonzero when it erased.
LRESULT WindowEraseBackground(HWND hwnd, HDC hdc);

// Adds to a window's update region (clipped to its client area) and wakes
// the queue when the window can be painted.
void WindowInvalidateRegion(WindowState* w, const QRegion& region, bool erase);

// A window waiting for WM_PAINT that matches the filter, null when none.
HWND WindowNextToPaint(HWND filter);
// Called wherever a window's own visible flag or its place in the tree
// changes, which can change what IsWindowVisible answers for its
// descendants.
void WindowNoteVisibilityChange();

// ---- Focus, capture, activation (FocusCapture.cpp) ----

// Clears capture, focus and activation that point into a window about to be
// destroyed, sending the messages that go with it.
void WindowLoseStateBeforeDestroy(HWND hwnd);

// The window SetFocus last gave the focus (null for none): the program's
// own record, without the toolkit's focus that GetFocus falls back on.
HWND WindowTrackedFocus();

// Marks a top-level window active (from the window system or ShowWindow),
// sending WM_ACTIVATE to the windows concerned.
void WindowActivate(HWND hwnd, bool active);

// The window that last received mouse input (for cursors).
HWND WindowUnderMouse();
void WindowSetUnderMouse(HWND hwnd);

// ---- Queue (MessageQueue.cpp) ----

// Delivers the queue through the Qt event loop: one posted Qt event stands
// for "messages are waiting" however many were queued.
class QueuePump : public QObject {
 public:
  static QEvent::Type EventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }

 protected:
  bool event(QEvent* event) override;
};

struct MessageQueueState {
  std::mutex lock;
  std::deque<MSG> messages;
  // Mouse and key input that arrived while input was held, in arrival
  // order; queued behind everything else once the hold ends.
  std::vector<MSG> heldInput;
  bool quitPending = false;
  int quitCode = 0;
  std::atomic<bool> pumpScheduled{false};
  QueuePump* pump = nullptr;
  std::once_flag pumpMade;
  // Event-loop level at which Peek/GetMessage is taking Qt's events in
  // itself; the pump leaves the queue to them there.
  int suppressedLevel = -1;
};

// The one queue of the user-interface thread.
MessageQueueState& MessageQueueRecord();

// Appends a message to the queue. A mouse move replaces a mouse move still
// waiting at the end of the queue for the same window, so a slow handler
// sees the latest position. Safe from any thread.
void QueuePost(const MSG& msg, bool coalesceMouseMove);

// Puts messages at the front of the queue, in the given order (characters
// made by TranslateMessage come right after their key).
void QueuePostFront(const std::vector<MSG>& msgs);

// Drops queued messages for a window being destroyed; the key and button
// states follow the dropped input as if it had been taken.
void QueueForgetWindow(HWND hwnd);

// Makes sure the Qt event loop delivers the queue (paint and timer work
// included) soon. Safe from any thread.
void QueueWake();

// Called by PlatformRun when its event loop ended: the quit request it
// answered is spent.
// Only the tests call it; defined in tests/support/probes.
void QueueQuitAnswered();

// Milliseconds since an arbitrary start, the clock of MSG::time.
DWORD QueueClock();

// Nesting count of HoldUserInput.
extern std::atomic<int> g_queueInputHolds;

// ---- Timers (Timers.cpp) ----

// Takes (or with remove false, only looks at) the oldest due timer matching
// the window filter, filling msg as WM_TIMER.
bool TimerTakeDue(HWND filter, bool remove, MSG* msg);

// True when a live timer of hwnd and id has the procedure.
bool TimerHasProc(HWND hwnd, UINT_PTR id, void* proc);

// Kills every timer of a window being destroyed.
void TimersForgetWindow(HWND hwnd);

// ---- Input (InputTranslation.cpp) ----

// Updates the key state GetKeyState reports when an input message leaves
// the queue.
void InputNoteRetrieved(const MSG& msg);

// The screen position of the last mouse input (MSG::pt of posted
// messages). Safe from any thread.
POINT InputLastCursorPos();

// The key states GetKeyState (sync) and GetAsyncKeyState report, the keys
// pressed since the last asynchronous look, and the texts typed by recent
// key presses, found again by their message's token.
struct InputKeyText {
  DWORD token = 0;
  std::u16string text;
};
extern std::array<BYTE, 256> g_inputSyncState;
extern std::array<BYTE, 256> g_inputAsyncState;
extern std::array<bool, 256> g_inputAsyncPressed;
extern std::array<InputKeyText, 256> g_inputKeyTexts;

// Drops the remembered key texts and key states.
// Only the tests call it; defined in tests/support/probes.
void InputReset();

// ---- Tooltips (ToolTips.cpp) ----

// The text of the tooltip shown now; empty when hidden.
std::string& ToolTipShownText();

// ---- Accelerators (Accelerators.cpp) ----

struct AcceleratorRecord {
  std::vector<ACCEL> entries;
};

// The record of a live table; null for an unknown handle.
AcceleratorRecord* AcceleratorLookup(HACCEL table);

// ---- Busy input (BusyInputScope.cpp) ----

// The filter on the application object and what it holds.
class BusyInputFilter : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Delivers the held events to the receivers still alive, in order.
  void Release();

  std::vector<std::function<void()>> cancelCalls;
  std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held;
};

// The filter while a busy scope is open; null otherwise.
BusyInputFilter*& BusyInputActiveFilter();
