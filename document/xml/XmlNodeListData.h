// What a node list handle shares: the nodes a query found, in document
// order.
#pragma once

#include <memory>
#include <vector>

#include "document/xml/XmlNodeRef.h"

struct XmlNodeListData {
  std::vector<XmlNodeRef> nodes;
};

using XmlNodeListRef = std::shared_ptr<XmlNodeListData>;
