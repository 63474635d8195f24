// The program's one set of idle handlers: an ordered list (a handler is
// taken out only by its owner, Remove) and a count of handlers that have work pending. The application's idle
// pass runs the active ones (RunPending).
//
// Ownership: the set holds pointers only; a handler's owner keeps it alive
// for as long as it is in the list (owners are program-wide objects).
// User-interface thread only.
#pragma once

#include <vector>

class CIdleHandler;

class CIdleHandlerSet {
 public:
  // The program's set.
  static CIdleHandlerSet& Get();

  // Adds the handler to the list once (a second append is ignored).
  void Append(CIdleHandler* handler);
  // When the handler is in the list: sets its active flag and counts it as
  // pending. Nothing for a handler not in the list.
  void Add(CIdleHandler* handler);
  // Takes the handler out of the list (its pending count with it when it
  // was active); nothing for a handler not in the list.
  void Remove(CIdleHandler* handler);
  // With a pending count above 0, runs every active handler once in list
  // order; its answer becomes its active flag, and a false answer lowers
  // the pending count. Inactive handlers are skipped.
  void RunPending();

  int PendingCount() const { return pending_; }
  std::size_t Size() const { return handlers_.size(); }
  // Empties the list and the count (tests).
  void Clear();

 private:
  std::vector<CIdleHandler*> handlers_;
  int pending_ = 0;
};
