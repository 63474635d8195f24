#include "editor/BasePartEditor.h"

#include <algorithm>
#include <cmath>

#include "core/BottomProgress.h"
#include "render/device/DeviceHelpers.h"
#include "services/AppSwitches.h"
#include "services/resources/ResourceMenus.h"
#include "services/settings/SettingsStore2.h"
#include "core/DrawingHelpers.h"
#include "core/logs/Trace.h"
#include "editor/modes/EditorMode.h"
#include "editor/view/LayoutWindowProc.h"
#include "editor/tools/EditTool.h"
#include "graphics/host/EditorWindows.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/WindowDC.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/Menus.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/ScrollBars.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "ui/controls/InfoBarCtrl.h"

namespace {

CGraphicsEditor* g_currentEditor = nullptr;
HWND g_hostWindow = nullptr;
HWND g_helpBarWindow = nullptr;
HWND g_verticalRuler = nullptr;
HWND g_horizontalRuler = nullptr;
int g_displayDepth = 32;

int ReadInt(const char* key, const char* defaultText) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetInt(nullptr, key, defaultText)
                              : std::atoi(defaultText);
}

float ReadFloat(const char* key, const char* defaultText) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetFloat(nullptr, key, defaultText)
                              : static_cast<float>(std::atof(defaultText));
}

// The rectangle with left 1 and the rest 0 that stands for the top of an
// empty zoom history: no view equals it, so the first SetView pushes.
FRECT EmptyHistorySentinel() {
  FRECT r;
  r.left = 1;
  return r;
}

bool IsSetRect(const FRECT& r) { return FRECT::IsSet(r.left, r.top, r.right, r.bottom); }

// Reads the bar settings the work window starts with.
void ReadBarSettings() {
  ReadInt("Globals.ShowInfoBar", "1");
  ReadInt("Globals.ShowHelpBar", "1");
  ReadInt("Globals.ShowOutlines", "0");
}

}  // namespace

// ---- Program-wide windows.

void SetEditorHostWindow(HWND window) { g_hostWindow = window; }
HWND GetEditorHwnd() { return g_hostWindow; }
HWND GetInfoBarHwnd() {
  CInfoBar* bar = CInfoBar::GetViewBar();
  return bar ? bar->GetWindow() : nullptr;
}
HWND GetHelpBarHwnd() { return g_helpBarWindow; }
void SetRulerWindows(HWND vertical, HWND horizontal) {
  g_verticalRuler = vertical;
  g_horizontalRuler = horizontal;
}
// A ruler destroyed with its host window is no longer the editor's: the
// handle is forgotten, so that the next layout makes its rulers again.
HWND GetVerticalRulerHwnd() {
  if (g_verticalRuler && !IsWindow(g_verticalRuler)) g_verticalRuler = nullptr;
  return g_verticalRuler;
}
HWND GetHorizontalRulerHwnd() {
  if (g_horizontalRuler && !IsWindow(g_horizontalRuler)) g_horizontalRuler = nullptr;
  return g_horizontalRuler;
}
HWND* GetMainEditorHwndPtr() { return MainEditorWindowSlot(); }
void SetDisplayDepth(int bitsPerPixel) { g_displayDepth = bitsPerPixel; }

bool IsHelpBarProgressOn() { return ReadInt("Globals.ShowHelpBar", "1") != 0; }
bool IsInfoBarShown() { return ReadInt("Globals.ShowInfoBar", "1") != 0 && !IsQDMode(); }

// ---- Creation and reset.

namespace {

HWND CurrentEditorWorkWindow() {
  CGraphicsEditor* editor = CGraphicsEditor::GetCurrentEditor();
  return editor ? editor->GetWorkWindow() : nullptr;
}

}  // namespace

CGraphicsEditor::CGraphicsEditor() { SetCurrentWorkWindowSource(&CurrentEditorWorkWindow); }

CGraphicsEditor::~CGraphicsEditor() {
  if (g_currentEditor == this) g_currentEditor = nullptr;
  m_pMode = DeleteMode(m_pMode, this);
  delete m_pProgress;
  m_pProgress = nullptr;
  if (m_hWnd && IsWindow(m_hWnd)) {
    ReleaseDC(m_hWnd, m_hDC);
    DestroyWindow(m_hWnd);
  }
}

