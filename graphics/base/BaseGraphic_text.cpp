// The text engine a graphic is served by: the paragraph-text engine for a
// paragraph text once that engine is installed, else the plain engine; and
// the text and font of a text graphic set through it.
#include "graphics/base/BaseGraphic.h"
#include "graphics/Graphic.h"
#include "text/TextEngine.h"

namespace {
CTextEngine* g_paraTextEngine = nullptr;
}

void CBaseGraphic::SetParaTextEngine(CTextEngine* engine) { g_paraTextEngine = engine; }

CTextEngine* CBaseGraphic::GetTextEngine(CBaseGraphic* graphic) {
  if (graphic && g_paraTextEngine && graphic->IsParaText(0)) return g_paraTextEngine;
  return g_TextEngine;
}

void CBaseGraphic::SetGraphicText(const char* text, bool regenerate) {
  CGraphic* part = GetAsPart();
  CTextEngine* engine = GetTextEngine(this);
  if (part && engine) engine->SetText(part, text ? text : "", regenerate ? 1 : 0);
}

void CBaseGraphic::SetGraphicFont(const char* fontName, bool regenerate, bool undo) {
  CGraphic* part = GetAsPart();
  CTextEngine* engine = GetTextEngine(this);
  if (part && engine && fontName) engine->SetFontName(part, fontName, undo ? 1 : 0, regenerate ? 0 : 1);
}
