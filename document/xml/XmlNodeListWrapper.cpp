#include "document/xml/XmlNodeListWrapper.h"

int CXmlNodeListWrapper::Count() const { return list_ ? static_cast<int>(list_->nodes.size()) : 0; }

XmlNodeRef CXmlNodeListWrapper::GetNode(int index) const {
  if (!list_ || index < 0 || index >= Count()) return XmlNodeRef();
  return list_->nodes[static_cast<std::size_t>(index)];
}

