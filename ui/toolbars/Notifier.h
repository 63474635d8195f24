// Notifiers: lists of windows that want to hear about one kind of event,
// with the window message that announces it. Property bars register when
// their window is made and leave when it is destroyed; code that changes
// the selection or edits an object tells the notifier once and every
// registered window receives the message.
//
// Three notifiers live for the whole run: the property-bar notifier
// (selection changes, message 2451), a second property-bar notifier that
// some bars join too (its users give it 2452) and the post-edit notifier
// (objects changed by an edit, 2449). The lists hold windows they do not
// own. A delivery walks a copy of the list and skips every window removed
// meanwhile, so that a receiver may close other bars (or itself) while a
// notice goes round. User-interface thread only.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/windows/WinTypes.h"

class CWnd;

// What a bar offers a notifier that calls it directly instead of sending
// the message (the property-bar base implements it).
class CNotifiedBar {
 public:
  virtual ~CNotifiedBar() = default;
  // The selection notice (message 2451): kind 1 clears the selection.
  virtual LRESULT OnSelChange(WPARAM kind, LPARAM object) = 0;
  // The post-edit notice (message 2449).
  virtual LRESULT OnObjectModified(WPARAM kind, LPARAM object) = 0;
};

// Messages of the notifiers.
constexpr UINT kPropbarNotifyMessage = 2451;
constexpr UINT kSecondPropbarNotifyMessage = 2452;
constexpr UINT kPostEditNotifyMessage = 2449;

class CNotifier {
 public:
  // 0 stands for the property-bar message 2451.
  explicit CNotifier(UINT message = 0);
  virtual ~CNotifier() = default;

  // Posts (post) or sends the message with wParam 0 and lParam value.
  virtual void Notify(CWnd* window, LPARAM value, bool post);
  // The same with wParam code.
  virtual void Notify2(CWnd* window, LPARAM value, WPARAM code, bool post);

  // Appends the window; a second registration delivers every notice twice.
  void AddWindow(CWnd* window);
  // Removes the first entry of the window; nothing when it has none.
  void RemoveWindow(CWnd* window);
  // The limit of NotifyList calls that take effect, counted from now; 0
  // removes it.
  void SetCallLimit(int limit);
  void SetMessage(UINT message) { message_ = message; }
  UINT GetMessage() const { return message_; }
  int GetWindowCount() const { return static_cast<int>(windows_.size()); }

  // Notify for every registered window in order (only: that window alone,
  // when it is registered), skipping hidden ones when onlyVisible is set.
  // Once the call limit is used up it sends nothing.
  void NotifyList(LPARAM value, CWnd* only, bool post, bool onlyVisible);
  // Notify2 for every registered window (or only the given one); the call
  // limit does not apply.
  // Only the tests call it; defined in tests/support/probes.
  void NotifyList2(LPARAM value, WPARAM code, CWnd* only, bool post);
  // Sends the message with wParam 1 and lParam 0 to every registered window
  // (or only the given one), hidden ones too; the call limit does not apply.
  void SetToNull(CWnd* only);

 private:
  // Calls deliver for every window of a copy of the list that is still
  // registered when its turn comes.
  template <typename Deliver>
  void ForEachWindow(CWnd* only, Deliver deliver);

  std::vector<CWnd*> windows_;
  UINT message_;
  int callLimit_ = 0;
  int callCount_ = 0;
};

template <typename Deliver>
inline void CNotifier::ForEachWindow(CWnd* only, Deliver deliver) {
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

class CPropbarNotifier : public CNotifier {
 public:
  CPropbarNotifier() : CNotifier(kPropbarNotifyMessage) {}
  // Calls the bar's OnSelChange (0, value) directly; nothing for null.
  virtual void NotifyBar(CNotifiedBar* bar, LPARAM value);
};

class CPostEditNotifier : public CPropbarNotifier {
 public:
  CPostEditNotifier() { SetMessage(kPostEditNotifyMessage); }
  // Calls the bar's OnObjectModified (0, value) instead.
  void NotifyBar(CNotifiedBar* bar, LPARAM value) override;
};

// The three notifiers of the run.
CPropbarNotifier& GetPropbarNotifier();
CPropbarNotifier& GetSecondPropbarNotifier();
CPostEditNotifier& GetPostEditNotifier();