bool CGraphicsEditor::QueryHistoryState() { return false; }
void CGraphicsEditor::DBUpdate(UINT, const RECT*) {}
void CGraphicsEditor::BlankLayout(int) {}

CGraphicsEditor* CGraphicsEditor::GetCurrentEditor() { return g_currentEditor; }
void CGraphicsEditor::SetCurrentEditor(CGraphicsEditor* editor) { g_currentEditor = editor; }

bool CGraphicsEditor::MakeWorkWindow(const char* className, DWORD style, const RECT& rect) {
  RegisterWorkspaceClass(m_hInstance, className);
  HWND window = CreateWindowEx(0, className, "", style, rect.left, rect.top,
                               rect.right - rect.left, rect.bottom - rect.top, g_hostWindow,
                               nullptr, m_hInstance, nullptr);
  if (!window) return false;
  g_currentEditor = this;
  if (!m_hCommandWnd) m_hCommandWnd = g_hostWindow;
  m_hWnd = window;
  m_hDC = GetDC(window);
  m_hWorkDC = m_hDC;
  return true;
}

bool CGraphicsEditor::CreateWorkWindow(const char* className) {
  HDC screen = GetDC(nullptr);
  g_displayDepth = GetDeviceCaps(screen, BITSPIXEL);
  ReleaseDC(nullptr, screen);
  RecalcView();
  if (!MakeWorkWindow(className, WS_CHILD | WS_CLIPSIBLINGS, RECT{0, 0, 0, 0})) return false;
  ShowWindow(m_hWnd, SW_SHOWNORMAL);
  ReadBarSettings();
  return true;
}

// ---- View and page.

bool CGraphicsEditor::GetWorld(FRECT* out) const {
  if (!out) {
    TraceMsg("Error - GetWorld(NULL)");
    return false;
  }
  if (IsSetRect(m_View)) {
    *out = m_View;
    return true;
  }
  out->InitLBRT(0, 0, m_PageWidth, m_PageHeight);
  return false;
}

bool CGraphicsEditor::TakeWorldFromView() {
  const bool set = GetWorld(&m_World);
  if (m_World.Width() != 0 && m_World.Height() != 0) UpdateMapping();
  return set;
}

FRECT CGraphicsEditor::GetViewRect() const {
  FRECT r;
  GetWorld(&r);
  return r;
}

void CGraphicsEditor::SetPageSize(float width, float height, bool zoomAll) {
  m_PageWidth = width;
  m_PageHeight = height;
  if (zoomAll) ZoomOut(true, false);
  DBUpdate(kRedrawAll, nullptr);
}

bool CGraphicsEditor::RecalcView() {
  const LONG oldLeft = m_DevLeft;
  const LONG oldTop = m_DevTop;
  const DWORD oldWidth = m_DevWidth;
  const DWORD oldHeight = m_DevHeight;
  FPOINT held;
  POINT heldOnScreen{0, 0};
  const bool keep = KeepLayoutOverMovedTop(held, heldOnScreen);
  TakeWorldFromView();
  if (m_World.Width() == 0 || m_World.Height() == 0) {
    m_DevWidth = 0;
    m_DevHeight = 0;
    return false;
  }
  FitDeviceArea();
  if (keep && m_xScale > 0 && m_yScale > 0) {
    // The fit centres and rounds in whole pixels: what is left of the move
    // at the held point is taken off the view, at the same scale.
    RECT place{0, 0, 0, 0};
    GetWindowRect(g_hostWindow, &place);
    const FPOINT now = RealToWindowF(held);
    const float rx = now.x + static_cast<float>(place.left - heldOnScreen.x);
    const float ry = now.y + static_cast<float>(place.top - heldOnScreen.y);
    m_View.left += rx / m_xScale;
    m_View.right += rx / m_xScale;
    m_View.top -= ry / m_yScale;
    m_View.bottom -= ry / m_yScale;
    TakeWorldFromView();
    FitDeviceArea();
  }
  return oldLeft != m_DevLeft || oldTop != m_DevTop || oldWidth != m_DevWidth ||
         oldHeight != m_DevHeight;
}

