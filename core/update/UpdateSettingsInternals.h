#pragma once
// The state of UpdateSettings.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "core/update/UpdateSettings.h"

namespace update_settings_internals {

// The setting that holds the sealed update password.
constexpr const char* kPasswordKey = "UpdatePassword";

}  // namespace update_settings_internals
