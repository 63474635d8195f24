// The freehand LED tool's command handler: OnCommandId hands each command
// to the group of rows that holds it (population, editing, live preview,
// run structure) and carries out the tool's own rows here: modes and
// displays, the parallel guide line, selection, rotation and flipping, the
// clipboard, the symmetrical variants and the test commands. Every handled
// command stamps the tool's last-command tick.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/DeveloperMode.h"
#include "core/GeomConstants.h"
#include "core/logs/ActivityLog.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/UndoGroups.h"
#include "geometry/curves/Angles.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/freehand/library/FreehandLibraryCommands.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/Timers.h"
#include "services/ApplicationFolders.h"
#include "services/resources/ResourceCursors.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"

namespace {

// Passed with __LINE__ to the action groups and the deep action below, so each carries the place
// that opened or closed it.
constexpr const char* kSourceFile = "FreeHandDraw_commands.cpp";

// The 5 degree step of Rotate Left and Right, and the modules the rotation
// may insert to keep the selection's neighbours within reach.
constexpr double kFiveDegrees = 0.08726646261111111;
constexpr int kMaxRotationInserts = 10;
// The share the letter's bounds grow by for the parallel guide line.
constexpr float kGuideLineMargin = 0.04f;
// "Too assign letters in RudevUved, first populate the letters and then
// click on the boxes above each letter".
constexpr unsigned kStrAssignLettersHint = 16072;
// Expand and Compress multiply the letter module's scale by these.
constexpr float kExpandFactor = 1.05f;
// The two factors are not inverses: one Expand followed by one Compress leaves 1.05 * 0.95 =
// 0.9975 of the starting scale, not exactly 1.
constexpr float kCompressFactor = 0.95f;

// A new id needs three things to work: a name here, a row in kToolCommands, and a case in
// OnToolCommand. Without the row the id is reported as not taken; with a row but no case it is
// taken and does nothing.
enum : UINT {
  kCmdParallelHorz = 6227,
  kCmdParallelVert = 6231,
  kCmdGridMode = 26400,
  kCmdGridFullCoverage = 26406,
  kCmdHybridMode = 26125,
  kCmdCtrlSnapToggle = 26137,
  kCmdAutoJoin = 26086,
  kCmdFiltering = 26149,
  kCmdStrokeCircle = 26033,
  kCmdEnlargeCircle = 25830,
  kCmdShrinkCircle = 25831,
  kCmdShowInfo = 25938,
  kCmdShowDragPts = 25939,
  kCmdShowDensitySegs = 25983,
  kCmdClearDensitySegs = 25998,
  kCmdMeasure = 26158,
  kCmdNewRun = 25839,
  kCmdExpand = 25776,
  kCmdCompress = 25777,
  kCmdManualMode = 25778,
  kCmdAssignHint = 25869,
  kCmdSelectAllInRun = 25889,
  kCmdSelectAllRuns = 25904,
  kCmdSelectAllModules = 25968,
  kCmdAddRunToSelection = 25971,
  kCmdRotate45 = 25884,
  kCmdRotate45Plus = 26498,
  kCmdRotate45Alt = 25887,
  kCmdRotate45AltSwitched = 26408,
  kCmdResetRotation = 25877,
  kCmdFlipModule = 25897,
  kCmdFlipRotation = 26103,
  kCmdRotateLeft = 25791,
  kCmdRotateRight = 25792,
  kCmdPaste = 25813,
  kCmdPasteRuns = 25903,
  kCmdPopStrokesLargestFirst = 26018,
  kCmdPopStrokesJoin = 26029,
  kCmdPopStrokesJoinNoFilter = 26070,
  kCmdPopHorzVertSerifs = 26082,
  kCmdPopStrokesSerifs = 26083,
  kCmdCenterPath = 25975,
  kCmdAutoAddRun = 25865,
  kCmdGetDensity = 26079,
  kCmdAxisModulesPerInline = 26024,
  kCmdSuppressOverlay = 26006,
  kCmdShowRadars = 25788,
  kCmdShowClosestRadars = 25789,
  kCmdShowCenters = 25790,
  kCmdDumpGuidePaths = 26605,
  kCmdDevNoEffect = 26426,
};

// The ids the handler takes and leaves without effect.
constexpr UINT kSwallowedIds[] = {25785, 25786, 25976, 25978, 26482, 26483,
                                  26486, 26490, 26331, 26638, 26470, 26471};

// One row for an id that OnToolCommand takes. Having a row is what claims the id; the switch then
// decides what it does.
struct ToolCommand {
  UINT id;
  const char* logged;  // null: the command logs nothing
  bool developer;      // acts only in the diagnostic mode
};

// The logged text is free and need not be unique: both directions of the 45 degree rotation log
// the same name, so the log alone does not tell them apart.
constexpr ToolCommand kToolCommands[] = {
    {kCmdParallelHorz, "IDPB_RUDEVUVED_PARALLEL_HORZ", false},
    {kCmdParallelVert, "IDPB_RUDEVUVED_PARALLEL_VERT", false},
    {kCmdGridMode, "IDPB_RUDEVUVED_GRID_MODE", false},
    {kCmdGridFullCoverage, "IDM_RUDEVUVED_GRID_FULL_COVERAGE", false},
    {kCmdHybridMode, "IDM_RUDEVUVED_HYBRID_PAR_INLINE_MODE", false},
    {kCmdCtrlSnapToggle, "IDM_LEDOPT_RUDEVUVED_CTRL_SNAP_TOGGLE", false},
    {kCmdAutoJoin, "IDM_RUDEVUVED_AUTO_JOIN", false},
    {kCmdFiltering, "IDM_RUDEVUVED_FILTERING_ENABLED", false},
    {kCmdStrokeCircle, "IDM_LEDOPT_RUDEVUVED_TOGGLE_STROKE_CIRCLE (N)", false},
    {kCmdEnlargeCircle, "IDM_RUDEVUVED_ENLARGE_CIRCLE", false},
    {kCmdShrinkCircle, "IDM_RUDEVUVED_SHRINK_CIRCLE", false},
    {kCmdShowInfo, "IDPB_RUDEVUVED_SHOW_INFO", false},
    {kCmdShowDragPts, "IDPB_RUDEVUVED_SHOW_DRAG_PTS", false},
    {kCmdShowDensitySegs, "IDPB_RUDEVUVED_SHOW_DENSITY_SEGMENTS", false},
    {kCmdClearDensitySegs, "IDPB_FREEHAND_CLEAR_ALL_DENSITY_SEGMENTS", false},
    {kCmdMeasure, "IDM_RUDEVUVED_MEASURE", false},
    {kCmdNewRun, "IDM_RUDEVUVED_NEW_RUN", false},
    {kCmdExpand, "IDM_LED_EXPAND", false},
    {kCmdCompress, "IDM_LED_COMPRESS", false},
    {kCmdManualMode, "IDM_LED_MANUAL_MODE", false},
    {kCmdAssignHint, nullptr, false},
    {kCmdSelectAllInRun, "IDPB_RUDEVUVED_SELECT_ALL_IN_RUN (Ctrl+A)", false},
    {kCmdSelectAllRuns, "IDPB_RUDEVUVED_SELECT_ALL_RUNS (Shift+A)", false},
    {kCmdSelectAllModules, "IDPB_RUDEVUVED_SELECT_ALL_MODULES", false},
    {kCmdAddRunToSelection, "IDPB_RUDEVUVED_ADD_RUN_TO_SELECTION", false},
    {kCmdRotate45, "IDPB_RUDEVUVED_ROTATE_45", false},
    {kCmdRotate45Plus, "IDPB_RUDEVUVED_ROTATE_45", false},
    {kCmdRotate45Alt, "IDPB_RUDEVUVED_ROTATE_45_ALT", false},
    {kCmdRotate45AltSwitched, "IDPB_RUDEVUVED_ROTATE_45_ALT_SWITCHED", false},
    {kCmdResetRotation, "IDPB_RUDEVUVED_RESET_ROTATION", false},
    {kCmdFlipModule, "IDPB_RUDEVUVED_FLIP_MODULE (Ctrl+F)", false},
    {kCmdFlipRotation, "IDPB_RUDEVUVED_FLIP_ROTATION_MODULE (F)", false},
    {kCmdRotateLeft, "IDM_RUDEVUVED_ROTATE_LEFT", false},
    {kCmdRotateRight, "IDM_RUDEVUVED_ROTATE_RIGHT", false},
    {kCmdPaste, "IDM_RUDEVUVED_PASTE", false},
    {kCmdPasteRuns, "IDM_RUDEVUVED_PASTE_RUNS (Shift+V)", false},
    {kCmdPopStrokesLargestFirst, "IDM_LED_POP_ALL_STROKES_LARGEST_FIRST (Shift+S)", false},
    {kCmdPopStrokesJoin, "IDM_LED_POP_ALL_STROKES_LARGEST_FIRST_JOIN (Shift+S)", false},
    {kCmdPopStrokesJoinNoFilter, "IDM_LED_POP_ALL_STROKES_LARGEST_FIRST_JOIN_NO_FILTER", false},
    {kCmdPopHorzVertSerifs, "IDM_LED_POPULATE_HORZ_VERT_SERIFS", false},
    {kCmdPopStrokesSerifs, "IDM_LED_POP_ALL_STROKES_LARGEST_FIRST_SERIFS", false},
    {kCmdCenterPath, "IDPB_RUDEVUVED_POPULATE_WITH_CENTER_PATH", false},
    {kCmdAutoAddRun, "IDPB_RUDEVUVED_AUTO_ADD_RUN (A)", false},
    {kCmdGetDensity, "IDM_RUDEVUVED_GET_DENSITY", false},
    {kCmdAxisModulesPerInline, "undef", false},
    {kCmdSuppressOverlay, "undef", false},
    {kCmdShowRadars, "IDM_RUDEVUVED_SHOW_RADARS", true},
    {kCmdShowClosestRadars, "IDM_RUDEVUVED_SHOW_CLOSEST_RADARS", true},
    {kCmdShowCenters, "IDM_RUDEVUVED_SHOW_CENTERS", true},
    {kCmdDumpGuidePaths, nullptr, true},
    {kCmdDevNoEffect, nullptr, true},
};

// Walks the table from the top and returns a pointer into it, valid for the whole run. Null means
// the id has no row, which the caller turns into "not taken".
const ToolCommand* FindToolCommand(UINT id) {
  for (const ToolCommand& command : kToolCommands)
    if (command.id == id) return &command;
  return nullptr;
}

bool IsSwallowed(UINT id) {
  for (UINT swallowed : kSwallowedIds)
    if (swallowed == id) return true;
  return false;
}

// The fallback is text because the store takes it in that form. With no store the same text is
// parsed here, so "1" reads as on and "0" as off; a nonzero number counts as on.
bool SettingOn(const char* key, const char* fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetInt(nullptr, key, fallback) != 0
                              : std::atoi(fallback) != 0;
}

// Toggles an on/off program setting; with save the settings are written
// out at once, else they go out with all settings at the program's end.
void ToggleSetting(const char* key, const char* fallback, bool save) {
  // With no store there is nowhere to keep the new state, so the toggle does nothing, while
  // SettingOn still answers from the fallback.
  if (!CurrentSettingsStore) return;
  // The caller must pass the fallback used wherever the setting is read, because it decides the
  // first toggle: a setting that falls back to "1" counts as on and is written as 0.
  CurrentSettingsStore->SetInt(key, SettingOn(key, fallback) ? 0 : 1);
  if (save) CurrentSettingsStore->Save();
}

// Brings an angle into the range from -pi to pi, both ends included, by whole turns: 270 degrees
// becomes -90, and 180 stays 180. The angle must be finite, since the loops work by repeated steps
// of one turn.
double WrapSigned(double a) {
  while (a > kPi) a -= kTwoPi;
  while (a < -kPi) a += kTwoPi;
  return a;
}

}  // namespace

