// The busy cursor of long operations: an hourglass shown for a busy period,
// nested by a count, and stepped through its animation frames by operations
// that loop for a long time. Calls from other threads, or before the
// application object exists, do nothing.
#pragma once

// Switches busy-cursor control off (0) or on (1); while it is off the other
// operations do nothing. On at start.
void EnableBusyCursor(int enable);
// 1 (or 3, the animated form) begins a busy period: the first one remembers
// the current cursor, every one shows the hourglass. 0 ends one: the
// remembered cursor comes back when the count returns to 0, else the arrow.
void SetBusyCursor(int mode);
// Steps the hourglass to its next frame, at most every 60 ms.
void AnimateBusyCursor();
// The busy period of a scope: SetBusyCursor(3) now, SetBusyCursor(0) at the
// end.
class CBusyCursorScope {
 public:
  CBusyCursorScope();
  ~CBusyCursorScope();
  CBusyCursorScope(const CBusyCursorScope&) = delete;
  CBusyCursorScope& operator=(const CBusyCursorScope&) = delete;
};
