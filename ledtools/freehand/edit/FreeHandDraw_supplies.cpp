// Runs of the freehand LED tool on power supplies (placing a supply,
// attaching and detaching runs, splitting the selected modules off into
// runs of their own on the current supply), deleting a run, undoing the
// last one-click run, and filtering overlapping modules out of a letter.
#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_set>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/logs/ActivityLog.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/ActionHistory.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "led/actions/ChangeRunsPSAction.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/powersupplies/LEDPSList.h"
#include "led/powersupplies/PowerSupplyUpdate.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/edit/LEDPowerSupplyTool.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/PowerSupplyPlacer.h"
#include "ledtools/freehand/ReplaceModulesActionPF_DiskBased.h"
#include "platform/dialogs/MessageBox.h"
#include "services/resources/ResourceStrings.h"

namespace {

// Moves runs on and off power supplies, removes runs, and thins out overlapping modules, working
// on the tool's current letter or on every LED letter of the layout. The supply commands share one
// pattern: find the supply through the editor, create an undo action, change the runs, commit,
// then re-evaluate the supplies. Because the tool keeps raw pointers to the current run, the
// current module and the selected modules, code that removes or regroups modules has to clear or
// look up these pointers again. ApplyFiltering decides which module of an overlapping pair goes,
// and FindOverlappingModule supplies the pairs.
constexpr const char* kSourceFile = "FreeHandDraw_supplies.cpp";

// A module for which this holds is never the one ApplyFiltering takes out, in either of its modes;
// it can still cause a neighbour to be removed.
bool IsProtected(const CLEDModule* m) { return m->HasFlags(LED_MOD_SERIF | LED_MOD_DONT_FILTER); }

// Half the diagonal of the module's body scaled by the factors: no outline
// of it reaches farther from its centre.
double Reach(const CLEDModule& m, float fx, float fy) {
  // Factors below 1 count as 1, so the estimate never falls short of the real body. With Length 3,
  // Width 4 and both factors 0.5 the result is 0.5 * hypot(3, 4) = 2.5.
  return 0.5 * std::hypot(m.Length * std::max(fx, 1.0f), m.Width * std::max(fy, 1.0f));
}

}  // namespace

// The cast yields null for a null editor as well as for one that is not a part editor, so callers
// need to test only the returned graphic.
CGraphic* CRudevUvedTool::CurrentPowerSupply() {
  auto* parts = dynamic_cast<CPartEditor*>(m_pEditor);
  return parts ? GetSelectedPowerSupplyGraphic(*parts) : nullptr;
}

void CRudevUvedTool::UpdateSupplies(bool statistics) {
  if (auto* parts = dynamic_cast<CPartEditor*>(m_pEditor))
    UpdateAllPowerSupplies(*parts, statistics);
}

void CRudevUvedTool::SelectCurrentPowerSupply() {
  if (auto* parts = dynamic_cast<CPartEditor*>(m_pEditor))
    SelectPowerSupplyGraphic(*parts, GetSelectedPowerSupplyGraphic(*parts));
}

// Needs a current letter, the supply list and a part editor, and returns silently without them. A
// list entry with zero watts counts as no valid supply and brings up the warning. The interactive
// placement starts only once the graphic has been created.
void CRudevUvedTool::AddPowerSupply() {
  CActivityLog::Global().AddEntry(4, "CRudevUvedTool::AddPowerSupply", __LINE__, "");
  CLEDPSList* list = GetLEDPSList();
  auto* parts = dynamic_cast<CPartEditor*>(m_pEditor);
  if (!m_pLetter || !list || !parts) return;
  CLEDPowerSupply record;
  if (!list->GetSelectedPowerSupply(&record) || record.Watts == 0) {
    AppMessageBox(GetResString(kStrNoValidPowerSupply), nullptr, MB_OK | MB_ICONWARNING);
    return;
  }
  if (CGraphic* supply = CreatePowerSupplyGraphic(*parts, record, m_pLetter))
    StartPowerSupplyPlacer(*parts, supply);
}