// ---- The entry.

LRESULT CRudevUvedTool::OnCommandId(UINT id) {
  // While the filtering walk lets messages through, no command changes the
  // letter it walks.
  if (m_FilteringWalk) return 0;
  // The round-population flag tells the target search which strategy the
  // last single-letter population used.
  const bool round = id == kCmdPopulateLetterRound;
  // Cleared before the handlers run and set again only after the round population was taken, so
  // the flag reads 0 while any of these commands is being carried out.
  if (round || id == kCmdPopulateLetterSymm || id == kCmdPopulateAllSymm || id == kCmdFindTarget ||
      id == 2013)
    m_RoundPopulation = 0;
  // Each group returns 0 when it took the command and nonzero when the id is not its own. The
  // first taker ends the chain, so the order decides who gets an id that two groups know.
  LRESULT result = OnPopulationCommand(id);
  // The diagnostic group takes its ids outside the diagnostic mode too, without acting on them, so
  // the later groups do not see them.
  if (result != 0) result = OnDiagnosticCommand(id);
  if (result != 0) result = OnEditCommand(id);
  if (result != 0) result = OnLiveLEDCommand(id);
  if (result != 0) result = OnThinStrokeCommand(id);
  if (result != 0) result = OnRunStructureCommand(id);
  if (result != 0) result = OnNextGenCommand(id);
  if (result != 0) result = OnModuleCommand(id);
  if (result != 0) result = OnForceCommand(id);
  if (result != 0) result = OnFreehandLibraryCommand(id);
  // The tool's own rows come last; their 1 for an unknown id becomes the result of the whole chain
  // and tells the caller that nobody took the command.
  if (result != 0) result = OnToolCommand(id);
  // Taken is not the same as carried out: swallowed ids and commands refused because the tool is
  // busy also return 0 and stamp the tick. Commands dropped during the filtering walk returned
  // earlier and leave it alone.
  if (result == 0) {
    if (round) m_RoundPopulation = 1;
    m_LastCommandTick = GetTickCount();
  }
  return result;
}

