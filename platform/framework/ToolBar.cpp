/*
 * Keeps a list of buttons, computes their rectangles, paints them and turns clicks into commands
 * for the parent window. rects_ runs parallel to buttons_, so a change that adds, removes,
 * resizes, hides or shows buttons goes through Layout before the next paint or mouse message reads
 * it. Command updates ask the target frame first and the bar itself second, through small records
 * that write the button state back. A click is remembered in pressed_ between the press and the
 * release.
 */
#include "platform/framework/ToolBar.h"

#include <algorithm>

#include "platform/framework/CmdUI.h"
#include "platform/framework/FrameWnd.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/gdi/WindowDC.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/SharpPictures.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"

CToolBar::~CToolBar() {
  // Only the bitmap still set is deleted here; one replaced through SetBitmap has gone back to the
  // caller.
  if (bitmap_) DeleteObject(bitmap_);
}

bool CToolBar::CreateEx(HWND parent, DWORD controlStyle, DWORD style, const RECT& borders,
                        UINT id) {
  controlStyle_ = controlStyle;
  barStyle_ = style & 0xFFFF;
  borders_ = borders;
  // The window styles are the upper bits; the bar styles stay with the bar.
  RECT r{0, 0, 100, buttonSize_.cy};
  // The width of 100 is provisional: AutoSize gives the window its real size once it exists and
  // text can be measured.
  if (!CWnd::Create(nullptr, "", (style & 0xFFFF0000u) | WS_CHILD, r, parent, id)) return false;
  AutoSize();
  return true;
}

bool CToolBar::GetButton(int index, TBBUTTON* button) const {
  if (!button || index < 0 || index >= GetButtonCount()) return false;
  *button = buttons_[static_cast<std::size_t>(index)];
  return true;
}

bool CToolBar::AddButton(const TBBUTTON& button) { return InsertButton(GetButtonCount(), button); }

bool CToolBar::InsertButton(int index, const TBBUTTON& button) {
  // An index equal to the count is allowed and appends, which AddButton relies on.
  if (index < 0 || index > GetButtonCount()) return false;
  buttons_.insert(buttons_.begin() + index, button);
  Layout();
  return true;
}

bool CToolBar::DeleteButton(int index) {
  if (index < 0 || index >= GetButtonCount()) return false;
  buttons_.erase(buttons_.begin() + index);
  Layout();
  return true;
}

void CToolBar::SetButtonImage(int index, int image) {
  if (index < 0 || index >= GetButtonCount()) return;
  buttons_[static_cast<std::size_t>(index)].iBitmap = image;
  Layout();
}

// The first match wins. Plain separators carry command 0, so a search for 0 can find one of them.
int CToolBar::CommandToIndex(int command) const {
  for (int i = 0; i < GetButtonCount(); ++i) {
    if (buttons_[static_cast<std::size_t>(i)].idCommand == command) return i;
  }
  return -1;
}

RECT CToolBar::GetItemRect(int index) const {
  // A hidden button has an empty rectangle too, so an empty answer does not prove that the index
  // is out of range.
  if (index < 0 || index >= static_cast<int>(rects_.size())) return RECT{0, 0, 0, 0};
  return rects_[static_cast<std::size_t>(index)];
}

void CToolBar::SetSizes(SIZE button, SIZE image) {
  buttonSize_ = button;
  imageSize_ = image;
  Layout();
}

HBITMAP CToolBar::SetBitmap(HBITMAP bitmap) {
  HBITMAP old = bitmap_;
  // The bar takes over the new bitmap and gives up the old one, which the caller now has to
  // delete.
  bitmap_ = bitmap;
  Invalidate(false);
  return old;
}

int CToolBar::AddString(const char* text) {
  strings_.emplace_back(text ? text : "");
  // Equal texts are not merged: adding the same one twice gives two indexes.
  return static_cast<int>(strings_.size()) - 1;
}

std::string CToolBar::GetString(INT_PTR index) const {
  if (index < 0 || index >= static_cast<INT_PTR>(strings_.size())) return std::string();
  return strings_[static_cast<std::size_t>(index)];
}

bool CToolBar::ShowsCaption(const TBBUTTON& b) const {
  // Separators are ruled out first, because their iBitmap holds a width and not an image number.
  // For other buttons a negative iBitmap means no image.
  return !(b.fsStyle & TBSTYLE_SEP) && (b.fsStyle & BTNS_SHOWTEXT) && b.iBitmap < 0 &&
         !GetString(b.iString).empty();
}

int CToolBar::CaptionWidth(const std::string& text) const {
  HDC dc = m_hWnd ? GetDC(m_hWnd) : nullptr;
  // With no window or device context the text counts as 0 wide, and Layout falls back on the
  // normal button width unless that is below its padding of 10.
  if (!dc) return 0;
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SIZE size{0, 0};
  GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(m_hWnd, dc);
  return size.cx;
}

