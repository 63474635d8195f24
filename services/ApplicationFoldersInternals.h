#pragma once
// The state of ApplicationFolders.cpp that the functions of it only the
// tests, benchmarks and fuzz targets call (tests/support/harness) set.

#include <string>

namespace application_folders_internals {

// The program folder once known (empty: not asked yet).
extern std::string g_programFolder;
// Whether data files live in the per-user data folder.
extern bool g_limitedUserMode;

}  // namespace application_folders_internals
