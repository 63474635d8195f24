/*
 * Finds integer settings by key through a map built once from the settings key list, whose entries
 * point straight into the Globals record. Reading and toggling try the record first and turn to
 * the current settings store for other keys, so a record value wins over a differing stored one.
 */
#include "services/settings/GlobalSettingLookup.h"

#include <map>
#include <string>

#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"

std::int32_t* FindGlobalInt(const char* key) {
  static const std::map<std::string, std::int32_t*> fields = [] {
    std::map<std::string, std::int32_t*> map;
#define LUMAFORM_INT_FIELD_Int(m, key) map.emplace(key, &Globals.m);
#define LUMAFORM_INT_FIELD_IntDefault(m, key) map.emplace(key, &Globals.m);
// Kinds left empty add no entry: IntAgain declares no field of its own, and the others are not
// 32-bit integers.
#define LUMAFORM_INT_FIELD_IntAgain(m, key)
#define LUMAFORM_INT_FIELD_Float(m, key)
#define LUMAFORM_INT_FIELD_FloatPart(m, key)
#define LUMAFORM_INT_FIELD_FloatNonZero(m, key)
#define LUMAFORM_INT_FIELD_Text(m, key)
#define LUMAFORM_INT_FIELD_Text200(m, key)
#define LUMAFORM_INT_FIELD_Text260(m, key)
#define LUMAFORM_INT_FIELD(kind, member, key, def, rule) LUMAFORM_INT_FIELD_##kind(member, key)
    LUMAFORM_GLOBAL_SETTINGS(LUMAFORM_INT_FIELD)
#undef LUMAFORM_INT_FIELD
    // Run-time switches that every load and save sets, named like the others
    // so that the menu's check marks and the switch commands find them.
    map.emplace("Globals.DrawLEDModulesOnDemand", &Globals.DrawLEDModulesOnDemand);
    map.emplace("Globals.ShowGroupMemberNames", &Globals.ShowGroupMemberNames);
    return map;
  }();
  // Checked before the search, because building a std::string from null is undefined.
  if (!key) return nullptr;
  auto it = fields.find(key);
  return it == fields.end() ? nullptr : it->second;
}

std::int32_t ToggleGlobalSetting(const char* key, std::int32_t defaultValue, bool stored) {
  // Any nonzero value counts as on, so 5 becomes 0 and the next toggle gives 1.
  const std::int32_t value = GlobalIntSetting(key, defaultValue) ? 0 : 1;
  if (std::int32_t* field = FindGlobalInt(key)) *field = value;
  if (stored && CurrentSettingsStore) CurrentSettingsStore->SetInt(key, value);
  return value;
}

std::int32_t GlobalIntSetting(const char* key, std::int32_t defaultValue) {
  if (std::int32_t* field = FindGlobalInt(key)) return *field;
  return CurrentSettingsStore ? CurrentSettingsStore->GetIntDefault(key, defaultValue)
                              : defaultValue;
}
