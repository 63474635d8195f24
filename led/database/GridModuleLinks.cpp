#include "led/database/GridModuleLinks.h"

#include <sstream>

#include "core/files/DataFiles.h"
#include "document/xml/XmlDocumentWrapper.h"
#include "document/xml/XmlNodeListWrapper.h"
#include "document/xml/XmlNodeWrapper.h"
#include "document/xml/XmlStream.h"
#include "led/modules/ModuleTexts.h"
#include "platform/files/PlatformFiles.h"

namespace {

// Module texts are held in fields of 51 characters; a longer text is cut to
// 50.
constexpr std::size_t kTextLength = 50;

std::string Cut(std::string text) {
  if (text.size() > kTextLength) text.resize(kTextLength);
  return text;
}

GridModuleLink LinkOf(const CLEDModule& module, float vertical, float horizontal,
                      float clearance) {
  GridModuleLink link;
  link.vertical = vertical;
  link.horizontal = horizontal;
  link.clearance = clearance;
  CopyStr51(link.module.Brand, module.Brand);
  CopyStr51(link.module.Module_Name, module.Module_Name);
  CopyStr51(link.module.Part_Number, module.Part_Number);
  return link;
}

}  // namespace

int CGridModuleLinks::ReadText(const std::string& text) {
  CXmlDocumentWrapper document;
  if (!document.Load(text)) return 0;
  const CXmlNodeWrapper root(document.GetRootNode());
  if (!root.IsValid()) return 0;
  CXmlNodeListWrapper links(root.FindNodes("//links/*"));
  int added = 0;
  for (int i = 0; i < links.Count(); ++i) {
    const CXmlNodeWrapper node(links.GetNode(i));
    CLEDModule module;
    CopyStr51(module.Brand, Cut(node.GetNodeText("@brand", "")).c_str());
    CopyStr51(module.Module_Name, Cut(node.GetNodeText("@name", "")).c_str());
    CopyStr51(module.Part_Number, Cut(node.GetNodeText("@partnum", "")).c_str());
    if (Find(module)) continue;
    records_.push_back(LinkOf(module, node.GetNodeInches("@v", 0), node.GetNodeInches("@h", 0),
                              node.GetNodeInches("@cl", 0)));
    ++added;
  }
  return added;
}

int CGridModuleLinks::ReadFile(const std::string& path) {
  std::string text;
  if (!PlatformReadFile(path, text)) return 0;
  return ReadText(text);
}

std::string CGridModuleLinks::WriteText() const {
  std::ostringstream out;
  {
    CXmlStream xml(out);
    xml.Put(XmlProlog()).Put(XmlStartTag("links"));
    for (const GridModuleLink& link : records_) {
      xml.Put(XmlStartTag("link"))
          .Attribute("h", link.horizontal)
          .Attribute("v", link.vertical)
          .Attribute("cl", link.clearance)
          .Attribute("brand", std::string(link.module.Brand))
          .Attribute("name", std::string(link.module.Module_Name))
          .Attribute("partnum", std::string(link.module.Part_Number))
          .Put(XmlEndTag());
    }
    xml.Put(XmlEndTag());
  }
  return out.str();
}

bool CGridModuleLinks::WriteFile(const std::string& path) const {
  const std::string text = WriteText();
  return PlatformWriteFileAtomically(path, text.data(), text.size());
}

const GridModuleLink* CGridModuleLinks::Find(const CLEDModule& module) const {
  for (const GridModuleLink& link : records_)
    if (link.module.IsSameModule(module)) return &link;
  return nullptr;
}

GridModuleLink* CGridModuleLinks::FindRecord(const CLEDModule& module) {
  return const_cast<GridModuleLink*>(Find(module));
}

void CGridModuleLinks::Store(const CLEDModule& module, float vertical, float horizontal,
                             float clearance) {
  GridModuleLink link = LinkOf(module, vertical, horizontal, clearance);
  if (GridModuleLink* found = FindRecord(module))
    *found = std::move(link);
  else
    records_.push_back(std::move(link));
}

CGridModuleLinks& GetGridModuleLinks() {
  static CGridModuleLinks links;
  return links;
}

std::string GridModuleLinksPath() { return GetDataFilePath(kGridModuleLinksFile); }
