// Functions of the services code that only the tests call: the program
// never needs them, so they are defined here rather than in its libraries.

#include <vector>

#include "core/Units.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/GlobalSettingsKeys.h"
#include "services/settings/LocaleHelpers.h"

namespace {

const char* DefaultOrNull(const char* def) { return def; }
const char* DefaultOrNull(int) { return nullptr; }

}  // namespace

const std::vector<GlobalSettingInfo>& GlobalSettingKeys() {
  static const std::vector<GlobalSettingInfo> keys = [] {
    std::vector<GlobalSettingInfo> list;
#define LUMAFORM_LIST_SETTING(kind, member, key, def, rule) \
  list.push_back({key, #kind, DefaultOrNull(def), GlobalRule::rule});
    LUMAFORM_GLOBAL_SETTINGS(LUMAFORM_LIST_SETTING)
#undef LUMAFORM_LIST_SETTING
    return list;
  }();
  return keys;
}

char GetDecimalSeparator() { return GetDecimalCharacter(); }
