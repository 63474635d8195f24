/*
 * Moves a power-supply record to and from an archive and hands out its fixed-size texts as
 * strings. The writer and the reader list the same fields in the same order; the archive calls
 * carry no field names, so a change to one needs the same change in the other.
 */
#include "led/PowerSupply.h"

#include <cstring>
#include <string>

#include "platform/files/Archive.h"

namespace {

template <std::size_t N>
void ReadText(CArchive& ar, char (&field)[N]) {
  // The whole text is taken from the archive even when it is too long, so the next read starts at
  // the next field.
  std::string text;
  ar >> text;
  std::memset(field, 0, N);
  // At most N - 1 characters are copied over the zeros, which keeps the terminator: "ABC" read
  // into MM[3] becomes "AB".
  std::memcpy(field, text.data(), text.size() < N - 1 ? text.size() : N - 1);
}

template <std::size_t N>
std::string Text(const char (&field)[N]) {
  // The length is bounded by N, so a field filled without a terminator is not read past its end.
  return std::string(field, strnlen(field, N));
}

}  // namespace

void CPowerSupply::ClearAssignment() {
  // With Watts at 0 as well, IsSet answers false from here on.
  id = LINKID();
  Watts = 0;
  ModuleWatts = 0;
  ModuleCount = 0;
  Flags = 0;
  Instance = 0;
}

std::string CPowerSupply::MMText() const { return Text(MM); }
std::string CPowerSupply::NameText() const { return Text(Name); }
std::string CPowerSupply::MakerText() const { return Text(Maker); }
std::string CPowerSupply::BrandText() const { return Text(Brand); }
std::string CPowerSupply::SortText() const { return Text(Sort); }

void WritePowerSupply(CArchive& ar, const CPowerSupply& s) {
  ar << Text(s.MM) << Text(s.Brand) << Text(s.Maker) << Text(s.Name);
  ar << s.Watts << s.Margin << s.Short_Dimension << s.Long_Dimension << s.Height << s.Voltage;
  ar << Text(s.Sort);
  ar << s.Flags << s.Instance;
  ar << s.ModuleWatts << s.ModuleCount;
  // Cast to DWORD, the type in which the reader takes these three back.
  ar << static_cast<DWORD>(s.id.Id1) << static_cast<DWORD>(s.id.Id2)
     << static_cast<DWORD>(s.SupplyColor);
}

void ReadPowerSupply(CArchive& ar, CPowerSupply& supply) {
  // Into a copy, so that a short archive leaves the record as it was.
  CPowerSupply s = supply;
  ReadText(ar, s.MM);
  ReadText(ar, s.Brand);
  ReadText(ar, s.Maker);
  ReadText(ar, s.Name);
  ar >> s.Watts >> s.Margin >> s.Short_Dimension >> s.Long_Dimension >> s.Height >> s.Voltage;
  ReadText(ar, s.Sort);
  ar >> s.Flags >> s.Instance;
  ar >> s.ModuleWatts >> s.ModuleCount;
  DWORD low = 0, high = 0, color = 0;
  ar >> low >> high >> color;
  s.id.Id1 = low;
  s.id.Id2 = high;
  s.SupplyColor = color;
  supply = s;
}
