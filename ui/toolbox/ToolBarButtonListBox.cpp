/*
 * Shows commands as owner-drawn rows and carries a dragged row to the toolbox by window messages.
 * Item data holds either a command id or a record pointer; Record decides which from the mode
 * flags, and GetRowCommand and GetRowText build on it, so drawing and dragging work the same in
 * both cases. During a drag, Dragging and Dropped convert the point to screen coordinates and let
 * ToolboxUnder decide whether it counts as over the target. The mode flags must match the stored
 * item data before a row is drawn or queried.
 */
#include "ui/toolbox/ToolBarButtonListBox.h"

#include <algorithm>
#include <cstdio>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/WindowHelpers.h"
#include "core/logs/Trace.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "services/resources/ResourceStrings.h"
#include "ui/frame/MainFrame.h"
#include "ui/toolbars/ToolBarImages.h"
#include "ui/toolbox/HCIcons.h"
#include "ui/toolbox/MainToolboxWndBase.h"
#include "ui/toolbox/MenuCommand.h"
#include "ui/toolbox/ToolboxConfig.h"

namespace {

void Fill(HDC dc, int x, int y, int w, int h, COLORREF colour) {
  const RECT r{x, y, x + w, y + h};
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// Packs y into the high word and x into the low word. Masking x keeps a negative value from
// spilling into y: (-1, 5) gives 0x0005FFFF. The receiver has to read both halves as signed 16-bit
// numbers.
LPARAM PackPoint(POINT p) {
  return static_cast<LPARAM>((static_cast<unsigned>(p.y) << 16) |
                             (static_cast<unsigned>(p.x) & 0xFFFF));
}

}  // namespace

// Windows returns the same number for the same string throughout a session, so a receiver that
// registers this text gets a matching message. The static keeps the number after the first call.
UINT CToolBarButtonListBox::HitTestMessage() {
  static const UINT message = RegisterWindowMessage("KESTROVA_7_ICON_HIT_TEST");
  return message;
}

UINT CToolBarButtonListBox::DroppedMessage() {
  static const UINT message = RegisterWindowMessage("KESTROVA_7_ICON_DROPPED");
  return message;
}

UINT CToolBarButtonListBox::CancelDroppedMessage() {
  static const UINT message = RegisterWindowMessage("KESTROVA_7_ICON_CANCEL_DROPPED");
  return message;
}

bool CToolBarButtonListBox::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
  // The rows are drawn here: icon cell and text.
  if (!CDragListBox::Create(style | LBS_OWNERDRAWFIXED, rect, parent, id)) return false;
  SetItemHeight(kRowHeight);
  return true;
}

void CToolBarButtonListBox::SetMenuCommands(const std::vector<const MenuCommand*>& records) {
  ResetContent();
  for (const MenuCommand* record : records) {
    if (!record) continue;
    // The row string can stay empty because drawing takes its text from GetRowText. The row keeps
    // just the record's address, so the record must outlive the row and must not move, as it would
    // when a vector of records grows.
    const int row = AddString("");
    SetItemData(row, reinterpret_cast<LONG_PTR>(record));
  }
}

const MenuCommand* CToolBarButtonListBox::Record(int index) const {
  // Item data is read as a pointer in the three record modes; in plain mode the result is null and
  // callers fall back to the id.
  if (!(menuCommands_ || iconSet_ || textOnly_) || index < 0 || index >= GetCount()) return nullptr;
  return reinterpret_cast<const MenuCommand*>(GetItemData(index));
}

unsigned CToolBarButtonListBox::GetRowCommand(int index) const {
  if (index < 0 || index >= GetCount()) return 0;
  if (const MenuCommand* record = Record(index)) return record->id;
  return static_cast<unsigned>(GetItemData(index));
}

// Tries the record's name, then the program's name for the command, then a placeholder such as
// "<Unknown ID 1234>", so a row is not left blank for an unnamed id.
std::string CToolBarButtonListBox::GetRowText(int index) const {
  if (const MenuCommand* record = Record(index)) return record->name;
  const unsigned command = GetRowCommand(index);
  std::string name = GetCommandName(command, false);
  if (name.empty()) {
    char text[60];
    std::snprintf(text, sizeof text, "<Unknown ID %d>", static_cast<int>(command));
    name = text;
  }
  return name;
}

// ---- The drag.

HWND CToolBarButtonListBox::ToolboxUnder(POINT screen, POINT* client) const {
  HWND frame = frame_;
  HWND toolbox = toolbox_;
  // The two handles fall back separately, so a caller may set one and leave the other to the main
  // frame.
  if (!frame && g_MainFrame) frame = g_MainFrame->GetSafeHwnd();
  if (!toolbox && g_MainFrame && g_MainFrame->GetToolbox())
    toolbox = g_MainFrame->GetToolbox()->GetSafeHwnd();
  if (!frame || !toolbox) return nullptr;
  // The frame's child under the point: the window there, walked up to the
  // frame.
  HWND under = WindowFromPoint(screen);
  while (under && ::GetParent(under) != frame) under = ::GetParent(under);
  // The toolbox must be a grandchild of the frame, its parent being the frame child reached by the
  // walk. A point beside the toolbox but inside that parent still counts, so the local coordinates
  // can be negative or beyond its size. Outside the frame the walk ends at null.
  if (!under || under != ::GetParent(toolbox)) return nullptr;
  POINT local = screen;
  ScreenToClient(toolbox, &local);
  if (client) *client = local;
  return toolbox;
}

