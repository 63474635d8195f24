/*
 * Create copies the icons of one group, measures their labels, opens the popup, asks the main
 * frame for the command states and lays the icons out. WindowProc then tracks the pointer in
 * selected_, and a press or release over an icon ends in Choose, which closes the fly-out through
 * the owner before it sends WM_COMMAND. icons_, items_ and labels_ are built in the same order and
 * read by one index, so none may be reordered alone.
 */
#include "ui/toolbox/HCFlyoutWnd.h"

#include <algorithm>
#include <cstdlib>

#include "core/DrawingHelpers.h"
#include "core/logs/Trace.h"
#include "editor/LayoutEditor.h"
#include "platform/framework/CmdUI.h"
#include "platform/framework/FrameWnd.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/ScreenMetrics.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"
#include "ui/frame/MainFrame.h"
#include "ui/toolbox/HCIcons.h"
#include "ui/toolbox/HCToolBarSorter.h"
#include "ui/toolbox/MainToolboxWndBase.h"
#include "ui/toolbox/ToolboxConfig.h"
#include "ui/toolbox/ToolboxEditing.h"

namespace {

void FillColour(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// The label of a command: the text after the line feed of its string.
std::string LabelOf(unsigned id) { return GetResStringAfterNewline(id); }

// An update record that writes an icon's state word.
class CToolBoxCmdUIHCF : public CCmdUI {
 public:
  CToolBoxCmdUIHCF(CHCFlyoutWnd& flyout, UINT id) : CCmdUI(id), flyout_(flyout) {}
  // Only the disabled bit is changed, so an icon that is checked stays checked while it is
  // disabled.
  void Enable(bool on) override {
    CCmdUI::Enable(on);
    const DWORD state = flyout_.GetCommandState(m_nID);
    flyout_.SetCommandState(m_nID, on ? (state & ~HCIcon::kDisabled) : (state | HCIcon::kDisabled));
  }
  // Any value but 0 sets the checked bit, so an undetermined check of 2 shows as checked.
  void SetCheck(int check) override {
    CCmdUI::SetCheck(check);
    const DWORD state = flyout_.GetCommandState(m_nID);
    flyout_.SetCommandState(m_nID,
                            check ? (state | HCIcon::kChecked) : (state & ~HCIcon::kChecked));
  }
  // Ignored, so the labels keep the widths that Create measured for the window.
  void SetText(const char*) override {}

 private:
  CHCFlyoutWnd& flyout_;
};

}  // namespace

// The window goes before the font, because Paint selects font_ as long as there is a window to
// paint.
CHCFlyoutWnd::~CHCFlyoutWnd() {
  Delete();
  if (font_) DeleteObject(font_);
}

SIZE CHCFlyoutWnd::WindowSize(int count, int iconWidth, int iconHeight, int widestLabel,
                              bool vertical) {
  const int column = iconWidth + 10;
  // Five icons of 20 x 18 with a widest label of 60 give a column of 30, so the window is 30 + 60
  // + 8 = 98 wide and 5 * 22 + 6 = 116 high.
  if (vertical) return SIZE{column + widestLabel + 8, count * (iconHeight + 4) + 6};
  return SIZE{count * (iconHeight + 4) + 6, iconHeight + 10};
}

// A bottom of 1050 over a work area ending at 1040 moves the window up by 12, to 1038, two pixels
// clear of the edge. A bottom exactly on the edge is left alone.
RECT CHCFlyoutWnd::KeepAboveBottom(RECT r, int workAreaBottom) {
  if (r.bottom > workAreaBottom) {
    const int up = r.bottom - workAreaBottom + 2;
    r.top -= up;
    r.bottom -= up;
  }
  return r;
}

bool CHCFlyoutWnd::Create(CMainToolboxWndBase* owner, const std::string& group, int x, int y,
                          DWORD style, const char* name) {
  TraceMsg("[@freed] Creating %p", static_cast<void*>(this));
  // Kept in screen coordinates for WM_LBUTTONUP, which recognises the release of the opening click
  // by it.
  GetCursorPos(&pressPoint_);
  group_ = group;
  // Without a settings store, or without the setting, the fly-out is vertical.
  vertical_ = !CurrentSettingsStore ||
              CurrentSettingsStore->GetIntDefault("Globals.VerticalFlyouts", 1) != 0;
  // Copies of the group's icons, in their stored order.
  const ToolboxConfig& config = CurrentToolboxConfig();
  CHCIcons& table = TheHCIcons();
  for (int i = 0; i < table.GetCount(); ++i) {
    const std::string text = CommandGroupText(config, static_cast<int>(table[i].id));
    // The group is the text before the first semicolon: "A;B" belongs to "A". Without a semicolon
    // the whole text is compared, and an empty group name matches no icon.
    if (!group.empty() && text.substr(0, text.find(';')) == group) icons_.push_back(table[i]);
  }
  // The pointers are taken only now that icons_ is complete, since a further push_back could move
  // its elements.
  std::vector<HCIcon*> order;
  for (HCIcon& icon : icons_) order.push_back(&icon);
  CHCToolBarSorter::OrderIcons(group, order);
  // Copied into a second vector because the pointers in order still refer to icons_, which may be
  // replaced only afterwards.
  std::vector<HCIcon> sorted;
  for (const HCIcon* icon : order) sorted.push_back(*icon);
  icons_ = std::move(sorted);
  font_ = CreateFont(8, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, DEFAULT_QUALITY, 0,
                     "MS Sans Serif");
  int widest = 0;
  HDC measure = CreateCompatibleDC(nullptr);
  // Measured in the font that Paint uses, otherwise the labels might not fit the window.
  HGDIOBJ oldFont = font_ ? SelectObject(measure, font_) : nullptr;
  for (const HCIcon& icon : icons_) {
    TBITEM item;
    item.id = static_cast<int>(icon.id);
    items_.push_back(item);
    labels_.push_back(LabelOf(icon.id));
    SIZE extent{0, 0};
    GetTextExtentPoint32(measure, labels_.back().c_str(), static_cast<int>(labels_.back().size()),
                         &extent);
    // Eight pixels of margin are part of the widest label here; WindowSize adds its own eight on
    // top.
    widest = std::max(widest, static_cast<int>(extent.cx) + 8);
    TraceMsg("[@Flyout] %s, width %d", labels_.back().c_str(), static_cast<int>(extent.cx) + 8);
  }
  if (oldFont) SelectObject(measure, oldFont);
  DeleteDC(measure);
  // The first icon's size stands for all of them; an empty group counts as 0 x 0.
  const int w = icons_.empty() ? 0 : icons_.front().width;
  const int h = icons_.empty() ? 0 : icons_.front().height;
  iconColumn_ = w + 10;
  rowWidth_ = iconColumn_ + widest + 8;
  const SIZE size = WindowSize(GetIconCount(), w, h, widest, vertical_);
  const RECT r = KeepAboveBottom(RECT{x, y, x + size.cx, y + size.cy}, GetWorkAreaRect().bottom);
  if (!CreateEx(0, nullptr, name ? name : "", style | WS_POPUP | WS_BORDER, r,
                owner ? owner->GetSafeHwnd() : nullptr, 0))
    return false;
  UpdateCommandStates();
  owner_ = owner;
  Layout();
  lastActivity_ = GetTickCount();
  SetTimer(GetSafeHwnd(), kTimerId, 100, nullptr);
  SetCapture(GetSafeHwnd());
  return true;
}

// Icons 18 high in a column get their tops at 4, 25 and 46, a gap of 3 between them. GetItemAt and
// Paint take the rectangles from the icons, so this has to run before either is of use.
void CHCFlyoutWnd::Layout() {
  int offset = 4;
  for (HCIcon& icon : icons_) {
    if (vertical_) {
      icon.SetFlyoutPosition(4, offset);
      offset += icon.height + 3;
    } else {
      icon.SetFlyoutPosition(offset, 4);
      offset += icon.width + 3;
    }
  }
}

TBITEM CHCFlyoutWnd::GetItem(int index) const {
  if (index < 0 || index >= GetItemCount()) return TBITEM{};
  return items_[static_cast<std::size_t>(index)];
}

int CHCFlyoutWnd::GetItemAt(int x, int y) const {
  for (int i = 0; i < GetIconCount(); ++i) {
    RECT r = icons_[static_cast<std::size_t>(i)].GetRect();
    // A row of the column reaches across the window.
    if (vertical_ && GetSafeHwnd()) r.right = GetClientRect().right - 2;
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return i;
  }
  return -1;
}

// An unknown command gives 0, which looks the same as an icon with no state bits set.
DWORD CHCFlyoutWnd::GetCommandState(unsigned id) const {
  for (const HCIcon& icon : icons_)
    if (icon.id == id) return icon.state;
  return 0;
}

// Returns the state the icon had before; 0 also when no icon has the command, in which case
// nothing is changed.
DWORD CHCFlyoutWnd::SetCommandState(unsigned id, DWORD state) {
  for (HCIcon& icon : icons_) {
    if (icon.id != id) continue;
    const DWORD old = icon.state;
    icon.state = state;
    return old;
  }
  return 0;
}

void CHCFlyoutWnd::UpdateCommandStates() {
  CFrameWnd* frame = g_MainFrame;
  if (!frame) return;
  // Walks a copy, so a command handler that changes items_ cannot upset the loop. The handlers
  // call Enable and SetCheck on the record, which write into icons_.
  for (const TBITEM& item : std::vector<TBITEM>(items_)) {
    CToolBoxCmdUIHCF ui(*this, static_cast<UINT>(item.id));
    frame->OnCmdMsg(ui.m_nID, CN_UPDATE_COMMAND_UI, &ui, nullptr);
  }
}

// Can be called more than once: the destructor calls it again, and without a window it stops after
// clearing the icons. The capture and the timer are given up while the window handle still exists.
void CHCFlyoutWnd::Delete() {
  icons_.clear();
  if (!GetSafeHwnd()) return;
  TraceMsg("[@freed] Deleting %p", static_cast<void*>(this));
  if (GetCapture() == GetSafeHwnd()) ReleaseCapture();
  KillTimer(GetSafeHwnd(), kTimerId);
  DestroyWindow();
}

// A window set in commandWindow_ comes first, then the editor's work window, then the main frame;
// null if there is none of them.
HWND CHCFlyoutWnd::CommandWindow() const {
  if (commandWindow_) return commandWindow_;
  if (g_LayoutEditor && g_LayoutEditor->GetWorkWindow()) return g_LayoutEditor->GetWorkWindow();
  return g_MainFrame ? g_MainFrame->GetSafeHwnd() : nullptr;
}

void CHCFlyoutWnd::Choose(int index) {
  // Lets one choice through. A press already chooses, and its release may still arrive before the
  // fly-out has gone.
  if (chosen_) return;
  chosen_ = true;
  // The command and its target are read into locals now, because the members may not outlive
  // CloseFlyout.
  const unsigned id = icons_[static_cast<std::size_t>(index)].id;
  HWND target = CommandWindow();
  // The owner closes (and may delete) the fly-out: nothing of it is used
  // after.
  if (owner_) owner_->CloseFlyout();
  if (target) ::SendMessage(target, WM_COMMAND, static_cast<WPARAM>(id), 0);
}

void CHCFlyoutWnd::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(GetSafeHwnd(), &ps);
  const RECT client = GetClientRect();
  // Drawn off the screen first, then copied.
  HBITMAP buffer = CreateDIBSection32(std::max(1, static_cast<int>(client.right)),
                                      std::max(1, static_cast<int>(client.bottom)), nullptr);
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ oldBitmap = SelectObject(memory, buffer);
  FillColour(memory, client, GetSysColor(COLOR_BTNFACE));
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
  FillColour(memory, RECT{0, 0, client.right, 1}, light);
  FillColour(memory, RECT{0, 0, 1, client.bottom}, light);
  FillColour(memory, RECT{0, client.bottom - 1, client.right, client.bottom}, dark);
  FillColour(memory, RECT{client.right - 1, 0, client.right, client.bottom}, dark);
  SetBkMode(memory, TRANSPARENT);
  HGDIOBJ oldFont = font_ ? SelectObject(memory, font_) : nullptr;
  for (int i = 0; i < GetIconCount(); ++i) {
    const HCIcon& icon = icons_[static_cast<std::size_t>(i)];
    // In a column the selected row gets a white cell, laid down before the icon and label that go
    // on top of it; in a row the icon itself is drawn in its other state.
    if (vertical_) {
      RECT cell = icon.GetRect();
      cell.right = client.right - 2;
      if (i == selected_) FillColour(memory, cell, RGB(255, 255, 255));
      icon.Draw(GetSafeHwnd(), memory, 0);
      RECT text{iconColumn_ + 2, cell.top, cell.right, cell.bottom};
      SetTextColor(memory, GetSysColor(COLOR_MENUTEXT));
      DrawText(memory, labels_[static_cast<std::size_t>(i)].c_str(), -1, &text,
               DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    } else {
      icon.Draw(GetSafeHwnd(), memory, i == selected_ ? 1 : 0);
    }
  }
  if (oldFont) SelectObject(memory, oldFont);
  BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
  // The bitmap has to leave the device context before DeleteObject, which fails on a selected one.
  SelectObject(memory, oldBitmap);
  DeleteDC(memory);
  DeleteObject(buffer);
  EndPaint(GetSafeHwnd(), &ps);
}

LRESULT CHCFlyoutWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_TIMER:
      if (wParam == kTimerId && GetTickCount() - lastActivity_ > kIdleTimeout) {
        // Renewed first, as the owner may delete the fly-out in the call; if it does not, it is
        // asked again two seconds later.
        lastActivity_ = GetTickCount();
        if (owner_) owner_->HandleButtonClick(-1, false, ownerButton_);
      }
      return 0;
    case WM_MOUSEMOVE: {
      lastActivity_ = GetTickCount();
      if (wParam & MK_RBUTTON) return 0;
      const POINT p = PointFromLParam(lParam);
      const int index = GetItemAt(p.x, p.y);
      if (index != selected_) {
        selected_ = index;
        InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
        TraceMsg("[@Flyout] Selected: %d", index);
      }
      // The hint is shown at each movement over an icon, even if the selection has not changed.
      if (index >= 0 && g_LayoutEditor)
        g_LayoutEditor->ShowHint(static_cast<int>(icons_[static_cast<std::size_t>(index)].id));
      return 0;
    }
    case WM_LBUTTONDOWN: {
      if (wParam & MK_SHIFT) {
        ReleaseCapture();
        return 0;
      }
      const POINT p = PointFromLParam(lParam);
      const int index = GetItemAt(p.x, p.y);
      if (index < 0) {
        // A press beside the icons gives up the capture before the owner is told, while the window
        // surely still exists.
        ReleaseCapture();
        if (owner_) owner_->HandleButtonClick(selected_, false, -1);
        return 0;
      }
      // The press itself chooses, without waiting for the release.
      selected_ = index;
      Choose(index);
      return 0;
    }
    case WM_LBUTTONUP: {
      const POINT p = PointFromLParam(lParam);
      if (selected_ < 0) {
        // The release of the click that opened the fly-out keeps it open.
        POINT cursor{};
        // Compared on the screen, like pressPoint_. A shift of up to 2 pixels each way still
        // counts as the opening click; a shift of 3 in either direction reports -1 to the owner.
        GetCursorPos(&cursor);
        if (std::abs(cursor.x - pressPoint_.x) <= 2 && std::abs(cursor.y - pressPoint_.y) < 3)
          return 0;
        ReleaseCapture();
        if (owner_) owner_->HandleButtonClick(-1, false, -1);
        return 0;
      }
      // The icon under the release point is chosen, whatever selected_ says. Over none, only the
      // capture is released and the owner hears nothing.
      const int index = GetItemAt(p.x, p.y);
      ReleaseCapture();
      TraceMsg("Subtool selected: %d", items_[static_cast<std::size_t>(selected_)].id);
      if (index >= 0) Choose(index);
      return 0;
    }
    case WM_RBUTTONDBLCLK:
      return 0;
    default:
      return CWnd::WindowProc(msg, wParam, lParam);
  }
}
