/*
 * Implements the tab control as a window procedure with its own layout and painting. Each window's
 * tabs, selection and font live in a map keyed by handle, created on the first message and erased
 * at WM_NCDESTROY. Messages that change tabs or font run Layout, which measures the texts and
 * stores one rectangle per tab; Paint and HitTest then work from those rectangles. A mouse press
 * changes the selection before the parent is notified, so the parent can read the new index from
 * its handler.
 */
#include "platform/dialogs/TabControl.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/dialogs/DialogControls.h"
#include "platform/framework/SpinButtonCtrl.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/gdi/WindowDC.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"

namespace {

constexpr int kStripHeight = 22;
// Added once to each text's width, so centred text has about 8 pixels on either side.
constexpr int kTabPadding = 16;
constexpr int kFirstTabX = 2;

// param is the caller's own value, stored and handed back without being interpreted.
struct Tab {
  std::string text;
  LPARAM param = 0;
};

// rects runs parallel to tabs and is stale after any change to them until Layout runs. selected is
// -1 exactly when there are no tabs. The font is borrowed: the control never deletes it.
struct TabState {
  std::vector<Tab> tabs;
  std::vector<RECT> rects;
  int selected = -1;
  HFONT font = nullptr;
};

// References into a std::map survive the insertion of other entries, so a state held by one
// message stays valid if another tab control is created meanwhile.
std::map<HWND, TabState>& States() {
  static std::map<HWND, TabState> states;
  return states;
}

// Places the tabs side by side from x = 2. Texts measuring 30 and 50 pixels give tabs from 2 to 48
// and from 48 to 114.
void Layout(HWND hwnd, TabState& state) {
  state.rects.clear();
  HDC dc = GetDC(hwnd);
  HGDIOBJ old =
      dc ? SelectObject(dc, state.font ? state.font : GetStockObject(DEFAULT_GUI_FONT)) : nullptr;
  int x = kFirstTabX;
  for (const Tab& tab : state.tabs) {
    // An estimate of 7 pixels per byte stands in when there is no device context, so tabs still
    // get usable rectangles: a four-letter text gives 28 + 16 = 44.
    SIZE size{static_cast<LONG>(tab.text.size() * 7), 14};
    if (dc) GetTextExtentPoint32(dc, tab.text.c_str(), static_cast<int>(tab.text.size()), &size);
    const int width = size.cx + kTabPadding;
    state.rects.push_back(RECT{x, 2, x + width, kStripHeight});
    x += width;
  }
  if (dc) {
    // The previous font goes back in before the context is released.
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
  }
  InvalidateRect(hwnd, nullptr, TRUE);
}

// Fills the whole client area, then draws the line and the tabs over it. The order matters,
// because the selected tab has to cover its part of the line.
void Paint(HWND hwnd, TabState& state) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  RECT client{};
  GetClientRect(hwnd, &client);
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &client, face);
  HBRUSH shadow = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
  HBRUSH light = CreateSolidBrush(GetSysColor(COLOR_BTNHIGHLIGHT));
  // The line under the tabs, broken under the selected one.
  RECT line{0, kStripHeight - 1, client.right, kStripHeight};
  FillRect(dc, &line, shadow);
  HGDIOBJ oldFont = SelectObject(dc, state.font ? state.font : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  for (std::size_t i = 0; i < state.tabs.size() && i < state.rects.size(); ++i) {
    RECT r = state.rects[i];
    const bool selected = static_cast<int>(i) == state.selected;
    // Unselected tabs start 2 pixels lower, which makes the selected one stand out.
    if (!selected) r.top += 2;
    HBRUSH fill = selected ? light : face;
    // The line occupies the row at y = 21. The selected body reaches down to 22 and hides it; the
    // others stop at 21 and leave it visible.
    RECT body{r.left, r.top, r.right, selected ? kStripHeight : kStripHeight - 1};
    FillRect(dc, &body, fill);
    RECT edge{r.left, r.top, r.left + 1, body.bottom};
    FillRect(dc, &edge, shadow);
    edge = RECT{r.right - 1, r.top, r.right, body.bottom};
    FillRect(dc, &edge, shadow);
    edge = RECT{r.left, r.top, r.right, r.top + 1};
    FillRect(dc, &edge, shadow);
    RECT text = body;
    DrawText(dc, state.tabs[i].text.c_str(), static_cast<int>(state.tabs[i].text.size()), &text,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  // The borrowed font is deselected before painting ends; the brushes were passed to FillRect and
  // never selected, so they can be deleted directly.
  SelectObject(dc, oldFont);
  DeleteObject(face);
  DeleteObject(shadow);
  DeleteObject(light);
  EndPaint(hwnd, &ps);
}

// Right and bottom edges are exclusive, so with tabs at 2 to 48 and 48 to 114, x = 48 belongs to
// the second tab alone.
int HitTest(const TabState& state, POINT p) {
  for (std::size_t i = 0; i < state.rects.size(); ++i) {
    const RECT& r = state.rects[i];
    if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom)
      return static_cast<int>(i);
  }
  return -1;
}

// The header lives on the stack, which works because SendMessage returns only after the parent has
// handled it. The parent must not keep the pointer.
void Notify(HWND hwnd, UINT code) {
  NMHDR header{hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd)), code};
  if (HWND parent = GetParent(hwnd))
    SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID(hwnd)),
                reinterpret_cast<LPARAM>(&header));
}

