// The freehand LED tool's commands that edit placed modules: deleting and
// breaking, density and spacing, moving, and runs on power supplies. Each
// logs its command text and ends with the refreshes the user sees.
#include <algorithm>
#include <cstring>
#include <functional>

#include "core/logs/ActivityLog.h"
#include "core/logs/LogTab.h"
#include "core/undo/ActionGroupScope.h"
#include "graphics/Graphic.h"
#include "led/database/LEDModules.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "services/settings/GlobalSettings.h"

namespace {

// Handed with __LINE__ to the undo action groups opened here, so each group carries the place that
// opened it.
constexpr const char* kSourceFile = "FreeHandDraw_editcmds.cpp";

// Command ids of the editing commands.
enum : UINT {
  kCmdDelete = 25783,                // D
  kCmdDeleteSeparate = 26044,        // Del
  kCmdBreak = 25796,                 // O
  kCmdDeleteAllLetters = 25798,      // Ctrl+Shift+Del
  kCmdDeleteCurrentRun = 25857,      // Ctrl+D
  // This id and the next one share a case in OnEditCommand and do the same work.
  kCmdRemoveCenterline = 6238,       // Ctrl+K
  kCmdRemoveCenterline2 = 25814,     // Ctrl+Shift+K
  kCmdRemoveOverlapping = 26001,     // Ctrl+Shift+R
  kCmdAddModuleToRun = 25974,        // W
  kCmdShrinkSelection = 25886,       // R
  kCmdUniformSpacing = 25870,        // E
  kCmdUniformEntireRun = 26037,      // Ctrl+E
  kCmdUniformIgnoreCorners = 26068,  // Ctrl+Shift+E
  kCmdAddToEntireRun = 26038,        // Ctrl+W
  kCmdShrinkEntireRun = 26036,       // Ctrl+R
  kCmdAdd = 25784,                   // I
  kCmdInsertCtrl = 25895,            // Ctrl+I
  kCmdShiftUp = 25861,               // Ctrl+Up
  kCmdShiftDown = 25862,             // Ctrl+Down
  kCmdShiftRight = 25863,            // Ctrl+Right
  kCmdShiftLeft = 25864,             // Ctrl+Left
  kCmdShiftDownFaster = 25880,       // Shift+Down
  kCmdShiftLeftFaster = 25881,       // Shift+Left
  kCmdShiftRightFaster = 25882,      // Shift+Right
  kCmdShiftUpFaster = 25883,         // Shift+Up
  kCmdCenter = 25878,                // Shift+C
  kCmdCenterWithClear = 26039,       // Ctrl+Shift+C
  kCmdAddToPS = 25835,               // C
  kCmdRemoveFromPS = 25836,          // X
  kCmdAddPowerSupply = 25837,        // Shift+P
  kCmdBreakRunsAtRect = 25850,       // B
  kCmdUndoOneClickRun = 6247,        // Ctrl+Shift+Z
  kCmdRemovePS = 25859,              // Ctrl+Shift+P
  kCmdConnectLetterToPS = 26199,
  kCmdRemoveLetterFromPS = 26255,
  kCmdInsertParallelLine = 26145,  // ]
  kCmdExtendGuidePaths = 26365,
};

// One row of the table below. The id decides whether OnEditCommand accepts a command; the text
// goes to the activity log and has no effect on what the command does.
struct EditCommand {
  UINT id;
  const char* logged;  // null: the command logs nothing
};

// A command needs a row here as well as a case in OnEditCommand, because an id without a row is
// turned away before the switch is reached. The two centerline ids log the same text, so the log
// does not tell them apart.
constexpr EditCommand kEditCommands[] = {
    {kCmdDelete, "IDM_RUDEVUVED_DEL"},
    {kCmdDeleteSeparate, "IDM_RUDEVUVED_DEL_SEPARATE"},
    {kCmdBreak, "IDM_RUDEVUVED_BREAK"},
    {kCmdDeleteAllLetters, "IDM_RUDEVUVED_DELETE_MODULES_IN_ALL_LETTERS"},
    {kCmdDeleteCurrentRun, "IDPB_RUDEVUVED_DELETE_CURRENT_RUN"},
    {kCmdRemoveCenterline, "IDPB_RUDEVUVED_REMOVE_CENTERLINE"},
    {kCmdRemoveCenterline2, "IDPB_RUDEVUVED_REMOVE_CENTERLINE"},
    {kCmdRemoveOverlapping, "IDPB_RUDEVUVED_REMOVE_OVERLAPPING_MODULES (Ctrl+Shift+R)"},
    {kCmdAddModuleToRun, "IDM_RUDEVUVED_ADD_MODULE_TO_RUN (W)"},
    {kCmdShrinkSelection, "IDPB_RUDEVUVED_SHRINK_SELECTION (R)"},
    {kCmdUniformSpacing, "IDPB_RUDEVUVED_UNIFORM_RUN_SPACING (E)"},
    {kCmdUniformEntireRun, "IDPB_RUDEVUVED_UNIFORM_RUN_SPACING_ENTIRE_RUN (Ctrl+E)"},
    {kCmdUniformIgnoreCorners, "IDPB_RUDEVUVED_UNIFORM_RUN_SPACING_ENTIRE_RUN_IGNORE_CORNERS"},
    {kCmdAddToEntireRun, "IDM_RUDEVUVED_ADD_MODULE_TO_ENTIRE_RUN (Ctrl+W)"},
    {kCmdShrinkEntireRun, "IDPB_RUDEVUVED_SHRINK_ENTIRE_RUN (Ctrl+R)"},
    {kCmdAdd, "IDM_RUDEVUVED_ADD (I)"},
    {kCmdInsertCtrl, "IDPB_RUDEVUVED_INSERT_MODULE_CTRL"},
    {kCmdShiftUp, "IDPB_RUDEVUVED_SHIFT_UP"},
    {kCmdShiftDown, "IDPB_RUDEVUVED_SHIFT_DOWN"},
    {kCmdShiftRight, "IDPB_RUDEVUVED_SHIFT_RIGHT"},
    {kCmdShiftLeft, "IDPB_RUDEVUVED_SHIFT_LEFT"},
    {kCmdShiftDownFaster, "IDPB_RUDEVUVED_SHIFT_DOWN_FASTER"},
    {kCmdShiftLeftFaster, "IDPB_RUDEVUVED_SHIFT_LEFT_FASTER"},
    {kCmdShiftRightFaster, "IDPB_RUDEVUVED_SHIFT_RIGHT_FASTER"},
    {kCmdShiftUpFaster, "IDPB_RUDEVUVED_SHIFT_UP_FASTER"},
    {kCmdCenter, "IDPB_RUDEVUVED_CENTER"},
    {kCmdCenterWithClear, "IDPB_RUDEVUVED_CENTER_WITH_CLEAR"},
    {kCmdAddToPS, "IDM_RUDEVUVED_ADD_TO_PS (C)"},
    {kCmdRemoveFromPS, "IDM_RUDEVUVED_REMOVE_FROM_PS (X)"},
    {kCmdAddPowerSupply, "IDM_RUDEVUVED_ADD_POWER_SUPPLY"},
    {kCmdBreakRunsAtRect, "IDM_RUDEVUVED_BREAK_RUNS_AT_RECT_BOUNDS (B)"},
    {kCmdUndoOneClickRun, "IDPB_RUDEVUVED_UNDO_ONE_CLICK_RUN"},
    {kCmdRemovePS, "IDPB_RUDEVUVED_REMOVE_PS"},
    {kCmdConnectLetterToPS, "IDPB_RUDEVUVED_CONNECTALLRUNSTOPOWERSUPPLY"},
    {kCmdRemoveLetterFromPS, "IDM_RUDEVUVED_REMOVE_LETTER_FROM_PS"},
    {kCmdInsertParallelLine, "IDM_RUDEVUVED_INSERT_PARALLEL_GUIDE_LINE"},
    {kCmdExtendGuidePaths, nullptr},
};

// Searches the rows in order and returns null for an id that is not an editing command. The
// returned pointer stays valid because the table is a constant with static lifetime.
const EditCommand* FindEditCommand(UINT id) {
  for (const EditCommand& command : kEditCommands)
    if (command.id == id) return &command;
  return nullptr;
}

}  // namespace