bool CToolBarButtonListBox::BeginDrag(POINT point) {
  TraceMsg("start drag");
  CDragListBox::BeginDrag(point);
  return true;
}

UINT CToolBarButtonListBox::Dragging(POINT point) {
  POINT screen = point;
  ClientToScreen(GetSafeHwnd(), &screen);
  POINT local{};
  if (HWND toolbox = ToolboxUnder(screen, &local))
    ::SendMessage(toolbox, HitTestMessage(), 0, PackPoint(local));
  // The copy cursor is returned wherever the point is, over the toolbox or not.
  return DL_COPYCURSOR;
}

void CToolBarButtonListBox::Dropped(int sourceIndex, POINT point) {
  POINT screen = point;
  ClientToScreen(GetSafeHwnd(), &screen);
  POINT local{};
  HWND toolbox = ToolboxUnder(screen, &local);
  if (!toolbox) return;
  // The command travels in WPARAM and the toolbox-relative point in LPARAM. When drops are
  // refused, the cancel message follows the message box, so the toolbox can end the state its hit
  // tests began.
  if (dropsAllowed_) {
    ::SendMessage(toolbox, DroppedMessage(), static_cast<WPARAM>(GetRowCommand(sourceIndex)),
                  PackPoint(local));
    return;
  }
  AppMessageBox(TranslateText(GetResString(kStrUseHighColourOptions)), nullptr,
                MB_OK | MB_ICONWARNING);
  ::SendMessage(toolbox, CancelDroppedMessage(), 0, 0);
}

void CToolBarButtonListBox::OnLButtonDown(UINT keys, POINT point) {
  const int before = GetCurSel();
  CDragListBox::OnLButtonDown(keys, point);
  const int after = GetCurSel();
  // The base class has handled the press by now, so comparing the selection before and after shows
  // whether it moved. Pressing the row already chosen, or no row, sends nothing.
  if (after == before || after < 0) return;
  HWND parent = ::GetParent(GetSafeHwnd());
  if (parent)
    ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(GetSafeHwnd()), LBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

// ---- Drawing.

void CToolBarButtonListBox::DrawItem(DRAWITEMSTRUCT* item) {
  // Windows passes an item id of -1 when an empty list has to show focus; there is no row to draw
  // then.
  if (!item || item->itemID == static_cast<UINT>(-1)) return;
  const int index = static_cast<int>(item->itemID);
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  // A full draw of a selected row paints the plain row first and the highlighted one over it. A
  // change of selection or focus alone paints once, in the row's current state.
  if (item->itemAction & ODA_DRAWENTIRE) {
    DrawRow(item->hDC, item->rcItem, index, false);
    if (selected) DrawRow(item->hDC, item->rcItem, index, true);
  } else {
    DrawRow(item->hDC, item->rcItem, index, selected);
  }
  if (item->itemState & ODS_FOCUS) {
    RECT frame = item->rcItem;
    frame.left += 1;
    frame.top += 1;
    frame.right -= 1;
    frame.bottom -= 1;
    FrameRect(item->hDC, &frame, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  }
}

void CToolBarButtonListBox::DrawRow(HDC dc, const RECT& r, int index, bool selected) const {
  const bool cell = !(iconSet_ || textOnly_);
  RECT back = r;
  // In plain mode the highlight starts right of the icon cell, which paints its own background
  // below.
  if (cell) back.left += 24;
  HBRUSH brush = CreateSolidBrush(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  FillRect(dc, &back, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  const unsigned command = GetRowCommand(index);
  int textLeft = r.left + 26;
  if (iconSet_) {
    int iconWidth = 0;
    if (HCIcon* icon = TheHCIcons().FindById(command)) {
      icon->DrawAt(dc, r.left + 1, r.top + 1);
      iconWidth = icon->width;
    }
    // The text follows the icon's real width: a 16-pixel icon puts it 20 pixels in, a missing icon
    // 4.
    textLeft = r.left + iconWidth + 4;
    if (groupColumn_) {
      RECT group{r.right - 150, r.top, r.right, r.bottom};
      const std::string name = CurrentToolboxConfig().GetFirstGroup(static_cast<int>(command));
      DrawText(dc, name.c_str(), -1, &group, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
  } else if (textOnly_) {
    textLeft = 2;
  } else {
    const int x = r.left;
    const int y = r.top;
    // The raised cell is 23 by 22 pixels: white along the top and left, black along the outer
    // right and bottom, dark grey just inside those, and a light grey face of 20 by 19. The later
    // fills overwrite the corners they share, so their order shapes the bevel.
    Fill(dc, x, y, 22, 1, RGB(255, 255, 255));
    Fill(dc, x, y, 1, 21, RGB(255, 255, 255));
    Fill(dc, x + 22, y, 1, 22, RGB(0, 0, 0));
    Fill(dc, x, y + 21, 23, 1, RGB(0, 0, 0));
    Fill(dc, x + 21, y, 1, 20, RGB(128, 128, 128));
    Fill(dc, x, y + 20, 21, 1, RGB(128, 128, 128));
    Fill(dc, x + 1, y + 1, 20, 19, RGB(192, 192, 192));
    TheToolBarImages().DrawImage(dc, x + 3, y + 3, static_cast<int>(command), true);
  }
  const std::string text = GetRowText(index) + std::string(50, ' ');
  RECT area{textLeft, r.top, r.right, r.bottom};
  DrawText(dc, text.c_str(), -1, &area, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}
