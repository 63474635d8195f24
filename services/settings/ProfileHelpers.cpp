#include "services/settings/ProfileHelpers.h"

#include <charconv>
#include <cstring>

#include "services/settings/AppProfile.h"
#include "core/files/PathHelpers.h"
#include "core/logs/Trace.h"
#include "services/NumberText.h"

const char* const kSettingsSection = "Settings";

namespace {

// The trace tag of profile entries.
constexpr int kTraceTagProfile = 15;

int TextToInt(const std::string& text) { return static_cast<int>(NumberTextToInt64(text.c_str())); }

float TextToFloat(const std::string& text) {
  return static_cast<float>(NumberTextToDouble(text.c_str()));
}

// The shortest text that reads back as the same single-precision number.
std::string FloatText(double x) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(x));
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Copies at most size - 2 characters: the profile texts keep one byte spare.
void CopyProfileText(char* buffer, const std::string& text, int size) {
  if (!buffer || size <= 0) return;
  std::size_t room = size >= 2 ? static_cast<std::size_t>(size - 1) : 1;
  SafeStrCopy(buffer, text.c_str(), room);
}

}  // namespace

void WriteAppProfileString(const char* section, const char* entry, const char* text) {
  AppWriteProfileString(section, entry, text);
}

void WriteAppProfileInt(const char* section, const char* entry, int n) {
  AppWriteProfileString(section, entry, std::to_string(n).c_str());
}

void WriteAppProfileFloat(const char* section, const char* entry, double x) {
  AppWriteProfileString(section, entry, FloatText(x).c_str());
}

std::string GetAppProfileCString(const char* section, const char* entry, const char* defaultText) {
  if (!section || !entry) return std::string();
  return AppGetProfileString(section, entry, defaultText);
}

void GetAppProfileString(char* buffer, const char* section, const char* entry,
                         const char* defaultText, int size) {
  if (!buffer || size <= 0) return;
  if (!section || !entry) {
    buffer[0] = '\0';
    return;
  }
  CopyProfileText(buffer, AppGetProfileString(section, entry, defaultText), size);
}

int GetAppProfileIntValue(int* out, const char* section, const char* entry,
                          const char* defaultText) {
  int value = TextToInt(GetAppProfileCString(section, entry, defaultText));
  if (out) *out = value;
  return value;
}

int GetAppProfileIntDefault(const char* section, const char* entry, int n) {
  return TextToInt(GetAppProfileCString(section, entry, std::to_string(n).c_str()));
}

int GetAppProfileShortValue(std::int16_t* out, const char* section, const char* entry,
                            const char* defaultText) {
  int value = TextToInt(GetAppProfileCString(section, entry, defaultText));
  if (!out) return value;
  *out = static_cast<std::int16_t>(value);
  return *out;
}

float GetAppProfileFloat(float* out, const char* section, const char* entry,
                         const char* defaultText) {
  float value = TextToFloat(GetAppProfileCString(section, entry, defaultText));
  if (out) *out = value;
  return 0.0f;
}

void RegistryWriteString(const char* key, const char* text) {
  WriteAppProfileString(kSettingsSection, key, text);
}

void RegistryWriteStringTraced(const char* key, const char* text) {
  DebugTrace(kTraceTagProfile, "writing key '%s'", key ? key : "");
  RegistryWriteString(key, text);
}

void RegistryWriteInt(const char* key, int n) { WriteAppProfileInt(kSettingsSection, key, n); }

void RegistryWriteFloat(const char* key, double x) {
  WriteAppProfileFloat(kSettingsSection, key, x);
}

std::string RegistryReadString(const char* key, const char* defaultText) {
  return GetAppProfileCString(kSettingsSection, key, defaultText);
}

void RegistryGetString(std::string& out, const char* key, const char* defaultText) {
  out = RegistryReadString(key, defaultText);
}

void RegistryGetStringBuf(char* buffer, const char* key, const char* defaultText, int size) {
  GetAppProfileString(buffer, kSettingsSection, key, defaultText, size);
}

int RegistryGetIntValue(int* out, const char* key, const char* defaultText) {
  return GetAppProfileIntValue(out, kSettingsSection, key, defaultText);
}

int RegistryGetLongValue(std::int32_t* out, const char* key, const char* defaultText) {
  return GetAppProfileIntValue(out, kSettingsSection, key, defaultText);
}

int RegistryGetShortValue(std::int16_t* out, const char* key, const char* defaultText) {
  return GetAppProfileShortValue(out, kSettingsSection, key, defaultText);
}

int RegistryGetInt(const char* key, int n) {
  return GetAppProfileIntDefault(kSettingsSection, key, n);
}

bool RegistryGetBool(const char* key) { return TextToInt(RegistryReadString(key, "")) != 0; }

float RegistryGetFloat(float* out, const char* key, const char* defaultText) {
  return GetAppProfileFloat(out, kSettingsSection, key, defaultText);
}

double RegistryGetDouble(double* out, const char* key, const char* defaultText) {
  float value = TextToFloat(RegistryReadString(key, defaultText));
  if (out) *out = static_cast<double>(value);
  return 0.0;
}