void CToolBar::Layout() {
  rects_.assign(buttons_.size(), RECT{0, 0, 0, 0});
  int x = borders_.left;
  int y = borders_.top;
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const TBBUTTON& b = buttons_[i];
    // A hidden button keeps its empty rectangle and takes no room. Its wrap flag is passed over as
    // well, so it does not start a new row.
    if (b.fsState & TBSTATE_HIDDEN) continue;
    // For a separator iBitmap is the width in pixels. A caption of 40 pixels makes a 23 pixel
    // button 50 wide, while a caption of 8 leaves it at 23.
    int width = (b.fsStyle & TBSTYLE_SEP) ? b.iBitmap : buttonSize_.cx;
    // A button showing its text and no image is as wide as its text.
    if (ShowsCaption(b)) width = std::max(width, CaptionWidth(GetString(b.iString)) + 10);
    rects_[i] = RECT{x, y, x + width, y + buttonSize_.cy};
    x += width;
    // The wrapping button is the last of its row. With borders of 2 and buttons 22 high, the next
    // one starts at x 2, y 24.
    if (b.fsState & TBSTATE_WRAP) {
      x = borders_.left;
      y += buttonSize_.cy;
    }
  }
  Invalidate(true);
  // The hook runs last, when all rectangles are final.
  OnLayout();
}

int CToolBar::AutoSize() {
  Layout();
  int rows = 1;
  // A wrap on the last button opens no further row, so it is not counted. Writing i + 1 < size
  // also keeps an empty list from wrapping round below zero.
  for (std::size_t i = 0; i + 1 < buttons_.size(); ++i) {
    if ((buttons_[i].fsState & TBSTATE_WRAP) && !(buttons_[i].fsState & TBSTATE_HIDDEN)) ++rows;
  }
  if (m_hWnd) {
    // This reads the rectangles that Layout has just computed. The window keeps its place in the
    // parent and changes only its size.
    SIZE size = CalcFixedLayout(false, true);
    RECT r = GetRectInParent();
    ::MoveWindow(m_hWnd, r.left, r.top, size.cx, size.cy, TRUE);
  }
  return rows;
}

SIZE CToolBar::CalcFixedLayout(bool stretch, bool horizontal) {
  (void)stretch;
  (void)horizontal;
  int right = 0;
  // Starting from one button height keeps an empty bar visible. The rectangles already include the
  // left and top borders, so only the right and bottom ones are added.
  int bottom = buttonSize_.cy;
  for (const RECT& r : rects_) {
    right = std::max(right, static_cast<int>(r.right));
    bottom = std::max(bottom, static_cast<int>(r.bottom));
  }
  return SIZE{right + borders_.right, bottom + borders_.bottom};
}

