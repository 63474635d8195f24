#pragma once
// The state of LogTab.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include <functional>
#include <mutex>
#include "core/logs/LogTab.h"

namespace log_tab_internals {

struct Tab {
  LogTabSink append;
  std::function<void()> clear;
  HWND window = nullptr;
  DWORD thread = 0;  // the thread that registered the tab (the interface's)
};

std::mutex& Lock();

Tab& TheTab();

}  // namespace log_tab_internals
