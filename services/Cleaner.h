// Clean-up work that components leave for the end of the program: each
// registers a cleaner once (a second registration of the same object is
// ignored) and the application's shut-down runs them all, in registration
// order. The text editing tool registers its CTECleaner whenever it starts.
//
// Ownership: the list holds pointers; cleaners are program-wide objects
// that outlive the shut-down. User-interface thread only.
#pragma once

class CCleaner {
 public:
  virtual ~CCleaner() = default;
  virtual void Clean() = 0;
};

// Adds the cleaner to the program's list unless it is there already.
void RegisterCleaner(CCleaner* cleaner);
// Runs every registered cleaner once, in registration order.
void RunCleaners();
// Forgets every cleaner (the start-up list begins with none).
void ClearCleaners();