namespace {

// The update record of a control slot of a toolbar: Enable enables or
// disables the bar's child windows of the slot's id (the control and the
// label a bar may give it).
class CControlSlotCmdUI : public CCmdUI {
 public:
  CControlSlotCmdUI(HWND bar, UINT id) : CCmdUI(id), bar_(bar) {}
  void Enable(bool on = true) override {
    CCmdUI::Enable(on);
    // The walk goes on after a match, since several children can share the id.
    for (HWND c = GetWindow(bar_, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
      if (static_cast<UINT>(GetDlgCtrlID(c)) == m_nID) EnableWindow(c, on ? TRUE : FALSE);
  }
  void SetCheck(int) override {}
  void SetText(const char*) override {}

 private:
  HWND bar_;
};

// The update record of one toolbar button: Enable and SetCheck change the
// button's state bits in place.
class CToolCmdUI : public CCmdUI {
 public:
  // The record keeps an index and not a reference to the button, because a handler may change the
  // list. GetButton checks the index again at each use.
  CToolCmdUI(CToolBar& bar, int index, UINT id) : CCmdUI(id), bar_(bar), index_(index) {}
  void Enable(bool on = true) override {
    CCmdUI::Enable(on);
    TBBUTTON b{};
    if (!bar_.GetButton(index_, &b)) return;
    BYTE state = on ? (b.fsState | TBSTATE_ENABLED) : (b.fsState & ~TBSTATE_ENABLED);
    // A disabled button cannot stay pressed.
    if (!on) state &= ~TBSTATE_PRESSED;
    bar_.SetButtonState(index_, state);
  }
  void SetCheck(int check = 1) override {
    CCmdUI::SetCheck(check);
    TBBUTTON b{};
    if (!bar_.GetButton(index_, &b)) return;
    bar_.SetButtonState(index_,
                        check ? (b.fsState | TBSTATE_CHECKED) : (b.fsState & ~TBSTATE_CHECKED));
  }
  // Buttons keep their own captions.
  void SetText(const char*) override {}

 private:
  CToolBar& bar_;
  int index_;
};

}  // namespace

void CToolBar::SetButtonState(int index, BYTE state) {
  if (index < 0 || index >= GetButtonCount()) return;
  TBBUTTON& b = buttons_[static_cast<std::size_t>(index)];
  // Updates repeat the same state again and again; leaving here avoids a repaint each time.
  if (b.fsState == state) return;
  // The XOR leaves the bits that differ. A change of the hidden bit shifts the buttons after it,
  // so the positions are computed again.
  const bool hiddenChanged = ((b.fsState ^ state) & TBSTATE_HIDDEN) != 0;
  b.fsState = state;
  if (hiddenChanged) Layout();
  if (m_hWnd) Invalidate(false);
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler) {
  (void)disableIfNoHandler;
  if (!target) return;
  for (int i = 0; i < GetButtonCount(); ++i) {
    // The button is copied because a handler called below may insert or delete buttons, which
    // would leave a reference dangling.
    const TBBUTTON b = buttons_[static_cast<std::size_t>(i)];
    if (b.idCommand == 0) continue;
    if (b.fsStyle & TBSTYLE_SEP) {
      // A control slot: only the bar itself decides on its control.
      CControlSlotCmdUI ui(m_hWnd, static_cast<UINT>(b.idCommand));
      OnUpdateOwnCmdUI(&ui);
    } else {
      CToolCmdUI ui(*this, i, static_cast<UINT>(b.idCommand));
      // The bar's own handler gets the same record after the target, so its decision stands when
      // both set the state.
      target->OnCmdMsg(ui.m_nID, CN_UPDATE_COMMAND_UI, &ui, nullptr);
      if (GetButtonCount() > i) OnUpdateOwnCmdUI(&ui);
    }
    // A handler may have rebuilt the bar's buttons.
    if (GetButtonCount() <= i) break;
  }
}

void CToolBar::PaintButtons(HDC dc) {
  HDC images = bitmap_ ? CreateCompatibleDC(dc) : nullptr;
  HGDIOBJ old = images ? SelectObject(images, bitmap_) : nullptr;
  HBRUSH shadow = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
  HBRUSH light = CreateSolidBrush(GetSysColor(COLOR_BTNHIGHLIGHT));
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const TBBUTTON& b = buttons_[i];
    const RECT& r = rects_[i];
    if (b.fsState & TBSTATE_HIDDEN) continue;
    if (b.fsStyle & TBSTYLE_SEP) {
      // A plain separator shows its groove; control slots stay blank.
      if (b.idCommand == 0 && r.right - r.left >= 4) {
        int mid = (r.left + r.right) / 2;
        RECT groove{mid - 1, r.top + 2, mid, r.bottom - 2};
        FillRect(dc, &groove, shadow);
        groove = {mid, r.top + 2, mid + 1, r.bottom - 2};
        FillRect(dc, &groove, light);
      }
      continue;
    }
    // A button looks sunken from its state bits or while the mouse holds it; pressed_ does not
    // touch the state bits.
    if (b.fsState & (TBSTATE_CHECKED | TBSTATE_PRESSED) || static_cast<int>(i) == pressed_) {
      RECT edge{r.left, r.top, r.right, r.top + 1};
      FillRect(dc, &edge, shadow);
      edge = {r.left, r.top, r.left + 1, r.bottom};
      FillRect(dc, &edge, shadow);
    }
    if (ShowsCaption(b)) {
      HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
      const int oldMode = SetBkMode(dc, TRANSPARENT);
      const bool enabled = (b.fsState & TBSTATE_ENABLED) != 0;
      const COLORREF oldColor =
          SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_BTNSHADOW));
      RECT text = r;
      const std::string caption = GetString(b.iString);
      DrawText(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
               DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      SetTextColor(dc, oldColor);
      SetBkMode(dc, oldMode);
      SelectObject(dc, oldFont);
      continue;
    }
    if (images && b.idCommand != 0) {
      // The image is centred: 16 pixels in a 23 pixel button leave 3 on the left.
      int x = r.left + (r.right - r.left - imageSize_.cx) / 2;
      int y = r.top + (r.bottom - r.top - imageSize_.cy) / 2;
      // The bitmap is one horizontal strip of equal cells, so with 16 pixel images number 3 starts
      // at x 48.
      BitBlt(dc, x, y, imageSize_.cx, imageSize_.cy, images, b.iBitmap * imageSize_.cx, 0, SRCCOPY);
      // A disabled button shows its image as a grey silhouette: every
      // pixel that is not the cell's background (its top-left pixel).
      if (!(b.fsState & TBSTATE_ENABLED)) {
        const COLORREF background = GetPixel(images, b.iBitmap * imageSize_.cx, 0);
        const COLORREF grey = GetSysColor(COLOR_BTNSHADOW);
        for (int py = 0; py < imageSize_.cy; ++py)
          for (int px = 0; px < imageSize_.cx; ++px)
            if (GetPixel(images, b.iBitmap * imageSize_.cx + px, py) != background)
              SetPixel(dc, x + px, y + py, grey);
      }
      ShowSharpImage(dc, b.iBitmap, x, y, (b.fsState & TBSTATE_ENABLED) == 0);
    }
  }
  DeleteObject(shadow);
  DeleteObject(light);
  if (images) {
    // The old bitmap goes back in before the context is deleted, so bitmap_ is free to be selected
    // again at the next paint.
    SelectObject(images, old);
    DeleteDC(images);
  }
}

