// A glyph outline of an installed font as a graphic's vectors.
#include <cmath>
#include <cstdlib>

#include "services/settings/GlobalSettings.h"
#include "geometry/forms/GlyphOutline.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/gdi/text/GdiText.h"

int CGraphic::LoadGlyphOutline(int code, HDC dc, float xOffset, int descent, DWORD bufferLimit) {
  VECLIST glyph("VEC");
  GLYPHMETRICS gm{};
  if (!ReadGlyphOutline(dc, code, glyph, &gm, bufferLimit)) return 0;
  if (descent == 0) {
    OUTLINETEXTMETRIC otm{};
    GetOutlineTextMetrics(dc, sizeof otm, &otm);
    descent = otm.otmDescent;
  }
  const double s = descent != 0 ? 10.0 / std::abs(descent) : 1.0;
  glyph.Offset(xOffset, 0);
  glyph.Scale(s);
  if (!Vecs) Vecs = new VECLIST("VEC");
  for (VEC* v = glyph.GetFirst(); v; v = glyph.GetNext(v)) Vecs->AddVec(*v);
  Size.cy = 10;
  Size.cx = static_cast<float>(gm.gmCellIncX * s);
  if (Globals.ForceTrueTypeLoopDirection)
    Vecs->ReorderLoops(nullptr, VECLIST::kReorderCornerMode, nullptr, nullptr);
  return 1;
}
