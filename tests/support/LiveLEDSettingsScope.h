// A settings store of its own for a live LED test: the current settings
// store and the program-wide live LED record are put back at the end.
#pragma once

#include "led/live/LiveLEDSettings.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"

class LiveLEDSettingsScope {
 public:
  LiveLEDSettingsScope() : kept_(CurrentSettingsStore), keptRecord_(GetLiveLEDSettings()) {
    CurrentSettingsStore = &store;
  }
  ~LiveLEDSettingsScope() {
    CurrentSettingsStore = kept_;
    GetLiveLEDSettings() = keptRecord_;
  }
  LiveLEDSettingsScope(const LiveLEDSettingsScope&) = delete;
  LiveLEDSettingsScope& operator=(const LiveLEDSettingsScope&) = delete;

  CSimpleSettingsStore store;

 private:
  CSettingsStore2* kept_;
  LiveLEDSettings keptRecord_;
};
