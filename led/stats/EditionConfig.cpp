/*
 * Reads the configuration switch afresh from the settings store, off while there is none, and
 * grades can depth in steps.
 */
#include "led/stats/EditionConfig.h"

#include "led/edition/EditionFiles.h"
#include "services/settings/SettingsStore2.h"

bool IsSolvaneConfiguration() {
  return CurrentSettingsStore &&
         CurrentSettingsStore->GetIntDefault(kSolvaneConfigurationSetting, 0) != 0;
}

std::string GetEditionDataPath(const std::string& fileName) { return GetEditionFilePath(fileName); }

float GetUtilisationFactor(float canDepthInches) {
  // Four inches become 101.6 mm, which gives 0.90.
  const float mm = canDepthInches * 25.4f;
  if (mm < 50) return 1.0f;
  if (mm < 100) return 0.95f;
  if (mm < 200) return 0.90f;
  return 0.85f;
}
