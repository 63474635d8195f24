#include "services/IdleHandlerSet.h"

#include <algorithm>

#include "services/IdleHandler.h"

CIdleHandlerSet& CIdleHandlerSet::Get() {
  static CIdleHandlerSet set;
  return set;
}

void CIdleHandlerSet::Append(CIdleHandler* handler) {
  if (!handler) return;
  if (std::find(handlers_.begin(), handlers_.end(), handler) != handlers_.end()) return;
  handlers_.push_back(handler);
}

void CIdleHandlerSet::Add(CIdleHandler* handler) {
  if (std::find(handlers_.begin(), handlers_.end(), handler) == handlers_.end()) return;
  handler->SetActive(true);
  ++pending_;
}

void CIdleHandlerSet::Remove(CIdleHandler* handler) {
  const auto found = std::find(handlers_.begin(), handlers_.end(), handler);
  if (found == handlers_.end()) return;
  if (handler->IsActive() && pending_ > 0) --pending_;
  handler->SetActive(false);
  handlers_.erase(found);
}

void CIdleHandlerSet::RunPending() {
  if (pending_ <= 0) return;
  // Indexes, not iterators: a handler may append another while it runs.
  for (std::size_t i = 0; i < handlers_.size(); ++i) {
    CIdleHandler* handler = handlers_[i];
    if (!handler->IsActive()) continue;
    bool more = handler->OnIdle();
    handler->SetActive(more);
    if (!more) --pending_;
  }
}

void CIdleHandlerSet::Clear() {
  handlers_.clear();
  pending_ = 0;
}
