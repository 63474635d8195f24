// The autosave of the freehand LED tool: a cheap signature (a hash) of the
// letter's module layout, compared every time the tool's timer fires, so that the
// letter's state goes to the active store only after a change.
#include <cstdint>
#include <cstring>

#include "core/logs/FunctionTimer.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "led/LEDData.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"

namespace {

// A 64-bit FNV-1a hash that takes each value in turn, so that no two
// changes of different values can cancel out as they do in a sum.
class LayoutHash {
 public:
  void Add(double value) {
    unsigned char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    for (unsigned char byte : bytes) hash_ = (hash_ ^ byte) * 1099511628211ull;
  }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

std::uint64_t CRudevUvedTool::MakeAutoSaveSignature(const CGraphic* letter) {
  LayoutHash hash;
  const CLEDRuns* runs = letter ? letter->LEDParams.Runs : nullptr;
  if (!runs) return hash.Value();
  for (int i = 0; i < runs->GetCount(); ++i) {
    const CLEDRun* run = runs->GetAt(i);
    for (int k = 0; k < run->GetModuleCount(); ++k) {
      const CLEDModule* module = run->GetModule(k);
      hash.Add(module->x);
      hash.Add(module->y);
      hash.Add(module->forward_angle);
      hash.Add(module->rotation_angle);
      hash.Add(module->PowerSupply.Watts);
    }
  }
  for (const LINESEG& row : runs->ParallelLines) {
    hash.Add(row.start.x);
    hash.Add(row.start.y);
    hash.Add(row.end.x);
    hash.Add(row.end.y);
    hash.Add(row.angle);
  }
  return hash.Value();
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
  now.sum = 0;
  if (!AutoSaveSignatureChanged(now)) return;
  m_DensityDisplay.StoreSlices();
  m_pLetter->v_SaveStateToAS();
  m_AutoSaveSignature = now;
  ++m_AutoSaveCount;
}
