/*
 * Routes profile reads and writes either to the current settings store, under one composed key, or
 * to the registry, with the section as key and the entry as value name. The choice is made anew at
 * every call by comparing the store pointer, so switching stores takes effect at once. The branch
 * names are shared by all registry access here; changing them redirects later calls and moves no
 * values already written.
 */
#include "services/settings/AppProfile.h"

#include <cstdlib>

#include "services/settings/Registry.h"
#include "services/settings/RegistrySettingsStore.h"
#include "services/settings/SettingsStore2.h"
#include "core/StringHelpers.h"

namespace {

std::string g_registryKey = "Orvanta";
std::string g_profileName = "Lumaform 7";

bool RegistryStoreIsCurrent() { return CurrentSettingsStore == &TheRegistrySettingsStore(); }

std::string SectionKey(const char* section) { return AppRegistryBranch() + "\\" + section; }

bool WriteRegistryText(const char* section, const char* entry, const char* value) {
  CRegistry registry(HKEY_CURRENT_USER);
  return registry.WriteString(SectionKey(section), entry, value ? value : "");
}

// False means that no text was obtained, and the callers then answer their own default.
bool ReadRegistryText(const char* section, const char* entry, std::string& text) {
  CRegistry registry(HKEY_CURRENT_USER);
  CRegistryValue value;
  if (!registry.Read(SectionKey(section), entry, value)) return false;
  // A four-byte number is assembled lowest byte first and turned into signed decimal text, so both
  // getters can use it: 2C 01 00 00 gives "300", FF FF FF FF gives "-1". The top byte is widened
  // before the shift to keep it out of an int's sign bit.
  if (value.type == REG_DWORD && value.data.size() == 4) {
    std::uint32_t n = value.data[0] | (value.data[1] << 8) | (value.data[2] << 16) |
                      (static_cast<std::uint32_t>(value.data[3]) << 24);
    text = std::to_string(static_cast<std::int32_t>(n));
    return true;
  }
  return value.GetString(text);
}

}  // namespace

void SetAppRegistryBranch(const std::string& registryKey, const std::string& profileName) {
  g_registryKey = registryKey;
  g_profileName = profileName;
}

std::string AppRegistryBranch() { return "Software\\" + g_registryKey + "\\" + g_profileName; }

std::string ProfileKey(const char* section, const char* entry) {
  return std::string(section ? section : "") + " - " + (entry ? entry : "");
}

int AppGetProfileInt(const char* section, const char* entry, int defaultValue) {
  if (!section || !entry) return defaultValue;
  if (RegistryStoreIsCurrent()) {
    std::string text;
    // The default covers only a failed read: atoi turns text that is not a number into 0.
    return ReadRegistryText(section, entry, text) ? std::atoi(text.c_str()) : defaultValue;
  }
  return CurrentSettingsStore->GetIntDefault(ProfileKey(section, entry).c_str(), defaultValue);
}

bool AppWriteProfileInt(const char* section, const char* entry, int value) {
  if (!section || !entry) return true;
  // Integers are written as decimal text, which ReadRegistryText accepts as well as a number
  // value.
  if (RegistryStoreIsCurrent())
    return WriteRegistryText(section, entry, std::to_string(value).c_str());
  CurrentSettingsStore->SetInt(ProfileKey(section, entry).c_str(), value);
  return true;
}

std::string AppGetProfileString(const char* section, const char* entry, const char* defaultText) {
  std::string fallback = defaultText ? defaultText : "";
  if (!section || !entry) return fallback;
  if (RegistryStoreIsCurrent()) {
    std::string text;
    return ReadRegistryText(section, entry, text) ? text : fallback;
  }
  return CurrentSettingsStore->GetString(ProfileKey(section, entry).c_str(), defaultText);
}

bool AppWriteProfileString(const char* section, const char* entry, const char* value) {
  if (!section || !entry) return true;
  // Diverting this entry skips the settings store, so WriteFolders in GlobalSettings.cpp sets the
  // store's copy itself.
  if (EqualsNoCase(entry, "Globals.KestrovaPath") || RegistryStoreIsCurrent())
    return WriteRegistryText(section, entry, value);
  CurrentSettingsStore->SetString(ProfileKey(section, entry).c_str(), value);
  return true;
}
