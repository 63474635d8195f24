#include "document/xml/XmlNodeWrapper.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "core/logs/Trace.h"
#include "document/xml/ComError.h"
#include "services/NumberText.h"
#include "document/xml/XmlQuery.h"

namespace {
bool IsNameStart(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
}

bool IsNameChar(unsigned char c) {
  return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// The document model accepts only XML names for elements and attributes, so
// that what it writes can be read again.
void CheckXmlName(const std::string& name) {
  bool valid = !name.empty() && IsNameStart(static_cast<unsigned char>(name[0]));
  for (std::size_t i = 1; valid && i < name.size(); ++i) {
    valid = IsNameChar(static_cast<unsigned char>(name[i]));
  }
  if (!valid) throw CComError(CComError::kFail, "IXMLDOMDocument");
}

// A document holds one element at most.
bool CanTakeElement(pugi::xml_node parent) {
  if (parent.type() == pugi::node_element) return true;
  if (parent.type() != pugi::node_document) return false;
  for (pugi::xml_node child : parent.children()) {
    if (child.type() == pugi::node_element) return false;
  }
  return true;
}

void AppendDescendantText(pugi::xml_node node, std::string& text) {
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      text += child.value();
    } else if (child.type() == pugi::node_element) {
      AppendDescendantText(child, text);
    }
  }
}

std::string WithoutPrefix(const char* name) {
  const char* colon = std::strchr(name, ':');
  return colon ? colon + 1 : name;
}

}  // namespace

CXmlNodeWrapper::CXmlNodeWrapper(const XmlNodeRef& node, bool autoRelease)
    : autoRelease_(autoRelease), node_(node) {}

CXmlNodeWrapper::CXmlNodeWrapper(XmlNodeRef&& node, bool autoRelease)
    : autoRelease_(autoRelease), node_(std::move(node)) {}

pugi::xml_node CXmlNodeWrapper::RequireNode() const {
  if (!IsValid()) throw CComError(CComError::kPointer, "IXMLDOMNode");
  return node_.Node();
}

XmlNodeRef CXmlNodeWrapper::Wrap(pugi::xml_node node) const {
  return XmlNodeRef(node_.Document(), node);
}

XmlNodeRef CXmlNodeWrapper::FindNode(const std::string& query) const {
  if (!IsValid()) return XmlNodeRef();
  XmlNodeListRef found = XmlSelect(node_, query);
  if (!found || found->nodes.empty()) return XmlNodeRef();
  return found->nodes.front();
}

XmlNodeListRef CXmlNodeWrapper::FindNodes(const std::string& query) const {
  if (!IsValid()) return nullptr;
  return XmlSelect(node_, query);
}

XmlNodeRef CXmlNodeWrapper::GetChild(int index) const {
  if (!IsValid() || node_.IsAttribute() || index < 0) return XmlNodeRef();
  for (pugi::xml_node child : node_.Node().children()) {
    if (index-- == 0) return Wrap(child);
  }
  return XmlNodeRef();
}

std::string CXmlNodeWrapper::GetText() const {
  if (!IsValid()) return std::string();
  if (node_.IsAttribute()) return node_.Attribute().value();
  pugi::xml_node node = node_.Node();
  if (node.type() == pugi::node_element || node.type() == pugi::node_document) {
    std::string text;
    AppendDescendantText(node, text);
    return text;
  }
  return node.value();
}

void CXmlNodeWrapper::SetText(const std::string& text) {
  if (!IsValid()) return;
  if (node_.IsAttribute()) {
    node_.Attribute().set_value(text.c_str());
    return;
  }
  pugi::xml_node node = node_.Node();
  switch (node.type()) {
    case pugi::node_element:
      while (node.first_child()) node.remove_child(node.first_child());
      if (!text.empty()) node.append_child(pugi::node_pcdata).set_value(text.c_str());
      break;
    case pugi::node_pcdata:
    case pugi::node_cdata:
    case pugi::node_comment:
    case pugi::node_pi:
      node.set_value(text.c_str());
      break;
    default:
      throw CComError(CComError::kFail, "IXMLDOMNode");
  }
}

