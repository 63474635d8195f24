#pragma once
// The state of ProgramVersion.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "core/ProgramVersion.h"

namespace program_version_internals {

std::string& VersionText();
std::string& FullVersionText();

}  // namespace program_version_internals