LRESULT CRudevUvedTool::OnToolCommand(UINT id) {
  // Checked before the table and the busy test, so these ids are taken without a log entry in any
  // state of the tool.
  if (IsSwallowed(id)) return 0;
  const ToolCommand* command = FindToolCommand(id);
  // Nonzero passes the id back as not taken. This has to come before the busy test, or a busy tool
  // would claim ids that belong to others.
  if (!command) return 1;
  // A command posted while a population or batch runs leaves the letter
  // alone.
  if (IsBusy() || m_BatchFlag != 0) return 0;
  // Logged after the busy test but before the diagnostic one: a command refused by a busy tool
  // leaves no entry, while a named diagnostic command is logged even when the next line stops it.
  if (command->logged) CActivityLog::Global().LogCommand(command->logged);
  if (command->developer && !IsDeveloperMode()) return 0;
  // The bar may be missing, so the cases that use it test the pointer first.
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  switch (id) {
    // ---- Modes and toggles.
    case kCmdParallelHorz:
      // The mode is 0 for off, 1 for horizontal and 2 for vertical. Repeating a command switches
      // its mode off, while the other command changes over directly: from 2, the horizontal
      // command goes to 1 without passing 0.
      m_ParallelMode = m_ParallelMode == 1 ? 0 : 1;
      // Called on switching off as well, because it also drops the parallel lines and modules that
      // belong to the previous mode.
      SetUpParallelGuideLine(id);
      break;
    case kCmdParallelVert:
      m_ParallelMode = m_ParallelMode == 2 ? 0 : 2;
      SetUpParallelGuideLine(id);
      break;
    case kCmdGridMode:
      // The grid is built on the horizontal parallel mode, so both fields are set and cleared
      // together. Both must be in place before the guide line is set up, which asks IsGridActive
      // again.
      if (IsGridActive()) {
        m_ParallelMode = 0;
        m_GridMode = 0;
      } else {
        m_ParallelMode = 1;
        m_GridMode = 1;
      }
      SetUpParallelGuideLine(id);
      break;
    case kCmdGridFullCoverage:
      m_FullCoverage = m_FullCoverage ? 0 : 1;
      SetUpParallelGuideLine(id);
      break;
    case kCmdHybridMode:
      // Only the modules are cleared and the tool notified; the guide line and the parallel lines
      // stay as they are, unlike with the mode commands above.
      m_ParallelHybridMode = m_ParallelHybridMode ? 0 : 1;
      ClearModules(false, true, nullptr);
      NotifyTool(7);
      break;
    case kCmdCtrlSnapToggle:
      // The cursor is set after the toggle so that it is chosen with the new value in place.
      ToggleSetting("Globals.PFCtrlSnaps", "0", true);
      SetToolCursor();
      break;
    case kCmdAutoJoin:
      ToggleSetting("Globals.PFAutoJoin", "1", true);
      UpdatePropBar();
      break;
    case kCmdFiltering:
      ToggleSetting("Globals.PFFiltering", "1", false);
      break;
    case kCmdStrokeCircle:
      m_ShowStrokeCircle = m_ShowStrokeCircle ? 0 : 1;
      Repaint();
      break;
    case kCmdEnlargeCircle:
    case kCmdShrinkCircle:
      if (bar) {
        // The circle changes by one unit per command and stops at zero: shrinking 0.5 gives 0, not
        // -0.5.
        const float step = id == kCmdEnlargeCircle ? 1.0f : -1.0f;
        bar->SetStrokeCircle(std::max(0.0f, bar->GetStrokeCircle() + step));
        bar->UpdateBar();
      }
      Repaint();
      break;
    case kCmdShowInfo:
      m_ShowInfo = m_ShowInfo ? 0 : 1;
      Repaint();
      break;
    case kCmdShowDragPts:
      m_ShowDragPts = m_ShowDragPts ? 0 : 1;
      Repaint();
      break;
    case kCmdShowDensitySegs:
      m_ShowDensitySegments = m_ShowDensitySegments ? 0 : 1;
      Redraw();
      break;
    case kCmdClearDensitySegs:
      if (m_pLetter) {
        DeleteDensitySegments(m_DensityDisplay.m_Segments);
        Repaint();
      }
      break;
    case kCmdMeasure:
      // The same command starts and ends measuring; any nonzero state counts as running, so it can
      // be stopped at whichever step it has reached.
      if (m_MeasureState != 0) {
        m_MeasureState = 0;
        SetToolCursor();
      } else {
        StartMeasure();
      }
      Repaint();
      break;
    case kCmdNewRun:
      // Only the tool's pointers are dropped. The letter and its runs are not changed, so there is
      // no undo step here.
      m_pCurModule = nullptr;
      m_pCurRun = nullptr;
      Repaint();
      m_HighlightedNodes.clear();
      break;
    case kCmdExpand:
    case kCmdCompress:
      if (m_pLetter && m_pLetter->LEDParams.Module) {
        // The change is made on a local copy and handed over through AssignLEDModule, so the
        // letter's own record is not edited in place. A scale of 2.0 gives 2.1 on Expand and 1.9
        // on Compress.
        CLEDModule record(*m_pLetter->LEDParams.Module);
        record.spacing_adjust =
            record.GetScale() * (id == kCmdExpand ? kExpandFactor : kCompressFactor);
        m_pLetter->AssignLEDModule(&record);
        m_pLetter->Update(0, 0);
        Repaint();
      }
      break;
    case kCmdManualMode:
      if (m_pLetter) SetChannelMode(m_pLetter);
      break;
    case kCmdAssignHint:
      AppMessageBox(GetResString(kStrAssignLettersHint), nullptr, MB_OK | MB_ICONINFORMATION);
      break;

    // ---- Selection.
    case kCmdSelectAllInRun:
      SelectAll_In_CurrentRun(true);
      break;
    case kCmdSelectAllRuns:
      SelectAllRuns();
      break;
    case kCmdSelectAllModules:
      SelectAllModules();
      break;
    case kCmdAddRunToSelection:
      AddRunToSelection();
      break;

    // ---- Rotation and flipping.
    case kCmdRotate45:
      // The two plain 45 degree commands differ only in sign. Both set the angle outright, so
      // repeating one does not turn the modules further.
      SetSelectionRotation(-kRot45, false, "Rotate 45");
      break;
    case kCmdRotate45Plus:
      SetSelectionRotation(kRot45, false, "Rotate 45");
      break;
    case kCmdRotate45Alt:
      // The sign given here is that of the first selected module; the following ones alternate.
      // The switched command starts with the opposite sign.
      SetSelectionRotation(-kRot45, true, "Rotate 45 Alternating");
      break;
    case kCmdRotate45AltSwitched:
      SetSelectionRotation(kRot45, true, "Rotate 45 Alternating");
      break;
    case kCmdResetRotation:
      // Goes through the same path as the 45 degree commands, so a reset also clears the flipped
      // state and not just the angle.
      SetSelectionRotation(0.0, false, "Reset Secondary Rotation");
      break;
    case kCmdFlipModule:
      FlipModules(true);
      break;
    case kCmdFlipRotation:
      FlipModules(false);
      break;
    case kCmdRotateLeft:
      RotateByFiveDegrees(kFiveDegrees);
      break;
    case kCmdRotateRight:
      RotateByFiveDegrees(-kFiveDegrees);
      break;

    // ---- The clipboard.
    case kCmdPaste:
      // Runs on the clipboard take precedence over single modules. The nested call goes through
      // the whole entry again, so the log shows both the paste and the paste of runs.
      if (m_pRunClipboard && m_pRunClipboard->GetCount() > 0) return OnToolCommand(kCmdPasteRuns);
      PasteModules();
      break;
    case kCmdPasteRuns:
      PasteRuns();
      break;

    // ---- The symmetrical variants and the guide paths.
    case kCmdPopStrokesLargestFirst:
    case kCmdPopStrokesJoin:
    case kCmdPopStrokesJoinNoFilter:
    case kCmdPopHorzVertSerifs:
    case kCmdPopStrokesSerifs:
      PopulateSymmetricalVariant(id);
      break;
    case kCmdGetDensity:
      // The bar takes clearance, run gap and runs from the density record
      // of the module, can depth and stroke width.
      if (bar) {
        const CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
        // The argument is true only when the letter already holds at least one module; no letter
        // and no runs both count as false.
        bar->RecalcAutoClearanceRunGap(runs && runs->GetModuleCount() > 0);
        bar->UpdateBar();
      }
      break;
    case kCmdAutoAddRun:
      PopulateGuideUnderCursor();
      Redraw();
      break;
    case kCmdCenterPath:
      CreateCenterGuidePath(true, 0.0f);
      Redraw();
      break;
    case kCmdAxisModulesPerInline:
      CollectAxisModulesPerInline();
      Redraw();
      break;
    case kCmdSuppressOverlay:
      // This sets the state and does not toggle it: sending the command again keeps the overlay
      // suppressed.
      SetOverlaySuppressed(true);
      RequestLightPreview();
      Repaint();
      break;

    // ---- Test commands of the diagnostic mode.
    case kCmdShowRadars:
      m_ShowRadars = m_ShowRadars ? 0 : 1;
      DrawNew(0x10000);
      break;
    case kCmdShowClosestRadars:
      m_ShowClosestRadars = m_ShowClosestRadars ? 0 : 1;
      DrawNew(0x10000);
      break;
    case kCmdShowCenters:
      m_ShowCenters = m_ShowCenters ? 0 : 1;
      DrawNew(0x10000);
      break;
    case kCmdDumpGuidePaths:
      // Writes the guide nodes held in OrigClearanceInline to a text file in the data folder; the
      // letter is not touched.
      OrigClearanceInline.DumpToFile(
          (ApplicationFolders::DataFolder() + "/PFGuidePaths.txt").c_str());
      break;
    case kCmdDevNoEffect:
      break;
  }
  // A known command ends here as taken even when its case found no letter, no bar or no selection
  // to work on.
  return 0;
}