// Runs a density operation on m_Selection, which is where the operations look for their modules.
// An existing selection is used as it is and kept. Otherwise the section around the current module
// is selected just for the call and cleared afterwards, so the user sees no selection left behind.
void CRudevUvedTool::OnSectionOrSelection(const std::function<void()>& op, bool needRun) {
  if (!m_Selection.empty()) {
    op();
    CheckAlternation();
    return;
  }
  // Adding and shrinking ask for a current run as well as a current module; even spacing passes
  // needRun as false and needs only the module.
  if (!m_pCurModule || (needRun && !m_pCurRun)) return;
  // The straight section around the current module, which is current
  // again afterwards.
  CLEDModule* current = m_pCurModule;
  SelectRunSection(current, false);
  op();
  // This has to come before ClearSelection, since CheckAlternation counts the modules in
  // m_Selection and returns at once when it is empty.
  CheckAlternation();
  ClearSelection();
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  // The operation may have removed the module: ShrinkSelection takes out the second module of the
  // section, which can be the current one. The old pointer is therefore kept only if a run of the
  // letter still holds it.
  m_pCurModule = (runs && runs->FindRunOf(current)) ? current : nullptr;
}

// Applies op to one section of the current run after another, so each section gets a spacing of
// its own and the modules at its ends stay put. One action group encloses the whole walk.
void CRudevUvedTool::ForEachRunSection(const char* group, const std::function<void()>& op) {
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  if (!runs) return;
  CActionGroupScope scope(group, __LINE__, kSourceFile);
  CLEDModule* current = m_pCurModule;
  // The position is noted before op runs, because the module itself may be gone when the walk is
  // over and a replacement has to be found near this place.
  const FPOINT place = current ? current->GetCenter() : FPOINT(0, 0);
  CLEDRun* run = current ? runs->FindRunOf(current) : nullptr;
  CLEDModule* module = run ? run->GetFirstModule() : nullptr;
  // Every pass starts at least one module further on, so the walk ends.
  int guard = run ? run->GetModuleCount() * 2 + 2 : 0;
  // The guard is taken once from the module count before any change: a run of 10 modules allows at
  // most 22 passes.
  while (module && guard-- > 0) {
    // The result serves as an index into the run: the next pass starts from the module after it,
    // and a negative value ends the walk.
    const int next = SelectRunSection(module, false);
    if (next < 0) break;
    op();
    ReleaseSelection(false);
    Repaint();
    // The run is looked up again after op, and the walk stops if the letter no longer holds it, so
    // no module is asked of a run that has gone.
    run = runs->ContainsRun(run) ? run : nullptr;
    module = run ? run->GetModule(next + 1) : nullptr;
  }
  // The current module again: the one nearest to where it stood.
  m_pCurModule = current && runs->FindRunOf(current) ? current : FindNearestModule(place, 1e9f, 0);
  // The module found by distance may belong to another run, so the current run is set again to
  // match it.
  if (m_pCurModule) m_pCurRun = runs->FindRunOf(m_pCurModule);
}

