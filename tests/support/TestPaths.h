// The folders and programs the tests read, named by their absolute paths in
// this checkout and its build. They are compiled into one source alone
// (TestPaths.cpp): a path given to every test source would make each of
// their compiles differ from one clone to the next, which the compiler
// cache cannot share.
#pragma once

#include <string>

// tests/fixtures.
std::string FixturesFolder();
// The default data shipped with the program (data/).
std::string DefaultDataFolder();
// The built program and the default fonts' converter.
std::string BuiltProgram();
std::string BuiltFontConverter();
