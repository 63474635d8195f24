#include "ui/toolbox/HCMainToolboxWnd.h"

#include <algorithm>

#include "core/logs/Trace.h"
#include "editor/LayoutEditor.h"
#include "platform/framework/FrameWnd.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "services/resources/ResourceStrings.h"
#include "ui/toolbox/HCFlyoutWnd.h"
#include "ui/toolbox/HCIcons.h"
#include "ui/toolbox/MainToolboxWnd.h"
#include "ui/toolbox/ToolBarButtonListBox.h"
#include "ui/toolbox/ToolboxConfig.h"

namespace {

void FillColour(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

std::string FirstName(const std::string& group) { return group.substr(0, group.find(';')); }

// Icons the table has no picture for can get no button.
void RemoveIconsWithoutPicture(ToolboxConfig& config, const CHCIcons& table) {
  config.icons.erase(std::remove_if(config.icons.begin(), config.icons.end(),
                                    [&](const ToolboxIcon& icon) {
                                      const HCIcon* entry =
                                          table.FindById(static_cast<unsigned>(icon.id));
                                      return !entry || !entry->HasBitmap();
                                    }),
                     config.icons.end());
}

}  // namespace

void CToolBoxCmdUIHC::Enable(bool on) {
  CCmdUI::Enable(on);
  const DWORD state = box_.GetCommandState(m_nID);
  box_.SetCommandState(m_nID, on ? (state & ~HCIcon::kDisabled) : (state | HCIcon::kDisabled));
}

void CToolBoxCmdUIHC::SetCheck(int check) {
  CCmdUI::SetCheck(check);
  const DWORD state = box_.GetCommandState(m_nID);
  box_.SetCommandState(m_nID, check ? (state | HCIcon::kChecked) : (state & ~HCIcon::kChecked));
}

// The messages are the classic toolbox's and the command icon list's.
UINT CHCMainToolboxWnd::DoFlyoutMessage() { return CMainToolboxWnd::DoFlyoutMessage(); }

UINT CHCMainToolboxWnd::IconHitTestMessage() { return CToolBarButtonListBox::HitTestMessage(); }

UINT CHCMainToolboxWnd::IconDroppedMessage() { return CToolBarButtonListBox::DroppedMessage(); }

UINT CHCMainToolboxWnd::IconCancelDroppedMessage() {
  return CToolBarButtonListBox::CancelDroppedMessage();
}

CHCMainToolboxWnd::CHCMainToolboxWnd() {
  RemoveIconsWithoutPicture(CurrentToolboxConfig(), TheHCIcons());
}

CHCMainToolboxWnd::~CHCMainToolboxWnd() {
  flyout_.reset();
  retired_.reset();
  if (GetSafeHwnd()) {
    if (timerId_) KillTimer(GetSafeHwnd(), timerId_);
    DestroyWindow();
  }
  if (offscreen_) DeleteObject(offscreen_);
}

bool CHCMainToolboxWnd::Create(CFrameWnd* parent, DWORD style, const char* title) {
  if (!parent || !parent->GetSafeHwnd()) return false;
  if (!CreateEx(0, nullptr, title ? title : "", style | WS_CHILD, RECT{1, 1, 65, 400},
                parent->GetSafeHwnd(), kControlId))
    return false;
  SetBarStyle(GetBarStyle() | kBarStyles);
  Make();
  DoFlyoutMessage();
  IconHitTestMessage();
  IconDroppedMessage();
  IconCancelDroppedMessage();
  timerId_ = SetTimer(GetSafeHwnd(), kTimerId, kTimerPeriod, nullptr);
  return true;
}

TBITEM CHCMainToolboxWnd::GetItem(int index) const {
  if (index >= 0 && index < GetItemCount()) return items_[static_cast<std::size_t>(index)];
  return TBITEM{};
}

void CHCMainToolboxWnd::Make() {
  items_.clear();
  ToolboxConfig& config = CurrentToolboxConfig();
  CHCIcons& table = TheHCIcons();
  // The configuration cleaned: icons without a picture and second icons
  // of a command go, every group's members stand together, and the group
  // texts come from the known groups; saved when that changed it.
  const std::string before = config.FormatDefinition();
  RemoveIconsWithoutPicture(config, table);
  config.RemoveDuplicates();
  config.GatherGroups();
  for (ToolboxIcon& icon : config.icons) icon.group = CommandGroupText(config, icon.id);
  if (config.FormatDefinition() != before) config.SaveToolboxDefinition();
  for (int i = 0; i < table.GetCount(); ++i)
    table[i].group = FirstName(CommandGroupText(config, static_cast<int>(table[i].id)));
  // One item per shown icon, numbered from 1.
  config.Number();
  int number = 1;
  for (const ToolboxIcon& icon : config.icons) {
    if (icon.VIndex < 0) continue;
    TBITEM item;
    item.id = icon.id;
    item.number = number++;
    items_.push_back(item);
  }
  BuildButtons();
  layoutValid_ = false;
}

void CHCMainToolboxWnd::BuildButtons() {
  const ToolboxConfig& config = CurrentToolboxConfig();
  const CHCIcons& table = TheHCIcons();
  std::vector<HCIcon> old = std::move(buttons_);
  buttons_.clear();
  for (const TBITEM& item : items_) {
    const HCIcon* entry = table.FindById(static_cast<unsigned>(item.id));
    if (!entry) continue;
    HCIcon button = *entry;
    button.group = FirstName(CommandGroupText(config, item.id));
    button.expanded = config.IsCollapsed(item.id) ? 0 : 1;
    button.shown = config.IsShown(item.id) ? 1 : 0;
    const std::string text = GetCommandMenuText(static_cast<unsigned>(item.id), true);
    if (!text.empty()) button.name = text;
    button.inFlyout = false;
    button.pressed = false;
    // The states the command updates gave stay with their commands.
    for (const HCIcon& was : old)
      if (was.id == button.id) button.state = was.state;
    buttons_.push_back(std::move(button));
  }
  for (HCIcon& button : buttons_) {
    button.groupCount = 0;
    if (button.group.empty()) continue;
    for (const HCIcon& other : buttons_)
      if (other.group == button.group) ++button.groupCount;
  }
}

void CHCMainToolboxWnd::Rebuild() {
  Make();
  CalcToolboxLayout(AvailableHeight());
  if (GetSafeHwnd()) {
    InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
    if (CFrameWnd* frame = GetDockSite()) frame->RecalcLayout();
  }
}

// ---- Layout.

int CHCMainToolboxWnd::AvailableHeight() const {
  HWND source = nullptr;
  if (IsFloating())
    source = GetParent();
  else if (g_LayoutEditor && g_LayoutEditor->GetWorkWindow())
    source = g_LayoutEditor->GetWorkWindow();
  else if (CFrameWnd* frame = GetDockSite())
    source = frame->GetSafeHwnd();
  if (!source) return 0;
  RECT client{};
  ::GetClientRect(source, &client);
  return client.bottom - client.top;
}

SIZE CHCMainToolboxWnd::CalcToolboxLayout(int available) {
  if (layoutValid_ && !wrap_ && layoutHeight_ == available) return barSize_;
  int column = 0;
  int y = 2;
  columns_ = 1;
  int tallest = 0;
  std::string previousGroup;
  int previousCount = 0;
  int restart = -1;
  int lastX = 0;
  int lastW = 0;
  int lastH = 0;
  const int count = GetButtonCount();
  for (int i = 0; i < count; ++i) {
    HCIcon& button = buttons_[static_cast<std::size_t>(i)];
    const int w = button.width;
    const int h = button.height;
    int x = column * (w + 1) + 4;
    button.groupStart = button.groupEnd = false;
    const bool named = !button.group.empty();
    if (button.group != previousGroup &&
        (previousCount >= 2 || (button.groupCount > 1 && button.expanded && named))) {
      button.groupStart = button.groupCount >= 2 && button.expanded && named;
      button.groupEnd = previousCount >= 2;
    }
    previousGroup = button.group;
    previousCount = button.groupCount;
    button.x = x;
    button.y = y;
    if (wrap_ && available > 1 && y + h + 1 > available) {
      ++column;
      y = 2;
      ++columns_;
      x = column * (w + 1) + 4;
      if (named) {
        // The whole group goes to the new column: the layout goes on after
        // the last button of another group before it, unless it went on
        // from there already (a group taller than a column).
        int k = i - 1;
        while (k >= 0 && buttons_[static_cast<std::size_t>(k)].group == button.group) --k;
        if (k >= 0 && k != restart) {
          restart = k;
          previousGroup = buttons_[static_cast<std::size_t>(k)].group;
          previousCount = buttons_[static_cast<std::size_t>(k)].groupCount;
          i = k;
          continue;
        }
      }
      button.x = x;
      button.y = 2;
    } else {
      tallest = std::max(tallest, y);
    }
    y = button.y + h;
    lastX = button.x;
    lastW = w;
    lastH = h;
  }
  barSize_ = count == 0 ? SIZE{2, 0} : SIZE{lastX + 2 + lastW + 1, tallest + lastH + 1};
  layoutValid_ = true;
  layoutHeight_ = available;
  if (offscreenSize_.cx != barSize_.cx || offscreenSize_.cy != barSize_.cy) {
    if (offscreen_) DeleteObject(offscreen_);
    offscreen_ = barSize_.cx > 0 && barSize_.cy > 0
                     ? CreateDIBSection32(barSize_.cx, barSize_.cy, nullptr)
                     : nullptr;
    offscreenSize_ = barSize_;
  }
  return barSize_;
}

SIZE CHCMainToolboxWnd::CalcFixedLayout(bool, bool) { return CalcToolboxLayout(AvailableHeight()); }

SIZE CHCMainToolboxWnd::CalcDynamicLayout(int, DWORD) {
  return CalcToolboxLayout(AvailableHeight());
}

int CHCMainToolboxWnd::HitTestButton(int x, int y, bool* corner, bool forDrop) const {
  if (corner) *corner = false;
  for (int i = 0; i < GetButtonCount(); ++i) {
    const HCIcon& button = buttons_[static_cast<std::size_t>(i)];
    RECT r = button.GetRect();
    if (forDrop) r.bottom += 2;
    if (x < r.left || x >= r.right || y < r.top || y >= r.bottom) continue;
    if (corner && !button.group.empty())
      *corner = x >= r.right - kCornerSize && y >= r.bottom - kCornerSize;
    return i;
  }
  return -1;
}

int CHCMainToolboxWnd::OnToolHitTest(POINT point, RECT* rect) const {
  const int index = HitTestButton(point.x, point.y, nullptr, false);
  if (index < 0) return -1;
  if (rect) *rect = buttons_[static_cast<std::size_t>(index)].GetRect();
  return static_cast<int>(buttons_[static_cast<std::size_t>(index)].id);
}

std::string CHCMainToolboxWnd::GetToolTipText(int index) const {
  if (index < 0 || index >= GetButtonCount()) return {};
  std::string tip = GetResStringAfterNewline(buttons_[static_cast<std::size_t>(index)].id);
  if (tip.size() > 80) tip.resize(80);
  return tip;
}

// ---- Command states.

DWORD CHCMainToolboxWnd::GetCommandState(unsigned id) const {
  for (const HCIcon& button : buttons_)
    if (button.id == id) return button.state;
  return 0;
}

DWORD CHCMainToolboxWnd::SetCommandState(unsigned id, DWORD state) {
  for (HCIcon& button : buttons_) {
    if (button.id != id) continue;
    const DWORD old = button.state;
    button.state = state;
    return old;
  }
  return 0;
}

void CHCMainToolboxWnd::OnUpdateCmdUI(CFrameWnd* target, bool) {
  if (!target) return;
  std::vector<DWORD> before;
  for (const HCIcon& button : buttons_) before.push_back(button.state);
  for (const TBITEM& item : std::vector<TBITEM>(items_)) {
    CToolBoxCmdUIHC ui(*this, static_cast<UINT>(item.id));
    target->OnCmdMsg(ui.m_nID, CN_UPDATE_COMMAND_UI, &ui, nullptr);
  }
  std::vector<DWORD> after;
  for (const HCIcon& button : buttons_) after.push_back(button.state);
  if (after != before && GetSafeHwnd()) InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
  // The columns fill the view's height, but the frame lays its bars out
  // before the view takes its new size: after the window was made taller
  // or shorter the columns are laid out again here, at the next rest.
  if (GetSafeHwnd() && !IsFloating() && layoutValid_ &&
      AvailableHeight() != layoutHeight_) {
    CalcToolboxLayout(AvailableHeight());
    InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
    if (CFrameWnd* frame = GetDockSite()) frame->RecalcLayout();
  }
}

// ---- Drawing.

void CHCMainToolboxWnd::DrawBar(HDC dc, const RECT& client) {
  FillColour(dc, client, GetSysColor(COLOR_BTNFACE));
  for (const HCIcon& button : buttons_) button.Draw(GetSafeHwnd(), dc, 2);
  if (dropMarker_.right > dropMarker_.left) {
    // A dotted line of width 2 along the marker's top edge.
    for (int x = dropMarker_.left; x < dropMarker_.right; x += 2)
      FillColour(dc, RECT{x, dropMarker_.top, x + 1, dropMarker_.top + 2}, RGB(0, 0, 0));
  }
}

void CHCMainToolboxWnd::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(GetSafeHwnd(), &ps);
  const RECT client = GetClientRect();
  if (!layoutValid_ || client.bottom != layoutHeight_) CalcToolboxLayout(AvailableHeight());
  if (offscreen_ && offscreenSize_.cx >= client.right && offscreenSize_.cy >= client.bottom) {
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, offscreen_);
    DrawBar(memory, client);
    BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
  } else {
    // The bar may be laid out taller than the bitmap: the rest is face.
    FillColour(dc, client, GetSysColor(COLOR_BTNFACE));
    if (offscreen_) {
      HDC memory = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(memory, offscreen_);
      DrawBar(memory, RECT{0, 0, offscreenSize_.cx, offscreenSize_.cy});
      BitBlt(dc, 0, 0, offscreenSize_.cx, offscreenSize_.cy, memory, 0, 0, SRCCOPY);
      SelectObject(memory, old);
      DeleteDC(memory);
    } else {
      DrawBar(dc, client);
    }
  }
  EndPaint(GetSafeHwnd(), &ps);
}

