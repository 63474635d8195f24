/*
 * Rebuilds the source graphic from the fitted elements: they are gathered in a list with the loop
 * ends marked, which replaces the source's vectors before the work copy is deleted or shown again.
 */
#include "tools/BezierFitResults.h"

#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "tools/BezierFitEngine.h"

int ApplyBezierFitResults(CBezierFitEngine& engine, bool keepWork) {
  CGraphic* source = engine.GetSource();
  if (!source) return 0;
  VECLIST fitted("VEC");
  for (const VEC& element : engine.results) {
    // Every loop ends on the element before the next loop's start.
    if ((element.flags & VT_START) && fitted.GetLast()) fitted.GetLast()->flags |= VT_END;
    fitted.AddVec(element);
  }
  if (VEC* last = fitted.GetLast()) last->flags |= VT_END;
  source->SetVectors(&fitted, false, true, true);
  source->RecalcBoundsAndOrigin(0, 0, nullptr);
  source->FlagRegen(0, 0, 0, 0);
  if (CGraphic* work = engine.GetWork()) {
    if (!keepWork && work != source) {
      if (CEditorLink* editor = CEditorLink::GetCurrent()) editor->DeleteGraphic(work, true, true);
      // The pointer is cleared so that a later Init does not delete the copy a second time.
      engine.work = nullptr;
    } else {
      work->ClearNoDraw(1);
    }
  }
  return source->GetVectorCount();
}
