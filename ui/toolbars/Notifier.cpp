#include "ui/toolbars/Notifier.h"

#include <algorithm>

#include "core/logs/FunctionTimer.h"
#include "platform/framework/Wnd.h"

CNotifier::CNotifier(UINT message) : message_(message ? message : kPropbarNotifyMessage) {}

void CNotifier::Notify(CWnd* window, LPARAM value, bool post) { Notify2(window, value, 0, post); }

void CNotifier::Notify2(CWnd* window, LPARAM value, WPARAM code, bool post) {
  if (!window) return;
  if (post) {
    window->PostMessage(message_, code, value);
  } else {
    window->SendMessage(message_, code, value);
  }
}

void CNotifier::AddWindow(CWnd* window) { windows_.push_back(window); }

void CNotifier::RemoveWindow(CWnd* window) {
  auto it = std::find(windows_.begin(), windows_.end(), window);
  if (it != windows_.end()) windows_.erase(it);
}

void CNotifier::SetCallLimit(int limit) {
  callLimit_ = limit;
  callCount_ = 0;
}

template <typename Deliver>
void CNotifier::ForEachWindow(CWnd* only, Deliver deliver) {
  const std::vector<CWnd*> snapshot = windows_;
  for (auto it = snapshot.begin(); it != snapshot.end(); ++it) {
    CWnd* window = *it;
    if (only && window != only) continue;
    // The n-th entry of a window in the copy is served while the window is
    // still registered at least n times: a registration removed during the
    // walk takes away the turn that had not come yet.
    const auto ordinal = std::count(snapshot.begin(), it + 1, window);
    if (std::count(windows_.begin(), windows_.end(), window) < ordinal) continue;
    deliver(window);
  }
}

void CNotifier::NotifyList(LPARAM value, CWnd* only, bool post, bool onlyVisible) {
  CFunctionTimer timer("CNotifier::NotifyList", nullptr);
  if (callLimit_ > 0 && ++callCount_ > callLimit_) return;
  ForEachWindow(only, [&](CWnd* window) {
    if (onlyVisible && !window->IsWindowVisible()) return;
    Notify(window, value, post);
  });
}

void CNotifier::NotifyList2(LPARAM value, WPARAM code, CWnd* only, bool post) {
  CFunctionTimer timer("CNotifier::NotifyList2", nullptr);
  ForEachWindow(only, [&](CWnd* window) { Notify2(window, value, code, post); });
}

void CNotifier::SetToNull(CWnd* only) {
  CFunctionTimer timer("CNotifier::SetToNull", nullptr);
  ForEachWindow(only, [&](CWnd* window) { window->SendMessage(GetMessage(), 1, 0); });
}

void CPropbarNotifier::NotifyBar(CNotifiedBar* bar, LPARAM value) {
  if (bar) bar->OnSelChange(0, value);
}

void CPostEditNotifier::NotifyBar(CNotifiedBar* bar, LPARAM value) {
  if (bar) bar->OnObjectModified(0, value);
}

CPropbarNotifier& GetPropbarNotifier() {
  static CPropbarNotifier notifier;
  return notifier;
}

CPropbarNotifier& GetSecondPropbarNotifier() {
  static CPropbarNotifier notifier;
  return notifier;
}

CPostEditNotifier& GetPostEditNotifier() {
  static CPostEditNotifier notifier;
  return notifier;
}
