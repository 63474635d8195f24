/*
 * Holds one LED run: a path of points and, apart from it, the ordered modules that the run owns.
 * AddModule, InsertModule and SetModules keep null entries out of the list, which is why the loops
 * over it dereference without a test. Adding or inserting a module links it back to the run, and
 * the collecting methods renew that link before they hand out plain pointers. The order of the
 * modules carries meaning: the first one bears LED_MOD_START and speaks for the run's brand, part
 * number and name. Path methods measure or extend the points and leave the modules alone, while
 * Offset moves both.
 */
#include "led/runs/LEDRun.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "core/GeomConstants.h"
#include "core/logs/Trace.h"
#include "geometry/curves/Angles.h"
#include "geometry/savec/LineIntersections.h"

namespace {

// The flags that have a name in the flag text, in the text's order.
struct FlagName {
  DWORD bit;
  const char* name;
};
// Flags without an entry here, such as LR_NUMBERED or LR_EXTENDED_START, can be set but do not
// appear in the flag text.
constexpr FlagName kFlagNames[] = {
    {LR_NO_MOD_START, "LR_NO_MOD_START"}, {LR_NO_MOD_END, "LR_NO_MOD_END"},
    {LR_START_RUN, "LR_START_RUN"},       {LR_END_RUN, "LR_END_RUN"},
    {LR_NEW_LETTER, "LR_NEW_LETTER"},     {LR_CONNECTOR, "LR_CONNECTOR"},
    {LR_HASLETTER, "LR_HASLETTER"},       {LR_SHORT_RUN, "LR_SHORT_RUN"},
};

// A module is turned around when its exit lies this many times nearer to
// the reference's exit than its entry does.
constexpr double kOrientRatio = 1.5;

}  // namespace

CLEDRun::CLEDRun() { Init(); }

// The delegated constructor runs Init first, so the graphic set here is not wiped again.
CLEDRun::CLEDRun(const FPOINT& first, CGraphic* graphic) : CLEDRun() {
  Graphic = graphic;
  AddPoint(first, 0);
}

CLEDRun::CLEDRun(const CLEDRun& other) : RunPts(other.RunPts), PTFlags(other.PTFlags) {
  Modules.reserve(other.Modules.size());
  for (const auto& module : other.Modules) Modules.push_back(CopyModule(*module));
  // Init must come before the assignments below, which it would otherwise reset. It leaves the
  // points and modules copied above alone and gives the copy its own Magic.
  Init();
  std::memcpy(Letter, other.Letter, sizeof Letter);
  PathLength = other.PathLength;
  Flags = other.Flags;
  SourceLoopNum = other.SourceLoopNum;
  Graphic = other.Graphic;
  PowerSupplyGraphic = other.PowerSupplyGraphic;
  PowerSupply = other.PowerSupply;
  RunNumber = other.RunNumber;
  RunExtra = other.RunExtra;
  if (Flags & LR_NEW_LETTER) TraceMsg("copy assign new letter");
}

std::unique_ptr<CLEDModule> CLEDRun::CopyModule(const CLEDModule& module) {
  // A record's copy starts with an empty power supply; a copied placement
  // keeps the supply that feeds it.
  auto copy = std::make_unique<CLEDModule>(module);
  copy->PowerSupply = module.PowerSupply;
  return copy;
}

void CLEDRun::Init() {
  Flags = 0;
  Magic = LEDRUN_MAGIC;
  SourceLoopNum = 0;
  Graphic = nullptr;
  PowerSupplyGraphic = nullptr;
  RunNumber = 0;
  RunExtra = 0;
  PathLength = 0;
}

bool CLEDRun::IsValid() const {
  // The mark is tested first, so the modules of an object that is no run are not looked at. A run
  // without modules passes.
  if (Magic != LEDRUN_MAGIC) return false;
  return std::all_of(Modules.begin(), Modules.end(),
                     [](const auto& module) { return module->IsValid(); });
}

// ---- Flags and identity.

