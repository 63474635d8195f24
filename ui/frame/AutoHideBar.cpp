/*
 * Keeps the list of buttons and gaps for one edge of the frame, places and draws them, and opens
 * the popup behind the button under the mouse. Layout turns the list into rectangles that Paint
 * and HoverAt both read, so a change of entries or labels needs Layout before either is right. The
 * parent's size message cuts the strip out of the free area, and the WM_SIZE that follows a
 * changed size leads back to Layout. A popup is told by message to slide out, and its dock-back
 * message goes on to the entry's owner. hovered_ is an index into the list, so RemoveButton and
 * TrimGaps reset it.
 */
#include "ui/frame/AutoHideBar.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/framework/FrameWnd.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiStockObjects.h"
#include "platform/gdi/WindowDC.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "ui/frame/PinDockBar.h"

namespace {

constexpr COLORREF kStripColor = RGB(232, 232, 232);
constexpr COLORREF kButtonColor = RGB(210, 210, 210);

// Writes the label upwards from the bottom of the rectangle: drawn level
// into a bitmap of its own, then copied turned a quarter to the left (the
// drawing layer writes level text only).
void DrawUpwards(HDC dc, const std::string& text, const RECT& r, COLORREF back) {
  // Measured with the font selected in dc, so the caller must have selected the same font that is
  // chosen for the bitmap below.
  SIZE extent{0, 0};
  ::GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  // The text will run up the rectangle, so its length is limited by the height and its line height
  // by the width.
  const int w = std::min<int>(extent.cx, r.bottom - r.top);
  const int h = std::min<int>(extent.cy, r.right - r.left);
  if (w <= 0 || h <= 0) return;
  HDC level = ::CreateCompatibleDC(dc);
  HBITMAP bitmap = ::CreateCompatibleBitmap(dc, w, h);
  // The old bitmap and font are kept to be put back at the end, because a bitmap still selected
  // into a device context cannot be deleted.
  HGDIOBJ oldBitmap = ::SelectObject(level, bitmap);
  HGDIOBJ oldFont = ::SelectObject(level, ::GetStockObject(DEFAULT_GUI_FONT));
  RECT all{0, 0, w, h};
  HBRUSH brush = ::CreateSolidBrush(back);
  ::FillRect(level, &all, brush);
  ::DeleteObject(brush);
  ::SetBkMode(level, TRANSPARENT);
  ::SetTextColor(level, RGB(0, 0, 0));
  ::DrawText(level, text.c_str(), -1, &all, DT_SINGLELINE);
  // Column x becomes the distance up from the bottom and row y the distance from the left. With
  // left 5 and bottom 100, pixel (0,0) lands on (5,99) and pixel (10,3) on (8,89).
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const COLORREF c = ::GetPixel(level, x, y);
      // Background pixels are skipped, so back must be the colour already on the target or the
      // letter edges would not blend with it.
      if (c != back) ::SetPixel(dc, r.left + y, r.bottom - 1 - x, c);
    }
  ::SelectObject(level, oldFont);
  ::SelectObject(level, oldBitmap);
  ::DeleteObject(bitmap);
  ::DeleteDC(level);
}

}  // namespace

CAutoHideBar::~CAutoHideBar() {
  // The popups go before the strip that owns them.
  buttons_.clear();
  if (GetSafeHwnd()) DestroyWindow();
}

bool CAutoHideBar::Create(int side, HWND parent) {
  // An out-of-range side is clamped rather than refused: 7 becomes 3, the bottom strip, and the
  // window id follows the clamped value.
  side_ = std::clamp(side, 0, 3);
  return CWnd::Create(nullptr, "tesT", WS_CHILD | WS_CLIPSIBLINGS, RECT{0, 0, 0, 0}, parent,
                      kAutoHideBarFirstId + static_cast<UINT>(side_));
}

