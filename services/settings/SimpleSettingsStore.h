// The simple settings store: an ordered map of byte-string keys and values,
// kept in the text file "Options.dat" of the data folder, one "key: value"
// line per setting in key byte order.
#pragma once

#include <map>
#include <string>

#include "services/settings/SettingsStore2.h"

class CSimpleSettingsStore : public CSettingsStore2 {
 public:
  // Writes back on every read; floats with four decimals.
  CSimpleSettingsStore() : CSettingsStore2(true, 4) {}

  // Empties the map and reads "Options.dat"; false when it cannot be opened.
  bool Load() override;
  // Writes the whole map to "Options.dat" (through a temporary file renamed
  // over the old one); false when the file cannot be written, and the old
  // file is then left as it was.
  bool Save() override;

  void SetString(const char* key, const char* text) override;
  // Stores the key as it is given, not normalised.
  void SetRawString(const char* key, const char* text) override;

  // The map as it stands (keys after normalisation), for diagnostics.
  const std::map<std::string, std::string>& Values() const { return values_; }

  // The key with every "Globals." removed.
  static std::string NormalizeKey(const char* key);

 protected:
  bool Find(const char* key, std::string& text) override;

 private:

  std::map<std::string, std::string> values_;
};

// The program's one simple store.
CSimpleSettingsStore& TheSimpleSettingsStore();