void CHCMainToolboxWnd::RedrawButton(int index) {
  if (index < 0 || index >= GetButtonCount() || !GetSafeHwnd()) return;
  const RECT r = buttons_[static_cast<std::size_t>(index)].GetRect();
  InvalidateRect(GetSafeHwnd(), &r, FALSE);
}

void CHCMainToolboxWnd::RedrawReleased(int index) {
  if (index < 0 || index >= GetButtonCount()) return;
  buttons_[static_cast<std::size_t>(index)].pressed = false;
  RedrawButton(index);
}

// ---- Commands and fly-outs.

HWND CHCMainToolboxWnd::CommandWindow() const {
  if (commandWindow_) return commandWindow_;
  if (g_LayoutEditor && g_LayoutEditor->GetWorkWindow()) return g_LayoutEditor->GetWorkWindow();
  return GetDockSite() ? GetDockSite()->GetSafeHwnd() : nullptr;
}

bool CHCMainToolboxWnd::IsCollapsedButton(int index) const {
  if (index < 0 || index >= GetButtonCount()) return false;
  const HCIcon& button = buttons_[static_cast<std::size_t>(index)];
  return !button.group.empty() && button.expanded == 0;
}

void CHCMainToolboxWnd::ExecuteButton(int index) {
  pending_ = false;
  CloseFlyout();
  if (index == -1) index = pressed_;
  if (index < 0 || index >= GetButtonCount()) return;
  HCIcon& button = buttons_[static_cast<std::size_t>(index)];
  const unsigned command = button.id;
  button.state &= ~HCIcon::kChecked;
  if (HWND target = CommandWindow()) ::SendMessage(target, WM_COMMAND, command, 0);
}