// The entry joins the list last, so when the popup cannot be made the list and the pane's parent
// are unchanged. The new rectangle stays empty, and cannot be hit by HoverAt, until the caller
// runs Layout.
void CAutoHideBar::AddButton(const char* text, DWORD flags, CWnd* bar, HWND formerParent,
                             const RECT* stored, CPinDockBar* owner, int image) {
  auto info = std::make_unique<CDrawButtonInfo>();
  info->text = text ? text : "";
  info->flags = flags;
  info->bar = bar;
  info->owner = owner;
  info->formerParent = formerParent;
  info->image = image;
  if (!info->IsGap()) {
    if (stored) info->stored = *stored;
    // A provisional position, since SlideOut moves the popup against the strip before showing it.
    const int at = 5 * GetButtonCount();
    info->popup = std::make_unique<CDrawFrame>();
    if (!info->popup->Create(this, info->text.c_str(), RECT{at, 0, 190, 140}))
      throw std::runtime_error("The auto-hide popup cannot be made.");
    if (bar && bar->GetSafeHwnd()) {
      ::SetParent(bar->GetSafeHwnd(), info->popup->GetSafeHwnd());
      // The popup's size is its depth away from the strip: the pane's height for a top or bottom
      // strip, its width for a side strip, plus the frame on both edges. Without a stored
      // rectangle this stays 0,0,0,0 and no target is set here.
      const RECT& r = info->stored;
      if (r.right > r.left && r.bottom > r.top)
        info->popup->SetTargetSize(IsHorizontal() ? (r.bottom - r.top) + 2 * CDrawFrame::kFrame
                                                  : (r.right - r.left) + 2 * CDrawFrame::kFrame);
    }
  }
  buttons_.push_back(std::move(info));
  Repaint();
}

void CAutoHideBar::RemoveButton(CWnd* bar) {
  for (auto it = buttons_.begin(); it != buttons_.end(); ++it) {
    CDrawButtonInfo& info = **it;
    // Gaps carry a null bar, so they are passed over before the pointers are compared.
    if (info.IsGap() || info.bar != bar) continue;
    // The pane must leave the popup first, because destroying a window destroys its child windows
    // too.
    if (bar && bar->GetSafeHwnd() && info.formerParent)
      ::SetParent(bar->GetSafeHwnd(), info.formerParent);
    if (info.popup && info.popup->GetSafeHwnd()) info.popup->DestroyWindow();
    hovered_ = -1;
    // Erasing invalidates the iterator, so the search ends here; at most one entry goes per call.
    // Neither the gaps nor the rectangles are brought up to date.
    buttons_.erase(it);
    return;
  }
}

void CAutoHideBar::TrimGaps() {
  // True while the entry to the right is a gap or the end. Going backwards keeps the indices still
  // to be visited valid. For gap, A, gap, gap, B, gap the last goes, the fourth stays, the third
  // and the first go, leaving A, gap, B.
  bool mark = true;  // the end of the list counts as a gap
  for (int i = GetButtonCount() - 1; i >= 0; --i) {
    const bool gap = buttons_[static_cast<std::size_t>(i)]->IsGap();
    if (!gap) {
      mark = false;
    } else if (mark || i == 0) {
      buttons_.erase(buttons_.begin() + i);
    } else {
      mark = true;
    }
  }
  // Removing the first entry can leave the gap after it first.
  while (!buttons_.empty() && buttons_.front()->IsGap()) buttons_.erase(buttons_.begin());
  hovered_ = -1;
}

// The entries are allocated one by one, so the returned pointer stays good while the list grows,
// until that entry itself is removed.
CDrawButtonInfo* CAutoHideBar::FindButton(CWnd* bar) const {
  for (const auto& info : buttons_)
    if (!info->IsGap() && info->bar == bar) return info.get();
  return nullptr;
}

CPinDockBar* CAutoHideBar::FindOwner(CWnd* bar) const {
  const CDrawButtonInfo* info = FindButton(bar);
  return info ? info->owner : nullptr;
}

