// The record form of a module in archives; see CLEDModule::Serialize.
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "led/modules/LEDModule.h"
#include "led/modules/LEDModuleInternals.h"
#include "platform/files/Archive.h"

void CLEDModule::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << Length << Width << Depth << GetStoredPosition(x) << GetStoredPosition(y) << forward_angle
       << flags << Color;
    for (float* v : StoredModuleReals(*this)) ar << *v;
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
  for (float* v : StoredModuleReals(*this)) in >> *v;
  in.Read(Brand, sizeof Brand);
  in.Read(Part_Number, sizeof Part_Number);
  in.Read(Module_Name, sizeof Module_Name);
  Brand[sizeof Brand - 1] = Part_Number[sizeof Part_Number - 1] =
      Module_Name[sizeof Module_Name - 1] = 0;
  in >> Magic;
  ClearWireCache();
  ModuleDrawing = nullptr;
}

namespace {

// The record's value fields, in the whole-record order, through one
// archive in either direction. Links and handles are written as 0 and
// read into nothing.
template <class Module>
void RecordFields(CArchive& ar, Module& m) {
  const bool storing = ar.IsStoring();
  auto f = [&](auto& v) {
    if (storing)
      ar << v;
    else
      ar >> v;
  };
  auto bytes = [&](auto& buffer) {
    if (storing)
      ar.Write(buffer, sizeof buffer);
    else
      ar.Read(buffer, sizeof buffer);
  };
  auto link = [&]() {
    DWORD none = 0;
    f(none);
  };
  auto point = [&](FPOINT& p) {
    f(p.x);
    f(p.y);
  };
  auto rect = [&](FRECT& r) {
    f(r.left);
    f(r.top);
    f(r.right);
    f(r.bottom);
  };
  auto segment = [&](LINESEG& s) {
    // Start, end, direction and four 32-bit link words: the link, the
    // order number widened, the value and the parameter in single
    // precision; a cleared segment gives -1, -1, 0, 0.
    point(s.start);
    point(s.end);
    f(s.angle);
    f(s.link);
    LONG order = s.order;
    f(order);
    s.order = static_cast<std::int16_t>(order);
    f(s.value);
    float param = static_cast<float>(s.param);
    f(param);
    s.param = param;
  };
  f(m.Length);
  f(m.Width);
  f(m.x);
  f(m.y);
  bytes(m.Brand);
  bytes(m.Part_Number);
  bytes(m.Module_Name);
  bytes(m.Series);
  f(m.Depth);
  f(m.forward_angle);
  f(m.rotation_angle);
  f(m.pos_on_run);
  f(m.flags);
  f(m.Color);
  for (float* v : StoredModuleReals(m)) f(*v);
  bytes(m.Sort);
  bytes(m.Codes);
  f(m.LEDs);
  f(m.CatalogueValue);
  f(m.Output_Lumens);
  f(m.Cost);
  f(m.CatalogueReals[0]);
  f(m.CatalogueReals[1]);
  f(m.FurtherReal);
  f(m.Mult);
  link();  // LiveLight
  bytes(m.Wire);
  link();  // ModuleDrawing
  CLEDPowerSupply& s = m.PowerSupply;
  bytes(s.MM);
  bytes(s.Brand);
  bytes(s.Maker);
  bytes(s.Name);
  bytes(s.Part_Number);
  bytes(s.Sort);
  for (float* v : {&s.Watts, &s.Margin, &s.Short_Dimension, &s.Long_Dimension, &s.Height, &s.Price,
                   &s.Voltage})
    f(*v);
  f(s.Link.Id1);
  f(s.Link.Id2);
  f(s.Flags);
  f(s.PlacementIndex);
  f(s.Number);
  f(s.Load);
  f(s.ModuleCount);
  f(s.Color);
  // After the colour: four bytes kept at 0, the wire bounds and a link
  // slot, so that the record keeps its size and every field its place.
  float unused = 0;
  f(unused);
  rect(s.WireBounds);
  link();
  bytes(m.MM);
  f(m.Magic);
  for (float& v : m.FurtherReals) f(v);
  for (LINESEG& side : m.Sides) segment(side);
  rect(m.DrawnBounds);
  for (float& v : m.DrawnMargins) f(v);
  for (LINESEG& side : m.Sides2) segment(side);
  f(m.SourceVecCount);
  f(m.SourceLoopCount);
  f(m.DrawnForwardAngle);
  f(m.DrawnRotationAngle);
  f(m.DrawnWindowPos.x);
  f(m.DrawnWindowPos.y);
  point(m.DrawnPoint);
  f(m.DrawnRect.left);
  f(m.DrawnRect.top);
  f(m.DrawnRect.right);
  f(m.DrawnRect.bottom);
  f(m.DrawnMode);
  f(m.WireMark);
  f(m.inline_ordinal);
  f(m.Index);
  f(m.SOrdinal);
}

template <std::size_t N>
void Terminate(char (&text)[N]) {
  text[N - 1] = 0;
}

}  // namespace

void CLEDModule::SerializeRecord(CArchive& ar) {
  if (ar.IsStoring()) {
    CArchive out(CArchive::store);
    RecordFields(out, *this);
    std::vector<BYTE> record = out.Bytes();
    record.resize(LEDMODULE_RECORD_SIZE, 0);
    ar.Write(record.data(), record.size());
    return;
  }
  BYTE record[LEDMODULE_RECORD_SIZE];
  ar.Read(record, sizeof record);
  CArchive in(record, sizeof record);
  CLEDModule read;
  RecordFields(in, read);
  Terminate(read.Brand);
  Terminate(read.Part_Number);
  Terminate(read.Module_Name);
  Terminate(read.Series);
  Terminate(read.Sort);
  Terminate(read.Codes);
  Terminate(read.MM);
  Terminate(read.PowerSupply.MM);
  Terminate(read.PowerSupply.Brand);
  Terminate(read.PowerSupply.Maker);
  Terminate(read.PowerSupply.Name);
  Terminate(read.PowerSupply.Part_Number);
  Terminate(read.PowerSupply.Sort);
  read.ClearWireCache();
  CLEDPowerSupply supply = read.PowerSupply;
  Assign(read);
  PowerSupply = supply;
  Cache.clear();
}
