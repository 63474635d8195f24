// Doublebacks, tube elements and the tube regeneration of neon graphics.
#include "neon/NeonTubeEnds.h"

#include <cstdlib>
#include <vector>

#include "core/logs/Trace.h"
#include "geometry/curves/fpolar.h"
#include "geometry/device/RealWnd.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/host/GraphicHost.h"
#include "led/runs/LEDRuns.h"
#include "services/settings/SettingsStore2.h"

namespace {

// The fallback is text because the store's GetInt takes its default in that form. Without a store
// the same text is parsed here, so callers need no second default.
int SettingInt(const char* key, const char* fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetInt(nullptr, key, fallback)
                              : std::atoi(fallback);
}

bool IsHousing(const VEC* v) { return v && (v->flags & VT_NEONHOUSING) != 0; }

}  // namespace

void InvalidateGraphicInEditor(CGraphic* graphic) {
  if (!graphic) return;
  // The graphic's own editor comes first; the current host serves only graphics that belong to
  // none.
  CGraphicHost* host = graphic->Editor ? graphic->Editor : CGraphicHost::GetCurrent();
  const CRealWnd* window = host ? host->GetMappingWindow() : nullptr;
  if (!window) return;
  host->InvalidateDeviceRect(window->RealToWindowRect(graphic->GetRotatedBounds()), false);
}

bool IsNeonGraphic(const CGraphic* graphic) {
  if (!graphic) return false;
  if (CBaseGraphic::HasPF2Flags(graphic, PF2_NEONCENTERLINE)) return true;
  return graphic->Vecs && graphic->Vecs->CountFlagged(VT_NEONTUBE) > 0;
}

float GetTubeDiameter(const CGraphic* graphic) {
  if (!graphic) return 0;
  // An LED stroke of width 0 falls through to the neon diameter below.
  if (CBaseGraphic::HasPF3Flags(graphic, PF3_LED) && graphic->Stroke.Width > 0)
    return graphic->Stroke.Width;
  return graphic->NeonParams.nNeonTubeDiameter;
}

void SetTubeDiameter(CGraphic* graphic, float millimetres) {
  if (graphic) graphic->NeonParams.nNeonTubeDiameter = millimetres;
}

VEC* AddDoublebackAtEnd(CGraphic* graphic, VEC* element) {
  if (!graphic || !graphic->Vecs || !element) return nullptr;
  VECLIST* list = graphic->Vecs;
  const float length = graphic->ScaleToLocal(graphic->NeonParams.nDoubleBackLength);
  const bool blackout = SettingInt("Globals.AlwaysBlackoutDBs", "1") != 0;
  // A start element's end is the loop's first point. With that point at (0,0), a first segment
  // heading along +x and a length of 2, the new head lies at (2,0), the old start becomes the line
  // back to (0,0), and the first segment runs out again from there.
  if (element->IsStart()) {
    VEC* first = list->GetNext(element);
    if (!first || first->IsStart()) return nullptr;
    const double d = element->GetStartTangentOfNext(first);
    // The tube now starts the length along its first segment, runs back
    // over it to the old start and turns.
    VEC head(VT_START | VT_NEONDOUBLEBACK | (element->flags & (VT_CW | VT_CCW | VT_NEWLETTER)),
             0, 0);
    head.end = element->end.PlusPolar(FPOLAR(d, length));
    // The head has already copied the turn and letter bits, so they can go from here. VT_START
    // must go too, or the loop would have two starts in a row. This element is now the stretch
    // that runs back, so it takes the blackout.
    element->flags = (element->flags & ~(VT_START | VT_NEWPART | VT_CW | VT_CCW | VT_NEWLETTER)) |
                     VT_LINE | (blackout ? VT_BLACKOUT : 0);
    return list->InsertVecBefore(element, head);
  }
  if (!element->IsEnd()) return nullptr;
  VEC* prev = list->GetPrev(element);
  if (!prev) return nullptr;
  const double d = element->GetEndTangent(prev);
  VEC tail(VT_LINE | VT_END | VT_NEONDOUBLEBACK | (blackout ? VT_BLACKOUT : 0), 0, 0);
  // The end tangent points the way the path travels, so the negative length steps back along it:
  // an end at (10,0) reached along +x with a length of 2 gives a tail at (8,0).
  tail.end = element->end.PlusPolar(FPOLAR(d, -length));
  // The tail carries VT_END now; leaving it here as well would end the loop before the doubleback.
  element->flags &= ~(VT_END | VT_NEWPART);
  return list->InsertVecAfter(element, tail);
}