void CToolBar::SetSharpImages(double ratio, std::vector<IconImage> cells) {
  // The cells are indexed by the same image number as the strip, and they are shown only while the
  // window has exactly this pixel ratio.
  sharpRatio_ = ratio;
  sharpImages_ = std::move(cells);
}

void CToolBar::ShowSharpImage(HDC dc, int image, int x, int y, bool silhouette) {
  if (image < 0 || image >= static_cast<int>(sharpImages_.size())) return;
  // This is a copy, as the silhouette recolours the pixels and the stored cell must keep its
  // colours for when the button is enabled again.
  IconImage cell = sharpImages_[static_cast<std::size_t>(image)];
  if (cell.pixels.empty() || WindowPixelRatio(m_hWnd) != sharpRatio_) return;
  if (silhouette) {
    // As the strip's pixels: all but the cell's background grey.
    const std::uint32_t background = cell.pixels.front();
    const COLORREF grey = GetSysColor(COLOR_BTNSHADOW);
    // A COLORREF has red in its lowest byte, these pixels have it in the third, under a full alpha
    // byte: 0x00302010 becomes 0xFF102030.
    const std::uint32_t shadow = 0xFF000000u | (GetRValue(grey) << 16) | (GetGValue(grey) << 8) |
                                 GetBValue(grey);
    for (std::uint32_t& p : cell.pixels)
      if (p != background) p = shadow;
  }
  // The pixels just drawn are read back and handed over with the sharp picture, so this has to
  // follow the normal drawing of the image. If none can be read, the normal image stands alone.
  const std::vector<std::uint32_t> shown = ReadDcPixels(dc, x, y, imageSize_.cx, imageSize_.cy);
  if (shown.empty()) return;
  WindowSetSharpPicture(m_hWnd, RECT{x, y, x + imageSize_.cx, y + imageSize_.cy}, shown.data(),
                        cell.width, cell.height, cell.pixels.data());
}

void CToolBar::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(m_hWnd, &ps);
  RECT client = GetClientRect();
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &client, face);
  DeleteObject(face);
  PaintButtons(dc);
  EndPaint(m_hWnd, &ps);
}

LRESULT CToolBar::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ERASEBKGND:
      // OnPaint covers the whole client area, so no separate erase is needed.
      return 1;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_LBUTTONDOWN: {
      POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      pressed_ = -1;
      for (std::size_t i = 0; i < rects_.size(); ++i) {
        const TBBUTTON& b = buttons_[i];
        const RECT& r = rects_[i];
        // Separators and disabled buttons take no press. Hidden ones need no test here, because no
        // point lies in their empty rectangle.
        if ((b.fsStyle & TBSTYLE_SEP) || !(b.fsState & TBSTATE_ENABLED)) continue;
        if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) {
          pressed_ = static_cast<int>(i);
          // The capture brings the release to this window even when the mouse has left it;
          // otherwise the button would stay drawn as pressed.
          SetCapture(m_hWnd);
          Invalidate(false);
          break;
        }
      }
      return 0;
    }
    case WM_LBUTTONUP: {
      int index = pressed_;
      pressed_ = -1;
      if (GetCapture() == m_hWnd) ReleaseCapture();
      Invalidate(false);
      // The list may have shrunk between press and release, so the remembered index is checked
      // again.
      if (index < 0 || index >= GetButtonCount()) return 0;
      POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      const RECT& r = rects_[static_cast<std::size_t>(index)];
      // Letting go outside the pressed button cancels the click.
      if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) {
        // The command is read out before the message is sent, as its handler may rebuild the
        // buttons.
        const int command = buttons_[static_cast<std::size_t>(index)].idCommand;
        if (HWND parent = GetParent()) {
          ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(command), 0),
                        reinterpret_cast<LPARAM>(m_hWnd));
        }
      }
      return 0;
    }
    default:
      return CControlBar::WindowProc(msg, wParam, lParam);
  }
}
