// What a document handle shares: the pugixml tree, where it was loaded from,
// the outcome of the last load and the byte encoding its file uses. Node
// handles keep the whole record alive.
#pragma once

#include <memory>
#include <string>

#include "platform/files/Pugixml.h"

struct XmlDocumentData {
  pugi::xml_document tree;
  std::string url;           // the file of the last LoadFile; empty otherwise
  bool loaded = false;       // a load has run (the parse error fields are set)
  std::string parseError;    // empty after a successful load
  int parseErrorLine = 0;    // 1-based; 0 after a successful load
  int parseErrorColumn = 0;  // 1-based within the line
};

using XmlDocumentRef = std::shared_ptr<XmlDocumentData>;
