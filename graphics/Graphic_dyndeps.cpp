// Dependants of the dynamic effects: which graphic a dependant was made
// from, when it is hidden, which graphics follow a source, where they stand
// in the drawing order and what deleting one of them switches off in its
// source.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "core/logs/Trace.h"
#include "effects/DynOutline.h"
#include "effects/EasyBevelAction.h"
#include "graphics/Graphic.h"
#include "graphics/actions/DeleteDynOutlineAction.h"
#include "graphics/actions/DeleteDynShadowAction.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"
#include "graphics/host/GraphicHost.h"
#include "graphics/host/TextEditHook.h"
#include "services/settings/GlobalSettings.h"
#include "text/ParaText.h"
#include "text/TextEngine.h"

namespace {

// The trace channel of the dynamic effects.
constexpr int kDepsTrace = 45;

constexpr DWORD kType2Bit25 = 0x02000000;
constexpr DWORD kType2Bit26 = 0x04000000;
constexpr DWORD kType2Bit27 = 0x08000000;

// The order is the ring number less one: index 1 is "Dynamic Outline 2", which OnDependantDeleted
// hands to DynOutlineRing as 2. Dependants are looked up by these exact texts, so a changed name
// would no longer match graphics that carry the old one.
const char* const kRingNames[3] = {"Dynamic Outline", "Dynamic Outline 2", "Dynamic Outline 3"};

int RingIndexOf(const char* name) {
  for (int i = 0; i < 3; ++i)
    if (std::strcmp(name, kRingNames[i]) == 0) return i;
  return -1;
}

bool NamedAs(const CGraphic* g, const char* name) { return std::strcmp(g->Name, name) == 0; }

// Null can mean two things here: the graphic is no outline dependant, or it is one whose source
// pointer is not set. The three helpers below work alike for their own kind.
CGraphic* OutlineSourceOf(const CGraphic* g) {
  return (g->Flags5 & PF5_DYNOUTLINE_DEP) && g->Blender ? g->Blender->DynOutline.Source : nullptr;
}
CGraphic* ShadowSourceOf(const CGraphic* g) {
  return (g->Flags5 & PF5_DYNSHADOW_DEP) && g->Blender ? g->Blender->DynShadow.Source : nullptr;
}
CGraphic* BevelSourceOf(const CGraphic* g) {
  return (g->Flags5 & PF5_BEVEL_DEP) && g->Blender ? g->Blender->Bevel.Source : nullptr;
}
CGraphic* ContourSourceOf(const CGraphic* g) {
  return (g->Flags5 & PF5_DYNCONTOUR_DEP) && g->Blender ? g->Blender->DynContour.Source : nullptr;
}

bool AnyDynamicEffectOn(const CGraphic* g) {
  return g->Blender && g->Blender->HasAnyDynamicEffect();
}

}  // namespace

// The first kind flag that is set decides, even if its pointer is null; GetEffectSourceOrSelf
// instead goes on to the next kind. A contour dependant gets null here.
CGraphic* CGraphic::GetEffectSource(const CGraphic* graphic) {
  if (!graphic) return nullptr;
  const DWORD kinds = graphic->Flags5;
  const CBlender* blend = graphic->Blender;
  if (kinds & PF5_BEVEL_DEP) return blend ? blend->Bevel.Source : nullptr;
  if (kinds & PF5_DYNOUTLINE_DEP) return blend ? blend->DynOutline.Source : nullptr;
  if (kinds & PF5_DYNSHADOW_DEP) return blend ? blend->DynShadow.Source : nullptr;
  return nullptr;
}

bool CGraphic::IsLinkedDynOutline() const { return OutlineSourceOf(this) != nullptr; }

// Contour dependants are not looked through: one without another kind's flag gets itself back.
CBaseGraphic* CBaseGraphic::GetEffectSourceOrSelf() {
  CGraphic* g = GetAsGraphic();
  if (!g) return this;
  // The settings' pointers first, each kind in turn; a null pointer passes
  // on to the next kind.
  for (CGraphic* source : {BevelSourceOf(g), OutlineSourceOf(g), ShadowSourceOf(g)})
    if (source) return source;
  // A dependant read from a file has its links only as ids until they are
  // tied up again.
  if (g->Flags5 & (PF5_DYNOUTLINE_DEP | PF5_BEVEL_DEP | PF5_DYNSHADOW_DEP))
    if (CGraphic* source = g->GetSourceGraphic()) return source;
  return this;
}

bool CGraphic::IsVisibleSource(const CGraphic* source) {
  if (!source) return false;
  if (IsGraphicTextBeingEdited(source)) return false;
  // Bit 25 hides a source unless bit 26 is set with it: 0x02000000 gives false, 0x06000000 gives
  // true.
  return !((source->Type2 & kType2Bit25) && !(source->Type2 & kType2Bit26));
}

