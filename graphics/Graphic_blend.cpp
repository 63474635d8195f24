// Blend and transparency of a graphic: switching a blend on, installing a
// stored blend, and copying the whole look of one graphic onto another
// (blend, stroke, soft shadow, feather, dynamic outline, shadow and bevel,
// effect list), which "Paste Effects", combining and arc text use.
#include <memory>

#include "bitmaps/blends/Blender.h"
#include "bitmaps/blends/BlenderChangeAction.h"
#include "effects/EffectList.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"

namespace {

// Bits of the options word of CopyEffectsFrom; the others select the parts
// of the blend record that are copied.
constexpr DWORD kCopyImageFill = 0x8;
constexpr DWORD kCopySoftShadow = 0x10;
constexpr DWORD kCopyAppearance = 0x20;
constexpr DWORD kCopyStroke = 0x40;
constexpr DWORD kCopyFeather = 0x80;
constexpr DWORD kCopyDynShadow = 0x100;
constexpr DWORD kCopyBevel = 0x200;
constexpr DWORD kCopyDynOutline = 0x800;
constexpr DWORD kNotBlendBits = kCopyImageFill | kCopySoftShadow | kCopyAppearance | kCopyStroke |
                                kCopyFeather | kCopyDynShadow | kCopyBevel | kCopyDynOutline;

// The blend kinds whose start colour is the graphic's fill colour.
bool StartColorIsFill(LONG kind) {
  return kind == 1 || kind == 2 || kind == 3 || kind == 5 || kind == 6 || kind == 14;
}

// A bitmap of the kinds that carry an image fill.
bool HasImageKindBitmap(const CGraphic& g) {
  if (!g.Blender || !g.Blender->Bitmap) return false;
  const LONG k = g.Blender->Kind;
  return (k >= 1 && k <= 4) || k == 12 || k == 13;
}

}  // namespace

CBlender* CGraphic::SetBlendType(bool undo, LONG kind) {
  if (!Blender) return nullptr;
  if (Blender->Kind != BLEND_KIND_NONE) {
    Blender->SetOwner(this);
    return Blender;
  }
  CColor6 fill = FillColor;
  std::unique_ptr<CBlenderChangeAction> action;
  if (undo) action = std::make_unique<CBlenderChangeAction>(this, "Blend", __LINE__, __FILE__);
  if (!fill.IsSet()) {
    fill = CColor6(nullptr, nullptr, 0);
    fill.MakeAutoName();
    SetFillColor(fill, 0);
  }
  Blender->SetOwner(this);
  Blender->Kind = kind;
  Blender->InitKind(kind);
  Blender->SetStartColor(fill);
  FlagRegen(0, 0, 0, 0);
  if (action) action.release()->Commit();
  return Blender;
}

void CGraphic::SetBlendKind(LONG kind) {
  if (!Blender) return;
  Blender->SetOwner(this);
  Blender->SetGradientTypeRaw(kind);
}

CGraphic* CGraphic::SetBlendFill(const CColor6& color, int flag) {
  (void)flag;
  SetBlendKind(BLEND_KIND_COLOR_SLOT);
  if (Blender) Blender->SetFirstColor(color);
  ObjType = 0;
  return this;
}

void CGraphic::SetBlenderFromData(const CBlender& data) {
  if (!Blender) MakeBlendRecords();
  Blender->CopyFrom(data);
  Blender->SetOwner(this);
  Blender->RebuildMark = 1;
}

void CGraphic::SetFeather(float amount) {
  if (!Blender) return;
  Blender->SetFeather(amount);
  FlagRegen(0, 0, 0, 0);
}

void CGraphic::CopySoftShadowSettings(const CGraphic& source) {
  const SOFTSHADOW& from = source.SoftShadow;
  SOFTSHADOW& to = SoftShadow;
  to.Options = from.Options;
  to.Opacity = from.Opacity;
  to.HorzShift = from.HorzShift;
  to.VertShift = from.VertShift;
  to.SlantAngle = from.SlantAngle;
  to.HeightPct = from.HeightPct;
  to.Softness = from.Softness;
  to.Inset = from.Inset;
  to.Value = from.Value;
  to.Color = from.Color;
  to.ClosingScale = from.ClosingScale;
  Flags3 |= PF3_SOFTSHADOW_SOURCE;
  // The shadow graphic is drawn anew from the new settings.
  Flags4 |= PF4_REGENSOFTSHADOW;
}

