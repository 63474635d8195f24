// The trackbar (slider) control: its window class name, messages and the
// scroll codes it reports, with the numbers the program's code relies on.
//
// A template widget QSlider with a control id becomes a trackbar control of
// its dialog. When the user moves it, it sends its dialog WM_HSCROLL (a
// horizontal slider) or WM_VSCROLL (a vertical one) with MAKEWPARAM(code,
// position) and its own handle in lParam; the slider has moved already when
// the message arrives. Range and position set through the messages below
// send nothing.
#pragma once

#include "platform/windows/WinMessages.h"

constexpr const char* TRACKBAR_CLASS = "msctls_trackbar32";

// Style of a vertical slider (the default is horizontal).
constexpr DWORD TBS_VERT = 0x0002;

constexpr UINT TBM_GETPOS = WM_USER;
constexpr UINT TBM_GETRANGEMIN = WM_USER + 1;
constexpr UINT TBM_GETRANGEMAX = WM_USER + 2;
constexpr UINT TBM_SETPOS = WM_USER + 5;       // wParam redraw, lParam the position
constexpr UINT TBM_SETRANGE = WM_USER + 6;     // wParam redraw, lParam low word min, high max
constexpr UINT TBM_SETRANGEMIN = WM_USER + 7;  // wParam redraw, lParam the minimum
constexpr UINT TBM_SETRANGEMAX = WM_USER + 8;  // wParam redraw, lParam the maximum

constexpr WORD TB_LINEUP = 0;
constexpr WORD TB_LINEDOWN = 1;
constexpr WORD TB_PAGEUP = 2;
constexpr WORD TB_PAGEDOWN = 3;
constexpr WORD TB_THUMBPOSITION = 4;
constexpr WORD TB_THUMBTRACK = 5;
constexpr WORD TB_TOP = 6;
constexpr WORD TB_BOTTOM = 7;
constexpr WORD TB_ENDTRACK = 8;
