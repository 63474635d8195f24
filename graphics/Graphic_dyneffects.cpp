// Rebuilding a graphic's dynamic outline, easy bevel and paragraph-text
// weld, serially or as the three top jobs of a parallel run. Each rebuild
// is planned and applied on the user-interface thread and computed on
// copies of its own (graphics/dyneffects/DynEffectWork.h).
#include <cmath>
#include <memory>

#include "bitmaps/blends/Blender.h"
#include "core/jobs/ParallelOpList.h"
#include "core/logs/Trace.h"
#include "effects/BevelOp.h"
#include "effects/DynEffectHelpers.h"
#include "effects/DynOutline.h"
#include "effects/DynOutlineOp.h"
#include "effects/ForceNoWeldOutline.h"
#include "geometry/outline/Outliner.h"
#include "geometry/veclist.h"
#include "geometry/weld/WeldContext.h"
#include "graphics/Graphic.h"
#include "graphics/dyneffects/DynEffectWork.h"
#include "graphics/dyneffects/TopBevelOp.h"
#include "graphics/dyneffects/TopOutlineOp.h"
#include "graphics/dyneffects/TopWeldOp.h"
#include "graphics/groups/Graphics.h"
#include "graphics/host/EditorLink.h"
#include "graphics/host/TextEditHook.h"
#include "services/settings/GlobalSettings.h"
#include "text/ParaText.h"

namespace {

constexpr int kDepsTrace = 45;
// The offsets of the rebuilds leave the update to the caller.
constexpr std::uint64_t kOffsetNoUpdate = 0x10000;
// The paragraph text asks for its letters to be welded; the weld is done.
constexpr DWORD kParaWeldLetters = 0x8000000;
constexpr DWORD kParaWeldPending = 0x20000000;
// A bevel piece keeps its bounds, and its feather is measured on the
// source's effect size.
constexpr DWORD kPF5KeepBounds = 0x8000000;
constexpr DWORD kPF5FeatherOnSource = 0x4000000;
// The dynamic outline's option 0x4: the outermost two outlines make one
// ring.
constexpr DWORD kOutlineCombined = 0x4;
// The easy bevel's option 0x2 gives plain colours.
constexpr DWORD kBevelPlainColors = 0x2;

const char* const kRingNames[3] = {"Dynamic Outline", "Dynamic Outline 2", "Dynamic Outline 3"};
const char* const kBevelNames[2] = {"Bevel Highlight", "Bevel Shadow"};

bool WithinLimit(const CGraphic& g, bool onlyWithinLimit) {
  return !onlyWithinLimit || g.RegenCount <= g.RegenCountLimit;
}

}  // namespace

void SwitchDynEffectsOff(CBlender* blend) {
  if (!blend) return;
  for (DynEffectSettings* s : {&blend->Bevel, &blend->DynOutline, &blend->DynOutline2,
                               &blend->DynOutline3, &blend->DynShadow, &blend->DynContour})
    ClearOnBit(*s);
}

std::unique_ptr<CGraphic> DynEffectLayoutCopy(const CGraphic& source) {
  auto copy = std::make_unique<CGraphic>(source, 0);
  copy->Editor = copy->LayoutEditor = copy->OwnerEditor = nullptr;
  CBaseGraphic::SetOwnerLink(copy.get(), nullptr);
  if (copy->HasBeziers()) copy->ReplaceBeziersWithArcs(false, 0);
  copy->NormalizePart(NZ_ORIGINZERO, false);
  copy->CalcBoundsFromVectors();
  copy->DeleteBlender();
  SwitchDynEffectsOff(copy->Blender);
  copy->DependantLinks = {};
  return copy;
}

