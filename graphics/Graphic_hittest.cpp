// Finding the vector element of a graphic nearest to a clicked point, the
// pen an element is drawn with by its loop direction, and hiding or
// showing a graphic together with the graphics generated from it.
#include <set>

#include "core/Units.h"
#include "core/logs/Trace.h"
#include "geometry/VecText.h"
#include "geometry/device/RealWnd.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/host/EditorLink.h"
#include "graphics/host/GraphicHost.h"
#include "graphics/host/PenCache.h"
#include "render/EditorPens.h"

namespace {

// The starting best distance, and what a search without a hit reports.
constexpr float kNoHitDistance = 10000000.0f;
// A hit test option: the walk stops at the first loop end, which does not
// count.
constexpr DWORD kHitStopAtEnd = 0x40;

void TraceClick(const VEC* v, double distance) {
  DebugOutFmt(2, "Click on %s, dist %s", VECTypeText(v, false, false),
              FormatUnitsRing(distance, true));
}

}  // namespace

VEC* HitTestVectorList(VECLIST* list, const FPOINT& point, double tolerance, int* code,
                       double* distance, const FRECT* limit, DWORD skipMask, DWORD options,
                       std::vector<VEC*>* candidates) {
  float best = kNoHitDistance;
  VEC* result = nullptr;
  int resultCode = 0;
  if (list) {
    const VEC* previous = nullptr;
    list->Rewind();
    while (VEC* v = static_cast<VEC*>(list->Next())) {
      if (v->flags & skipMask) {
        previous = v;
        continue;
      }
      float tested = kNoHitDistance;
      const int hit =
          v->HitTest(point, static_cast<float>(tolerance), previous, &tested, limit, options);
      if ((options & kHitStopAtEnd) && (v->flags & VT_END)) break;
      if (hit != 0 && best > tested) {
        if (candidates) candidates->push_back(v);
        best = tested;
        TraceClick(v, best);
        result = v;
        resultCode = hit;
      }
      previous = v;
    }
  }
  if (result) DebugOutFmt(2, "Selected vector flags = %s", VECTypeText(result, false, false));
  if (distance) *distance = best;
  if (code) *code = result ? resultCode : 0;
  return result;
}

VEC* CGraphic::HitTestVector(const FPOINT& point, double tolerance, int* code, DWORD options,
                             double* distance, DWORD skipMask, std::vector<VEC*>* candidates) {
  FRECT limit;
  const FRECT* limitPtr = nullptr;
  if ((options & 0x1) && Rotation == 0 && Italic == 0 && Shear == 0 && Editor) {
    if (const CRealWnd* mapping = Editor->GetMappingWindow()) {
      const FRECT& view = mapping->GetWorld();
      const FPOINT lb = LayoutToLocal(FPOINT(view.left, view.bottom));
      const FPOINT rt = LayoutToLocal(FPOINT(view.right, view.top));
      limit.InitLBRT(lb.x, lb.y, rt.x, rt.y);
      limitPtr = &limit;
    }
  }
  const FPOINT local = LayoutToLocal(point);
  return HitTestVectorList(Vecs, local, tolerance, code, distance, limitPtr, skipMask, options,
                           candidates);
}

HPEN GetDirectionPen(DWORD flagWord, const CColor6& color, int width) {
  CEditorPens& pens = CEditorPens::Global();
  const CEditorLink* editor = CEditorLink::GetCurrent();
  const WORD view = editor ? editor->GetViewFlags() : CGraphicHost::DefaultViewFlags();
  if (!(view & kViewShowLoopDir)) return pens.GetXorPen(kXorPenBlack);
  if ((view & kViewShowStrokes) && color.IsSet())
    return SelectCachedPen(CPenCache::Global(), color, width);
  if (flagWord & VT_CW) return pens.GetXorPen(kXorPenBlue);
  if (flagWord & VT_CCW) return pens.GetXorPen(kXorPenRed);
  return pens.GetXorPen(kXorPenBlack);
}

// ---- Hiding and showing with the dependants. A dependency cycle in the
// editor's list (damaged data) would send the walk round for ever: each
// hide or show reaches a graphic once, however it got there.

namespace {

using Reached = std::set<const CGraphic*>;

// The graphics the hide or show in progress has reached; the outermost
// call of one holds the set.
thread_local Reached* g_reached = nullptr;

class ReachScope {
 public:
  ReachScope() : outer_(g_reached == nullptr) {
    if (outer_) g_reached = &own_;
  }
  ~ReachScope() {
    if (outer_) g_reached = nullptr;
  }
  ReachScope(const ReachScope&) = delete;
  ReachScope& operator=(const ReachScope&) = delete;
  // False when the walk has been at the graphic already.
  bool First(const CGraphic* g) { return g_reached->insert(g).second; }

 private:
  bool outer_;
  Reached own_;
};

void MarkNoDraw(CGraphic& g, int option, bool on) {
  ReachScope reach;
  if (!reach.First(&g)) return;
  if (on)
    g.Type |= EO_NODRAW;
  else
    g.Type &= ~EO_NODRAW;
  const CGraphicFields::DEPENDANTLINKS& links = g.DependantLinks;
  for (CGraphic* d : {links.pDO1, links.pDO2, links.pDO3, links.pDSH, links.pDBH, links.pDBS}) {
    if (!d) continue;
    if (on)
      d->SetNoDraw(option);
    else
      d->ClearNoDraw(option);
  }
  if (!(option & 0x1)) return;
  if (on)
    g.SetNoDrawOnDependants(option);
  else
    g.ClearNoDrawOnDependants(option);
}

void MarkDependantsInEditor(CGraphic& g, int option, bool on) {
  ReachScope reach;
  reach.First(&g);  // the graphic itself stays as it is
  const CEditorLink* editor = CEditorLink::GetCurrent();
  if (!editor) return;
  void* position = nullptr;
  while (CGraphic* other = editor->GetNextGraphic(position)) {
    if (other == &g || !other->DependsOnAnyPartOf(&g)) continue;
    if (on)
      other->SetNoDraw(option);
    else
      other->ClearNoDraw(option);
  }
}

}  // namespace

void CGraphic::SetNoDraw(int option) { MarkNoDraw(*this, option, true); }

void CGraphic::ClearNoDraw(int option) { MarkNoDraw(*this, option, false); }

void CGraphic::SetNoDrawOnDependants(int option) { MarkDependantsInEditor(*this, option, true); }

void CGraphic::ClearNoDrawOnDependants(int option) {
  MarkDependantsInEditor(*this, option, false);
}
