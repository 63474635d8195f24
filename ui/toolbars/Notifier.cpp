/*
 * Delivers notices to registered windows as window messages. Notify passes through the virtual
 * Notify2, which does the posting or sending; NotifyList and SetToNull walk the list through
 * ForEachWindow. NotifyBar uses neither message nor list and calls one bar directly.
 */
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
    // SendMessage returns only after the receiver has handled the notice, so the list may change
    // during the call; a posted notice waits in the queue.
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

void CNotifier::NotifyList(LPARAM value, CWnd* only, bool post, bool onlyVisible) {
  CFunctionTimer timer("CNotifier::NotifyList", nullptr);
  // With a limit of 2, the third call returns here; without a limit the calls are not counted.
  if (callLimit_ > 0 && ++callCount_ > callLimit_) return;
  ForEachWindow(only, [&](CWnd* window) {
    if (onlyVisible && !window->IsWindowVisible()) return;
    Notify(window, value, post);
  });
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
  // Starts with message 2451 like the first one, until SetMessage changes it.
  static CPropbarNotifier notifier;
  return notifier;
}

CPostEditNotifier& GetPostEditNotifier() {
  static CPostEditNotifier notifier;
  return notifier;
}
