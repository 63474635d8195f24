// Colours of a graphic: the fill colour (kept in the base part's style and
// in the graphic part), the stroke colour, the print variants swapped in
// while a layout is output, and the marks of changed pixels.
#include <cstring>
#include <memory>

#include "bitmaps/blends/Blender.h"
#include "bitmaps/palettes/PaletteCollection.h"
#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/records/MadeBlender.h"
#include "services/settings/GlobalSettings.h"
#include "text/ParaText.h"
#include "text/TextNote.h"

namespace {

// Bit of `Flags3` set together with the raster-dirty mark.
constexpr DWORD kPF3RasterDirty = 0x40;

// A name of component values only: digits, commas and blanks (or empty).
// Such names are made from a colour's value and never replace a proper one.
bool IsComponentName(const char* name) {
  for (const char* c = name; *c; ++c)
    if (!(*c >= '0' && *c <= '9') && *c != ',' && *c != ' ') return false;
  return true;
}

// The text between the two buffers' ends, as a string the fixed-size name
// may hold.
std::string NameOf(const CColor6& color) {
  return std::string(color.name, strnlen(color.name, sizeof color.name));
}

}  // namespace

void CGraphic::SetFillColor(const CColor6& color, int flags) {
  if (NeedsTransparency(0)) {
    // Only the graphic part's copy takes it; the image carries the look.
    FillColor = color;
    FillColor.MakeAutoName();
  } else {
    // A record not made yet would be made inactive, which takes no colour.
    CBlender* blend = MadeBlender(*this);
    if (blend && blend->IsActive() && !(flags & SFC_KEEP_BLEND_COLOR)) blend->SetFirstColor(color);
    // The colour is named once: the style and the graphic take the same.
    Style.FillColor = color;
    Style.FillColor.MakeAutoName();
    FillColor = Style.FillColor;
    const std::string name = NameOf(color);
    if (!IsComponentName(name.c_str())) {
      std::memset(ColorName, 0, sizeof ColorName);
      std::strncpy(ColorName, name.c_str(), sizeof ColorName - 1);
    }
    Flags2 &= ~PF2_FILLWITHLAYERCOLOR;
    if (ParaText) ParaText->ClearLetterColors();
  }
  FlagRegen(0, 0, 0, 0);
  if (flags & SFC_REFRESH_PALETTE) RefreshWorkingPalette(1, 0);
  if (TextNote && !Globals.ParaTextNotes) TextNote->Color = color;
}

void CGraphic::SetFillColorWithUndo(const CColor6& color, int flags) {
  if (!IsValidGraphic(this)) return;
  auto action =
      std::make_unique<COVDeepAction>("Set Fill Color", this, false, 0, __LINE__, __FILE__);
  SetFillColor(color, flags);
  action.release()->Commit();
}

void CGraphic::SetStroke(const CColor6& color, bool refreshPalette, LONG kind) {
  STROKE& active = GetActiveStrokeRecord();
  // The colour is named once: the stroke and the style take the same.
  CColor6 named = color;
  named.MakeAutoName();
  active.Color = named;
  if (kind != -1)
    active.Style = kind;
  else if (active.Style == 5)
    active.Style = 0;
  if (active.Color.IsUnset()) SetStrokeWidth(0.0f, false, true);
  Style.StrokeColor = named;
  if (refreshPalette) RefreshWorkingPalette(1, 0);
}

void CGraphic::SetStrokeWidth(float width, bool absolute, bool update) {
  STROKE& active = GetActiveStrokeRecord();
  active.Width = (absolute || scale == 0) ? width : width / scale;
  FlagRegen(0, 0, 0, 0);
  if (update) Update(0, 0);
}

bool CGraphic::ApplyPrintColors(CColor6 saved[2]) {
  saved[0] = FillColor;
  saved[1] = Stroke.Color;
  bool replaced = false;
  CColor6* targets[2] = {&FillColor, &Stroke.Color};
  for (CColor6* target : targets) {
    if (!target->IsSet()) continue;
    const std::string palette(target->palette, strnlen(target->palette, sizeof target->palette));
    const std::string printName = NameOf(*target) + " (Print)";
    const CColor6* print = CPaletteCollection::Get().FindColor(palette.c_str(), printName.c_str());
    if (!print) continue;
    TraceMsg("Replacing color %s with %s", target->Format(false).c_str(),
             print->Format(false).c_str());
    *target = *print;
    replaced = true;
  }
  if (replaced) FlagRegen(0, 0, 0, 0);
  return replaced;
}

void CGraphic::RestorePrintColors(const CColor6 saved[2]) {
  bool restored = false;
  if (saved[0].IsSet()) FillColor = saved[0], restored = true;
  if (saved[1].IsSet()) Stroke.Color = saved[1], restored = true;
  if (restored) FlagRegen(0, 0, 0, 0);
}

void CGraphic::OnRasterChange(int updateEffects, int) {
  DebugTraceTagOnly(kTraceTagTimer, "OnRasterChange()");
  // A feathered blend caches its mask from the pixels.
  if (Blender && Blender->HasFeather()) Blender->RebuildMark = 1;
  Flags3 |= kPF3RasterDirty;
  RasterDirty = 1;
  if (updateEffects) UpdateEffects(0, 0);
}

void CGraphic::MarkRasterChanged(int kind) {
  // With kind 2 the drawing engine's surface is written back into the
  // bitmap; the bitmap is the only copy of the pixels this build keeps, so
  // there is nothing to write back, and the mark alone follows.
  (void)kind;
  RasterDirty = 1;
}

void CBaseGraphic::ClearFill() { SetFillColor(CColor6(), 0); }

void CBaseGraphic::ResetFillColor() {
  CColor6 black(nullptr, nullptr, 0);
  black.MakeAutoName();
  SetFillColor(black, 0);
}
