#include "core/LibSettings.h"

#include "app/SettingsStore2.h"

namespace {

constexpr float kDefaultNeonArcChordAngle = 0.06981317f;

struct LibSettings {
  bool loaded = false;
  float snapAngle = 5;
  float tangency = 2;
  float roundPointyThreshold = 110;
  float neonArcChordAngle = kDefaultNeonArcChordAngle;
  std::int32_t vecProx = 7;
  std::int32_t showRulers = 1;
};

LibSettings& Settings() {
  static LibSettings settings;
  return settings;
}

LibSettings& Loaded() {
  LibSettings& s = Settings();
  if (!s.loaded) LoadLibSettings();
  return s;
}

}  // namespace

void LoadLibSettings() {
  LibSettings& s = Settings();
  s.loaded = true;
  CSettingsStore2* store = CurrentSettingsStore;
  if (!store) return;
  store->GetFloat(&s.snapAngle, "Globals.aSnapAngle", "5");
  store->GetFloat(&s.tangency, "Globals.aTangency", "2");
  store->GetFloat(&s.roundPointyThreshold, "Globals.RoundPointyThreshold", "110");
  store->GetInt(&s.vecProx, "Globals.VecProx", "7");
  store->GetInt(&s.showRulers, "Globals.ShowRulers", "1");
}

float GetSnapAngle() { return Loaded().snapAngle; }

float GetTangencyAngle() { return Loaded().tangency; }

float GetRoundPointyThreshold() { return Loaded().roundPointyThreshold; }

void SetRoundPointyThreshold(float value) {
  Loaded().roundPointyThreshold = value;
  if (CurrentSettingsStore) CurrentSettingsStore->SetFloat("Globals.RoundPointyThreshold", value);
}

float GetNeonArcChordAngle() {
  LibSettings& s = Settings();
  float angle = 0;
  if (CurrentSettingsStore)
    CurrentSettingsStore->GetFloat(&angle, "Globals.NeonArcChordAngle", "0");
  s.neonArcChordAngle = angle == 0 ? kDefaultNeonArcChordAngle : angle;
  return s.neonArcChordAngle;
}

const std::int32_t* GetVecProxSetting() { return &Loaded().vecProx; }

bool AreRulersShown() { return Loaded().showRulers != 0; }