LRESULT TabProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto& states = States();
  // Handled ahead of the lookup below, which would otherwise create a fresh entry for a window
  // that is going away.
  if (msg == WM_NCDESTROY) {
    states.erase(hwnd);
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }
  TabState& state = states[hwnd];
  const int count = static_cast<int>(state.tabs.size());
  switch (msg) {
    // Claims the background is erased, since Paint covers the whole client area; this avoids
    // flicker.
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Paint(hwnd, state);
      return 0;
    case WM_SETFONT:
      state.font = reinterpret_cast<HFONT>(wParam);
      Layout(hwnd, state);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(state.font);
    case TCM_GETITEMCOUNT:
      return count;
    case TCM_INSERTITEM: {
      const auto* item = reinterpret_cast<const TCITEM*>(lParam);
      if (!item) return -1;
      // An index past the end appends, and one that is negative as an int inserts at the front.
      const int at = std::clamp(static_cast<int>(wParam), 0, count);
      Tab tab;
      if ((item->mask & TCIF_TEXT) && item->pszText) tab.text = item->pszText;
      if (item->mask & TCIF_PARAM) tab.param = item->lParam;
      state.tabs.insert(state.tabs.begin() + at, tab);
      // Keeps the same tab selected when one is inserted at or before it: selection 1 with an
      // insert at 0 becomes 2. The first tab added to an empty control becomes selected.
      if (state.selected >= at) ++state.selected;
      if (state.selected < 0) state.selected = 0;
      Layout(hwnd, state);
      return at;
    }
    case TCM_SETITEM:
    case TCM_GETITEM: {
      auto* item = reinterpret_cast<TCITEM*>(lParam);
      const int index = static_cast<int>(wParam);
      if (!item || index < 0 || index >= count) return FALSE;
      Tab& tab = state.tabs[static_cast<std::size_t>(index)];
      if (msg == TCM_SETITEM) {
        if ((item->mask & TCIF_TEXT) && item->pszText) tab.text = item->pszText;
        if (item->mask & TCIF_PARAM) tab.param = item->lParam;
        Layout(hwnd, state);
        return TRUE;
      }
      // cchTextMax counts bytes including the terminator, so a buffer of 5 receives "Opti" from
      // "Options".
      if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0) {
        const std::size_t n =
            std::min(tab.text.size(), static_cast<std::size_t>(item->cchTextMax - 1));
        std::memcpy(item->pszText, tab.text.data(), n);
        item->pszText[n] = '\0';
      }
      if (item->mask & TCIF_PARAM) item->lParam = tab.param;
      return TRUE;
    }
    case TCM_DELETEITEM: {
      const int index = static_cast<int>(wParam);
      if (index < 0 || index >= count) return FALSE;
      state.tabs.erase(state.tabs.begin() + index);
      // With three tabs and selection 2, deleting tab 0 or tab 2 gives selection 1. Deleting a
      // selected tab that is not the last keeps the index, so its right neighbour becomes
      // selected. The parent is not notified.
      if (state.selected > index || state.selected >= static_cast<int>(state.tabs.size()))
        --state.selected;
      if (state.tabs.empty()) state.selected = -1;
      Layout(hwnd, state);
      return TRUE;
    }
    case TCM_DELETEALLITEMS:
      state.tabs.clear();
      state.selected = -1;
      Layout(hwnd, state);
      return TRUE;
    case TCM_GETITEMRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      const int index = static_cast<int>(wParam);
      if (!rect || index < 0 || index >= static_cast<int>(state.rects.size())) return FALSE;
      *rect = state.rects[static_cast<std::size_t>(index)];
      return TRUE;
    }
    case TCM_GETCURSEL:
      return state.selected;
    case TCM_SETCURSEL: {
      const int previous = state.selected;
      const int index = static_cast<int>(wParam);
      // An index out of range leaves the selection unchanged.
      if (index < 0 || index >= count) return -1;
      state.selected = index;
      InvalidateRect(hwnd, nullptr, TRUE);
      return previous;
    }
    case TCM_HITTEST: {
      const auto* p = reinterpret_cast<const POINT*>(lParam);
      return p ? HitTest(state, *p) : -1;
    }
    case WM_LBUTTONDOWN: {
      const int hit = HitTest(state, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      // Pressing the selected tab or the empty part of the strip does nothing. state is not
      // touched after Notify, whose handler may run any parent code.
      if (hit >= 0 && hit != state.selected) {
        state.selected = hit;
        InvalidateRect(hwnd, nullptr, TRUE);
        Notify(hwnd, TCN_SELCHANGE);
      }
      return 0;
    }
    // Sent for every release over the control, whether or not it is on a tab.
    case WM_LBUTTONUP:
      Notify(hwnd, NM_CLICK);
      return 0;
    case WM_RBUTTONUP:
      Notify(hwnd, NM_RCLICK);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

bool RegisterTabControlClass() {
  static bool registered = false;
  if (registered) return true;
  WNDCLASS wc{};
  wc.lpfnWndProc = &TabProc;
  wc.lpszClassName = kTabControlClass;
  wc.hCursor = nullptr;
  registered = RegisterClass(&wc) != 0;
  // Registration also fails when the class name is already taken, so an existing class counts as
  // success. A real failure is not remembered, and the next call tries again.
  if (!registered) {
    WNDCLASS existing{};
    registered = GetClassInfo(nullptr, kTabControlClass, &existing) != FALSE;
  }
  return registered;
}

int TabControlStripHeight() { return kStripHeight; }
