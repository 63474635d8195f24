#include "led/database/ModuleDocument.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "document/xml/XmlDocumentWrapper.h"
#include "document/xml/XmlNodeListWrapper.h"
#include "document/xml/XmlNodeWrapper.h"
#include "document/xml/XmlStream.h"
#include "platform/files/PlatformFiles.h"

bool ReadModuleDocument(const std::string& text, std::vector<CLEDModule>& rows, std::string& error,
                        bool readMult) {
  error.clear();
  CXmlDocumentWrapper document;
  if (!document.Load(text)) {
    int line = 0, column = 0;
    std::string reason = document.GetParseError(line, column);
    error = "Error parsing XML:\n\n" + reason + " (line " + std::to_string(line) + ", column " +
            std::to_string(column) + ")";
    return false;
  }
  CXmlNodeWrapper root(document.GetRootNode());
  if (!root.FindNode("//modules")) {
    error = "This is no module document: it has no \"modules\" element.";
    return false;
  }
  CXmlNodeListWrapper modules(root.FindNodes("//modules/*"));
  for (int i = 0; i < modules.Count(); ++i) {
    CLEDModule row;
    row.ReadXML(CXmlNodeWrapper(modules.GetNode(i)), readMult);
    rows.push_back(std::move(row));
  }
  return true;
}

bool ReadModuleDocumentFile(const std::string& path, std::vector<CLEDModule>& rows,
                            std::string& error, bool readMult) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "Cannot open " + path + " for reading.";
    return false;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!ReadModuleDocument(text, rows, error, readMult)) {
    error = path + "\n\n" + error;
    return false;
  }
  return true;
}

std::string WriteModuleDocument(const std::vector<CLEDModule>& rows) {
  std::ostringstream out;
  {
    CXmlStream xml(out);
    xml.Put(XmlProlog()).Put(XmlStartTag("modules"));
    for (const CLEDModule& row : rows) row.WriteXML(xml);
    xml.Put(XmlEndTag());
  }
  return out.str();
}
