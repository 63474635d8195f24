// The freehand LED tool's command rows for the commands on selected
// modules: lines and fills, rotations, sliding, shifting and realigning,
// mirroring. Each row logs its command and leaves the letter alone while a
// population or batch runs.
#include <memory>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"

#include "core/DeveloperMode.h"
#include "core/logs/ActivityLog.h"
#include "core/undo/ActionGroupScope.h"
#include "graphics/Graphic.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/ReplaceModulesActionPF_DiskBased.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/Timers.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr const char* kSourceFile = "FreeHandDraw.cpp";
// The node ranges and the step of the polar radar optimisation.
constexpr int kOneRange = 50;
constexpr int kAllRange = 40;
constexpr int kPolarStep = 2;

struct ModuleCommand {
  UINT id;
  const char* logged;
  bool developer = false;  // acts only in the diagnostic mode
};

constexpr ModuleCommand kModuleCommands[] = {
    {CRudevUvedTool::kCmdFillToCursor, "IDM_RUDEVUVED_FILL_TO_CURSOR"},
    {CRudevUvedTool::kCmdConvertToLine, "IDPB_RUDEVUVED_TOLINE"},
    {CRudevUvedTool::kCmdShiftForward, "IDM_RUDEVUVED_SHIFT_FORWARD"},
    {CRudevUvedTool::kCmdShiftBackward, "IDM_RUDEVUVED_SHIFT_BACKWARD"},
    {CRudevUvedTool::kCmdRealign, "IDM_RUDEVUVED_REALIGN"},
    {CRudevUvedTool::kCmdSlideToMaxSpacing, "IDM_RUDEVUVED_SLIDE_TO_MAX_SPACING"},
    {CRudevUvedTool::kCmdForceMaxSpacing, "IDM_RUDEVUVED_FORCE_MAXIMUM_SPACING"},
    {CRudevUvedTool::kCmdPerpendicularAlternate, "IDM_RUDEVUVED_PERPENDICULAR_ALTERNATE"},
    {CRudevUvedTool::kCmdShiftInward, "IDM_RUDEVUVED_SHIFT_INWARD"},
    {CRudevUvedTool::kCmdShiftOutward, "IDM_RUDEVUVED_SHIFT_OUTWARD"},
    {CRudevUvedTool::kCmdMirrorHorizontal, "Mirror selection horizontally"},
    {CRudevUvedTool::kCmdMirrorVertical, "Mirror the selection vertically"},
    {CRudevUvedTool::kCmdResetPrimaryRotation, "IDM_RUDEVUVED_RESET_PRIMARY_ROTATION"},
    {CRudevUvedTool::kCmdRotate90, "IDPB_RUDEVUVED_ROTATE_90"},
    {CRudevUvedTool::kCmdRotate90CW, "IDM_RUDEVUVED_ROTATE_90_CW"},
    {CRudevUvedTool::kCmdRotate90CCW, "IDM_RUDEVUVED_ROTATE_90_CCW"},
    {CRudevUvedTool::kCmdAlternateRotations, "IDM_RUDEVUVED_ALT_ROTATIONS"},
    {CRudevUvedTool::kCmdSelectStroke, "IDM_RUDEVUVED_SELECT_STROKE"},
    {CRudevUvedTool::kCmdPaddingPass, "IDM_LED_PADDING_ADJUSTMENT_PASS"},
    {CRudevUvedTool::kCmdPaddingPassAll, "IDM_LED_PADDING_ADJUSTMENT_PASS_ALL"},
    {CRudevUvedTool::kCmdPolyPolarOptimize, nullptr, true},
    {CRudevUvedTool::kCmdPolyPolarOptimizeAll, nullptr, true},
    // A placement test and an inside test whose results nothing uses.
    {CRudevUvedTool::kCmdGTTest, nullptr},
    {CRudevUvedTool::kCmdPipTest, nullptr},
};