// ---- The parallel guide line.

void CRudevUvedTool::SetUpParallelGuideLine(UINT id) {
  // The old lines and their selection go before the letter is tested, so none of them survive when
  // there is no letter.
  ParallelLines.clear();
  m_ParallelSelected.clear();
  if (!m_pLetter) return;
  FRECT bounds = m_pLetter->GetRotatedBounds();
  // The horizontal command grows the bounds by the width alone, the others by each side's own
  // length: 10 wide and 8 high gives margins of 0.4 and 0.32. The absolute value keeps the height
  // positive whichever of top and bottom is larger.
  if (id == kCmdParallelHorz)
    bounds.InflateByWidth(kGuideLineMargin);
  else
    bounds.Inflate((bounds.right - bounds.left) * kGuideLineMargin,
                   std::fabs(bounds.top - bounds.bottom) * kGuideLineMargin);
  // The line runs through the middle of the grown bounds, so its ends lie beyond the letter's
  // edges.
  const float midY = (bounds.top + bounds.bottom) / 2;
  const float midX = (bounds.left + bounds.right) / 2;
  if (id == kCmdParallelVert)
    m_GuideLine.InitPoints(FPOINT(midX, bounds.bottom), FPOINT(midX, bounds.top));
  else
    m_GuideLine.InitPoints(FPOINT(bounds.left, midY), FPOINT(bounds.right, midY));
  // The bar's parallel rotation (item 6269) shows the line's direction.
  if (CFreehandLEDBarValues* bar = GetFreehandLEDBar()) bar->SetRotation(m_GuideLine.angle);
  // Runs whichever way the mode was switched, since modules placed along the former lines no
  // longer match the new state.
  ClearModules(false, true, nullptr);
  NotifyTool(7);
  // Sent only when the grid was just switched on. The caller changes the grid fields first, so a
  // command that switched the grid off fails this test.
  if (id == kCmdGridMode && IsGridActive()) NotifyTool(1);
}

