// The record form of a module in archives; see CLEDModule::Serialize.
#include <array>
#include <cmath>
#include <cstring>

#include "led/LEDModule.h"
#include "platform/files/Archive.h"

namespace {

// Positions that far from the origin are damaged values and stored as 0.
constexpr float kMaxStoredPosition = 1000000.0f;

float StoredPosition(float v) { return std::fabs(v) > kMaxStoredPosition ? 0.0f : v; }

// The fifteen spacing and power values, in their stored order.
template <class Module>
auto Reals(Module& m) {
  return std::array{&m.space,
                    &m.Modules_Per_Foot,
                    &m.Min_Center_To_Center,
                    &m.Max_Center_To_Center,
                    &m.spacing_adjust,
                    &m.user_cc_spacing,
                    &m.Gap,
                    &m.Spread_Angle,
                    &m.Watts,
                    &m.End_Gap,
                    &m.Pair_Gap,
                    &m.Middle_Gap,
                    &m.Middle_Gap_Margin,
                    &m.Edge_Gap,
                    &m.Edge_Gap_Margin};
}

}  // namespace

void CLEDModule::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << Length << Width << Depth << StoredPosition(x) << StoredPosition(y) << forward_angle
       << flags << Color;
    for (float* v : Reals(*this)) ar << *v;
    ar.Write(Brand, sizeof Brand);
    ar.Write(Part_Number, sizeof Part_Number);
    ar.Write(Module_Name, sizeof Module_Name);
    ar << Magic;
    return;
  }
  // The whole record first, so that a short archive changes nothing.
  BYTE record[253];
  ar.Read(record, sizeof record);
  CArchive in(record, sizeof record);
  in >> Length >> Width >> Depth >> x >> y >> forward_angle >> flags >> Color;
  for (float* v : Reals(*this)) in >> *v;
  in.Read(Brand, sizeof Brand);
  in.Read(Part_Number, sizeof Part_Number);
  in.Read(Module_Name, sizeof Module_Name);
  Brand[sizeof Brand - 1] = Part_Number[sizeof Part_Number - 1] =
      Module_Name[sizeof Module_Name - 1] = 0;
  in >> Magic;
  ClearWireCache();
  ModuleDrawing = nullptr;
}
