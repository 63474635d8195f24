/*
 * Runs a top-level window that arranges dock bars, other children and one view, and owns the
 * floating frames that hold undocked bars. Docking, floating and delayed shows change the bar list
 * or a bar's state and then lead to RecalcLayout, directly or through one posted message. That
 * layout hands out the client area from the edges inwards, so the view comes last. Keys and
 * commands go to the view before the frame's own handling, and the idle message refreshes the
 * title and the visible bars.
 */
#include "platform/framework/FrameWnd.h"

#include <algorithm>

#include "platform/framework/ControlBar.h"
#include "platform/framework/DockBar.h"
#include "platform/framework/Document.h"
#include "platform/framework/MiniDockFrameWnd.h"
#include "platform/framework/View.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"

namespace {

// The dock bars in the order the frame keeps them: top, left, right,
// bottom, with the side bits that ask for them.
constexpr UINT kDockBarIds[4] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT,
                                 AFX_IDW_DOCKBAR_BOTTOM};
// Entry i here, kDockBarIds[i] and dockBars_[i] mean the same side, so the three must keep one
// order. DockControlBar also takes it as the order of preference.
constexpr DWORD kDockSides[4] = {CBRS_ALIGN_TOP, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT,
                                 CBRS_ALIGN_BOTTOM};

int DockIndex(UINT id) {
  for (int i = 0; i < 4; ++i)
    if (kDockBarIds[i] == id) return i;
  return -1;
}

}  // namespace

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() {
  // The window goes first, while this object can still handle WM_NCDESTROY, which deletes the view
  // and clears view_. The delete below then does nothing; it matters for a frame that has a view
  // but no window.
  if (GetSafeHwnd()) DestroyWindow();
  delete view_;
  view_ = nullptr;
  // Each floating frame's destructor calls RemoveControlBar on this frame, so bars_ must still be
  // intact here.
  floating_.clear();
  for (auto& dock : dockBars_) dock.reset();
  // Bars can outlive the frame, so those still listed lose their pointer to it.
  for (CControlBar* bar : bars_)
    if (bar && bar->dockSite_ == this) bar->dockSite_ = nullptr;
  bars_.clear();
}

bool CFrameWnd::LoadFrame(unsigned resourceId, const char* title) {
  resourceId_ = resourceId;
  if (title) title_ = title;
  CREATESTRUCT cs{};
  cs.style = static_cast<LONG>(WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN);
  cs.x = cs.y = cs.cx = cs.cy = CW_USEDEFAULT;
  cs.lpszName = title_.c_str();
  // Position, size and styles are read back from the record, so an override's changes to them take
  // effect; the caption is passed from title_.
  if (!PreCreateWindow(cs)) return false;
  return CreateEx(cs.dwExStyle, title_.c_str(), static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx,
                  cs.cy, nullptr);
}

bool CFrameWnd::PreCreateWindow(CREATESTRUCT&) { return true; }

void CFrameWnd::ActivateFrame(int showCommand) {
  if (!GetSafeHwnd()) return;
  ::ShowWindow(GetSafeHwnd(), showCommand < 0 ? SW_SHOW : showCommand);
}

