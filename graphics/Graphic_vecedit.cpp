// Edits of single elements, and whether a graphic draws directly.
#include "bitmaps/blends/Blender.h"
#include "geometry/device/RealWnd.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"
#include "layers/Layer.h"
#include "render/DrawingEngineSelection.h"

// A null `before` takes the AddVec path instead of an insertion. Both paths flag the graphic for
// regeneration; without a list nothing is flagged and the answer is null.
VEC* CGraphic::InsertVectorBefore(VEC* before, const VEC& element) {
  if (!Vecs) return nullptr;
  VEC* inserted = before ? Vecs->InsertVecBefore(before, element) : Vecs->AddVec(element);
  FlagRegen(0, 0, 0, 0);
  return inserted;
}

bool CGraphic::HasOpenLoops() { return Vecs && Vecs->HasOpenLoops(); }

// One reason is enough to refuse: a needed raster pass or an AGG engine.
bool CGraphic::CanRenderDirect() { return !NeedsRasterPass(false) && !IsAnyAGGDrawingEngine(); }