CGraphic* FillDynDependant(CEditorLink& editor, CGraphic& source, CGraphic* existing,
                           const CGraphic& content) {
  if (existing) {
    existing->SetVectors(content.Vecs, false, true, false);
    existing->Org = content.Org;
    existing->Actual = content.Actual;
    existing->scale = content.scale;
    existing->xScale = content.xScale;
    existing->Rotation = content.Rotation;
    existing->Italic = content.Italic;
    existing->Shear = content.Shear;
  } else {
    existing = editor.InsertGraphicAfter(&source, content, false);
    if (!existing) return nullptr;
    existing->AssignNewLinkId();
    existing->Editor = source.Editor;
    existing->LayoutEditor = source.LayoutEditor;
    existing->OwnerEditor = source.OwnerEditor;
    existing->LayerID = source.LayerID;
  }
  existing->SourceID = source.LinkID;
  existing->Type2 |= EO2_NOEDIT;
  SwitchDynEffectsOff(existing->Blender);
  existing->FlagRegen(0, 0, 0, 0);
  return existing;
}

void UnlinkDynDependant(CEditorLink& editor, const CGraphic& source, const char* name) {
  // The walk that finds the first also unlinks every further one.
  if (CGraphic* g = editor.FindDependant(source.LinkID, name, nullptr, true, nullptr))
    editor.UnlinkPart(g);
}

bool DynEffectRebuildAllowed(const CGraphic& g, bool onlyWithinLimit) {
  return WithinLimit(g, onlyWithinLimit);
}

// ---- Dynamic outline.

void CGraphic::PlanDynamicOutline(DYNOUTLINEWORK& work, bool onlyWithinLimit) {
  work = DYNOUTLINEWORK();
  if (!Blender || IsDynamicDependant()) return;
  const DynEffectSettings& first = Blender->DynOutline;
  const int widths = DynOutlineRingCount(*this);
  if (!first.IsOn() || widths == 0) {
    work.plan = DynEffectPlan::Remove;
    return;
  }
  if (!WithinLimit(*this, onlyWithinLimit)) return;
  NeedsRegenBeforeEffects = 0;
  float distances[3] = {0, 0, 0};
  for (int n = 1; n <= widths; ++n) {
    distances[n - 1] = DynOutlineRingDistance(*this, n);
    if (!std::isfinite(distances[n - 1])) {
      ClearOnBit(Blender->DynOutline);
      return;
    }
  }
  if (IsStroked())
    work.threshold = Stroke.Join == STROKE_JOIN_ROUND ? 30.0f : 150.0f;
  else
    work.threshold = static_cast<float>(DynOutlineCornerThreshold(first));
  // Combined, the outermost two outlines make one ring: with two widths
  // ring 1 holds both, with three ring 2 holds the second and the third
  // (and takes the third ring's look).
  const bool combined = (first.Options & kOutlineCombined) && widths >= 2;
  const std::uint64_t base = kOffsetNoUpdate;
  const std::uint64_t noWeld = IsForceNoWeldOutline() ? kOutlineNoWeld : 0;
  for (int n = 0; n < widths; ++n) {
    work.distances[n] = distances[n];
    work.flags[n] = base | noWeld;
  }
  work.count = widths;
  if (combined) {
    work.count = widths - 1;
    const int last = widths - 2;
    work.combined[last] = distances[widths - 1];
    work.flags[last] = base;
    if (widths == 3) work.slots[last] = 2;
  }
  work.jobs = !combined && Globals.MTDyns;
  std::unique_ptr<CGraphic> copy = DynEffectLayoutCopy(*this);
  for (int n = 0; n < work.count; ++n) {
    work.rings[n] = std::make_unique<CGraphic>(*copy, 0);
    if (work.combined[n] != 0) work.extra[n] = std::make_unique<CGraphic>(*copy, 0);
  }
  work.plan = DynEffectPlan::Build;
}

