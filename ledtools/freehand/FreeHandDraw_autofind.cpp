// CRudevUvedTool: the target luminance search. Each trial repopulates the
// letter with its last strategy and measures it; the spacing shrinks by 2 %
// a trial while the letter is too dark and grows by 5 % while it is too
// bright, a row is added or removed when the spacing leaves the module's
// limits, and the no-change limits (10 brighter, 20 darker trials) and the
// restart rules bound the work. The trials run in the tool's busy scope
// with the redraws off; a cancel is taken between trials, so the letter
// always holds a complete population.
#include <cmath>
#include <cstring>
#include <ctime>
#include <string>

#include "core/AppMessageBox.h"
#include "core/DeveloperMode.h"
#include "core/FormatText.h"
#include "core/Units.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/DeveloperLog.h"
#include "core/logs/LogTab.h"
#include "core/undo/UndoGroups.h"
#include "editor/BasePartEditor.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/PTRatioTable.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/PopulateBusyScope.h"
#include "platform/dialogs/MessageBox.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr double kMMToInches = 0.03937008;
constexpr double kBendAngle = 0.7853981635;
constexpr const char* kSourceFile = "FreeHandDraw.cpp";

void DevLog(const char* file, const std::string& text) {
  WriteDeveloperLog(file, text.c_str(), "at", false);
}

// Both limits count as inside. With a target of 200, a result of 188 gives 0.94 and is outside,
// while 192 gives 0.96 and passes. The search uses this to stay quiet about a near miss.
bool Outside5Percent(double ratio) { return ratio < 0.95 || ratio > 1.05; }

void Inform(const std::string& text) {
  AppMessageBox(text.c_str(), nullptr, MB_OK | MB_ICONINFORMATION);
}

// NoRedraw for the duration of the search, whichever way it ends.
struct NoRedrawScope {
  // Keeps a reference to the caller's flag, so the flag must outlive the scope. The destructor
  // puts back the earlier value instead of 0, so a flag that was already set stays set afterwards.
  explicit NoRedrawScope(BYTE& flag) : flag_(flag), old_(flag) { flag_ = 1; }
  ~NoRedrawScope() { flag_ = old_; }
  BYTE& flag_;
  BYTE old_;
};

}  // namespace

// The grid test comes first, so an active grid wins over m_LastStrategy. Strategy 1 gives the
// symmetrical fill, and every other value falls through to the round one, which starts from the
// current node if that is valid and from MagNode() otherwise.
void CRudevUvedTool::RepopulateLetter() {
  if (!m_pLetter) return;
  const DWORD flags =
      kPopFiltering | kPopDepthChecked | (Globals.PFAutoJoin != 0 ? kPopAutoJoin : 0);
  m_ThinStrokePoints.clear();
  if (IsGridActive())
    PopulateLetter_Grid(MagNode(), 1, flags);
  else if (m_LastStrategy == 1)
    PopulateLetter_Symmetrical(kBendAngle, flags, 1, false);
  else
    PopulateLetter_Round(m_CurrentNodeValid ? m_CurrentNode : MagNode(), 1, flags);
}

// Runs one search as a single action group and refreshes the display afterwards. The command is
// logged before the guard, so a call refused for want of a letter or because the tool is busy
// still appears in the activity log.
void CRudevUvedTool::FindTargetCmd() {
  CActivityLog::Global().LogCommand("IDPB_RUDEVUVED_FIND_TARGET");
  if (!m_pLetter || m_BusyCount > 0) return;
  // AutoFindCMD2 returns at once while this count is above zero and does not reset it itself.
  // Without this line a second command would do nothing.
  m_AutoFindCount = 0;
  StartActionGroup("Find Target", __LINE__, kSourceFile);
  AutoFindCMD2();
  StopActionGroup(__LINE__, kSourceFile, false);
  // The search has restored m_NoRedraw by now, so the updates and the redraw below run with the
  // flag at its former value.
  for (int i = 0; i < m_Letters.GetSize(); ++i)
    if (CGraphic* letter = m_Letters.GetAt(i)->GetAsPart()) letter->Update(0, 0);
  Redraw();
  RefreshLetterStats();
  UpdatePropBar();
}

