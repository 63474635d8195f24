#pragma once
// The state of LayoutFileFactory.cpp that the functions of it only the tests
// call (tests/support/probes) read as well.

#include <iterator>

#include "document/LayoutFileFactory.h"

namespace layout_file_factory_internals {

// The factory put in place of the program's; null for the program's.
extern CLayoutFileFactory* g_current;

// The types a layout is saved as; LayoutSaveTypeAt numbers them from 1.
inline constexpr LayoutSaveType kSaveTypes[] = {
    {".lm", 7.0f, true, false, false},  {".lyt", 6.5f, false, false, true},
    {".lyt", 6.0f, false, false, true}, {".lyt", 5.1f, false, false, true},
    {".lyt", 4.1f, false, false, true}, {".kvq", 7.0f, false, true, false},
};
inline constexpr int kSaveTypeCount = static_cast<int>(std::size(kSaveTypes));

}  // namespace layout_file_factory_internals