// Collects the LED graphics afresh into m_LEDGraphics and returns those that are parts. Callers
// that go on to read m_LEDGraphics directly rely on this refill.
std::vector<CGraphic*> CRudevUvedTool::LEDLettersOfLayout() {
  CollectLEDGraphics();
  std::vector<CGraphic*> letters;
  for (int i = 0; i < m_LEDGraphics.GetSize(); ++i)
    if (CGraphic* g = CBaseGraphic::GetAsPartSafe(m_LEDGraphics.GetAt(i))) letters.push_back(g);
  // The current letter may be missing from the collected graphics; it is added only then, so it is
  // not processed twice.
  if (m_pLetter && std::find(letters.begin(), letters.end(), m_pLetter) == letters.end())
    letters.push_back(m_pLetter);
  return letters;
}

// Walks m_LEDGraphics as it was last collected and does not collect again, so LEDLettersOfLayout
// should have run before. The current letter is handled separately because the list may lack it;
// clearing its marks twice does no harm.
void CRudevUvedTool::ClearSelectionMarksInAllLetters() {
  for (int i = 0; i < m_LEDGraphics.GetSize(); ++i)
    if (CGraphic* g = CBaseGraphic::GetAsPartSafe(m_LEDGraphics.GetAt(i)))
      if (g->LEDParams.Runs) g->LEDParams.Runs->ClearModuleSelection();
  if (m_pLetter && m_pLetter->LEDParams.Runs) m_pLetter->LEDParams.Runs->ClearModuleSelection();
  m_Selection.clear();
  m_SelectionAux.clear();
}

// One selected module is enough to attach its whole run: with 1 of 12 modules marked, the run as
// such goes to the supply. Without withUndo neither the group nor the actions per letter are
// created. The selection marks decide which runs are taken, so they are cleared only after the
// last letter.
void CRudevUvedTool::AssignSelectedRunsToPS(CGraphic* powerSupply, bool withUndo) {
  if (!powerSupply) return;
  std::unique_ptr<CActionGroupScope> group;
  if (withUndo)
    group = std::make_unique<CActionGroupScope>("Remove Modules from PS", __LINE__, kSourceFile);
  for (CGraphic* letter : LEDLettersOfLayout()) {
    CLEDRuns* runs = letter->LEDParams.Runs;
    if (!runs) continue;
    bool any = false;
    for (int r = 0; r < runs->GetCount(); ++r)
      any = any || runs->GetAt(r)->HasModuleWithFlags(LED_MOD_SELECTED);
    // Letters without a selected module keep their runs and get no step.
    if (!any) continue;
    COVDeepAction* action = withUndo ? new COVDeepAction("Remove Modules from PS", letter, false, 0,
                                                         __LINE__, kSourceFile)
                                     : nullptr;
    for (int r = 0; r < runs->GetCount(); ++r)
      if (runs->GetAt(r)->HasModuleWithFlags(LED_MOD_SELECTED))
        runs->GetAt(r)->SetPowerSupply(powerSupply, true, false);
    if (action) action->Commit();
  }
  ClearSelectionMarksInAllLetters();
  UpdateSupplies(true);
}

// The current supply serves only as a condition here: the run is taken off whatever supply it is
// on. The links of the modules are cleared besides that of the run, since a module can be on a
// supply of its own.
void CRudevUvedTool::RemoveRunFromPS(CLEDRun* run) {
  if (!run || !m_pLetter || !CurrentPowerSupply()) return;
  auto* action = new CChangeRunsPSAction(m_pLetter);
  run->ClearModulePowerSupplies();
  run->SetPowerSupply(nullptr, true, false);
  UpdateSupplies(true);
  action->Commit();
  Repaint();
}

