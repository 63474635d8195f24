/*
 * Runs a dockable strip of palette colours with four buttons: a menu, back, no colour and forward.
 * A press sends the colour to the layout editor's work window at once, and the same press can go
 * on as a drag that drops the colour on a graphic. Painting is part of the logic: DrawStrip calls
 * Layout and records how many cells fitted and whether more follow, and hit-testing and scrolling
 * use those results until the next paint. Capture lasts from press to release, so moves and
 * releases off the strip still arrive here. Two file-level slots let the standard palette find the
 * job palette.
 */
#include "ui/controls/ColorPaletteCtrl.h"

#include <algorithm>

#include "bitmaps/palettes/ColorPalette.h"
#include "core/DrawingHelpers.h"
#include "core/logs/Trace.h"
#include "core/startup/LibInit.h"
#include "editor/LayoutEditor.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/View.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/ScreenMetrics.h"
#include "platform/windows/ToolTips.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "services/resources/ResourceCursors.h"

namespace {

// The cursor of a colour carried off the strip.
constexpr unsigned kDragCursor = 21;

void Fill(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void Outline(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FrameRect(dc, &r, brush);
  DeleteObject(brush);
}

// A button face with its glyph: 0 up arrow, 1 left, 2 a cross, 3 right, 4
// down. Pressed buttons are drawn sunken.
void DrawButton(HDC dc, const RECT& r, int glyph, bool pressed) {
  Fill(dc, r, GetSysColor(COLOR_BTNFACE));
  Outline(dc, r, GetSysColor(pressed ? COLOR_BTNTEXT : COLOR_BTNSHADOW));
  // A pressed glyph moves one pixel right and down so that the button looks pushed in.
  const int cx = (r.left + r.right) / 2 + (pressed ? 1 : 0);
  const int cy = (r.top + r.bottom) / 2 + (pressed ? 1 : 0);
  // Half the glyph's size: a 16-pixel button gives 4, and a tiny one never less than 2.
  const int h = std::max(2, (r.right - r.left) / 4);
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
  HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_BTNTEXT));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  if (glyph == 2) {
    MoveToEx(dc, cx - h, cy - h, nullptr);
    // LineTo leaves out its end point, so one more pixel each way makes the two strokes of the
    // cross equally long.
    LineTo(dc, cx + h + 1, cy + h + 1);
    MoveToEx(dc, cx + h, cy - h, nullptr);
    LineTo(dc, cx - h - 1, cy + h + 1);
  } else {
    POINT p[3];
    switch (glyph) {
      case 0:
        p[0] = {cx, cy - h}, p[1] = {cx + h, cy + h / 2}, p[2] = {cx - h, cy + h / 2};
        break;
      case 1:
        p[0] = {cx - h, cy}, p[1] = {cx + h / 2, cy - h}, p[2] = {cx + h / 2, cy + h};
        break;
      case 3:
        p[0] = {cx + h, cy}, p[1] = {cx - h / 2, cy - h}, p[2] = {cx - h / 2, cy + h};
        break;
      default:
        p[0] = {cx, cy + h}, p[1] = {cx + h, cy - h / 2}, p[2] = {cx - h, cy - h / 2};
        break;
    }
    Polygon(dc, p, 3);
  }
  // The old objects go back first, since a pen or brush still selected must not be deleted.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

}  // namespace

namespace {

// The job palette control (kind 0) and the standard one (kind 1).
CColorPaletteCtrl* g_paletteCtrls[2] = {nullptr, nullptr};

}  // namespace

// Null until a control of kind 0 has been created, and again once it is destroyed.
CColorPaletteCtrl* CColorPaletteCtrl::GetJobPaletteCtrl() { return g_paletteCtrls[0]; }

CColorPaletteCtrl::CColorPaletteCtrl() : cell_(ScaleByScreenDPI(16, 0.9f)) {}

CColorPaletteCtrl::~CColorPaletteCtrl() {
  // Taken out of the table before the window goes, so that nothing called during the destruction
  // finds this control.
  for (CColorPaletteCtrl*& held : g_paletteCtrls)
    if (held == this) held = nullptr;
  if (GetSafeHwnd()) DestroyWindow();
}

