/*
 * Turns the tool family list into a column of buttons, places and paints them, and runs the
 * fly-outs that offer a family's other tools. BuildButtons makes a flat command list, and a
 * position in that list is also the image index in the strip, so list, strip and buttons are
 * renewed together. Layout then sets the rectangles that hit testing and painting read. Painting
 * goes through an off-screen bitmap: clearing offscreenValid_ asks Paint to redraw it, clearing
 * layoutValid_ asks it to place the buttons first. A pick in a fly-out comes back through
 * HandleButtonClick, which makes it the button's current tool before ExecuteCommand sends that
 * tool as WM_COMMAND.
 */
#include "ui/toolbox/MainToolboxWnd.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"
#include "core/WindowHelpers.h"
#include "core/logs/Trace.h"
#include "editor/LayoutEditor.h"
#include "platform/framework/FrameWnd.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "ui/toolbars/ToolBarImages.h"
#include "ui/toolbox/FlyoutWnd.h"
#include "ui/toolbox/ToolBarButtonListBox.h"
#include "ui/toolbox/ToolBoxCmdUI.h"
#include "ui/toolbox/ToolboxFamilies.h"

namespace {

void FillColour(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// A null handle or a failed query gives 0 x 0, which SetImages takes as nothing to copy. The sign
// of the height is dropped so that it serves as a row count.
SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP info{};
  if (!bitmap || !GetObject(bitmap, sizeof info, &info)) return SIZE{0, 0};
  return SIZE{info.bmWidth, info.bmHeight < 0 ? -info.bmHeight : info.bmHeight};
}

}  // namespace

// The system gives the same number to everyone who registers this string, so a sender needs the
// string alone. The static keeps it to one registration.
UINT CMainToolboxWnd::DoFlyoutMessage() {
  static const UINT message = RegisterWindowMessage("Kestrova6_DOFLYOUT");
  return message;
}

// The command icon list's message.
UINT CMainToolboxWnd::IconDroppedMessage() { return CToolBarButtonListBox::DroppedMessage(); }

// The load has to come before the save, or the list in memory would replace the stored one unread.
CMainToolboxWnd::CMainToolboxWnd() {
  LoadToolboxSettings();
  TheToolboxFamilies().Save();
}

// The fly-outs go while the toolbox window still exists, and the bitmaps only after it is gone,
// since painting uses them. Destroying the window here lets messages sent meanwhile still reach
// this class's WindowProc.
CMainToolboxWnd::~CMainToolboxWnd() {
  flyout_.reset();
  retired_.reset();
  if (GetSafeHwnd()) {
    if (timerId_) KillTimer(GetSafeHwnd(), timerId_);
    DestroyWindow();
  }
  if (offscreen_) DeleteObject(offscreen_);
  if (images_) DeleteObject(images_);
  if (highlight_) DeleteObject(highlight_);
}

bool CMainToolboxWnd::Create(CFrameWnd* parent, DWORD style, const char* title) {
  if (!parent || !parent->GetSafeHwnd()) return false;
  if (!CreateEx(0, nullptr, title ? title : "", style | WS_CHILD, RECT{1, 1, 65, 400},
                parent->GetSafeHwnd(), kControlId))
    return false;
  SetBarStyle(GetBarStyle() | 0x10F4);
  BuildButtons();
  // Called for the registration alone; the result is not needed here.
  DoFlyoutMessage();
  timerId_ = SetTimer(GetSafeHwnd(), kTimerId, kTimerPeriod, nullptr);
  return true;
}

TBITEM CMainToolboxWnd::GetItem(int index) const {
  TBITEM item;
  if (index >= 0 && index < GetItemCount())
    item.id = commands_[static_cast<std::size_t>(index)].command;
  return item;
}

