#pragma once
// The state of ShellOpen.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "platform/system/ShellOpen.h"

namespace shell_open_internals {

CShellRecorder*& Recorder();

}  // namespace shell_open_internals