void CFrameWnd::RecalcLayout(bool) {
  if (!GetSafeHwnd()) return;
  // A bar may go while it is shown or hidden: walk a copy.
  const std::vector<CControlBar*> bars = bars_;
  // Waiting shows and hides are applied before anything is measured, so that the sizes below fit
  // the bars' new state.
  for (CControlBar* bar : bars)
    if (bar && !bar->IsDockBar()) bar->CommitDelayedShow();
  RECT client{};
  ::GetClientRect(GetSafeHwnd(), &client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  int top = 0, bottom = 0, left = 0, right = 0;
  auto place = [](CDockBar* dock, int x, int y, int w, int h) {
    ::MoveWindow(dock->GetSafeHwnd(), x, y, w, h, TRUE);
  };
  if (CDockBar* dock = dockBars_[0].get(); dock && dock->GetSafeHwnd()) {
    // The dock bar first gets the full width with its present height; LayoutBars then tells the
    // height it needs, and the second place applies it. The other sides work the same way.
    place(dock, 0, 0, width, dock->GetClientRect().bottom);
    top = dock->LayoutBars(width).cy;
    place(dock, 0, 0, width, top);
  }
  if (CDockBar* dock = dockBars_[3].get(); dock && dock->GetSafeHwnd()) {
    place(dock, 0, height - dock->GetClientRect().bottom, width, dock->GetClientRect().bottom);
    // The bottom gets no more than the top left over: with height 100, top 80 and a wish for 40,
    // it is cut to 20 and the middle becomes 0.
    bottom = std::min(dock->LayoutBars(width).cy, std::max(0, height - top));
    place(dock, 0, height - bottom, width, bottom);
  }
  const int middle = std::max(0, height - top - bottom);
  if (CDockBar* dock = dockBars_[1].get(); dock && dock->GetSafeHwnd()) {
    place(dock, 0, top, dock->GetClientRect().right, middle);
    left = dock->LayoutBars(middle).cx;
    place(dock, 0, top, left, middle);
  }
  if (CDockBar* dock = dockBars_[2].get(); dock && dock->GetSafeHwnd()) {
    place(dock, width - dock->GetClientRect().right, top, dock->GetClientRect().right, middle);
    right = std::min(dock->LayoutBars(middle).cx, std::max(0, width - left));
    place(dock, width - right, top, right, middle);
  }
  for (auto& frame : floating_) frame->RecalcLayout();
  // Example: a client of 800 by 600 with top 30, bottom 20, left 100 and right 150 has a middle of
  // 550 and leaves the rectangle (100, 30, 650, 580).
  RECT rest{left, top, std::max(left, width - right), top + middle};
  HWND viewWindow = view_ ? view_->GetSafeHwnd() : nullptr;
  // All these children share the one rectangle, so each sees what the earlier ones in window order
  // left. The view is passed over here because it takes the remainder afterwards.
  for (HWND child = ::GetWindow(GetSafeHwnd(), GW_CHILD); child;
       child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (child == viewWindow) continue;
    if (auto* bar = dynamic_cast<CControlBar*>(CWnd::FromHandlePermanent(child));
        bar && bar->IsDockBar())
      continue;
    ::SendMessage(child, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&rest));
  }
  if (viewWindow)
    ::MoveWindow(viewWindow, rest.left, rest.top, std::max(0, rest.right - rest.left),
                 std::max(0, rest.bottom - rest.top), TRUE);
}

void CFrameWnd::DelayRecalcLayout() {
  if (recalcPosted_ || !GetSafeHwnd()) return;
  // One waiting message serves any number of requests. Keeping the result of PostMessage means
  // that a failed post does not block the next request.
  recalcPosted_ = ::PostMessage(GetSafeHwnd(), kMsgDelayedRecalcLayout, 0, 0) != FALSE;
}

void CFrameWnd::EnableDocking(DWORD sides) {
  if (!GetSafeHwnd()) return;
  for (int i = 0; i < 4; ++i) {
    if (!(sides & kDockSides[i]) || dockBars_[i]) continue;
    auto dock = std::make_unique<CDockBar>();
    // On failure the unique_ptr frees the new dock bar and the side stays empty, so a later call
    // can try again.
    if (!dock->Create(GetSafeHwnd(), kDockBarIds[i])) continue;
    dock->dockSite_ = this;
    // The dock bars lead the bar list, in side order.
    int at = 0;
    // Counts the existing dock bars of earlier sides: with left and bottom present, a new right
    // one gets position 1, between them.
    for (int j = 0; j < i; ++j)
      if (dockBars_[j]) ++at;
    bars_.insert(bars_.begin() + at, dock.get());
    dockBars_[i] = std::move(dock);
  }
}

