// The running program file.
#pragma once

#include <string>

// The full path of the running executable; empty when the system cannot
// tell.
std::string GetProgramFilePath();
