#include "ui/controls/InfoBarCtrl.h"

#include <cstring>
#include <map>

#include "services/settings/SettingsStore2.h"
#include "core/DrawingHelpers.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/RectOps.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"

namespace {

constexpr const char* kClassName = "KV_InfoBarCtrl";
// The strip's face, the control bars' static-control colour.
constexpr COLORREF kFace = RGB(240, 240, 240);

CInfoBar* g_viewBar = nullptr;
// When the hold of the last held text ends; no hold while not running.
DWORD g_holdUntil = 0;
bool g_holding = false;

std::map<HWND, CInfoBarCtrl*>& Bars() {
  static std::map<HWND, CInfoBarCtrl*> bars;
  return bars;
}

bool RegisterBarClass() {
  static bool registered = false;
  if (registered) return true;
  WNDCLASS wc{};
  wc.lpfnWndProc = [](HWND hwnd, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
    return DefWindowProc(hwnd, msg, w, l);
  };
  wc.style = CS_DBLCLKS;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = kClassName;
  registered = RegisterClass(&wc) != 0;
  return registered;
}

void CopyText(char (&to)[CInfoArea::kTextSize], const char* text) {
  std::strncpy(to, text ? text : "", CInfoArea::kTextSize - 1);
  to[CInfoArea::kTextSize - 1] = 0;
}

}  // namespace

CInfoBarCtrl::CInfoBarCtrl() : lineHeight_(ScaleByScreenDPI(22, 0.9f)) {}

CInfoBarCtrl& CInfoBarCtrl::Get() {
  static CInfoBarCtrl* bar = [] {
    auto* b = new CInfoBarCtrl();
    b->AddArea(0, true);
    return b;
  }();
  return *bar;
}

bool CInfoBarCtrl::Create(HWND parent, DWORD style, const char* name) {
  if (window_ || !RegisterBarClass()) return window_ != nullptr;
  // CCS_NOPARENTALIGN, CCS_NOMOVEY, CCS_NODIVIDER and CCS_NORESIZE.
  constexpr DWORD kBarStyles = 0x4E;
  DWORD windowStyle = ((style & 0xFFFF0000u) & ~0x00400000u) | kBarStyles | WS_CHILD;
  window_ =
      CreateWindowEx(0, kClassName, name ? name : "", windowStyle, 0, 0, 0, 0, parent,
                     reinterpret_cast<HMENU>(static_cast<LONG_PTR>(kControlId)), nullptr, nullptr);
  if (!window_) return false;
  Bars()[window_] = this;
  SetWindowLongPtr(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CInfoBarCtrl::WindowProc));
  return true;
}

void CInfoBarCtrl::Destroy() {
  if (!window_) return;
  Bars().erase(window_);
  if (IsWindow(window_)) DestroyWindow(window_);
  window_ = nullptr;
}

int CInfoBarCtrl::AddArea(int line, bool leftAligned) {
  CInfoArea area;
  area.line = line;
  area.leftAligned = leftAligned ? 1 : 0;
  areas_.push_back(area);
  return static_cast<int>(areas_.size()) - 1;
}

void CInfoBarCtrl::SetAreaText(int index, const char* text) {
  if (index < 0 || index >= static_cast<int>(areas_.size())) return;
  CopyText(areas_[static_cast<std::size_t>(index)].text, text);
  if (window_ && IsWindow(window_)) InvalidateRect(window_, nullptr, TRUE);
}

std::string CInfoBarCtrl::GetAreaText(int index) const {
  if (index < 0 || index >= static_cast<int>(areas_.size())) return std::string();
  return areas_[static_cast<std::size_t>(index)].text;
}

void CInfoBarCtrl::SetText(const char* text) { SetAreaText(current_, text); }

void CInfoBarCtrl::SetColoredText(const char* text, COLORREF colour) {
  textColour_ = colour;
  SetText(text);
}

