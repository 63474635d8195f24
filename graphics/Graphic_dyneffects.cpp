// Rebuilding a graphic's dynamic outline, easy bevel and paragraph-text
// weld, serially or as the three top jobs of a parallel run. Each rebuild
// is planned and applied on the user-interface thread and computed on
// copies of its own (graphics/DynEffectWork.h).
#include <cmath>
#include <memory>

#include "app/GlobalSettings.h"
#include "bitmaps/Blender.h"
#include "core/jobs/ParallelOpList.h"
#include "core/logs/Trace.h"
#include "editor/PartEditor.h"
#include "editor/tools/TextEditTool.h"
#include "effects/DynOutline.h"
#include "geometry/veclist.h"
#include "geometry/weld/WeldContext.h"
#include "graphics/DynEffectWork.h"
#include "graphics/Graphic.h"
#include "graphics/TopBevelOp.h"
#include "graphics/TopOutlineOp.h"
#include "graphics/TopWeldOp.h"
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
// The easy bevel's look: feather and opacity of both pieces; option 0x2
// gives plain colours.
constexpr float kBevelFeather = 0.06f;
constexpr float kBevelOpacity = 0.8f;
constexpr DWORD kBevelPlainColors = 0x2;

const char* const kRingNames[3] = {"Dynamic Outline", "Dynamic Outline 2", "Dynamic Outline 3"};
const char* const kBevelNames[2] = {"Bevel Highlight", "Bevel Shadow"};

void SwitchEffectsOff(CBlender* blend) {
  if (!blend) return;
  for (DynEffectSettings* s : {&blend->Bevel, &blend->DynOutline, &blend->DynOutline2,
                               &blend->DynOutline3, &blend->DynShadow, &blend->DynContour})
    s->Options &= ~1u;
}

// A copy of the graphic that belongs to no editor and no group, with the
// transform baked into its vectors (layout units, origin at 0), curves as
// arcs, no blend and no effects of its own.
std::unique_ptr<CGraphic> LayoutCopy(const CGraphic& source) {
  auto copy = std::make_unique<CGraphic>(source, 0);
  copy->Editor = copy->LayoutEditor = copy->OwnerEditor = nullptr;
  CBaseGraphic::SetOwnerLink(copy.get(), nullptr);
  if (copy->HasBeziers()) copy->ReplaceBeziersWithArcs(false, 0);
  copy->NormalizePart(NZ_ORIGINZERO, false);
  copy->CalcBoundsFromVectors();
  copy->DeleteBlender();
  SwitchEffectsOff(copy->Blender);
  copy->DependantLinks = {};
  return copy;
}

// The content of a dependant: a present one keeps its identity, place in
// the list and look and takes the content's vectors and placement; a new
// one is a copy of the content inserted after the source.
CGraphic* FillDependant(CPartEditor& editor, CGraphic& source, CGraphic* existing,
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
  SwitchEffectsOff(existing->Blender);
  existing->FlagRegen(0, 0, 0, 0);
  return existing;
}

void UnlinkNamed(CPartEditor& editor, const CGraphic& source, const char* name) {
  // The walk that finds the first also unlinks every further one.
  if (CGraphic* g = editor.FindDependant(source.LinkID, name, nullptr, true, nullptr))
    editor.UnlinkPart(g);
}

bool WithinLimit(const CGraphic& g, bool onlyWithinLimit) {
  return !onlyWithinLimit || g.RegenCount <= g.RegenCountLimit;
}

}  // namespace

// ---- Dynamic outline.

void CGraphic::PlanDynamicOutline(DYNOUTLINEWORK& work, bool onlyWithinLimit) {
  work = DYNOUTLINEWORK();
  if (!Blender || IsDynamicDependant()) return;
  const DynEffectSettings& first = Blender->DynOutline;
  const int count = DynOutlineRingCount(*this);
  if (!first.IsOn() || count == 0) {
    work.plan = DynEffectPlan::Remove;
    return;
  }
  if (!WithinLimit(*this, onlyWithinLimit)) return;
  NeedsRegenBeforeEffects = 0;
  for (int n = 1; n <= count; ++n) {
    work.distances[n - 1] = DynOutlineRingDistance(*this, n);
    if (!std::isfinite(work.distances[n - 1])) {
      Blender->DynOutline.Options &= ~1u;
      return;
    }
  }
  if (IsStroked())
    work.threshold = Stroke.Join == STROKE_JOIN_ROUND ? 30.0f : 150.0f;
  else
    work.threshold = static_cast<float>(DynOutlineCornerThreshold(first));
  std::unique_ptr<CGraphic> base = LayoutCopy(*this);
  for (int n = 0; n < count; ++n) work.rings[n] = std::make_unique<CGraphic>(*base, 0);
  work.count = count;
  work.plan = DynEffectPlan::Build;
}

void CGraphic::ComputeDynamicOutline(DYNOUTLINEWORK& work) {
  if (work.plan != DynEffectPlan::Build) return;
  for (int n = 0; n < work.count; ++n)
    if (work.distances[n] != 0)
      work.rings[n]->OffsetOutline(work.distances[n], kOffsetNoUpdate, work.threshold, 0, 0,
                                   nullptr, 10);
  for (int n = 0; n < work.count; ++n) work.rings[n]->CalcBoundsFromVectors();
}

