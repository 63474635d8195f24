// The per-letter transforms of a paragraph: the selected letters' (or all
// letters') height, with an optional undo step. None of them lays the
// paragraph out: the caller regenerates.
#include <algorithm>
#include <functional>
#include <memory>

#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "text/ParaText.h"
#include "text/paragraph/ParaTextSelectionTransformAction.h"

void CParaText::TransformLetters(const char* name, bool all, CGraphic* graphic,
                                 const std::function<void(CNewLetter&)>& change) {
  std::unique_ptr<CParaTextSelectionTransformAction> action;
  if (graphic) action = std::make_unique<CParaTextSelectionTransformAction>(name, graphic, all);
  const int first = SelFirst < 0 ? 0 : SelFirst;
  const int end = SelEnd < 0 ? 0 : SelEnd;
  const int n = std::min(GetLetterCount(), static_cast<int>(Text.size()));
  for (int i = 0; i < n; ++i)
    if (all || (i >= first && i < end)) change(Letters[static_cast<std::size_t>(i)]);
  if (action) action.release()->Commit();
}

void CParaText::SetTextHeight(double height, double baseHeight, bool all, CGraphic* graphic) {
  TraceMsg("CParaText::SetTextHeight(%.3f) All %d", height, all ? 1 : 0);
  if (baseHeight == 0) return;
  const double h = height / baseHeight;
  TransformLetters("Change Text Height", all, graphic, [h, baseHeight](CNewLetter& l) {
    // The width keeps its ratio to the height.
    if (l.ScaleY != 0) l.ScaleX = l.ScaleX / l.ScaleY * h;
    l.ScaleY = h;
    TraceMsg("ParaText::SetHeight(%c) = %f", l.Name[0], l.ScaleY * baseHeight);
  });
}

