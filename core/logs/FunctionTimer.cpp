#include "core/logs/FunctionTimer.h"

#include <string_view>

#include "core/logs/FunctionTimings.h"

CFunctionTimer::CFunctionTimer(const char* function, const char* argument)
    : m_function(function ? function : ""), m_start(std::chrono::steady_clock::now()) {
  if (argument && *argument) {
    m_key = m_function;
    m_key += "(";
    m_key += argument;
    m_key += ")";
  }
}

CFunctionTimer::~CFunctionTimer() {
  auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - m_start);
  CFunctionTimings::Global().Add(m_key.empty() ? std::string_view(m_function) : m_key,
                                 static_cast<std::uint32_t>(elapsed.count()));
}
