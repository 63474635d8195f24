#pragma once
// The state of SharedFonts.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "core/startup/SharedFonts.h"

namespace shared_fonts_internals {

extern HFONT g_fixedFont;
extern HFONT g_uiFont;

}  // namespace shared_fonts_internals
