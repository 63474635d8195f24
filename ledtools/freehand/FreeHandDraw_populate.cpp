// The letter population commands of the freehand LED tool and populate-all:
// the command frame (activity log, undo group, module check, strategy,
// statistics), the can-depth check every strategy runs first, the
// per-letter bar values of populate-all, the cancel check that pumps
// messages, and the tool's small population helpers (statistics, redraw
// while busy, the memory log). Every check that can refuse a command runs
// before any module is removed, so a refused command changes nothing and
// leaves no undo step.
#include <algorithm>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/MessagePump.h"
#include "core/Units.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/DeveloperLog.h"
#include "core/logs/LogFile.h"
#include "core/logs/LogTab.h"
#include "core/undo/UndoGroups.h"
#include "editor/BasePartEditor.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/host/GraphicHost.h"
#include "led/FaceMaterial.h"
#include "led/LEDData.h"
#include "led/LEDHelpers.h"
#include "led/database/LEDDensityDB.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/layoutcache/LEDLayoutCache.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/LEDLetterQueries.h"
#include "led/stats/StatsUpdate.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/PopulateBusyScope.h"
#include "ledtools/freehand/ReplaceModulesActionPF_DiskBased.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/system/ProcessMemory.h"
#include "platform/windows/Timers.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr const char* kSourceFile = "FreeHandDraw.cpp";
// The undo groups of the letter commands (string table).
constexpr unsigned kStrPopulateAllRound = 40054;  // "Populate All - Round"
// The bar's "Stroke:" item.
constexpr int kItemStroke = 7603;
constexpr const char* kNoRunsMessage = "You must specify one or more runs to use Populate.";
constexpr double kDepthTolerance = 0.001;
// The symmetrical strategy cuts strokes at bends above this (45 degrees).
constexpr double kBendAngle = 0.7853981635;
constexpr unsigned kStrPopulateLetterSymm = 40053;  // "Populate All - Symmetrical"
constexpr int kCancelPumpCount = 11;  // dispatches up to ten messages
constexpr DWORD kFewestModulesMark = 0x20000;

bool SettingOn(const char* key, const char* fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetInt(nullptr, key, fallback) != 0
                              : std::atoi(fallback) != 0;
}

void LogCommand(const char* name) { CActivityLog::Global().LogCommand(name); }

// A user's fill of one letter that ended without any module says so and
// why, rather than leaving the letter empty without a word: without runs
// on the bar, that runs are needed; else that the module does not fit the
// letter's strokes. A cancelled fill says nothing.
void SayWhenNoModuleFits(const CGraphic* letter, CFreehandLEDBarValues* bar,
                         const CLEDModule& toolModule, bool cancelled) {
  if (!letter || cancelled) return;
  const CLEDRuns* runs = letter->LEDParams.Runs;
  if (runs && runs->GetModuleCount() > 0) return;
  if (bar && bar->GetRuns() < 1) {
    AppMessageBox(kNoRunsMessage, nullptr, MB_OK | MB_ICONWARNING);
    return;
  }
  const CLEDModule* module = bar ? bar->GetBarModule() : nullptr;
  if (!module) module = &toolModule;
  AppMessageBox(NoModuleFitsText({LEDLetterLabel(letter)}, module, NoModuleRetry::Populate).c_str(),
                nullptr, MB_ICONEXCLAMATION);
}

}  // namespace

// ---- Small helpers.

bool CRudevUvedTool::PollCancel() {
  PumpMessages(nullptr, kCancelPumpCount);
  if (m_DeferCancel) {
    if (m_CancelRequested) m_CancelDuringTrial = 1;
    m_CancelRequested = 0;
    return false;
  }
  return m_CancelRequested != 0;
}

void CRudevUvedTool::RefreshLetterStats() { RefreshLEDStatistics(); }

void CRudevUvedTool::RedrawUnlessBusy() {
  if (m_BusyCount > 0) return;
  Redraw();
}

