// The placed module's records in binary layout files (WriteBinary,
// ReadBinary, the short record), its full archive form and its text dump.
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/files/BinFile.h"
#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "led/modules/LEDModule.h"
#include "led/modules/LEDModuleInternals.h"
#include "led/runs/LEDRun.h"
#include "platform/files/Archive.h"

namespace {

constexpr LONG kShortRecordVersion = 1;
constexpr const char* kOldBrand = "Lumination";
constexpr const char* kNewBrand = "GE Lighting Solutions";

// Text fields are read as raw bytes, so a field filled to its last byte would have no end. Forcing
// a zero there limits a text to one character less than its field.
void TerminateTexts(CLEDModule& m) {
  m.Brand[sizeof m.Brand - 1] = 0;
  m.Part_Number[sizeof m.Part_Number - 1] = 0;
  m.Module_Name[sizeof m.Module_Name - 1] = 0;
}

}  // namespace

float CLEDModule::GetStoredPosition(float v) const {
  if (std::isfinite(v)) return v;
  // A module without a run, or whose run has no graphic, is traced with an empty name.
  const CGraphic* graphic = Run ? Run->Graphic : nullptr;
  TraceMsg("LED module of '%s' at a position that is not a number: stored as 0",
           graphic ? graphic->Name : "");
  return 0.0f;
}

// Renames a brand only when the whole text matches, case included. The field is zeroed first so
// that no bytes of an earlier text remain behind the new one, since archives write the field at
// its full size.
void CLEDModule::CorrectBrand() {
  if (std::strcmp(Brand, kOldBrand) == 0) {
    std::memset(Brand, 0, sizeof Brand);
    std::strcpy(Brand, kNewBrand);
  }
}

// Each version adds fields at the end of the one before, and ReadBinary must test the same version
// numbers. A version 7 record, for example, ends with End_Gap and holds no position. Results are
// gathered with &= so that a failed write doesn't skip the later ones; the answer is true only if
// all succeeded.
bool CLEDModule::WriteBinary(CBinFile& out, int version) const {
  bool ok = out.WriteI32(version);
  ok &= out.WriteF32(Length);
  ok &= out.WriteF32(Width);
  ok &= out.WriteF32(Depth);
  ok &= out.WriteU32(flags);
  // The record has room for one angle. A module with a rotation of its own stores the result of
  // GetAngle(), which ReadBinary puts into forward_angle.
  ok &= out.WriteF64(rotation_angle != 0 ? GetAngle() : forward_angle);
  ok &= out.WriteF32(Modules_Per_Foot);
  ok &= out.WriteF32(Gap);
  ok &= out.WriteF32(Spread_Angle);
  ok &= out.WriteTextField(Brand, sizeof Brand, sizeof Brand);
  ok &= out.WriteTextField(Part_Number, sizeof Part_Number, sizeof Part_Number);
  ok &= out.WriteTextField(Module_Name, sizeof Module_Name, sizeof Module_Name);
  if (version >= 3) ok &= out.WriteF32(space) & out.WriteU32(Color);
  if (version >= 4) ok &= out.WriteF32(Watts);
  if (version >= 5) ok &= out.WriteF32(Middle_Gap) & out.WriteF32(Edge_Gap);
  if (version >= 6) ok &= out.WriteF32(Middle_Gap_Margin) & out.WriteF32(Edge_Gap_Margin);
  if (version >= 7) ok &= out.WriteF32(End_Gap);
  if (version >= 8) ok &= out.WriteF32(GetStoredPosition(x)) & out.WriteF32(GetStoredPosition(y));
  // Spread_Angle is stored a second time from version 9 on. The reader expects both places, so
  // dropping either would shift every field after it.
  if (version >= 9) ok &= out.WriteF32(Spread_Angle);
  if (version >= 10) ok &= out.WriteF32(Pair_Gap);
  if (version >= 11) ok &= out.WriteF32(Min_Center_To_Center) & out.WriteF32(Max_Center_To_Center);
  if (version >= 12) ok &= out.WriteF32(spacing_adjust) & out.WriteF32(user_cc_spacing);
  if (version >= 13) ok &= out.WriteI32(LEDs) & out.WriteF32(Output_Lumens);
  if (version >= 14) ok &= out.WriteF32(CatalogueReals[0]) & out.WriteF32(CatalogueReals[1]);
  if (version >= 15) ok &= out.WriteI32(CatalogueValue);
  return ok;
}