void CGraphic::ComputeDynamicOutline(DYNOUTLINEWORK& work) {
  if (work.plan != DynEffectPlan::Build) return;
  if (work.jobs) {
    // One job per ring, each on a ring of its own.
    CParallelOpList jobs;
    for (int n = 0; n < work.count; ++n)
      if (work.distances[n] != 0)
        jobs.Add(new CDynOutlineOp(work.rings[n].get(), work.distances[n], work.flags[n],
                                   work.threshold, n + 1));
    if (jobs.GetCount() > 0) jobs.ParallelProcess(true);
  } else {
    for (int n = 0; n < work.count; ++n)
      if (work.distances[n] != 0)
        work.rings[n]->OffsetOutline(work.distances[n], work.flags[n], work.threshold, 0, 0,
                                     nullptr, 10);
  }
  for (int n = 0; n < work.count; ++n) {
    CGraphic& ring = *work.rings[n];
    if (work.extra[n]) {
      CGraphic& outer = *work.extra[n];
      outer.OffsetOutline(work.combined[n], work.flags[n], work.threshold, 0, 0, nullptr, 10);
      if (ring.Vecs && outer.Vecs) {
        ring.Vecs->AppendList(outer.Vecs);
        ring.ReorderLoops(0, 0);
        ring.Vecs->WeldVectors(WELD_DROP_INNER | (Globals.DynOLSSWeld ? WELD_SINGLE_SEGMENT : 0),
                               nullptr, 0, FALSE);
      }
    }
    ring.CalcBoundsFromVectors();
  }
}

namespace {

// The loops of three straight sides whose corners all turn within 4
// degrees of straight on or of straight back: flat slivers an offset can
// leave, removed from the list.
int RemoveFlatTriangleLoops(VECLIST& list) {
  constexpr double kLimit = 4 * 3.141592654 / 180;
  int removed = 0;
  VEC* v = list.GetFirst();
  while (v) {
    if (!v->IsStart()) {
      v = list.GetNext(v);
      continue;
    }
    VEC* sides[3] = {list.GetNext(v), nullptr, nullptr};
    sides[1] = sides[0] ? list.GetNext(sides[0]) : nullptr;
    sides[2] = sides[1] ? list.GetNext(sides[1]) : nullptr;
    const bool triangle = sides[2] && sides[0]->IsLine() && sides[1]->IsLine() &&
                          sides[2]->IsLine() && !sides[0]->IsEnd() && !sides[1]->IsEnd() &&
                          sides[2]->IsEnd();
    bool flat = triangle;
    if (triangle) {
      const FPOINT corners[3] = {v->end, sides[0]->end, sides[1]->end};
      for (int i = 0; i < 3 && flat; ++i) {
        const FPOINT& a = corners[i];
        const FPOINT& b = corners[(i + 1) % 3];
        const FPOINT& c = corners[(i + 2) % 3];
        const double in = std::atan2(b.y - a.y, b.x - a.x);
        const double out = std::atan2(c.y - b.y, c.x - b.x);
        double turn = std::fabs(std::remainder(out - in, 2 * 3.141592654));
        if (turn > 3.141592654 / 2) turn = 3.141592654 - turn;
        flat = turn <= kLimit;
      }
    }
    if (flat) {
      v = list.DeleteLoop(v, true);
      ++removed;
    } else {
      v = list.GetNext(v);
    }
  }
  return removed;
}

// The remembered look of the slot given to the ring: fill colour, stroke
// and blend record with its image fill.
void GiveLook(CGraphic& ring, const APPEARANCE& looks, int slot) {
  if (looks.Colors[slot].IsSet()) ring.SetFillColor(looks.Colors[slot], 0);
  CopyStrokeRecord(ring.GetActiveStrokeRecord(), looks.Strokes[slot]);
  if (ring.Blender) ring.Blender->CopyFrom(looks.Blenders[slot] ? *looks.Blenders[slot] : CBlender());
}

// The ring's look kept in the slot.
void KeepLook(const CGraphic& ring, APPEARANCE& looks, int slot) {
  looks.Colors[slot] = ring.FillColor;
  CopyStrokeRecord(looks.Strokes[slot], const_cast<CGraphic&>(ring).GetActiveStrokeRecord());
  if (ring.Blender) AppearanceBlender(looks, slot).CopyFrom(*ring.Blender);
}

// Ring n of the source refilled from the content, keeping its identity and
// the look the user gave it (or taking the remembered look of its slot
// after the source was restored), or inserted as a copy of the content
// with the ring's colour and no stroke.
CGraphic* ConfigDynOL(CEditorLink& editor, CGraphic& source, int n, int slot, const CColor6& color,
                      const CGraphic& content) {
  CGraphic* existing = editor.FindDependant(source.LinkID, kRingNames[n], nullptr, true, nullptr);
  const bool restore = source.RestoreOutlineLooks != 0;
  // The blend stays where it was on the layout.
  FPOINT nodes[2 * CBlender::kControlPoints];
  const bool keepNodes = existing && existing->Blender && !restore;
  if (keepNodes) existing->Blender->MapControlPoints(*existing, nodes);
  const float storedScale = existing ? existing->DynSourceScale : 0;
  CGraphic* ring = FillDynDependant(editor, source, existing, content);
  if (!ring) return nullptr;
  if (!existing) {
    ring->SetFillColor(color.IsSet() ? color : CColor6(), 0);
    ring->ClearStroke();
  }
  if (restore) {
    GiveLook(*ring, source.Appearance, slot);
  } else if (existing) {
    if (storedScale > 0) ring->GetActiveStrokeRecord().Width *= source.scale / storedScale;
    if (color.IsSet()) ring->SetFillColor(color, 0);
    if (keepNodes) ring->Blender->SetControlPoints(*ring, nodes);
    KeepLook(*ring, source.Appearance, slot);
  }
  ring->SetName(kRingNames[n]);
  ring->Flags5 |= PF5_DYNOUTLINE_DEP;
  if (ring->Blender) ring->Blender->DynOutline.Source = &source;
  ring->DynSourceScale = source.scale;
  return ring;
}

}  // namespace

