// Fuzzes the reader of the "ttdrawobj" element of the XML layout file: the
// input parsed as a document whose root holds the element, read into an
// object, written and read again.
#include <cstdint>
#include <sstream>
#include <string>

#include "document/xml/XmlDocumentWrapper.h"
#include "document/xml/XmlNodeWrapper.h"
#include "document/xml/XmlStream.h"
#include "fuzz/FuzzSupport.h"
#include "graphics/records/TTDrawObj.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CXmlDocumentWrapper doc;
  if (!doc.Load(std::string(reinterpret_cast<const char*>(data), size))) return 0;
  CTTDrawObj object;
  object.ReadXML(CXmlNodeWrapper(doc.GetRootNode()));
  std::ostringstream out;
  {
    CXmlStream xml(out);
    xml.Put(XmlStartTag("graphic"));
    object.WriteXML(xml);
  }
  CXmlDocumentWrapper again;
  if (again.Load(out.str())) {
    CTTDrawObj copy;
    copy.ReadXML(CXmlNodeWrapper(again.GetRootNode()));
  }
  return 0;
}
