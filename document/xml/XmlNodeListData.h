// What a node list handle shares: the nodes a query found, in document
// order, and the position of the list's own iteration.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "document/xml/XmlNodeRef.h"

struct XmlNodeListData {
  std::vector<XmlNodeRef> nodes;
  std::size_t next = 0;
};

using XmlNodeListRef = std::shared_ptr<XmlNodeListData>;
