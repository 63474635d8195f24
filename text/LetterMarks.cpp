#include "text/LetterMarks.h"

#include "geometry/vec.h"
#include "graphics/Graphic.h"
#include "platform/gdi/GdiObjects.h"
#include "render/OutputRendering.h"
#include "render/partdraw.h"
#include "text/TextEngine.h"

namespace {

// R2_NOTXORPEN: the line inverts what it crosses and a second drawing
// restores it.
constexpr int kMarkRop = 10;
constexpr int kMarkPenWidth = 4;
constexpr COLORREF kMarkColour = 0x0000FF;  // RGB (255, 0, 0)

}  // namespace

void XorMarkLetters(CGraphic* text, int first, int end) {
  if (!text || first < 0 || IsRenderingForOutput()) return;
  CTextEngine* engine = CBaseGraphic::GetTextEngine(text);
  if (!engine) engine = &CTextEngine::Instance();
  const VEC* from = engine->GetLetter(text, first + 1, nullptr);
  if (!from) return;
  const VEC* to = end > first ? engine->GetLetter(text, end + 1, nullptr) : nullptr;
  const float x1 = from->end.x + text->Actual.left;
  const float x2 = to ? to->end.x + text->Actual.left : text->Actual.right;
  const float y = -2.0f * CTextEngine::SpellMarkUnit(*text, true);
  VEC start(VT_START, x1, y);
  VEC line(VT_LINE, x2, y);
  HPEN pen = CreatePen(PS_SOLID, kMarkPenWidth, kMarkColour);
  VEC_DrawXOR(text, &line, &start, pen, kMarkRop, 0);
  DeleteObject(pen);
}