// ---- Rotation and flipping.

void CRudevUvedTool::SetSelectionRotation(double first, bool alternate, const char* group) {
  // Without a selection there is no fallback to the current module, and no empty undo group is
  // opened.
  if (m_Selection.empty()) return;
  CActionGroupScope scope(group, __LINE__, kSourceFile);
  const float scale = LetterScale();
  double angle = first;
  for (CLEDModule* module : m_Selection) {
    // The copy must be taken before the first change; it is the state that undoing returns to.
    const CLEDModule before(*module);
    // The angle replaces the old one, so modules that were turned differently end up at the same
    // amount.
    module->rotation_angle = angle;
    module->ClearFlipped();
    // The caches go before the geometry is rebuilt, so that nothing worked out for the old angle
    // is used again. The change is recorded last, when the module has its final shape.
    module->InvalidateCaches();
    module->UpdateGeometry(scale);
    RecordModuleChange(module, before);
    // With a first angle of -45 degrees, four modules get -45, 45, -45, 45, in the order of the
    // selection.
    if (alternate) angle = -angle;
  }
  scope.Stop(__LINE__, kSourceFile);
  Redraw();
}

void CRudevUvedTool::FlipModules(bool primary) {
  // The group opens before the selection is looked at and closes in every
  // case.
  CActionGroupScope scope(primary ? "Flip Primary Rotation" : "Flip Secondary Rotation", __LINE__,
                          kSourceFile);
  // Works on a copy of the list, so that falling back to the current module does not add it to the
  // tool's selection.
  std::vector<CLEDModule*> modules = m_Selection;
  if (modules.empty() && m_pCurModule) modules.push_back(m_pCurModule);
  const float scale = LetterScale();
  // With neither a selection nor a current module the list is empty, and the group closes without
  // a recorded change.
  for (CLEDModule* module : modules) {
    const CLEDModule before(*module);
    if (primary)
      module->Reverse();
    else
      module->FlipRotation(false);
    module->UpdateGeometry(scale);
    RecordModuleChange(module, before);
  }
  scope.Stop(__LINE__, kSourceFile);
  Repaint();
}

