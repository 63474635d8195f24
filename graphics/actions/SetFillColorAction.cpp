/*
 * Records a fill colour at construction and again at Commit, and puts one of the two back on undo
 * or redo. The change has to be made between those two calls, because both colours are read from
 * the live graphic unless an old one is given. Apply also carries the colour into dynamic effect
 * settings, so that rebuilt effects come out in the restored colour.
 */
#include "graphics/actions/SetFillColorAction.h"

#include <cstring>
#include <string>

#include "bitmaps/blends/Blender.h"
#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "graphics/actions/SafeSaveStateToAS.h"
#include "services/resources/ResourceStrings.h"

namespace {

// The mode the colour actions set colours with.
constexpr int kSetColorMode = 8;

}  // namespace

void FollowDynamicEffectColor(CBaseGraphic* graphic, const CColor6& color) {
  CBaseGraphic* base = graphic->GetEffectSourceOrSelf();
  CGraphic* source = CBaseGraphic::GetAsPartSafe(base);
  // A graphic that is its own effect source is no effect copy and leaves here, as does one whose
  // source has no blender settings.
  if (!source || base == graphic || !source->Blender) return;
  CBlender& settings = *source->Blender;
  const char* name = graphic->Name;
  if (std::strcmp(name, "Dynamic Outline") == 0)
    settings.DynOutline.Color = color;
  else if (std::strcmp(name, "Dynamic Outline 2") == 0)
    settings.DynOutline2.Color = color;
  else if (std::strcmp(name, "Dynamic Outline 3") == 0)
    settings.DynOutline3.Color = color;
  else if (std::strcmp(name, "Dynamic Shadow") == 0 && settings.DynShadow.IsOn())
    settings.DynShadow.Color = color;
}

CColor6 CSetFillColorAction::FillColorOf(CBaseGraphic* graphic) {
  CColor6 color;
  if (!graphic) return color;
  if (CGraphic* part = graphic->GetAsPart()) return part->FillColor;
  graphic->GetColor(color, 0);
  return color;
}

CSetFillColorAction::CSetFillColorAction(CBaseGraphic* graphic, const CColor6* oldColor)
    : CAction(GetResString(50087), 0, nullptr),
      graphic_(graphic),
      oldColor_(oldColor ? *oldColor : FillColorOf(graphic)) {}

void CSetFillColorAction::Commit() {
  newColor_ = FillColorOf(graphic_);
  const std::string name = std::string(GetName()) + ": " + newColor_.Format(false);
  SetName(name.c_str());
  SafeSaveStateToAS(graphic_);
  AddAction(this, 0, nullptr);
}

void CSetFillColorAction::Apply(const CColor6& color) {
  if (!CBaseGraphic::IsValidPtr(graphic_)) return;
  graphic_->SetFillColor(color, kSetColorMode);
  // The source's settings take the colour before UpdateAllDynamicEffects runs, which would
  // otherwise rebuild the effect from the old colour.
  FollowDynamicEffectColor(graphic_, color);
  if (CGraphic* source = CBaseGraphic::GetAsPartSafe(graphic_->GetEffectSourceOrSelf()))
    source->UpdateAllDynamicEffects(true);
  graphic_->RegenAndUpdate(0);
  SafeSaveStateToAS(graphic_);
}

int CSetFillColorAction::Redo() {
  Apply(newColor_);
  return ACTION_DONE;
}

int CSetFillColorAction::Undo() {
  Apply(oldColor_);
  return ACTION_DONE;
}