FPOINT CRudevUvedTool::LetterToLayout(const FPOINT& point) const {
  return m_pLetter ? CBaseGraphic::GetLayoutPoint(m_pLetter, point) : point;
}

void CRudevUvedTool::LogMemoryUsage(const char* label) {
  if (!SettingOn("Globals.LogPFMemoryUsage", "1")) return;
  char when[64] = {};
  const std::time_t now = std::time(nullptr);
  std::strftime(when, sizeof when, "%c", std::localtime(&now));
  AppendToLog("memory-pf.log",
              FormatTemp("[%s] Memory used: %.2f MB: %s", when, WorkingSetBytes() / (1024.0 * 1024.0),
                         label ? label : ""));
}

int CRudevUvedTool::CanPopulate() {
  if (!m_pLetter || m_BusyCount > 0) return 0;
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  if (bar && bar->GetRuns() < 1) return 0;
  return ClearanceInline.empty() ? 0 : 1;
}

int CRudevUvedTool::RefreshStatistics() {
  if (!m_pLetter) return 0;
  RequestStatsUpdate();
  return 1;
}

// ---- Removing modules.

void CRudevUvedTool::DeleteAllModulesInAllLetters() {
  // The tool's pointers name modules that go now.
  ForgetLetterModules();
  StartActionGroup("Delete All Modules In All Letters", __LINE__, kSourceFile);
  // The tool's letters, and its current letter when the list lacks it.
  std::vector<CGraphic*> letters;
  for (int i = 0; i < m_Letters.GetSize(); ++i)
    if (CGraphic* letter = CBaseGraphic::GetAsPartSafe(m_Letters.GetAt(i)))
      letters.push_back(letter);
  if (m_pLetter && std::find(letters.begin(), letters.end(), m_pLetter) == letters.end())
    letters.push_back(m_pLetter);
  for (CGraphic* letter : letters) {
    if (!letter->LEDParams.Runs) continue;
    auto* action = new COVDeepAction("Delete All Modules", letter, false, 0, __LINE__, kSourceFile);
    letter->LEDParams.Runs->DeleteAll();
    action->Commit();
  }
  StopActionGroup(__LINE__, kSourceFile, false);
  // The current letter's slices go with its modules.
  RemoveSlices();
  OnSelectedModuleChanged(false);
  FreeRunClipboard();
  OrigClearanceInline.ClearFlags(VT_NODE_USED);
  if (m_pLetter) m_pLetter->Update(0, 0);
  Repaint();
}

void CRudevUvedTool::DeleteAllBeforePopulating() {
  const CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  const int removed = runs ? runs->GetModuleCount() : 0;
  DeleteAllCmd();
  // The letter's modules (LED Channel's, for one) go in a step of their
  // own before the population: the info bar says so, and how to get them
  // back.
  if (removed > 0)
    InfoBarPrintfAlways("Delete All Modules: the letter's %d modules were removed before it was "
                        "populated (Undo twice brings them back)",
                        removed);
}

void CRudevUvedTool::DeleteAllCmd() {
  m_IntervalStart = GetTickCount();
  // The letter's deletion as one undo step.
  DeleteAllModulesInLetter(false);
  Redraw();
  UpdateLetterRuns();
  RefreshLetterStats();
}

// ---- The can depth.

