// The values and small operations of a module placed on a run: its angles,
// its points, its spacing limits, its flags and identity texts, point
// containment and the chain density.
#include <cmath>
#include <cstring>
#include <string>

#include "core/FormatText.h"
#include "core/GeomConstants.h"
#include "core/Units.h"
#include "core/logs/DeveloperLog.h"
#include "core/logs/Trace.h"
#include "geometry/curves/Angles.h"
#include "led/modules/LEDModule.h"
#include "led/modules/ModuleTexts.h"
#include "led/runs/LEDRun.h"
#include "services/settings/GlobalSettings.h"

namespace {

// Spacing limits answered for no module.
constexpr float kNoModuleSpacing = 6.0f;
constexpr double kMetresPerFoot = 0.3048;

// Reads up to the first zero byte or to the field's end, so a field filled to its last byte still
// gives a bounded text.
template <std::size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

}  // namespace

// Delegates to the default constructor first, so fields without a parameter keep the values set
// there, and the body then overwrites the rest.
CLEDModule::CLEDModule(float width, float length, float depth, float modulesPerFoot, float gap,
                       float watts, float spreadAngle, const char* brand, const char* name,
                       const char* partNumber, DWORD color, DWORD flagBits, float middleGap,
                       float edgeGap, float middleGapMargin, float edgeGapMargin, float endGap,
                       float pairGap, float minCenterToCenter, float maxCenterToCenter, LONG leds,
                       float outputLumens, CLEDRun* run)
    : CLEDModule() {
  Width = width;
  // A length equal to the width grows by 0.0001, so a 2 by 2 module is stored as 2.0001 by 2 and
  // its two sides no longer compare equal.
  Length = length == width ? length + 0.0001f : length;
  Depth = depth;
  Modules_Per_Foot = modulesPerFoot;
  Gap = gap;
  Watts = watts;
  Spread_Angle = spreadAngle;
  CopyStr51(Brand, brand);
  CopyStr51(Module_Name, name);
  CopyStr51(Part_Number, partNumber);
  Color = color;
  flags = flagBits;
  Middle_Gap = middleGap;
  Edge_Gap = edgeGap;
  Middle_Gap_Margin = middleGapMargin;
  Edge_Gap_Margin = edgeGapMargin;
  End_Gap = endGap;
  Pair_Gap = pairGap;
  Min_Center_To_Center = minCenterToCenter;
  Max_Center_To_Center = maxCenterToCenter;
  LEDs = leds;
  Output_Lumens = outputLumens;
  Run = run;
}

// Zeros the validity byte along with the stored wire, so IsWireCacheValid answers false
// afterwards.
void CLEDModule::ClearWireCache() { std::memset(Wire, 0, sizeof Wire); }

// ---- Angles.

double CLEDModule::GetAngle() const { return AddAngles(forward_angle, rotation_angle); }

// Only forward_angle takes up the turn; rotation_angle stays. With forward 30, rotation 90 and a
// wanted heading of 200 degrees, GetAngle gives 120, the missing 80 make forward 110, and 110 + 90
// is 200.
void CLEDModule::SetAngle(double heading) {
  forward_angle = AddAngles(forward_angle, AngleDifference(heading, GetAngle()));
}

// The half turn goes into forward_angle, which swaps the front and back points, so anything cached
// for the old heading has to be dropped.
void CLEDModule::Reverse() {
  forward_angle = AddAngles(forward_angle, kPi);
  InvalidateCaches();
}

// Turns the heading through rotation_angle and leaves forward_angle, the direction used on the
// run, alone. A second marked flip restores the angle but keeps the flag; an unmarked flip returns
// null.
CLEDModule* CLEDModule::FlipRotation(bool mark) {
  rotation_angle = AddAngles(rotation_angle, kPi);
  if (!mark) return nullptr;
  flags |= LED_MOD_FLIPPED;
  return this;
}

// Compares full headings, own rotation included, and drops the sign, so either module may be the
// one asked.
double CLEDModule::HeadingDifference(const CLEDModule& other) const {
  return std::fabs(AngleDifference(GetAngle(), other.GetAngle()));
}

// Replaces the rotation instead of adding to it: a heading of 10 degrees gives 55 whatever it was
// before. Modules without the code are left untouched and answer false.
bool CLEDModule::ApplyDefaultRotation(double heading) {
  if (Text(Codes).find("ROT45") == std::string::npos) return false;
  const double old = rotation_angle;
  rotation_angle = AddAngles(heading, kQuarterPi);
  WriteDeveloperLog("default-rotation.log",
                    FormatTemp("%.1f, s %.1f -> %.1f", old * kRadToDeg, heading * kRadToDeg,
                               rotation_angle * kRadToDeg),
                    "at", false);
  return true;
}

// ---- Points.

FPOINT CLEDModule::GetFrontPoint() const {
  return GetCenter().PlusPolar(FPOLAR(GetAngle(), Length / 2));
}

FPOINT CLEDModule::GetBackPoint() const {
  return GetCenter().PlusPolar(FPOLAR(GetAngle(), -Length / 2));
}

