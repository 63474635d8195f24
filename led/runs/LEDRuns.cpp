/*
 * Keeps an ordered list of LED runs through unique_ptr and offers copying, lookup, transfer and
 * bulk operations over it. Lookups compare addresses or ask the runs in turn, and the removal
 * methods build on them before handing ownership out. Bulk changes forward one call to each run
 * and return the run count, not the number of modules changed. Each run is its own heap object, so
 * pointers to it, such as the modules' Run links, survive growth of the list and a move to another
 * collection.
 */
#include "led/runs/LEDRuns.h"

#include <algorithm>

#include "core/logs/Trace.h"
#include "led/modules/LEDModuleItem.h"

// The members are listed by hand, so a new data field must be added here or copies get its default
// value. The runs are copied one by one because unique_ptr cannot be copied.
CLEDRuns::CLEDRuns(const CLEDRuns& other)
    : SrcPts(other.SrcPts),
      Flags(other.Flags),
      SourceLoopNums(other.SourceLoopNums),
      LoopRuns(other.LoopRuns),
      aSharpThreshold(other.aSharpThreshold),
      Magic(other.Magic),
      MaxModulesPerRun(other.MaxModulesPerRun),
      ParallelLines(other.ParallelLines),
      GuideLine(other.GuideLine),
      Parallel(other.Parallel),
      Slices(other.Slices) {
  runs_.reserve(other.runs_.size());
  for (const auto& run : other.runs_) runs_.push_back(std::make_unique<CLEDRun>(*run));
}

CLEDRuns::~CLEDRuns() { Clear(); }

std::unique_ptr<CLEDRuns> CLEDRuns::CloneRuns(bool keepEmpty, bool selectedOnly) const {
  auto copy = std::make_unique<CLEDRuns>();
  for (const auto& run : runs_) {
    if (selectedOnly && !run->AreAllModulesSelected()) continue;
    auto runCopy = std::make_unique<CLEDRun>(*run);
    // Takes the copy only if it qualifies; a refused copy is freed at the end of this pass.
    copy->AppendValidRun(runCopy);
  }
  if (copy->GetCount() == 0 && !keepEmpty) return nullptr;
  return copy;
}

std::unique_ptr<CLEDRuns> CLEDRuns::Clone(bool keepEmpty) const {
  return CloneRuns(keepEmpty, false);
}

std::unique_ptr<CLEDRuns> CLEDRuns::CloneSelectedRuns() const { return CloneRuns(false, true); }

CLEDRun& CLEDRuns::AddRun(std::unique_ptr<CLEDRun> run) {
  if (!run) run = std::make_unique<CLEDRun>();
  runs_.push_back(std::move(run));
  return *runs_.back();
}

bool CLEDRuns::AppendValidRun(std::unique_ptr<CLEDRun>& run) {
  if (!run || !run->IsValid() || (run->GetPointCount() == 0 && run->GetModuleCount() == 0))
    return false;
  runs_.push_back(std::move(run));
  return true;
}

// Only the runs go; the source path, its flags and the threshold stay.
void CLEDRuns::Clear() {
  if (!runs_.empty()) TraceMsg("Clearing runs");
  DeleteAll();
}

CLEDRun* CLEDRuns::GetAt(int i) const {
  if (i < 0 || i >= GetCount()) return nullptr;
  return runs_[static_cast<std::size_t>(i)].get();
}

int CLEDRuns::IndexOf(const CLEDRun* run) const {
  if (!run) return -1;
  for (std::size_t i = 0; i < runs_.size(); ++i)
    if (runs_[i].get() == run) return static_cast<int>(i);
  return -1;
}

CLEDRun* CLEDRuns::FindRunOf(const CLEDModule* module) const {
  if (!module) return nullptr;
  for (const auto& run : runs_)
    if (run->ContainsModule(module)) return run.get();
  return nullptr;
}

void CLEDRuns::DeleteRun(const CLEDRun* run) { (void)RemoveRun(run); }

std::unique_ptr<CLEDRun> CLEDRuns::RemoveRun(const CLEDRun* run) {
  const int i = IndexOf(run);
  if (i < 0) return nullptr;
  auto at = runs_.begin() + i;
  // Moving the pointer out first leaves a null slot, so erase deletes no run. Later runs drop one
  // index.
  std::unique_ptr<CLEDRun> removed = std::move(*at);
  runs_.erase(at);
  return removed;
}