// Walks a position p along the strip. Starting at 0 with a label 40 wide, p is 10, the button
// covers 8 to 68 and p moves to 66; an icon button next covers 66 to 87. Neighbours therefore
// overlap by a few pixels, and HoverAt gives the overlap to the earlier one.
void CAutoHideBar::Layout() {
  if (!GetSafeHwnd()) return;
  const RECT c = GetClientRect();
  const bool horizontal = IsHorizontal();
  int p = (horizontal ? c.left : c.top) + 10;
  HDC dc = ::GetDC(m_hWnd);
  // The same font as in Paint, so the measured width is the drawn width.
  HGDIOBJ font = dc ? ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT)) : nullptr;
  for (const auto& info : buttons_) {
    if (info->IsGap()) {
      p += 10;
    } else if (info->ShowsLabel()) {
      SIZE extent{0, 0};
      if (dc)
        ::GetTextExtentPoint32(dc, info->text.c_str(), static_cast<int>(info->text.size()),
                               &extent);
      const int w = extent.cx;
      info->rect = horizontal ? RECT{p - 2, c.top + 2, p + w + 18, c.bottom - 2}
                              : RECT{c.left + 2, p - 2, c.right - 2, p + w + 18};
      // Only an unexpanded icon button matches here; an expanded one was already placed by the
      // label branch.
      p += w + 16;
    } else if (info->flags == kDrawButtonIcon) {
      info->rect = horizontal ? RECT{p, c.top + 2, p + 21, c.bottom - 2}
                              : RECT{c.left + 2, p, c.right - 2, p + 21};
      p += 20;
    }
  }
  if (dc) {
    ::SelectObject(dc, font);
    ::ReleaseDC(m_hWnd, dc);
  }
}

void CAutoHideBar::PinBar(CPinDockBar* bar) {
  if (!bar) return;
  AddButton("", kDrawButtonGap, nullptr, nullptr, nullptr, nullptr, -1);
  // Counted after the leading gap, so the difference afterwards is what Pin added: with 4 entries
  // here, exactly 5 later means a group of one. If Pin adds nothing, both gaps stand at the end
  // and TrimGaps removes them.
  const int first = GetButtonCount();
  bar->Pin(this);
  // A group of one icon button shows its label from the start: with no
  // icon the button would be an empty square.
  if (GetButtonCount() == first + 1) {
    CDrawButtonInfo& added = *buttons_.back();
    if (added.flags == kDrawButtonIcon) added.flags |= kDrawButtonExpanded;
  }
  AddButton("", kDrawButtonGap, nullptr, nullptr, nullptr, nullptr, -1);
  // Trimming comes before Layout because each gap takes 10 pixels of the strip.
  TrimGaps();
  Layout();
  Repaint();
}

void CAutoHideBar::HoverAt(POINT p) {
  int index = -1;
  for (int i = 0; i < GetButtonCount(); ++i) {
    const CDrawButtonInfo& info = *buttons_[static_cast<std::size_t>(i)];
    const RECT& r = info.rect;
    if (!info.IsGap() && p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) {
      index = i;
      break;
    }
  }
  // Off the buttons, hovered_ keeps its value, so returning to the same button changes no labels
  // but reopens its popup if that has been hidden meanwhile.
  if (index < 0) return;
  CDrawButtonInfo& hit = *buttons_[static_cast<std::size_t>(index)];
  if (index != hovered_) {
    hovered_ = index;
    // A plain label button leaves the labels around it as they are; only icon buttons trade the
    // expanded state within their group.
    if (hit.flags & kDrawButtonIcon) {
      hit.flags |= kDrawButtonExpanded;
      // One label per group: the others up to the nearest gap collapse.
      for (int i = index - 1; i >= 0 && !buttons_[static_cast<std::size_t>(i)]->IsGap(); --i)
        buttons_[static_cast<std::size_t>(i)]->flags &= ~kDrawButtonExpanded;
      for (int i = index + 1; i < GetButtonCount() && !buttons_[static_cast<std::size_t>(i)]->IsGap();
           ++i)
        buttons_[static_cast<std::size_t>(i)]->flags &= ~kDrawButtonExpanded;
    }
    // Expanding or collapsing changes widths, so every rectangle after it on the strip moves.
    Layout();
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
  } else if (hit.popup && hit.popup->GetSafeHwnd() && ::IsWindowVisible(hit.popup->GetSafeHwnd())) {
    return;
  }
  if (hit.popup && hit.popup->GetSafeHwnd())
    ::SendMessage(hit.popup->GetSafeHwnd(), kMsgPopupSlideOut, 0, 0);
}