bool CRudevUvedTool::CheckCanDepth() {
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  const CLEDModule* barModule = bar ? bar->GetBarModule() : nullptr;
  const CLEDModule& module = barModule ? *barModule : m_Module;
  const float depth = bar ? bar->GetCanDepth() : (m_pLetter ? m_pLetter->LEDParams.CanDepth : 0);
  if (std::strstr(module.Codes, "SIDELIGHT;")) {
    if (bar && !bar->ConfigSideLighting(depth * 25.4f)) {
      AppMessageBox(FormatTemp("The selected sidelight module is not compatible with a stroke "
                               "width of %s and depth of %s",
                               FormatLengthWithUnit(m_StrokeWidth, -1, true),
                               FormatLengthWithUnit(depth, -1, true)),
                    nullptr, MB_OK | MB_ICONWARNING);
      return false;
    }
    return true;
  }
  float low = 0, high = 0;
  if (!GetLEDDensityDB().GetCanDepthSpan(module, low, high)) return true;
  if (depth >= low - kDepthTolerance && depth <= high + kDepthTolerance) return true;
  const std::string name = std::string(module.Module_Name) + " - " + module.Part_Number;
  const std::string range = std::string(FormatLengthWithUnit(low, -1, true)) + " - " +
                            FormatLengthWithUnit(high, -1, true);
  const std::string question = FormatTemp(
      "The module '%s' is not recommended for use with this can depth (%s). \n\nThe suggested "
      "can depth range is %s. \n\nDo you want to continue anyway?",
      name.c_str(), FormatLengthWithUnit(depth, -1, true), range.c_str());
  return AppMessageBox(question.c_str(), nullptr, MB_YESNO | MB_ICONWARNING) == IDYES;
}

// ---- The letter commands.

void CRudevUvedTool::PopulateLetterRoundCmd(bool user) {
  LogCommand("IDM_LED_POP_LETTER_ROUND_TAB");
  m_IntervalStart = GetTickCount();
  if (!m_pLetter) return;
  // Every refusal comes before the command handler's deletion.
  if (!CheckModuleSpecs() || !CheckCanDepth()) return;
  m_AutoFindCount = 0;
  DeleteAllBeforePopulating();
  StartActionGroup(GetResString(kStrPopulateAllRound), __LINE__, kSourceFile);
  m_ThinStrokePoints.clear();
  m_LastStrategy = 2;
  OnPopLetterSymm(user);
  const DWORD flags = kPopFiltering | kPopDepthChecked |
                      (SettingOn("Globals.PFAutoJoin", "1") ? kPopAutoJoin : 0);
  const MagNode start = m_CurrentNodeValid ? m_CurrentNode : MagNode();
  if (IsGridActive()) {
    PopulateLetter_Grid(start, 1, flags);
  } else {
    PopulateLetter_Round(start, 1, flags);
    if (SettingOn("Globals.FewestModulesMode", "0"))
      if (CLEDRuns* runs = m_pLetter->LEDParams.Runs) runs->ChangeModuleFlags(kFewestModulesMark, true);
  }
  if (CLEDRuns* runs = m_pLetter->LEDParams.Runs)
    for (CLEDModule* module : runs->GetModuleList()) module->InvalidateCaches();
  m_AutoFindCount = 1;
  StopActionGroup(__LINE__, kSourceFile, false);
  Redraw();
  RefreshLetterStats();
  UpdatePropBar();
  if (user) SayWhenNoModuleFits(m_pLetter, GetFreehandLEDBar(), m_Module, m_CancelRequested != 0);
}

