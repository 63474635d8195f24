// The program's version texts: the build number and the full version text
// the start-up banner writes.
#pragma once

#include <string>

// The build number of this program.
constexpr const char* kProgramBuildNumber = "1";

// The build number text, as the start-up and the version texts use it.
std::string GetBuildNumber();
// "<version>.<build>": the version (string 2007) with the build number.
std::string GetVersionString();
// "<version>.2.3.<build>", the version being string 2007 ("7.1").
std::string GetFullVersionString();
