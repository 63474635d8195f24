// XPath queries over the document handles.
#pragma once

#include <string>

#include "document/xml/XmlNodeListData.h"
#include "document/xml/XmlNodeRef.h"

// Every node the query finds from the context node, in document order; null
// when the query is malformed or does not select nodes.
XmlNodeListRef XmlSelect(const XmlNodeRef& context, const std::string& query);
