/*
 * Implements the value record of a power supply: resetting, copying, load arithmetic, display
 * texts and the archive form. Texts that are set or read pass through CopyText, which keeps the
 * fixed arrays terminated. The load tests work on Watts less Margin, and the archive writer and
 * reader must name the same fields in the same order.
 */
#include "led/powersupplies/LEDPowerSupply.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "led/powersupplies/LEDPowerSupplyInternals.h"
#include "platform/files/Archive.h"

using led_power_supply_internals::Text;

namespace {

// Zeroing the whole field first supplies the terminator and wipes the rest of a longer old text.
// At most N - 1 characters are copied: for the 5-byte Sort, "ABCDE" becomes "ABCD".
template <std::size_t N>
void CopyText(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), text.size() < N - 1 ? text.size() : N - 1);
}

template <std::size_t N>
void ReadText(CArchive& ar, char (&field)[N]) {
  std::string text;
  ar >> text;
  CopyText(field, text);
}

std::string Printf(const char* format, const std::string& a, double watts) {
  char text[128];
  std::snprintf(text, sizeof text, format, a.c_str(), watts);
  return text;
}

}  // namespace

void CLEDPowerSupply::Init() {
  CopyText(MM, "");
  CopyText(Brand, "");
  CopyText(Maker, "");
  CopyText(Name, "");
  CopyText(Part_Number, "");
  CopyText(Sort, "");
  Clear();
}

void CLEDPowerSupply::Clear() {
  Link = LINKID();
  PlacementIndex = 0;
  Number = 0;
  Load = 0;
  ModuleCount = 0;
  Flags = 0;
  for (float* v : {&Watts, &Margin, &Short_Dimension, &Long_Dimension, &Height, &Price, &Voltage})
    *v = 0;
  Color = POWERSUPPLY_COLOR;
  WireBounds = FRECT();
}

// The selection belongs to one record, so the copy drops that bit and keeps the others: Flags 0x88
// becomes 0x80.
void CLEDPowerSupply::CopyPowerSupplyRecord(const CLEDPowerSupply& other) {
  *this = other;
  WireBounds = FRECT();
  Flags &= ~PSF_SELECTED;
}

// MM stays set, so a second call would divide again; call it once for each set of dimensions read.
// A Height of 254 becomes 10.
void CLEDPowerSupply::ConvertMillimetres() {
  if (!MM[0]) return;
  Short_Dimension /= 25.4f;
  Long_Dimension /= 25.4f;
  Height /= 25.4f;
}

bool CLEDPowerSupply::IsOverloaded() const { return WouldOverload(0); }

float CLEDPowerSupply::GetLoadFraction() const {
  const float usable = GetUsableWatts();
  // Written as a negated test so that a NaN also counts as no usable watts.
  if (!(usable > 0)) return Load == 0 ? 0.0f : std::numeric_limits<float>::infinity();
  return Load / usable;
}

// With Watts 100, Margin 20 and Load 80, no extra watts give 80 / 80 = 1.0, which still fits; 1
// extra watt gives 81 / 80 and overloads.
bool CLEDPowerSupply::WouldOverload(float extraWatts) const {
  const float usable = Watts - Margin;
  // No usable watts: nothing can be fed, and nothing is divided by 0.
  if (!(usable > 0)) return true;
  return (Load + extraWatts) / usable > 1.0f;
}

void CLEDPowerSupply::SetMM(const std::string& text) { CopyText(MM, text); }
void CLEDPowerSupply::SetBrand(const std::string& text) { CopyText(Brand, text); }
void CLEDPowerSupply::SetMaker(const std::string& text) { CopyText(Maker, text); }
void CLEDPowerSupply::SetName(const std::string& text) { CopyText(Name, text); }
void CLEDPowerSupply::SetPartNumber(const std::string& text) { CopyText(Part_Number, text); }
void CLEDPowerSupply::SetSort(const std::string& text) { CopyText(Sort, text); }

std::string CLEDPowerSupply::LabelText() const { return Printf("%s, %.0fw", Text(Name), Watts); }

std::string CLEDPowerSupply::ListText() const { return LabelText() + " (" + Text(Brand) + ")"; }

std::string CLEDPowerSupply::BrandNameText() const { return Text(Brand) + ": " + LabelText(); }

// Zero Watts makes IsSet false, so FedByOther also answers false, whatever colour the record
// keeps.
void CLEDPowerSupply::ClearAssignment() {
  Link = LINKID();
  Watts = 0;
  Load = 0;
  ModuleCount = 0;
  Flags = 0;
  PlacementIndex = 0;
}

std::string CLEDPowerSupply::MMText() const { return Text(MM); }
std::string CLEDPowerSupply::NameText() const { return Text(Name); }
std::string CLEDPowerSupply::MakerText() const { return Text(Maker); }
std::string CLEDPowerSupply::BrandText() const { return Text(Brand); }
std::string CLEDPowerSupply::PartNumberText() const { return Text(Part_Number); }
std::string CLEDPowerSupply::SortText() const { return Text(Sort); }

// The form carries no version number, so a field added, moved or widened here makes data already
// written unreadable unless ReadPowerSupply can tell the two apart.
void WritePowerSupply(CArchive& ar, const CLEDPowerSupply& s) {
  ar << Text(s.MM) << Text(s.Brand) << Text(s.Maker) << Text(s.Name);
  ar << s.Watts << s.Margin << s.Short_Dimension << s.Long_Dimension << s.Height << s.Voltage;
  ar << Text(s.Sort);
  ar << s.Flags << s.PlacementIndex;
  ar << s.Load << s.ModuleCount;
  ar << static_cast<DWORD>(s.Link.Id1) << static_cast<DWORD>(s.Link.Id2)
     << static_cast<DWORD>(s.Color);
}

void ReadPowerSupply(CArchive& ar, CLEDPowerSupply& supply) {
  // Into a copy, so that a short archive leaves the record as it was.
  CLEDPowerSupply s = supply;
  ReadText(ar, s.MM);
  ReadText(ar, s.Brand);
  ReadText(ar, s.Maker);
  ReadText(ar, s.Name);
  ar >> s.Watts >> s.Margin >> s.Short_Dimension >> s.Long_Dimension >> s.Height >> s.Voltage;
  ReadText(ar, s.Sort);
  ar >> s.Flags >> s.PlacementIndex;
  ar >> s.Load >> s.ModuleCount;
  // Link and Color were written as DWORDs, so they are read back at that width before being stored
  // in their own types.
  DWORD low = 0, high = 0, color = 0;
  ar >> low >> high >> color;
  s.Link.Id1 = low;
  s.Link.Id2 = high;
  s.Color = color;
  // Reached only once every field has been read. The copy began as the caller's record, so fields
  // outside the form keep their values.
  supply = s;
}
