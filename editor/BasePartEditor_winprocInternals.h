#pragma once
// The state of BasePartEditor_winproc.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

class CGraphicsEditor;

namespace base_part_editor_winproc_internals {

extern CGraphicsEditor* g_lastEditor;

}  // namespace base_part_editor_winproc_internals