std::string CXmlNodeWrapper::GetBaseName() const {
  if (!IsValid()) return std::string();
  if (node_.IsAttribute()) return WithoutPrefix(node_.Attribute().name());
  switch (node_.Node().type()) {
    case pugi::node_element:
    case pugi::node_pi:
    case pugi::node_declaration:
      return WithoutPrefix(node_.Node().name());
    default:
      return std::string();
  }
}

std::string CXmlNodeWrapper::GetAttribute(const std::string& name) const {
  if (!IsValid() || node_.IsAttribute()) return std::string();
  return node_.Node().attribute(name.c_str()).value();
}

int CXmlNodeWrapper::AttributeCount() const {
  if (!IsValid() || node_.IsAttribute()) return 0;
  auto attributes = node_.Node().attributes();
  return static_cast<int>(std::distance(attributes.begin(), attributes.end()));
}

std::string CXmlNodeWrapper::GetAttributeName(int index) const {
  if (!IsValid() || node_.IsAttribute() || index < 0) return std::string();
  for (pugi::xml_attribute attribute : node_.Node().attributes()) {
    if (index-- == 0) return attribute.name();
  }
  return std::string();
}

XmlNodeRef CXmlNodeWrapper::InsertElement(int index, const std::string& name) {
  pugi::xml_node node = RequireNode();
  CheckXmlName(name);
  if (node_.IsAttribute() || !CanTakeElement(node)) {
    throw CComError(CComError::kFail, "IXMLDOMNode");
  }
  XmlNodeRef before = GetChild(index);
  pugi::xml_node element = before ? node.insert_child_before(pugi::node_element, before.Node())
                                  : node.append_child(pugi::node_element);
  element.set_name(name.c_str());
  return Wrap(element);
}

namespace {
// The reference child of an insertion must be a child of the node.
void CheckChildOf(pugi::xml_node parent, const XmlNodeRef& child) {
  if (!child || child.IsAttribute() || child.Node().parent() != parent) {
    throw CComError(CComError::kInvalidArg, "IXMLDOMNode");
  }
}
}  // namespace

XmlNodeRef CXmlNodeWrapper::RemoveChild(const XmlNodeRef& child) {
  if (!IsValid()) return XmlNodeRef();
  pugi::xml_node node = node_.Node();
  CheckChildOf(node, child);
  auto detached = std::make_shared<XmlDocumentData>();
  pugi::xml_node copy = detached->tree.append_copy(child.Node());
  node.remove_child(child.Node());
  return XmlNodeRef(detached, copy);
}

std::string CXmlNodeWrapper::GetNodeText(const std::string& query,
                                         const std::string& defaultText) const {
  std::string text = CXmlNodeWrapper(FindNode(query)).GetText();
  return text.empty() ? defaultText : text;
}

int CXmlNodeWrapper::GetNodeInt(const std::string& query, int defaultValue) const {
  std::string text = CXmlNodeWrapper(FindNode(query)).GetText();
  if (text.empty()) return defaultValue;
  std::int64_t value = NumberTextToInt64(text.c_str());
  return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

std::int32_t CXmlNodeWrapper::GetNodeLong(const std::string& query,
                                          std::int32_t defaultValue) const {
  std::string text = CXmlNodeWrapper(FindNode(query)).GetText();
  if (text.empty()) return defaultValue;
  auto value = static_cast<std::uint64_t>(NumberTextToInt64(text.c_str()));
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value & 0xFFFFFFFFu));
}

namespace {

// A length text in inches: a comma reads as a decimal point, and a text
// containing "mm" is millimetres. The text is looked over once for both;
// only a text with a comma is copied.
double InchesFromText(const char* text) {
  // Nearly every stored number is a plain decimal, which has neither a
  // comma nor a unit: read at once, with no look over the text first.
  double plain = 0;
  if (PlainDecimalToDouble(text, plain)) return plain;
  bool comma = false;
  bool millimetres = false;
  for (const char* c = text; *c; ++c) {
    if (*c == ',')
      comma = true;
    else if (c[0] == 'm' && c[1] == 'm')
      millimetres = true;
  }
  double value = 0;
  if (comma) {
    std::string copy(text);
    std::replace(copy.begin(), copy.end(), ',', '.');
    value = NumberTextToDouble(copy.c_str());
  } else {
    value = NumberTextToDouble(text);
  }
  return millimetres ? value / 25.4 : value;
}

}  // namespace