void CLEDRun::SetFlag(DWORD bits) {
  // Changed before the trace, so that the log shows the flags as they are afterwards.
  Flags |= bits;
  TraceMsg("CLEDRun(%p)::SetFlag(0x%X) = %s", static_cast<const void*>(this), bits,
           GetFlagText().c_str());
}

void CLEDRun::ClearFlag(DWORD bits) {
  Flags &= ~bits;
  TraceMsg("CLEDRun(%p)::ClearFlag(0x%X) = %s", static_cast<const void*>(this), bits,
           GetFlagText().c_str());
}

void CLEDRun::SetNumber(LONG number) {
  SourceLoopNum = number;
  Flags |= LR_NUMBERED;
}

void CLEDRun::SetLetter(char letter) {
  std::memset(Letter, 0, sizeof Letter);
  Letter[0] = letter;
  Flags |= LR_HASLETTER;
}

std::string CLEDRun::GetFlagText() const {
  std::string text;
  // Each name is followed by a blank, so a text that is not empty ends with one.
  for (const FlagName& f : kFlagNames)
    if (Flags & f.bit) text.append(f.name).push_back(' ');
  return text;
}

// ---- The path.

void CLEDRun::AddPoint(const FPOINT& p, DWORD flags) {
  RunPts.push_back(p);
  PTFlags.push_back(flags);
}

DWORD CLEDRun::GetPointFlags(int index) const {
  // An index beyond the stored flags reads as no flags, so callers may ask for any point.
  if (index < 0 || index >= static_cast<int>(PTFlags.size())) return 0;
  return PTFlags[static_cast<std::size_t>(index)];
}

float CLEDRun::GetLength() const { return GetLengthBetween(1, GetPointCount() - 1); }

float CLEDRun::GetLengthBetween(int first, int last) const {
  last = std::min(last, GetPointCount() - 1);
  float length = 0;
  // Segment i joins points i - 1 and i, so first names the end point of the first segment counted:
  // from 2 to 3 adds the stretches 1-2 and 2-3. Values below 2 start at the first segment, and an
  // empty range gives 0.
  for (int i = first < 2 ? 1 : first; i <= last; ++i)
    length += static_cast<float>(
        RunPts[static_cast<std::size_t>(i - 1)].DistanceTo(RunPts[static_cast<std::size_t>(i)]));
  return length;
}

double CLEDRun::GetStartDirection(int n) const {
  const int count = GetPointCount();
  if (count < 2) return 0;
  // A larger n aims at a point further along and so evens out small bends at the start. Values
  // past the path use its last point.
  n = std::clamp(n, 0, count - 1);
  return RunPts[0].AngleTo(RunPts[static_cast<std::size_t>(n)]);
}

double CLEDRun::GetEndDirection(int n) const {
  const int count = GetPointCount();
  if (count < 2) return 0;
  n = std::clamp(n, 0, count - 1);
  return RunPts[static_cast<std::size_t>(count - 1 - n)].AngleTo(RunPts.back());
}

bool CLEDRun::GetLastSegment(FPOINT& end, double& angle) const {
  int k = GetPointCount();
  if (k < 2) return false;
  // Steps back over repeated points, which have no direction. For A, B, B the last pair is
  // skipped, and the answer is the end B with the angle from A to B. When all points coincide the
  // result is false and the angle stays untouched.
  for (; k > 1; --k) {
    const FPOINT& a = RunPts[static_cast<std::size_t>(k - 2)];
    const FPOINT& b = RunPts[static_cast<std::size_t>(k - 1)];
    if (a != b) {
      angle = a.AngleTo(b);
      break;
    }
  }
  end = RunPts[static_cast<std::size_t>(k - 1)];
  return k > 1;
}

void CLEDRun::ExtendStart(float d) {
  SetFlag(LR_EXTENDED_START);
  if (RunPts.empty()) return;
  // The negative distance goes against the start direction, so the new point lies before the old
  // first one. With a single point the direction is 0.
  const FPOINT p = RunPts[0].PlusPolar(FPOLAR(GetStartDirection(1), -d));
  RunPts.insert(RunPts.begin(), p);
}

