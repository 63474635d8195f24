// The registry settings store: every operation goes through the profile
// helpers of the section "Settings", with the key unchanged. It reads
// without writing back, and its number getters of floating-point values
// answer 0 (the value goes to the output). While it is current the profile
// operations keep their entries in the registry.
#pragma once

#include "services/settings/SettingsStore2.h"

class CRegistrySettingsStore : public CSettingsStore2 {
 public:
  // Writes nothing back when it reads; its own helpers format the numbers.
  constexpr CRegistrySettingsStore() : CSettingsStore2(false, 4) {}

  // Nothing to read or write: true.
  void SetInt(const char* key, std::int32_t value) override;
  void SetFloat(const char* key, double value) override;
  void SetString(const char* key, const char* text) override;
  // 0; the value goes to out.
  float GetFloat(float* out, const char* key, const char* defaultText) override;
  // 0; out (required) receives the value, or atof of the default when the
  // value is 0.
  // 0; the value goes to out.
  double GetDouble(double* out, const char* key, const char* defaultText) override;
  std::int32_t GetIntDefault(const char* key, std::int32_t defaultValue) override;
  std::int32_t GetInt(std::int32_t* out, const char* key, const char* defaultText) override;
  std::int32_t GetLong(std::int32_t* out, const char* key, const char* defaultText) override;
  std::int16_t GetShort(std::int16_t* out, const char* key, const char* defaultText) override;
  void GetStringBuf(char* buffer, const char* key, const char* defaultText, int size) override;
  bool GetBool(const char* key) override;
  std::string GetSectionString(const char* section, const char* key,
                               const char* defaultText) override;
  std::string GetString(const char* key, const char* defaultText) override;
};

// The program's registry store.
CRegistrySettingsStore& TheRegistrySettingsStore();
// Makes the registry store the one SelectSettingsStore(0) selects, unless
// another store already holds that place. The program's first load of its
// global settings at start-up does this; until then selecting it keeps the
// simple store current.
void InstallRegistrySettingsStore();
