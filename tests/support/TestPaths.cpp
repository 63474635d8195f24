#include "tests/support/TestPaths.h"

// The build gives this file alone the paths (tests/CMakeLists.txt).
std::string FixturesFolder() { return LUMAFORM_FIXTURES; }

std::string DefaultDataFolder() { return LUMAFORM_DEFAULT_DATA; }

std::string BuiltProgram() { return LUMAFORM_PROGRAM; }

std::string BuiltFontConverter() { return LUMAFORM_FNTCONV; }
