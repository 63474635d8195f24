#pragma once
// The state of ImportProgress.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include <memory>

class CBottomProgress;

namespace import_progress_internals {

// The bottom bar's meter while an import shows its progress there.
extern std::unique_ptr<CBottomProgress> g_meter;

}  // namespace import_progress_internals