// The style carries two sets of flags: the upper 16 bits are window styles, the lower 16
// control-bar styles, which SetBarStyle gets. The rectangle is only a placeholder, as the size
// comes from CalcFixedLayout.
bool CColorPaletteCtrl::Create(CFrameWnd* parent, DWORD style, const char* caption, int kind) {
  if (!parent || !parent->GetSafeHwnd()) return false;
  // WM_CREATE arrives before this call returns, so OnInitPalettes runs while jobPalette_,
  // vertical_ and the table entry are not yet set for this kind.
  if (!CreateEx(0, nullptr, caption ? caption : "", (style & 0xFFFF0000u) | WS_CHILD,
                RECT{1, 1, 10, 10}, parent->GetSafeHwnd(), kFirstId + static_cast<UINT>(kind)))
    return false;
  SetBarStyle((style & 0xFFFF) | CBRS_ALIGN_BOTTOM | CBRS_SIZE_DYNAMIC | CBRS_FLOAT_MULTI |
              CBRS_BORDER_3D | CBRS_ALIGN_RIGHT);
  jobPalette_ = kind == 0;
  vertical_ = kind != 0;
  if (kind == 0 || kind == 1) g_paletteCtrls[kind] = this;
  return true;
}

// The palette is borrowed: this class keeps the pointer, so it must stay valid until another is
// set. The selection survives if its index still exists; index 7 in a new palette of 5 colours
// becomes -1. With moreCells_ false the strip cannot scroll onward until the next paint has
// counted the cells.
void CColorPaletteCtrl::SetPalette(CColorPalette* palette) {
  palette_ = palette;
  scroll_ = 0;
  moreCells_ = false;
  if (!palette_ || selected_ >= palette_->GetCount()) selected_ = -1;
  if (GetSafeHwnd()) InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
}

SIZE CColorPaletteCtrl::CalcFixedLayout(bool stretch, bool horizontal) {
  (void)stretch;
  const bool floating = IsFloating();
  // One step for each colour and four for the buttons. With 20 colours, cell_ 16 and margin_ 2 the
  // wanted length is 24 * 16 + 4 = 388; a floating bar stops at 30 steps.
  int steps = palette_ ? palette_->GetCount() + 4 : 0;
  if (floating) steps = std::min(steps, 30);
  const int wanted = palette_ ? steps * cell_ + 2 * margin_ : 100;
  RECT dock{};
  if (HWND holder = GetParent()) ::GetWindowRect(holder, &dock);
  const RECT screen = GetPrimaryScreenRect();
  const int screenW = screen.right - screen.left;
  const int screenH = screen.bottom - screen.top;
  const int thick = cell_ + 2 * margin_;
  if (horizontal) {
    vertical_ = false;
    // The length is limited by the dock bar's width, or by 70 percent of the screen while the dock
    // bar has none.
    const int room =
        dock.right > dock.left ? dock.right - dock.left : static_cast<int>(0.7 * screenW);
    return SIZE{std::min(wanted, room) + 4, thick};
  }
  vertical_ = true;
  int room = dock.bottom > dock.top ? dock.bottom - dock.top : static_cast<int>(0.7 * screenH);
  // A docked vertical strip is limited by the height of the active view, if there is one, instead
  // of the dock bar's.
  if (!floating) {
    if (CFrameWnd* frame = GetDockSite(); frame && frame->GetActiveView())
      room = frame->GetActiveView()->GetClientRect().bottom;
  }
  return SIZE{thick, std::min(wanted, room)};
}

