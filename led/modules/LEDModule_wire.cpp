// Where the wire enters and leaves a placed module, and the wire it keeps
// cached toward the next module of its run.
#include "core/GeomConstants.h"
#include "geometry/curves/Angles.h"
#include "led/modules/LEDModule.h"
#include "led/modules/LEDModuleDrawing.h"
#include "led/runs/LEDWire.h"
#include "platform/files/ByteOrder.h"

namespace {

// The centre moved by an offset along the heading and across it to the
// left.
FPOINT Offset(const FPOINT& centre, double heading, const FPOINT& offset) {
  // With heading 90 degrees and offset (2, 1), a centre at (0, 0) moves to (0, 2) and then, along
  // 180 degrees, to (-1, 2).
  return centre.PlusPolar(FPOLAR(heading, offset.x))
      .PlusPolar(FPOLAR(AddAngles(heading, kHalfPi), offset.y));
}

// Fills eight bytes, x before y, in a fixed byte order; GetPoint must read the same layout.
void PutPoint(BYTE* p, const FPOINT& point) {
  PutFloatLE(p, point.x);
  PutFloatLE(p + 4, point.y);
}

FPOINT GetPoint(const BYTE* p) { return FPOINT(GetFloatLE(p), GetFloatLE(p + 4)); }

}  // namespace

// Without a drawing, or when the caller declines it, the wire leaves at the middle of the front
// end, the same place GetFrontPoint gives.
FPOINT CLEDModule::GetWireExitPoint(bool useDrawing) const {
  if (useDrawing && ModuleDrawing) return Offset(GetCenter(), GetAngle(), ModuleDrawing->WireOut);
  return GetCenter().PlusPolar(FPOLAR(GetAngle(), Length / 2));
}

FPOINT CLEDModule::GetWireEntryPoint(bool useDrawing) const {
  if (useDrawing && ModuleDrawing) return Offset(GetCenter(), GetAngle(), ModuleDrawing->WireIn);
  return GetCenter().PlusPolar(FPOLAR(GetAngle(), -Length / 2));
}

// The second wire has no switch to ignore the drawing, and falls back to the same end point as the
// first.
FPOINT CLEDModule::GetWireExitPoint2() const {
  if (ModuleDrawing) return Offset(GetCenter(), GetAngle(), ModuleDrawing->WireOut2);
  return GetCenter().PlusPolar(FPOLAR(GetAngle(), Length / 2));
}

FPOINT CLEDModule::GetWireEntryPoint2() const {
  if (ModuleDrawing) return Offset(GetCenter(), GetAngle(), ModuleDrawing->WireIn2);
  return GetCenter().PlusPolar(FPOLAR(GetAngle(), -Length / 2));
}

bool CLEDModule::HasSecondWire() const { return ModuleDrawing && ModuleDrawing->HasSecondWire(); }

// Beside the wire go the four end points it was made for, which IsWireCacheValid later compares
// with the current ones. Without a next module the entry points are placeholders, and the check
// refuses a null partner anyway.
void CLEDModule::StoreWireInCache(const LEDWIRE& wire, const CLEDModule* next) {
  wire.SaveToCache(Wire);
  PutPoint(Wire + LEDWIRE_CACHE_EXIT, GetWireExitPoint(true));
  PutPoint(Wire + LEDWIRE_CACHE_EXIT2, GetWireExitPoint2());
  PutPoint(Wire + LEDWIRE_CACHE_ENTRY, next ? next->GetWireEntryPoint(true) : FPOINT());
  PutPoint(Wire + LEDWIRE_CACHE_ENTRY2, next ? next->GetWireEntryPoint2() : FPOINT());
  WirePartner = next;
}

// The end points are worked out afresh, so a module that was moved or turned, or a drawing with
// other wire offsets, makes the cache stale even while the validity byte is set. The partner is
// tested first, because the points of another module could coincide.
bool CLEDModule::IsWireCacheValid(const CLEDModule* next) const {
  if (!Wire[LEDMODULE_WIRE_VALID] || !next || WirePartner != next) return false;
  return GetPoint(Wire + LEDWIRE_CACHE_EXIT) == GetWireExitPoint(true) &&
         GetPoint(Wire + LEDWIRE_CACHE_EXIT2) == GetWireExitPoint2() &&
         GetPoint(Wire + LEDWIRE_CACHE_ENTRY) == next->GetWireEntryPoint(true) &&
         GetPoint(Wire + LEDWIRE_CACHE_ENTRY2) == next->GetWireEntryPoint2();
}

// Makes no check of its own; IsWireCacheValid has to be asked first.
void CLEDModule::LoadWireFromCache(LEDWIRE& wire) const { wire.LoadFromCache(Wire); }
