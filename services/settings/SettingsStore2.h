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
  // The operations in their fixed order. The base gives each a body over
  // the store's own SetString and Find, so that a store overrides only
  // what it does differently. Numbers are read the C library's way (atoi,
  // atof) in the C locale; floats are written with the store's number of
  // decimals. A store that writes back on reads leaves every key it was
  // asked for holding the value it answered.
  virtual bool Load() { return true; }
  virtual bool Save() { return true; }
  virtual void SetInt(const char* key, std::int32_t value);
  virtual void SetFloat(const char* key, double value);
  virtual void SetString(const char* key, const char* text) = 0;
  virtual void SetRawString(const char* key, const char* text) { SetString(key, text); }
  virtual float GetFloat(float* out, const char* key, const char* defaultText);
  // GetFloat, with a zero (stored, or a text that is no number) replaced by
  // the default's value; out, when given, receives the answer.
  virtual float GetFloatNonZero(float* out, const char* key, const char* defaultText);
  virtual double GetDouble(double* out, const char* key, const char* defaultText);
  virtual std::int32_t GetIntDefault(const char* key, std::int32_t defaultValue);
  virtual std::int32_t GetInt(std::int32_t* out, const char* key, const char* defaultText);
  virtual std::int32_t GetLong(std::int32_t* out, const char* key, const char* defaultText) {
    return GetInt(out, key, defaultText);
  }
  // GetInt held as 16 bits (the low 16 bits of the number).
  virtual std::int16_t GetShort(std::int16_t* out, const char* key, const char* defaultText);
  // Copies at most size - 1 characters and always ends the buffer.
  virtual void GetStringBuf(char* buffer, const char* key, const char* defaultText, int size);
  virtual bool GetBool(const char* key) { return GetIntDefault(key, 0) != 0; }
  // Stores keep no sections unless they say otherwise: the default.
  virtual std::string GetSectionString(const char* section, const char* key,
                                       const char* defaultText);
  virtual std::string GetString(const char* key, const char* defaultText);
  virtual ~CSettingsStore2() = default;
  // Whether the store holds the key; nothing is written back.
  bool Contains(const char* key) {
    std::string text;
    return Find(key, text);
  }

 protected:
  // writesBackOnRead: every read leaves the key holding its answer.
  // floatDecimals: the decimals SetFloat writes. outputOnMissing: the
  // typed reads fill their output also when the key is missing (otherwise
  // only the answer carries the default).
  constexpr CSettingsStore2(bool writesBackOnRead, int floatDecimals, bool outputOnMissing = true)
      : writesBack_(writesBackOnRead),
        floatDecimals_(floatDecimals),
        outputOnMissing_(outputOnMissing) {}
  CSettingsStore2(const CSettingsStore2&) = default;
  CSettingsStore2& operator=(const CSettingsStore2&) = default;

  // The stored text of key; false when the store has no such key.
  virtual bool Find(const char* key, std::string& text) { return false; }

 private:
  // The text of key, or the default when it is missing; found says which.
  std::string TextOr(const char* key, const char* defaultText, bool* found = nullptr);
  // Stores value in out when there is an output and the read may fill it.
  template <typename T>
  void Fill(T* out, T value, bool found) const {
    if (out && (found || outputOnMissing_)) *out = value;
  }
  // The write-back of an integer read, unless the stored text is already
  // the value's text.
  void WriteBackInt(const char* key, std::int32_t value, bool found, const std::string& text);

  bool writesBack_;
  int floatDecimals_;
  bool outputOnMissing_;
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