// Places three buttons at the start and the forward button at the end; the cells get what lies
// between. With margin_ 2, cell_ 16 and a length of 200 the buttons start at 2, 18, 34 and 182,
// and the cells may use 50 up to 182. CellRect, ButtonHit and DrawStrip count on the same
// arrangement.
void CColorPaletteCtrl::Layout() {
  const RECT client = GetClientRect();
  const int length = vertical_ ? client.bottom : client.right;
  int along[4] = {margin_, margin_ + cell_, margin_ + 2 * cell_, 0};
  along[3] = length - cell_ - 2 * margin_ + 2;
  if (!vertical_ && !IsFloating()) {
    // A bar reaching past its dock bar keeps its forward button in sight.
    RECT window{};
    RECT dock{};
    ::GetWindowRect(GetSafeHwnd(), &window);
    // The nearer right edge is taken in screen pixels, then window.left is subtracted to come back
    // to the bar's own.
    if (HWND holder = GetParent(); holder && ::GetWindowRect(holder, &dock))
      along[3] = std::min(window.right, dock.right) - cell_ - 2 * margin_ + 2 - window.left;
  }
  for (int i = 0; i < 4; ++i)
    buttons_[i] = vertical_ ? POINT{margin_, along[i]} : POINT{along[i], margin_};
  areaStart_ = along[2] + cell_;
  areaEnd_ = along[3];
}

// Cell 0 of an unscrolled strip starts right after the three leading buttons: with margin_ 2 and
// cell_ 16 that is 2 + 16 + 32 = 50. After scrolling by one, cell 1 starts there. Index -1 is the
// place before cell 0, which unscrolled is that of the no-colour button.
RECT CColorPaletteCtrl::CellRect(int p) const {
  const int first = margin_ + (p + 1) * cell_ + 2 * cell_ - scroll_ * cell_;
  return vertical_ ? RECT{margin_, first, margin_ + cell_, first + cell_}
                   : RECT{first, margin_, first + cell_, margin_ + cell_};
}

RECT CColorPaletteCtrl::ButtonRect(int button) const {
  const POINT& p = buttons_[std::clamp(button, 0, 3)];
  return RECT{p.x, p.y, p.x + cell_, p.y + cell_};
}

int CColorPaletteCtrl::ButtonHit(POINT p) const {
  for (int i = 0; i < 4; ++i) {
    const RECT r = ButtonRect(i);
    if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) return i;
  }
  return -1;
}

// Answers -2 for no hit, because -1 is a position of its own. Only cells looked at by the last
// DrawStrip are tested, so before the first paint the result depends on the initial count.
int CColorPaletteCtrl::CellHit(POINT p) const {
  // The last pixel column and row of a cell belong to no cell.
  for (int i = -1; i < cellsExamined_; ++i) {
    RECT r = CellRect(i);
    r.right -= 1;
    r.bottom -= 1;
    if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) return i;
  }
  return -2;
}

void CColorPaletteCtrl::DrawStrip(HDC dc, const RECT& client) {
  Fill(dc, client, GetSysColor(COLOR_BTNFACE));
  // Must come before the loop, which tests each cell against areaStart_ and areaEnd_.
  Layout();
  const int count = palette_ ? palette_->GetCount() : 0;
  int drawn = 0;
  int i = 0;
  bool lastDrawn = true;
  moreCells_ = false;
  // Passes over cells scrolled off the start, draws those that fit and ends at the first that does
  // not fit after them. With 10 colours, scroll_ 2 and room for 5, cells 0 and 1 are skipped, 2 to
  // 6 drawn, and cell 7 sets moreCells_ and ends the loop with i at 8.
  for (; i < count && (drawn == 0 || lastDrawn); ++i) {
    const RECT r = CellRect(i);
    const int first = vertical_ ? r.top : r.left;
    // A cell counts only if it fits whole. With an area from 50 to 182 and cell_ 16 the last one
    // starts at 162; the next, at 178, would end past 182.
    lastDrawn = first >= areaStart_ && first + cell_ - 1 < areaEnd_;
    if (!lastDrawn) {
      if (drawn > 0) moreCells_ = true;
      continue;
    }
    // The mask keeps the 24 colour bits and drops the top byte, which GDI would read as a colour
    // type.
    Fill(dc, r, palette_->GetCOLORREF(i) & 0xFFFFFF);
    Outline(dc, r, 0x000000);
    ++drawn;
  }
  // Used later as the page length of a Ctrl scroll.
  visibleCount_ = drawn;
  cellsExamined_ = i;
  if (selected_ >= 0 && selected_ < count) {
    // Three nested frames in NOT-XOR, so that drawing them again removes
    // them.
    const int oldMode = SetROP2(dc, R2_NOTXORPEN);
    HPEN pen = CreatePen(PS_SOLID, 1, 0x000000);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    // The hollow brush keeps Rectangle from painting over the colour inside the frames.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    const RECT r = CellRect(selected_);
    for (int inset = 1; inset <= 3; ++inset)
      Rectangle(dc, r.left + inset, r.top + inset, r.right - inset, r.bottom - inset);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    SetROP2(dc, oldMode);
  }
  // The arrows follow the strip's direction: button 1 points left on a horizontal strip and up on
  // a vertical one.
  const int glyphs[4] = {vertical_ ? 1 : 0, vertical_ ? 0 : 1, 2, vertical_ ? 4 : 3};
  // Drawn last, so that the buttons cover the frame of a selected cell scrolled under them.
  for (int b = 0; b < 4; ++b) DrawButton(dc, ButtonRect(b), glyphs[b], b == pressed_);
}

