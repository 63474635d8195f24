// The autosave of the freehand LED tool: a cheap signature of the letter's
// module layout, compared every time the tool's timer fires, so that the
// letter's state goes to the active store only after a change.
#include "core/logs/FunctionTimer.h"
#include "led/freehand/FreeHandDraw.h"
#include "led/LEDData.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"

double CRudevUvedTool::MakeAutoSaveSignature(const CGraphic* letter) {
  double sum = 0.0;
  const CLEDRuns* runs = letter ? letter->LEDParams.Runs : nullptr;
  if (!runs) return sum;
  for (int i = 0; i < runs->GetCount(); ++i) {
    const CLEDRun* run = runs->GetAt(i);
    for (int k = 0; k < run->GetModuleCount(); ++k) {
      const CLEDModule* module = run->GetModule(k);
      sum += module->x + module->y + module->forward_angle + module->rotation_angle +
             module->PowerSupply.Watts;
    }
  }
  for (const LINESEG& row : runs->ParallelLines)
    sum += row.start.x + row.start.y + row.end.x + row.end.y + row.angle;
  return sum;
}

void CRudevUvedTool::AutoSave() {
  CFunctionTimer timer("CRudevUvedTool::AutoSave", nullptr);
  if (m_BatchFlag != 0 || !m_pLetter) return;
  FreehandAutoSaveSignature now;
  now.letter = m_pLetter;
  now.sum = MakeAutoSaveSignature(m_pLetter);
  if (m_AutoSaveSignature.letter == now.letter && m_AutoSaveSignature.sum == now.sum) return;
  m_pLetter->v_SaveStateToAS();
  m_AutoSaveSignature = now;
  ++m_AutoSaveCount;
}
