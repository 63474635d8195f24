#include "core/LibSettings.h"

#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr float kDefaultNeonArcChordAngle = 0.06981317f;

}  // namespace

void LoadLibSettings() { GetGlobals(); }

float GetSnapAngle() { return Globals.aSnapAngle; }

float GetTangencyAngle() { return Globals.aTangency; }

float GetRoundPointyThreshold() { return Globals.RoundPointyThreshold; }

void SetRoundPointyThreshold(float value) {
  Globals.RoundPointyThreshold = value;
  if (CurrentSettingsStore) CurrentSettingsStore->SetFloat("Globals.RoundPointyThreshold", value);
}

float GetNeonArcChordAngle() {
  float angle = Globals.NeonArcChordAngle;
  return angle == 0 ? kDefaultNeonArcChordAngle : angle;
}

const std::int32_t* GetVecProxSetting() { return &Globals.VecProx; }

bool AreRulersShown() { return Globals.ShowRulers != 0; }