void CLEDRun::ExtendEnd(float d) {
  SetFlag(LR_EXTENDED_END);
  if (RunPts.empty()) return;
  RunPts.push_back(RunPts.back().PlusPolar(FPOLAR(GetEndDirection(1), d)));
}

bool CLEDRun::PathCrosses(const FPOINT& a, const FPOINT& b) const {
  FPOINT crossing;
  for (std::size_t i = 1; i < RunPts.size(); ++i)
    if (IntersectSegments(RunPts[i - 1], RunPts[i], a, b, crossing)) return true;
  return false;
}

bool CLEDRun::MapPointToRun(FPOINT& nearest, double& direction, const FPOINT& p,
                            float* distance) const {
  double best = 10000000.0;
  // Segments are numbered from 1, which leaves 0 free to mean that none was found.
  int found = 0;
  FPOINT foot;
  for (std::size_t i = 1; i < RunPts.size(); ++i) {
    const FPOINT& a = RunPts[i - 1];
    const FPOINT& b = RunPts[i];
    const FPOINT f = p.ProjectedOntoLine(a, b);
    const double length = a.DistanceTo(b);
    // The foot must lie strictly between the two ends. On a segment from (0, 0) to (10, 0) the
    // point (4, 3) has its foot at (4, 0), 4 and 6 from the ends, and maps at distance 3; (12, 1)
    // has its foot 12 from the start and is skipped. Segments of no length drop out as well.
    if (!(a.DistanceTo(f) < length && b.DistanceTo(f) < length)) continue;
    const double d = p.DistanceTo(f);
    if (d < best) {
      best = d;
      foot = f;
      found = static_cast<int>(i);
    }
  }
  if (!found) {
    TraceMsg("-- NOT MAPPED --");
    return false;
  }
  // The outputs are written on success alone, so after a false answer the caller's values are
  // unchanged.
  nearest = foot;
  direction =
      RunPts[static_cast<std::size_t>(found - 1)].AngleTo(RunPts[static_cast<std::size_t>(found)]);
  if (distance) *distance = static_cast<float>(best);
  return true;
}

// ---- The modules.

CLEDModule* CLEDRun::GetModule(int index) const {
  if (index < 0 || index >= GetModuleCount()) return nullptr;
  return Modules[static_cast<std::size_t>(index)].get();
}

int CLEDRun::IndexOfModule(const CLEDModule* module) const {
  if (!module) return -1;
  for (std::size_t i = 0; i < Modules.size(); ++i)
    if (Modules[i].get() == module) return static_cast<int>(i);
  return -1;
}

CLEDModule* CLEDRun::GetPrevModule(const CLEDModule* module) const {
  const int i = IndexOfModule(module);
  return i < 0 ? nullptr : GetModule(i - 1);
}

CLEDModule* CLEDRun::GetNextModule(const CLEDModule* module) const {
  // A null or foreign module has index -1, so the answer is the run's first module. GetModuleAfter
  // answers null in that case, and the two cannot be exchanged.
  return GetModule(IndexOfModule(module) + 1);
}

float CLEDRun::GetTotalWatts() const {
  float watts = 0;
  for (const auto& module : Modules) watts += module->GetWatts();
  return watts;
}

std::string CLEDRun::GetModuleBrand() const {
  const CLEDModule* first = GetFirstModule();
  // strnlen stops at the end of the field, because a text that fills it has no terminating null.
  // The part number and the name are read the same way.
  return first ? std::string(first->Brand, strnlen(first->Brand, sizeof first->Brand)) : "";
}

std::string CLEDRun::GetModulePartNumber() const {
  const CLEDModule* first = GetFirstModule();
  return first ? std::string(first->Part_Number,
                             strnlen(first->Part_Number, sizeof first->Part_Number))
               : "";
}