void CAutoHideBar::OnSizeParent(RECT* layout) {
  if (!layout) return;
  // An empty strip takes nothing from the free rectangle, leaving the whole of it to the other
  // bars.
  if (buttons_.empty()) {
    if (::IsWindowVisible(m_hWnd)) ::ShowWindow(m_hWnd, SW_HIDE);
    return;
  }
  // Cuts the strip off one side and moves that side of the free rectangle inwards. For side 2 with
  // right at 800 and thickness 24, the strip is 776 to 800 and the free area ends at 776. The min
  // and max keep the strip inside when less room is left, so the free area can become empty but
  // not inverted.
  RECT strip = *layout;
  switch (side_) {
    case 0:
      strip.bottom = std::min(layout->bottom, layout->top + thickness_);
      layout->top = strip.bottom;
      break;
    case 1:
      strip.right = std::min(layout->right, layout->left + thickness_);
      layout->left = strip.right;
      break;
    case 2:
      strip.left = std::max(layout->left, layout->right - thickness_);
      layout->right = strip.left;
      break;
    default:
      strip.top = std::max(layout->top, layout->bottom - thickness_);
      layout->bottom = strip.top;
      break;
  }
  ::MoveWindow(m_hWnd, strip.left, strip.top, strip.right - strip.left, strip.bottom - strip.top,
               TRUE);
  if (!::IsWindowVisible(m_hWnd)) ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
}

void CAutoHideBar::Repaint() {
  if (!GetSafeHwnd()) return;
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
  ::UpdateWindow(m_hWnd);
}

void CAutoHideBar::Paint() {
  PAINTSTRUCT ps{};
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  if (dc) {
    const RECT c = GetClientRect();
    HBRUSH strip = ::CreateSolidBrush(kStripColor);
    HBRUSH face = ::CreateSolidBrush(kButtonColor);
    HBRUSH black = ::CreateSolidBrush(RGB(0, 0, 0));
    ::FillRect(dc, &c, strip);
    const int mode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF color = ::SetTextColor(dc, RGB(0, 0, 0));
    HGDIOBJ font = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    for (const auto& info : buttons_) {
      if (info->IsGap()) continue;
      ::FillRect(dc, &info->rect, face);
      ::FrameRect(dc, &info->rect, black);
      if (!info->ShowsLabel()) continue;
      const RECT& b = info->rect;
      if (IsHorizontal()) {
        // Layout made the button 20 pixels longer than the label, so after 18 in front and 1
        // behind, a label of 40 has 41 pixels.
        RECT text{b.left + 18, b.top + 1, b.right - 1, b.bottom - 1};
        ::DrawText(dc, info->text.c_str(), -1, &text, DT_SINGLELINE | DT_END_ELLIPSIS);
      } else {
        // The colour passed must be the one the button face was just filled with, as DrawUpwards
        // treats it as background.
        DrawUpwards(dc, info->text, RECT{b.left + 3, b.top + 1, b.right - 1, b.bottom - 10},
                    kButtonColor);
      }
    }
    ::SelectObject(dc, font);
    ::SetTextColor(dc, color);
    ::SetBkMode(dc, mode);
    ::DeleteObject(strip);
    ::DeleteObject(face);
    ::DeleteObject(black);
  }
  ::EndPaint(m_hWnd, &ps);
}

LRESULT CAutoHideBar::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SIZEPARENT:
      OnSizeParent(reinterpret_cast<RECT*>(lParam));
      return 0;
    case WM_SIZE:
      Layout();
      break;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      // Claims the background is erased, since Paint fills the whole client area itself; this
      // avoids flicker.
      return 1;
    case WM_MOUSEMOVE:
      HoverAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case kMsgAutoHideDockBack: {
      // The pointer is only compared with the list, so a message for a pane whose button has gone
      // in the meantime finds no owner and does nothing.
      auto* pane = reinterpret_cast<CWnd*>(lParam);
      if (CPinDockBar* owner = FindOwner(pane)) owner->Unpin(this);
      return 0;
    }
    default:
      break;
  }
  return CWnd::WindowProc(msg, wParam, lParam);
}