// Turns the first of three targets that exists: the selection, the preview of the next module, or
// the current module. A positive step turns left, a negative one right.
void CRudevUvedTool::RotateByFiveDegrees(double step) {
  const float scale = LetterScale();
  if (!m_Selection.empty()) {
    CActionGroupScope scope(step > 0 ? "Rotate Left" : "Rotate Right", __LINE__, kSourceFile);
    std::vector<double> savedAngles;
    // The old angles must be collected before the loop below overwrites them. They stand in the
    // order of the selection, so the two lists match index by index when the ends are shifted.
    for (const CLEDModule* module : m_Selection) savedAngles.push_back(module->rotation_angle);
    for (CLEDModule* module : m_Selection) {
      const CLEDModule before(*module);
      // The step is added to each module's own angle, so the differences between the selected
      // modules are kept.
      module->rotation_angle = AddAngles(module->rotation_angle, step);
      module->InvalidateCaches();
      module->UpdateGeometry(scale);
      RecordModuleChange(module, before);
    }
    // The ends move so that the turned selection keeps its length; their
    // moves are recorded as changes of the two modules.
    if (m_Selection.size() > 2) {
      // With more than two modules selected, the first and the last are different modules with at
      // least one between them.
      CLEDModule* first = m_Selection.front();
      CLEDModule* last = m_Selection.back();
      // Fresh copies are needed because both modules were already changed and recorded above. Each
      // end thus has two records in the group, one for the turn and one for the shift.
      const CLEDModule firstBefore(*first);
      const CLEDModule lastBefore(*last);
      ShiftEndsAfterRotation(m_Selection, savedAngles);
      RecordModuleChange(first, firstBefore);
      RecordModuleChange(last, lastBefore);
    }
    // Turned modules may leave their neighbours out of wire reach: modules
    // are inserted until every pair reaches, at most ten.
    for (int i = 0; i < kMaxRotationInserts; ++i) {
      // Tested before each insertion, so a selection already in reach gets no new module. After
      // the tenth insertion the loop ends without testing again.
      if (AreNeighboursInReach(m_Selection, 1.0f)) break;
      InsertModuleIntoSelection(true);
    }
  } else if (HasPreviewPosition()) {
    // The preview of the next module turns.
    m_Module.forward_angle = AddAngles(m_Module.forward_angle, step);
    // The preview is the tool's own module and not part of the letter, so its turn is not recorded
    // for undo.
    m_Module.InvalidateCaches();
    m_Module.UpdateGeometry(scale);
  } else if (m_pCurModule) {
    // The module's heading snaps to whole multiples of 5 degrees.
    const CLEDModule before(*m_pCurModule);
    const double heading = AddAngles(m_pCurModule->GetAngle(), step);
    // The cast drops the fraction, so a heading that should be 50 but comes out as 49.9999 becomes
    // 49 here; the rounding below brings it back to 50.
    const int degrees = static_cast<int>(heading * 180.0 / kPi);
    // Rounds to the nearer multiple of 5. A module heading 42 degrees turned left comes to 47: the
    // remainder 2 gives 45. From 43 it comes to 48: the remainder 3 gives 45 + 5 = 50.
    int snapped = degrees - degrees % 5;
    if (degrees % 5 >= 3) snapped += 5;
    const double target = snapped * kPi / 180.0;
    // The heading is made up of the forward angle and the rotation, so only the difference is
    // stored. A target of 350 degrees with a forward angle of 10 gives 340, wrapped to -20.
    m_pCurModule->rotation_angle = WrapSigned(target - m_pCurModule->forward_angle);
    m_pCurModule->InvalidateCaches();
    m_pCurModule->UpdateGeometry(scale);
    RecordModuleChange(m_pCurModule, before);
  }
  // Done for all three targets, and also when there was nothing to turn.
  m_HighlightedNodes.clear();
  Redraw();
}