// Counting stops at the second hit, as the answer is then settled: with selected modules in runs
// 0, 3 and 7 the loop ends after run 3.
bool CRudevUvedTool::IsSeveralRunsSelected() const {
  const CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  if (!runs) return false;
  int found = 0;
  for (int r = 0; r < runs->GetCount() && found < 2; ++r)
    if (runs->GetAt(r)->HasModuleWithFlags(LED_MOD_SELECTED)) ++found;
  return found > 1;
}

// Splits the selected modules off into runs of their own, in the current letter only. With no
// current supply the split still takes place, and null is passed in place of the supply data.
void CRudevUvedTool::AddSelectionRectangleModulesToPowerSupply() {
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  if (!runs) return;
  auto* action = new COVDeepAction("Add Selection Rectangle Modules to Power Supply", m_pLetter,
                                   false, 0, __LINE__, kSourceFile);
  CGraphic* supply = CurrentPowerSupply();
  runs->SplitOffSelectedModules(m_pLetter, supply ? &supply->LEDParams.PowerSupply : nullptr);
  action->Commit();
  // The renumbering may have taken empty runs away.
  if (!runs->ContainsRun(m_pCurRun))
    m_pCurRun = m_pCurModule ? runs->FindRunOf(m_pCurModule) : nullptr;
  // The marks tell the split which modules to take, so they may be cleared only after it.
  runs->ClearModuleSelection();
  m_Selection.clear();
  m_SelectionAux.clear();
  UpdateSupplies(true);
  RefreshDensityDisplay();
  SelectCurrentPowerSupply();
  Repaint();
}

// The membership test comes first so that a pointer to a run the letter no longer holds is turned
// away before anything is recorded.
void CRudevUvedTool::DeleteRun(CLEDRun* run) {
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  if (!runs || !run || !runs->ContainsRun(run)) return;
  auto action =
      std::make_unique<CReplaceModulesActionPF_DiskBased>(this, m_pLetter, "Delete Run", 0);
  // The tool has to drop its pointers to the letter's modules before the run goes, or they would
  // name freed modules.
  ForgetLetterModules();
  // The reset destroys the returned run at once, so neither the run nor its modules may be used
  // from here on.
  runs->RemoveRun(run).reset();
  action.release()->Commit();
  UpdateSupplies(true);
  Redraw();
}

// Takes the supply off in two passes, first by its link and then by comparing graphic pointers,
// and deletes the graphic last. Both passes need the graphic alive, and no run should still point
// to it when it goes.
void CRudevUvedTool::RemoveCurrentPowerSupply() {
  CGraphic* supply = CurrentPowerSupply();
  if (!supply) return;
  auto* parts = dynamic_cast<CPartEditor*>(m_pEditor);
  CActionGroupScope group("Delete PS", __LINE__, kSourceFile);
  // The runs and the modules of the supply go by its link: a module moved
  // to another supply keeps that one.
  if (parts && supply->LEDParams.PowerSupply.Link.IsSet())
    RemovePowerSupplyFromAll(*parts, supply->LEDParams.PowerSupply, true);
  // A supply without a link is known to its runs by the graphic alone.
  for (CGraphic* letter : LEDLettersOfLayout()) {
    CLEDRuns* runs = letter->LEDParams.Runs;
    bool uses = false;
    for (int r = 0; runs && r < runs->GetCount(); ++r)
      uses = uses || runs->GetAt(r)->PowerSupplyGraphic == supply;
    // Letters whose runs do not refer to this graphic get no undo step.
    if (!uses) continue;
    auto* action = new COVDeepAction("Remove PS", letter, false, 0, __LINE__, kSourceFile);
    // The modules' links have to be cleared while the runs still name the supply, because this
    // comparison finds the runs; DetachPowerSupply therefore comes after the loop.
    for (int r = 0; r < runs->GetCount(); ++r)
      if (runs->GetAt(r)->PowerSupplyGraphic == supply) runs->GetAt(r)->ClearModulePowerSupplies();
    runs->DetachPowerSupply(supply);
    action->Commit();
  }
  if (parts) parts->DeleteGraphic(supply, true, true);
  group.Stop(__LINE__, kSourceFile);
  UpdateSupplies(true);
  if (auto* layout = dynamic_cast<CLayoutEditor*>(m_pEditor)) layout->SaveActiveStore(false);
  Repaint();
}