bool CGraphicsEditor::KeepLayoutOverMovedTop(FPOINT& held, POINT& heldOnScreen) {
  RECT place{0, 0, 0, 0};
  if (!g_hostWindow || !GetWindowRect(g_hostWindow, &place)) return false;
  const RECT last = m_LastHostRect;
  m_LastHostRect = place;
  const bool onlyTopMoved = last.bottom > last.top && place.top != last.top &&
                            place.bottom == last.bottom && place.left == last.left &&
                            place.right == last.right;
  if (!onlyTopMoved || m_DevWidth == 0 || m_DevHeight == 0) return false;
  // Before the user worked in the layout, the bars still settle (the
  // program starts, a layout or a font opens): the view stays as fitted.
  if (!m_bUserWorkedInView) return false;
  // While the pointer holds something (a drag in the view has the mouse, a
  // mode such as the zoom box or a placer runs, a font is edited in its
  // row), what it holds is placed by window pixels: the view is fitted anew
  // as before. A bar's own button holding the mouse holds nothing here.
  const HWND capture = GetCapture();
  if ((capture && (capture == m_hWnd || capture == g_hostWindow)) || PointerHoldsWork())
    return false;
  if (m_World.Width() == 0 || m_World.Height() == 0 || m_xScale <= 0 || m_yScale <= 0)
    return false;
  const SIZE client = GetClientSize(g_hostWindow);
  const int width = client.cx - m_Margins.right - m_Margins.left - 11;
  const int height = client.cy - m_Margins.bottom - m_Margins.top - 11;
  if (width <= 0 || height <= 0) return false;
  // The point under the pointer keeps its place on the screen, or the
  // middle of the device area when the pointer is elsewhere.
  const RECT device{last.left + m_DevLeft, last.top + m_DevTop,
                    last.left + m_DevLeft + static_cast<LONG>(m_DevWidth),
                    last.top + m_DevTop + static_cast<LONG>(m_DevHeight)};
  heldOnScreen = POINT{(device.left + device.right) / 2, (device.top + device.bottom) / 2};
  POINT pointer{0, 0};
  if (GetCursorPos(&pointer) && pointer.x >= device.left && pointer.x < device.right &&
      pointer.y >= device.top && pointer.y < device.bottom)
    heldOnScreen = pointer;
  held = WindowToRealF(static_cast<float>(heldOnScreen.x - last.left),
                       static_cast<float>(heldOnScreen.y - last.top));
  // The view becomes what the new free area shows at the current scale:
  // its corners in the window as it was placed before the move.
  const float left = static_cast<float>(place.left + m_Margins.left + 5 - last.left);
  const float top = static_cast<float>(place.top + m_Margins.top + 5 - last.top);
  const FPOINT topLeft = WindowToRealF(left, top);
  const FPOINT bottomRight =
      WindowToRealF(left + static_cast<float>(width), top + static_cast<float>(height));
  m_View.InitLBRT(topLeft.x, bottomRight.y, bottomRight.x, topLeft.y);
  return true;
}

void CGraphicsEditor::FitDeviceArea() {
  RECT client{0, 0, 0, 0};
  if (g_hostWindow) ::GetClientRect(g_hostWindow, &client);
  // 3 pixels stay free on each side of the page.
  int availWidth = client.right - m_Margins.right - m_Margins.left - 6;
  int availHeight = client.bottom - m_Margins.bottom - m_Margins.top - 6;
  float aspect = (m_World.top - m_World.bottom) / (m_World.right - m_World.left);
  int width = 0;
  int height = 0;
  if (availWidth > 0 && availHeight > 0) {
    if (aspect < static_cast<float>(availHeight) / static_cast<float>(availWidth)) {
      height = static_cast<int>(aspect * static_cast<float>(availWidth));
      width = availWidth;
    } else {
      width = static_cast<int>(static_cast<float>(availHeight) / aspect);
      height = availHeight;
    }
    width -= 5;
    height -= 5;
  }
  // A host too small for a page gets no device area rather than a negative
  // one.
  width = std::max(width, 0);
  height = std::max(height, 0);
  auto half = [](int v) { return static_cast<int>(static_cast<unsigned>(std::max(v, 0)) / 2u); };
  m_DevLeft = m_Margins.left + (width < availWidth ? half(availWidth) - half(width) : 0) + 3;
  m_DevTop = m_Margins.top + (height < availHeight ? half(availHeight) - half(height) : 0) + 3;
  m_DevWidth = static_cast<DWORD>(width);
  m_DevHeight = static_cast<DWORD>(height);
  m_DevRect = GetDeviceRect();
  UpdateMapping();
  if (m_hDC) ResetDCMapping(m_hDC);
}

