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
  // Each value counts with the place of its module (or row) in the runs,
  // so that two modules moved by opposite amounts still change the sum.
  double place = 0.0;
  for (int i = 0; i < runs->GetCount(); ++i) {
    const CLEDRun* run = runs->GetAt(i);
    for (int k = 0; k < run->GetModuleCount(); ++k) {
      const CLEDModule* module = run->GetModule(k);
      place += 1.0;
      sum += place * (module->x + module->y + module->forward_angle + module->rotation_angle +
                      module->PowerSupply.Watts);
    }
  }
  for (const LINESEG& row : runs->ParallelLines) {
    place += 1.0;
    sum += place * (row.start.x + row.start.y + row.end.x + row.end.y + row.angle);
  }
  return sum;
}

bool CRudevUvedTool::AutoSaveSignatureChanged(FreehandAutoSaveSignature& signature) {
  signature.sum = MakeAutoSaveSignature(signature.letter);
  return signature.letter != m_AutoSaveSignature.letter || signature.sum != m_AutoSaveSignature.sum;
}

void CRudevUvedTool::AutoSave() {
  CFunctionTimer timer("CRudevUvedTool::AutoSave", nullptr);
  if (m_BatchFlag != 0 || !m_pLetter) return;
  FreehandAutoSaveSignature now;
  now.valid = 0;
  now.letter = m_pLetter;
  now.sum = 0.0;
  if (!AutoSaveSignatureChanged(now)) return;
  m_pLetter->v_SaveStateToAS();
  m_AutoSaveSignature = now;
  ++m_AutoSaveCount;
}