// Swaps the tool's module for its neighbour in the database, where step is 1 for the next row and
// -1 for the one before. The new module is passed on to the LED bar and to the letter, so that
// tool, bar and letter agree.
void CRudevUvedTool::StepModuleInDatabase(int step) {
  CLEDModules& database = GetLEDModules();
  const CLEDModule* row = database.FindModule(m_Module);
  // A module that is not in the database has no neighbours, so the command does nothing.
  if (!row) return;
  // FindModule has to return a pointer into the database's own storage, as the row index is the
  // distance from its first element.
  const std::ptrdiff_t index = (row - database.data()) + step;
  // The step stops at both ends instead of wrapping round: row 0 with step -1 gives index -1 and
  // leaves the module as it was.
  if (index < 0 || index >= static_cast<std::ptrdiff_t>(database.size())) return;
  const CLEDModule& next = database[static_cast<std::size_t>(index)];
  // Stepping stays within one brand, so the first and last rows of a brand act as ends too.
  if (std::strcmp(next.Brand, row->Brand) != 0) return;
  TakeModuleKeepingPlacement(m_Module, next);
  if (CFreehandLEDBarValues* bar = GetFreehandLEDBar()) bar->OnModuleChanged(m_Module);
  if (m_pLetter) m_pLetter->AssignLEDModule(&m_Module);
  Repaint();
}