void CRudevUvedTool::PopulateLetterSymmCmd(bool user) {
  LogCommand("IDM_LED_POP_LETTER_SYMM_TAB");
  m_IntervalStart = GetTickCount();
  if (!m_pLetter) return;
  // Every refusal comes before the command handler's deletion.
  if (!CheckModuleSpecs() || !CheckCanDepth()) return;
  m_AutoFindCount = 0;
  DeleteAllBeforePopulating();
  StartActionGroup(GetResString(kStrPopulateLetterSymm), __LINE__, kSourceFile);
  m_ThinStrokePoints.clear();
  m_LastStrategy = 1;
  OnPopLetterSymm(user);
  const DWORD flags = kPopFiltering | kPopDepthChecked |
                      (SettingOn("Globals.PFAutoJoin", "1") ? kPopAutoJoin : 0);
  if (IsGridActive())
    PopulateLetter_Grid(MagNode(), 1, flags);
  else
    PopulateLetter_Symmetrical(kBendAngle, flags, 1, false);
  if (user) {
    const CLEDRuns* runs = m_pLetter->LEDParams.Runs;
    WriteDeveloperLog("real-pop.log",
                      FormatTemp("User pop: %d modules", runs ? runs->GetModuleCount() : 0), "at",
                      false);
    WriteDeveloperLog("create-module-run-summary.log", "\n", "at", false);
    WriteDeveloperLog("pop-essentials.log",
                      FormatTemp("CDM2: %.0f", m_pLetter->LEDParams.Luminance[0]), "at", false);
  }
  // The automatic target-luminance search runs again after this command.
  m_AutoFindCount = 0;
  StopActionGroup(__LINE__, kSourceFile, false);
  Redraw();
  RefreshLetterStats();
  UpdatePropBar();
  if (user) SayWhenNoModuleFits(m_pLetter, GetFreehandLEDBar(), m_Module, m_CancelRequested != 0);
}

void CRudevUvedTool::PopulateStrokeCmd() {
  LogCommand("IDPB_RUDEVUVED_POPULATE_STROKE");
  m_IntervalStart = GetTickCount();
  // The stroke under the cursor's guide node; without one there is
  // nothing to fill.
  if (m_CurrentNodeValid) AddModulesAlongStroke(true, false, 0, nullptr, 0, 0, 0);
  Redraw();
}

void CRudevUvedTool::PrepareCentrePathLetter(int runCount) {
  if (!m_pLetter) return;
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  if (bar) {
    m_pLetter->LEDParams.Clearance = bar->GetClearance();
    m_pLetter->LEDParams.RunGap = bar->GetRunGap();
  }
  m_pLetter->LEDParams.RunCount = static_cast<float>(runCount);
  m_GuideSmoothings = 0;
  ClearanceInline = OrigClearanceInline;
  if (bar) bar->ForgetEditingItem();
}

// ---- Populate-all.

