// The nodes a query found.
#pragma once

#include "document/xml/XmlDocumentData.h"
#include "document/xml/XmlNodeListData.h"
#include "document/xml/XmlNodeRef.h"

class CXmlNodeListWrapper {
 public:
  CXmlNodeListWrapper() = default;
  explicit CXmlNodeListWrapper(const XmlNodeListRef& list) : list_(list) {}
  virtual ~CXmlNodeListWrapper() = default;

  bool IsValid() const { return list_ != nullptr; }
  int Count() const;
  // Null when out of range.
  XmlNodeRef GetNode(int index) const;

 private:
  XmlNodeListRef list_;
};
