// The attributes of the elements of an XML document, for comparing a
// written document with a fixture whatever the attribute order, spacing
// and line ends.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "document/xml/XmlNodeWrapper.h"

// One map per element under the node (its children, or the child itself
// when it has none), in document order; key "" holds the element's name.
inline std::vector<std::map<std::string, std::string>> ElementAttributes(
    const CXmlNodeWrapper& root) {
  std::vector<std::map<std::string, std::string>> elements;
  for (const CXmlNodeWrapper& group : root.GetChildElements()) {
    std::vector<CXmlNodeWrapper> children = group.GetChildElements();
    if (children.empty()) children.push_back(group);
    for (const CXmlNodeWrapper& element : children) {
      std::map<std::string, std::string> values{{"", element.GetBaseName()}};
      for (int i = 0; i < element.AttributeCount(); ++i)
        values[element.GetAttributeName(i)] = element.GetAttribute(element.GetAttributeName(i));
      elements.push_back(values);
    }
  }
  return elements;
}