// Families {10}, {20, 21}, {30} give the entries (10, 1), (20, 2), (21, 2), (30, 3) and three
// buttons with the image indices 0, then 1 and 2, then 3. Their Reset arguments are -1, 1 and 2.
void CMainToolboxWnd::BuildButtons() {
  // The command list, family by family.
  commands_.clear();
  int family = 1;
  for (const CToolFamily& tools : TheToolboxFamilies().GetFamilies()) {
    // A family of more than 99 tools gets no button at all; it is not cut short.
    if (static_cast<int>(tools.size()) <= kMaxCommandsPerFamily) {
      for (unsigned command : tools) {
        TraceMsg("AddFamily %d [%d] = %d", family, static_cast<int>(commands_.size()),
                 static_cast<int>(command));
        commands_.push_back(Entry{static_cast<int>(command), family});
      }
    }
    // The number also advances past a family that was left out. The mouse code uses it less one as
    // the index into the family list, so it must not close up the gap.
    ++family;
  }
  // The strip is made from the command list through GetItem, so the list must be complete by now.
  if (HBITMAP strip = TheToolBarImages().BuildListStrip(*this)) SetImages(strip);
  // The buttons: a new one at every change of family.
  std::vector<Button> old = std::move(buttons_);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  buttons_.clear();
  int last = 0;
  for (int i = 0; i < static_cast<int>(commands_.size()); ++i) {
    const Entry& entry = commands_[static_cast<std::size_t>(i)];
    if (buttons_.empty() || entry.family != last) {
      // The button reads its family's stored tool.
      buttons_.emplace_back();
      buttons_.back().Reset(entry.family == 1 ? -1 : entry.family - 1);
      last = entry.family;
    }
    // A button holds at most 40 tools; the rest of a longer family is
    // left out of the fly-out.
    buttons_.back().AddTool(entry.command, i);
  }
  for (Button& button : buttons_) {
    // The states the command updates gave stay with their commands.
    for (int t = 0; t < button.GetCount(); ++t)
      for (const Button& before : old) {
        int was = -1;
        if (before.FindTool(button.GetCommand(t), &was))
          button.SetToolState(t, before.GetToolState(was));
      }
    // A stored tool beyond the family falls back to the first.
    button.GetCurrentTool();
  }
  ShareImages();
  // The new buttons have no place yet; Paint calls Layout when it finds this cleared.
  layoutValid_ = false;
}

// Layout runs at once with the last dock height, so that the rectangles are usable before the next
// paint. The frame is then asked to lay out again because the number of columns may have changed.
void CMainToolboxWnd::Rebuild() {
  BuildButtons();
  Layout(layoutHeight_);
  offscreenValid_ = false;
  if (GetSafeHwnd()) {
    if (CFrameWnd* frame = GetDockSite()) frame->RecalcLayout();
    InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
  }
}

// Takes ownership of the strip and deletes the one held before, so the strip passed must not be
// the one already held. Without a usable strip the highlight copy stays null.
void CMainToolboxWnd::SetImages(HBITMAP strip) {
  if (images_) DeleteObject(images_);
  if (highlight_) DeleteObject(highlight_);
  images_ = strip;
  highlight_ = nullptr;
  const SIZE size = BitmapSize(strip);
  if (!strip || size.cx <= 0 || size.cy <= 0) return;
  highlight_ = CreateDIBSection32(size.cx, size.cy, nullptr);
  if (!highlight_) return;
  HDC source = CreateCompatibleDC(nullptr);
  HDC target = CreateCompatibleDC(nullptr);
  HGDIOBJ oldSource = SelectObject(source, strip);
  HGDIOBJ oldTarget = SelectObject(target, highlight_);
  BitBlt(target, 0, 0, size.cx, size.cy, source, 0, 0, SRCCOPY);
  // Read before the loop, which overwrites this very pixel. The loop changes every pixel of
  // exactly this colour, including those inside an image.
  const COLORREF background = GetPixel(target, 0, 0);
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  for (int y = 0; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x)
      if (GetPixel(target, x, y) == background) SetPixel(target, x, y, light);
  // A bitmap still selected into a device context cannot be deleted, so both are selected out
  // before the contexts go.
  SelectObject(source, oldSource);
  SelectObject(target, oldTarget);
  DeleteDC(source);
  DeleteDC(target);
}

// The first button holding the command answers. An unknown command gives 0, so it counts as
// neither checked nor disabled.
DWORD CMainToolboxWnd::GetCommandFlags(int command) const {
  for (const Button& button : buttons_) {
    int index = -1;
    if (button.FindTool(command, &index)) return button.GetToolState(index);
  }
  return 0;
}

