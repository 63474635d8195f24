/*
 * Keeps settings as child elements of one settings element in an XML document held in memory. Load
 * fills the root and settings wrappers that reads and writes go through, so it has to come first;
 * until then SetString does nothing and a lookup finds no entry. SetString changes the document in
 * memory, and the file follows when Save is called.
 */
#include "app/XMLSettingsStore.h"

#include <cstring>

#include "core/files/DataFiles.h"
#include "core/files/PathHelpers.h"
#include "document/xml/ComError.h"

namespace {

constexpr const char* kSettingsFile = "Settings.xml";

std::string SettingsPath() { return NativePath(GetDataFilePath(kSettingsFile)); }

}  // namespace

CXmlNodeWrapper CXMLSettingsStore::FindChild(const CXmlNodeWrapper& parent, const char* name) {
  if (!parent.IsValid() || !name) return CXmlNodeWrapper();
  for (pugi::xml_node child : parent.GetInterface().Node().children()) {
    if (child.type() == pugi::node_element && std::strcmp(child.name(), name) == 0)
      return CXmlNodeWrapper(XmlNodeRef(parent.GetInterface().Document(), child));
  }
  return CXmlNodeWrapper();
}

bool CXMLSettingsStore::Find(const char* key, std::string& text) {
  CXmlNodeWrapper entry = FindChild(settings_, key);
  if (!entry.IsValid()) return false;
  text = entry.GetText();
  // An entry with empty text and no such attribute still counts as found, with an empty value.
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
  // Comments and other non-element nodes ahead of the settings element are passed over.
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
  // An old attribute left here would come back as the value once the text is set to an empty
  // string, because Find turns to it then.
  entry.GetInterface().Node().remove_attribute(key);
}

std::string CXMLSettingsStore::GetSectionString(const char* section, const char* key,
                                                const char* defaultText) {
  // A missing section gives an empty wrapper, which FindChild accepts as a parent and answers with
  // another, so one check covers both levels.
  CXmlNodeWrapper entry = FindChild(FindChild(settings_, section), key);
  if (!entry.IsValid()) return defaultText ? defaultText : "";
  return entry.GetText();
}

CXMLSettingsStore& TheXMLSettingsStore() {
  static CXMLSettingsStore store;
  return store;
}

void InstallXMLSettingsStore() { RegistrySettingsStore = &TheXMLSettingsStore(); }
