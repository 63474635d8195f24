#include "led/stats/EditionConfig.h"

#include "core/files/DataFiles.h"
#include "services/settings/SettingsStore2.h"

bool IsSolvaneConfiguration() {
  return CurrentSettingsStore &&
         CurrentSettingsStore->GetIntDefault(kSolvaneConfigurationSetting, 0) != 0;
}

std::string GetEditionDataPath(const std::string& fileName) {
  return GetDataFilePath(("Edition\\" + fileName).c_str());
}