void CColorPaletteCtrl::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(GetSafeHwnd(), &ps);
  const RECT client = GetClientRect();
  // Drawn off screen and copied in one blit.
  HDC memory = CreateCompatibleDC(dc);
  // At least 1 by 1, so that an empty client area still yields a usable bitmap.
  HBITMAP bitmap =
      CreateCompatibleBitmap(dc, std::max<LONG>(1, client.right), std::max<LONG>(1, client.bottom));
  HGDIOBJ old = SelectObject(memory, bitmap);
  DrawStrip(memory, client);
  BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  EndPaint(GetSafeHwnd(), &ps);
}

// An index of -1 sends a default-constructed colour, standing for no colour. For any other index
// the caller must already have checked it against palette_. Without an editor or its work window
// nothing is sent.
void CColorPaletteCtrl::SendColor(WPARAM kind, int index) {
  CLayoutEditor* editor = GetCurrentEditor();
  if (!editor || !editor->GetWorkWindow()) return;
  // The message carries the address of this local. That works because SendMessage returns only
  // after the receiver is done; a posted message would find it gone, and a receiver must copy what
  // it wants to keep.
  CColor6 color;
  if (index >= 0) color = palette_->GetColor(index);
  ::SendMessage(editor->GetWorkWindow(), kColorPickedMessage, kind,
                reinterpret_cast<LPARAM>(&color));
}

void CColorPaletteCtrl::Scroll(int cells) {
  const int before = scroll_;
  // Moving onward needs the last paint to have found a cell that did not fit; moving back stops at
  // the start, so 3 less 5 gives 0.
  if (cells > 0 && moreCells_)
    scroll_ += cells;
  else if (cells < 0)
    scroll_ = std::max(0, scroll_ + cells);
  if (scroll_ != before) InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
}

// Without Ctrl each action moves one cell. With Ctrl the first action of a press moves a whole
// page, such as 8 cells when 8 are visible, and later ones move 0, so holding the button does not
// race through the palette.
void CColorPaletteCtrl::RunButton(int button, WPARAM keys, bool right) {
  const bool ctrl = (keys & MK_CONTROL) != 0;
  const int page = ctrl && firstAction_ ? std::max(1, visibleCount_) : (ctrl ? 0 : 1);
  firstAction_ = false;
  switch (button) {
    case 1:
      // The right button reverses the direction, and the repeat is started with the number of the
      // button that normally scrolls that way.
      Scroll(right ? page : -page);
      TraceMsg(right ? "down scroll timer reset..." : "up scroll timer reset...");
      StartRepeat(right ? 3 : 1);
      break;
    case 3:
      Scroll(right ? -page : page);
      TraceMsg(right ? "up scroll timer reset..." : "down scroll timer reset...");
      StartRepeat(right ? 1 : 3);
      break;
    case 2:
      SendColor(right ? kPickStroke : (ctrl ? kPickBackground : kPickFill), -1);
      // Clearing a colour needs no holding, so the capture is given up at once.
      ReleaseCapture();
      break;
    default:
      ShowPaletteMenu();
      break;
  }
}