void CGraphicsEditor::ResizeWorkWindow() {
  RecalcView();
  if (!m_hWnd) return;
  SIZE host = g_hostWindow ? GetClientSize(g_hostWindow) : SIZE{0, 0};
  SetWindowPos(m_hWnd, HWND_BOTTOM, 0, 0, host.cx, host.cy, SWP_NOMOVE | SWP_NOACTIVATE);
  // The rulers follow the new size and view.
  LayoutRulers(false);
}

void CGraphicsEditor::RecalcLayout(bool updateRulers, bool erase) {
  if (g_hostWindow) SendMessage(g_hostWindow, kMsgRecalcLayout, updateRulers, erase);
}

void CGraphicsEditor::DoRecalcLayout(bool updateRulers, bool erase) {
  const bool rulers = GetVerticalRulerHwnd() != nullptr;
  const int thickness = GetRulerThickness(false);
  m_Margins.left = rulers ? thickness : 0;
  m_Margins.top = (rulers ? thickness : 0) + (IsInfoBarShown() ? thickness : 0);
  NotifyToolBeforePaint();
  if (g_hostWindow) InvalidateRect(g_hostWindow, nullptr, erase);
  ResizeWorkWindow();
  NotifyToolAfterPaint();
  LayoutRulers(updateRulers);
  if (updateRulers) {
    if (GetVerticalRulerHwnd()) InvalidateRect(GetVerticalRulerHwnd(), nullptr, TRUE);
    if (GetHorizontalRulerHwnd()) InvalidateRect(GetHorizontalRulerHwnd(), nullptr, TRUE);
  }
}

RECT CGraphicsEditor::GetWorkAreaRect() const {
  RECT r{0, 0, 0, 0};
  if (g_hostWindow) ::GetClientRect(g_hostWindow, &r);
  if (GetVerticalRulerHwnd()) r.left += GetClientSize(GetVerticalRulerHwnd()).cx;
  if (GetHorizontalRulerHwnd()) {
    r.top += GetClientSize(GetHorizontalRulerHwnd()).cy;
    if (IsInfoBarShown()) r.top += GetRulerThickness(false) + 2;
  }
  return r;
}

// ---- Zoom.

void CGraphicsEditor::SetView(const FRECT& rect) {
  const FRECT* top = m_ZoomHistory.Top();
  const FRECT sentinel = EmptyHistorySentinel();
  // A view is kept once: not again when it is the history's top, and not
  // when the same view is set again.
  if (!(m_View == (top ? *top : sentinel)) && !(rect == m_View)) m_ZoomHistory.Push(m_View);
  m_View = rect;
  DBUpdate(kRedrawAll, nullptr);
  NotifyZoom();
}

void CGraphicsEditor::ZoomOut(bool reset, bool force) {
  if (reset) {
    m_ZoomHistory.Clear();
    m_View = FRECT();
  } else if (!m_ZoomHistory.Pop(m_View)) {
    if (force || !(ReadInt("Globals.FixedLayoutSize", "1") != 0 || IsQDMode())) {
      const float d = m_View.Width() / 20;
      m_View.left -= d;
      m_View.right += d;
      m_View.top += d;
      m_View.bottom -= d;
    }
  }
  TakeWorldFromView();
  NotifyZoom();
  DBUpdate(kRedrawAll, nullptr);
}

void CGraphicsEditor::ZoomToLayout(bool relayout, bool erase) {
  ZoomOut(true, false);
  if (relayout) RecalcLayout(true, erase);
}

void CGraphicsEditor::WheelZoom(int delta, POINT screenPoint) {
  POINT p = screenPoint;
  if (m_hWnd) ScreenToClient(m_hWnd, &p);
  const FPOINT at = WindowToReal(p.x, p.y);
  const float pct = ReadFloat("Globals.MouseWheelZoomPct", "25");
  const float factor = delta <= 0 ? 1 + pct / 100 : 1 / (1 + pct / 100);
  const float W = m_World.Width();
  const float H = m_World.Height();
  FRECT shown;
  GetWorld(&shown);
  if (shown.Width() == 0 || shown.Height() == 0) return;
  const float rx = (at.x - shown.left) / shown.Width();
  const float ry = (at.y - shown.bottom) / shown.Height();
  FRECT v;
  v.left = at.x - rx * W * factor;
  v.bottom = at.y - ry * H * factor;
  v.right = v.left + W * factor;
  v.top = v.bottom + H * factor;
  m_View = v;
  TakeWorldFromView();
  NotifyZoom();
  DBUpdate(kRedrawAll, nullptr);
}