void CRudevUvedTool::ConnectLetterToPS() {
  // Without a placed supply the runs go to none; the supply, when there is
  // one, becomes the editor's selected supply in any case.
  CGraphic* supply = CurrentPowerSupply();
  SetLetterPowerSupply(supply, "Add Letter to PS");
  if (supply && m_pLetter) SelectCurrentPowerSupply();
}

void CRudevUvedTool::RemoveLetterFromPS() {
  SetLetterPowerSupply(nullptr, "Remove Letter from PS");
}

// Puts every run of the current letter on the given supply, or takes it off when supply is null.
// Each run gets an action of its own, created before its change and committed after it, and the
// group ties them together.
void CRudevUvedTool::SetLetterPowerSupply(CGraphic* supply, const char* groupName) {
  if (!m_pLetter) return;
  CLEDRuns* runs = m_pLetter->LEDParams.Runs;
  CActionGroupScope group(groupName, __LINE__, kSourceFile);
  // A letter without runs records nothing: its empty group is dropped, so
  // that Undo never undoes an unrelated step; the supplies are still
  // re-evaluated.
  group.DropIfEmpty();
  for (int r = 0; runs && r < runs->GetCount(); ++r) {
    auto* action = new CChangeRunsPSAction(m_pLetter);
    // Only detaching clears the links of the single modules first; when attaching, the run's
    // SetPowerSupply does all the work.
    if (!supply) runs->GetAt(r)->ClearModulePowerSupplies();
    runs->GetAt(r)->SetPowerSupply(supply, true, false);
    action->Commit();
  }
  group.Stop(__LINE__, kSourceFile, false);
  UpdateSupplies(true);
  Repaint();
}

// Acts only while the end mark of a one-click run is the latest action. After any later action it
// does nothing, since undoing back to the start mark would take that work along.
void CRudevUvedTool::UndoOneClickRun() {
  CActionHistory* history = CActionHistory::GetCurrent();
  CAction* last = history ? history->GetCurrentAction() : nullptr;
  if (!last || last->GetUndoInfo() != kOneClickRunEnd) return;
  if (auto* layout = dynamic_cast<CLayoutEditor*>(m_pEditor)) layout->UndoUntil(kOneClickRunStart);
}

// Returns the first overlapping module in run order, which need not be the nearest, and writes it
// to other if that is given. Every run of the letter is searched, the module's own included.
bool CRudevUvedTool::FindOverlappingModule(CLEDModule* module, float scaleX, float scaleY,
                                           bool skipEndPairs, CLEDModule** other) {
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  if (!runs || !module) return false;
  CLEDRun* own = runs->FindRunOf(module);
  const bool moduleAtEnd = own && (own->IsFirstModule(module) || own->IsLastModule(module));
  // A letter scale below 1 enlarges the reach and one above 1 leaves it alone, so the distance
  // test errs on the side of checking more pairs: a reach of 2.5 becomes 5 at scale 0.5 and stays
  // 2.5 at scale 2.
  const double reach = Reach(*module, scaleX, scaleY) / std::min(1.0f, LetterScale());
  for (int r = 0; r < runs->GetCount(); ++r) {
    const CLEDRun* run = runs->GetAt(r);
    for (int i = 0; i < run->GetModuleCount(); ++i) {
      CLEDModule* candidate = run->GetModule(i);
      if (candidate == module) continue;
      // When the module is the first or last of its run, the end modules of all runs are passed
      // over, not just those of its own run. A module that belongs to no run does not count as an
      // end.
      if (skipEndPairs && moduleAtEnd && (i == 0 || i == run->GetModuleCount() - 1)) continue;
      // Centres farther apart than both bodies reach cannot touch.
      const double far = reach + Reach(*candidate, scaleX, scaleY) / std::min(1.0f, LetterScale());
      const double dx = candidate->x - module->x;
      const double dy = candidate->y - module->y;
      // Comparing squares avoids a root. With reaches of 2.5 each and centres 3 and 4 apart, 25 is
      // not greater than 25, so the pair still gets the exact test.
      if (dx * dx + dy * dy > far * far) continue;
      if (candidate->Overlaps(*module, scaleX, scaleY) ||
          module->Overlaps(*candidate, scaleX, scaleY)) {
        if (other) *other = candidate;
        return true;
      }
    }
  }
  return false;
}