// Stops at the first match, the same one GetCommandFlags finds. An unknown command changes
// nothing.
void CMainToolboxWnd::SetCommandFlags(int command, DWORD state) {
  for (Button& button : buttons_) {
    for (int t = 0; t < button.GetCount(); ++t) {
      if (button.GetCommand(t) != command) continue;
      button.SetToolState(t, state);
      if (state & kToolChecked) button.SetCurrentIndex(t);
      return;
    }
  }
}

// Compares the tool states before and after the updates, so an idle pass without a change causes
// no repaint. The current index is part of the comparison because a checked tool can change which
// tool a button shows.
void CMainToolboxWnd::OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler) {
  (void)disableIfNoHandler;
  if (!target) return;
  auto snapshot = [this] {
    std::vector<std::pair<DWORD, int>> states;
    for (const Button& button : buttons_) {
      for (int t = 0; t < button.GetCount(); ++t)
        states.emplace_back(button.GetToolState(t), button.GetCurrentIndex());
    }
    return states;
  };
  const auto before = snapshot();
  // The loop runs over a copy, since a handler that rebuilt the toolbox would invalidate iterators
  // into commands_.
  for (const Entry& entry : std::vector<Entry>(commands_)) {
    CToolBoxCmdUI ui(*this, static_cast<UINT>(entry.command));
    target->OnCmdMsg(ui.m_nID, CN_UPDATE_COMMAND_UI, &ui, nullptr);
  }
  if (GetSafeHwnd() && snapshot() != before) {
    offscreenValid_ = false;
    InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
  }
}

// Right and bottom edges are outside, and the gaps between buttons give -1. For a button from 8 to
// 34 in both directions, the corner is 24 to 33 in x and y.
int CMainToolboxWnd::HitTest(int x, int y, bool* corner) const {
  if (corner) *corner = false;
  for (int i = 0; i < static_cast<int>(buttons_.size()); ++i) {
    const Button& button = buttons_[static_cast<std::size_t>(i)];
    const RECT r = button.GetRect();
    if (x < r.left || x >= r.right || y < r.top || y >= r.bottom) continue;
    if (corner && button.IsMultiTool())
      *corner = x >= r.right - kCornerSize && y >= r.bottom - kCornerSize;
    return i;
  }
  return -1;
}

int CMainToolboxWnd::OnToolHitTest(POINT point, RECT* rect) const {
  const int index = HitTest(point.x, point.y, nullptr);
  if (index < 0) return -1;
  const Button& button = buttons_[static_cast<std::size_t>(index)];
  if (rect) *rect = button.GetRect();
  return button.GetCurrentTool();
}

std::string CMainToolboxWnd::GetToolTipText(int index) const {
  if (index < 0 || index >= static_cast<int>(buttons_.size())) return {};
  std::string tip = GetResStringAfterNewline(
      static_cast<unsigned>(buttons_[static_cast<std::size_t>(index)].GetCurrentTool()));
  if (tip.size() > 80) tip.resize(80);
  return tip;
}

// With a dock height of 100 the buttons stand at y 8, 38 and 68; a fourth would need 98 + 27 =
// 125, so it starts a second column at (35, 8). The size is then 35 + 27 + 8 = 70 by 68 + 27 + 3 =
// 98. A height of 0 or 1 means no wrapping.
SIZE CMainToolboxWnd::Layout(int dockHeight) {
  columns_ = buttons_.empty() ? 0 : 1;
  int x = kMargin;
  int y = kMargin;
  int lowest = kMargin;
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    if (i > 0) {
      y += kRowPitch;
      if (wrap_ && dockHeight > 1 && y + kColumnPitch > dockHeight) {
        x += kColumnPitch;
        y = kMargin;
        ++columns_;
      }
    }
    buttons_[i].SetPosition(x, y);
    // The last column may be shorter than the others, so the height comes from the lowest button
    // of them all.
    lowest = std::max(lowest, y);
  }
  layoutHeight_ = dockHeight;
  size_ = SIZE{x + kColumnPitch + kMargin, lowest + kColumnPitch + 3};
  layoutValid_ = true;
  if (offscreenSize_.cx != size_.cx || offscreenSize_.cy != size_.cy) {
    if (offscreen_) DeleteObject(offscreen_);
    // If no bitmap can be made, Paint draws straight to the window.
    offscreen_ = CreateDIBSection32(size_.cx, size_.cy, nullptr);
    offscreenSize_ = size_;
    offscreenValid_ = false;
  }
  return size_;
}

