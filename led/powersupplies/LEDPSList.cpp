#include "led/powersupplies/LEDPSList.h"

#include <algorithm>
#include <vector>

#include "document/LayoutEditorHooks.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"

namespace {
constexpr int kMargin = 4;
constexpr int kStatusHeight = 20;
constexpr int kRightGap = 7;
constexpr int kBottomGap = 5;

CLEDPSList* g_list = nullptr;
}  // namespace

CLEDPSList* GetLEDPSList() { return g_list; }

CLEDPSList::CLEDPSList(HWND parent) {
  RECT r{0, 0, 240, 400};
  if (parent) ::GetClientRect(parent, &r);
  if (!CreateEx(0, nullptr, "PS", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, r, parent, 0)) return;
  const int width = std::max(0, static_cast<int>(r.right - r.left) - 2 * kMargin);
  status_ = CreateControlWindow(kStaticClass, "", WS_CHILD | WS_VISIBLE, kMargin, kMargin, width,
                                kStatusHeight, m_hWnd, kLEDPSListStatusId);
  const int top = kMargin + kStatusHeight + kMargin;
  RECT listRect{kMargin, top, kMargin + width,
                std::max(top, static_cast<int>(r.bottom - r.top) - kBottomGap)};
  listBox_.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWFIXED, listRect, m_hWnd,
                  kLEDPSListBoxId);
  LayoutControls();
  g_list = this;
  GetLayoutEditorHooks().resetPowerSupplyList = [] {
    if (g_list) g_list->Reset();
  };
}

CLEDPSList::~CLEDPSList() {
  if (g_list != this) return;
  g_list = nullptr;
  GetLayoutEditorHooks().resetPowerSupplyList = nullptr;
}

void CLEDPSList::SetStatusText(const std::string& text) {
  if (status_ && IsWindow(status_)) ::SetWindowText(status_, text.c_str());
}

std::string CLEDPSList::GetStatusText() const {
  if (!status_ || !IsWindow(status_)) return std::string();
  const auto length = static_cast<std::size_t>(::SendMessage(status_, WM_GETTEXTLENGTH, 0, 0));
  std::vector<char> text(length + 1, '\0');
  ::SendMessage(status_, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()));
  return std::string(text.data());
}

void CLEDPSList::ShowSelectedPowerSupplyStats(const CGraphic* graphic) {
  if (listBox_.GetSafeHwnd()) listBox_.SelectGraphic(graphic);
}

void CLEDPSList::Reset() {
  if (listBox_.GetSafeHwnd()) listBox_.Reset();
  SetStatusText("");
}

void CLEDPSList::LayoutControls() {
  HWND list = listBox_.GetSafeHwnd();
  if (!m_hWnd || !list) return;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  RECT at = listBox_.GetRectInParent();
  const int width = std::max(0, static_cast<int>(client.right - kRightGap - at.left));
  const int height = std::max(0, static_cast<int>(client.bottom - kBottomGap - at.top));
  ::MoveWindow(list, at.left, at.top, width, height, TRUE);
  if (status_) ::MoveWindow(status_, at.left, kMargin, width, kStatusHeight, TRUE);
}

LRESULT CLEDPSList::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SIZE:
      LayoutControls();
      break;
    case WM_DESTROY:
      status_ = nullptr;
      break;
    default:
      break;
  }
  return CWnd::WindowProc(msg, wParam, lParam);
}