float CLEDModule::DistanceTo(const CLEDModule& other) const {
  return static_cast<float>(GetCenter().DistanceTo(other.GetCenter()));
}

// ---- Spacing.

float CLEDModule::GetMaxCenterToCenter() const {
  // The nominal gap wins when it is the greater, so a Gap of 8 with a maximum of 6 answers 8 and
  // the maximum never falls below the gap.
  return Gap > Max_Center_To_Center ? Gap : Max_Center_To_Center;
}

float CLEDModule::GetMaxSpacing() const { return GetMaxCenterToCenter() * GetScale(); }

float CLEDModule::GetMaxCenterToCenter(const CLEDModule* module) {
  return module ? module->GetMaxCenterToCenter() : kNoModuleSpacing;
}

// Without a module there is no scale to apply, so the fallback is the same as for the unscaled
// limit.
float CLEDModule::GetMaxSpacing(const CLEDModule* module) {
  return module ? module->GetMaxSpacing() : kNoModuleSpacing;
}

float CLEDModule::GetScaledMaxCenterToCenter() const {
  return GetMaxCenterToCenter() * spacing_adjust;
}

// ---- Identity.

bool CLEDModule::SortsBefore(const CLEDModule& other) const {
  // Compares bytes within the field's size; equal keys give false both ways, as a sorting
  // predicate must.
  return std::strncmp(Sort, other.Sort, sizeof Sort) < 0;
}

std::string CLEDModule::GetDisplayName() const {
  return Text(Brand) + " " + GetNameAndPartNumber();
}

std::string CLEDModule::GetNameAndPartNumber() const {
  return Text(Module_Name) + " (" + Text(Part_Number) + ")";
}

std::string CLEDModule::GetDrawingLabel() const {
  return Text(Module_Name) + " - " + Text(Part_Number);
}

// A missing brand decides the answer alone, whatever the other two hold; a null name or part
// number counts as empty text.
std::string FormatModuleName(const char* brand, const char* name, const char* partNumber) {
  if (!brand || !*brand) return "(undefined)";
  return std::string(brand) + " " + (name ? name : "") + " (" + (partNumber ? partNumber : "") +
         ")";
}

// ---- Geometry.

void CLEDModule::ApplyTransform(float a, float b, DWORD kind) {
  // The along-run bit takes precedence when both bits are set. If the run gives no position, the
  // centre stays where it was.
  if (kind & LEDMOD_ALONG_RUN) {
    FPOINT position = GetCenter();
    if (SemiAutoTranslate(FPOINT(a, b), position)) {
      x = position.x;
      y = position.y;
    }
  } else if (kind & LEDMOD_MOVE) {
    x += a;
    y += b;
  }
  UpdateBounds();
}

bool CLEDModule::SemiAutoTranslate(const FPOINT& delta, FPOINT& out) {
  if (!Run) {
    TraceMsg("LED semi auto translate: pRun == NULL!");
    return false;
  }
  const FPOINT target(x + delta.x, y + delta.y);
  return Run->MapPointToRun(out, forward_angle, target);
}

void CLEDModule::UpdateBounds() {
  DrawnBounds = Outline.GetBounds();
  // Clearing this one byte is enough to make IsWireCacheValid refuse the wire; the other bytes may
  // stay.
  Wire[LEDMODULE_WIRE_VALID] = 0;
}

// Drops the fraction of a degree, then rounds to a multiple of step, an exact half going down.
// With step 15, 38.5 degrees gives q 2 and r 8, above 15 / 2 = 7, so 45; 37.5 gives r 7 and so 30.
double SnapAngle(double angle, int step) {
  if (step < 1) return angle;
  const int degrees = static_cast<int>(angle * kRadToDeg);
  const int q = degrees / step;
  const int r = degrees % step;
  return (r > step / 2 ? (q + 1) * step : q * step) / kRadToDeg;
}

// Pairs per foot, or per metre with metric display, unitLength being one foot in layout units.
// Four pairs over a length of 24 with unitLength 12 make 2 feet and a density of 2; in metric
// 0.6096 metres and about 6.56.
double GetModuleDensity(const std::vector<CLEDModule*>& modules, double unitLength) {
  int pairs = 0;
  double length = 0;
  for (std::size_t i = 0; i + 1 < modules.size(); ++i) {
    const CLEDModule* m = modules[i];
    const CLEDModule* n = modules[i + 1];
    // The stretch from the end of one run to the start of the next is no chain spacing, so that
    // pair adds neither count nor length.
    if (!m || !n || n->IsRunStart()) continue;
    ++pairs;
    length += m->GetBackPoint().DistanceTo(m->GetFrontPoint()) +
              m->GetFrontPoint().DistanceTo(n->GetBackPoint());
  }
  if (pairs == 0 || unitLength == 0) return 0;
  double units = length / unitLength;
  if (GetDisplayUnits() != kUnitsInches) units *= kMetresPerFoot;
  return units > 0 ? pairs / units : 0;
}
