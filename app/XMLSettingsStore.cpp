#include "app/XMLSettingsStore.h"

#include <cstring>

#include "core/DataFiles.h"
#include "core/PathHelpers.h"
#include "document/ComError.h"
#include "document/NumberText.h"

namespace {

constexpr const char* kSettingsFile = "Settings.xml";

std::string SettingsPath() { return NativePath(GetDataFilePath(kSettingsFile)); }

std::int32_t TextToInt(const std::string& text) {
  return static_cast<std::int32_t>(NumberTextToInt64(text.c_str()));
}

double TextToDouble(const char* text) { return NumberTextToDouble(text ? text : ""); }

}  // namespace

CXmlNodeWrapper CXMLSettingsStore::FindChild(const CXmlNodeWrapper& parent, const char* name) {
  if (!parent.IsValid() || !name) return CXmlNodeWrapper();
  for (pugi::xml_node child : parent.GetInterface().Node().children()) {
    if (child.type() == pugi::node_element && std::strcmp(child.name(), name) == 0)
      return CXmlNodeWrapper(XmlNodeRef(parent.GetInterface().Document(), child));
  }
  return CXmlNodeWrapper();
}

bool CXMLSettingsStore::Lookup(const char* key, std::string& text) const {
  CXmlNodeWrapper entry = FindChild(settings_, key);
  if (!entry.IsValid()) return false;
  text = entry.GetText();
  if (text.empty()) {
    // Older files hold the value in an attribute named after the key.
    pugi::xml_attribute old = entry.GetInterface().Node().attribute(key);
    if (old) text = old.value();
  }
  return true;
}

bool CXMLSettingsStore::Load() {
  root_ = CXmlNodeWrapper();
  settings_ = CXmlNodeWrapper();
  if (!document_.IsValid()) return false;
  document_.LoadFile(SettingsPath());
  root_ = CXmlNodeWrapper(document_.GetRootNode());
  if (!root_.IsValid()) return false;
  for (pugi::xml_node child : root_.GetInterface().Node().children()) {
    if (child.type() == pugi::node_element) {
      settings_ = CXmlNodeWrapper(XmlNodeRef(root_.GetInterface().Document(), child));
      break;
    }
  }
  if (!settings_.IsValid()) settings_ = CXmlNodeWrapper(root_.InsertElement(0, "settings"));
  return settings_.IsValid();
}

bool CXMLSettingsStore::Save() { return document_.Save(SettingsPath()); }

void CXMLSettingsStore::SetInt(const char* key, std::int32_t value) {
  SetString(key, std::to_string(value).c_str());
}

void CXMLSettingsStore::SetFloat(const char* key, double value) {
  SetString(key, NumberToFixedText(value, 6).c_str());
}

void CXMLSettingsStore::SetString(const char* key, const char* text) {
  if (!settings_.IsValid() || !key) return;
  CXmlNodeWrapper entry = FindChild(settings_, key);
  if (!text) {
    if (entry.IsValid()) settings_.RemoveChild(entry.GetInterface());
    return;
  }
  try {
    if (entry.IsValid())
      changed_ = true;
    else
      entry = CXmlNodeWrapper(settings_.InsertElement(-1, key));
  } catch (const CComError&) {
    return;  // the key is no XML name: the document takes no such entry
  }
  entry.SetText(text);
  entry.GetInterface().Node().remove_attribute(key);
}

void CXMLSettingsStore::SetRawString(const char* key, const char* text) { SetString(key, text); }

float CXMLSettingsStore::GetFloat(float* out, const char* key, const char* defaultText) {
  std::string text;
  if (!Lookup(key, text)) return static_cast<float>(TextToDouble(defaultText));
  auto value = static_cast<float>(TextToDouble(text.c_str()));
  if (out) *out = value;
  return value;
}

float CXMLSettingsStore::GetFloatNonZero(float* out, const char* key, const char* defaultText) {
  float value = GetFloat(out, key, defaultText);
  return value == 0.0f ? static_cast<float>(TextToDouble(defaultText)) : value;
}

double CXMLSettingsStore::GetDouble(double* out, const char* key, const char* defaultText) {
  std::string text;
  if (!Lookup(key, text)) return TextToDouble(defaultText);
  double value = TextToDouble(text.c_str());
  if (out) *out = value;
  return value;
}

std::int32_t CXMLSettingsStore::GetIntDefault(const char* key, std::int32_t defaultValue) {
  std::string text;
  return Lookup(key, text) ? TextToInt(text) : defaultValue;
}

std::int32_t CXMLSettingsStore::GetInt(std::int32_t* out, const char* key,
                                       const char* defaultText) {
  std::string text;
  if (!Lookup(key, text)) return TextToInt(defaultText ? defaultText : "");
  std::int32_t value = TextToInt(text);
  if (out) *out = value;
  return value;
}

std::int32_t CXMLSettingsStore::GetLong(std::int32_t* out, const char* key,
                                        const char* defaultText) {
  return GetInt(out, key, defaultText);
}

std::int16_t CXMLSettingsStore::GetShort(std::int16_t* out, const char* key,
                                         const char* defaultText) {
  std::string text;
  if (!Lookup(key, text))
    return static_cast<std::int16_t>(TextToInt(defaultText ? defaultText : ""));
  auto value = static_cast<std::int16_t>(TextToInt(text));
  if (out) *out = value;
  return value;
}

void CXMLSettingsStore::GetStringBuf(char* buffer, const char* key, const char* defaultText,
                                     int size) {
  if (!buffer || size < 1) return;
  std::string text;
  if (!Lookup(key, text)) text = defaultText ? defaultText : "";
  SafeStrCopy(buffer, text.c_str(), static_cast<std::size_t>(size));
}

bool CXMLSettingsStore::GetBool(const char* key) { return GetIntDefault(key, 0) != 0; }

std::string CXMLSettingsStore::GetSectionString(const char* section, const char* key,
                                                const char* defaultText) {
  CXmlNodeWrapper entry = FindChild(FindChild(settings_, section), key);
  if (!entry.IsValid()) return defaultText ? defaultText : "";
  return entry.GetText();
}

std::string CXMLSettingsStore::GetString(const char* key, const char* defaultText) {
  std::string text;
  if (!Lookup(key, text)) return defaultText ? defaultText : "";
  return text;
}

CXMLSettingsStore& TheXMLSettingsStore() {
  static CXMLSettingsStore store;
  return store;
}