void CGraphic::RemoveSoftShadow() {
  Flags3 &= ~PF3_SOFTSHADOW_SOURCE;
  Flags4 &= ~PF4_REGENSOFTSHADOW;
  FreeSoftShadowGraphic();
}

void CGraphic::RegenerateSoftShadow() { SoftShadow.Regenerate(*this, false, false, false); }

void CGraphic::FreeSoftShadowGraphic() {
  // The soft-shadow graphic is a heap graphic of this one.
  CGraphic* shadow = SoftShadow.Shadow;
  SoftShadow.Shadow = nullptr;
  SoftShadow.ShadowWord = 0;
  SoftShadow.Source = nullptr;
  if (shadow && shadow != this && IsValidGraphic(shadow)) {
    shadow->Delete();
    delete shadow;
  }
}

int CGraphic::CopyEffectsFrom(CGraphic* source, bool refreshImage, bool copyDynamic,
                              bool copyEffects, bool copyFill, DWORD options, const char* name) {
  if (!source) return 0;
  if (!source->EffectList) return 0;
  auto action =
      std::make_unique<COVDeepAction>(name ? name : "", this, false, 0, __LINE__, __FILE__);
  const DWORD mask = options < 4 ? 0xffff : options;
  const bool exact = options == 2;
  const bool sourceIsDependant = source->IsDynamicDependant();

  EnsureEffectList();
  if (copyEffects) {
    // The clone's effects belong to this graphic from now on.
    CEffectList* clone = CloneEffectList(source->EffectList);
    ClearEffectList(EffectList);
    delete EffectList;
    EffectList = clone;
  }
  if (copyFill) FillColor = source->FillColor;
  if (mask & kCopyStroke) {
    if (exact)
      Stroke = source->Stroke;
    else
      CopyStrokeRecord(Stroke, source->Stroke);
  }
  if (mask & kCopySoftShadow) {
    if (source->Flags3 & PF3_SOFTSHADOW_SOURCE)
      CopySoftShadowSettings(*source);
    else if (exact)
      RemoveSoftShadow();
  }
  if ((mask & kCopyFeather) && Blender) {
    if (source->Blender && source->Blender->HasFeather())
      Blender->SetFeather(source->Blender->Feather);
    else if (exact)
      Blender->SetFeather(0);
  }
  FlagRegen(0, 0, 0, 0);
  if (Blender && source->Blender) {
    if (exact) {
      Blender->CopyFrom(*source->Blender);
    } else {
      Blender->CopySelected(*source->Blender, mask & ~kNotBlendBits);
    }
    Blender->SetOwner(this);
  }
  const bool imageBlend =
      source->Blender && source->Blender->Kind >= 1 && source->Blender->Kind <= 7;
  // The image fill is drawn anew from the copied record.
  if ((HasImageKindBitmap(*source) || imageBlend) && refreshImage && Blender)
    Blender->RebuildMark = 1;
  if (Blender && StartColorIsFill(Blender->Kind)) FillColor = Blender->GetStartColor();
  if (mask & kCopyImageFill) {
    if (source->Flags5 & PF5_IMAGE_FILL)
      Flags5 |= PF5_IMAGE_FILL;
    else if (exact)
      Flags5 &= ~PF5_IMAGE_FILL;
  }
  if (!sourceIsDependant) {
    if (mask & kCopyAppearance) {
      CopyAppearanceIfSet(Appearance, source->Appearance);
      Appearance.Present = 1;
    }
    // The dynamic effects are regenerated from their settings when the
    // graphic is next regenerated (FlagRegen above).
    if (Blender && source->Blender) {
      if ((mask & kCopyBevel) && Blender->Bevel.IsOn() && copyDynamic)
        Blender->Bevel = source->Blender->Bevel;
      if ((mask & kCopyDynShadow) && Blender->DynShadow.IsOn() && copyDynamic)
        Blender->DynShadow = source->Blender->DynShadow;
      if ((mask & (kCopyDynOutline | kCopyAppearance)) && Blender->DynOutline.IsOn() && copyDynamic)
        Blender->DynOutline = source->Blender->DynOutline;
    }
  }
  action.release()->Commit();
  return 1;
}