// Without a parent the height stays 0, which gives a single column.
SIZE CMainToolboxWnd::CalcFixedLayout(bool, bool) {
  int height = 0;
  if (HWND parent = GetParent()) {
    RECT client{};
    ::GetClientRect(parent, &client);
    height = client.bottom - client.top;
  }
  return Layout(height);
}

SIZE CMainToolboxWnd::CalcDynamicLayout(int length, DWORD mode) {
  // Docked at a side, the length is the room the dock gives.
  if ((mode & LM_VERTDOCK) && length > 1) return Layout(length);
  return CalcFixedLayout(false, false);
}

// ---- Drawing.

void CMainToolboxWnd::ShareImages() const {
  // The family marker stays the small drawn corner: the list strip holds
  // no cell for it.
  CToolButton::SetImageStrips(images_, highlight_, 0);
}

// The strips are static in CToolButton, shared by all its users, so they are set again before each
// draw.
void CMainToolboxWnd::DrawButton(HDC dc, int index, int state) const {
  ShareImages();
  buttons_[static_cast<std::size_t>(index)].Draw(dc, state == 1 ? 1 : 2);
}

void CMainToolboxWnd::DrawButtons(HDC dc, const RECT& area) {
  FillColour(dc, area, GetSysColor(COLOR_BTNFACE));
  for (int i = 0; i < static_cast<int>(buttons_.size()); ++i)
    DrawButton(dc, i, i == pressed_ ? 1 : 0);
}

void CMainToolboxWnd::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(GetSafeHwnd(), &ps);
  // Must precede the use of offscreen_, which Layout may replace.
  if (!layoutValid_) Layout(layoutHeight_);
  const RECT client = GetClientRect();
  // Covers the part of the window that the bitmap does not reach.
  FillColour(dc, client, GetSysColor(COLOR_BTNFACE));
  if (offscreen_) {
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, offscreen_);
    if (!offscreenValid_) {
      DrawButtons(memory, RECT{0, 0, offscreenSize_.cx, offscreenSize_.cy});
      offscreenValid_ = true;
    }
    BitBlt(dc, 0, 0, offscreenSize_.cx, offscreenSize_.cy, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
  } else {
    DrawButtons(dc, client);
  }
  EndPaint(GetSafeHwnd(), &ps);
}

// An index off the buttons is ignored, so callers may pass pressed_ while it is -1. With a valid
// bitmap only this button is redrawn in it; otherwise the next paint draws all buttons, and takes
// the pressed look from pressed_ instead of the state given here.
void CMainToolboxWnd::RedrawButton(int index, int state) {
  if (index < 0 || index >= static_cast<int>(buttons_.size()) || !GetSafeHwnd()) return;
  if (offscreen_ && offscreenValid_) {
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, offscreen_);
    DrawButton(memory, index, state);
    SelectObject(memory, old);
    DeleteDC(memory);
  } else {
    offscreenValid_ = false;
  }
  const RECT area = buttons_[static_cast<std::size_t>(index)].GetRect();
  InvalidateRect(GetSafeHwnd(), &area, FALSE);
}

// ---- Commands and fly-outs.

HWND CMainToolboxWnd::CommandWindow() const {
  // A window set from outside comes first, then the editor's work window, then the frame. The
  // result can be null.
  if (commandWindow_) return commandWindow_;
  if (g_LayoutEditor && g_LayoutEditor->GetWorkWindow()) return g_LayoutEditor->GetWorkWindow();
  return GetDockSite() ? GetDockSite()->GetSafeHwnd() : nullptr;
}

void CMainToolboxWnd::ShowHint(unsigned id) {
  lastHint_ = id;
  if (g_LayoutEditor) g_LayoutEditor->ShowHint(static_cast<int>(id));
}