UINT CGraphicsEditor::GetZoomNotifyMessage() {
  static const UINT message = RegisterWindowMessage("WM_ZOOM_NOTIFY");
  return message;
}

void CGraphicsEditor::NotifyZoom() {
  // The page's place in the window is fitted to the new view first (a view
  // of another shape moves and resizes it), so that the rulers are laid
  // along the place the next paint draws in, not the one before the zoom.
  if (GetEditorHwnd()) RecalcView();
  LayoutRulers(false);
  // A listener may remove itself while it is told.
  const std::vector<HWND> listeners = m_ZoomListeners;
  for (HWND window : listeners) SendMessage(window, GetZoomNotifyMessage(), 0, 0);
}

void CGraphicsEditor::EraseZoomBox() {
  if (IsSetRect(m_ZoomBox) && m_hDC) FrameRect(NormalizeZoomBox(), true, CLR_INVALID, 0, false, 1);
  m_ZoomBox = FRECT();
}

const FRECT& CGraphicsEditor::NormalizeZoomBox() {
  if (m_ZoomBox.left > m_ZoomBox.right) std::swap(m_ZoomBox.left, m_ZoomBox.right);
  if (m_ZoomBox.top < m_ZoomBox.bottom) std::swap(m_ZoomBox.top, m_ZoomBox.bottom);
  return m_ZoomBox;
}

// ---- Scrolling.

LRESULT CGraphicsEditor::OnScroll(bool vertical, WPARAM wParam) {
  const int bar = vertical ? SB_VERT : SB_HORZ;
  if (!IsSetRect(m_View)) {
    if (g_hostWindow) SetScrollPos(g_hostWindow, bar, 0, TRUE);
    return 0;
  }
  const WORD code = LOWORD(wParam);
  const float pos = static_cast<float>(static_cast<SHORT>(HIWORD(wParam)));
  const FRECT& v = m_View;
  const float w = v.Width();
  const float h = v.Height();
  // The thumb counts the same steps per unit as UpdateScrollBars sets.
  const float steps = (m_PageWidth < 0.1f || m_PageHeight < 0.1f) ? 100.0f : 10.0f;
  bool shift = false;
  float d = 0;
  if (!vertical) {
    switch (code) {
      case SB_LINELEFT:
        shift = v.left > 0, d = -0.1f * w;
        break;
      case SB_LINERIGHT:
        shift = m_PageWidth > v.right, d = 0.1f * w;
        break;
      case SB_PAGELEFT:
        shift = v.left > 0, d = -0.75f * w;
        break;
      case SB_PAGERIGHT:
        shift = m_PageWidth > v.right, d = 0.75f * w;
        break;
      case SB_THUMBPOSITION:
        shift = true, d = pos / steps - v.left;
        break;
      default:
        break;
    }
    if (shift) {
      m_View.left += d;
      m_View.right += d;
    }
  } else {
    switch (code) {
      case SB_LINEUP:
        shift = m_PageHeight > v.top, d = 0.1f * h;
        break;
      case SB_LINEDOWN:
        shift = v.bottom > 0, d = -0.1f * h;
        break;
      case SB_PAGEUP:
        shift = m_PageHeight > v.top, d = 0.75f * h;
        break;
      case SB_PAGEDOWN:
        shift = v.bottom > 0, d = -0.75f * h;
        break;
      case SB_THUMBPOSITION:
        shift = true, d = (m_PageHeight - pos / steps) - v.top;
        break;
      default:
        break;
    }
    if (shift) {
      m_View.top += d;
      m_View.bottom += d;
    }
  }
  if (shift) DBUpdate(kRedrawAll, nullptr);
  return 0;
}

