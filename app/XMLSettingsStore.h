// The XML settings store over "Settings.xml" of the data folder: the
// document's root element, whose first child element is the settings
// element; each setting is a child element of it named by the full key
// (with any "Globals." prefix) whose text is the value. Files that hold a
// value as an attribute of the entry named after the key, as older versions
// wrote them, are read too; a write keeps the value as the entry's text.
// The store writes nothing back when it reads.
#pragma once

#include "services/settings/SettingsStore2.h"
#include "document/xml/XmlDocumentWrapper.h"
#include "document/xml/XmlNodeWrapper.h"

class CXMLSettingsStore : public CSettingsStore2 {
 public:
  // Writes nothing back when it reads; floats with six decimals; a missing
  // key leaves the output of a read alone.
  CXMLSettingsStore() : CSettingsStore2(false, 6, false) {}

  // Loads "Settings.xml": true when the document has a root element; the
  // settings element is the root's first child element, or a "settings"
  // element inserted first into a root that has none.
  bool Load() override;
  // Saves the document to "Settings.xml"; false when it cannot be written.
  bool Save() override;

  void SetString(const char* key, const char* text) override;
  std::string GetSectionString(const char* section, const char* key,
                               const char* defaultText) override;

  // An existing entry has been overwritten since construction.
  bool Changed() const { return changed_; }

 protected:
  // The value of the entry into text; false when there is no entry.
  bool Find(const char* key, std::string& text) override;

 private:
  // The child element of the parent with exactly that name, or an empty
  // wrapper.
  static CXmlNodeWrapper FindChild(const CXmlNodeWrapper& parent, const char* name);

  CXmlDocumentWrapper document_;
  CXmlNodeWrapper root_;
  CXmlNodeWrapper settings_;
  bool changed_ = false;
};

// The program's XML settings store.
CXMLSettingsStore& TheXMLSettingsStore();
// Makes the XML store the alternate of the simple store: the one the
// developers' switch between the stores (SelectSettingsStore(0)) selects.
void InstallXMLSettingsStore();
