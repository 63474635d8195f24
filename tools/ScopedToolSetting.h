// CScopedToolSetting: a number of the current settings store changed for a
// scope and put back at its end, for a tool that draws or works with other
// global settings for a while (finer chords for its preview copies).
// Without a store nothing changes.
#pragma once

#include "services/settings/SettingsStore2.h"

class CScopedToolSetting {
 public:
  CScopedToolSetting(const char* key, double value) : key_(key) {
    if (!CurrentSettingsStore) return;
    old_ = CurrentSettingsStore->GetFloat(nullptr, key, "0");
    CurrentSettingsStore->SetFloat(key, value);
  }
  ~CScopedToolSetting() {
    if (CurrentSettingsStore) CurrentSettingsStore->SetFloat(key_, old_);
  }
  CScopedToolSetting(const CScopedToolSetting&) = delete;
  CScopedToolSetting& operator=(const CScopedToolSetting&) = delete;

 private:
  const char* key_;
  double old_ = 0;
};