LRESULT CInfoBarCtrl::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto it = Bars().find(hwnd);
  CInfoBarCtrl* bar = it != Bars().end() ? it->second : nullptr;
  if (bar) {
    switch (msg) {
      case WM_SETTEXT:
        bar->SetText(reinterpret_cast<const char*>(lParam));
        return 1;
      case WM_PAINT:
        bar->Paint(hwnd);
        return 0;
      case WM_LBUTTONDBLCLK:
        bar->ToggleSide();
        return 0;
      case WM_LBUTTONDOWN:
      case WM_MOUSEMOVE:
      case WM_RBUTTONDOWN:
      case WM_RBUTTONUP:
      case WM_RBUTTONDBLCLK:
        return 0;
      default:
        break;
    }
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

void CInfoBarCtrl::Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client{0, 0, 0, 0};
  GetClientRect(hwnd, &client);
  HBRUSH face = CreateSolidBrush(kFace);
  FillRect(dc, &client, face);
  DeleteObject(face);
  HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  int oldMode = SetBkMode(dc, TRANSPARENT);
  COLORREF oldColour = SetTextColor(dc, textColour_);
  for (const CInfoArea& area : areas_) {
    int y = mode_ == 3 ? area.line * lineHeight_ : 0;
    RECT r{leftMargin_, y, client.right - leftMargin_ - 3, y + lineHeight_};
    UINT format = area.leftAligned ? (DT_LEFT | DT_SINGLELINE | DT_VCENTER) : DT_RIGHT;
    DrawText(dc, area.text, -1, &r, format);
  }
  SetTextColor(dc, oldColour);
  SetBkMode(dc, oldMode);
  SelectObject(dc, oldFont);
  EndPaint(hwnd, &ps);
}

SIZE CInfoBarCtrl::CalcFixedLayout() const {
  int width = 0;
  if (window_ && IsWindow(window_)) {
    if (HWND parent = GetParent(window_)) {
      RECT r{0, 0, 0, 0};
      GetClientRect(parent, &r);
      width = r.right - r.left;
    }
  }
  const int lines = mode_ == 3 ? 2 : (mode_ == 0 ? 0 : 1);
  return SIZE{width > 0 ? width + 3 : 300, lineHeight_ * lines};
}

bool CInfoBarCtrl::LoadStatusBarTop() {
  statusBarTop_ = CurrentSettingsStore->GetIntDefault("m_bStatusBarTop", 0) != 0;
  return statusBarTop_;
}

void CInfoBarCtrl::ToggleSide() {
  // The frame docks the bar at the other side first.
  if (dock_) dock_(!statusBarTop_);
  statusBarTop_ = !statusBarTop_;
  CurrentSettingsStore->SetInt("m_bStatusBarTop", statusBarTop_ ? 1 : 0);
}

namespace {

constexpr const char* kViewBarClass = "KV_InfoBar";

std::map<HWND, CInfoBar*>& ViewBars() {
  static std::map<HWND, CInfoBar*> bars;
  return bars;
}

}  // namespace

CInfoBar::~CInfoBar() { Destroy(); }

bool CInfoBar::Create(HWND parent, const RECT& rect, UINT id) {
  if (window_) return false;
  WNDCLASS wc{};
  if (!GetClassInfo(nullptr, kViewBarClass, &wc)) {
    // Redrawn whole when resized: the right text sits at the right edge
    // and would stay behind where the edge was.
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &CInfoBar::WindowProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kViewBarClass;
    if (!RegisterClass(&wc)) return false;
  }
  window_ = CreateWindowEx(0, kViewBarClass, "", WS_CHILD | WS_VISIBLE, rect.left, rect.top,
                           rect.right - rect.left, rect.bottom - rect.top, parent,
                           reinterpret_cast<HMENU>(static_cast<LONG_PTR>(id)), nullptr, nullptr);
  if (!window_) return false;
  ViewBars()[window_] = this;
  InvalidateRect(window_, nullptr, FALSE);
  return true;
}

void CInfoBar::Destroy() {
  if (!window_) return;
  ViewBars().erase(window_);
  if (IsWindow(window_)) DestroyWindow(window_);
  window_ = nullptr;
}

