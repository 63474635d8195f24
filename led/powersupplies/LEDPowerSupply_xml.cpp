// The brand file ("power_supplies") and the pricing file
// ("power_supply_pricing") of a brand's power supplies.
#include <cstdio>
#include <string>
#include <vector>

#include "document/xml/XmlDocumentWrapper.h"
#include "document/xml/XmlNodeListWrapper.h"
#include "document/xml/XmlNodeWrapper.h"
#include "document/xml/XmlStream.h"
#include "led/powersupplies/LEDPowerSupply.h"

namespace {

std::string Number(float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
  return text;
}

std::string Attribute(const char* name, const std::string& text) {
  return std::string(name) + "=\"" + CXmlStream::EscapeText(text) + "\"";
}

// The elements of the query in document order, or none for text that does
// not parse.
template <typename Visit>
void ForEachElement(const std::string& text, const char* query, Visit visit) {
  if (text.empty()) return;
  try {
    CXmlDocumentWrapper document;
    if (!document.Load(text)) return;
    CXmlNodeWrapper root(document.GetRootNode());
    CXmlNodeListWrapper nodes(root.FindNodes(query));
    for (int i = 0; i < nodes.Count(); ++i) visit(CXmlNodeWrapper(nodes.GetNode(i)));
  } catch (...) {
    // A document the parser gives up on adds nothing more.
  }
}

}  // namespace

std::string PowerSupplyBrandFileText(const std::vector<CLEDPowerSupply>& list) {
  std::string out = "<power_supplies>\n";
  for (const CLEDPowerSupply& s : list) {
    // A record read from millimetres holds inches; it goes back in
    // millimetres so that the next read gives the same inches.
    const float unit = s.MM[0] ? 25.4f : 1.0f;
    out += "<power_supply " + Attribute("MM", s.MMText()) + " " + Attribute("Name", s.NameText()) +
           " " + Attribute("Part_Number", s.PartNumberText()) + " " +
           Attribute("Brand", s.BrandText()) + " " + Attribute("Maker", s.MakerText()) + " " +
           Attribute("Watts", Number(s.Watts)) + " " + Attribute("Margin", Number(s.Margin)) + " " +
           Attribute("Short_Dimension", Number(s.Short_Dimension * unit)) + " " +
           Attribute("Long_Dimension", Number(s.Long_Dimension * unit)) + " " +
           Attribute("Height", Number(s.Height * unit)) + " " +
           Attribute("Voltage", Number(s.Voltage)) + " " + Attribute("Sort", s.SortText()) + "/>\n";
  }
  out += "</power_supplies>\n";
  return out;
}

int ReadPowerSupplyBrandFile(const std::string& text, std::vector<CLEDPowerSupply>& list) {
  std::vector<CLEDPowerSupply> read;
  ForEachElement(text, "//power_supplies/*", [&](const CXmlNodeWrapper& node) {
    CLEDPowerSupply s;
    s.Init();
    s.SetMM(node.GetAttribute("MM"));
    s.SetBrand(node.GetAttribute("Brand"));
    s.SetMaker(node.GetAttribute("Maker"));
    s.SetName(node.GetAttribute("Name"));
    s.SetPartNumber(node.GetAttribute("Part_Number"));
    s.SetSort(node.GetAttribute("Sort"));
    s.Watts = node.GetAttributeInches("Watts", 0);
    s.Margin = node.GetAttributeInches("Margin", 0);
    s.Short_Dimension = node.GetAttributeInches("Short_Dimension", 0);
    s.Long_Dimension = node.GetAttributeInches("Long_Dimension", 0);
    s.Height = node.GetAttributeInches("Height", 0);
    s.Voltage = node.GetAttributeInches("Voltage", 0);
    s.ConvertMillimetres();
    read.push_back(s);
  });
  list.insert(list.end(), read.begin(), read.end());
  return static_cast<int>(read.size());
}

std::string PowerSupplyPricingFileText(const std::vector<CLEDPowerSupply>& list) {
  std::string out = "<power_supply_pricing>\n";
  for (const CLEDPowerSupply& s : list)
    out += "<power_supply_price " + Attribute("Name", s.NameText()) + " " +
           Attribute("Price", Number(s.GetPrice())) + " />\n";
  out += "</power_supply_pricing>\n";
  return out;
}

int ReadPowerSupplyPricingFile(const std::string& text, std::vector<CLEDPowerSupply>& list) {
  int priced = 0;
  ForEachElement(text, "//power_supply_pricing/*", [&](const CXmlNodeWrapper& node) {
    const std::string name = node.GetAttribute("Name");
    const float price = node.GetAttributeInches("Price", 0);
    for (CLEDPowerSupply& s : list) {
      if (s.NameText() != name) continue;
      s.Price = price;
      ++priced;
      break;
    }
  });
  return priced;
}