void CHCMainToolboxWnd::RetireFlyout() {
  if (!flyout_) return;
  if (HWND window = flyout_->GetSafeHwnd()) {
    if (GetCapture() == window) ReleaseCapture();
    ::ShowWindow(window, SW_HIDE);
  }
  // The object may still be running its own message handling: it is
  // deleted at the next timer tick or fly-out.
  retired_ = std::move(flyout_);
}

void CHCMainToolboxWnd::CloseFlyout() {
  if (!flyout_) return;
  RetireFlyout();
  if (HWND editor = CommandWindow()) UpdateWindow(editor);
}

void CHCMainToolboxWnd::DoFlyout(int index) {
  if (index < 0 || index >= GetButtonCount()) return;
  if (flyout_ && index == hover_) return;
  retired_.reset();
  CloseFlyout();
  RedrawReleased(pressed_);
  pressed_ = index;
  auto flyout = std::make_unique<CHCFlyoutWnd>(index);
  RedrawReleased(index);
  const HCIcon& button = buttons_[static_cast<std::size_t>(index)];
  const RECT r = button.GetRect();
  POINT at{r.right + 1, r.top};
  ClientToScreen(GetSafeHwnd(), &at);
  if (commandWindow_) flyout->SetCommandWindow(commandWindow_);
  if (flyout->Create(this, button.group, at.x, at.y, WS_VISIBLE, ""))
    flyout_ = std::move(flyout);
  pending_ = false;
}

