// Where the running program file lives.
#pragma once

#include <string>

// The folder of the running executable (no trailing separator); empty when
// the system cannot tell.
std::string GetProgramFolder();