CDockBar* CFrameWnd::GetDockBar(UINT id) const {
  const int i = DockIndex(id);
  return i < 0 ? nullptr : dockBars_[i].get();
}

void CFrameWnd::DockControlBar(CControlBar* bar, UINT dockBarId, const RECT* rect) {
  if (!bar) return;
  if (dockBarId == 0) {
    // For 0 the first side in table order that the bar allows and that has a dock bar wins. If
    // there is none, the id stays 0 and the lookup below finds nothing.
    for (int i = 0; i < 4 && dockBarId == 0; ++i)
      if ((bar->GetDockStyle() & kDockSides[i]) && dockBars_[i]) dockBarId = kDockBarIds[i];
  }
  CDockBar* dock = GetDockBar(dockBarId);
  if (!dock) return;
  AddControlBar(bar);
  dock->DockControlBar(bar, rect);
  // The bar may have been the last one in a floating frame.
  DestroyEmptyFloatingFrames();
  DelayRecalcLayout();
}

CMiniDockFrameWnd* CFrameWnd::CreateFloatingFrame(POINT point, DWORD style) {
  auto frame = std::make_unique<CMiniDockFrameWnd>();
  if (!frame->Create(this, point, style)) return nullptr;
  // The vector holds pointers, so the returned frame keeps its address when the vector grows; it
  // is valid until the frame is erased.
  floating_.push_back(std::move(frame));
  return floating_.back().get();
}

void CFrameWnd::FloatControlBar(CControlBar* bar, POINT point, DWORD style) {
  if (!bar) return;
  AddControlBar(bar);
  // A bar floating alone keeps its floating frame, which moves.
  if (CDockBar* dock = bar->GetDockBar(); dock && dock->IsFloatingDockBar()) {
    for (auto& frame : floating_) {
      if (frame->GetDockBar() != dock) continue;
      // The list can hold null entries, so only real bars count. With two or more, the others keep
      // this frame and the bar goes on to a new one.
      int bars = 0;
      for (CControlBar* b : dock->GetBarsAndRows())
        if (b) ++bars;
      if (bars == 1) {
        ::SetWindowPos(frame->GetSafeHwnd(), nullptr, point.x, point.y, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        bar->mruFloatPos_ = point;
        frame->RecalcLayout();
        return;
      }
    }
  }
  CMiniDockFrameWnd* frame = CreateFloatingFrame(point, style);
  if (!frame) return;
  frame->GetDockBar()->InsertBar(bar, -1);
  bar->mruFloatPos_ = point;
  bar->mruFloatStyle_ = style & CBRS_ALIGN_ANY;
  frame->RecalcLayout();
  DestroyEmptyFloatingFrames();
}

void CFrameWnd::DestroyEmptyFloatingFrames() {
  for (auto it = floating_.begin(); it != floating_.end();) {
    bool empty = true;
    for (CControlBar* b : (*it)->GetDockBar()->GetBarsAndRows())
      if (b) empty = false;
    if (empty)
      it = floating_.erase(it);
    else
      ++it;
  }
}

void CFrameWnd::ShowControlBar(CControlBar* bar, bool show, bool delay) {
  if (!bar) return;
  if (delay) {
    bar->DelayShow(show);
    DelayRecalcLayout();
    return;
  }
  // Drops a delayed request still waiting; otherwise the RecalcLayout below would commit it and
  // could undo this call.
  bar->delayedShow_ = 0;
  if (bar->GetSafeHwnd()) ::ShowWindow(bar->GetSafeHwnd(), show ? SW_SHOWNOACTIVATE : SW_HIDE);
  RecalcLayout();
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const {
  // The dock bars of floating frames all carry AFX_IDW_DOCKBAR_FLOAT, so that id names no single
  // bar and is never matched to one of them.
  for (CControlBar* bar : bars_)
    if (bar && bar->GetSafeHwnd() && static_cast<UINT>(bar->GetDlgCtrlID()) == id &&
        !(bar->IsDockBar() && id == AFX_IDW_DOCKBAR_FLOAT))
      return bar;
  return nullptr;
}

bool CFrameWnd::PreTranslateMessage(MSG* msg) {
  HWND frame = GetSafeHwnd();
  if (!frame || !msg) return false;
  if (msg->hwnd != frame && !IsChild(frame, msg->hwnd)) return false;
  if (view_ && view_->PreTranslateMessage(msg)) return true;
  // A bar sees the keys of its own controls first (Enter, Escape, Tab).
  for (CControlBar* bar : bars_) {
    HWND window = bar ? bar->GetSafeHwnd() : nullptr;
    if (window && (msg->hwnd == window || IsChild(window, msg->hwnd)))
      if (bar->PreTranslateMessage(msg)) return true;
  }
  // The accelerators come last, so a key that the view or a bar has used does not also trigger a
  // command.
  return accelTable_ && TranslateAccelerator(frame, accelTable_, msg);
}

void CFrameWnd::SetTitle(const char* title) {
  title_ = title ? title : "";
  if (GetSafeHwnd()) ::SetWindowText(GetSafeHwnd(), title_.c_str());
}

LRESULT CFrameWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SIZE:
      RecalcLayout();
      return 0;
    case WM_NCDESTROY:
      // Clearing the pointer keeps the destructor from deleting the view twice. The message then
      // goes on to CWnd for its own cleanup.
      delete view_;
      view_ = nullptr;
      break;
    case kMsgDelayedRecalcLayout:
      // Cleared before the layout runs, so that a request made during it can post a new message.
      recalcPosted_ = false;
      RecalcLayout();
      return 0;
    case WM_IDLEUPDATECMDUI:
      OnIdleUpdateCmdUI(wParam != 0);
      return 0;
    default:
      break;
  }
  return CWnd::WindowProc(msg, wParam, lParam);
}

