// Suspending updates program-wide: while any scope holds a suspension, the
// part editor holds back its list refreshes. User-interface thread only.
#pragma once

// True while at least one suspension is held.
bool IsUpdateSuspended();

// Holds one suspension for its lifetime.
class CUpdateSuspendScope {
 public:
  CUpdateSuspendScope();
  ~CUpdateSuspendScope();
  CUpdateSuspendScope(const CUpdateSuspendScope&) = delete;
  CUpdateSuspendScope& operator=(const CUpdateSuspendScope&) = delete;
};
