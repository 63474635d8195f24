// Letter spacing of text lines. Two models, chosen by `PF_NEWSPACING`:
// new spacing adds `char-spacing` average character widths between
// neighbouring letters; old spacing (texts of older layouts) makes the
// spaced text `char-spacing` times as wide as the unspaced one.
#include "core/logs/Trace.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/devicedata/PointList.h"
#include "text/TextEngine.h"
#include "text/TextEngineInternals.h"

using namespace textengine;

// Turns the CharSpacing factor into a distance between letters, CharSpacingDelta, and shifts the
// built letters by it. ApplyCharSpacing works out the distance, SpaceLetters moves the vectors and
// RebuildLetterPositions then renews the cached positions, whose count the formulas use as the
// number of letters.
bool CTextEngine::UsesNewSpacing(CGraphic* graphic) {
  return graphic && (graphic->Flags & PF_NEWSPACING) != 0;
}

float CTextEngine::CalcCharSpacingDelta(CGraphic* graphic) {
  if (!graphic) return 0;
  float delta = 0;
  if (UsesNewSpacing(graphic)) {
    delta = graphic->FontAvgCharWidth * graphic->CharSpacing;
  } else {
    const int n = GetTextLen(graphic);
    const float w = graphic->Size.cx;
    // Width 40, factor 1.5 and 5 letters give 20 more width over 4 gaps, so 5 each.
    if (n >= 2)
      delta = (graphic->CharSpacing * w - w) / static_cast<float>(n - 1);
    else if (n == 1)
      delta = graphic->CharSpacing * 2 * w - 2 * w;
  }
  graphic->CharSpacingDelta = delta;
  return delta;
}

// Adds to the present positions, so a second call spaces the letters again.
void CTextEngine::ApplyCharSpacing(CGraphic* graphic) {
  if (!graphic) return;
  const int n = GetTextLen(graphic);
  if (n < 2) return;
  float delta;
  if (UsesNewSpacing(graphic)) {
    delta = CalcCharSpacingDelta(graphic);
    if (delta == 0) return;
  } else {
    if (graphic->CharSpacing == 1) return;
    const float width = graphic->GetWidth();
    delta =
        graphic->ScaleToLocal((graphic->CharSpacing * width - width) / static_cast<float>(n - 1));
    graphic->CharSpacingDelta = delta;
  }
  SpaceLetters(graphic, delta);
  RebuildLetterPositions(graphic);
}

void CTextEngine::UpdateCharSpacingFactor(CGraphic* graphic) {
  if (!graphic || UsesNewSpacing(graphic)) return;
  const int n = GetTextLen(graphic);
  if (n <= 1) return;
  const float width = graphic->GetWidth();
  if (width == 0) return;
  // Reverses the old formula: 4 gaps of 5 on width 40 give 1.5.
  graphic->CharSpacing = static_cast<float>(n - 1) * graphic->CharSpacingDelta / width + 1;
}

void CTextEngine::ConvertToNewSpacing(CGraphic* graphic) {
  if (!graphic || UsesNewSpacing(graphic)) return;
  if (GetTextLen(graphic) > 0) {
    // Must run before the flag is set, while the old formula still applies. A distance of 5 with
    // average width 10 becomes factor 0.5; no letter moves.
    CalcCharSpacingDelta(graphic);
    graphic->CharSpacing =
        graphic->FontAvgCharWidth != 0 ? graphic->CharSpacingDelta / graphic->FontAvgCharWidth : 0;
  } else {
    graphic->CharSpacing = 0;
  }
  graphic->Flags |= PF_NEWSPACING;
}

void CTextEngine::SpaceLetters(CGraphic* graphic, float delta) {
  if (!graphic || !graphic->Vecs) return;
  const int align = CBaseGraphic::GetTextAlignment(graphic);
  const FPOINT origin = graphic->Org;
  if (align != 0) graphic->SetAlign(0, true, false);
  int k = -1;
  for (VEC* v = graphic->Vecs->GetFirst(); v; v = graphic->Vecs->GetNext(v)) {
    // Counted before the shift, so a marker moves with its own letter: the first stays, the third
    // moves by 2 * delta.
    if (v->IsNewPart()) ++k;
    if (k > 0) OffsetElement(*v, static_cast<float>(k) * delta, 0);
  }
  const int n = GetLetterCount(graphic);
  if (n > 1) {
    graphic->Size.cx += static_cast<float>(n - 1) * delta;
    graphic->Actual.right += static_cast<float>(n - 1) * delta;
  }
  TraceMsg("(l) left %f  right %f", static_cast<double>(graphic->Actual.left),
           static_cast<double>(graphic->Actual.right));
  if (align != 0) graphic->SetAlign(align, true, false);
  graphic->Org = origin;
  graphic->MarkDepsForRegen();
}

// Stores the factor without moving letters; with old spacing CharSpacingDelta also stays as it
// was.
void CTextEngine::SetLetterSpacing(CGraphic* graphic, float factor) {
  if (!graphic) return;
  graphic->CharSpacing = factor;
  if (UsesNewSpacing(graphic)) graphic->CharSpacingDelta = graphic->FontAvgCharWidth * factor;
}
