#pragma once
// The state of FillFontList.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

namespace fill_font_list_internals {

// The font lists filled since the program started.
extern int g_fills;

}  // namespace fill_font_list_internals
