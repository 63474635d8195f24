// A handle to one node of a document: an element, text, comment, processing
// instruction, the document itself or an attribute. It keeps its document
// alive; a null handle refers to nothing.
//
// A node removed from its document (RemoveChild, SetText on an element) is
// destroyed with everything under it: handles to those nodes must not be
// used afterwards.
#pragma once

#include "document/xml/XmlDocumentData.h"
#include "platform/files/Pugixml.h"

class XmlNodeRef {
 public:
  XmlNodeRef() = default;
  XmlNodeRef(XmlDocumentRef document, pugi::xml_node node);
  XmlNodeRef(XmlDocumentRef document, pugi::xml_attribute attribute, pugi::xml_node owner);
  // A handle to a node of a query result.
  XmlNodeRef(XmlDocumentRef document, const pugi::xpath_node& found);

  bool IsNull() const { return !document_ || (!node_ && !attribute_); }
  explicit operator bool() const { return !IsNull(); }
  bool IsAttribute() const { return !IsNull() && attribute_; }

  const XmlDocumentRef& Document() const { return document_; }
  // The node; for an attribute, the element that holds it.
  pugi::xml_node Node() const { return node_; }
  pugi::xml_attribute Attribute() const { return attribute_; }
  // The node as a query context.
  pugi::xpath_node AsXPathNode() const;

 private:
  XmlDocumentRef document_;
  pugi::xml_node node_;
  pugi::xml_attribute attribute_;
};
