// Joining the stroke and the fill that a PostScript or PDF file draws as
// two paths over one outline into one graphic.
#include <vector>

#include "bitmaps/Color6.h"
#include "exchange/pdfi/PDFIDriver.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"
#include "graphics/records/StrokeRecord.h"

namespace {

constexpr double kSamePathTolerance = 0.002;

bool StrokedOnly(CGraphic& g) { return g.HasStrokeColor() && !g.HasFillColor(); }
bool FilledOnly(CGraphic& g) { return g.HasFillColor() && !g.HasStrokeColor(); }

// A graphic without vectors matches nothing, and differing counts settle the answer before the
// point comparison.
bool SamePath(CGraphic& a, CGraphic& b) {
  return a.Vecs && b.Vecs && a.Vecs->GetCount() == b.Vecs->GetCount() &&
         a.Vecs->Compare(b.Vecs, false, nullptr, kSamePathTolerance, false);
}

}  // namespace

// Returns whether a pair was found. With testOnly it stops at the first pair and changes nothing.
bool CombineStrokeFillLoops(CGroup* group, bool testOnly) {
  if (!group) return false;
  // The loop works on its own list of members, since deleting a graphic below may change the
  // group's.
  std::vector<CGraphic*> members;
  for (CBaseGraphic* member : group->GetMembers())
    if (auto* g = dynamic_cast<CGraphic*>(member)) members.push_back(g);
  CEditorLink* editor = CEditorLink::GetCurrent();
  // Marks the graphics already merged into an earlier one; their pointers must not be used again
  // after the deletion.
  std::vector<bool> gone(members.size(), false);
  bool merged = false;
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (gone[i]) continue;
    CGraphic& a = *members[i];
    const bool strokeOnly = StrokedOnly(a);
    const bool fillOnly = !strokeOnly && FilledOnly(a);
    if (!strokeOnly && !fillOnly) continue;
    // Only later members are searched, so the earlier graphic of a pair survives and takes over
    // the missing stroke or fill.
    for (std::size_t k = i + 1; k < members.size(); ++k) {
      if (gone[k]) continue;
      CGraphic& b = *members[k];
      const bool match = strokeOnly ? b.HasFillColor() && SamePath(a, b)
                                    : b.HasStrokeColor() && SamePath(a, b);
      if (!match) continue;
      if (testOnly) return true;
      // The fill or stroke is copied before b is deleted; for a stroke the whole record is taken,
      // not just its colour.
      if (strokeOnly)
        a.SetFillColor(b.GetFillColor(), 0);
      else
        a.GetActiveStrokeRecord() = b.GetActiveStrokeRecord();
      a.FlagRegen(0, 0, 0, 0);
      gone[k] = true;
      merged = true;
      if (editor) editor->DeleteGraphic(&b, false, true);
      // One partner is enough, as the graphic now has both colours. With a stroke followed by two
      // fills on the same path, the first fill is merged and the second stays a graphic of its
      // own.
      break;
    }
  }
  if (merged) group->RecalcBounds(true, false, true, false, false);
  return merged;
}
