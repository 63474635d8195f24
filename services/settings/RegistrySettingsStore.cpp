#include "services/settings/RegistrySettingsStore.h"

#include "services/settings/ProfileHelpers.h"
#include "services/NumberText.h"

namespace {

constinit CRegistrySettingsStore g_registryStore;

}  // namespace

CRegistrySettingsStore& TheRegistrySettingsStore() { return g_registryStore; }

void InstallRegistrySettingsStore() {
  // Every load of the global settings asks for this; an alternate store the
  // program put in place before stays.
  if (!RegistrySettingsStore) RegistrySettingsStore = &g_registryStore;
}

void CRegistrySettingsStore::SetInt(const char* key, std::int32_t value) {
  RegistryWriteInt(key, value);
}

void CRegistrySettingsStore::SetFloat(const char* key, double value) {
  RegistryWriteFloat(key, value);
}

void CRegistrySettingsStore::SetString(const char* key, const char* text) {
  RegistryWriteStringTraced(key, text);
}

float CRegistrySettingsStore::GetFloat(float* out, const char* key, const char* defaultText) {
  return RegistryGetFloat(out, key, defaultText);
}

double CRegistrySettingsStore::GetDouble(double* out, const char* key, const char* defaultText) {
  return RegistryGetDouble(out, key, defaultText);
}

std::int32_t CRegistrySettingsStore::GetIntDefault(const char* key, std::int32_t defaultValue) {
  return RegistryGetInt(key, defaultValue);
}

std::int32_t CRegistrySettingsStore::GetInt(std::int32_t* out, const char* key,
                                            const char* defaultText) {
  return RegistryGetIntValue(out, key, defaultText);
}

std::int32_t CRegistrySettingsStore::GetLong(std::int32_t* out, const char* key,
                                             const char* defaultText) {
  return RegistryGetLongValue(out, key, defaultText);
}

std::int16_t CRegistrySettingsStore::GetShort(std::int16_t* out, const char* key,
                                              const char* defaultText) {
  return static_cast<std::int16_t>(RegistryGetShortValue(out, key, defaultText));
}

void CRegistrySettingsStore::GetStringBuf(char* buffer, const char* key, const char* defaultText,
                                          int size) {
  RegistryGetStringBuf(buffer, key, defaultText, size);
}

bool CRegistrySettingsStore::GetBool(const char* key) { return RegistryGetBool(key); }

std::string CRegistrySettingsStore::GetSectionString(const char* section, const char* key,
                                                     const char* defaultText) {
  return GetAppProfileCString(section, key, defaultText);
}

std::string CRegistrySettingsStore::GetString(const char* key, const char* defaultText) {
  std::string text;
  RegistryGetString(text, key, defaultText);
  return text;
}