RECT CInfoBar::LeftTextRect(const RECT& client) {
  RECT r = client;
  r.top += 1;
  InflateRect(&r, -1, -1);
  r.right -= 50;
  r.left += GetRulerThickness(true);
  return r;
}

LRESULT CInfoBar::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto it = ViewBars().find(hwnd);
  CInfoBar* bar = it != ViewBars().end() ? it->second : nullptr;
  if (bar) {
    switch (msg) {
      case WM_ERASEBKGND:
        return 1;
      case WM_SETTEXT:
        // A window text (the weld's status line) is shown as the left text.
        bar->left_ = lParam ? reinterpret_cast<const char*>(lParam) : "";
        InvalidateRect(hwnd, nullptr, FALSE);
        break;
      case WM_PAINT:
        bar->Paint(hwnd);
        return 0;
      case WM_NCDESTROY:
        ViewBars().erase(hwnd);
        bar->window_ = nullptr;
        break;
      default:
        break;
    }
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

void CInfoBar::Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client{0, 0, 0, 0};
  GetClientRect(hwnd, &client);
  RECT frame = client;
  frame.top += 1;
  // A raised frame: highlight top and left, shadow bottom and right.
  HBRUSH highlight = CreateSolidBrush(RGB(255, 255, 255));
  HBRUSH shadow = CreateSolidBrush(RGB(160, 160, 160));
  HBRUSH face = CreateSolidBrush(kFace);
  RECT edge{frame.left, frame.top, frame.right, frame.top + 1};
  FillRect(dc, &edge, highlight);
  edge = {frame.left, frame.top, frame.left + 1, frame.bottom};
  FillRect(dc, &edge, highlight);
  edge = {frame.left, frame.bottom - 1, frame.right, frame.bottom};
  FillRect(dc, &edge, shadow);
  edge = {frame.right - 1, frame.top, frame.right, frame.bottom};
  FillRect(dc, &edge, shadow);
  RECT inside = frame;
  InflateRect(&inside, -1, -1);
  FillRect(dc, &inside, face);
  DeleteObject(highlight);
  DeleteObject(shadow);
  DeleteObject(face);
  HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  int oldMode = SetBkMode(dc, TRANSPARENT);
  RECT left = LeftTextRect(client);
  DrawText(dc, left_.c_str(), -1, &left, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
  SIZE size{0, 0};
  GetTextExtentPoint32(dc, right_.c_str(), static_cast<int>(right_.size()), &size);
  RECT right{client.right - 7 - size.cx, inside.top, client.right - 7, inside.bottom};
  DrawText(dc, right_.c_str(), -1, &right, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
  SetBkMode(dc, oldMode);
  SelectObject(dc, oldFont);
  EndPaint(hwnd, &ps);
}

CInfoBar* CInfoBar::GetViewBar() { return g_viewBar; }
void CInfoBar::SetViewBar(CInfoBar* bar) { g_viewBar = bar; }

void CInfoBar::SetField(const void* which, const char* text) {
  (which ? right_ : left_) = text ? text : "";
}

bool SetInfoBarText(const char* text, COLORREF colour, DWORD holdMs) {
  const DWORD now = GetTickCount();
  // The difference, not the raw ticks, so that a wrap of the counter does
  // not end or extend a hold.
  if (g_holding && static_cast<int>(g_holdUntil - now) > 0) return false;
  g_holding = holdMs != 0;
  g_holdUntil = now + holdMs;
  CInfoBarCtrl::Get().SetColoredText(text, colour);
  return true;
}

void SetInfoBarField(const void* which, const char* text) {
  CInfoBar* bar = CInfoBar::GetViewBar();
  if (!bar) return;
  bar->SetField(which, text);
  if (HWND w = bar->GetWindow(); w && IsWindow(w)) {
    InvalidateRect(w, nullptr, FALSE);
    UpdateWindow(w);
  }
}

void ResetInfoBarHoldForTest() { g_holding = false; }