void CGraphic::ApplyDynamicOutline(DYNOUTLINEWORK& work) {
  CEditorLink* editor = CEditorLink::GetCurrent();
  if (!editor || work.plan == DynEffectPlan::Keep) return;
  CGraphic* rings[3] = {nullptr, nullptr, nullptr};
  if (work.plan == DynEffectPlan::Build) {
    for (int n = 0; n < work.count; ++n) {
      DynEffectSettings* settings = DynOutlineRing(*this, n + 1);
      const CColor6 color = settings ? settings->Color : CColor6();
      rings[n] = ConfigDynOL(*editor, *this, n, work.slots[n], color, *work.rings[n]);
      if (rings[n] && settings) settings->ScaleRatio = scale != 0 ? rings[n]->scale / scale : 1;
    }
    // Below the source's other dependants, the lowest of them marked.
    CGraphics deps;
    CollectDynDeps(deps, 0, false, nullptr);
    if (rings[0] && deps.GetSize() > 0 && deps.GetAt(0) != rings[0])
      if (CGraphic* lowest = deps.GetAt(0)->GetAsGraphic())
        editor->MoveGraphicBefore(rings[0], lowest);
    MarkFirstDynDependant(deps);
    // Outermost lowest: ring 3, ring 2, ring 1, then the source.
    CGraphic* above = this;
    for (CGraphic* ring : rings) {
      if (!ring) continue;
      editor->MoveGraphicBefore(ring, above);
      above = ring;
    }
    RestoreOutlineLooks = 0;
    for (CGraphic* ring : rings)
      if (ring && ring->Vecs && RemoveFlatTriangleLoops(*ring->Vecs) > 0)
        ring->FlagRegen(0, 0, 0, 0);
  }
  for (int n = 0; n < 3; ++n)
    if (!rings[n]) UnlinkDynDependant(*editor, *this, kRingNames[n]);
  DependantLinks.pDO1 = rings[0];
  DependantLinks.pDO2 = rings[1];
  DependantLinks.pDO3 = rings[2];
}

void CGraphic::UpdateDynamicOutline(bool onlyWithinLimit, int, int) {
  DebugTrace(kDepsTrace, ">> CGraphic::UpdateDynamicOutline()");
  DYNOUTLINEWORK work;
  PlanDynamicOutline(work, onlyWithinLimit);
  ComputeDynamicOutline(work);
  ApplyDynamicOutline(work);
}

// ---- Easy bevel.

