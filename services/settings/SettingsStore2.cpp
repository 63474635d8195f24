#include "services/settings/SettingsStore2.h"

#include "services/settings/SimpleSettingsStore.h"
#include "core/files/PathHelpers.h"
#include "services/NumberText.h"

namespace {

std::int32_t TextToInt(const std::string& text) {
  return static_cast<std::int32_t>(NumberTextToInt64(text.c_str()));
}

double TextToDouble(const char* text) { return NumberTextToDouble(text ? text : ""); }

}  // namespace

std::string CSettingsStore2::TextOr(const char* key, const char* defaultText, bool* found) {
  std::string text;
  const bool present = Find(key, text);
  if (!present) text = defaultText ? defaultText : "";
  if (found) *found = present;
  return text;
}

void CSettingsStore2::SetInt(const char* key, std::int32_t value) {
  SetString(key, std::to_string(value).c_str());
}

void CSettingsStore2::SetFloat(const char* key, double value) {
  SetString(key, NumberToFixedText(value, floatDecimals_).c_str());
}

float CSettingsStore2::GetFloat(float* out, const char* key, const char* defaultText) {
  bool found = false;
  auto value = static_cast<float>(TextToDouble(TextOr(key, defaultText, &found).c_str()));
  Fill(out, value, found);
  if (writesBack_) SetFloat(key, value);
  return value;
}

float CSettingsStore2::GetFloatNonZero(float* out, const char* key, const char* defaultText) {
  // Read through the store's own GetFloat into a local: a store may answer
  // its float reads through the output alone.
  float value = 0.0f;
  GetFloat(&value, key, defaultText);
  if (value == 0.0f) {
    value = static_cast<float>(TextToDouble(defaultText));
    if (writesBack_) SetFloat(key, value);
  }
  if (out) *out = value;
  return value;
}

double CSettingsStore2::GetDouble(double* out, const char* key, const char* defaultText) {
  bool found = false;
  double value = TextToDouble(TextOr(key, defaultText, &found).c_str());
  Fill(out, value, found);
  if (writesBack_) SetFloat(key, value);
  return value;
}

void CSettingsStore2::WriteBackInt(const char* key, std::int32_t value, bool found,
                                   const std::string& text) {
  if (!writesBack_) return;
  // A stored text that already reads as the value is left as it is: the
  // write would store the same text again.
  if (found && text == std::to_string(value)) return;
  SetInt(key, value);
}

std::int32_t CSettingsStore2::GetIntDefault(const char* key, std::int32_t defaultValue) {
  std::string text;
  const bool found = Find(key, text);
  std::int32_t value = found ? TextToInt(text) : defaultValue;
  WriteBackInt(key, value, found, text);
  return value;
}

std::int32_t CSettingsStore2::GetInt(std::int32_t* out, const char* key,
                                     const char* defaultText) {
  bool found = false;
  const std::string text = TextOr(key, defaultText, &found);
  std::int32_t value = TextToInt(text);
  Fill(out, value, found);
  WriteBackInt(key, value, found, text);
  return value;
}

std::int16_t CSettingsStore2::GetShort(std::int16_t* out, const char* key,
                                       const char* defaultText) {
  bool found = false;
  const std::string text = TextOr(key, defaultText, &found);
  auto value = static_cast<std::int16_t>(TextToInt(text));
  Fill(out, value, found);
  WriteBackInt(key, value, found, text);
  return value;
}

void CSettingsStore2::GetStringBuf(char* buffer, const char* key, const char* defaultText,
                                   int size) {
  std::string text = TextOr(key, defaultText);
  if (buffer && size >= 1) SafeStrCopy(buffer, text.c_str(), static_cast<std::size_t>(size));
  if (writesBack_) SetString(key, text.c_str());
}

std::string CSettingsStore2::GetSectionString(const char* /*section*/, const char* /*key*/,
                                              const char* defaultText) {
  return defaultText ? defaultText : "";
}

std::string CSettingsStore2::GetString(const char* key, const char* defaultText) {
  std::string text = TextOr(key, defaultText);
  if (writesBack_) SetString(key, text.c_str());
  return text;
}

namespace {

// Defined here, before the pointer that names it, so that the current store
// is the simple store from the first moment of the run.
CSimpleSettingsStore g_simpleStore;

}  // namespace

CSimpleSettingsStore& TheSimpleSettingsStore() { return g_simpleStore; }

CSettingsStore2* CurrentSettingsStore = &g_simpleStore;
int SimpleSettingsMode = 1;
CSettingsStore2* RegistrySettingsStore = nullptr;

bool SelectSettingsStore(int mode) {
  SimpleSettingsMode = mode;
  // The registry store comes with its own module; until it is there the
  // simple store stays current whatever the mode says.
  if (mode != 0 || !RegistrySettingsStore)
    CurrentSettingsStore = &g_simpleStore;
  else
    CurrentSettingsStore = RegistrySettingsStore;
  return CurrentSettingsStore->Load();
}

int UseSimpleSettings() {
  SelectSettingsStore(1);
  return SimpleSettingsMode;
}
