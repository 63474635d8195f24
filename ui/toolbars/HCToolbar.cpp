/*
 * Builds the bar's buttons from the shared icon table, lays them out, paints them and turns mouse
 * input into commands or a new button order. Build copies the matching icons into icons_ and
 * points buttons_ at those copies in display order; layout, hit testing, painting and the command
 * states all work through buttons_. Rebuild replaces the copies, so icon pointers taken before it
 * are no longer valid, and button indexes kept across it are checked against the count before use.
 * OnUpdateCmdUI lets the frame's handlers set the state words and repaints when one changes.
 */
#include "ui/toolbars/HCToolbar.h"

#include <algorithm>

#include "core/AppMessageBox.h"
#include "core/DrawingHelpers.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "editor/LayoutEditor.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/framework/FrameWnd.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/ToolTips.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "services/resources/ResourceCursors.h"
#include "services/resources/ResourceStrings.h"
#include "ui/toolbars/HCToolbarSet.h"
#include "ui/toolbox/HCIcons.h"
#include "ui/toolbox/HCToolBarSorter.h"
#include "ui/toolbox/ToolboxConfig.h"
#include "ui/toolbox/ToolboxEditing.h"

namespace {

// The cursor of an Alt-drag.
constexpr unsigned kDragCursor = 21;

void FillColour(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// Alt is not among the key flags of a mouse message, so it is asked for here. The first call gives
// the state as of the last message read, the second the state at this moment; either one counts.
bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) || (GetAsyncKeyState(key) & 0x8000); }

// One grip dot at (x, y).
void GripDot(HDC dc, int x, int y) {
  FillColour(dc, RECT{x, y, x + 2, y + 2}, RGB(250, 250, 250));
  FillColour(dc, RECT{x + 1, y + 1, x + 3, y + 3}, RGB(184, 184, 184));
  SetPixel(dc, x + 1, y + 1, RGB(225, 225, 225));
}

}  // namespace

// Changes just the disabled bit, so a checked button keeps its mark: 0x10000 becomes 0x50000 when
// disabled and 0x10000 again when enabled.
void CToolBarCmdUIHC::Enable(bool on) {
  CCmdUI::Enable(on);
  const DWORD state = bar_.GetCommandState(m_nID);
  bar_.SetCommandState(m_nID, on ? (state & ~HCIcon::kDisabled) : (state | HCIcon::kDisabled));
}

// Any nonzero check value, the indeterminate 2 included, sets the one checked bit; there is no
// third state.
void CToolBarCmdUIHC::SetCheck(int check) {
  CCmdUI::SetCheck(check);
  const DWORD state = bar_.GetCommandState(m_nID);
  bar_.SetCommandState(m_nID, check ? (state | HCIcon::kChecked) : (state & ~HCIcon::kChecked));
}

// Windows gives the same number to everyone who registers this string, so other windows can ask a
// window whether it is such a bar without knowing its class.
UINT CHCToolbar::IsHCToolbarMessage() {
  static const UINT message = RegisterWindowMessage("WM_IS_HCTOOLBAR");
  return message;
}

CHCToolbar::CHCToolbar() { IsHCToolbarMessage(); }

CHCToolbar::~CHCToolbar() {
  // The window goes while this object is still a CHCToolbar, so its last messages reach this
  // class's WindowProc with the members intact.
  if (GetSafeHwnd()) DestroyWindow();
  if (offscreen_) DeleteObject(offscreen_);
}

// The name must be set before Build, which picks the icons by it. The 9 x 9 window is a
// placeholder until a layout gives the bar its size.
bool CHCToolbar::Create(HWND parent, DWORD style, const char* name, UINT id) {
  name_ = name ? name : "";
  if (!CreateEx(0, nullptr, name_.c_str(), style | WS_CHILD, RECT{1, 1, 10, 10}, parent, id))
    return false;
  SetBarStyle(GetBarStyle() | kBarStyles);
  SetBorders(3, 3, 3, 3);
  Build();
  return true;
}