std::unique_ptr<CLEDModule> CLEDRuns::RemoveModule(const CLEDModule* module,
                                                   CLEDModule** previous) {
  CLEDRun* run = FindRunOf(module);
  if (!run) return nullptr;
  const int i = run->IndexOfModule(module);
  // For a module at index 3 this gives module 2. Nothing is written for a first module or one not
  // found, so the caller must set the pointer beforehand.
  if (i > 0 && previous) *previous = run->GetModule(i - 1);
  return run->RemoveModuleAt(i);
}

void CLEDRuns::TakeRunsFrom(CLEDRuns& other, float dx, float dy) {
  // Appending to the list being walked would invalidate the loop.
  if (&other == this) return;
  for (auto& run : other.runs_) {
    if (dx != 0 || dy != 0) run->Offset(dx, dy);
    runs_.push_back(std::move(run));
  }
  // The slots are null after the moves, and other methods dereference slots without a check, so
  // they must go.
  other.runs_.clear();
}

// ---- Modules over all runs.

int CLEDRuns::GetModuleCount() const {
  int count = 0;
  for (const auto& run : runs_) count += run->GetModuleCount();
  return count;
}

float CLEDRuns::GetTotalWatts() const {
  float watts = 0;
  for (const auto& run : runs_) watts += run->GetTotalWatts();
  return watts;
}

// The runs still own these modules; a pointer dangles once its module is deleted.
CLEDModulePtrList CLEDRuns::GetModuleList() const {
  CLEDModulePtrList list;
  list.reserve(static_cast<std::size_t>(GetModuleCount()));
  for (const auto& run : runs_)
    for (const auto& m : run->Modules) list.push_back(m.get());
  return list;
}

int CLEDRuns::CollectModules(CLEDModulePtrList& out, bool clearStart) {
  for (auto& run : runs_) run->CollectModules(out, clearStart);
  return GetCount();
}

int CLEDRuns::SetModulesSelected(bool on) {
  for (auto& run : runs_) run->SetModulesSelected(on);
  return GetCount();
}

void CLEDRuns::SelectOnly(CLEDModule* module) {
  ClearModuleSelection();
  if (module && ContainsModule(module)) module->SetSelected(true);
}

int CLEDRuns::ClearModuleSelection() { return ChangeModuleFlags(LED_MOD_SELECTED, false); }

int CLEDRuns::ChangeModuleFlags(DWORD mask, bool on) {
  for (auto& run : runs_) run->ChangeModuleFlags(mask, on);
  return GetCount();
}

int CLEDRuns::MarkStartModules(bool clearOthers) {
  for (auto& run : runs_) run->MarkStartModule(clearOthers);
  return GetCount();
}

// The links are raw pointers, so they must be set again after runs are copied.
int CLEDRuns::SetModuleRuns() {
  for (auto& run : runs_)
    for (auto& m : run->Modules) m->Run = run.get();
  return GetCount();
}

int CLEDRuns::SetGraphic(CGraphic* graphic) {
  for (auto& run : runs_) run->Graphic = graphic;
  return GetCount();
}

int CLEDRuns::Offset(float dx, float dy) {
  for (auto& run : runs_) run->Offset(dx, dy);
  return GetCount();
}

int CLEDRuns::Offset(CLEDRuns* runs, float dx, float dy) { return runs ? runs->Offset(dx, dy) : 0; }

int CLEDRuns::NumberRuns() {
  // Runs without modules use up no number and keep the one they had: module counts 4, 0, 2 give 1,
  // unchanged, 2.
  LONG number = 0;
  for (auto& run : runs_)
    if (run->GetModuleCount() > 0) run->SetNumber(++number);
  return GetCount();
}

bool CLEDRuns::GetFirstModuleRecord(CLEDModule& out) const {
  for (const auto& run : runs_)
    if (run->GetFirstModuleRecord(out)) return true;
  return false;
}

bool CLEDRuns::GetLeadModuleType(CLEDModule& out) const {
  CLEDModuleList types;
  for (const auto& run : runs_)
    for (const auto& m : run->Modules) m->AddIfNew(types);
  if (types.empty()) return true;
  // Sorts by descending SortKey, so the front entry has the greatest key, and stability lets the
  // earlier entry win a tie: keys 2, 5, 5 pick the first 5.
  std::stable_sort(
      types.begin(), types.end(),
      [](const CLEDModuleItem& a, const CLEDModuleItem& b) { return a.SortKey > b.SortKey; });
  out.Assign(types.front().Module);
  return true;
}
