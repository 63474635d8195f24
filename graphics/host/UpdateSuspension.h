// Suspending updates program-wide: while any scope holds a suspension, the
// part editor holds back its list refreshes. User-interface thread only.
#pragma once

// True while at least one suspension is held.
bool IsUpdateSuspended();

// Holds one suspension for its lifetime.
class CUpdateSuspendScope {
 public:
  // Only the tests call it; defined in tests/support/probes.
  CUpdateSuspendScope();
  // Only the tests call it; defined in tests/support/probes.
  ~CUpdateSuspendScope();
  CUpdateSuspendScope(const CUpdateSuspendScope&) = delete;
  CUpdateSuspendScope& operator=(const CUpdateSuspendScope&) = delete;
};
