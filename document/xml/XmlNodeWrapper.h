// One node of an XML document (element, attribute, text ...): navigation,
// content, editing, and typed readers with the program's text conventions
// (lengths in inches or with a "mm" suffix, a comma as decimal point).
//
// Queries are XPath expressions evaluated relative to the node. Most
// questions asked of an empty wrapper answer with an empty result; the
// operations that need the node's document raise CComError with
// CComError::kPointer instead.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/xml/XmlDocumentData.h"
#include "document/xml/XmlNodeListData.h"
#include "document/xml/XmlNodeRef.h"
#include "geometry/frect.h"

class CXmlNodeWrapper {
 public:
  CXmlNodeWrapper() = default;
  // The flag is kept for the callers that pass it; the wrapper always shares
  // the node with whoever else holds it, so the node lives as long as any
  // holder does.
  explicit CXmlNodeWrapper(const XmlNodeRef& node, bool autoRelease = true);
  // Taking the handle over: the document's shared count is not touched
  // (readers make a wrapper for each of many elements).
  explicit CXmlNodeWrapper(XmlNodeRef&& node, bool autoRelease = true);
  CXmlNodeWrapper(const CXmlNodeWrapper&) = default;
  CXmlNodeWrapper(CXmlNodeWrapper&&) = default;
  CXmlNodeWrapper& operator=(const CXmlNodeWrapper&) = default;
  CXmlNodeWrapper& operator=(CXmlNodeWrapper&&) = default;
  // Only the tests call it; defined in tests/support/probes.
  CXmlNodeWrapper& operator=(const XmlNodeRef& node);
  virtual ~CXmlNodeWrapper() = default;

  bool IsValid() const { return !node_.IsNull(); }
  const XmlNodeRef& GetInterface() const { return node_; }
  bool GetAutoRelease() const { return autoRelease_; }

  // The first node the query finds, or null (also for a malformed query).
  XmlNodeRef FindNode(const std::string& query) const;
  // Every node the query finds in document order, or a null list (also for a
  // malformed query).
  XmlNodeListRef FindNodes(const std::string& query) const;

  // The child node at the index (text and comment nodes count too); null
  // when out of range.
  XmlNodeRef GetChild(int index) const;

  // An element's text is the text of all its descendants; an attribute's
  // its value.
  std::string GetText() const;
  // Replaces the node's content by the text.
  void SetText(const std::string& text);
  // The name without a namespace prefix.
  std::string GetBaseName() const;

  std::string GetAttribute(const std::string& name) const;
  int AttributeCount() const;
  std::string GetAttributeName(int index) const;

  // A new element before the child at the index, or at the end when there
  // is no such child (index -1 appends).
  XmlNodeRef InsertElement(int index, const std::string& name);
  // Removes the child; returns a copy of it that belongs to no document
  // tree, null (nothing removed) on an empty wrapper.
  XmlNodeRef RemoveChild(const XmlNodeRef& child);

  // Typed readers of the first node the query finds. "No text" means no
  // node matched or its text is empty; a missing node is never an error.
  std::string GetNodeText(const std::string& query, const std::string& defaultText) const;
  int GetNodeInt(const std::string& query, int defaultValue) const;
  // The text as a 64-bit integer, of which the low 32 bits are returned, so
  // unsigned flag and colour words read back exactly.
  std::int32_t GetNodeLong(const std::string& query, std::int32_t defaultValue) const;
  // A length in inches. A comma reads as a decimal point; a text containing
  // "mm" is millimetres (converted, and counted in mmCount). textOut
  // receives the text as found.
  float GetNodeInches(const std::string& query, float defaultValue, std::string* textOut = nullptr,
                      int* mmCount = nullptr) const;
  // Four comma-separated numbers as left, top, right and bottom; values the
  // text does not reach stay 0, and a missing node gives all zeros.
  FRECT GetNodeRect(const std::string& query) const;

  // Readers of this element's own children and attributes by name, without
  // a query, for readers of many values: the first child element of that
  // name (null when there is none), and attribute values with the
  // conversions of the typed readers above (a missing or empty attribute
  // gives the default). The double reader takes "mm" and comma decimals.
  XmlNodeRef GetChildElement(const char* name) const;
  // Every child element, in document order; none for an empty wrapper.
  std::vector<CXmlNodeWrapper> GetChildElements() const;
  std::int32_t GetAttributeLong(const char* name, std::int32_t defaultValue) const;
  double GetAttributeDouble(const char* name, double defaultValue) const;
  float GetAttributeInches(const char* name, float defaultValue) const {
    return static_cast<float>(GetAttributeDouble(name, defaultValue));
  }

  // The texts of many attributes in one walk over the element's attributes,
  // for readers of many values: texts[i] receives the value of the first
  // attribute named names[i], or "" when there is none, as GetAttribute
  // reads it; the texts live as long as the document. While the attributes
  // come in the order of the names, each is matched by one comparison.
  void GetAttributeTexts(const char* const* names, std::size_t count, const char** texts) const;
  template <std::size_t N>
  std::array<const char*, N> GetAttributeTexts(const std::array<const char*, N>& names) const {
    std::array<const char*, N> texts;
    GetAttributeTexts(names.data(), N, texts.data());
    return texts;
  }
  // Whether two element or attribute names are the same, compared in place:
  // names are a few characters, and a call to the library's comparison
  // costs more than the comparison.
  static bool IsSameName(const char* a, const char* b) {
    while (*a && *a == *b) {
      ++a;
      ++b;
    }
    return *a == *b;
  }
  // The same of a pugixml element (none for a null node), for readers that
  // walk many small elements without a wrapper each.
  static void GetAttributeTexts(pugi::xml_node element, const char* const* names,
                                std::size_t count, const char** texts);
  template <std::size_t N>
  static std::array<const char*, N> GetAttributeTexts(pugi::xml_node element,
                                                      const std::array<const char*, N>& names) {
    std::array<const char*, N> texts;
    GetAttributeTexts(element, names.data(), N, texts.data());
    return texts;
  }
  // The same with the names' lengths known (long names, many elements):
  // an attribute's name that the parse left in the document's text is
  // compared with each a word at a time.
  void GetAttributeTexts(const std::string_view* names, std::size_t count,
                         const char** texts) const;
  template <std::size_t N>
  std::array<const char*, N> GetAttributeTexts(const std::array<std::string_view, N>& names) const {
    std::array<const char*, N> texts;
    GetAttributeTexts(names.data(), N, texts.data());
    return texts;
  }
  static void GetAttributeTexts(pugi::xml_node element, const std::string_view* names,
                                std::size_t count, const char** texts);
  // The conversions of GetAttributeLong and GetAttributeDouble of an
  // attribute's text: an empty text gives the default.
  static std::int32_t LongOfText(const char* text, std::int32_t defaultValue);
  static double DoubleOfText(const char* text, double defaultValue);
  static float InchesOfText(const char* text, float defaultValue) {
    return static_cast<float>(DoubleOfText(text, defaultValue));
  }

 private:
  pugi::xml_node RequireNode() const;
  XmlNodeRef Wrap(pugi::xml_node node) const;

  bool autoRelease_ = true;
  XmlNodeRef node_;
};
