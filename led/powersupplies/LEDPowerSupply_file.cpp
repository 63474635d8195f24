// The power-supply record in binary layout files (WriteBinary, ReadBinary)
// and in XML layout files (WriteXML, ReadXML).
#include <cstring>
#include <string>

#include "core/files/BinFile.h"
#include "core/logs/Trace.h"
#include "document/xml/XmlNodeWrapper.h"
#include "document/xml/XmlStream.h"
#include "led/powersupplies/LEDPowerSupply.h"
#include "led/powersupplies/LEDPowerSupplyDB.h"

namespace {

constexpr WORD kBinaryVersion = 4;
constexpr DWORD kBinaryMarker = 0x4332EFD0;

template <std::size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

template <std::size_t N>
void CopyText(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), text.size() < N - 1 ? text.size() : N - 1);
}

template <std::size_t N>
bool WriteField(CBinFile& out, const char (&field)[N]) {
  return out.WriteTextField(field, N, N);
}

bool HasAttribute(const CXmlNodeWrapper& e, const char* name) {
  for (int i = 0; i < e.AttributeCount(); ++i)
    if (e.GetAttributeName(i) == name) return true;
  return false;
}

// The database's record of the supply: by brand and part number, else by
// name; null when the database has none.
const CLEDPowerSupply* FindInDatabase(const CLEDPowerSupply& record) {
  CLEDPowerSupplyDB& db = GetLEDPowerSupplyDB();
  db.EnsureLoaded();
  CLEDPowerSupplyBrand* brand = db.FindBrand(record.BrandText());
  if (!brand) return nullptr;
  if (!record.PartNumberText().empty())
    if (const CLEDPowerSupply* found = brand->FindByPartNumber(record.PartNumberText()))
      return found;
  return brand->FindByName(record.NameText());
}

}  // namespace

bool CLEDPowerSupply::WriteBinary(CBinFile& out) const {
  bool ok = out.WriteU16(kBinaryVersion);
  ok &= out.WriteU32(kBinaryMarker);
  ok &= out.WriteU32(Link.Id1);
  ok &= out.WriteU32(Link.Id2);
  ok &= out.WriteF32(Voltage);
  ok &= WriteField(out, Sort);
  ok &= WriteField(out, Brand);
  ok &= WriteField(out, Maker);
  ok &= WriteField(out, Name);
  for (float v : {Watts, Margin, Short_Dimension, Long_Dimension, Height}) ok &= out.WriteF32(v);
  ok &= out.WriteU32(Flags);
  ok &= out.WriteI32(PlacementIndex);
  ok &= out.WriteF32(Load);
  ok &= out.WriteI32(ModuleCount);
  return ok;
}

void CLEDPowerSupply::ReadBinary(CBinFile& in) {
  // Into a copy, so that a record that ends early leaves this one as it
  // was.
  CLEDPowerSupply s = *this;
  const WORD version = in.ReadU16();
  if (version > 1) in.ReadU32();
  if (version > 2) {
    s.Link.Id1 = in.ReadU32();
    s.Link.Id2 = in.ReadU32();
  }
  if (version > 3) {
    s.Voltage = in.ReadF32();
    in.ReadTextField(s.Sort, sizeof s.Sort);
  }
  in.ReadTextField(s.Brand, sizeof s.Brand);
  in.ReadTextField(s.Maker, sizeof s.Maker);
  in.ReadTextField(s.Name, sizeof s.Name);
  for (float* v : {&s.Watts, &s.Margin, &s.Short_Dimension, &s.Long_Dimension, &s.Height})
    *v = in.ReadF32();
  s.Flags = in.ReadU32() & ~PSF_SELECTED;
  s.PlacementIndex = in.ReadI32();
  s.Load = in.ReadF32();
  s.ModuleCount = in.ReadI32();
  *this = s;
}

void CLEDPowerSupply::WriteXML(CXmlStream& xml) const {
  xml.Attribute("mm", Text(MM))
      .Attribute("supplier", Text(Brand))
      .Attribute("maker", Text(Maker))
      .Attribute("name", Text(Name))
      .Attribute("part-num", Text(Part_Number))
      .ExactAttribute("watts", Watts)
      .ExactAttribute("margin", Margin)
      .ExactAttribute("short-dim", Short_Dimension)
      .ExactAttribute("long-dim", Long_Dimension)
      .ExactAttribute("height", Height)
      .Attribute("flags", static_cast<unsigned long>(Flags))
      .Attribute("instance", static_cast<long>(PlacementIndex))
      .ExactAttribute("module-watts", Load)
      .Attribute("module-count", static_cast<long>(ModuleCount))
      .Attribute("id-low", static_cast<unsigned long>(Link.Id1))
      .Attribute("id-high", static_cast<unsigned long>(Link.Id2))
      .ExactAttribute("voltage", Voltage)
      .Attribute("sort", Text(Sort));
}

void CLEDPowerSupply::ReadXML(const CXmlNodeWrapper& node) {
  const CXmlNodeWrapper e(node.GetChildElement("power-supply"));
  CopyText(MM, e.GetAttribute("mm"));
  CopyText(Brand, e.GetAttribute("supplier"));
  CopyText(Maker, e.GetAttribute("maker"));
  CopyText(Name, e.GetAttribute("name"));
  CopyText(Part_Number, e.GetAttribute("part-num"));
  Watts = e.GetAttributeInches("watts", 0);
  Margin = e.GetAttributeInches("margin", 0);
  Short_Dimension = e.GetAttributeInches("short-dim", 0);
  Long_Dimension = e.GetAttributeInches("long-dim", 0);
  Height = e.GetAttributeInches("height", 0);
  Flags = static_cast<DWORD>(e.GetAttributeLong("flags", 0));
  PlacementIndex = e.GetAttributeLong("instance", 0);
  Load = e.GetAttributeInches("module-watts", 0);
  ModuleCount = e.GetAttributeLong("module-count", 0);
  Link.Id1 = static_cast<DWORD>(e.GetAttributeLong("id-low", 0));
  Link.Id2 = static_cast<DWORD>(e.GetAttributeLong("id-high", 0));
  const bool hasVoltage = HasAttribute(e, "voltage");
  const bool hasSort = HasAttribute(e, "sort");
  Voltage = e.GetAttributeInches("voltage", 0);
  CopyText(Sort, e.GetAttribute("sort"));
  // An unused record (no watts) names no supply to look up.
  if (!e.IsValid() || (hasVoltage && hasSort) || !IsSet()) return;
  // A file written before the two were kept: the database's record
  // supplies them.
  if (const CLEDPowerSupply* known = FindInDatabase(*this)) {
    if (!hasVoltage) Voltage = known->Voltage;
    if (!hasSort) std::memcpy(Sort, known->Sort, sizeof Sort);
  } else {
    TraceMsg("Power supply '%s' (%s) not in the database: no voltage", Text(Name).c_str(),
             Text(Brand).c_str());
  }
}

void CLEDPowerSupply::ConstructFromXML(const CXmlNodeWrapper& node) {
  *this = CLEDPowerSupply();
  ReadXML(node);
}
