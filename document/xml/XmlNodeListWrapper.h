// The nodes a query found, with the list's own iteration.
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
  // The next node of the list's own iteration; null after the last.
  XmlNodeRef NextNode();
  void Reset();
  // A new document whose root element "NodeList" holds a deep copy of every
  // node of the list, in list order; null for an empty wrapper. A list that
  // holds attributes or documents raises CComError.
  XmlDocumentRef AsDocument() const;

 private:
  XmlNodeListRef list_;
};