float CXmlNodeWrapper::GetNodeInches(const std::string& query, float defaultValue,
                                     std::string* textOut, int* mmCount) const {
  std::string text = CXmlNodeWrapper(FindNode(query)).GetText();
  if (textOut) *textOut = text;
  if (text.empty()) return defaultValue;
  std::replace(text.begin(), text.end(), ',', '.');
  auto value = static_cast<float>(NumberTextToDouble(text.c_str()));
  if (text.find("mm") != std::string::npos) {
    if (mmCount) ++*mmCount;
    value = static_cast<float>(static_cast<double>(value) / 25.4);
  }
  return value;
}

XmlNodeRef CXmlNodeWrapper::GetChildElement(const char* name) const {
  if (!IsValid() || node_.IsAttribute()) return XmlNodeRef();
  pugi::xml_node child = node_.Node().child(name);
  return child ? XmlNodeRef(node_.Document(), child) : XmlNodeRef();
}

std::vector<CXmlNodeWrapper> CXmlNodeWrapper::GetChildElements() const {
  std::vector<CXmlNodeWrapper> out;
  if (!IsValid() || node_.IsAttribute()) return out;
  for (pugi::xml_node child = node_.Node().first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    // An element with children has a few as a rule (a graphic about ten):
    // room for eight at once instead of growing one by one.
    if (out.empty()) out.reserve(8);
    out.emplace_back(XmlNodeRef(node_.Document(), child));
  }
  return out;
}

std::int32_t CXmlNodeWrapper::GetAttributeLong(const char* name, std::int32_t defaultValue) const {
  if (!IsValid() || node_.IsAttribute()) return defaultValue;
  return LongOfText(node_.Node().attribute(name).value(), defaultValue);
}

double CXmlNodeWrapper::GetAttributeDouble(const char* name, double defaultValue) const {
  if (!IsValid() || node_.IsAttribute()) return defaultValue;
  return DoubleOfText(node_.Node().attribute(name).value(), defaultValue);
}

std::int32_t CXmlNodeWrapper::LongOfText(const char* text, std::int32_t defaultValue) {
  if (!*text) return defaultValue;
  // One digit alone (most stored flags and counts) is its value.
  if (text[0] >= '0' && text[0] <= '9' && !text[1]) return text[0] - '0';
  auto value = static_cast<std::uint64_t>(NumberTextToInt64(text));
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value & 0xFFFFFFFFu));
}

double CXmlNodeWrapper::DoubleOfText(const char* text, double defaultValue) {
  if (!*text) return defaultValue;
  if (text[0] >= '0' && text[0] <= '9' && !text[1]) return text[0] - '0';
  return InchesFromText(text);
}