// The first reason that applies ends the test. Null counts as hidden, and what is not a part can
// be hidden by EO_NODRAW alone. A dependant whose source pointer is null is not hidden on account
// of its source.
bool CBaseGraphic::IsHidden(const CBaseGraphic* graphic) {
  if (!graphic) return true;
  if (graphic->Type & EO_NODRAW) return true;
  CGraphic* g = const_cast<CBaseGraphic*>(graphic)->GetAsPart();
  if (!g) return false;
  const bool frame = g->IsParaTextFrame();
  if (frame && (g->Type2 & kType2Bit26)) return true;
  if (CGraphic* s = OutlineSourceOf(g); s && !CGraphic::IsVisibleSource(s)) return true;
  if (CGraphic* s = ShadowSourceOf(g); s && !CGraphic::IsVisibleSource(s)) return true;
  if (CGraphic* s = BevelSourceOf(g);
      s && (!CGraphic::IsVisibleSource(s) || (s->Flags6 & PF6_HIDE_BEVEL)))
    return true;
  // The contour's own source comes first; the group is asked only when that pointer is null, and
  // then both its id and its group pointer must be set.
  if (g->Flags5 & PF5_DYNCONTOUR_DEP) {
    if (CGraphic* s = ContourSourceOf(g)) {
      if (!CGraphic::IsVisibleSource(s)) return true;
    } else if (g->ContourGroupID && g->ContourGroup) {
      // A group contour also goes when its group hides its contours.
      const CBaseGraphic* group = g->ContourGroup;
      if ((group->Type2 & kType2Bit25) || (g->Flags6 & PF6_HIDE_IN_CONTOUR_GROUP) ||
          group->TestFlag(6, PF6_HIDE_CONTOUR, 0, 0))
        return true;
    }
  }
  // Marks that carry a contour group id are exempt from this setting.
  if ((g->Flags6 & PF6_DYN_CP_REG_MARK) && !g->ContourGroupID && Globals.HideSingleGraphicRegMarks)
    return true;
  if ((g->Flags6 & PF6_HIDE_IN_CONTOUR_GROUP) && g->OwnerGroup) {
    const CBaseGraphic* top = GetOutermostGroup(g);
    if (top && (top->Type2 & kType2Bit27)) return true;
  }
  // Bit 26 has already hidden its frames above, so the setting affects just frames with neither
  // bit; a frame with bit 25 alone stays visible here.
  return frame && !(g->Type2 & kType2Bit25) && !Globals.ShowParaTextFrames;
}

int CGraphic::GetAllDynDeps(CGraphics& out, int groupId, int includeSelf, int) {
  return CollectDynDeps(out, static_cast<DWORD>(groupId), includeSelf != 0, nullptr);
}

// Appends to out in the order the editor hands out its graphics; UpdateDynamicContour relies on
// this when it takes element 0 as the lowest. The result is the size of the whole list, including
// what out held before the call.
int CGraphic::CollectDynDeps(CGraphics& out, DWORD groupId, bool includeSelf,
                             CBaseGraphic* excluded) {
  // The graphics whose walk is under way: text flows read from a file may
  // come back round (A flows into B, B into A), and a graphic already on
  // the way is not walked again.
  static thread_local std::vector<const CGraphic*> walking;
  if (std::find(walking.begin(), walking.end(), this) != walking.end()) {
    TraceMsg("[@Links] the text flow of '%s' %s comes back to it", Name, LinkID.Format().c_str());
    return out.GetSize();
  }
  walking.push_back(this);
  // The destructor takes the entry off on every return path. The vector outlives the call, so an
  // entry left behind would make later walks of this graphic on the thread stop at once.
  struct Leave {
    ~Leave() { walking.pop_back(); }
  } leave;
  const LINKID flowsIn = GetParaTextLinkId();
  CEditorLink* editor = CEditorLink::GetCurrent();
  if (!editor) {
    if (includeSelf) out.AddUnique(this);
    return out.GetSize();
  }
  void* position = nullptr;
  while (CGraphic* x = editor->GetNextGraphic(position)) {
    // The exclusion comes before the other tests, so it also leaves out this graphic when it lies
    // in the excluded one.
    if (excluded && excluded->Contains(x)) continue;
    if (includeSelf && x == this) {
      DebugTrace(kDepsTrace, "include this: %s", x->Name);
      out.AddUnique(x);
    }
    // Group id 0 stands for no group; without the first test it would match every graphic whose
    // ContourGroupID is 0.
    if (groupId && x->ContourGroupID == groupId) {
      DebugTrace(kDepsTrace, "(group): %s", x->Name);
      out.AddUnique(x);
      continue;
    }
    // An unset LinkID must not be compared, as it would equal the unset SourceID of unrelated
    // graphics.
    if (LinkID.IsSet() && x->SourceID == LinkID && x->IsDynamicDependant()) {
      DebugTrace(kDepsTrace, "'%s' is dep of '%s'", x->Name, Name);
      out.AddUnique(x);
      continue;
    }
    if (flowsIn.IsSet() && x->LinkID == flowsIn && x != this) {
      out.AddUnique(x);
      // The walk goes on along the text flow only through graphics with an effect on. It passes
      // false for includeSelf because x was added just above.
      if (AnyDynamicEffectOn(x)) x->CollectDynDeps(out, groupId, false, excluded);
    }
  }
  return out.GetSize();
}