void CColorPaletteCtrl::OnButtonDown(POINT p, WPARAM keys, bool right) {
  pressed_ = -1;
  buttonDownCount_ = 1;
  firstAction_ = true;
  heldButton_ = right ? 2 : 1;
  // With the capture held, the release arrives here even over another window; DropColor depends on
  // that.
  SetCapture(GetSafeHwnd());
  const int button = ButtonHit(p);
  const int count = palette_ ? palette_->GetCount() : 0;
  if (right && !jobPalette_ && (keys & MK_CONTROL)) {
    // Ctrl with the right button copies the standard colour into the job
    // palette.
    const int cell = CellHit(p);
    CColorPaletteCtrl* job = GetJobPaletteCtrl();
    if (cell >= 0 && cell < count && job && job->GetPalette()) {
      job->GetPalette()->Append(palette_->GetColor(cell));
      job->Invalidate();
      // The job strip's length follows its colour count, so the frame must lay its bars out again.
      if (CFrameWnd* frame = GetDockSite()) frame->RecalcLayout(true);
    }
    return;
  }
  if (button >= 0 && !(right && button == 0)) {
    // The no-colour button is not noted as held, so it is neither drawn sunken nor repeated by
    // mouse moves.
    if (button != 2) pressed_ = button;
    // A right press passes no keys, so Ctrl has no effect on the buttons there.
    RunButton(button, right ? 0 : keys, right);
  } else {
    const int cell = CellHit(p);
    // The raw hit is stored: -1 or -2 selects nothing, so a press beside the cells removes the
    // frame. dragCell_ takes only a real colour index.
    selected_ = cell;
    dragCell_ = cell >= 0 && cell < count ? cell : -1;
    dragRight_ = right;
    if (cell >= 0 && cell < count) {
      if (right)
        SendColor(kPickStroke | kPickRightButton, cell);
      else if (keys & MK_CONTROL)
        SendColor(kPickBackground, cell);
      else
        SendColor(kPickFill | kPickPalettePress, cell);
    }
  }
  InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
}

void CColorPaletteCtrl::DropColor(POINT p) {
  const int cell = dragCell_;
  // Cleared before any test, so one press can drop its colour only once.
  dragCell_ = -1;
  if (cell < 0 || !palette_ || cell >= palette_->GetCount()) return;
  const RECT own = GetClientRect();
  // A release on the strip itself is a plain click, and the press has already sent its colour.
  if (p.x >= own.left && p.x < own.right && p.y >= own.top && p.y < own.bottom) return;
  CLayoutEditor* editor = GetCurrentEditor();
  HWND work = editor ? editor->GetWorkWindow() : nullptr;
  if (!work) return;
  // The release point in the layout window's own pixels, as that window's
  // mouse messages would count it.
  ::ClientToScreenAsInput(GetSafeHwnd(), &p);
  ::ScreenToClientAsInput(work, &p);
  RECT client{};
  ::GetClientRect(work, &client);
  // Releases over bars or other windows beside the layout window drop nothing.
  if (p.x < client.left || p.x >= client.right || p.y < client.top || p.y >= client.bottom) return;
  editor->DropColorAt(palette_->GetColor(cell), dragRight_ ? kPickStroke : kPickFill, p);
}

