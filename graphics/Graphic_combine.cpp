// Combining parts: merging the vectors of another part into this one and
// welding a part with itself or with the rectangle of its bitmap.
#include <cstdio>

#include "bitmaps/blends/Blender.h"
#include "core/DeveloperMode.h"
#include "core/logs/FunctionTimer.h"
#include "core/logs/Trace.h"
#include "geometry/device/RealWnd.h"
#include "geometry/veclist.h"
#include "geometry/weld/WeldContext.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/host/EditorLink.h"
#include "graphics/host/GraphicHost.h"

namespace {

// The weld flags of the self weld and of the bitmap-rectangle weld: the
// whole list in one piece, plus a bit the weld passes through.
constexpr DWORD kWeldWhole = WELD_SINGLE_SEGMENT | 0x4;

}  // namespace

void CGraphic::DeleteBlender() {
  CFunctionTimer timer("CGraphic::DeleteBlender", Name);
  if (Blender) Blender->Delete();
}

void CGraphic::Combine(CGraphic* other, int mode, DWORD firstBits, DWORD weldOptions,
                       VECLIST* extra, DWORD options) {
  if (!other) return;
  TraceMsgUngated("CGraphic::Combine(%s): enter", Name);
  if (IsDeveloperMode()) {
    char line[700];
    std::snprintf(line, sizeof line, "[%s] Combine(%s)\n", Name, other->Name);
    DebugOut(line);
  }

  // The other part is merged through a copy of it, so it stays as it is.
  CGraphic copy;
  if (!other->CloneTo(copy, 0)) {
    TraceMsgUngated("CGraphic::Combine(%s): the other part could not be copied", Name);
    return;
  }
  // Both in layout coordinates.
  options |= NZ_ORIGINZEROBOUNDS;
  NormalizePart(options, false);
  copy.NormalizePart(options, false);
  if (firstBits) {
    if (VEC* first = Vecs ? Vecs->GetFirst() : nullptr) first->flags |= firstBits;
    if (VEC* first = copy.Vecs ? copy.Vecs->GetFirst() : nullptr) first->flags |= firstBits;
  }
  if (!Vecs) Vecs = new VECLIST("VEC");
  Vecs->AppendList(copy.Vecs);
  copy.Delete();

  if (mode == 1)
    Vecs->WeldVectors(weldOptions | WELD_DROP_INNER, extra, 0, TRUE);
  else if (mode == 2)
    WeldSelf(0);
  RecalcBoundsKeepPlace(this);
  TraceMsgUngated("CGraphic::Combine(%s): exit", Name);
}

void CGraphic::WeldSoftShadow(CGraphic* source, int mode, float growth) {
  if (!source || !(source->Flags3 & PF3_SOFTSHADOW_SOURCE)) return;
  TraceMsg("CGraphic::WeldSoftShadow(%s, %s) : enter", Name, source->Name);
  // The shadow's outline: the source moved by the shadow's shift, grown by
  // the growth distance.
  CGraphic shape;
  if (!source->CloneTo(shape, 0)) return;
  shape.SoftShadow.Shadow = nullptr;
  shape.SoftShadow.Source = nullptr;
  shape.Flags3 &= ~PF3_SOFTSHADOW_SOURCE;
  const FPOINT shift = SOFTSHADOW::GetOffset(*source);
  shape.Org.x += shift.x;
  shape.Org.y += shift.y;
  if (growth != 0)
    shape.OffsetOutline(shape.LayoutToLocalDistance(growth), 0x10000, 30, 1, 0, nullptr, 10);
  TraceMsg("CGraphic::WeldSoftShadow(%s, %s) : Combine", Name, source->Name);
  Combine(&shape, mode, 0, 0, nullptr, 0);
  // The result has the shadow in its outline and no soft shadow of its own.
  RemoveSoftShadow();
  TraceMsg("CGraphic::WeldSoftShadow(%s, %s) : Combine : done", Name, source->Name);
}

void CGraphic::WeldDynamicShadow(CGraphic* source, int mode) {
  CEditorLink* editor = CEditorLink::GetCurrent();
  if (!source || !editor) return;
  TraceMsg("CGraphic::WeldSoftShadow(%s, %s) : enter", Name, source->Name);
  CGraphic* shadow =
      editor->FindDependant(source->LinkID, "Dynamic Shadow", nullptr, false, nullptr);
  if (!shadow) return;
  CGraphic copy;
  if (!shadow->CloneTo(copy, 0)) return;
  TraceMsg("CGraphic::WeldSoftShadow(%s, %s) : Combine", Name, source->Name);
  Combine(&copy, mode, 0, 0, nullptr, 0);
  TraceMsg("CGraphic::WeldSoftShadow(%s, %s) : Combine : done", Name, source->Name);
}

void CGraphic::WeldSelf(DWORD options) {
  // The copy keeps this part's identity, so it is released with its
  // record rather than deleted as a graphic of its own: deleting it would
  // also remove this part's state file.
  CGraphic copy;
  if (!CloneTo(copy, GCOPY_KEEP_LINKID) || !copy.Vecs) return;
  if (Vecs) Vecs->RemoveAll();
  OnVectorPathChanged(0);
  // The copy's loops welded; what the weld sets aside is left out of the
  // union, and the union becomes this part's vectors.
  VECLIST setAside("VEC");
  copy.Vecs->WeldVectors(options | kWeldWhole, &setAside, 0, TRUE);
  if (!Vecs) Vecs = new VECLIST("VEC");
  Vecs->AppendList(copy.Vecs);
  FlagRegen(0, 0, 0, 0);
}

CGraphic* CGraphic::WeldWithBitmapRect(CGraphic* result) {
  if (!result) return nullptr;
  // The bitmap's rectangle on the layout.
  const CGraphicHost* editor = Blender ? Blender->GetEditor() : nullptr;
  const CRealWnd* window = editor ? editor->GetMappingWindow() : nullptr;
  const RECT device = Blender ? Blender->CalcBitmapDeviceRect() : RECT{0, 0, 0, 0};
  if (!window || device.right <= device.left || device.bottom <= device.top) {
    TraceMsgUngated("CGraphic::WeldWithBitmapRect(%s): no bitmap rectangle", Name);
    return result;
  }
  const FRECT rect = window->WindowToRealRect(device);

  // A: this graphic without its bitmap, combined with B, the rectangle.
  CGraphic a;
  if (!CloneTo(a, 0)) {
    TraceMsgUngated("CGraphic::WeldWithBitmapRect(%s): the graphic could not be copied", Name);
    return result;
  }
  CGraphic b;
  b.AddRectLoop(rect.left, rect.top, rect.right, rect.bottom);
  b.RecalcBoundsAndOrigin(0, 0, nullptr);
  a.DeleteBlender();
  a.Combine(&b, 0, 0, 0, nullptr, 0);

  // C: A's placement with no vectors; it receives what the weld sets
  // aside.
  CGraphic c;
  a.CloneTo(c, GCOPY_KEEP_LINKID);
  if (c.Vecs) c.Vecs->RemoveAll();
  c.OnVectorPathChanged(0);
  if (!c.Vecs) c.Vecs = new VECLIST("VEC");
  if (a.Vecs) a.Vecs->WeldVectors(kWeldWhole, c.Vecs, 0, TRUE);

  c.RecalcBoundsAndOrigin(2, 0, nullptr);
  c.FlagRegen(0, 0, 0, 0);
  c.CloneTo(*result, 0);
  // The result is a plain vector path, no photomask.
  result->Flags4 &= ~PF4_PHOTOMASK;
  a.Delete();
  b.Delete();
  c.Delete();
  return result;
}