void CHCToolbar::Build() {
  items_.clear();
  icons_.clear();
  buttons_.clear();
  CHCIcons& table = TheHCIcons();
  const ToolboxConfig& config = CurrentToolboxConfig();
  // Each entry's whole group text, then a copy of each entry in the bar's
  // group.
  for (int i = 0; i < table.GetCount(); ++i) {
    // The group text is refreshed in the shared table before the test and the copy, so both follow
    // the current toolbox configuration.
    HCIcon& entry = table[i];
    entry.group = CommandGroupText(config, static_cast<int>(entry.id));
    if (entry.IsInGroup(name_)) icons_.push_back(entry);
  }
  // Pointers into icons_ are taken only once it is full, because a growing vector moves its
  // elements. The sorter then rearranges the pointers while the icons stay in place.
  std::vector<HCIcon*> order;
  for (HCIcon& icon : icons_) order.push_back(&icon);
  CHCToolBarSorter::OrderIcons(name_, order);
  int number = 1;
  for (HCIcon* icon : order) {
    icon->groupStart = icon->groupEnd = false;
    icon->expanded = 1;
    TBITEM item;
    item.id = static_cast<int>(icon->id);
    item.number = number++;
    items_.push_back(item);
  }
  buttons_ = order;
  Layout(false);
}

// States and positions start afresh from the table here, and Build lays out a row; the frame's new
// layout then asks for the direction that fits where the bar is docked.
void CHCToolbar::Rebuild() {
  Build();
  offscreenValid_ = false;
  if (GetSafeHwnd()) InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
  // The frame lays its bars and view out again for the new size.
  if (CFrameWnd* frame = GetDockSite()) frame->RecalcLayout();
}

SIZE CHCToolbar::Layout(bool vertical) {
  vertical_ = vertical;
  int x = vertical ? 1 : kGripRoom;
  int y = vertical ? kGripRoom : 1;
  int largestX = 0;
  int largestY = 0;
  int lastW = 0;
  int lastH = 0;
  for (HCIcon* icon : buttons_) {
    icon->x = x;
    icon->y = y;
    largestX = std::max(largestX, x);
    largestY = std::max(largestY, y);
    lastW = icon->width;
    lastH = icon->height;
    if (vertical)
      y += icon->height + 1;
    else
      x += icon->width + 1;
  }
  // Two 24 x 24 buttons in a row stand at x 14 and 39, so the bar is 39 + 24 + 3 = 66 wide and 1 +
  // 24 + 3 = 28 high.
  barSize_ =
      buttons_.empty() ? SIZE{2, 2} : SIZE{largestX + lastW + 1 + 2, largestY + lastH + 1 + 2};
  if (offscreenSize_.cx != barSize_.cx || offscreenSize_.cy != barSize_.cy) {
    if (offscreen_) DeleteObject(offscreen_);
    offscreen_ = CreateDIBSection32(barSize_.cx, barSize_.cy, nullptr);
    offscreenSize_ = barSize_;
    offscreenValid_ = false;
  }
  return barSize_;
}

// Adds the borders to the bar size: with 3 on each side, 66 x 28 becomes 72 x 34. It also moves
// the buttons, so asking for a size is not free of effects.
SIZE CHCToolbar::CalcFixedLayout(bool, bool horizontal) {
  const RECT b = GetBorders();
  const SIZE size = Layout(!horizontal);
  return SIZE{size.cx + b.left + b.right, size.cy + b.top + b.bottom};
}

SIZE CHCToolbar::CalcDynamicLayout(int, DWORD mode) {
  // Docked at a side, or floating as a column, the bar stands upright.
  const bool horizontal = (mode & LM_HORZ) != 0 || (mode & LM_HORZDOCK) != 0;
  // A vertical dock wins over the horizontal flags when both are set.
  return CalcFixedLayout(false, horizontal && !(mode & LM_VERTDOCK));
}

// Right and bottom edges are outside, so the pixel between two buttons, the gripper and the
// borders all answer -1.
int CHCToolbar::HitTestButton(int x, int y) const {
  for (int i = 0; i < GetButtonCount(); ++i) {
    const RECT r = buttons_[static_cast<std::size_t>(i)]->GetRect();
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return i;
  }
  return -1;
}