// Returns 1 only when a search has already been counted since the last reset. A refusal, a cancel
// and a finished search all return 0, so the result does not tell whether the target was reached.
int CRudevUvedTool::AutoFindCMD2() {
  if (m_AutoFindCount > 0) return 1;
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  if (!bar || !m_pLetter || !bar->GetSelectedFace()) return 0;
  CGraphic* letter = m_pLetter;
  const CLEDModule* barModule = bar->GetBarModule();
  const CLEDModule& module = barModule ? *barModule : m_Module;
  // The semicolon is part of the match, so a longer code that merely begins with the same letters
  // does not switch this mode on. Sidelight modules skip the row logic in both loops and vary the
  // module spacing alone.
  const bool sideLight = std::strstr(module.Codes, "SIDELIGHT;") != nullptr;
  const bool parallel = m_ParallelMode != 0;
  // The bar gives the depth in inches and the ratio table is asked in millimetres: 5 inches become
  // 127 mm.
  const float depthMM = bar->GetCanDepth() * 25.4f;
  std::string name;
  letter->GetFullName(name);
  if (IsDeveloperMode()) {
    char when[64] = {};
    const std::time_t now = std::time(nullptr);
    std::strftime(when, sizeof when, "%c", std::localtime(&now));
    DevLog("cdm2.log",
           FormatTemp("\nAutoFindCMD2() start at %s for object '%s' using font %s at size %.3f x "
                      "%.3f, module %s, can depth %f",
                      when, name.c_str(), letter->FontFileName,
                      static_cast<double>(m_LetterBounds.right - m_LetterBounds.left),
                      static_cast<double>(m_LetterBounds.top - m_LetterBounds.bottom),
                      module.Part_Number, static_cast<double>(bar->GetCanDepth())));
  }
  NoRedrawScope noRedraw(m_NoRedraw);

  // The ratio of this module; the range found is this module's alone.
  float low = 0, high = 0;
  const double ptRatio = CPTRatioTable::Shared().Lookup(module.Part_Number, depthMM, &low, &high);
  bar->SetPTRatio(static_cast<float>(ptRatio));
  // A ratio of 0 would make the largest row gap 0, so the search is refused here, before the count
  // is raised or the letter touched. Sidelight modules go on, because their loops do not stop on
  // the row gap.
  if (ptRatio == 0 && !sideLight) {
    Inform(FormatTemp("Module %s is not supported with can depth of %f mm", module.Part_Number,
                      static_cast<double>(depthMM)));
    return 0;
  }
  // The largest row gap that still gives even coverage, in inches like the bar's values. A ratio
  // of 1.2 at 127 mm gives 152.4 mm, or about 6.0 inches.
  const double maxRowGap = ptRatio * depthMM * kMMToInches;
  ++m_AutoFindCount;
  DevLog("cdm2.log",
         FormatTemp("\nCalcCDM2: maxRowGap: %.3f (%.3f mm)", maxRowGap, maxRowGap / kMMToInches));

  // The opening values are the first best. They are read before the estimate below can add a row,
  // so a search in which no trial comes closer ends by putting them back.
  double bestClearance = bar->GetClearance();
  double bestSpacing = bar->GetSpacing();
  double bestRuns = bar->GetRunCount();
  double bestRunGap = bar->GetRunGap();
  double cur = bar->CalcLuminance(letter, false);
  const double target = bar->GetTargetCDM2();
  letter->LEDParams.Luminance[1] = static_cast<float>(target);
  double bestDiff = std::fabs(cur - target);
  double best = cur;
  double last = cur;
  LogTabDebugPrintf("finding target cd/m2: %.0f\r\n", target);

  // Asked before the busy scope opens and before any row is added, so any answer but Yes leaves
  // the modules in the letter as they were.
  if (target > Globals.MaxCDM2 &&
      AppMessageBox(FormatTemp("Are you sure you want to use a cd/m2 of %.0f?", target), nullptr,
                    MB_YESNO | MB_ICONQUESTION) != IDYES)
    return 0;

  // Adds a row that shares the stroke with the others, when the stroke
  // holds it: rows closer than a module's width would lay their modules
  // over each other, so such a row is not added and the bar keeps its rows.
  const auto addRow = [&] {
    const float clearance = bar->GetClearance();
    const float runGap = bar->GetRunGap();
    const float count = bar->GetRunCount();
    bar->SetRunCount(count + 1);
    // The gap is read after the new count is set, because the bar derives it from the count. With
    // modules 0.5 wide, a gap of 0.5 is accepted and one of 0.45 is refused.
    if (bar->GetRunGap() >= module.Width) return true;
    // The count goes back first, since setting it changes the clearance and the run gap. Restoring
    // those two before it would let them be overwritten.
    bar->SetRunCount(count);
    bar->SetClearance(clearance);
    bar->SetRunGap(runGap);
    DevLog("cdm2.log", FormatTemp("** CANNOT increase run count to %d: the stroke holds no more rows",
                                  static_cast<int>(count) + 1));
    return false;
  };

  // A first estimate of the rows the target needs.
  CLEDRuns* runs = letter->LEDParams.Runs;
  const int modules = runs ? runs->GetModuleCount() : 0;
  const int firstRow = runs && runs->GetCount() > 0 ? CLEDRun::GetModuleCount(runs->GetAt(0)) : 0;
  // Guards the divisions below: an empty letter, an empty first row or a zero luminance skips the
  // estimate.
  if (modules > 0 && cur > 0 && firstRow > 0) {
    // Assumes that each module adds the same light. If 50 modules give 100 and the target is 300,
    // each gives 2, so 150 are needed; the 100 missing ones at 25 per row make 4 rows. Being above
    // 2, that adds one row, not four, and the loops find the rest. This row is not counted in
    // rowsAdded, so the darker loop may still take it away.
    const double perModule = cur / modules;
    const int targetModules = static_cast<int>(target / perModule);
    const double rowsToAdd = static_cast<double>(targetModules - modules) / firstRow;
    // The extra row shares the stroke with the others, as a row the search
    // adds does: the clearance and run gap follow the new count, so the
    // rows never end up on top of each other.
    if (rowsToAdd > 2 && !sideLight) addRow();
    DevLog("cdm2.log", FormatTemp("rows to add: %f (mods to add %d / modules per row %d)",
                                  rowsToAdd, targetModules - modules, firstRow));
    DevLog("cdm2.log", FormatTemp("first cdm2 %f  targetCDM2 %f, target module count %d", cur,
                                  target, targetModules));
  }

  const float maxCC = module.GetMaxCenterToCenter();
  // The smallest pitch for sidelight modules: the module's length plus 20 mm, converted to inches.
  const double minPitch = module.GetLength() + 20 * kMMToInches;
  PopulateBusyScope busy(*this);
  // The trial count tells the end of the search whether the letter was rebuilt at all. The cancel
  // flag is cleared so that an earlier cancel does not stop this search.
  m_AutoFindTrials = 0;
  m_CancelDuringTrial = 0;
  int passes = 0, brighterPasses = 0, darkerPasses = 0, rowsAdded = 0, rowsRemoved = 0;
  int tooWideCount = 0;
  double tooWide = 0;
  bool shown = false;
  bool cancelled = false;
  // The letter was still too dark when the stroke could hold no more rows.
  bool stroked = false;
  // A cancel pressed during a trial waits for the trial's end.
  const auto cancelAsked = [&] {
    // The answer is latched: once a cancel is seen, polling stops and both the inner and the outer
    // loop end on it.
    if (!cancelled) cancelled = PollCancel() || m_CancelDuringTrial != 0;
    return cancelled;
  };
  // Rebuilds the letter from the bar's present values and measures it. The inlines are made for
  // the current run count before the old modules are deleted and the new ones placed, so the bar
  // must be fully set before this is called.
  const auto repopulate = [&] {
    ParallelLines.clear();
    CreateInlines(static_cast<int>(bar->GetRunCount()), false);
    // Held over both the deletion and the refill, since between them the letter has no complete
    // population.
    m_DeferCancel = 1;
    DeleteAllCmd();
    RepopulateLetter();
    m_DeferCancel = 0;
    ++m_AutoFindTrials;
    // Saved before the new measurement, so that comparing cur with last tells whether this trial
    // changed anything.
    last = cur;
    cur = bar->CalcLuminance(letter, false);
  };
  const auto trial = [&] {
    // The stroke circle follows the run gap, so it is set after the caller has changed the gap and
    // before the letter is filled.
    bar->SetStrokeCircle(bar->GetRunGap());
    repopulate();
  };
  // Stores what the bar reports, not what was asked of it, because the bar may hold a spacing
  // other than the one set.
  const auto takeBest = [&](const char* label) {
    best = cur;
    bestDiff = std::fabs(cur - target);
    bestClearance = bar->GetClearance();
    bestRunGap = bar->GetRunGap();
    bestRuns = bar->GetRunCount();
    bestSpacing = bar->GetSpacing();
    DevLog("cdm2.log",
           FormatTemp("%s: best cmd2: %f (target %f), diff %f", label, best, target, bestDiff));
  };

  bool restart = true;
  // A pass repeats only after the run count has changed. Rows are not removed once the loops have
  // added one, nor added once one was removed, so the search cannot swing for ever between, say, 3
  // rows that are too dark and 4 that are too bright.
  while (restart && !cancelAsked()) {
    restart = false;
    ++passes;
    bar->SetSpacing(maxCC);
    DevLog("cdm2-core.log",
           FormatTemp("%2d: mod %6.3f  row %6.3f  cl %6.3f  rc %.0f", passes,
                      static_cast<double>(bar->GetSpacing()), static_cast<double>(bar->GetRunGap()),
                      static_cast<double>(bar->GetClearance()),
                      static_cast<double>(bar->GetRunCount())));
    // The direction comes from the last measured population, not from the spacing just set. An
    // exact match takes the else branch, where the loop does not run.
    if (target > cur) {
      int noChange = 0;
      while (target > cur && !cancelAsked()) {
        ++brighterPasses;
        const float before = bar->GetSpacing();
        const float spacing = before * 0.98f;
        // Tested before the new spacing is set, so the bar keeps the last pitch that was allowed.
        if (sideLight && minPitch > spacing) {
          Inform(
              "Minimum module pitch has been reached for this sidelight module. Two rows are "
              "now required, but not yet implemented.");
          shown = true;
          break;
        }
        bar->SetSpacing(spacing);
        const float v = sideLight ? letter->LEDParams.RunGap : spacing;
        // In parallel mode the rows close up together with the modules: a spacing of 3.92 gives a
        // run gap of 3.92 and a clearance of 1.96.
        if (!sideLight && parallel) {
          bar->SetClearance(v / 2);
          bar->SetRunGap(v);
        }
        // Below half the maximum spacing, another row is tried instead of closer modules. From a
        // maximum of 4.0, 35 steps of 2 % lead to about 1.97, so the next step adds the row,
        // provided the bar keeps each value as set.
        if (!sideLight && !parallel && maxCC / 2 > before) {
          if (rowsRemoved != 0) {
            DevLog("cdm2.log",
                   FormatTemp("** CANNOT increase run count to %d because we've already REMOVED "
                              "rows",
                              static_cast<int>(bar->GetRunCount()) + 1));
            break;
          }
          if (!addRow()) {
            stroked = true;
            break;
          }
          ++rowsAdded;
          // The new row starts again at the widest spacing. This population is measured to choose
          // the direction of the next pass and is not offered as a best value.
          bar->SetSpacing(maxCC);
          repopulate();
          DevLog("cdm2.log", FormatTemp("*** less dense: run count increased to %d, STARTING LOOP "
                                        "OVER",
                                        static_cast<int>(bar->GetRunCount())));
          restart = true;
          break;
        }
        trial();
        const double diff = std::fabs(cur - target);
        if (diff != 0 && diff < bestDiff) takeBest("BRIGHTER");
        // Only trials in succession with exactly the same luminance count; any change starts the
        // count again.
        if (cur == last) {
          if (++noChange >= 10) {
            DevLog("cdm2.log", FormatTemp("more dense/brighter: No change, stopping, noChangePass "
                                          "%d >= noChangePassesAllowed %d",
                                          noChange, 10));
            break;
          }
        } else {
          noChange = 0;
        }
      }
    } else {
      int noChange = 0;
      // Row gap divided by module spacing in parallel mode. It stays at 1 until the bar stops
      // widening the spacing, and then grows by a tenth per trial.
      double rowFactor = 1;
      double maxedSpacing = 0;
      while (target < cur && !cancelAsked()) {
        ++darkerPasses;
        const float old = bar->GetSpacing();
        if (sideLight && maxCC <= old) {
          DevLog("cdm2.log", "sideLightMode: module spacing maxed out, stopping");
          break;
        }
        const float spacing = old * 1.05f;
        bar->SetSpacing(spacing);
        const double rowGap = rowFactor * spacing;
        // The counter rises only when the gap is too wide, and it is kept across passes. With a
        // limit of 6.0, gaps of 6.1 and 6.4 are still tried and 6.7 stops the loop.
        if (!sideLight && maxRowGap < rowGap && ++tooWideCount >= 3) {
          DevLog("cdm2.log", FormatTemp("BREAK: more dense/brighter: rowGap %.3f > maxRowGap %.3f",
                                        rowGap, maxRowGap));
          if (Outside5Percent(cur / target)) {
            Inform(
                FormatTemp("Your cd/m2 target will NOT result in even coverage with the "
                           "selected module and can depth.\r\n\r\nUse another module or a "
                           "deeper can. \r\n\r\nThe lowest valid cd/m2 was %.0f",
                           best));
            shown = true;
          }
          break;
        }
        if (!sideLight && parallel) {
          // Applies once the spacing has stuck. At 4.0 with a ratio of 1.2 the limit is 4.8: the
          // next gap, 1.1 * 4.2 = 4.62, is tried, and the one after, 1.21 * 4.2 = 5.08, ends the
          // loop.
          if (maxedSpacing > 0 && maxedSpacing * ptRatio < rowGap) {
            if (Outside5Percent(cur / target)) {
              Inform(
                  FormatTemp("The row spacing has reached the maximum allowed for this can "
                             "depth.\r\n\r\nThe target cd/m2 is %.1f and %.1f was reached.",
                             target, cur));
              shown = true;
            }
            DevLog("cdm2.log", "max row gap exceeded, stopping");
            break;
          }
          bar->SetClearance(static_cast<float>(rowGap / 2));
          bar->SetRunGap(static_cast<float>(rowGap));
        }
        // A row goes only when the spacing has reached its maximum, with 0.001 allowed for float
        // rounding, and more than one row is left, so the count does not drop below 1 here. If
        // rows were added earlier, the loop ends without a restart.
        if (!sideLight && !parallel && bar->GetRunCount() > 1 && maxCC - 0.001f <= old) {
          if (rowsAdded != 0) {
            DevLog("cdm2.log",
                   FormatTemp("** CANNOT reduce run count to %d because we've already ADDED rows",
                              static_cast<int>(bar->GetRunCount()) - 1));
          } else {
            bar->SetRunCount(bar->GetRunCount() - 1);
            ++rowsRemoved;
            repopulate();
            DevLog("cdm2.log", FormatTemp("** less dense: run count reduced to %d, STARTING LOOP "
                                          "OVER",
                                          static_cast<int>(bar->GetRunCount())));
            restart = true;
          }
          break;
        }
        trial();
        if (IsDeveloperMode()) Redraw();
        const double diff = std::fabs(cur - target);
        if (diff != 0 && diff < bestDiff) {
          // A closer result counts as best only if its row gap is within the limit; a single row
          // has no neighbour to keep a gap to. Otherwise its luminance is just remembered for the
          // closing message, and the usable best stays.
          if (maxRowGap >= bar->GetRunGap() || bar->GetRunCount() <= 1)
            takeBest("DARKER");
          else
            tooWide = cur;
        }
        const float readBack = bar->GetSpacing();
        // Equal values mean the bar did not accept the 5 % increase. From here only the rows move
        // apart, and the continue skips the no-change count, leaving the row gap limits to end the
        // loop.
        if (!sideLight && parallel && readBack == old) {
          maxedSpacing = old;
          rowFactor *= 1.1;
          DevLog("cdm2.log", FormatTemp("less dense: linear spacing maxed out at %.4f - just "
                                        "increasing row spacing now",
                                        static_cast<double>(old)));
          continue;
        }
        if (!sideLight && !parallel && bar->GetRunCount() <= 1 && maxCC <= old) {
          DevLog("cdm2.log", "less dense: single run, spacing maxed out, no more can be done");
          break;
        }
        if (!sideLight && parallel && bar->GetRunCount() <= 1) {
          DevLog("cdm2.log", "less dense: single run parallel mode, stopping");
          break;
        }
        if (cur == last) {
          if (++noChange >= 20) break;
        } else {
          noChange = 0;
        }
      }
      if (parallel && maxRowGap < bestRunGap && Outside5Percent(best / target) && !shown) {
        Inform(
            FormatTemp("The row spacing has reached the maximum allowed for this can "
                       "depth.\r\n\r\nThe target cd/m2 is %.1f and %.1f was reached.",
                       target, cur));
        shown = true;
      }
    }
  }
  // The search ends with its best trial; the info bar says why it stopped
  // short, without a box that would hold the letter's redraw.
  if (stroked && !shown && Outside5Percent(best / target))
    InfoBarPrintfAlways("The brightness target cannot be reached: the stroke holds no more rows "
                        "of this module. The target cd/m2 is %.1f and %.1f was reached.",
                        target, best);
  // With one row left there is nothing more to remove. For a target of 200, a best of 230 is
  // reported, while 215 is within the 10 % allowed.
  if (!parallel && bestRuns == 1 && best / target > 1.1) {
    Inform(
        FormatTemp("The brightness target cannot be reached and maintain even "
                   "coverage.\r\n\r\nThe target cd/m2 is %.1f and %.1f was reached.",
                   target, best));
    shown = true;
  }
  // Zero means that no closer trial was turned down for its row gap.
  if (!shown && tooWide != 0)
    Inform(
        FormatTemp("A cd/m2 of %.0f was reached, but the row gap was too large and can't be "
                   "used.\r\n\r\nThe best usable cd/m2 is %.0f",
                   tooWide, best));
  DevLog(
      "find-cdm2-summary.log",
      FormatTemp("    Completed with CD/m2 of %f, clearance %f, row spacing %f, run count %.0f:  "
                 "%d passes, %d more dense passes, %d less dense passes",
                 best, bestClearance, bestRunGap, bestRuns, passes, brighterPasses, darkerPasses));
  LogTabDebugPrintf("best cd/m2 is: %.0f (%s)\r\n", best,
                    FormatLengthWithUnit(bestSpacing, -1, true));
  // A cancelled search keeps the letter as its last complete trial left it.
  if (cancelled) return 0;
  // The letter ends populated with the best values (unless it already
  // holds them).
  const bool same = bar->GetClearance() == static_cast<float>(bestClearance) &&
                    bar->GetRunGap() == static_cast<float>(bestRunGap) &&
                    bar->GetRunCount() == static_cast<float>(bestRuns) &&
                    bar->GetSpacing() == static_cast<float>(bestSpacing) && cur == best;
  // The comparison above was made before these calls change the bar, and in float, as the bar's
  // values are. A best value of 0 is not written, so the bar keeps its own.
  if (bestClearance != 0) bar->SetClearance(static_cast<float>(bestClearance));
  if (bestRunGap != 0) bar->SetRunGap(static_cast<float>(bestRunGap));
  if (bestRuns != 0) bar->SetRuns(static_cast<int>(bestRuns));
  if (bestSpacing != 0) bar->SetSpacing(static_cast<float>(bestSpacing));
  DevLog("cdm2.log",
         FormatTemp("\nDONE - bestClearance %f, bestRowSpacing %f, bestModuleSpacing %f",
                    bestClearance, bestRunGap, bestSpacing));
  // Without a trial the letter was not rebuilt, so there is nothing to put back. The comparison
  // also requires cur to equal best, because matching bar values alone do not show that the last
  // population was the best one.
  if (!same && m_AutoFindTrials > 0) {
    ParallelLines.clear();
    CreateInlines(static_cast<int>(bar->GetRunCount()), false);
    // The same protection as in a trial, for the final fill. The letter is not measured again, so
    // the figures logged above are those of the best trial.
    m_DeferCancel = 1;
    DeleteAllCmd();
    RepopulateLetter();
    m_DeferCancel = 0;
  }
  return 0;
}
