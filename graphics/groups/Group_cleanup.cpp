// Repairs of a group before LED placement: holes stored as parts of their
// own go into the part that encloses them, and open parts whose ends meet
// are joined. Both work on temporary copies (released on every way out,
// as stack objects) and change the layout only through undo actions.
#include <memory>
#include <vector>

#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "geometry/RectTests.h"
#include "geometry/list.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/Group.h"
#include "graphics/groups/RemoveFromGroup.h"
#include "graphics/host/EditorLink.h"
#include "raster/RenderGraphicToBitmap.h"

namespace {

constexpr double kHolePolylineChord = 1.5;
// Elements with at least one of these bits have their end point tested by the hole search; the
// others are not counted.
constexpr DWORD kPointElementBits = 0x1 | 0x2 | 0x4 | 0x400;

// A polyline list freed with its owner.
struct PolylineDeleter {
  void operator()(LIST* list) const { LIST::Destroy(list); }
};
using Polyline = std::unique_ptr<LIST, PolylineDeleter>;

struct VecListDeleter {
  void operator()(VECLIST* list) const { VECLIST::Destroy(list); }
};
using OwnedVecList = std::unique_ptr<VECLIST, VecListDeleter>;

// A copy of the part in layout coordinates (origin zero).
bool NormalisedCopy(CGraphic& part, CGraphic& copy) {
  // The work is done on the copy, so examining a part leaves the part itself as it was.
  if (!part.CloneTo(copy, 0)) return false;
  copy.NormalizePart(NZ_ORIGINZERO, false);
  return true;
}

bool IsPresent(const CEditorLink* editor, const CBaseGraphic* graphic) {
  return editor && editor->GetGraphicList() && editor->GetGraphicList()->ContainsPresent(graphic);
}

FRECT GrownByWidth(FRECT r) {
  r.InflateByWidth(1.0f);
  return r;
}

// The absorbed part leaves the group and the layout.
void Absorb(CEditorLink* editor, CGroup* group, CGraphic* part, bool undo) {
  // The part leaves the group while it still exists; deletion comes last.
  auto* remove = new CRemoveFromGroup(group, part);
  remove->Apply();
  AddAction(remove, __LINE__, __FILE__);
  editor->DeleteGraphic(part, false, undo);
}

}  // namespace

// Tries each part as the outer one against every other part of the group. Returns the number of
// parts absorbed, or 0 without an editor. With testOnly it returns 1 at the first match, before
// anything is changed.
int CGroup::FixOrphanedInternals(bool undo, bool testOnly) {
  TraceMsg("CGroup::FixOrphanedInternals");
  CEditorLink* editor = Editor();
  if (!editor) return 0;
  int count = 0;
  std::unique_ptr<CGraphics> parts = CGraphics::CGraphicsFromGroup(this);
  for (int i = 0; i < parts->GetSize(); ++i) {
    CGraphic* p = CBaseGraphic::GetAsGraphicSafe(parts->GetAt(i));
    // The list was collected before any absorption. If A has taken in B, B's entry is still here
    // and must be skipped.
    if (!p || !IsPresent(editor, p)) continue;
    CGraphic outer;
    if (!NormalisedCopy(*p, outer) || !outer.Vecs) continue;
    const FRECT r = outer.GetRotatedBounds();
    // Outline and bounds come from the copy and serve all candidates for this part, so holes taken
    // in along the way do not alter the test.
    Polyline polyline(outer.Vecs->ToPolyline(kHolePolylineChord));

    std::unique_ptr<CGraphics> others = CGraphics::CGraphicsFromGroup(this);
    for (int j = 0; j < others->GetSize(); ++j) {
      CGraphic* q = CBaseGraphic::GetAsGraphicSafe(others->GetAt(j));
      if (!q || q == p || !IsPresent(editor, q)) continue;
      const FRECT qr = q->GetRotatedBounds();
      // The rectangle test comes first because it spares the copy and the point tests for parts
      // that cannot fit.
      if (!r.StrictlyContains(qr.left, qr.top, qr.right, qr.bottom)) continue;
      CGraphic inner;
      if (!NormalisedCopy(*q, inner) || !inner.Vecs) continue;
      int counted = 0;
      int inside = 0;
      for (VEC* v = inner.Vecs->GetFirst(); v; v = inner.Vecs->GetNext(v)) {
        if (!(v->flags & kPointElementBits)) continue;
        ++counted;
        if (outer.Vecs->IsPointInside(v->end.x, v->end.y, polyline.get())) ++inside;
      }
      // One end point outside is enough to reject: with 7 of 8 inside, the part stays separate.
      if (inside != counted) continue;
      // The inner part is a hole of the outer one.
      if (testOnly) return 1;
      ++count;
      std::unique_ptr<COVDeepAction> action;
      // The action is made before the part is touched and committed after the last edit, so that
      // it spans the whole change.
      if (undo)
        action = std::make_unique<COVDeepAction>("Add Internal", p, false, 0, __LINE__, __FILE__);
      // Brings the part into the same coordinates as the inner copy, so that the appended vectors
      // land in the right place.
      p->NormalizePart(NZ_ORIGINZERO, false);
      if (!p->Vecs) p->Vecs = new VECLIST("VEC");
      p->Vecs->AppendList(inner.Vecs);
      p->ReorderLoops(0, 0);
      p->FlagRegen(0, 0, 0, 0);
      if (action) action.release()->Commit();
      Absorb(editor, this, q, undo);
    }
  }
  return count;
}

