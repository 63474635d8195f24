// One XML document: loading from text or a file, saving, the root element
// and the reason of the last failed load.
//
// Files keep the encoding their declaration names: UTF-8 (the default),
// UTF-16 with a byte-order mark, ISO-8859-1 or Windows-1252; in memory all
// texts are UTF-8. A text that declares UTF-8 or nothing but is not valid
// UTF-8 is read as Windows-1252, the code page older writers used.
#pragma once

#include <string>

#include "document/xml/XmlDocumentData.h"
#include "document/xml/XmlNodeRef.h"

class CXmlDocumentWrapper {
 public:
  // A new, empty document.
  CXmlDocumentWrapper();
  explicit CXmlDocumentWrapper(const XmlDocumentRef& document) : document_(document) {}
  virtual ~CXmlDocumentWrapper() = default;

  // A document is held (whether or not anything was loaded).
  bool IsValid() const { return document_ != nullptr; }
  const XmlDocumentRef& GetInterface() const { return document_; }

  // Parses the text; on failure the document is left empty and the reason
  // is kept for GetParseError.
  bool Load(const std::string& text);
  // Parses a file's bytes as Load parses a text, without copying them: they
  // are read into a buffer the document keeps and parsed where they lie. A
  // file that cannot be opened is parsed as an empty text. No file is
  // remembered for Save, as after Load.
  bool LoadFileInPlace(const std::string& path);
  // Loads a file (the flag is accepted for the callers that pass it; loading
  // always completes before the call returns).
  bool LoadFile(const std::string& path, bool asynchronous = false);
  // Saves to the path, or to the file the document was loaded from when the
  // path is empty. The old file survives any failure. Never raises.
  bool Save(const std::string& path = std::string()) const;

  // The document element; null when there is none.
  XmlNodeRef GetRootNode() const;

  // The reason of the last failed load, with its line and column written to
  // the outputs; an empty reason and 0 after a successful load. When no
  // load has run the result is "Unable to obtain parser error code" and the
  // outputs stay as they were. Raises CComError on an empty wrapper.
  std::string GetParseError(int& line, int& column) const;

 private:
  const XmlDocumentData& Require() const;

  XmlDocumentRef document_;
};