void CMainToolboxWnd::ExecuteCommand(int index) {
  CloseFlyout();
  if (index == -1) index = pressed_;
  if (index < 0 || index >= static_cast<int>(buttons_.size())) return;
  const int command = buttons_[static_cast<std::size_t>(index)].GetCurrentTool();
  // SendMessage returns only after the command has been handled, so toolbox state read before the
  // call may be out of date after it.
  if (HWND target = CommandWindow())
    ::SendMessage(target, WM_COMMAND, static_cast<WPARAM>(command), 0);
}

void CMainToolboxWnd::RetireFlyout() {
  if (!flyout_) return;
  if (HWND window = flyout_->GetSafeHwnd()) {
    // A hidden window that kept the capture would go on receiving the mouse.
    if (GetCapture() == window) ReleaseCapture();
    ::ShowWindow(window, SW_HIDE);
  }
  flyout_->Detach();
  // The window goes at once; the object may still be running its own
  // message handling, so it is deleted later.
  retired_ = std::move(flyout_);
}

void CMainToolboxWnd::CloseFlyout() {
  if (!flyout_) return;
  RetireFlyout();
  // Repaints at once what the fly-out covered, before a command that may follow.
  if (HWND editor = CommandWindow()) UpdateWindow(editor);
}

void CMainToolboxWnd::OpenFlyout(int index) {
  if (index < 0 || index >= static_cast<int>(buttons_.size())) return;
  retired_.reset();
  CloseFlyout();
  DrawUp(pressed_);
  const Button& button = buttons_[static_cast<std::size_t>(index)];
  auto flyout = std::make_unique<CFlyoutWnd>(index);
  // Buttons whose current tool is checked keep their look; the others come up.
  for (int i = 0; i < static_cast<int>(buttons_.size()); ++i)
    if (i != index &&
        !(GetCommandFlags(buttons_[static_cast<std::size_t>(i)].GetCurrentTool()) & kToolChecked))
      DrawUp(i);
  RedrawButton(index, 1);
  // The fly-out starts one pixel right of the button, level with its top, in screen coordinates.
  const RECT r = button.GetRect();
  POINT at{r.right + 1, r.top};
  ClientToScreen(GetSafeHwnd(), &at);
  // If the window cannot be made, the object is dropped here and flyout_ stays empty.
  if (flyout->Create(this, button, images_, at.x, at.y, WS_VISIBLE, ""))
    flyout_ = std::move(flyout);
  // Disarmed so that OnTimer does not open a fly-out again by itself.
  timerArmed_ = false;
}

bool CMainToolboxWnd::HandleButtonClick(int tool, bool execute, int origin) {
  if (origin >= 0) {
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(GetSafeHwnd(), &cursor);
    if (HitTest(cursor.x, cursor.y, nullptr) == origin) {
      TraceMsg("Not closing flyout - cursor not off original icon yet");
      return false;
    }
  }
  // From here on the fly-out that reported is in retired_, which keeps it alive while its own call
  // is still running.
  CloseFlyout();
  // Without a pressed button, the one under the pointer takes its place.
  if (pressed_ < 0) pressed_ = hovered_;
  DrawUp(pressed_);
  if (pressed_ < 0 || pressed_ >= static_cast<int>(buttons_.size()) || !execute) return true;
  Button& button = buttons_[static_cast<std::size_t>(pressed_)];
  if (tool >= 0 && tool < button.GetCount()) {
    // A disabled pick gives the hint only; the family keeps its former tool.
    if (button.GetToolState(tool) & kToolDisabled) {
      TraceMsg("not executing disabled command");
      ShowHint(kStrToolNotAvailable);
      return true;
    }
    // The pick is the family's tool from now on, kept at once, and the
    // fly-out that offered it keeps it for its family too.
    button.SetCurrentTool(tool);
    if (retired_) retired_->SaveFamilyDefault(tool);
    offscreenValid_ = false;
    RedrawButton(pressed_, 1);
    // No pick was made: the button's current tool runs, unless it is already the checked one.
    ExecuteCommand(pressed_);
  } else if (tool < 0 && !(GetCommandFlags(button.GetCurrentTool()) & kToolChecked)) {
    RedrawButton(pressed_, 1);
    ExecuteCommand(pressed_);
  }
  return true;
}