// A window set by SetCommandWindow comes first, then the layout editor's work window, then the
// frame the bar is docked in; null when there is none of them, and the command is then not sent.
HWND CHCToolbar::CommandWindow() const {
  if (commandWindow_) return commandWindow_;
  if (g_LayoutEditor && g_LayoutEditor->GetWorkWindow()) return g_LayoutEditor->GetWorkWindow();
  return GetDockSite() ? GetDockSite()->GetSafeHwnd() : nullptr;
}

// SendMessage returns only after the command has run. The disabled bit is not looked at here;
// OnLButtonDown does that before calling.
void CHCToolbar::ExecuteButton(int index) {
  if (index < 0 || index >= GetButtonCount()) return;
  HCIcon& icon = *buttons_[static_cast<std::size_t>(index)];
  if (HWND target = CommandWindow())
    ::SendMessage(target, WM_COMMAND, static_cast<WPARAM>(icon.id), 0);
  icon.state &= ~HCIcon::kChecked;
}

DWORD CHCToolbar::GetCommandState(unsigned id) const {
  for (const HCIcon* icon : buttons_)
    if (icon->id == id) return icon->state;
  return 0;
}

// Changes the first button with this command and does not repaint. A result of 0 means either no
// such button or an old state of 0.
DWORD CHCToolbar::SetCommandState(unsigned id, DWORD state) {
  for (HCIcon* icon : buttons_) {
    if (icon->id != id) continue;
    const DWORD old = icon->state;
    icon->state = state;
    return old;
  }
  return 0;
}

// The moved button lands in front of the target. Dropping it on itself or on its right-hand
// neighbour would change nothing, so both are skipped, as is -1; the drag state is still cleared
// and the bar rebuilt.
void CHCToolbar::DropButton(int source, int target) {
  const int count = GetButtonCount();
  if (source >= 0 && source < count && target != source && target != source + 1 && target >= 0 &&
      target < count) {
    HCIcon* moved = buttons_[static_cast<std::size_t>(source)];
    const float at = buttons_[static_cast<std::size_t>(target)]->ordinal;
    // The new ordinal lies halfway between the target and the button before it, so no other button
    // is renumbered: between 2 and 3 it becomes 2.5, and in front of a first button at 1 it
    // becomes 0.5.
    moved->ordinal =
        target == 0 ? at / 2 : (buttons_[static_cast<std::size_t>(target - 1)]->ordinal + at) / 2;
    std::vector<HCIcon*> order = buttons_;
    std::stable_sort(order.begin(), order.end(),
                     [](const HCIcon* a, const HCIcon* b) { return a->ordinal < b->ordinal; });
    // The order must be saved before Rebuild, which throws away these copies along with their
    // ordinals.
    CHCToolBarSorter sorter;
    sorter.SaveOrder(name_, order);
  }
  dragSource_ = -1;
  dragCommand_ = 0;
  dropMarker_ = RECT{0, 0, 0, 0};
  Rebuild();
}

void CHCToolbar::ResetSorting() {
  CHCToolBarSorter::Reset(name_);
  dragSource_ = -1;
  Rebuild();
}

// The id is a position in the list from SetMemberIds: 8503 picks memberIds_[3]. Ids beyond the end
// of the list answer 0 and change nothing.
unsigned CHCToolbar::OnGroupMemberCommand(UINT id) {
  if (id < kFirstMemberId || id > kLastMemberId) return 0;
  const std::size_t at = id - kFirstMemberId;
  if (at >= memberIds_.size()) return 0;
  const unsigned member = memberIds_[at];
  ToolboxConfig& config = CurrentToolboxConfig();
  // The configuration has to change before Rebuild, since Build reads the group texts from it.
  config.SetGroupRepresentative(static_cast<int>(member),
                                config.GetGroupText(static_cast<int>(member)));
  SaveCurrentToolboxConfig();
  Rebuild();
  return member;
}

std::string CHCToolbar::GetToolTipText(int index) const {
  if (index < 0 || index >= GetButtonCount()) return {};
  std::string tip = GetResStringAfterNewline(buttons_[static_cast<std::size_t>(index)]->id);
  if (tip.size() > 80) tip.resize(80);
  return tip;
}