// ---- The clipboard.

void CRudevUvedTool::PasteModules() {
  if (m_Selection.empty() && m_ModuleClipboard.empty()) return;
  // The copies come from the selection; without one the clipboard keeps
  // what it holds, so that a second V pastes the same modules again.
  if (!m_Selection.empty()) {
    // The former clipboard is dropped only when a selection replaces it. The new entries are
    // copies owned by the clipboard, so they do not depend on the selected modules staying in the
    // letter.
    m_ModuleClipboard.clear();
    for (const CLEDModule* module : m_Selection)
      m_ModuleClipboard.push_back(std::make_unique<CLEDModule>(*module));
  }
  // Nothing is added to the letter yet: this only arms the copy at the cursor, so no undo step is
  // made here.
  m_CopyPending = 1;
  // The same cursor position is kept twice, converted to letter coordinates here and in layout
  // coordinates on the next line. The offset starts at zero from that point.
  m_DragOrigin = LayoutToLetter(m_CursorPoint);
  m_PressPoint = m_CursorPoint;
  m_CopyOffset = FPOINT(0, 0);
  // Must follow the copying above, which reads the selection.
  DeselectAll(false);
  Redraw();
}

void CRudevUvedTool::PasteRuns() {
  if (!m_pRunClipboard || !m_pLetter) return;
  CLEDRuns* runs = m_pLetter->LEDParams.Runs;
  // A letter without a run list gets an empty one first, so the pasted runs have somewhere to go.
  if (!runs) runs = m_pLetter->LEDParams.Runs = new CLEDRuns();
  // Created before the runs go in and committed once they are numbered and laid out, so that the
  // whole paste is a single undo step.
  auto* action = new COVDeepAction("Paste Runs", m_pLetter, false, 0, __LINE__, kSourceFile);
  // The clipboard is kept, so the same runs go into further letters.
  std::unique_ptr<CLEDRuns> kept = m_pRunClipboard->Clone(true);
  const FRECT bounds = m_pLetter->GetRotatedBounds();
  // Hands over the clipboard's own runs, which is why the clone was made first; it becomes the
  // clipboard below. The left and bottom of the rotated bounds give the place in this letter.
  runs->TakeRunsFrom(*m_pRunClipboard, bounds.left, bounds.bottom, m_pLetter);
  // Numbering and geometry are brought up to date before the commit, because the pasted runs come
  // with values from the letter they were copied in.
  runs->NumberRuns();
  runs->UpdateModuleGeometry(LetterScale());
  m_pRunClipboard = std::move(kept);
  ClearSelection();
  action->Commit();
  Redraw();
}

