// Edits of single elements and the decisions that follow a vector edit.
#include "bitmaps/blends/Blender.h"
#include "geometry/device/RealWnd.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"
#include "layers/Layer.h"
#include "render/DrawingEngineSelection.h"

void CGraphic::ScaleVectors(VEC* from, double factor) {
  if (!Vecs) return;
  for (VEC* v = from ? from : Vecs->GetFirst(); v; v = Vecs->GetNext(v)) v->ScalePoints(factor);
  FlagRegen(0, 0, 0, 0);
}

void CGraphic::DeleteVector(VEC* element) {
  if (!Vecs || !element) return;
  Vecs->MarkDeleted(element);
  FlagRegen(0, 0, 0, 0);
}

VEC* CGraphic::InsertVectorBefore(VEC* before, const VEC& element) {
  if (!Vecs) return nullptr;
  VEC* inserted = before ? Vecs->InsertVecBefore(before, element) : Vecs->AddVec(element);
  FlagRegen(0, 0, 0, 0);
  return inserted;
}

bool CGraphic::DrawsPainted(bool fillOnly) {
  if (Flags3 & PF3_CVEDITMODE) return false;
  if (!HasColor(fillOnly) && !ClipsWithinGroup(this)) return false;
  const bool showsFills = Editor && (Editor->GetViewFlags() & 0x2);
  return (!fillOnly && IsStroked()) || showsFills;
}

void CGraphic::UpdateAfterVectorEdit() {
  if (IsAnyAGGDrawingEngine() || DrawsPainted(false) || (Flags3 & PF3_COLORVEC)) Update(0x200, 0);
}

void CGraphic::UpdateAfterDigitize() {
  if (IsAnyAGGDrawingEngine() || DrawsPainted(false) || (Flags3 & PF3_COLORVEC) || HasBeziers())
    Update(0x200, 0);
}

void CGraphic::InvalidateTrueBounds() {
  const CRealWnd* window = Editor ? Editor->GetMappingWindow() : nullptr;
  if (!window) return;
  const RECT rect = window->RealToWindowRect(ComputeTrueBounds(false, false, false));
  FlagRegen(0, 0, 0, 0);
  Editor->InvalidateDeviceRect(rect, false);
}

bool CGraphic::CanEditVectors() {
  if (NeedsTransparency(0)) return false;
  if (IsLocked(this) || (Type & EO_NODRAW) || (Type2 & EO2_NOEDIT)) return false;
  return LayerHasFlag(LF_EDIT) && LayerHasFlag(LF_VIEW);
}

void CGraphic::SetSpecialPen(LONG style, const CColor6& color) {
  Stroke.Style = style;
  Stroke.Color = color;
  Flags2 |= PF2_USESPECIALPEN;
}

void CGraphic::SetEditor(CGraphicHost* editor) {
  Editor = editor;
  if (Blender) Blender->SetOwner(this);
}

bool CGraphic::HasOpenLoops() { return Vecs && Vecs->HasOpenLoops(); }

bool CGraphic::CanRenderDirect() { return !NeedsRasterPass(false) && !IsAnyAGGDrawingEngine(); }
