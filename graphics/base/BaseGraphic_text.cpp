// The text engine a graphic is served by: the paragraph-text engine for a
// paragraph text once that engine is installed, else the plain engine.
#include "graphics/base/BaseGraphic.h"
#include "text/TextEngine.h"

namespace {
CTextEngine* g_paraTextEngine = nullptr;
}

void CBaseGraphic::SetParaTextEngine(CTextEngine* engine) { g_paraTextEngine = engine; }

CTextEngine* CBaseGraphic::GetTextEngine(CBaseGraphic* graphic) {
  if (graphic && g_paraTextEngine && graphic->IsParaText(0)) return g_paraTextEngine;
  return g_TextEngine;
}
