// The engine's scoped step timer: made when a step starts, it writes
// "[@<category>] <label>: Time <n> ms" on the ungated trace channel when the
// step's scope is left (also by an exception). The effects time themselves
// with it under the category "Parallel" ("RenderNodesBlurred",
// "CreatSoftShadowFor", "Create Bitmap", "InitWith").
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

class CSectionTimer {
 public:
  CSectionTimer(const char* label, const char* category);
  ~CSectionTimer();
  CSectionTimer(const CSectionTimer&) = delete;
  CSectionTimer& operator=(const CSectionTimer&) = delete;

  // Milliseconds since the start, wrapping with the tick count.
  DWORD Elapsed() const;

 private:
  DWORD m_start;
  std::string m_label;
  std::string m_category;
};

// The same timer under the name the blurred-mask code gives it: (name,
// tag).
using ScopeTimer = CSectionTimer;