void CGraphic::PlanEasyBevel(EASYBEVELWORK& work, bool onlyWithinLimit) {
  work = EASYBEVELWORK();
  if (!Blender || IsDynamicDependant()) return;
  const DynEffectSettings& bevel = Blender->Bevel;
  if (!bevel.IsOn()) {
    work.plan = DynEffectPlan::Remove;
    return;
  }
  if (!WithinLimit(*this, onlyWithinLimit)) return;
  NeedsRegenBeforeEffects = 0;
  const float size = GetEffectTextHeight();
  work.inset = bevel.Width * size;
  const float shift = bevel.Shift * size;
  // The highlight is cut by a copy moved up and to the left of the turned
  // graphic, the shadow by one moved down and to the right.
  work.shifts[0] = FPOINT(shift, -shift);
  work.shifts[1] = FPOINT(-shift, shift);
  for (FPOINT& s : work.shifts) s.RotateAround(FPOINT(0, 0), Rotation);
  std::unique_ptr<CGraphic> base = DynEffectLayoutCopy(*this);
  for (int p = 0; p < 2; ++p) {
    work.pieces[p] = std::make_unique<CGraphic>(*base, 0);
    work.cutters[p] = std::make_unique<CGraphic>(*base, 0);
  }
  work.withShadow = bevel.ShadowOn != 0;
  work.jobs = Globals.MTDyns != 0;
  work.plan = DynEffectPlan::Build;
}

void CutBevelPiece(CGraphic& piece, CGraphic& cutter, float inset, const FPOINT& shift) {
  piece.OffsetOutline(-inset, kOffsetNoUpdate, -1, 0, 0, nullptr, 10);
  if (!piece.Vecs) return;
  // What the shifted copy covers is cut away: its loops reversed, welded
  // together with the piece's.
  cutter.SetVectors(piece.Vecs, false, true, false);
  if (!cutter.Vecs) return;
  cutter.Vecs->Offset(shift.x, shift.y);
  cutter.ReverseAllLoops();
  piece.Vecs->AppendList(cutter.Vecs);
  piece.Weld(WELD_DROP_INNER, false);
}

void CGraphic::ComputeEasyBevel(EASYBEVELWORK& work) {
  if (work.plan != DynEffectPlan::Build || work.inset == 0) return;
  const int count = work.withShadow ? 2 : 1;
  if (work.jobs) {
    // The highlight and the shadow cut side by side, each on its own copies.
    CParallelOpList jobs;
    for (int p = 0; p < count; ++p)
      jobs.Add(new CBevelOp(work.pieces[p].get(), work.cutters[p].get(), work.inset, work.shifts[p],
                            p == 0));
    jobs.ParallelProcess(true);
  } else {
    for (int p = 0; p < count; ++p)
      CutBevelPiece(*work.pieces[p], *work.cutters[p], work.inset, work.shifts[p]);
  }
  for (auto& piece : work.pieces) piece->CalcBoundsFromVectors();
}

void CGraphic::ApplyEasyBevel(EASYBEVELWORK& work) {
  CEditorLink* editor = CEditorLink::GetCurrent();
  if (!editor || work.plan == DynEffectPlan::Keep) return;
  CGraphic* pieces[2] = {nullptr, nullptr};
  if (work.plan == DynEffectPlan::Build) {
    const DynEffectSettings& bevel = Blender->Bevel;
    const bool plain = (bevel.Options & kBevelPlainColors) != 0;
    for (int p = 0; p < (work.withShadow ? 2 : 1); ++p) {
      CGraphic* existing = editor->FindDependant(LinkID, kBevelNames[p], nullptr, true, nullptr);
      CGraphic* piece = FillDynDependant(*editor, *this, existing, *work.pieces[p]);
      if (!piece) continue;
      piece->SetName(kBevelNames[p]);
      piece->Flags5 |= PF5_BEVEL_DEP | kPF5KeepBounds | kPF5FeatherOnSource;
      // Plain colours, or a colour not set, give a white highlight and a
      // black shadow.
      const CColor6& chosen = p == 0 ? bevel.Color : bevel.ShadowColor;
      CColor6 fill;
      if (!plain && chosen.IsSet())
        fill = chosen;
      else
        fill.SetRGB(p == 0 ? RGB(255, 255, 255) : RGB(0, 0, 0));
      piece->SetFillColor(fill, 0);
      if (piece->Blender) {
        piece->Blender->Bevel.Source = this;
        piece->Blender->SetTransparency(1 -
                                        (p == 0 ? bevel.HighlightOpacity : bevel.ShadowOpacity));
        piece->Blender->SetFeather(bevel.Feather);
      }
      const float ratio = scale != 0 ? piece->scale / scale : 1.0f;
      (p == 0 ? Blender->Bevel.HighlightScaleRatio : Blender->Bevel.ScaleRatio) = ratio;
      pieces[p] = piece;
    }
    // The source, the highlight, the shadow.
    if (pieces[1]) editor->MoveGraphicAfter(pieces[1], this);
    if (pieces[0]) editor->MoveGraphicAfter(pieces[0], this);
  }
  for (int p = 0; p < 2; ++p)
    if (!pieces[p]) UnlinkDynDependant(*editor, *this, kBevelNames[p]);
  DependantLinks.pDBH = pieces[0];
  DependantLinks.pDBS = pieces[1];
}

