// Vector upkeep of a graphic: walking, replacing and repairing `Vecs`.
#include <cmath>

#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"

#include "core/logs/Trace.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/MessageQueue.h"

VEC* CGraphic::NextVector(VEC* element) {
  if (!Vecs) return nullptr;
  return element ? Vecs->GetNext(element) : Vecs->GetFirst();
}

VEC* CGraphic::PrevVector(VEC* element) {
  if (!Vecs || !element) return nullptr;
  return Vecs->GetPrev(element);
}

VEC* CGraphic::PeekNextVector(VEC* element) {
  if (!Vecs) return nullptr;
  return static_cast<VEC*>(element ? Vecs->PeekNext(element) : Vecs->GetFirst());
}

void CGraphic::RewindVectors() {
  if (Vecs) Vecs->Rewind();
}

bool CGraphic::HasBeziers() {
  for (VEC* v = NextVector(nullptr); v; v = NextVector(v))
    if (v->flags & VT_BEZIER) return true;
  return false;
}

void CGraphic::DeleteVecs() {
  TraceMsg(">> CGraphic::DeleteVecs");
  if (!IsView()) Vecs = VECLIST::Destroy(Vecs);
  if (viewOwnedVecs_) viewOwnedVecs_ = VECLIST::Destroy(viewOwnedVecs_);
  Vecs = nullptr;
  TraceMsg("<< CGraphic::DeleteVecs");
}

// The list is either copied into `Vecs` or taken over (the caller then no
// longer owns it); the generated vectors are dropped, the bounds
// recalculated when asked, and the change announced when asked.
void CGraphic::SetVectors(VECLIST* list, bool recalcBounds, bool copy, bool notify) {
  CachedArea = 0;
  if (list && list != Vecs) {
    if (copy) {
      if (!Vecs) Vecs = new VECLIST("VEC");
      Vecs->CopyFrom(list);
    } else {
      if (!IsView()) {
        VECLIST::Destroy(Vecs);
      } else {
        // A view never frees its source's list, but the list it takes over
        // is its own: it frees the one it took before and keeps this one.
        if (viewOwnedVecs_) VECLIST::Destroy(viewOwnedVecs_);
        viewOwnedVecs_ = list;
      }
      Vecs = list;
    }
  }
  // The device path, kept, is that of the nodes emptied here.
  SettleHitTestPath();
  if (CGenNodeList* generated = PLNodes.Made()) generated->RemoveAll();
  if (recalcBounds) RecalcBoundsDefault();
  if (notify) OnVectorPathChanged(0);
}

void CGraphic::ClearVectors() {
  if (Vecs) Vecs->RemoveAll();
  OnVectorPathChanged(0);
}

int CGraphic::CalcAllLoopDirections() {
  for (VEC* v = NextVector(nullptr); v; v = NextVector(v))
    if (v->flags & VT_START) CalcLoopDirection(v, 1);
  return 1;
}

void CGraphic::ReverseAllLoops() {
  if (!Vecs) return;
  for (VEC* v = Vecs->GetFirst(); v; v = Vecs->GetNext(v)) {
    if (!(v->flags & VT_START)) continue;
    Vecs->ReverseLoop(v);
    CalcLoopDirection(v, 1);
  }
  FlagRegen(0, 0, 0, 0);
}

// Moves the vectors of a text by the difference between its old and new
// alignment (half the width for centred, the whole width for right), and
// with moveOrigin moves the origin the other way so the text stays where
// it was on the layout.
void CGraphic::SetAlign(int alignment, bool moveOrigin, bool recalcBounds) {
  const float e = static_cast<float>(Align) * Size.cx / 2;
  const float f = static_cast<float>(alignment) * Size.cx / 2;
  if (e != f) {
    Actual.left += e - f;
    Actual.right += e - f;
    for (VEC* v = NextVector(nullptr); v; v = NextVector(v)) {
      if (v->IsNewPart()) continue;
      v->end.x += e - f;
      if (v->flags & (VT_ARC | VT_BEZIER)) v->aux.x += e - f;
      if (v->flags & VT_BEZIER) {
        FPOINT cp1 = v->GetCP1();
        cp1.x += e - f;
        v->SetCP1(cp1);
      }
    }
    if (moveOrigin) {
      const FPOINT from = LocalToLayoutPoint(0, 0);
      const FPOINT to = LocalToLayoutPoint(f - e, 0);
      Org.x += to.x - from.x;
      Org.y += to.y - from.y;
    }
  }
  Align = static_cast<SHORT>(alignment);
  SyncAlignFlags();
  FlagRegen(0, 0, 0, 0);
  if (recalcBounds) RecalcBoundsAndOrigin(alignment == 0 ? 4 : 0, 0, nullptr);
}

float CGraphic::GetPathLength() { return static_cast<float>(CalcPathLength()); }

void CGraphic::CountVectorTypes(int& lines, int& arcs, int& beziers, int& others) {
  if (!Vecs) return;
  for (VEC* v = Vecs->GetFirst(); v; v = Vecs->GetNext(v)) {
    if (v->flags & VT_START) ++others;
    if (v->flags & VT_LINE) ++lines;
    if (v->flags & VT_ARC) ++arcs;
    if (v->flags & VT_BEZIER) ++beziers;
  }
}

namespace {

// The diameter index and tube diameter the last saved defaults chose.
LONG g_defaultDiameterIndex = 2;
float g_defaultTubeDiameter = 10;

float StoreFloat(const char* key, const char* defaultText) {
  float value = 0;
  CurrentSettingsStore->GetFloat(&value, key, defaultText);
  return value;
}

}  // namespace

void CGraphic::LoadNeonParamsDefaults() {
  NeonParams.nDoubleBackLength = Globals.DoubleBackLength;
  NeonParams.DiameterIndex = g_defaultDiameterIndex;
  NeonParams.nNeonTubeDiameter = g_defaultTubeDiameter;
  NeonParams.nClearance = StoreFloat("NeonParams.nClearance", ".25");
  NeonParams.nStockTubeLength = Globals.MaxTubeLength;
}

int CGraphic::CloseLoopGaps(double tolerance) {
  if (!Vecs) return 0;
  int closed = 0;
  VEC* start = nullptr;
  for (VEC* v = Vecs->GetFirst(); v; v = Vecs->GetNext(v)) {
    if (v->IsStart()) {
      start = v;
      continue;
    }
    if (!v->IsEnd() || !start) continue;
    if (v->end != start->end && v->end.DistanceTo(start->end) < tolerance) {
      if (v->flags & VT_ARC) {
        const VEC* before = Vecs->GetPrev(v);
        const ARC arc = v->ToArc(before ? before->end : start->end);
        v->SetEndPointWithArc(start->end, before ? before->end : start->end, &arc);
      } else {
        v->end = start->end;
      }
      ++closed;
    }
    start = nullptr;
  }
  return closed;
}

int CGraphic::RepairVectors(int level) {
  if (!Vecs) return 0;
  int fixes = Vecs->RemoveNonFiniteElements();
  fixes += Vecs->RemoveEmptyLoops();
  int silent = 0;
  fixes += Vecs->FixVectors(level, false, 0, &silent);
  fixes += silent;
  fixes += Vecs->EndLastLoop();
  fixes += CloseLoopGaps((level & 2) ? VECLIST::kFixNearCoarse : VECLIST::kFixNear);
  return fixes;
}
