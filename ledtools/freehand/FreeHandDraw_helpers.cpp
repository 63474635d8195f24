// The freehand LED tool's teardown steps and the small helpers its
// guide-path, run and population operations share: redraws, progress
// feedback, grid snapping, clearing vector lists, the cd/m2 refresh of the
// letters and the axis and inline population step.
#include <cstring>
#include <set>

#include "core/BottomProgress.h"
#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/groups/Graphics.h"
#include "led/LEDData.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/freehand/FreehandSideTab.h"
#include "led/runs/RunsDump.h"
#include "ledtools/freehand/tool/HandToolHelpers.h"
#include "led/powersupplies/PowerSupplyUpdate.h"
#include "led/runs/LEDRuns.h"

void CRudevUvedTool::StoreChannelSettings() {
  if (!m_pLetter) return;
  if (CLEDRuns* runs = m_pLetter->LEDParams.Runs)
    runs->SetChannelData(ParallelLines, m_GuideLine, m_StoredParallel);
  if (CFreehandLEDBarValues* bar = GetFreehandLEDBar()) {
    CLEDData& data = m_pLetter->LEDParams;
    data.Clearance = bar->GetClearance();
    data.RunGap = bar->GetRunGap();
    data.RunCount = static_cast<float>(bar->GetRuns());
    data.CanDepth = bar->GetCanDepth();
    // The spacing its modules were laid at, which the bar's automatic
    // values may have set without the user typing it: a later start on the
    // letter shows it again rather than the module's largest spacing.
    data.SpacingPct = bar->GetSpacingAdjustFactor();
  }
}

bool CRudevUvedTool::IsPointOnSelectedPS(const FPOINT& point) {
  CGraphic* supply = CurrentPowerSupply();
  return supply && handtool::InRect(supply->GetRotatedBounds(), point);
}

void CRudevUvedTool::StoreLetterStateAtEnd() {
  StoreChannelSettings();
  // No graphic stays marked as the channel being edited.
  auto* parts = dynamic_cast<CPartEditor*>(m_pEditor);
  if (parts) {
    void* position = nullptr;
    while (CGraphic* graphic = parts->GetNextGraphic(position))
      graphic->SetFlag(7, PF7_FREEHAND_CHANNEL, false);
  }
  for (int i = 0; i < m_Letters.GetSize(); ++i)
    if (CGraphic* letter = m_Letters.GetAt(i)->GetAsPart())
      letter->SetFlag(7, PF7_FREEHAND_CHANNEL, false);
  m_pLetter->SetFlag(7, PF7_FREEHAND_CHANNEL, false);
  if (m_pSourceGraphic) m_pSourceGraphic->SetFlag(7, PF7_FREEHAND_CHANNEL, false);
  DeselectAll(true);
  m_pPowerSupply = nullptr;
  if (parts) SelectPowerSupplyGraphic(*parts, nullptr);
}

void CRudevUvedTool::ResetSideTabToIdle() {
  CFreehandSideTab* tab = GetFreehandSideTab();
  if (!tab) return;
  tab->SetButtonsEnabled(false);
}

void CRudevUvedTool::Redraw() {
  // The trials of the target search are not shown.
  if (m_NoRedraw) return;
  FormatRunsDump(m_pLetter);
  RefreshDensityDisplay();
  if (!m_NoStatusText) DrawNew(0);
  if (m_pEditor) m_pEditor->SetLastGraphic(m_pLetter);
}

void CRudevUvedTool::Repaint() {
  if (m_BatchFlag != 0) return;
  ++m_RepaintCount;
  if (m_pEditor) m_pEditor->DBUpdate(kRedrawAll, nullptr);
}

void CRudevUvedTool::SetProgressPos(int position) {
  if (m_NoStatusText) return;
  m_ProgressPos = position;
  if (m_pBusyProgress) m_pBusyProgress->SetPos(position);
  if (CFreehandSideTab* tab = GetFreehandSideTab()) tab->SetProgressPos(position);
}

void CRudevUvedTool::SetProgressRange(int n) {
  if (m_NoStatusText) return;
  m_ProgressRange = n;
  if (m_pBusyProgress) m_pBusyProgress->SetRange(n);
  if (CFreehandSideTab* tab = GetFreehandSideTab()) tab->SetProgressRange(n);
}

FPOINT CRudevUvedTool::SnapToGrid(float x, float y) {
  auto* parts = dynamic_cast<CPartEditor*>(m_pEditor);
  if (!parts) return FPOINT(x, y);
  const CGrid& grid = parts->GetGrid();
  return FPOINT(grid.xSpacing != 0 ? grid.SnapX(x) : x, grid.ySpacing != 0 ? grid.SnapY(y) : y);
}

void CRudevUvedTool::ClearVectorList(VECLIST& list) {
  while (VEC* first = list.GetFirst()) list.Remove(first);
}

void CRudevUvedTool::RecalcLetterCDM2(const FaceMaterial* face) {
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  const bool sideLight = std::strstr(m_Module.Codes, "SIDELIGHT;") != nullptr;
  for (int i = 0; i < m_Letters.GetSize(); ++i) {
    CBaseGraphic* member = m_Letters.GetAt(i);
    CGraphic* letter = member ? member->GetAsPart() : nullptr;
    if (!letter) continue;
    if (sideLight && bar) {
      if (face) letter->LEDParams.Face = *face;
      letter->LEDParams.Luminance[0] = bar->CalcLetterCDM2(letter);
    } else {
      letter->LEDParams.Luminance[0] = 0.0f;
    }
    letter->Update(0, 0);
  }
}

void CRudevUvedTool::CollectAxisModulesPerInline() {
  // Horizontal stretches first, then vertical ones (each within 40
  // degrees), then what every inline ring has left, in ring order.
  PopulateAxisRuns(0, 180, 40);
  PopulateAxisRuns(90, 270, 40);
  std::set<int> ordinals;
  for (const MagNode& node : OrigClearanceInline) ordinals.insert(node.inlineOrd);
  for (int ordinal : ordinals) ProcessInline(ordinal);
}
