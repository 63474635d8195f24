#include "ui/controls/InfoBarCtrl.h"

#include <cstring>
#include <map>

#include "core/DrawingHelpers.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiText.h"
#include "platform/windows/Cursors.h"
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

CInfoBarCtrl::~CInfoBarCtrl() { Destroy(); }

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
  window_ = CreateWindowEx(0, kClassName, name ? name : "", windowStyle, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<LONG_PTR>(kControlId)), nullptr,
                           nullptr);
  if (!window_) return false;
  Bars()[window_] = this;
  SetWindowLongPtr(window_, GWLP_WNDPROC,
                   reinterpret_cast<LONG_PTR>(&CInfoBarCtrl::WindowProc));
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

std::string CInfoBarCtrl::GetAreaText(int index) const {
  if (index < 0 || index >= static_cast<int>(areas_.size())) return std::string();
  return areas_[static_cast<std::size_t>(index)].text;
}

void CInfoBarCtrl::SetAreaText(int index, const char* text) {
  if (index < 0 || index >= static_cast<int>(areas_.size())) return;
  CopyText(areas_[static_cast<std::size_t>(index)].text, text);
  if (window_ && IsWindow(window_)) InvalidateRect(window_, nullptr, TRUE);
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