void CHCToolbar::OnUpdateCmdUI(CFrameWnd* target, bool) {
  if (!target) return;
  std::vector<DWORD> before;
  for (const HCIcon* icon : buttons_) before.push_back(icon->state);
  // Runs over a copy of the items, because a handler may rebuild the bar during the loop. The
  // update record finds its button by command id, so it holds no pointer into the old icons.
  for (const TBITEM& item : std::vector<TBITEM>(items_)) {
    CToolBarCmdUIHC ui(*this, static_cast<UINT>(item.id));
    target->OnCmdMsg(ui.m_nID, CN_UPDATE_COMMAND_UI, &ui, nullptr);
  }
  std::vector<DWORD> after;
  for (const HCIcon* icon : buttons_) after.push_back(icon->state);
  // This runs often, so the bar is repainted only when a state word really differs.
  if (after != before && GetSafeHwnd()) {
    offscreenValid_ = false;
    InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
  }
}

// ---- Drawing.

void CHCToolbar::DrawGripper(HDC dc, const RECT& client) const {
  if (vertical_) {
    // Four dots 5 pixels apart, each 3 wide, span 18 pixels, and starting 9 before the middle
    // centres them: with the middle at 14 they cover 5 to 22.
    const int x0 = (client.left + client.right) / 2 - 9;
    for (int i = 0; i < 4; ++i) GripDot(dc, x0 + 5 * i, 5);
  } else {
    const int y0 = (client.top + client.bottom) / 2 - 9;
    for (int i = 0; i < 4; ++i) GripDot(dc, 5, y0 + 5 * i);
  }
}

void CHCToolbar::DrawBar(HDC dc, const RECT& client) {
  FillColour(dc, client, GetSysColor(COLOR_BTNFACE));
  DrawGripper(dc, client);
  for (const HCIcon* icon : buttons_) icon->Draw(GetSafeHwnd(), dc, 2);
  if (dropMarker_.right > dropMarker_.left) {
    // A dotted line of width 2 along the marker's top edge.
    for (int x = dropMarker_.left; x < dropMarker_.right; x += 2)
      FillColour(dc, RECT{x, dropMarker_.top, x + 1, dropMarker_.top + 2}, RGB(0, 0, 0));
  }
  const COLORREF outline = RGB(160, 160, 160);
  const RECT r{client.left, client.top, client.right, client.bottom - 2};
  FillColour(dc, RECT{r.left, r.top, r.right, r.top + 1}, outline);
  FillColour(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, outline);
  FillColour(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, outline);
  FillColour(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, outline);
}

void CHCToolbar::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(GetSafeHwnd(), &ps);
  const RECT client = GetClientRect();
  // The bitmap serves only when it covers the whole client area; otherwise the bar is drawn
  // straight to the window. The full bar is drawn on each paint either way.
  if (offscreen_ && offscreenSize_.cx >= client.right && offscreenSize_.cy >= client.bottom) {
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, offscreen_);
    DrawBar(memory, client);
    offscreenValid_ = true;
    BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
  } else {
    DrawBar(dc, client);
  }
  EndPaint(GetSafeHwnd(), &ps);
}

void CHCToolbar::RedrawButton(int index) {
  if (index < 0 || index >= GetButtonCount() || !GetSafeHwnd()) return;
  const RECT r = buttons_[static_cast<std::size_t>(index)]->GetRect();
  InvalidateRect(GetSafeHwnd(), &r, FALSE);
}

// ---- The mouse.

