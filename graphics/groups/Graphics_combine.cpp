// Combining a graphics list into one part: the graphics merged in list
// order into a copy of the first one that does not clip, clipping graphics
// applied last with the self weld so that they cut the merged result, and
// graphics of one clipping set (`ClippingID`) merged set by set.
#include <algorithm>
#include <vector>

#include "core/logs/Trace.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Graphics.h"
#include "graphics/host/EditorLink.h"

namespace {

constexpr DWORD kWithSoftShadows = 0x80000;
constexpr DWORD kStrokeToOutline = 0x200000;
constexpr float kOutlineCornerThreshold = 30.0f;

// One graphic merged into the target; with a chord tolerance through a
// chord copy of it, which is released whatever the merge does.
void MergeOne(CGraphic* target, CGraphic* entry, int mode, float chordTolerance, DWORD flags,
              DWORD elementBits, DWORD weldOptions, VECLIST* extra) {
  if (chordTolerance == 0) {
    target->Combine(entry, mode, elementBits, weldOptions, extra, flags);
    return;
  }
  CGraphic chords;
  if (!entry->CloneTo(chords, 0)) return;
  chords.ToChords(chordTolerance, 0, 0, 0.01);
  // A stroked entry is merged as its outline at half the stroke width.
  if (flags & kStrokeToOutline) chords.OutlineByStroke(0, 0, kOutlineCornerThreshold);
  target->Combine(&chords, mode, elementBits, weldOptions, extra, flags);
}

bool IsSoftShadowSource(const CGraphic* graphic) {
  return graphic && (graphic->Flags3 & PF3_SOFTSHADOW_SOURCE);
}

}  // namespace

bool AddUniqueInt(std::vector<int>& values, int value) {
  if (std::find(values.begin(), values.end(), value) != values.end()) return false;
  values.push_back(value);
  return true;
}

int CGraphics::CombineAll(CGraphic* target, int mode, float chordTolerance, DWORD flags,
                          DWORD elementBits, DWORD weldOptions, VECLIST* extra) {
  TraceMsgUngated("CombineAll()");
  if (items_.empty() || !target) return 0;

  // The first graphic that does not clip; when every graphic clips, the
  // last one.
  CGraphic* first = nullptr;
  for (CBaseGraphic* item : items_) {
    if (!item) break;
    first = CBaseGraphic::GetAsGraphicSafe(item);
    if (!item->HasActiveClipPath()) break;
  }
  if (!first) return GetSize();
  first->CloneTo(*target, 0);
  if (IsSoftShadowSource(first) && (flags & kWithSoftShadows))
    target->WeldSoftShadow(first, mode, 0);
  if (flags & kStrokeToOutline) target->OutlineByStroke(0, 0, kOutlineCornerThreshold);

  CGraphics clips;
  for (CBaseGraphic* item : items_) {
    CGraphic* entry = CBaseGraphic::GetAsGraphicSafe(item);
    if (!entry || entry == first) continue;
    if (entry->HasActiveClipPath()) {
      clips.Add(entry);
      continue;
    }
    TraceMsg("Combining '%s' with '%s", target->Name, entry->Name);
    MergeOne(target, entry, mode, chordTolerance, flags, elementBits, weldOptions, extra);
    if (IsSoftShadowSource(entry) && (flags & kWithSoftShadows))
      target->WeldSoftShadow(entry, mode, 0);
  }
  for (CBaseGraphic* item : clips.items_)
    MergeOne(target, static_cast<CGraphic*>(item), 2, chordTolerance, flags, 0, weldOptions, extra);
  return GetSize();
}

void CGraphics::CombineAll2(CGraphic* target, int mode, DWORD weldOptions, bool clipSets) {
  if (!target) return;
  if (clipSets && HasClippingSet()) {
    CombineAllWithClipping(target, mode, weldOptions);
    return;
  }
  if (items_.empty()) return;
  CGraphics clips;
  target->NormalizePart(NZ_ORIGINZEROBOUNDS, false);
  for (CBaseGraphic* item : items_) {
    CGraphic* entry = CBaseGraphic::GetAsGraphicSafe(item);
    if (!entry) continue;
    TraceMsg("CombineAll2(): processing '%s'", entry->Name);
    if (entry->HasActiveClipPath()) {
      clips.Add(entry);
      continue;
    }
    CGraphic copy;
    if (!entry->CloneTo(copy, 0)) continue;
    copy.NormalizePart(NZ_ORIGINZEROBOUNDS, false);
    if (!target->Vecs) target->Vecs = new VECLIST("VEC");
    target->Vecs->AppendList(copy.Vecs);
  }
  CGraphic::RecalcBoundsKeepPlace(target);
  if (mode == 1 && target->Vecs)
    target->WeldOwnVectors(weldOptions + 1, nullptr);
  else if (mode == 2)
    target->WeldSelf(0);
  for (CBaseGraphic* item : clips.items_)
    target->Combine(static_cast<CGraphic*>(item), 2, 0, weldOptions, nullptr, 0);
}

int CGraphics::CombineAllWithClipping(CGraphic* target, int mode, DWORD weldOptions) {
  TraceMsgUngated("CombineAllWithClipping()");
  if (!target) return GetSize();
  std::vector<int> ids;
  for (CBaseGraphic* item : items_)
    if (CGraphic* g = CBaseGraphic::GetAsGraphicSafe(item); g && g->ClippingID != 0)
      AddUniqueInt(ids, static_cast<int>(g->ClippingID));
  for (int id : ids) {
    TraceMsg("Processing ClippingID: %d", id);
    CGraphics set;
    for (CBaseGraphic* item : items_)
      if (CGraphic* g = CBaseGraphic::GetAsGraphicSafe(item); g && g->ClippingID == id) set.Add(g);
    CGraphic merged;
    merged.Create(nullptr, nullptr, false);
    set.CombineAll2(&merged, mode, weldOptions, false);
    target->Combine(&merged, 1, 0, weldOptions, nullptr, 0);
  }
  return GetSize();
}

bool CGraphics::HasClippingSet() const {
  return std::any_of(items_.begin(), items_.end(), [](CBaseGraphic* item) {
    const CGraphic* g = CBaseGraphic::GetAsGraphicSafe(item);
    return g && g->HasActiveClipPath() && g->ClippingID != 0;
  });
}