// Joins one pair per pass and starts over until a full pass finds no pair. Returns the number of
// joins; with testOnly it returns 1 at the first pair that connects, leaving the layout unchanged.
int CGroup::ConnectOpenParts(bool undo, bool testOnly) {
  TraceMsg("CGroup::ConnectOpenParts");
  CEditorLink* editor = Editor();
  if (!editor) return 0;
  int joins = 0;
  // A join changes one part and deletes another, so members and copies are collected afresh. If A
  // connects to B and B to C, one pass merges B into A, the next can merge C, and the result is 2.
  for (bool joined = true; joined;) {
    joined = false;
    CGraphics members;
    CollectGraphics(members);
    for (int i = 0; i < members.GetSize() && !joined; ++i) {
      CGraphic* p = CBaseGraphic::GetAsGraphicSafe(members.GetAt(i));
      if (!p || !IsPresent(editor, p)) continue;
      CGraphic first;
      if (!NormalisedCopy(*p, first) || !first.Vecs) continue;
      // Both boxes are grown before the overlap test, so that parts whose boxes merely touch are
      // still tried.
      const FRECT r = GrownByWidth(first.GetRotatedBounds());

      std::unique_ptr<CGraphics> others = CGraphics::CGraphicsFromGroup(this);
      for (int j = 0; j < others->GetSize() && !joined; ++j) {
        CGraphic* q = CBaseGraphic::GetAsGraphicSafe(others->GetAt(j));
        if (!q || q == p || !IsPresent(editor, q)) continue;
        if (!FRECT_Overlaps(r, GrownByWidth(q->GetRotatedBounds()))) continue;
        CGraphic second;
        if (!NormalisedCopy(*q, second) || !second.Vecs) continue;
        // Taken before the trial, because afterwards the second copy also holds the first part's
        // vectors, and appending it would duplicate them in the surviving part.
        OwnedVecList kept(second.Vecs->Clone());
        second.Vecs->AppendList(first.Vecs);
        // The trial runs on copies; a pair that does not connect leaves both parts untouched.
        if (!second.Connect(true)) continue;
        if (testOnly) return 1;
        std::unique_ptr<COVDeepAction> action;
        if (undo)
          action = std::make_unique<COVDeepAction>("Connect", p, false, 0, __LINE__, __FILE__);
        p->NormalizePart(NZ_ORIGINZERO, false);
        if (!p->Vecs) p->Vecs = new VECLIST("VEC");
        p->Vecs->AppendList(kept.get());
        kept.reset();
        p->Connect(false);
        p->Vecs->CloseNearlyClosedLoops();
        p->ReorderLoops(0, 0);
        // Bounds are recomputed once the vectors have been joined, closed and reordered, so they
        // match the final geometry.
        CGraphic::RecalcBoundsKeepPlace(p);
        p->FlagRegen(0, 0, 0, 0);
        ++joins;
        if (action) action.release()->Commit();
        Absorb(editor, this, q, undo);
        joined = true;
      }
    }
  }
  return joins;
}

// Renders the members marked for rasterizing and returns how many succeeded; nested groups and
// unmarked parts are passed over.
int CGroup::RasterizeMembers(bool undo) {
  UpdateGroup(false, false);
  int rendered = 0;
  for (CBaseGraphic* member : GetMembers()) {
    CGraphic* part = member->GetAsPart();
    if (!part || !(part->Flags6 & PF6_RASTERIZE_GRAD)) continue;
    const DWORD ownerId = part->dwOwnerID;
    CBaseGraphic* owner = part->OwnerGroup;
    // The part is rendered without an owner. Both owner fields are put back whether or not
    // rendering succeeds, and before Update, so the part is updated as a member of its group.
    part->dwOwnerID = 0;
    part->OwnerGroup = nullptr;
    TraceMsg("Rasterizing: %d vectors before", part->GetVectorCount());
    const bool done = RenderGraphicToBitmap(part, 200, undo, 1);
    TraceMsg("Rasterizing: %d vectors after", part->GetVectorCount());
    part->dwOwnerID = ownerId;
    part->OwnerGroup = owner;
    part->Update(0, 0);
    // A member that could not be rendered keeps its mark, so that a later
    // pass can render it.
    if (!done) continue;
    part->Flags6 &= ~PF6_RASTERIZE_GRAD;
    ++rendered;
  }
  return rendered;
}
