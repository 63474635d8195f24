// Scroll-bar controls: their range and position, and the scroll messages
// they send.
//
// A template widget QScrollBar with a control id becomes a scroll-bar
// control of its dialog (a control window holding the widget). When the
// user moves it, it sends its dialog WM_HSCROLL (a horizontal bar) or
// WM_VSCROLL (a vertical one) with MAKEWPARAM(code, position) and its own
// handle in lParam: SB_LINEUP / SB_LINEDOWN, SB_PAGEUP / SB_PAGEDOWN,
// SB_TOP / SB_BOTTOM, SB_THUMBTRACK while the thumb is dragged and
// SB_THUMBPOSITION when it is let go, each action followed by SB_ENDSCROLL.
// The bar has moved already when the message arrives. Range and position
// set through the functions below send no message. A window made with
// WS_HSCROLL or WS_VSCROLL (other than a control, whose widget scrolls
// itself) has its own bars (SB_HORZ, SB_VERT) along its bottom and right
// edges, outside its client area: they show the range and position the
// program sets and send the window WM_HSCROLL or WM_VSCROLL with the same
// codes and a null lParam; the window moves the bar itself with
// SetScrollPos. User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

// Which bar: a window's own bars, or the window as a scroll-bar control.
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;

// Scroll codes of WM_HSCROLL and WM_VSCROLL.
constexpr WORD SB_LINEUP = 0;
constexpr WORD SB_LINELEFT = 0;
constexpr WORD SB_LINEDOWN = 1;
constexpr WORD SB_LINERIGHT = 1;
constexpr WORD SB_PAGEUP = 2;
constexpr WORD SB_PAGELEFT = 2;
constexpr WORD SB_PAGEDOWN = 3;
constexpr WORD SB_PAGERIGHT = 3;
constexpr WORD SB_THUMBPOSITION = 4;
constexpr WORD SB_THUMBTRACK = 5;
constexpr WORD SB_TOP = 6;
constexpr WORD SB_LEFT = 6;
constexpr WORD SB_BOTTOM = 7;
constexpr WORD SB_RIGHT = 7;
constexpr WORD SB_ENDSCROLL = 8;

// The range of a scroll-bar control (bar SB_CTL); FALSE for another
// window or bar. A position outside the new range is moved inside it.
BOOL SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw);
// Only the tests call it; defined in tests/support/probes.
BOOL GetScrollRange(HWND window, int bar, int* minimum, int* maximum);
// Sets the position, kept inside the range; answers the previous one, 0
// for another window or bar.
int SetScrollPos(HWND window, int bar, int position, BOOL redraw);
// Only the tests call it; defined in tests/support/probes.
int GetScrollPos(HWND window, int bar);

// The dialog layer calls this for every scroll-bar control it makes, so
// that the bar reports the user's moves to its dialog.
void ConnectScrollBarControl(HWND control);
