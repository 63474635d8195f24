// The simple settings store: an ordered map of byte-string keys and values,
// kept in the text file "Options.dat" of the data folder, one "key: value"
// line per setting in key byte order.
#pragma once

#include <map>
#include <string>

#include "app/SettingsStore2.h"

class CSimpleSettingsStore : public CSettingsStore2 {
 public:
  // Empties the map and reads "Options.dat"; false when it cannot be opened.
  bool Load() override;
  // Writes the whole map to "Options.dat" (through a temporary file renamed
  // over the old one); false when the file cannot be written, and the old
  // file is then left as it was.
  bool Save() override;

  void SetInt(const char* key, std::int32_t value) override;
  void SetFloat(const char* key, double value) override;
  // A null text removes the key.
  void SetString(const char* key, const char* text) override;
  // Stores under the key as given (no "Globals." removed).
  void SetRawString(const char* key, const char* text) override;
  float GetFloat(float* out, const char* key, const char* defaultText) override;
  // As GetFloat, with a value of 0 replaced by the default's.
  float GetFloatNonZero(float* out, const char* key, const char* defaultText) override;
  double GetDouble(double* out, const char* key, const char* defaultText) override;
  std::int32_t GetIntDefault(const char* key, std::int32_t defaultValue) override;
  std::int32_t GetInt(std::int32_t* out, const char* key, const char* defaultText) override;
  std::int32_t GetLong(std::int32_t* out, const char* key, const char* defaultText) override;
  // The low 16 bits of the converted number.
  std::int16_t GetShort(std::int16_t* out, const char* key, const char* defaultText) override;
  void GetStringBuf(char* buffer, const char* key, const char* defaultText, int size) override;
  bool GetBool(const char* key) override;
  // The default: this store keeps no sections.
  std::string GetSectionString(const char* section, const char* key,
                               const char* defaultText) override;
  std::string GetString(const char* key, const char* defaultText) override;

  // The map as it stands (keys after normalisation), for diagnostics.
  const std::map<std::string, std::string>& Values() const { return values_; }

  // The key with every "Globals." removed.
  static std::string NormalizeKey(const char* key);

 private:
  // The stored text of a normalised key, or the default text when missing.
  std::string Lookup(const std::string& key, const char* defaultText) const;

  std::map<std::string, std::string> values_;
};

// The program's one simple store.
CSimpleSettingsStore& TheSimpleSettingsStore();
