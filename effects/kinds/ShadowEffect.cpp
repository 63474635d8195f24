/*
 * Turns a graphic into its block shadow and keeps the settings that shape it. Apply is the entry
 * point: with an Editor it leaves the building to BuildInto, which fills the editor's result
 * graphic, and without one it replaces the graphic's own vectors. Both routes convert Amount and
 * Shift to local units first, because BuildShadowVectors works on bare vector lists and knows
 * nothing of scale. Those lists travel as raw owning pointers, so whoever receives one must
 * destroy it or pass it on.
 */
#include "effects/kinds/ShadowEffect.h"

#include <memory>
#include <vector>

#include "bitmaps/Color6.h"
#include "core/files/BinFile.h"
#include "core/logs/Trace.h"
#include "effects/EffectEditor.h"
#include "geometry/outline/Outliner.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/files/Archive.h"
#include "services/settings/SettingsStore2.h"

namespace {

// The third flag word's effected bit, which the shadow sets.
constexpr DWORD kShadowFlag3 = 0x8000000;

// The caller owns the list. A failed conversion or outline becomes an empty list rather than null,
// so BuildShadowVectors can walk the answer without testing it.
VECLIST* Outlined(VECLIST& source, double distance) {
  VECLIST* copy = source.Clone();
  if (distance == 0) return copy;
  // The outliner works on lines and arcs.
  VECLIST* arcs = copy->BeziersToArcs(false, false, 32);
  VECLIST::Destroy(copy);
  if (!arcs) return VECLIST::NewResultList();
  // kOutlineDestroyInput hands arcs over to the outliner, so it must not be destroyed again here.
  VECLIST* outline =
      arcs->OutlineVectors(distance, kOutlineDestroyInput, nullptr, 0, nullptr, 1, 0, nullptr, 0);
  return outline ? outline : VECLIST::NewResultList();
}

}  // namespace

VECLIST* BuildShadowVectors(VECLIST& given, double distance, const FPOINT& shift,
                            bool includeFace) {
  // The weld below keeps what lies inside clockwise loops: closed loops
  // drawn the other way round (as imported artwork may be) are put in
  // nesting order first, outer loops clockwise and holes counter-clockwise,
  // or the shadow would come out empty. Open loops are left as drawn.
  std::unique_ptr<VECLIST> ordered(given.Clone());
  // The ordering is done on the clone, which leaves the caller's list as it was.
  if (!ordered->HasOpenLoops()) ordered->ReorderLoops(nullptr, 0, nullptr, nullptr);
  VECLIST& source = *ordered;
  VECLIST* top = Outlined(source, distance);
  // Loops running the other way make the weld cut the face out of the moved copy instead of
  // uniting the two.
  if (!includeFace) {
    // The starts are collected first: reversing a loop rewrites its records.
    std::vector<int> starts;
    int index = 0;
    for (VEC* v = top->GetFirst(); v; v = top->GetNext(v), ++index)
      if (v->IsStart()) starts.push_back(index);
    // Each start is looked up again by index, so no VEC pointer is held across a reversal.
    for (int at : starts) top->ReverseLoop(static_cast<VEC*>(top->GetAt(at)));
  }
  VECLIST* result = VECLIST::NewResultList();
  for (VEC* v = top->GetFirst(); v; v = top->GetNext(v)) result->AddVec(*v);
  VECLIST::Destroy(top);
  for (VEC* v = source.GetFirst(); v; v = source.GetNext(v)) {
    // Every point an element carries has to move with its end or the curve would change shape: a
    // Bezier has aux and CP1 besides, an arc has aux, a line nothing more.
    VEC moved = *v;
    moved.end = FPOINT(moved.end.x + shift.x, moved.end.y + shift.y);
    if (v->IsBezier()) {
      moved.aux = FPOINT(moved.aux.x + shift.x, moved.aux.y + shift.y);
      const FPOINT cp1 = v->GetCP1();
      moved.SetCP1(FPOINT(cp1.x + shift.x, cp1.y + shift.y));
    } else if (v->flags & VT_ARC) {
      moved.aux = FPOINT(moved.aux.x + shift.x, moved.aux.y + shift.y);
    }
    result->AddVec(moved);
  }
  result->WeldVectors(1, nullptr, 0, FALSE);
  return result;
}

CShadowEffect::CShadowEffect() : CEffect("Shadow", EFFECT_SHADOW) {}

// An effect of another type is ignored. LoopGraphic is copied as a bare pointer, so both effects
// then refer to the same graphic and neither frees it.
void CShadowEffect::CopyFrom(const CEffect& other) {
  if (other.Type != Type) return;
  const auto& o = static_cast<const CShadowEffect&>(other);
  CopySettings(o);
  Amount = o.Amount;
  Percent = o.Percent;
  Shift = o.Shift;
  RefSize = o.RefSize;
  ShadowOptions = o.ShadowOptions;
  LoopGraphic = o.LoopGraphic;
  LoopElement = o.LoopElement;
}

std::unique_ptr<CEffect> CShadowEffect::Clone() const {
  auto copy = std::make_unique<CShadowEffect>();
  copy->CopyFrom(*this);
  return copy;
}