void CGraphicsEditor::UpdateScrollBars(bool redraw) {
  if (!g_hostWindow) return;
  const float steps = (m_PageWidth < 0.1f || m_PageHeight < 0.1f) ? 100.0f : 10.0f;
  const int whole = static_cast<int>(steps);
  if (IsSetRect(m_View)) {
    SetScrollRange(g_hostWindow, SB_HORZ, 0,
                   m_PageWidth != 0 ? static_cast<int>(m_PageWidth * steps) : whole, redraw);
    SetScrollRange(g_hostWindow, SB_VERT, 0,
                   m_PageHeight != 0 ? static_cast<int>(m_PageHeight * steps) : whole, redraw);
    SetScrollPos(g_hostWindow, SB_HORZ, static_cast<int>(steps * m_View.left), redraw);
    SetScrollPos(g_hostWindow, SB_VERT,
                 static_cast<int>(steps * m_PageHeight) + static_cast<int>(-steps * m_View.top),
                 redraw);
  } else {
    SetScrollRange(g_hostWindow, SB_HORZ, 0, whole, redraw);
    SetScrollRange(g_hostWindow, SB_VERT, 0, whole, redraw);
    SetScrollPos(g_hostWindow, SB_HORZ, 0, redraw);
    SetScrollPos(g_hostWindow, SB_VERT, 0, redraw);
  }
  // A redraw fits the page's place in the window before its last scroll
  // bar update: the rulers are laid along that place here, so that a fit
  // that changed the place's shape (a page grown by a command) does not
  // leave them on the old scale.
  LayoutRulers(false);
  if (GetVerticalRulerHwnd()) InvalidateRect(GetVerticalRulerHwnd(), nullptr, TRUE);
  if (GetHorizontalRulerHwnd()) InvalidateRect(GetHorizontalRulerHwnd(), nullptr, TRUE);
}

// ---- Page edges.

int CGraphicsEditor::HitPageEdge(int x, int y, int tolerance, int* kindOut) const {
  const FPOINT p = WindowToReal(x, y);
  const float d = WindowToRealLength(static_cast<float>(tolerance));
  const bool inside = 0 < p.x && p.x < m_PageWidth && 0 < p.y && p.y < m_PageHeight;
  const float e = std::fabs(p.x);
  const float f = std::fabs(m_PageWidth - p.x);
  const float g = std::fabs(p.y);
  const float h = std::fabs(m_PageHeight - p.y);
  int kind = kEdgeNone;
  if (e < d && g < d)
    kind = kEdgeBottomLeft;
  else if (e < d && h < d)
    kind = kEdgeTopLeft;
  else if (f < d && g < d)
    kind = kEdgeBottomRight;
  else if (f < d && h < d)
    kind = kEdgeTopRight;
  else if (f < d && inside)
    kind = kEdgeRight;
  else if (h < d && inside)
    kind = kEdgeTop;
  else if (g < d && inside)
    kind = kEdgeBottom;
  else if (e < d && inside)
    kind = kEdgeLeft;
  if (kindOut) *kindOut = kind;
  return kind;
}

// ---- Painting and tools.

void CGraphicsEditor::NotifyToolBeforePaint() {
  if (m_pTool) m_pTool->SendToCallback(kMsgToolBeforePaint, 0, 0);
}

void CGraphicsEditor::NotifyToolAfterPaint() {
  if (m_pTool) m_pTool->SendToCallback(kMsgToolAfterPaint, 0, 0);
}

void CGraphicsEditor::UpdateNow() {
  NotifyToolBeforePaint();
  if (m_hWnd) UpdateWindow(m_hWnd);
  NotifyToolAfterPaint();
}

void CGraphicsEditor::PostCommand(UINT id, LPARAM lParam) {
  HWND target = m_hCommandWnd ? m_hCommandWnd : g_hostWindow;
  if (target) PostMessage(target, WM_COMMAND, id, lParam);
}

bool CGraphicsEditor::ShowContextMenu(HMENU& cache, unsigned resource, int, int dx, int dy,
                                      UINT flags) {
  if (!cache) cache = LoadResMenu(resource);
  HMENU popup = cache ? GetSubMenu(cache, 0) : nullptr;
  if (!popup) return false;
  POINT at{0, 0};
  GetCursorPos(&at);
  HWND owner = m_hCommandWnd ? m_hCommandWnd : g_hostWindow;
  TrackPopupMenu(popup, flags, at.x - dx, at.y - dy, 0, owner, nullptr);
  return true;
}

LRESULT CGraphicsEditor::CallWindowProcedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  EDITORWNDPROC proc = m_pWndProc ? m_pWndProc : &CGraphicsEditor::DefaultWindowProc;
  return proc(this, window, message, wParam, lParam);
}
