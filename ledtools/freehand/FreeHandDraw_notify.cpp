// The notification codes of the freehand LED tool: how its property bar
// and its command handler tell it that a value changed or ask it a
// question. Without a current letter every code answers 0 and does
// nothing; codes not listed answer 0.
#include <cmath>

#include "editor/PartEditor.h"
#include "graphics/base/GraphicFlags.h"
#include "led/LEDData.h"
#include "led/database/LEDModules.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/live/LiveLEDGraphic.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/VariableText.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "services/resources/ResourceStrings.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

double Wrap(double angle) {
  angle = std::fmod(angle, kTwoPi);
  return angle < 0 ? angle + kTwoPi : angle;
}

}  // namespace

void CRudevUvedTool::TakeModuleKeepingPlacement(CLEDModule& module, const CLEDModule& record) {
  const float x = module.x;
  const float y = module.y;
  const double forward = module.forward_angle;
  const double rotation = module.rotation_angle;
  module.Assign(record);
  module.x = x;
  module.y = y;
  module.forward_angle = forward;
  module.rotation_angle = rotation;
}

bool CRudevUvedTool::KeepsLetterSettings() const {
  // A letter filled by this tool stores the run count its guide paths were
  // laid for; one filled by LED Channel or LEDize holds runs but no such
  // settings, and takes the density guide's as an empty letter does.
  if (!m_pLetter) return false;
  const CLEDData& data = m_pLetter->LEDParams;
  return data.Runs && data.Runs->GetCount() > 0 && data.RunCount != 0;
}

int CRudevUvedTool::NotifyTool(int code) {
  CGraphic* letter = m_pLetter;
  if (!letter) return 0;
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  CLEDData& data = letter->LEDParams;
  switch (code) {
    case 1:  // the module changed
      if (CLEDModule* current = GetLEDModules().GetCurrentModule())
        TakeModuleKeepingPlacement(m_Module, *current);
      // A letter whose spacing factor was never set (0) spaces its modules
      // at the module's own spacing, not at none.
      m_Module.spacing_adjust = data.SpacingPct > 0 ? data.SpacingPct : 1.0f;
      if (bar) bar->OnModuleChanged(m_Module);
      letter->AssignLEDModule(&m_Module);
      letter->Update(0, 0);
      UpdateLetterRuns();
      UpdateLivePreview();
      return 0;
    case 2:  // the spacing factor changed
      if (bar) {
        const float factor = bar->GetSpacingAdjustFactor();
        data.SpacingPct = factor;
        m_Module.spacing_adjust = factor;
      }
      return 0;
    case 3:
      // Placed power-supply graphics do not exist yet: no supply is current.
      m_pPowerSupply = nullptr;
      return 0;
    case 5:
    case 28:
      Refresh();
      if (!m_NoStatusText) DrawNew(0);
      return 0;
    case 6:
      return CanPopulate();
    case 7:
    case 17:
    case 37:
      if (code != 17) ParallelLines.clear();
      CreateInlines(bar ? bar->GetRuns() : 0, false);
      // The bar sends these codes after its values changed, often from its
      // timer once the typing has paused: nothing else repaints the view
      // then, and the guide paths of the new values must show (not the
      // trials of the target search, though).
      if (!m_NoRedraw) Repaint();
      return 0;
    case 8:
      return m_ParallelMode == 1 ? 1 : 0;
    case 9:
      return m_ParallelMode == 2 ? 1 : 0;
    case 10:
      return m_StoredParallel ? 1 : 0;
    case 11:
    case 39:
      if (bar) {
        if (data.RunGap != 0) bar->SetRunGap(data.RunGap);
        if (data.Clearance != 0) bar->SetClearance(data.Clearance);
        if (data.RunCount != 0) bar->SetRuns(static_cast<int>(RoundToInt(data.RunCount)));
      }
      CalcRunCountAndActualRunGap(false);
      CreateInlines(bar ? bar->GetRuns() : 0, code == 39);
      return 0;
    case 12:
      return m_ParallelMode != 0 ? 1 : 0;
    case 13: {  // the rotation of the parallel rows changed
      const double angle = bar ? bar->GetRotation() : 0.0;
      const double length = std::hypot(m_GuideLine.end.x - m_GuideLine.start.x,
                                       m_GuideLine.end.y - m_GuideLine.start.y);
      m_GuideLine.end.x = m_GuideLine.start.x + static_cast<float>(length * std::cos(angle));
      m_GuideLine.end.y = m_GuideLine.start.y + static_cast<float>(length * std::sin(angle));
      m_GuideLine.angle = angle;
      if (m_ParallelMode == 0) m_ParallelMode = angle != 0 ? 2 : 1;
      ClearModules(false, true, nullptr);
      ParallelLines.clear();
      CreateInlines(bar ? bar->GetRuns() : 0, false);
      Refresh();
      if (!m_NoRedraw) Repaint();
      return 0;
    }
    case 14:
      m_GuideLine.angle = Wrap(std::atan2(m_GuideLine.end.y - m_GuideLine.start.y,
                                          m_GuideLine.end.x - m_GuideLine.start.x));
      if (bar) bar->SetRotation(m_GuideLine.angle);
      return 0;
    case 15:
      ClearModules(true, true, GetResString(kStrClearExistingModules));
      return 0;
    case 18:
      return m_ShowStrokeCircle == 1 ? 1 : 0;
    case 19:
      return m_ShowSecondDisplay == 1 ? 1 : 0;
    case 20:
      return CtrlSnaps() ? 1 : 0;
    case 21:
      ParallelLines.clear();
      return 0;
    case 22:
      if (m_AddRunToPSPending) {
        AddRunToSelectedPS(m_pCurRun, m_pCurModule);
        m_AddRunToPSPending = 0;
      }
      return 0;
    case 24:
      RefreshStatistics();
      return 0;
    case 29:
      return (letter->Flags5 & PF5_LIVE_LED_PREVIEW) ? 1 : 0;
    case 34:
      m_CancelFlag = 1;
      CancelStep();
      return 0;
    case 35:
      CalcRunCountAndActualRunGap(true);
      return 0;
    case 36:
      return m_GridMode ? 1 : 0;
    case 38:
      return m_FullCoverage ? 1 : 0;
    case 40:
      Redraw();
      return 0;
    case 41:
      return KeepsLetterSettings() ? 1 : 0;
    case 42:  // the face material changed
      RecalcLetterCDM2();
      DrawNew(0);
      Redraw();
      if (auto* parts = dynamic_cast<CPartEditor*>(m_pEditor)) UpdateVariableText(*parts);
      return 0;
    case 44:
      return static_cast<int>(OrigClearanceInline.size());
    case 46:  // "Find Target"
      FindTargetCmd();
      return 0;
    case 45:  // the can depth changed
      if (bar)
        for (int i = 0; i < m_Letters.GetSize(); ++i)
          if (CGraphic* member = m_Letters.GetAt(i)->GetAsPart())
            member->LEDParams.CanDepth = bar->GetCanDepth();
      RecalcLetterCDM2();
      return 0;
    default:
      return 0;
  }
}
