/*
 * Compiles and evaluates one XPath expression per call; a node query that matches nothing gives an
 * empty list, not null.
 */
#include "document/xml/XmlQuery.h"

#include <memory>

XmlNodeListRef XmlSelect(const XmlNodeRef& context, const std::string& query) {
  if (!context) return nullptr;
  try {
    pugi::xpath_query compiled(query.c_str());
    if (!compiled || compiled.return_type() != pugi::xpath_type_node_set) return nullptr;
    pugi::xpath_node_set found = compiled.evaluate_node_set(context.AsXPathNode());
    // pugixml may return the set unsorted, and FindNode takes the front entry as the first match
    // in the document.
    found.sort();
    auto list = std::make_shared<XmlNodeListData>();
    list->nodes.reserve(found.size());
    for (const pugi::xpath_node& node : found) {
      list->nodes.emplace_back(context.Document(), node);
    }
    return list;
  } catch (const pugi::xpath_exception&) {
    return nullptr;
  }
}