void CFrameWnd::OnUpdateFrameTitle() {
  HWND frame = GetSafeHwnd();
  if (!frame) return;
  std::string text = title_;
  if (CDocument* document = view_ ? view_->GetDocument() : nullptr) {
    std::string name = document->GetTitle();
    if (document->IsModified()) name += "*";
    // With an empty frame title the document's name stands alone, without the dash.
    text = title_.empty() ? name : name + " - " + title_;
  }
  if (GetWindowText() != text) ::SetWindowText(frame, text.c_str());
}

void CFrameWnd::OnIdleUpdateCmdUI(bool disableIfNoHandler) {
  OnUpdateFrameTitle();
  // A bar's update may show, hide or remove bars: walk a copy, and skip a
  // bar that has left the list meanwhile.
  const std::vector<CControlBar*> bars = bars_;
  for (CControlBar* bar : bars) {
    // Only the pointer's value is compared, so a bar that has been destroyed meanwhile is not
    // touched.
    if (std::find(bars_.begin(), bars_.end(), bar) == bars_.end()) continue;
    if (!bar->GetSafeHwnd() || !bar->IsWindowVisible()) continue;
    bar->OnUpdateCmdUI(this, disableIfNoHandler);
  }
}

bool CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
  if (view_ && view_->OnCmdMsg(id, code, extra, handlerInfo)) return true;
  return CWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

void CFrameWnd::AddControlBar(CControlBar* bar) {
  if (!bar) return;
  bar->dockSite_ = this;
  // Docking and floating call this each time, so a bar already listed is not added again.
  if (std::find(bars_.begin(), bars_.end(), bar) == bars_.end()) bars_.push_back(bar);
}

void CFrameWnd::RemoveControlBar(CControlBar* bar) {
  // A bar that now belongs to another frame keeps that link; only its entry in this list goes.
  if (bar && bar->dockSite_ == this) bar->dockSite_ = nullptr;
  bars_.erase(std::remove(bars_.begin(), bars_.end(), bar), bars_.end());
}