bool CRudevUvedTool::PopulateAllLetters(bool repopulate, bool symmetrical, bool autoJoin,
                                        bool serifs, bool openCentrePath, bool centrePathSetup) {
  LogMemoryUsage("CRudevUvedTool::PopulateAllLetters");
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  // Refusals first: nothing is removed for a command that cannot run.
  if (!CheckCanDepth()) return false;
  int runCount = bar ? bar->GetRuns() : static_cast<int>(m_pLetter ? m_pLetter->LEDParams.RunCount : 0);
  if (runCount < 1) {
    AppMessageBox(kNoRunsMessage, nullptr, MB_OK | MB_ICONWARNING);
    return false;
  }
  float clearance = bar ? bar->GetClearance() : 0;
  float actualRunGap = bar ? bar->GetActualRunGap() : 0;
  // The stroke width only where the bar shows one.
  float stroke = 0;
  const bool haveStroke = bar && bar->ReadItemBox(kItemStroke, stroke);
  const float targetCDM2 = bar ? bar->GetTargetCDM2() : 0;
  const bool autoCalc = SettingOn("PFAutoCalc", "1");
  // The face chosen when the command began is chosen again for every
  // letter (a letter's set-up may change the bar).
  const FaceMaterial* chosen = bar ? bar->GetSelectedFace() : nullptr;
  const bool haveFace = chosen != nullptr;
  const FaceMaterial face = haveFace ? *chosen : FaceMaterial();

  StartActionGroup("Populate All", __LINE__, kSourceFile);
  DeleteAllModulesInAllLetters();
  Redraw();
  RefreshLetterStats();
  ClearLogTab();

  std::vector<CGraphic*> letters;
  for (int i = 0; i < m_Letters.GetSize(); ++i) letters.push_back(CBaseGraphic::GetAsPartSafe(m_Letters.GetAt(i)));
  m_pCurRun = nullptr;
  m_PopulatingAll = centrePathSetup ? 1 : 0;
  bool cancelled = false;
  {
    PopulateBusyScope busy(*this);
    SetProgressRange(static_cast<int>(letters.size()));
    // The current letter keeps the tool's rows and guide line.
    if (m_pLetter && m_pLetter->LEDParams.Runs)
      m_pLetter->LEDParams.Runs->SetChannelData(ParallelLines, m_GuideLine, m_StoredParallel);
    int done = 0;
    for (CGraphic* letter : letters) {
      if (!letter) continue;
      // Without repopulate a letter that holds modules keeps them.
      if (!repopulate && HasLEDModules(letter)) {
        SetProgressPos(++done);
        continue;
      }
      if (PollCancel()) {
        cancelled = true;
        break;
      }
      if (letter != m_pLetter) SetNewChannel(letter, false, false, 0, false, true, false);
      // The letter's modules go as a step of their own, so that Undo brings
      // them back.
      if (repopulate) ClearModules(false, true, nullptr);
      // With automatic settings off every letter starts from the values
      // the command began with.
      if (!autoCalc && bar) {
        if (haveStroke) bar->SetStroke(stroke);
        bar->SetClearance(clearance);
        bar->SetRunGap(actualRunGap);
        bar->SetActualRunGap(actualRunGap);
        bar->SetRuns(runCount);
      }
      if (bar) {
        bar->SetTargetCDM2(targetCDM2);
        if (haveFace) bar->SelectFace(face);
        // A target luminance sets the letter's clearance, runs and gap;
        // the following letters start from these.
        if (targetCDM2 != 0) {
          bar->CalcSettingsFromPT();
          clearance = bar->GetClearance();
          runCount = static_cast<int>(bar->GetRunCount());
          actualRunGap = bar->GetRunGap();
        }
      }
      if (centrePathSetup)
        PrepareCentrePathLetter(runCount);
      else
        CreateInlines(runCount, false);
      if (PollCancel()) {
        cancelled = true;
        break;
      }
      if (!centrePathSetup) RedrawUnlessBusy();
      m_AutoFindCount = 0;
      // A letter of an outline populated before takes the cached runs.
      if (ApplyCachedLetter()) {
        SetProgressPos(++done);
        continue;
      }
      DWORD flags = kPopFiltering | kPopDepthChecked | (autoJoin ? kPopAutoJoin : 0) |
                    (serifs ? kPopSerifs : 0) | (openCentrePath ? kPopOpenCentrePath : 0);
      const MagNode empty;
      if (IsGridActive()) {
        PopulateLetter_Grid(empty, 1, flags);
      } else if (symmetrical) {
        m_ThinStrokePoints.clear();
        OnPopLetterSymm(true);
        PopulateLetter_Symmetrical(kBendAngle, flags, 0, false);
      } else {
        m_ThinStrokePoints.clear();
        OnPopLetterSymm(true);
        PopulateLetter_Round(empty, 1, flags);
      }
      SetProgressPos(++done);
      if (m_CancelRequested || PollCancel()) {
        cancelled = true;
        break;
      }
    }
  }
  StopActionGroup(__LINE__, kSourceFile, true);
  m_PopulatingAll = 0;
  AutoSave();
  RefreshLetterStats();
  Redraw();
  return !cancelled;
}

void CRudevUvedTool::ConvertAllToOpenCentrePaths(bool serifs, bool centrePathSetup) {
  StartActionGroup("Convert Runs to Center Path - All", __LINE__, kSourceFile);
  PopulateAllLetters(false, true, SettingOn("Globals.PFAutoJoin", "1"), serifs, true,
                     centrePathSetup);
  StopActionGroup(__LINE__, kSourceFile, false);
}

