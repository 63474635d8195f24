// The settings store interface: text values under text keys, read and
// written through seventeen typed operations, and the current store through
// which all code reaches its settings.
#pragma once

#include <cstdint>
#include <string>

// Keys and texts are byte strings. A getter receives its default as text and
// converts it as it converts a stored value.
class CSettingsStore2 {
 public:
  // The operations in their fixed order.
  virtual bool Load() = 0;
  virtual bool Save() = 0;
  virtual void SetInt(const char* key, std::int32_t value) = 0;
  virtual void SetFloat(const char* key, double value) = 0;
  virtual void SetString(const char* key, const char* text) = 0;
  virtual void SetRawString(const char* key, const char* text) = 0;
  virtual float GetFloat(float* out, const char* key, const char* defaultText) = 0;
  virtual float GetFloatNonZero(float* out, const char* key, const char* defaultText) = 0;
  virtual double GetDouble(double* out, const char* key, const char* defaultText) = 0;
  virtual std::int32_t GetIntDefault(const char* key, std::int32_t defaultValue) = 0;
  virtual std::int32_t GetInt(std::int32_t* out, const char* key, const char* defaultText) = 0;
  virtual std::int32_t GetLong(std::int32_t* out, const char* key, const char* defaultText) = 0;
  virtual std::int16_t GetShort(std::int16_t* out, const char* key, const char* defaultText) = 0;
  virtual void GetStringBuf(char* buffer, const char* key, const char* defaultText, int size) = 0;
  virtual bool GetBool(const char* key) = 0;
  virtual std::string GetSectionString(const char* section, const char* key,
                                       const char* defaultText) = 0;
  virtual std::string GetString(const char* key, const char* defaultText) = 0;

  virtual ~CSettingsStore2() = default;
};

// The current store. It is the simple store from the start; the start-up
// makes it current again through UseSimpleSettings.
extern CSettingsStore2* CurrentSettingsStore;
// 1 while the simple store is current, 0 while the registry store is.
extern int SimpleSettingsMode;
// The registry settings store, null until that store exists. While it is
// null, selecting it keeps the simple store current.
extern CSettingsStore2* RegistrySettingsStore;

// Sets SimpleSettingsMode to mode and makes the simple store (mode not 0) or
// the registry store current, then loads the current store and returns the
// result of that load.
bool SelectSettingsStore(int mode);
// SelectSettingsStore(1); returns the mode flag (1).
int UseSimpleSettings();
