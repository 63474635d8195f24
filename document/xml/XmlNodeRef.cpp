#include "document/xml/XmlNodeRef.h"

#include <utility>

XmlNodeRef::XmlNodeRef(XmlDocumentRef document, pugi::xml_node node)
    : document_(node ? std::move(document) : nullptr), node_(node) {}

XmlNodeRef::XmlNodeRef(XmlDocumentRef document, pugi::xml_attribute attribute, pugi::xml_node owner)
    : document_(attribute ? std::move(document) : nullptr), node_(owner), attribute_(attribute) {}

XmlNodeRef::XmlNodeRef(XmlDocumentRef document, const pugi::xpath_node& found) {
  if (found.attribute()) {
    *this = XmlNodeRef(std::move(document), found.attribute(), found.parent());
  } else if (found.node()) {
    *this = XmlNodeRef(std::move(document), found.node());
  }
}

pugi::xpath_node XmlNodeRef::AsXPathNode() const {
  if (attribute_) return pugi::xpath_node(attribute_, node_);
  return pugi::xpath_node(node_);
}