bool CRudevUvedTool::ApplyCachedLetter() {
  if (!Globals.UseLEDCaching || !m_pLetter) return false;
  const CLEDRuns* runs = m_pLetter->LEDParams.Runs;
  if (runs && runs->GetModuleCount() > 0) return false;
  auto action =
      std::make_unique<CReplaceModulesActionPF_DiskBased>(this, m_pLetter, "Populate Letter", 0);
  if (!GetLEDLayoutCache().ApplyCachedPopulation(m_pLetter)) return false;
  action.release()->Commit();
  RefreshLetterStats();
  return true;
}

// ---- The command handler's population commands.

LRESULT CRudevUvedTool::OnPopulationCommand(UINT id) {
  // A command posted while a population pumps its messages is refused:
  // taken and dropped, so that no other handler runs it either.
  if (m_BusyCount > 0) {
    CActivityLog::Global().AddEntry(4, "CRudevUvedTool::OnCommandId", __LINE__,
                                    "busy: command refused");
    return 0;
  }
  switch (id) {
    case kCmdPopulateLetterRound:
    case kCmdPopulateLetterSymm:
    case kCmdPopulateAllRound:
    case kCmdPopulateAllSymm:
    case kCmdPopulateStroke:
    case kCmdDeleteAllInLetter:
    case kCmdAddSerifRun:
    case kCmdFindTarget:
    case kCmdPopulateAllSerifs:
    case kCmdRepopulateAll:
    case kCmdOpenCentrePathAll:
    case kCmdOpenCentrePathSerifAll:
    case kCmdCentrePathSetupAll:
    case kCmdNGPopulateRound:
    case kCmdNGPopulateSymm:
      break;
    default:
      return 1;
  }
  switch (id) {
    case kCmdPopulateLetterRound:
      PopulateLetterRoundCmd(true);
      break;
    case kCmdPopulateLetterSymm:
      PopulateLetterSymmCmd(true);
      break;
    case kCmdPopulateAllRound:
      if (CheckModuleSpecs()) {
        PopulateAllLetters(false, false, SettingOn("Globals.PFAutoJoin", "1"), false, false,
                           false);
        UpdatePropBar();
      }
      break;
    case kCmdPopulateAllSymm:
      if (CheckModuleSpecs()) {
        m_AutoFindCount = 0;
        PopulateAllLetters(false, true, SettingOn("Globals.PFAutoJoin", "1"), false, false,
                           false);
        UpdatePropBar();
        // The texts and effects that show the letters' modules follow.
        if (auto* host = dynamic_cast<CGraphicHost*>(GetEditor()))
          host->RegenAllGraphics(true, false);
      }
      break;
    case kCmdPopulateAllSerifs:
      if (CheckModuleSpecs()) {
        m_AutoFindCount = 0;
        PopulateAllLetters(false, true, SettingOn("Globals.PFAutoJoin", "1"), true, false, false);
        UpdatePropBar();
      }
      break;
    case kCmdRepopulateAll:
      PopulateAllLetters(true, true, true, false, false, false);
      break;
    case kCmdOpenCentrePathAll:
      ConvertAllToOpenCentrePaths(false, false);
      break;
    case kCmdOpenCentrePathSerifAll:
      ConvertAllToOpenCentrePaths(true, false);
      break;
    case kCmdCentrePathSetupAll:
      ConvertAllToOpenCentrePaths(false, true);
      break;
    case kCmdNGPopulateRound:
      NGPopulateAllLetters(false, false, true, false, false);
      break;
    case kCmdNGPopulateSymm:
      NGPopulateAllLetters(false, true, true, false, false);
      break;
    case kCmdPopulateStroke:
      PopulateStrokeCmd();
      break;
    case kCmdDeleteAllInLetter:
      LogCommand("IDM_RUDEVUVED_DELETE_ALL");
      DeleteAllCmd();
      break;
    case kCmdAddSerifRun:
      AddSerifRunCmd();
      break;
    case kCmdFindTarget:
      FindTargetCmd();
      break;
  }
  return 0;
}