int AddDoublebacks(CGraphic* graphic, bool record, bool includeStarts) {
  if (!graphic || !graphic->Vecs) return 0;
  COVDeepAction* action = nullptr;
  if (record) {
    action = new COVDeepAction("Add Doublebacks", graphic, false, 0, __LINE__, __FILE__);
    InvalidateGraphicInEditor(graphic);
    // The old tube goes before the ends are collected, since the centre line is about to change
    // under it. Without record the caller gets neither this removal nor the regeneration below.
    RemoveTubeElements(graphic, nullptr);
  }
  VECLIST* list = graphic->Vecs;
  // The ends first, then the changes: inserting moves nothing already found.
  std::vector<VEC*> ends;
  for (VEC* v = list->GetFirst(); v; v = list->GetNext(v)) {
    if ((v->flags & VT_NEONDOUBLEBACK) || IsHousing(v) || (v->flags & VT_NEONTUBE)) continue;
    if (v->IsEnd() || (includeStarts && v->IsStart())) ends.push_back(v);
  }
  // A loop whose start already starts a doubleback has one at that end.
  int added = 0;
  for (VEC* v : ends) {
    if (v->IsStart()) {
      VEC* prev = list->GetPrev(v);
      if (prev && (prev->flags & VT_NEONDOUBLEBACK) && prev->IsStart()) continue;
    }
    // Counts just the ends where an element was really inserted; a refused one is passed over.
    if (graphic->AddDoublebackAt(v)) ++added;
  }
  if (action) {
    RegenNeonTubeAndInvalidate(graphic, 0);
    graphic->Update(0, 0);
    action->Commit();
  }
  return added;
}

int RemoveTubeElements(CGraphic* graphic, VEC* from) {
  if (!graphic || !graphic->Vecs) return 0;
  VECLIST* list = graphic->Vecs;
  int removed = 0;
  VEC* v = from ? list->GetNext(from) : list->GetFirst();
  while (v) {
    // Fetched before the element can be marked deleted, so the walk never has to step on from a
    // deleted one.
    VEC* next = list->GetNext(v);
    // Tested before VT_NEONTUBE, so in this walk a housing that carries both flags stays.
    if (IsHousing(v)) {
      v->flags |= VT_END;
    } else if (v->flags & VT_NEONTUBE) {
      list->MarkDeleted(v);
      ++removed;
      if (from) {
        // Only the first generated run after the start element.
        for (VEC* w = next; w && (w->flags & VT_NEONTUBE); w = next) {
          next = list->GetNext(w);
          list->MarkDeleted(w);
        }
        // The answer is 1 however many elements the run had, and loop starts beyond the run keep
        // VT_NEWPART.
        return 1;
      }
    } else if (v->IsStart()) {
      v->flags &= ~VT_NEWPART;
    }
    v = next;
  }
  if (removed) TraceMsg("RemoveTubeElements: %d", removed);
  return from ? 0 : removed;
}

int RegenNeonTubeAndInvalidate(CGraphic* graphic, int recordUndo) {
  if (!graphic) return 0;
  // Comes before the regeneration, while the bounds still describe the area that the old tube
  // covers on screen.
  InvalidateGraphicInEditor(graphic);
  return graphic->RegenNeonTube(recordUndo, 1);
}

int RegenNeonTubeQuiet(CGraphic* graphic) { return RegenNeonTubeAndInvalidate(graphic, 0); }

int RegenNeonIfNeeded(CGraphic* graphic) {
  if (!graphic) return 0;
  const bool ledPart = CBaseGraphic::HasPF3Flags(graphic, PF3_LED) && graphic->Vecs &&
                       graphic->Vecs->GetCount() > 0 && graphic->LEDParams.Runs &&
                       graphic->LEDParams.Runs->GetCount() > 0;
  if (!IsNeonGraphic(graphic) && !ledPart) return 0;
  return RegenNeonTubeAndInvalidate(graphic, 0);
}