void CGraphic::UpdateEasyBevel(bool onlyWithinLimit) {
  DebugTrace(kDepsTrace, " UpdateEasyBevel");
  EASYBEVELWORK work;
  PlanEasyBevel(work, onlyWithinLimit);
  ComputeEasyBevel(work);
  ApplyEasyBevel(work);
}

// ---- The weld of a paragraph text's letters.

void CGraphic::PlanWeldEffect(WELDWORK& work) {
  work = WELDWORK();
  const bool hidden = (Type2 & 0x2000000) && !(Type2 & 0x4000000);
  if (hidden || IsGraphicTextBeingEdited(this) || !ParaText || !Vecs) return;
  // Until the formatting list exists a paragraph text counts its lines as
  // its formatted elements.
  if (ParaText->LineCount > 2 || !(ParaText->Flags & kParaWeldLetters)) return;
  work.copy = std::make_unique<CGraphic>(*this, 0);
  work.copy->Editor = work.copy->LayoutEditor = work.copy->OwnerEditor = nullptr;
  if (work.copy->HasBeziers()) work.copy->ReplaceBeziersWithArcs(false, 0);
  work.weld = true;
}

void CGraphic::ComputeWeldEffect(WELDWORK& work) {
  if (work.weld && work.copy->Vecs) work.copy->Vecs->WeldVectors(0x10001, nullptr, 0, FALSE);
}

void CGraphic::ApplyWeldEffect(WELDWORK& work) {
  if (!work.weld || !work.copy->Vecs) return;
  SetVectors(work.copy->Vecs, false, true, false);
  ParaText->Flags &= ~kParaWeldPending;
  FlagRegen(0, 0, 0, 0);
}

void CGraphic::UpdateWeldEffect() {
  WELDWORK work;
  PlanWeldEffect(work);
  ComputeWeldEffect(work);
  ApplyWeldEffect(work);
}

// ---- All three.

void CGraphic::RebuildDynamicEffects(bool onlyWithinLimit) {
  NeedsRegenBeforeEffects = 1;
  UpdateDynamicEffectGraphics();
  if (Globals.MTDynsTop) {
    TraceMsg("MT Dyns Top");
    // The shadow and the contour change the layout as they go: they run
    // here, before the jobs.
    UpdateDynamicShadow(onlyWithinLimit);
    UpdateDynamicContour(onlyWithinLimit);
    NeedsRegenBeforeEffects = 0;
    CParallelOpList jobs;
    jobs.Add(new CTopBevelOp(this, onlyWithinLimit));
    jobs.Add(new CTopOutlineOp(this, onlyWithinLimit));
    jobs.Add(new CTopWeldOp(this));
    jobs.ParallelProcess(true);
  } else {
    UpdateEasyBevel(onlyWithinLimit);
    UpdateDynamicOutline(onlyWithinLimit, 0, 0);
    UpdateDynamicShadow(onlyWithinLimit);
    UpdateDynamicContour(onlyWithinLimit);
    UpdateWeldEffect();
  }
  NeedsRegenBeforeEffects = 1;
  if (Flags3 & PF3_SOFTSHADOW_SOURCE) RegenerateSoftShadow();
}