void CColorPaletteCtrl::OnMouseMove(POINT p, WPARAM keys) {
  CLayoutEditor* editor = GetCurrentEditor();
  if (!jobPalette_ && editor) editor->ShowHint(kHintString);
  if (keys & (MK_LBUTTON | MK_RBUTTON)) {
    // With both buttons held the left one decides, so the colour goes to the fill.
    const bool right = (keys & MK_LBUTTON) == 0;
    POINT screen = p;
    ::ClientToScreenAsInput(GetSafeHwnd(), &screen);
    // The capture sends all moves here, so the window really under the cursor has to be asked for.
    HWND under = ::WindowFromPoint(screen);
    HWND work = editor ? editor->GetWorkWindow() : nullptr;
    if (under && under != GetSafeHwnd() && dragCell_ >= 0 && palette_ &&
        dragCell_ < palette_->GetCount()) {
      TraceMsg("CColorPaletteCtrl::OnMouseMove()");
      // The drag cursor shows while a colour is carried off the strip.
      if (HCURSOR carry = LoadResCursor(kDragCursor)) SetCursor(carry);
      if (work && under == work) {
        POINT at = screen;
        ::ScreenToClientAsInput(work, &at);
        if (CBaseGraphic* graphic = editor->HitTestGraphics(at.x, at.y, 0, 0xFFFFFFFF)) {
          // With Alt every graphic passed over takes the colour, each once
          // while it stays under the cursor.
          if ((GetKeyState(VK_MENU) & 0x8000) && graphic != altColored_) {
            editor->DropColorAt(palette_->GetColor(dragCell_), right ? kPickStroke : kPickFill, at,
                                false);
            // Only the last graphic coloured is remembered: moving from A to B and back colours A
            // again. The pointer is only compared here, and forgotten when the button is released.
            altColored_ = graphic;
          }
          return;
        }
      }
    }
    if (under == GetSafeHwnd()) SetCursor(LoadCursor(nullptr, IDC_ARROW));
    // Each move over a held scroll button steps the strip once more.
    const int button = ButtonHit(p);
    if ((button == 1 || button == 3) && button == pressed_) {
      ++buttonDownCount_;
      TraceMsg("mouse move - button down count: %d", buttonDownCount_);
      RunButton(button, right ? 0 : keys, right);
    }
    return;
  }
  altColored_ = nullptr;
  const int cell = CellHit(p);
  if (cell >= 0 && palette_ && cell < palette_->GetCount()) {
    // Windows may send a mouse move although the mouse stands still; comparing with the last point
    // keeps the tip from being shown over and over.
    if (p.x != tipPoint_.x || p.y != tipPoint_.y) {
      ShowToolTipText(GetSafeHwnd(), p, palette_->GetColorName(cell).c_str());
      tipPoint_ = p;
    }
  } else if (tipPoint_.x != -1) {
    HideToolTip();
    // An x of -1 marks that no tip is showing, so HideToolTip is called once and not on each move.
    tipPoint_ = POINT{-1, -1};
  }
}

// Ends whatever the press began. A drag and a held button end alike, since DropColor does nothing
// without a dragged cell and a repaint is needed only when a button was sunken.
void CColorPaletteCtrl::OnButtonUp(POINT p) {
  altColored_ = nullptr;
  buttonDownCount_ = 0;
  DropColor(p);
  ReleaseCapture();
  heldButton_ = 0;
  StopRepeat();
  if (pressed_ >= 0) {
    pressed_ = -1;
    InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
  }
}

LRESULT CColorPaletteCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ERASEBKGND:
      // Paint copies a full off-screen picture over the client area, so an erase would only cause
      // flicker.
      return 1;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_LBUTTONDOWN:
      OnButtonDown(PointFromLParam(lParam), wParam, false);
      return 0;
    case WM_LBUTTONDBLCLK:
      // A double click repeats a button's action; on a cell it adds nothing
      // to the press before it.
      if (const int button = ButtonHit(PointFromLParam(lParam)); button >= 0) {
        // Windows sends this message in place of the second press, so OnButtonDown does not run
        // and the start of a new action must be marked here.
        firstAction_ = true;
        // The no-colour button is left out because it has no repeat to hold.
        if (button != 2) SetCapture(GetSafeHwnd());
        RunButton(button, 0, false);
      }
      return 0;
    case WM_RBUTTONDOWN:
      OnButtonDown(PointFromLParam(lParam), wParam, true);
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      OnButtonUp(PointFromLParam(lParam));
      return 0;
    case WM_RBUTTONDBLCLK:
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(PointFromLParam(lParam), wParam);
      // Unlike the presses, moves also go on to the control bar's own handling.
      break;
    case WM_MOUSEWHEEL:
      TraceMsg("OnMouseWheel(%d)", GET_WHEEL_DELTA_WPARAM(wParam));
      // Only the sign of the wheel counts: any positive turn goes five cells onward, anything else
      // five back.
      Scroll(GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? 5 : -5);
      return 0;
    case WM_TIMER:
      OnRepeat(static_cast<UINT>(wParam));
      return 0;
    case WM_CREATE: {
      // The base class handles the creation first, so that OnInitPalettes works on a bar already
      // set up; its result is passed back to Windows.
      const LRESULT made = CControlBar::WindowProc(msg, wParam, lParam);
      OnInitPalettes();
      return made;
    }
    default:
      break;
  }
  return CControlBar::WindowProc(msg, wParam, lParam);
}
