/*
 * Moves the shared settings record to and from the current settings store. Two tables pair each
 * key with a pointer to the member it fills, and Load and Save walk the same tables, so a setting
 * added to a table is both read and written. Load finishes by correcting values that the
 * simulation is not to be given.
 */
#include "led/live/LiveLEDSettings.h"

#include "services/settings/SettingsStore2.h"

std::string LiveLEDBrand = "X";
const CLEDModule* LiveLEDModule = nullptr;

// The record is made at the first call and shared by every caller, so a change through the
// reference is seen everywhere at once.
LiveLEDSettings& GetLiveLEDSettings() {
  static LiveLEDSettings settings;
  return settings;
}

namespace {

// The float settings in stored order with their load default texts.
struct FloatKey {
  const char* key;
  float LiveLEDSettings::*field;
  const char* fallback;
};
// The fallback texts are separate from the member initialisers: the white point starts at 1500 in
// a new record, but its load default is 100.
constexpr FloatKey kFloats[] = {
    {"LEDSaturationPoint", &LiveLEDSettings::LEDSaturationPoint, "150"},
    {"LEDGridBrightness", &LiveLEDSettings::LEDGridBrightness, "100"},
    {"LEDCanDepth", &LiveLEDSettings::LEDCanDepth, "5"},
    {"LEDContrast", &LiveLEDSettings::LEDContrast, ".5"},
    {"LEDSideLighting", &LiveLEDSettings::LEDSideLighting, ".3"},
    {"LEDWhitePoint", &LiveLEDSettings::LEDWhitePoint, "100"},
    {"LEDFallOff", &LiveLEDSettings::LEDFallOff, "1.5"},
    {"LEDSourceLumens", &LiveLEDSettings::LEDSourceLumens, "20"},
    {"LEDFaceTransmittance", &LiveLEDSettings::LEDFaceTransmittance, ".8"},
    {"LEDSourceWatts", &LiveLEDSettings::LEDSourceWatts, ".6"},
    {"LEDVariation", &LiveLEDSettings::LEDVariation, "0"},
    {"LEDAmbientLumens", &LiveLEDSettings::LEDAmbientLumens, "3"},
    {"LEDSpotCoverage", &LiveLEDSettings::LEDSpotCoverage, "0"},
    {"LEDSpotLumens", &LiveLEDSettings::LEDSpotLumens, "0"},
    {"LEDThreshold", &LiveLEDSettings::LEDThreshold, ".97"},
    {"LEDCellSize", &LiveLEDSettings::LEDCellSize, ".005"},
};

struct SwitchKey {
  const char* key;
  int LiveLEDSettings::*field;
};
constexpr SwitchKey kSwitches[] = {
    {"LEDReveal", &LiveLEDSettings::LEDReveal},
    {"LEDQuadratic", &LiveLEDSettings::LEDQuadratic},
    {"LEDShowSideRefBoxes", &LiveLEDSettings::LEDShowSideRefBoxes},
    {"LEDSideReflections", &LiveLEDSettings::LEDSideReflections},
    {"LEDAutoWhitePoint", &LiveLEDSettings::LEDAutoWhitePoint},
    {"LEDLiveDebug", &LiveLEDSettings::LEDLiveDebug},
    {"LEDCircles", &LiveLEDSettings::LEDCircles},
    {"LEDShowCellMap", &LiveLEDSettings::LEDShowCellMap},
    {"LEDAutoCenter", &LiveLEDSettings::LEDAutoCenter},
    {"LEDShowStrokes", &LiveLEDSettings::LEDShowStrokes},
};

}  // namespace

void LiveLEDSettings::Load() {
  if (CSettingsStore2* store = CurrentSettingsStore) {
    for (const FloatKey& k : kFloats) this->*k.field = store->GetFloat(nullptr, k.key, k.fallback);
    for (const SwitchKey& k : kSwitches) this->*k.field = store->GetInt(nullptr, k.key, "0");
  }
  // The corrections follow the reading so that stored values pass through them too: a side
  // lighting of .8 becomes .5. They change the record only; the store keeps its value until the
  // next Save.
  if (LEDCanDepth == 0) LEDCanDepth = 5.0f;
  if (LEDSideLighting > 0.5f) LEDSideLighting = 0.5f;
  // Written as a negated comparison so that a NaN is replaced as well; a test for <= 0 would let
  // it through.
  if (!(LEDCellSize > 0)) LEDCellSize = 0.001f;
}

void LiveLEDSettings::Save() const {
  CSettingsStore2* store = CurrentSettingsStore;
  if (!store) return;
  for (const FloatKey& k : kFloats) store->SetFloat(k.key, static_cast<double>(this->*k.field));
  for (const SwitchKey& k : kSwitches) store->SetInt(k.key, this->*k.field);
  // Kept out of kSwitches because Load walks that table and would then read this key.
  store->SetInt("LEDSideReflections2", LEDSideReflections2);
}

void LiveLEDSettings::LoadLiveLEDSettingsAndBrand() {
  GetLiveLEDSettings().Load();
  LiveLEDBrand = CurrentSettingsStore ? CurrentSettingsStore->GetString("LEDBrand", "X") : "X";
}
