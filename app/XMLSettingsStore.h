// The XML settings store over "Settings.xml" of the data folder: the
// document's root element, whose first child element is the settings
// element; each setting is a child element of it named by the full key
// (with any "Globals." prefix) whose text is the value. Files that hold a
// value as an attribute of the entry named after the key, as older versions
// wrote them, are read too; a write keeps the value as the entry's text.
// The store writes nothing back when it reads.
#pragma once

#include "app/SettingsStore2.h"
#include "document/XmlDocumentWrapper.h"
#include "document/XmlNodeWrapper.h"

class CXMLSettingsStore : public CSettingsStore2 {
 public:
  // Loads "Settings.xml": true when the document has a root element; the
  // settings element is the root's first child element, or a "settings"
  // element inserted first into a root that has none.
  bool Load() override;
  // Saves the document to "Settings.xml"; false when it cannot be written.
  bool Save() override;

  void SetInt(const char* key, std::int32_t value) override;
  void SetFloat(const char* key, double value) override;
  // Sets the entry's text, appending the entry when missing; a null text
  // removes it. Nothing happens without a settings element or for a key
  // that is no XML name.
  void SetString(const char* key, const char* text) override;
  void SetRawString(const char* key, const char* text) override;
  // The getters give the entry's value, or the default when it is missing
  // (the output is then left untouched).
  float GetFloat(float* out, const char* key, const char* defaultText) override;
  float GetFloatNonZero(float* out, const char* key, const char* defaultText) override;
  double GetDouble(double* out, const char* key, const char* defaultText) override;
  std::int32_t GetIntDefault(const char* key, std::int32_t defaultValue) override;
  std::int32_t GetInt(std::int32_t* out, const char* key, const char* defaultText) override;
  std::int32_t GetLong(std::int32_t* out, const char* key, const char* defaultText) override;
  std::int16_t GetShort(std::int16_t* out, const char* key, const char* defaultText) override;
  void GetStringBuf(char* buffer, const char* key, const char* defaultText, int size) override;
  bool GetBool(const char* key) override;
  // The text of the element named by the key inside the element named by
  // the section, below the settings element; the default when either is
  // missing.
  std::string GetSectionString(const char* section, const char* key,
                               const char* defaultText) override;
  std::string GetString(const char* key, const char* defaultText) override;

  // An existing entry has been overwritten since construction.
  bool Changed() const { return changed_; }

 private:
  // The child element of the parent with exactly that name, or an empty
  // wrapper.
  static CXmlNodeWrapper FindChild(const CXmlNodeWrapper& parent, const char* name);
  // The value of the entry into text; false when there is no entry.
  bool Lookup(const char* key, std::string& text) const;

  CXmlDocumentWrapper document_;
  CXmlNodeWrapper root_;
  CXmlNodeWrapper settings_;
  bool changed_ = false;
};

// The program's XML settings store.
CXMLSettingsStore& TheXMLSettingsStore();
