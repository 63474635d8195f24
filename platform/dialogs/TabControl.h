// The tab control: a row of tabs along the top of its window, each with a
// text, one of them selected. A click on another tab selects it and tells
// the parent with WM_NOTIFY (NMHDR code TCN_SELCHANGE); selecting through
// TCM_SETCURSEL tells nobody. The area below the tabs belongs to the
// windows the owner puts there. Texts are UTF-8. User-interface thread
// only.
#pragma once

#include "platform/windows/WinTypes.h"

constexpr const char* kTabControlClass = "SysTabControl32";

constexpr UINT TCM_GETITEMCOUNT = 0x1304;
constexpr UINT TCM_GETITEM = 0x1305;     // wParam index, lParam TCITEM* (text copied)
constexpr UINT TCM_SETITEM = 0x1306;     // wParam index, lParam TCITEM*
constexpr UINT TCM_INSERTITEM = 0x1307;  // wParam index, lParam TCITEM* -> index, -1
constexpr UINT TCM_DELETEITEM = 0x1308;  // wParam index -> TRUE
constexpr UINT TCM_DELETEALLITEMS = 0x1309;
constexpr UINT TCM_GETITEMRECT = 0x130A;  // wParam index, lParam RECT* -> TRUE
constexpr UINT TCM_GETCURSEL = 0x130B;    // -> index, -1 for none
constexpr UINT TCM_SETCURSEL = 0x130C;    // wParam index -> the previous one
constexpr UINT TCM_HITTEST = 0x130D;      // lParam POINT* (client) -> index, -1

constexpr UINT TCIF_TEXT = 0x0001;
constexpr UINT TCIF_PARAM = 0x0008;

constexpr UINT TCN_SELCHANGE = static_cast<UINT>(-551);
constexpr UINT NM_CLICK = static_cast<UINT>(-2);
constexpr UINT NM_RCLICK = static_cast<UINT>(-5);

struct TCITEM {
  UINT mask;
  DWORD dwState;
  DWORD dwStateMask;
  char* pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
};

// Registers the class (once); true when it is there.
bool RegisterTabControlClass();
// The height of the row of tabs, in pixels.
int TabControlStripHeight();
