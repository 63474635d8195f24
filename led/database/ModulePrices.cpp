/*
 * Holds the price records as one flat list and turns them into XML text and back. Lookups and
 * updates scan from the front and stop at the first match, so list order decides which of two
 * matching records counts. PriceOf loads the list itself, while SetModulePrice and the writers
 * work on what is already there, so EnsureLoaded has to come before them. Changes stay in memory
 * until Save or SavePrices writes them.
 */
#include "led/database/ModulePrices.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/files/DataFiles.h"
#include "core/files/FileHelpers.h"
#include "core/FormatText.h"
#include "document/xml/XmlDocumentWrapper.h"
#include "document/xml/XmlNodeListWrapper.h"
#include "document/xml/XmlNodeWrapper.h"
#include "document/xml/XmlStream.h"
#include "led/modules/LEDModule.h"
#include "led/modules/ModuleTexts.h"
#include "platform/files/PlatformFiles.h"

namespace {

constexpr const char* kPricesFile = "LED\\Prices.xml";

// The flag is not written, so a record matched by part number alone needs its name to match too
// once it is read back. "%f" gives six decimals: a Cost of 1.5 becomes "1.500000".
std::string PriceLine(const ModulePrice& record) {
  return "<price Brand=\"" + CXmlStream::EscapeText(record.Brand) + "\" Name=\"" +
         CXmlStream::EscapeText(record.Name) + "\" PartNum=\"" +
         CXmlStream::EscapeText(record.PartNum) + "\" Cost=\"" +
         FormatTemp("%f", static_cast<double>(record.Cost)) + "\" />\n";
}

}  // namespace

bool CModulePrices::ReadText(const std::string& xml) {
  CXmlDocumentWrapper document;
  if (!document.Load(xml)) return false;
  CXmlNodeWrapper root(document.GetRootNode());
  CXmlNodeListWrapper nodes(root.FindNodes("//prices/*"));
  for (int i = 0; i < nodes.Count(); ++i) {
    CXmlNodeWrapper node(nodes.GetNode(i));
    ModulePrice record;
    CopyStr51(record.Brand, node.GetAttribute("Brand").c_str());
    CopyStr51(record.Name, node.GetAttribute("Name").c_str());
    CopyStr51(record.PartNum, node.GetAttribute("PartNum").c_str());
    record.Cost = node.GetAttributeInches("Cost", 0.0f);
    Records.push_back(record);
  }
  return true;
}

void CModulePrices::Load(const std::string& path) {
  Records.clear();
  ReadText(ReadFileToString(path.c_str()));
  // Set even when nothing was read, so a missing file is not tried again at each price lookup.
  Loaded = true;
}

void CModulePrices::EnsureLoaded() {
  if (!Loaded) Load(GetDataFilePath(kPricesFile));
}

std::string CModulePrices::WriteText() const {
  std::string text = "<prices>\n";
  for (const ModulePrice& record : Records) text += PriceLine(record);
  return text + "</prices>\n";
}

std::string CModulePrices::FormatBrandPricesXml(const std::string& brand) const {
  std::string text = "<prices>\n";
  for (const ModulePrice& record : Records)
    if (EqualStr51(record.Brand, brand.c_str())) text += PriceLine(record);
  return text + "</prices>\n";
}

int CModulePrices::SetModulePrice(const CLEDModule& module, float cost, bool matchByPartNumber,
                                  bool addWhenMissing) {
  ModulePrice wanted;
  CopyStr51(wanted.Brand, module.Brand);
  CopyStr51(wanted.PartNum, module.Part_Number);
  CopyStr51(wanted.Name, module.Module_Name);
  wanted.Cost = module.Cost;
  wanted.flag = matchByPartNumber ? 1 : 0;
  for (ModulePrice& record : Records) {
    if (std::strcmp(record.Brand, wanted.Brand) != 0 ||
        std::strcmp(record.PartNum, wanted.PartNum) != 0)
      continue;
    // A flag on either side waives the name. Stored A/P1/"Red" and wanted A/P1/"Blue" do not match
    // with both flags 0, but do once one is set. The record found keeps its own name and flag.
    if (record.flag || wanted.flag || std::strcmp(record.Name, wanted.Name) == 0) {
      record.Cost = cost;
      return 1;
    }
  }
  if (!addWhenMissing) return 0;
  wanted.Cost = cost;
  Records.push_back(wanted);
  return 2;
}

int CModulePrices::Save(const std::string& path) const {
  const std::string text = WriteText();
  if (!PlatformWriteFileAtomically(path, text.data(), text.size())) return 0;
  // An empty list that was written also gives 0, so a caller must look at Records to tell it from
  // a failure.
  return static_cast<int>(Records.size());
}

int CModulePrices::SavePrices() const { return Save(GetDataFilePath(kPricesFile)); }

int CModulePrices::RemoveBrand(const std::string& brand) {
  // remove_if keeps the remaining records in their order, which the first-match lookups depend on.
  Records.erase(
      std::remove_if(Records.begin(), Records.end(),
                     [&](const ModulePrice& r) { return EqualStr51(r.Brand, brand.c_str()); }),
      Records.end());
  return static_cast<int>(Records.size());
}

float CModulePrices::PriceOf(const CLEDModule& module) {
  EnsureLoaded();
  for (const ModulePrice& record : Records) {
    if (!EqualStr51(record.Brand, module.Brand) || !EqualStr51(record.PartNum, module.Part_Number))
      continue;
    if (record.flag || EqualStr51(record.Name, module.Module_Name)) return record.Cost;
  }
  return 0.0f;
}

CModulePrices& GetModulePrices() {
  static CModulePrices prices;
  return prices;
}