bool CHCMainToolboxWnd::HandleButtonClick(int choice, bool execute, int openingIndex) {
  if (openingIndex >= 0) {
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(GetSafeHwnd(), &cursor);
    if (HitTestButton(cursor.x, cursor.y, nullptr, false) == openingIndex) return false;
  }
  CloseFlyout();
  if (pressed_ < 0) pressed_ = hover_;
  RedrawReleased(pressed_);
  if (pressed_ < 0 || pressed_ >= GetButtonCount() || !execute) return true;
  HCIcon& button = buttons_[static_cast<std::size_t>(pressed_)];
  if (choice >= 0) {
    if (button.IsDisabled()) {
      if (g_LayoutEditor) g_LayoutEditor->ShowHint(7180);
      return true;
    }
    button.pressed = true;
    RedrawButton(pressed_);
    ExecuteButton(pressed_);
  } else if (!(button.state & HCIcon::kChecked)) {
    button.pressed = true;
    RedrawButton(pressed_);
    ExecuteButton(pressed_);
  }
  return true;
}

// ---- Editing operations.

CToolboxEditing CHCMainToolboxWnd::Editing() {
  CToolboxEditing editing(CurrentToolboxConfig(), [this] { Rebuild(); });
  editing.SetContext(contextCommand_, contextButton_);
  return editing;
}

void CHCMainToolboxWnd::ToolboxOperation(int index) {
  if (contextCommand_ == 0) return;
  CToolboxEditing editing = Editing();
  switch (index) {
    case 0:
      editing.DeleteIconOrGroup();
      break;
    case 1:
      editing.ExpandGroup();
      break;
    case 2:
      editing.CollapseGroup();
      break;
    case 3:
      editing.ExpandAllGroups();
      break;
    case 4:
      editing.CollapseAllGroups();
      break;
    case 5:
      editing.DetachGroup();
      break;
    default:
      break;
  }
}