namespace {

// The walk of GetAttributeTexts over the element's attributes, each name
// compared with names[i] by matches(attribute, i).
template <class Matches>
void ReadAttributeTexts(pugi::xml_node element, std::size_t count, const char** texts,
                        Matches matches) {
  for (std::size_t i = 0; i < count; ++i) texts[i] = nullptr;
  // Attributes come in the order of the names as a rule: each is first
  // compared with the name after the one matched last, and only a name out
  // of that order is searched for, from there round to the start.
  std::size_t next = 0;
  for (pugi::xml_attribute attribute = element.first_attribute(); attribute;
       attribute = attribute.next_attribute()) {
    std::size_t i = next;
    if (i == count || !matches(attribute, i)) {
      i = count;
      for (std::size_t k = next + 1; k < count; ++k)
        if (matches(attribute, k)) {
          i = k;
          break;
        }
      if (i == count)
        for (std::size_t k = 0; k < next && k < count; ++k)
          if (matches(attribute, k)) {
            i = k;
            break;
          }
      if (i == count) continue;
    }
    // The first of attributes of one name counts, as a search by name finds it.
    if (!texts[i]) texts[i] = attribute.value();
    next = i + 1;
  }
  for (std::size_t i = 0; i < count; ++i)
    if (!texts[i]) texts[i] = "";
}

template <class Word>
Word LoadWord(const char* at) {
  Word word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// Whether the attribute is named `name`. A name the parse left in the
// document's text lies before its value there ('name="value"'), so the
// name and its end are compared 8 bytes at a time, reading neither past
// the value nor past `name`; a name that does not lie so (a document
// changed or copied after its parse) is compared byte by byte. Inlined
// into the walk over many attributes.
[[gnu::always_inline]] inline bool IsNamed(pugi::xml_attribute attribute, std::string_view name) {
  const char* text = attribute.name();
  // A name of a few letters is compared at once, byte by byte (each byte
  // read is the name's or its end).
  const auto bytewise = [text, name] {
    std::size_t at = 0;
    for (; at < name.size(); ++at)
      if (text[at] != name[at]) return false;
    return text[at] == 0;
  };
  if (name.size() < 4) return bytewise();
#ifndef PUGIXML_COMPACT
  // pugixml's own record: whether the name and the value are the parse's
  // (in the text) and where the value begins.
  const pugi::xml_attribute_struct* record = attribute.internal_object();
  constexpr std::uintptr_t kNotInText = pugi::impl::xml_memory_page_name_allocated_mask |
                                        pugi::impl::xml_memory_page_value_allocated_mask |
                                        pugi::impl::xml_memory_page_contents_shared_mask;
  if (record && record->name && record->value && !(record->header & kNotInText) &&
      record->value > record->name) {
    const std::size_t size = name.size();
    // The name's letters and its end lie before the value; a shorter name
    // leaves no room, a longer one fails at the end.
    if (static_cast<std::size_t>(record->value - text) <= size) return false;
    const char* expected = name.data();
    if (size >= 8) {
      std::size_t at = 0;
      for (; at + 8 <= size; at += 8)
        if (LoadWord<std::uint64_t>(text + at) != LoadWord<std::uint64_t>(expected + at))
          return false;
      if (at < size &&
          LoadWord<std::uint64_t>(text + size - 8) != LoadWord<std::uint64_t>(expected + size - 8))
        return false;
    } else if (LoadWord<std::uint32_t>(text) != LoadWord<std::uint32_t>(expected) ||
               LoadWord<std::uint32_t>(text + size - 4) !=
                   LoadWord<std::uint32_t>(expected + size - 4)) {
      return false;
    }
    return text[size] == 0;
  }
#endif
  return bytewise();
}

}  // namespace

void CXmlNodeWrapper::GetAttributeTexts(const char* const* names, std::size_t count,
                                        const char** texts) const {
  GetAttributeTexts(IsValid() && !node_.IsAttribute() ? node_.Node() : pugi::xml_node(), names,
                    count, texts);
}

void CXmlNodeWrapper::GetAttributeTexts(pugi::xml_node element, const char* const* names,
                                        std::size_t count, const char** texts) {
  ReadAttributeTexts(element, count, texts, [names](pugi::xml_attribute attribute, std::size_t i) {
    return IsSameName(names[i], attribute.name());
  });
}

void CXmlNodeWrapper::GetAttributeTexts(const std::string_view* names, std::size_t count,
                                        const char** texts) const {
  GetAttributeTexts(IsValid() && !node_.IsAttribute() ? node_.Node() : pugi::xml_node(), names,
                    count, texts);
}

void CXmlNodeWrapper::GetAttributeTexts(pugi::xml_node element, const std::string_view* names,
                                        std::size_t count, const char** texts) {
  ReadAttributeTexts(element, count, texts, [names](pugi::xml_attribute attribute, std::size_t i) {
    return IsNamed(attribute, names[i]);
  });
}

FRECT CXmlNodeWrapper::GetNodeRect(const std::string& query) const {
  FRECT rect;
  XmlNodeRef found = FindNode(query);
  if (found.IsNull()) return rect;
  std::string text = CXmlNodeWrapper(found).GetText();
  // Read as the pattern "%f,%f,%f,%f" reads: each number may follow white
  // space, and the commas must come right after the numbers.
  float* values[] = {&rect.left, &rect.top, &rect.right, &rect.bottom};
  const char* at = text.c_str();
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      if (*at != ',') break;
      ++at;
    }
    const char* end = at;
    float value = NumberTextToFloat(at, &end);
    if (end == at) break;
    *values[i] = value;
    at = end;
  }
  return rect;
}