void CGraphic::ApplyDynamicOutline(DYNOUTLINEWORK& work) {
  CPartEditor* editor = CPartEditor::GetCurrent();
  if (!editor || work.plan == DynEffectPlan::Keep) return;
  CGraphic* rings[3] = {nullptr, nullptr, nullptr};
  if (work.plan == DynEffectPlan::Build) {
    for (int n = 0; n < work.count; ++n) {
      CGraphic* existing = editor->FindDependant(LinkID, kRingNames[n], nullptr, false, nullptr);
      CGraphic* ring = FillDependant(*editor, *this, existing, *work.rings[n]);
      if (!ring) continue;
      ring->SetName(kRingNames[n]);
      ring->Flags5 |= PF5_DYNOUTLINE_DEP;
      if (ring->Blender) ring->Blender->DynOutline.Source = this;
      if (const DynEffectSettings* settings = DynOutlineRing(*this, n + 1);
          settings && settings->Color.IsSet())
        ring->SetFillColor(settings->Color, 0);
      rings[n] = ring;
    }
    // Outermost lowest: ring 3, ring 2, ring 1, then the source.
    CGraphic* above = this;
    for (CGraphic* ring : rings) {
      if (!ring) continue;
      editor->MoveGraphicBefore(ring, above);
      above = ring;
    }
  }
  for (int n = 0; n < 3; ++n)
    if (!rings[n]) UnlinkNamed(*editor, *this, kRingNames[n]);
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
  std::unique_ptr<CGraphic> base = LayoutCopy(*this);
  for (int p = 0; p < 2; ++p) {
    work.pieces[p] = std::make_unique<CGraphic>(*base, 0);
    work.cutters[p] = std::make_unique<CGraphic>(*base, 0);
  }
  work.plan = DynEffectPlan::Build;
}

void CGraphic::ComputeEasyBevel(EASYBEVELWORK& work) {
  if (work.plan != DynEffectPlan::Build || work.inset == 0) return;
  for (int p = 0; p < (work.withShadow ? 2 : 1); ++p) {
    CGraphic& piece = *work.pieces[p];
    CGraphic& cutter = *work.cutters[p];
    piece.OffsetOutline(-work.inset, kOffsetNoUpdate, -1, 0, 0, nullptr, 10);
    if (!piece.Vecs) continue;
    // What the shifted copy covers is cut away: its loops reversed, welded
    // together with the piece's.
    cutter.SetVectors(piece.Vecs, false, true, false);
    if (!cutter.Vecs) continue;
    cutter.Vecs->Offset(work.shifts[p].x, work.shifts[p].y);
    cutter.ReverseAllLoops();
    piece.Vecs->AppendList(cutter.Vecs);
    piece.Weld(WELD_DROP_INNER, false);
  }
  for (auto& piece : work.pieces) piece->CalcBoundsFromVectors();
}

void CGraphic::ApplyEasyBevel(EASYBEVELWORK& work) {
  CPartEditor* editor = CPartEditor::GetCurrent();
  if (!editor || work.plan == DynEffectPlan::Keep) return;
  CGraphic* pieces[2] = {nullptr, nullptr};
  if (work.plan == DynEffectPlan::Build) {
    const bool plain = (Blender->Bevel.Options & kBevelPlainColors) != 0;
    for (int p = 0; p < (work.withShadow ? 2 : 1); ++p) {
      CGraphic* existing = editor->FindDependant(LinkID, kBevelNames[p], nullptr, true, nullptr);
      CGraphic* piece = FillDependant(*editor, *this, existing, *work.pieces[p]);
      if (!piece) continue;
      piece->SetName(kBevelNames[p]);
      piece->Flags5 |= PF5_BEVEL_DEP | kPF5KeepBounds | kPF5FeatherOnSource;
      CColor6 fill;
      if (p == 0 && !plain && Blender->Bevel.Color.IsSet())
        fill = Blender->Bevel.Color;
      else
        fill.SetRGB(p == 0 ? RGB(255, 255, 255) : RGB(0, 0, 0));
      piece->SetFillColor(fill, 0);
      if (piece->Blender) {
        piece->Blender->Bevel.Source = this;
        piece->Blender->SetTransparency(1 - kBevelOpacity);
        piece->Blender->SetFeather(kBevelFeather);
      }
      pieces[p] = piece;
    }
    // The source, the highlight, the shadow.
    if (pieces[1]) editor->MoveGraphicAfter(pieces[1], this);
    if (pieces[0]) editor->MoveGraphicAfter(pieces[0], this);
  }
  for (int p = 0; p < 2; ++p)
    if (!pieces[p]) UnlinkNamed(*editor, *this, kBevelNames[p]);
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
  if (hidden || IsTextBeingEdited(this) || !ParaText || !Vecs) return;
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
    NeedsRegenBeforeEffects = 0;
    CParallelOpList jobs;
    jobs.Add(new CTopBevelOp(this, onlyWithinLimit));
    jobs.Add(new CTopOutlineOp(this, onlyWithinLimit));
    jobs.Add(new CTopWeldOp(this));
    jobs.ParallelProcess(true);
  } else {
    UpdateEasyBevel(onlyWithinLimit);
    UpdateDynamicOutline(onlyWithinLimit, 0, 0);
    UpdateWeldEffect();
  }
  NeedsRegenBeforeEffects = 1;
  if (Flags3 & PF3_SOFTSHADOW_SOURCE) RegenerateSoftShadow();
}