std::string CLEDRun::GetModuleName() const {
  const CLEDModule* first = GetFirstModule();
  return first ? std::string(first->Module_Name,
                             strnlen(first->Module_Name, sizeof first->Module_Name))
               : "";
}

CLEDModule* CLEDRun::GetModuleAfter(const CLEDModule* module) const {
  const int i = IndexOfModule(module);
  return i < 0 ? nullptr : GetModule(i + 1);
}

bool CLEDRun::IsFirstModule(const CLEDModule* module) const {
  // Null is ruled out first, since an empty run has no first module and two nulls would compare
  // equal.
  return module && GetFirstModule() == module;
}

bool CLEDRun::IsLastModule(const CLEDModule* module) const {
  return module && GetLastModule() == module;
}

CLEDModule& CLEDRun::AddModule(std::unique_ptr<CLEDModule> module) {
  // A null pointer becomes a blank module, so the returned reference is valid and the list stays
  // free of nulls.
  if (!module) module = std::make_unique<CLEDModule>();
  module->Run = this;
  Modules.push_back(std::move(module));
  return *Modules.back();
}

CLEDModule& CLEDRun::AddModule(const CLEDModule& module) { return AddModule(CopyModule(module)); }

CLEDModule* CLEDRun::InsertModule(int index, std::unique_ptr<CLEDModule>& module) {
  // The index must name an existing module; adding at the end is left to AddModule. The pointer is
  // taken by reference, so after a refusal the caller still owns the module.
  if (!module || index < 0 || index >= GetModuleCount()) return nullptr;
  module->Run = this;
  return Modules.insert(Modules.begin() + index, std::move(module))->get();
}

CLEDModule* CLEDRun::InsertModuleCopy(int index, const CLEDModule& module) {
  if (index < 0 || index >= GetModuleCount()) return nullptr;
  std::unique_ptr<CLEDModule> copy = CopyModule(module);
  return InsertModule(index, copy);
}

std::unique_ptr<CLEDModule> CLEDRun::RemoveModuleAt(int index) {
  if (index < 0 || index >= GetModuleCount()) return nullptr;
  auto at = Modules.begin() + index;
  // Moved out before the erase, which would otherwise destroy the module. Its Run still points to
  // this run afterwards.
  std::unique_ptr<CLEDModule> module = std::move(*at);
  Modules.erase(at);
  return module;
}

CLEDModuleOwners CLEDRun::SetModules(CLEDModuleOwners modules) {
  // No null entries: an empty slot holds nothing to place.
  std::erase(modules, nullptr);
  // After the swap the parameter holds the former modules, which go back to the caller as their
  // new owner. The Run links of the incoming modules are not set here.
  std::swap(Modules, modules);
  return modules;
}

bool CLEDRun::GetFirstModuleRecord(CLEDModule& out) const {
  const CLEDModule* first = GetFirstModule();
  if (!first) return false;
  out.Assign(*first);
  return true;
}

int CLEDRun::CountModulesWithFlags(DWORD mask) const {
  return static_cast<int>(std::count_if(Modules.begin(), Modules.end(),
                                        [mask](const auto& m) { return m->HasFlags(mask); }));
}

bool CLEDRun::HasModuleWithFlags(DWORD mask) const {
  return std::any_of(Modules.begin(), Modules.end(),
                     [mask](const auto& m) { return m->HasFlags(mask); });
}

bool CLEDRun::AreAllModulesSelected() const {
  // An empty run counts as fully selected, since 0 equals 0.
  return CountModulesWithFlags(LED_MOD_SELECTED) == GetModuleCount();
}

int CLEDRun::ChangeModuleFlags(DWORD mask, bool on) {
  for (auto& m : Modules) m->ChangeFlags(mask, on);
  return GetModuleCount();
}

int CLEDRun::SetModulesSelected(bool on) {
  for (auto& m : Modules) m->SetSelected(on);
  return GetModuleCount();
}