// Returns 1 for an id that is not in the table, and 0 for one that is, even when the command was
// ignored because the tool is busy. A new command must pick its own refreshes, since nothing is
// redrawn after the switch.
LRESULT CRudevUvedTool::OnEditCommand(UINT id) {
  const EditCommand* command = FindEditCommand(id);
  if (!command) return 1;
  // A command that arrives while the filtering walk lets messages through
  // leaves the letter alone.
  if (m_FilteringWalk || IsBusy()) return 0;
  // Logged after the busy test, so an ignored command leaves no entry, and before the work, so the
  // entry precedes whatever the command itself logs.
  if (command->logged) CActivityLog::Global().LogCommand(command->logged);
  switch (id) {
    case kCmdDelete:
      // A selection takes precedence over the module under work; the density commands below choose
      // in the same order.
      if (!m_Selection.empty())
        DeleteSelectedModules(false);
      else
        DeleteModule(false);
      break;
    case kCmdDeleteSeparate:
      // Del on the current power supply removes the supply.
      if (IsPointOnSelectedPS(m_CursorPoint)) {
        // Leaving the switch here keeps the same key press from deleting modules as well.
        RemoveCurrentPowerSupply();
        break;
      }
      if (!m_Selection.empty())
        DeleteSelectedModules(true);
      else
        DeleteModule(true);
      break;
    case kCmdBreak:
      BreakRunAtCursor(m_pCurModule, m_CursorPoint);
      Repaint();
      UpdateLetterRuns();
      break;
    case kCmdDeleteAllLetters:
      DeleteAllModulesInAllLetters();
      Redraw();
      UpdateLetterRuns();
      ClearLogTab();
      break;
    case kCmdDeleteCurrentRun:
      // Without a current run nothing is deleted, but the refreshes below still take place.
      if (m_pCurRun) DeleteRun(m_pCurRun);
      Redraw();
      UpdateLetterRuns();
      break;
    case kCmdRemoveCenterline:
    case kCmdRemoveCenterline2:
      RemoveCenterline();
      break;
    case kCmdRemoveOverlapping:
      if (m_pCurRun) ApplyFiltering(true, false, 2.0f, 2.0f, nullptr, false, false, false, false);
      Redraw();
      break;
    case kCmdAddModuleToRun:
      // In fluorescent mode this key and the shrink key do not change density: they step to the
      // next and the previous database row of the same brand.
      if (Globals.FluorescentMode) {
        StepModuleInDatabase(1);
        break;
      }
      OnSectionOrSelection([this] { InsertModuleIntoSelection(true); }, true);
      Redraw();
      UpdateLetterRuns();
      break;
    case kCmdShrinkSelection:
      if (Globals.FluorescentMode) {
        StepModuleInDatabase(-1);
        break;
      }
      OnSectionOrSelection([this] { ShrinkSelection(); }, true);
      Redraw();
      break;
    case kCmdUniformSpacing:
      OnSectionOrSelection([this] { MakeUniformSelection(true); }, false);
      Redraw();
      break;
    case kCmdUniformEntireRun:
      // Works section by section, so corners between sections keep their modules and each section
      // may end up with a different spacing. A selection made by the user is spaced as one piece
      // instead.
      if (!m_Selection.empty())
        MakeUniformSelection(true);
      else if (m_pCurModule)
        ForEachRunSection("Uniform Spacing", [this] { MakeUniformSelection(true); });
      Redraw();
      break;
    case kCmdUniformIgnoreCorners:
      if (!m_Selection.empty()) {
        MakeUniformSelection(true);
      } else if (m_pCurModule) {
        // Unlike the entire-run command above, the run is taken as one selection here, which gives
        // a single spacing from its first module to its last.
        CActionGroupScope group("Uniform Spacing", __LINE__, kSourceFile);
        SelectAll_In_CurrentRun(true);
        // The run is the selection, but its marks are not part of the step.
        if (CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr)
          runs->ClearModuleSelection();
        MakeUniformSelection(true);
        // The selection was made only for this step, so it is dropped again once the spacing is
        // done.
        ClearSelection();
        Repaint();
      }
      Redraw();
      break;
    case kCmdAddToEntireRun:
      // Adds one module to each section visited, not one to the run as a whole. Sections with no
      // room for another module are left unchanged by InsertModuleIntoSelection.
      if (!m_Selection.empty())
        InsertModuleIntoSelection(true);
      else if (m_pCurModule)
        ForEachRunSection("Increase Density", [this] { InsertModuleIntoSelection(true); });
      Redraw();
      UpdateLetterRuns();
      break;
    case kCmdShrinkEntireRun:
      if (!m_Selection.empty())
        ShrinkSelection();
      else if (m_pCurModule)
        ForEachRunSection("Decrease Density", [this] { ShrinkSelection(); });
      Redraw();
      break;
    case kCmdAdd:
    case kCmdInsertCtrl:
      // With a selection one module is added and the section is spaced again; without one, a
      // single module goes in by the cursor and its neighbours do not move.
      if (!m_Selection.empty())
        InsertModuleIntoSelection(true);
      else
        InsertModule2();
      // Both ids insert in the same way and differ only in how the view is refreshed.
      if (id == kCmdAdd) {
        RefreshDensityDisplay();
        Repaint();
      } else {
        Redraw();
      }
      UpdateLetterRuns();
      break;
    case kCmdShiftUp:
      // The arguments are a direction in x and y, with y growing upwards, and a multiple of the
      // basic step: 1 for these keys, 5 for the faster ones.
      Nudge(0, 1, 1);
      Redraw();
      break;
    case kCmdShiftDown:
      Nudge(0, -1, 1);
      Redraw();
      break;
    case kCmdShiftRight:
      // In grid mode with nothing selected the key moves the grid.
      if (m_Selection.empty() && !m_pCurModule && IsGridActive()) {
        NudgeGridOffset(0.02);
        break;
      }
      Nudge(1, 0, 1);
      Redraw();
      break;
    case kCmdShiftLeft:
      Nudge(-1, 0, 1);
      Redraw();
      break;
    case kCmdShiftDownFaster:
      Nudge(0, -1, 5);
      Redraw();
      break;
    case kCmdShiftLeftFaster:
      Nudge(-1, 0, 5);
      Redraw();
      break;
    case kCmdShiftRightFaster:
      Nudge(1, 0, 5);
      Redraw();
      break;
    case kCmdShiftUpFaster:
      if (m_Selection.empty() && !m_pCurModule && IsGridActive()) {
        NudgeGridOffset(-0.02);
        break;
      }
      Nudge(0, 1, 5);
      Redraw();
      break;
    case kCmdCenter:
    case kCmdCenterWithClear:
      CenterModulesInStroke(id == kCmdCenterWithClear);
      Redraw();
      break;
    case kCmdAddToPS:
      // Several selected runs, or no current run, go through the selection; otherwise just the
      // current run is attached.
      if (IsSeveralRunsSelected() || !m_pCurRun)
        AssignSelectedRunsToPS(CurrentPowerSupply(), true);
      else
        AddRunToSelectedPS(m_pCurRun, m_pCurModule);
      SelectCurrentPowerSupply();
      Repaint();
      break;
    case kCmdRemoveFromPS:
      // Without a supply to attach to, the runs stay as they are.
      if (IsSeveralRunsSelected() || !m_pCurRun)
        AssignSelectedRunsToPS(nullptr, true);
      else
        RemoveRunFromPS(m_pCurRun);
      SelectCurrentPowerSupply();
      Repaint();
      break;
    case kCmdAddPowerSupply:
      AddPowerSupply();
      break;
    case kCmdBreakRunsAtRect:
      AddSelectionRectangleModulesToPowerSupply();
      break;
    case kCmdRemovePS:
      RemoveCurrentPowerSupply();
      break;
    case kCmdConnectLetterToPS:
      ConnectLetterToPS();
      break;
    case kCmdRemoveLetterFromPS:
      RemoveLetterFromPS();
      break;
    case kCmdUndoOneClickRun:
      UndoOneClickRun();
      Redraw();
      break;
    case kCmdInsertParallelLine:
      InsertParallelGuideLine();
      break;
    case kCmdExtendGuidePaths:
      // Adds up to 20 nodes at each end of each open path.
      ExtendGuidePaths(OrigClearanceInline, 20);
      // The second list is copied from the extended one, so both describe the same paths.
      ClearanceInline = OrigClearanceInline;
      Repaint();
      break;
  }
  return 0;
}
