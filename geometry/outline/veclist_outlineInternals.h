#pragma once
// The state of veclist_outline.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include <atomic>

namespace veclist_outline_internals {

extern std::atomic<bool> optimizedOutliner;

}  // namespace veclist_outline_internals