void CHCToolbar::OnLButtonDown(WPARAM keys, POINT p) {
  const bool alt = KeyDown(VK_MENU);
  // Alt with Shift has to be tested first, or the plain Shift branch below would take the click.
  if (alt && (keys & MK_SHIFT)) {
    const int answer = AppMessageBox(TranslateText(GetResString(kStrResetSorting)), nullptr,
                                     MB_YESNO | MB_ICONQUESTION);
    if (answer == IDYES) ResetSorting();
    dragSource_ = -1;
    return;
  }
  if (keys & MK_SHIFT) {
    ReleaseCapture();
    return;
  }
  const int index = HitTestButton(p.x, p.y);
  if (index < 0) return;
  if (alt) {
    dragSource_ = index;
    dragCommand_ = buttons_[static_cast<std::size_t>(index)]->id;
    // With the mouse captured, the release reaches this window even outside the bar, and the drag
    // can end.
    SetCapture(GetSafeHwnd());
    return;
  }
  pressPoint_ = p;
  if (pressed_ >= 0 && pressed_ < GetButtonCount()) {
    buttons_[static_cast<std::size_t>(pressed_)]->pressed = false;
    RedrawButton(pressed_);
  }
  HCIcon& icon = *buttons_[static_cast<std::size_t>(index)];
  // A disabled button is left before pressed_ is set, so it neither shows as pressed nor sends its
  // command.
  if (icon.IsDisabled()) return;
  pressed_ = index;
  icon.pressed = true;
  RedrawButton(index);
  ExecuteButton(index);
  icon.pressed = false;
}

void CHCToolbar::OnMouseMove(WPARAM keys, POINT p) {
  const int index = HitTestButton(p.x, p.y);
  if (!(keys & MK_RBUTTON)) {
    if ((keys & MK_LBUTTON) && dragSource_ >= 0) {
      // The marker takes the whole target button, of which DrawBar uses the top edge. It is empty
      // over the dragged button or over no button, and then nothing is drawn.
      dropMarker_ = index >= 0 && index != dragSource_
                        ? buttons_[static_cast<std::size_t>(index)]->GetRect()
                        : RECT{0, 0, 0, 0};
      if (HCURSOR cursor = LoadResCursor(kDragCursor)) SetCursor(cursor);
      InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
    } else if (keys & MK_LBUTTON) {
      if (index >= 0 && g_LayoutEditor)
        g_LayoutEditor->ShowHint(static_cast<int>(buttons_[static_cast<std::size_t>(index)]->id));
    } else {
      pressed_ = -1;
      if (index >= 0 && g_LayoutEditor)
        g_LayoutEditor->ShowHint(static_cast<int>(buttons_[static_cast<std::size_t>(index)]->id));
      SetCursor(LoadCursor(nullptr, IDC_ARROW));
    }
  }
  // RedrawButton ignores -1, so entering or leaving the buttons needs no case of its own.
  if (index != hover_) {
    // The hover background follows the pointer, and so does the tooltip.
    RedrawButton(hover_);
    RedrawButton(index);
    if (index >= 0 && !(keys & MK_LBUTTON))
      ShowToolTipText(GetSafeHwnd(), p, GetToolTipText(index).c_str());
    else
      HideToolTip();
  }
  hover_ = index;
}

void CHCToolbar::OnLButtonUp(POINT p) {
  if (GetCapture() == GetSafeHwnd()) ReleaseCapture();
  // Without a drag there is nothing left to do but repaint, as the command already ran on the
  // press. A drag always goes to DropButton, even when released over no button, because the drag
  // state is cleared there.
  if (dragSource_ < 0) {
    RedrawButton(pressed_);
    return;
  }
  DropButton(dragSource_, HitTestButton(p.x, p.y));
}

LRESULT CHCToolbar::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The number is known only at run time, so it cannot be a case label of the switch.
  if (msg == IsHCToolbarMessage()) return 100;
  switch (msg) {
    case WM_ERASEBKGND:
      // Claims the background is erased: DrawBar fills the whole client area itself, and a
      // separate erase would flicker.
      return 1;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_LBUTTONDOWN:
      OnLButtonDown(wParam, PointFromLParam(lParam));
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(wParam, PointFromLParam(lParam));
      return 0;
    case WM_LBUTTONUP:
      OnLButtonUp(PointFromLParam(lParam));
      return 0;
    case WM_RBUTTONDOWN: {
      POINT at = PointFromLParam(lParam);
      ClientToScreen(GetSafeHwnd(), &at);
      ShowToolbarContextMenu(this, at.x, at.y, name_.c_str());
      return 0;
    }
    case WM_RBUTTONUP:
      return 0;
    default:
      return CControlBar::WindowProc(msg, wParam, lParam);
  }
}