// With RefSize 10, a percentage of 25 gives an Amount of 2.5.
void CShadowEffect::SetPercent(float percent) {
  Percent = percent;
  Amount = RefSize * percent / 100.0f;
}

// A RefSize of 0 gives 0 percent instead of a division by zero.
void CShadowEffect::SetAmount(float amount) {
  Amount = amount;
  Percent = RefSize != 0 ? amount / RefSize * 100.0f : 0;
}

void CShadowEffect::SaveDefaults() {
  // Amount may have been assigned directly, so Percent is derived afresh before it is saved, even
  // when there is no store.
  SetAmount(Amount);
  if (!CurrentSettingsStore) return;
  CurrentSettingsStore->SetInt("ShadowOptions", ShadowOptions);
  CurrentSettingsStore->SetFloat("DefShadowPct", Percent);
}

// Without a store the options become 0, which clears the SHADOW_INCLUDE_FACE bit a new effect
// starts with. Amount and Percent are not touched.
void CShadowEffect::LoadDefaults() {
  std::int32_t options = 0;
  if (CurrentSettingsStore) CurrentSettingsStore->GetInt(&options, "ShadowOptions", "0");
  ShadowOptions = static_cast<WORD>(options);
}

int CShadowEffect::Write(CBinFile& out) {
  bool ok = out.WriteF32(Amount);
  ok &= out.WriteF32(Percent);
  ok &= out.WriteF32(RefSize);
  ok &= out.WriteU16(ShadowOptions);
  return ok ? 1 : 0;
}

int CShadowEffect::Read(CBinFile& in) {
  Amount = in.ReadF32();
  Percent = in.ReadF32();
  RefSize = in.ReadF32();
  ShadowOptions = in.ReadU16();
  // The record holds no shift, so one left from earlier use of this object is cleared.
  Shift = FPOINT(0, 0);
  return 1;
}

// Unlike Write, the archive form carries the common head and the shift. The two branches must keep
// the same order of fields.
void CShadowEffect::Serialize(CArchive& ar) {
  SerializeHead(ar);
  if (ar.IsStoring())
    ar << Amount << Percent << RefSize << ShadowOptions << Shift.x << Shift.y;
  else
    ar >> Amount >> Percent >> RefSize >> ShadowOptions >> Shift.x >> Shift.y;
}

// The result takes its attributes from the graphic but its vectors from the editor's preview, and
// is shown once its bounds are up to date.
void CShadowEffect::BuildInto(CEffectEditor& editor, CGraphic& graphic) {
  CGraphic& result = editor.GetResult();
  result.Delete();
  graphic.CloneTo(result, 0);
  result.ClearFill();
  CColor6 black;
  black.SetRGB(0);
  result.SetStrokeColor(black);
  CGraphic& preview = editor.GetPreview();
  if (preview.Vecs) {
    // Vectors are in unscaled units: an Amount of 5 at scale 2 outlines by 2.5. A scale of 0
    // leaves the Amount undivided.
    const double distance = preview.scale != 0 ? Amount / preview.scale : Amount;
    const FPOINT shift(preview.ScaleToLocal(Shift.x), preview.ScaleToLocal(Shift.y));
    result.SetVectors(BuildShadowVectors(*preview.Vecs, distance, shift,
                                         (ShadowOptions & SHADOW_INCLUDE_FACE) != 0),
                      false, false, false);
  }
  result.FlagRegen(0, 0, 0, 0);
  result.RecalcBoundsDefault();
  editor.ShowResultAsPreview();
}

int CShadowEffect::Apply(CGraphic* graphic, DWORD flags) {
  if (!graphic) return 0;
  graphic->RecalcBoundsAndOrigin(0, 1, nullptr);
  // Taken from fresh bounds before the vectors change, since the shadow shifts the bounds and
  // MoveCenterTo below needs the old centre.
  const FPOINT centre = graphic->GetCenterPoint();
  const bool includeFace = (ShadowOptions & SHADOW_INCLUDE_FACE) != 0;
  if (Editor) {
    if (!(flags & 0x1)) BuildInto(*Editor, *graphic);
  } else if (graphic->Vecs) {
    // No distorter: the shadow comes from the stored settings, in the
    // graphic's own units.
    const double distance = graphic->scale != 0 ? Amount / graphic->scale : Amount;
    const FPOINT shift(graphic->ScaleToLocal(Shift.x), graphic->ScaleToLocal(Shift.y));
    graphic->SetVectors(BuildShadowVectors(*graphic->Vecs, distance, shift, includeFace), false,
                        false, false);
    graphic->FlagRegen(0, 0, 0, 0);
  }
  graphic->SetPF3Flags(kShadowFlag3, true);
  if (flags & 0x1) graphic->RecalcBoundsAndOrigin(0, 1, nullptr);
  graphic->MoveCenterTo(centre);
  SaveDefaults();
  TraceMsg("Shadow: amount %f, shift %f %f, options %d", Amount, Shift.x, Shift.y, ShadowOptions);
  return 1;
}