// Works in two modes. With a list of modules, the listed ones stay and the modules they overlap
// are removed; without one, all modules of the letter are walked and the walked module itself is
// the one to go. The order of the walk therefore decides which runs lose modules first. Cancelling
// ends the walk early but keeps the removals made so far, which are then renumbered and committed
// as usual.
void CRudevUvedTool::ApplyFiltering(bool withUndo, bool order, float scaleX, float scaleY,
                                    const std::vector<CLEDModule*>* modules, bool outerOnly,
                                    bool keepLongRuns, bool skipScaled, bool always) {
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  if (!runs) return;
  SetStatusText(GetResString(kStrFiltering));
  std::vector<CLEDModule*> list;
  if (modules) {
    list = *modules;
  } else {
    // Runs with fewer modules first (order: more first); the letter's own
    // run order stays as it is.
    std::vector<CLEDRun*> sorted;
    for (int r = 0; r < runs->GetCount(); ++r) sorted.push_back(runs->GetAt(r));
    std::stable_sort(sorted.begin(), sorted.end(), [](const CLEDRun* a, const CLEDRun* b) {
      return a->GetModuleCount() < b->GetModuleCount();
    });
    if (order) std::reverse(sorted.begin(), sorted.end());
    for (CLEDRun* run : sorted)
      for (int i = 0; i < run->GetModuleCount(); ++i) list.push_back(run->GetModule(i));
  }
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  const int runCount = bar ? static_cast<int>(bar->GetRunCount()) : 0;
  long threshold = 0;
  // Restricts removal to pairs whose two ordinals both reach the highest one in the list. For an
  // odd run count above 3 the next lower ordinal counts too: with 5 runs and a highest ordinal of
  // 4 the threshold is 3.
  if (outerOnly) {
    for (const CLEDModule* m : list) threshold = std::max<long>(threshold, m->inline_ordinal);
    if (runCount % 2 == 1 && runCount > 3) --threshold;
  }
  SetProgressRange(static_cast<int>(list.size()));
  // The walk holds pointers into the runs while it lets messages through:
  // meanwhile the tool's commands leave the letter alone, and removed
  // modules are kept until the walk ends so that no pointer of the list
  // names freed memory.
  ++m_BatchFlag;
  m_FilteringWalk = 1;
  m_StopRequested = 0;
  std::unique_ptr<COVDeepAction> action;
  std::vector<std::unique_ptr<CLEDModule>> removed;
  std::unordered_set<const CLEDModule*> gone;
  for (std::size_t i = 0; i < list.size(); ++i) {
    CLEDModule* module = list[i];
    SetProgressPos(static_cast<int>(i + 1));
    if (PollCancel() || m_StopRequested) break;
    // A listed module may have been removed earlier in this walk as the partner of another, or may
    // belong to no run; both are passed over.
    if (gone.count(module) || !runs->FindRunOf(module)) continue;
    CLEDModule* o1 = nullptr;
    CLEDModule* o2 = nullptr;
    const bool hit1 = FindOverlappingModule(module, 1, 1, false, &o1);
    // The first test uses the true bodies and includes run ends; this one uses the scaled bodies
    // and leaves out pairs of run ends. A true overlap takes precedence when both find something.
    const bool hit2 = !skipScaled && FindOverlappingModule(module, scaleX, scaleY, true, &o2);
    if (!hit1 && !hit2) continue;
    CLEDModule* other = hit1 ? o1 : o2;
    if (outerOnly && !(module->inline_ordinal >= threshold && other->inline_ordinal >= threshold))
      continue;
    CLEDRun* moduleRun = runs->FindRunOf(module);
    CLEDRun* otherRun = runs->FindRunOf(other);
    const bool same = moduleRun == otherRun;
    // A hit found only with the scaled bodies does not count between two modules of the same run,
    // unless always is set or the bar has exactly one run.
    if (!(always || hit1 || !same || runCount == 1)) continue;
    // Created at the first pair that gets this far, before any module is removed; a walk that
    // finds no such pair records no step.
    if (!action && withUndo)
      action = std::make_unique<COVDeepAction>("Remove Overlapping Modules", m_pLetter, false, 0,
                                               __LINE__, kSourceFile);
    CLEDModule* victim = nullptr;
    bool blocked = false;
    bool allowed = false;
    if (modules) {
      const double ratio = static_cast<double>(otherRun->GetModuleCount()) /
                           std::max(1, moduleRun->GetModuleCount());
      // Guards a run more than three times as long as the listed module's run against losing
      // modules to a merely scaled hit: 40 against 10 modules gives 4 and blocks, 30 against 10
      // gives 3 and does not. keepLongRuns switches this guard off.
      blocked = !keepLongRuns && !hit1 && ratio > 3;
      allowed =
          !IsProtected(other) && (hit1 || (other->HasFlags(LED_MOD_THIN) && IsProtected(module)));
      // A listed serif module overrides both the length guard and the need for a true overlap;
      // only the protection of the other module still saves it.
      if (module->HasFlags(LED_MOD_SERIF)) {
        blocked = false;
        allowed = !IsProtected(other);
      }
      victim = other;
    } else {
      const double ratio = static_cast<double>(moduleRun->GetModuleCount()) /
                           std::max(1, otherRun->GetModuleCount());
      // The ratio is turned round compared with the list mode because the walked module is now the
      // victim, and keepLongRuns has no say here.
      blocked = !hit1 && ratio > 3;
      allowed =
          !IsProtected(module) && (hit1 || (module->HasFlags(LED_MOD_THIN) && IsProtected(other)));
      if (other->HasFlags(LED_MOD_SERIF)) {
        blocked = false;
        allowed = !IsProtected(module);
      }
      victim = module;
    }
    if (blocked || !allowed) continue;
    CLEDRun* victimRun = runs->FindRunOf(victim);
    if (CLEDModule* next = victimRun->GetNextModule(victim)) {
      victimRun->MarkStartModule(false);
      next->ChangeFlags(LED_MOD_START, true);
    }
    // The victim leaves its run below, so the current module and both selection lists must let go
    // of it first.
    if (m_pCurModule == victim) m_pCurModule = nullptr;
    m_Selection.erase(std::remove(m_Selection.begin(), m_Selection.end(), victim),
                      m_Selection.end());
    m_SelectionAux.erase(std::remove(m_SelectionAux.begin(), m_SelectionAux.end(), victim),
                         m_SelectionAux.end());
    ForgetHoverModules();
    gone.insert(victim);
    removed.push_back(runs->RemoveModule(victim));
  }
  m_FilteringWalk = 0;
  --m_BatchFlag;
  runs->RenumberRuns();
  // The current run may have vanished in the renumbering; it is then looked up through the current
  // module, or set to null if there is none.
  if (!runs->ContainsRun(m_pCurRun))
    m_pCurRun = m_pCurModule ? runs->FindRunOf(m_pCurModule) : nullptr;
  if (action) action.release()->Commit();
  SetStatusText("");
}
