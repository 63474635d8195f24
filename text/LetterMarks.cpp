/*
 * Underlines a range of letters with one GDI line, from the first letter's left edge to the edge
 * where the range ends, both mapped from the text's own coordinates to window pixels.
 */
#include "text/LetterMarks.h"

#include "geometry/device/RealWnd.h"
#include "geometry/vec.h"
#include "graphics/Graphic.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "text/TextEngine.h"

namespace {

constexpr int kMarkPenWidth = 4;
constexpr COLORREF kMarkColour = 0x0000FF;  // RGB (255, 0, 0)

}  // namespace

void MarkLetters(CGraphic* text, int first, int end, HDC dc, const CRealWnd& window) {
  if (!text || !dc || first < 0) return;
  CTextEngine* engine = CBaseGraphic::GetTextEngine(text);
  if (!engine) engine = &CTextEngine::Instance();
  // The range counts from 0 and GetLetter from 1: for first 2 and end 5 the letters fetched are 3
  // and 6, the latter just past the range.
  const VEC* from = engine->GetLetter(text, first + 1, nullptr);
  if (!from) return;
  // Without a letter after the range, the right edge of the last letter.
  float right = from->end.x + static_cast<float>(from->GetWidth());
  // When end is not above first, no second letter is looked up and the mark spans the first letter
  // alone.
  const VEC* to = end > first ? engine->GetLetter(text, end + 1, &right) : nullptr;
  const float x1 = from->end.x + text->Actual.left;
  const float x2 = (to ? to->end.x : right) + text->Actual.left;
  const float y = -2.0f * CTextEngine::SpellMarkUnit(*text, true);
  const POINT a = window.RealToWindow(text->LocalToLayoutPoint(x1, y));
  const POINT b = window.RealToWindow(text->LocalToLayoutPoint(x2, y));
  HPEN pen = CreatePen(PS_SOLID, kMarkPenWidth, kMarkColour);
  HGDIOBJ old = SelectObject(dc, pen);
  // Half the pen width, 2 pixels, moves the line down so that its upper edge, not its middle, lies
  // at the computed height.
  MoveToEx(dc, a.x, a.y + kMarkPenWidth / 2, nullptr);
  LineTo(dc, b.x, b.y + kMarkPenWidth / 2);
  SelectObject(dc, old);
  DeleteObject(pen);
}