const ModuleCommand* FindModuleCommand(UINT id) {
  for (const ModuleCommand& command : kModuleCommands)
    if (command.id == id) return &command;
  return nullptr;
}

}  // namespace

void CRudevUvedTool::PolyPolarOptimizeCmd(bool all) {
  if (!all && !m_pCurModule) {
    AppMessageBox(TranslateText("Select a module"), nullptr, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (!m_pLetter) return;
  auto action = std::make_unique<CReplaceModulesActionPF_DiskBased>(this, m_pLetter,
                                                                    "Poly Polar Optimize", 0);
  if (all) {
    for (CLEDModule* module : CGraphic::BuildModuleListOfGraphic(m_pLetter))
      OptimizePolyRadar(module, kAllRange, kPolarStep);
  } else {
    OptimizePolyRadar(m_pCurModule, kOneRange, kPolarStep);
  }
  action->Commit();
  action.release();
  BuildModuleRadars();
  Redraw();
}

LRESULT CRudevUvedTool::OnModuleCommand(UINT id) {
  const ModuleCommand* command = FindModuleCommand(id);
  if (!command) return 1;
  if (IsBusy() || m_BatchFlag != 0) return 0;
  if (command->logged) CActivityLog::Global().LogCommand(command->logged);
  if (command->developer && !IsDeveloperMode()) return 0;
  m_LastMouseTick = GetTickCount();
  switch (id) {
    case kCmdFillToCursor:
      FillToCursor(true);
      break;
    case kCmdConvertToLine:
      ConvertToLine();
      break;
    case kCmdShiftForward:
    case kCmdShiftBackward:
      ShiftSelection(id == kCmdShiftForward);
      break;
    case kCmdRealign:
      Realign(m_CursorCopy);
      break;
    case kCmdSlideToMaxSpacing:
      OnSlideToMaxSpacing();
      break;
    case kCmdForceMaxSpacing:
      ForceMaximumSpacing();
      break;
    case kCmdPerpendicularAlternate:
      ConvertToPerpendicularAlternate();
      break;
    case kCmdShiftInward:
    case kCmdShiftOutward:
      if (!m_Selection.empty()) ShiftAcross(id == kCmdShiftInward ? -1 : 1);
      break;
    case kCmdMirrorHorizontal:
      MirrorHorizontal();
      break;
    case kCmdMirrorVertical:
      MirrorVertical();
      break;
    case kCmdResetPrimaryRotation:
      ResetPrimaryRotation();
      break;
    case kCmdRotate90:
      // In fluorescent mode T drops down the bar's module list.
      if (Globals.FluorescentMode) {
        if (CFreehandLEDBarValues* bar = GetFreehandLEDBar()) bar->DropDownModuleList();
        break;
      }
      if (m_Selection.empty()) break;
      {
        CActionGroupScope group("Rotate 90", __LINE__, kSourceFile);
        SetRotationAcross(true);
        group.Stop(__LINE__, kSourceFile);
      }
      Redraw();
      break;
    case kCmdRotate90CW:
      RotateSelection90(-kRightAngle, "Rotate CW 90");
      break;
    case kCmdRotate90CCW:
      RotateSelection90(kRightAngle, "Rotate CCW 90");
      break;
    case kCmdAlternateRotations:
      if (!m_Selection.empty()) {
        AltRotations(m_Selection, 0, true);
        Redraw();
      }
      break;
    case kCmdSelectStroke:
      SelectStroke();
      break;
    case kCmdPaddingPass:
      PaddingAdjustmentPass(true, true, 1, true);
      break;
    case kCmdPaddingPassAll:
      PaddingAdjustmentPass(false, true, 2, false);
      break;
    case kCmdPolyPolarOptimize:
    case kCmdPolyPolarOptimizeAll:
      PolyPolarOptimizeCmd(id == kCmdPolyPolarOptimizeAll);
      break;
    default:
      break;
  }
  return 0;
}
