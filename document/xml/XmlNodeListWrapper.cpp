#include "document/xml/XmlNodeListWrapper.h"

#include <memory>

#include "document/xml/ComError.h"

int CXmlNodeListWrapper::Count() const { return list_ ? static_cast<int>(list_->nodes.size()) : 0; }

XmlNodeRef CXmlNodeListWrapper::GetNode(int index) const {
  if (!list_ || index < 0 || index >= Count()) return XmlNodeRef();
  return list_->nodes[static_cast<std::size_t>(index)];
}

XmlNodeRef CXmlNodeListWrapper::NextNode() {
  if (!list_ || list_->next >= list_->nodes.size()) return XmlNodeRef();
  return list_->nodes[list_->next++];
}

void CXmlNodeListWrapper::Reset() {
  if (list_) list_->next = 0;
}

XmlDocumentRef CXmlNodeListWrapper::AsDocument() const {
  if (!list_) return nullptr;
  auto document = std::make_shared<XmlDocumentData>();
  pugi::xml_node root = document->tree.append_child("NodeList");
  for (const XmlNodeRef& node : list_->nodes) {
    // Attributes, documents and declarations cannot be children of an
    // element.
    pugi::xml_node_type type = node.Node().type();
    if (node.IsAttribute() || type == pugi::node_document || type == pugi::node_declaration ||
        type == pugi::node_doctype) {
      throw CComError(CComError::kFail, "IXMLDOMNode");
    }
    root.append_copy(node.Node());
  }
  return document;
}