void CLEDRun::SetModulesSOrdinal(LONG number) {
  for (auto& m : Modules) m->SOrdinal = number;
}

int CLEDRun::ClearModulePowerSupplies() {
  for (auto& m : Modules) m->PowerSupply.ClearAssignment();
  return GetModuleCount();
}

DWORD CLEDRun::MarkStartModule(bool clearOthers) {
  if (Modules.empty()) return 0;
  // Clearing comes before marking, as it takes the flag from the first module too.
  if (clearOthers) ChangeModuleFlags(LED_MOD_START, false);
  Modules.front()->flags |= LED_MOD_START;
  return Modules.front()->flags;
}

int CLEDRun::CollectModules(CLEDModulePtrList& out, bool clearStart) {
  // The answer is the length of the whole list, including what earlier runs put there, not the
  // number added by this run.
  if (Modules.empty()) return static_cast<int>(out.size());
  Modules.front()->flags |= LED_MOD_START;
  for (auto& m : Modules) {
    m->Run = this;
    // With clearStart the mark set above is dropped as well, so no collected module carries it;
    // without it the first module bears it.
    if (clearStart) m->ClearFlags(LED_MOD_START);
    out.push_back(m.get());
  }
  return static_cast<int>(out.size());
}

int CLEDRun::AppendModulesTo(CLEDModulePtrList& out) {
  out.reserve(out.size() + 2 * Modules.size());
  // Unlike CollectModules this leaves the start marks as they are. The pointers stay owned by the
  // run and become stale once it drops a module.
  for (auto& m : Modules) {
    m->Run = this;
    out.push_back(m.get());
  }
  return static_cast<int>(out.size());
}

void CLEDRun::Reverse() {
  if (Modules.empty()) return;
  std::reverse(Modules.begin(), Modules.end());
  for (auto& m : Modules) {
    // Half a turn for each module, so that it faces the new running direction. The path's points
    // keep their order.
    m->forward_angle = AddAngles(m->forward_angle, kPi);
    m->ClearFlags(LED_MOD_START);
  }
  // The old start module is now the last one, so the mark was cleared everywhere before the new
  // first module gets it.
  Modules.front()->flags |= LED_MOD_START;
}

void CLEDRun::OrientModule(CLEDModule* module, const CLEDModule* reference) {
  if (!module || !reference) return;
  // Without module drawings the wire ends are the module's nominal ends.
  const FPOINT target = reference->GetFrontPoint();
  const double toEntry = module->GetBackPoint().DistanceTo(target);
  const double toExit = module->GetFrontPoint().DistanceTo(target);
  // With the entry 3 away, an exit at 1.9 turns the module, as 1.9 * 1.5 = 2.85 is less than 3; an
  // exit at 2.1 gives 3.15 and leaves it. The ratio keeps modules at nearly equal distances from
  // being turned.
  if (toExit * kOrientRatio < toEntry) module->Reverse();
}

int CLEDRun::CountTrailingModules() const {
  int count = 0;
  // Counts from the end up to the last module marked LED_END_OF_MAX, which is not counted itself:
  // with five modules and the mark on the third the answer is 2. Without a mark all modules count.
  for (auto it = Modules.rbegin(); it != Modules.rend(); ++it, ++count)
    if ((*it)->HasFlags(LED_END_OF_MAX)) break;
  return count;
}

bool CLEDRun::IsUsable() const {
  const CLEDModule* first = GetFirstModule();
  // The first character of each text is enough to tell whether it is empty. A run without modules
  // is not usable.
  return first && first->Brand[0] && first->Part_Number[0] && first->Module_Name[0];
}

void CLEDRun::Offset(float dx, float dy) {
  // Modules and points shift by the same amount, so the modules keep their place on the path.
  for (auto& m : Modules) m->ApplyTransform(dx, dy, LEDMOD_MOVE);
  for (FPOINT& p : RunPts) {
    p.x += dx;
    p.y += dy;
  }
}
