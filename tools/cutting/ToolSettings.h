// The tools' settings: plain keys of the current settings store, read
// with their defaults; without a store the default text itself.
#pragma once

#include <cstdlib>

#include "services/settings/SettingsStore2.h"

inline float ToolSettingFloat(const char* key, const char* fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetFloat(nullptr, key, fallback)
                              : static_cast<float>(std::atof(fallback));
}

inline int ToolSettingInt(const char* key, const char* fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetInt(nullptr, key, fallback)
                              : std::atoi(fallback);
}