bool CLEDModule::ReadBinary(CBinFile& in) {
  const LONG version = in.ReadI32();
  // Refused before any field is set, so the module is unchanged, but the version number has been
  // taken from the file.
  if (version < 2) return false;
  Length = in.ReadF32();
  Width = in.ReadF32();
  Depth = in.ReadF32();
  flags = in.ReadU32();
  forward_angle = in.ReadF64();
  Modules_Per_Foot = in.ReadF32();
  Gap = in.ReadF32();
  Spread_Angle = in.ReadF32();
  in.ReadTextField(Brand, sizeof Brand);
  in.ReadTextField(Part_Number, sizeof Part_Number);
  in.ReadTextField(Module_Name, sizeof Module_Name);
  CorrectBrand();
  // Fields newer than the record keep the values the module had before the call: reading version 7
  // leaves x, y, LEDs and the rest of the later fields alone.
  if (version >= 3) {
    space = in.ReadF32();
    Color = in.ReadU32();
  }
  if (version >= 4) Watts = in.ReadF32();
  if (version >= 5) {
    Middle_Gap = in.ReadF32();
    Edge_Gap = in.ReadF32();
  }
  if (version >= 6) {
    Middle_Gap_Margin = in.ReadF32();
    Edge_Gap_Margin = in.ReadF32();
  }
  if (version >= 7) End_Gap = in.ReadF32();
  if (version >= 8) {
    x = in.ReadF32();
    y = in.ReadF32();
  }
  if (version >= 9) Spread_Angle = in.ReadF32();
  if (version >= 10) Pair_Gap = in.ReadF32();
  if (version >= 11) {
    Min_Center_To_Center = in.ReadF32();
    Max_Center_To_Center = in.ReadF32();
  }
  if (version >= 12) {
    spacing_adjust = in.ReadF32();
    user_cc_spacing = in.ReadF32();
  }
  if (version >= 13) {
    LEDs = in.ReadI32();
    // A stored count of 0 or less becomes 1.
    if (LEDs < 1) LEDs = 1;
    Output_Lumens = in.ReadF32();
  }
  if (version >= 14) {
    CatalogueReals[0] = in.ReadF32();
    CatalogueReals[1] = in.ReadF32();
  }
  if (version >= 15) CatalogueValue = in.ReadI32();
  // The wire cache and the drawing link may belong to the module type held before, so both are
  // dropped. The bounds are updated last, once size, angle and position have their new values.
  ClearWireCache();
  ModuleDrawing = nullptr;
  UpdateBounds();
  return true;
}

// The version is only written as a number here; unlike in WriteBinary, it doesn't change which
// fields follow.
bool CLEDModule::WriteShortBinary(CBinFile& out, int version) const {
  bool ok = out.WriteI32(version);
  ok &= out.WriteF32(Length);
  ok &= out.WriteF32(Width);
  ok &= out.WriteU32(flags);
  ok &= out.WriteF32(Gap);
  ok &= out.WriteTextField(Brand, sizeof Brand, sizeof Brand);
  ok &= out.WriteTextField(Module_Name, sizeof Module_Name, sizeof Module_Name);
  return ok;
}

bool CLEDModule::WriteShortBinary(CBinFile& out) const {
  return WriteShortBinary(out, kShortRecordVersion);
}

void CLEDModule::ReadShortBinary(CBinFile& in) {
  // Whole first, so that a short record changes nothing.
  BYTE record[LEDMODULE_SHORT_RECORD_SIZE];
  in.ReadExact(record, sizeof record);
  // Copies the bytes instead of casting the pointer, as a float may not be aligned at that offset.
  auto f32 = [&](std::size_t at) {
    float v;
    std::memcpy(&v, record + at, 4);
    return v;
  };
  // Offsets follow WriteShortBinary: the version takes bytes 0 to 3 and is not looked at, Length
  // starts at 4, Width at 8, flags at 12, Gap at 16 and Brand at 20, with Module_Name directly
  // behind it.
  Length = f32(4);
  Width = f32(8);
  std::memcpy(&flags, record + 12, 4);
  Gap = f32(16);
  std::memcpy(Brand, record + 20, sizeof Brand);
  std::memcpy(Module_Name, record + 20 + sizeof Brand, sizeof Module_Name);
  TerminateTexts(*this);
}

// Unlike the Serialize form, this one also holds rotation_angle and the power supply. Both angles
// are kept apart, where WriteBinary merges them into one. There is no version number, so any
// change of order or type here has to be made in ReadArchive too.
void CLEDModule::WriteArchive(CArchive& ar) const {
  ar << Length << Width << Depth << GetStoredPosition(x) << GetStoredPosition(y) << forward_angle
     << rotation_angle;
  WritePowerSupply(ar, PowerSupply);
  ar << flags << Color;
  // Writer and reader both take the order from StoredModuleReals, so a value added there changes
  // this form and the Serialize form together.
  for (const float* v : StoredModuleReals(*this)) ar << *v;
  ar.Write(Brand, sizeof Brand);
  ar.Write(Part_Number, sizeof Part_Number);
  ar.Write(Module_Name, sizeof Module_Name);
  ar << Magic;
}

void CLEDModule::ReadArchive(CArchive& ar) {
  ar >> Length >> Width >> Depth >> x >> y >> forward_angle >> rotation_angle;
  ReadPowerSupply(ar, PowerSupply);
  ar >> flags >> Color;
  for (float* v : StoredModuleReals(*this)) ar >> *v;
  ar.Read(Brand, sizeof Brand);
  ar.Read(Part_Number, sizeof Part_Number);
  ar.Read(Module_Name, sizeof Module_Name);
  TerminateTexts(*this);
  ar >> Magic;
  // What was derived from the previous contents no longer applies; the drawing has to be linked
  // again after reading.
  ClearWireCache();
  ModuleDrawing = nullptr;
}

CArchive& operator<<(CArchive& ar, const CLEDModule& module) {
  module.WriteArchive(ar);
  return ar;
}

CArchive& operator>>(CArchive& ar, CLEDModule& module) {
  module.ReadArchive(ar);
  return ar;
}
