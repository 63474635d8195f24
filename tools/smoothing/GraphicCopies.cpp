/*
 * Holds private duplicates of a graphic's parts in one list, to which restyling, regenerating and
 * drawing calls are applied in turn. MakeCopies must fill the list first; on an empty list the
 * other calls do nothing.
 */
#include "tools/smoothing/GraphicCopies.h"

#include "bitmaps/Color6.h"
#include "graphics/Graphic.h"
#include "graphics/base/PartIteration.h"

// Clear must come before owns_ is set, because it frees the old list by the old flag. Members that
// are not parts are skipped.
void CGraphicCopies::MakeCopies(CBaseGraphic* graphic) {
  Clear();
  owns_ = true;
  void* position = nullptr;
  while (CBaseGraphic* member = GetNextPart(graphic, position)) {
    CGraphic* part = member->GetAsPart();
    if (!part) continue;
    copies_.push_back(new CGraphic(*part, 0));
  }
}

void CGraphicCopies::Clear() {
  if (owns_)
    for (CGraphic* g : copies_) delete g;
  copies_.clear();
}

void CGraphicCopies::ClearFill() {
  for (CGraphic* g : copies_) g->ClearFill();
}

void CGraphicCopies::SetStrokeColor(COLORREF rgb) {
  for (CGraphic* g : copies_) g->SetStroke(CColor6("", "", rgb), false, -1);
}

void CGraphicCopies::SetStrokeWidth(float width) {
  for (CGraphic* g : copies_) g->SetStrokeWidth(width, true, false);
}

void CGraphicCopies::Update() {
  for (CGraphic* g : copies_) g->Update(0, 0);
}

void CGraphicCopies::Refresh() {
  for (CGraphic* g : copies_) {
    g->FlagRegen(0, 0, 0, 0);
    g->Refresh(0);
  }
}

void CGraphicCopies::DrawNodeMarkers(DWORD rop) {
  for (CGraphic* g : copies_) g->DrawNodeMarkers(false, rop);
}
