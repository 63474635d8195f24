// The spell marks of a built text on screen: a dotted red line under each
// run of marked characters, drawn reversibly so that drawing it again takes
// it off.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "geometry/device/RealWnd.h"
#include "geometry/vec.h"
#include "graphics/Graphic.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "render/OutputRendering.h"
#include "render/partdraw.h"
#include "services/settings/GlobalSettings.h"
#include "text/TextEngine.h"

namespace {

// R2_NOTXORPEN: the line inverts what it crosses and a second drawing
// restores it.
constexpr int kMarkRop = 10;
constexpr int kMarkPenWidth = 4;
constexpr COLORREF kMarkColour = 0x0000C8;  // RGB (200, 0, 0)

}  // namespace

void CTextEngine::DrawMisspelledMarks(CGraphic* graphic) {
  if (!graphic || IsRenderingForOutput()) return;
  const int n = static_cast<int>(strnlen(graphic->Name, sizeof graphic->Name));
  for (int i = 0; i < n;) {
    if (!IsMisspelled(graphic, i)) {
      ++i;
      continue;
    }
    int end = i;
    while (end < n && IsMisspelled(graphic, end)) ++end;
    DrawMisspelledRun(graphic, i, end);
    i = end;
  }
}

float CTextEngine::SpellMarkUnit(const CGraphic& graphic, bool wholePixels) {
  constexpr float kUnit = 0.75f;
  const CRealWnd* window = GetDrawingWindow(graphic);
  if (!window || !(graphic.scale > 0)) return kUnit;
  float pixels = window->RealToWindowLengthF(kUnit * graphic.scale);
  if (wholePixels) pixels = std::round(pixels);
  pixels = std::clamp(pixels, 0.5f, 3.0f);
  return window->WindowToRealLength(pixels) / graphic.scale;
}

void CTextEngine::DrawMisspelledRun(CGraphic* graphic, int first, int end) {
  if (!graphic) return;
  const VEC* from = GetLetter(graphic, first + 1, nullptr);
  if (!from) return;
  const VEC* to = GetLetter(graphic, end + 1, nullptr);
  const float x1 = from->end.x + graphic->Actual.left;
  const float x2 = to ? to->end.x + graphic->Actual.left : graphic->Actual.right;
  // The line lies 1.5 x o below the baseline, o being 0.75 graphic units
  // in whole pixels of the view, at least half a pixel and at most three.
  const float y = -1.5f * SpellMarkUnit(*graphic, true);
  // Both ends go through the graphic's own scale and transform, as its
  // letters do (the element drawing leaves the scale to the vectors).
  CRealWnd* window = const_cast<CRealWnd*>(GetDrawingWindow(*graphic));
  HDC dc = window ? window->GetDeviceContext() : nullptr;
  if (!dc) return;
  HPEN pen = CreatePen(PS_DOT, kMarkPenWidth, kMarkColour);
  const int oldRop = SetROP2(dc, kMarkRop);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  window->MoveTo(graphic->LocalToLayoutPoint(x1, y));
  window->LineTo(graphic->LocalToLayoutPoint(x2, y));
  SelectObject(dc, oldPen);
  SetROP2(dc, oldRop);
  DeleteObject(pen);
}