// ---- The guide under the cursor.

void CRudevUvedTool::PopulateGuideUnderCursor() {
  // The cursor's guide node is the one the last mouse move snapped to.
  if (!m_pLetter || !m_CurrentNodeValid) return;
  // The scope stays open to the end of the method, so undoing takes back the new modules and the
  // filtering that follows them in one step.
  CActionGroupScope scope("Populate Inline", __LINE__, kSourceFile);
  if (IsParallelActive())
    PopulateFromNode(m_CurrentNode);
  else
    AddModulesFromMouseDroppings2(OrigClearanceInline, m_CurrentNode, true, 1, true);
  // Filtering is skipped when the program setting permits overlapping modules.
  if (!Globals.AllowLEDModuleOverlaps)
    ApplyFiltering(true, true, 1.5f, 2.2f, nullptr, false, false, false, false);
}

// ---- The symmetrical variants.

void CRudevUvedTool::PopulateSymmetricalVariant(UINT id) {
  if (!m_pLetter) return;
  const bool autoJoin = SettingOn("Globals.PFAutoJoin", "1");
  const char* group = "Populate All, Symmetrical";
  // Auto join adds 2 to the mode: 4 becomes 6, 0 becomes 2 and 5 becomes 7. The cases below
  // replace this value where they need another base.
  DWORD mode = autoJoin ? 6 : 4;
  bool updateBar = true;
  switch (id) {
    case kCmdPopStrokesLargestFirst:
      updateBar = false;
      break;
    case kCmdPopStrokesJoin:
      group = "Populate All Symmetrical w/Join";
      break;
    case kCmdPopStrokesJoinNoFilter:
      group = "Populate All By Strokes w/Join No Filtering";
      mode = autoJoin ? 2 : 0;
      break;
    case kCmdPopHorzVertSerifs:
      group = "Populate All Symmetrical w/Serif and Join";
      mode = autoJoin ? 7 : 5;
      break;
    default:
      group = "Populate for Serifs";
      // The mode is fixed here, so the auto join setting has no influence on this command.
      mode = 5;
      updateBar = false;
      break;
  }
  {
    // The inner block closes the undo group before the redraw and the run update that follow.
    CActionGroupScope scope(group, __LINE__, kSourceFile);
    PopulateLetter_Symmetrical(kPi / 4, mode, 0, false);
  }
  Redraw();
  UpdateLetterRuns();
  if (updateBar) UpdatePropBar();
}
