// Qt's mouse, wheel and keyboard events turned into the window messages a
// message loop retrieves. Platform layer only.
//
// Mouse messages carry client coordinates in lParam and MK_ flags in
// wParam; they go to the capture window when there is one, else to the
// window under the mouse, which first gets WM_SETCURSOR. WM_MOUSEWHEEL
// carries the turn (WHEEL_DELTA per notch) in the high word of wParam and
// screen coordinates in lParam. Key messages carry VK_ codes in wParam and
// in lParam the repeat count (1), the scan code (as far as the platform
// gives it), the extended-key bit, the Alt context bit of system keys, the
// previous-state and the transition bits. The text a key types is kept with
// its message for TranslateMessage, which queues one WM_CHAR per UTF-16
// code unit.
#pragma once

#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinTypes.h"

class QWidget;
class QMouseEvent;
class QWheelEvent;
class QKeyEvent;
class QTabletEvent;

void InputFromMouse(HWND hwnd, QWidget* widget, QMouseEvent* event);
void InputFromWheel(HWND hwnd, QWidget* widget, QWheelEvent* event);
void InputFromKey(HWND hwnd, QKeyEvent* event);
// Posts WT_PACKET for a tablet's press, release or move; the event is left
// unaccepted, so that Qt makes the mouse events of the pen as well.
void InputFromTablet(HWND hwnd, QWidget* widget, QTabletEvent* event);
// A key press handled at once rather than queued: offers its key-down
// message for the window (WM_SYSKEYDOWN for Alt keys) to offer, while
// GetKeyState answers the Shift, Ctrl and Alt the event was pressed with.
// True when offer took the message; false for a release, a key without a
// code or no offer.
bool InputOfferKeyNow(HWND hwnd, QKeyEvent* event, bool (*offer)(MSG* msg));

// The VK_ code of a Qt key (0 when it has none); keypad tells keys of the
// numeric keypad.
int VirtualKeyFromQt(int qtKey, bool keypad);
// The Qt key of a VK_ code (0 when it has none), the inverse of
// VirtualKeyFromQt for each key's unshifted form; keypad, when given, is
// set for the keys of the numeric keypad.
int QtKeyFromVirtualKey(int vk, bool* keypad = nullptr);
