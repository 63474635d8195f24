#pragma once
// The state of LibInit.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include <string>

#include "core/startup/LibInit.h"

namespace lib_init_internals {

extern std::string g_programFolder;

// The names the clipboard formats are registered under.
constexpr const char* kClipboardFormatNames[kLibClipboardFormatCount] = {
    "Lumaform 7 AIX",
    "Internal Kestrova32 Loop",
    "Internal Kestrova32 Format",
    "Kestrova 5 Loop",
    "Kestrova 5 Object",
    "Kestrova 6 Object",
    "Kestrova 7 Object",
    "Kestrova 7 Paragraph Letters",
    "Portable Document Format",
    "Kestrova Design Style",
    "HTML Format",
};

}  // namespace lib_init_internals
