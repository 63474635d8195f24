// The one object through which committed actions reach the history; it
// counts the actions it has passed on.
#pragma once

#include <cstdint>

class CAction;

class CActionRecorder {
 public:
  static CActionRecorder& Global();
  // AddAction (action, 0, null), then counts one.
  void Add(CAction* action);
  // Counts an action that went to AddAction by another way.
  void Count() { ++m_count; }
  std::uint32_t GetCount() const { return m_count; }

 private:
  std::uint32_t m_count = 0;
};