// Dependants that are not found are skipped. Contours are not moved here; UpdateDynamicContour
// places them itself.
void CGraphic::RestackDependants() {
  CEditorLink* editor = CEditorLink::GetCurrent();
  if (!editor || !Blender) return;
  auto find = [&](const char* name) {
    return editor->FindDependant(LinkID, name, nullptr, false, nullptr);
  };
  if (Blender->Bevel.IsOn()) {
    CGraphic* highlight = find("Bevel Highlight");
    CGraphic* shadow = find("Bevel Shadow");
    // Both go after the source, so the one moved last, the highlight, ends up nearer to it.
    if (shadow) editor->MoveGraphicAfter(shadow, this);
    if (highlight) editor->MoveGraphicAfter(highlight, this);
  }
  if (Blender->DynOutline.IsOn()) {
    CGraphic* rings[3] = {find(kRingNames[0]), find(kRingNames[1]), find(kRingNames[2])};
    // Counting down puts the first ring nearest the source: the moves leave 3, 2, 1, source.
    for (int i = 2; i >= 0; --i)
      if (rings[i]) editor->MoveGraphicBefore(rings[i], this);
  }
  if (Blender->DynShadow.IsOn())
    if (CGraphic* shadow = find("Dynamic Shadow")) editor->MoveGraphicBefore(shadow, this);
}

// In each branch the undo action is built before the source's settings change and committed after,
// and this order must stay. The release before Commit means the pointer here no longer deletes the
// action.
void CGraphic::OnDependantDeleted(CGraphic* dependant, bool recordUndo) {
  if (!dependant) return;
  if (CGraphic* source = OutlineSourceOf(dependant); source && source->Blender) {
    std::unique_ptr<CDeleteDynOutlineAction> action;
    if (recordUndo) action = std::make_unique<CDeleteDynOutlineAction>(dependant);
    const int ring = RingIndexOf(dependant->Name);
    // An unknown name gives -1 and leaves the widths alone, but the extent is still tested.
    if (ring >= 0) DynOutlineRing(*source, ring + 1)->Width = 0;
    // The outline's option bit 0 is cleared once no extent remains, so deleting one ring leaves
    // the effect on while others still reach out.
    if (DynOutlineExtent(*source, false) == 0) source->Blender->DynOutline.Options &= ~1u;
    if (action) action.release()->Commit();
  }
  if (CGraphic* source = ShadowSourceOf(dependant); source && source->Blender) {
    std::unique_ptr<CDeleteDynShadowAction> action;
    if (recordUndo) action = std::make_unique<CDeleteDynShadowAction>(dependant);
    if (NamedAs(dependant, "Dynamic Shadow")) {
      source->Blender->DynShadow.Width = 0;
      source->Blender->DynShadow.Options &= ~1u;
    }
    if (action) action.release()->Commit();
  }
  if (CGraphic* source = BevelSourceOf(dependant); source && source->Blender) {
    std::unique_ptr<CEasyBevelAction> action;
    if (recordUndo) action = std::make_unique<CEasyBevelAction>(source);
    // Losing either half switches off the whole bevel, and the source's effects are updated before
    // the action is committed.
    if (NamedAs(dependant, "Bevel Shadow") || NamedAs(dependant, "Bevel Highlight")) {
      source->Blender->Bevel.Options &= ~1u;
      source->UpdateAllDynamicEffects(true);
    }
    if (action) action.release()->Commit();
  }
  CEditorLink* owner = dynamic_cast<CEditorLink*>(dependant->OwnerEditor);
  // An owner that is null or no CEditorLink falls back to the current editor; the refresh runs
  // even if no source was found.
  if (!owner) owner = CEditorLink::GetCurrent();
  if (owner) owner->RefreshActiveStore(false);
}

// Paragraph text asks its engine, a text line counts as 10 units times scale (15 at scale 1.5),
// and other graphics use their box: top 4, bottom 1 and scale 2 give 6.
float CGraphic::GetEffectTextHeight() {
  if (ParaText) return GetTextEngine(this)->GetTextHeight(this);
  if (Type & EO_TEXTLINE) return scale * 10;
  return std::fabs(Actual.top - Actual.bottom) * scale;
}
