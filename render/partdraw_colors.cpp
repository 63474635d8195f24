// The colour queries of a graphic: which fill and stroke it really has, is
// it drawn filled or stroked, does it carry paint at all, and its fill as a
// screen colour. Every drawing, export and editing caller asks here, so
// that one rule decides: the layer colour with PF2_FILLWITHLAYERCOLOR, a
// flat blend's colour in place of the fill, the contour-cut colour of a
// contour-cut path, and the grey outline of ordinary graphics while the
// LED outline view is on.
#include <algorithm>
#include <cstring>

#include "bitmaps/blends/Blender.h"
#include "bitmaps/palettes/PaletteCollection.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"
#include "layers/Layer.h"
#include "led/freehand/LedOutlineView.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "render/ViewFlags.h"
#include "render/partdraw.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr COLORREF kLedOutlineGrey = 0x00808080;
constexpr COLORREF kContourCutScreenColor = 0x00808080;
constexpr COLORREF kNoColor = 0xFFFFFFFF;

bool IsFlatBlend(const CBlender* blender) {
  return blender && blender->Kind == BLEND_KIND_COLOR_SLOT;
}

// Not exempt from the colour tests and a plain-colour candidate: a graphic
// the LED outline view shows as a grey outline.
bool IsOrdinaryInLedView(CGraphic& g) {
  return IsLedOutlineView() && !g.IsColorTestExempt() && g.IsPlainColorCandidate();
}

// A graphic drawn without its colours (PF_NOCOLOR: a tool works on it or
// its update waits) shows as a grey outline too.
bool ShowsAsOutline(CGraphic& g) { return (g.Flags & PF_NOCOLOR) || IsOrdinaryInLedView(g); }

CColor6 LayerColor(const CGraphic& g) {
  const CLayer* layer = CGraphic::GetLayerById(&g);
  return layer ? layer->Color : CColor6();
}

// Whether the element is a colour element or a colour change.
bool IsColourElement(const VEC& v) { return v.flags == 0 || (v.flags & VT_NEWCOLOR); }

}  // namespace

CColor6 GetContourCutColor() {
  CColor6 colour(Globals.ContourCutName.c_str(), nullptr, kContourCutScreenColor);
  colour.ConvertToSpot();
  return colour;
}

bool IsNumericColorText(const char* text, std::size_t size) {
  if (!text) return true;
  for (std::size_t i = 0; i < size && text[i]; ++i) {
    const char c = text[i];
    if (!(c >= '0' && c <= '9') && c != ',' && c != ' ') return false;
  }
  return true;
}

DWORD SwapRedBlue(DWORD value) {
  return ((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF);
}

CColor6 CGraphic::GetFillColor() {
  if (Flags2 & PF2_FILLWITHLAYERCOLOR) return LayerColor(*this);
  if (IsFlatBlend(Blender)) return Blender->GetFirstColor();
  return FillColor;
}

CColor6 CGraphic::GetStrokeColor() {
  if (Flags2 & PF2_FILLWITHLAYERCOLOR) return LayerColor(*this);
  if ((IsLedOutlineView() && !IsColorTestExempt()) || (Flags & PF_NOCOLOR)) {
    CColor6 grey;
    grey.InitFromCOLORREF(kLedOutlineGrey);
    return grey;
  }
  return GetCurrentStrokeRecord().Color;
}

bool CGraphic::GetEffectiveFillColor(CColor6& out, int) {
  out = GetFillColor();
  return true;
}

bool CGraphic::GetEffectiveStrokeColor(CColor6& out, int) {
  if (Flags2 & PF2_FILLWITHLAYERCOLOR) {
    out = LayerColor(*this);
    return true;
  }
  const CColor6& colour = GetCurrentStrokeRecord().Color;
  if (!colour.IsSet()) return false;
  out = colour;
  return true;
}

void CGraphic::GetColor(CColor6& out, bool stroke) {
  out = stroke ? GetCurrentStrokeRecord().Color : FillColor;
}

CColor6& CGraphic::GetColor(CColor6& out, int stroke) {
  GetColor(out, stroke != 0);
  return out;
}

CColor6 CGraphic::GetCurrentStrokeColor() { return GetCurrentStrokeRecord().Color; }

DWORD CGraphic::GetFillScreenColor(bool withAlpha) {
  COLORREF value = GetFillColor().ToCOLORREF();
  if (value == kNoColor) value = 0x00FFFFFF;
  // Screen colours are not colour-managed: the program has no display
  // profile to translate them to.
  value &= 0x00FFFFFF;
  return withAlpha ? value | 0xFF000000u : value;
}

DWORD CGraphic::GetFillScreenColorRGB() { return SwapRedBlue(GetFillScreenColor(false)); }

COLORREF CGraphic::GetFillRGB(HDC dc, bool usePaletteIndex) const {
  CColor6 colour;
  if (Flags2 & PF2_FILLWITHLAYERCOLOR) {
    colour = LayerColor(*this);
  } else {
    if (PaletteIndex != 0 && usePaletteIndex) {
      const std::vector<CColor6>& palette = GetWorkingPalette();
      const std::size_t entry = static_cast<std::size_t>(PaletteIndex) - 1;
      if (entry < palette.size()) return palette[entry].ToCOLORREF() & 0x00FFFFFF;
      // An index past the working palette falls back to the graphic's own
      // colour rather than to a colour that is not there.
    }
    colour = IsFlatBlend(Blender) ? Blender->GetFirstColor() : FillColor;
  }
  const COLORREF value = colour.ToCOLORREF();
  if (dc) SetICMMode(dc, ICM_OFF);
  return value;
}

bool CGraphic::IsStroked(bool ignoreView) {
  if (ShowsAsOutline(*this)) return true;
  const bool colours = (GetDrawingViewFlags(*this) & kViewShowColors) && !ignoreView;
  const bool softEdge = (HasFeather() || (Flags4 & PF4_SOFTSHADOW_ALPHA)) && colours;
  const bool strokeSet = Stroke.Width > 0.0f && Stroke.Color.IsSet();
  const bool clipOutline = HasActiveClipPath();
  return !TextNote && !softEdge && (strokeSet || clipOutline);
}

bool CGraphic::IsFilled() {
  if (Flags & PF_NOCOLOR) return false;
  if ((Flags2 & PF2_FILLWITHLAYERCOLOR) || IsFlatBlend(Blender) || NeedsTransparency(0))
    return true;
  if (IsOrdinaryInLedView(*this)) return false;
  return FillColor.IsSet();
}

bool CGraphic::IsFilledInView() {
  return (IsFilled() || (Blender && Blender->IsActive())) && Editor &&
         (Editor->GetViewFlags() & kViewShowColors);
}

bool CGraphic::HasColor(bool fillOnly) {
  if ((Flags3 & PF3_CVEDITMODE) || (Flags & PF_NOCOLOR)) return false;
  if ((Flags2 & PF2_FILLWITHLAYERCOLOR) || HasActiveClipPath() || HasColorElements()) return true;
  if (Blender && Blender->IsActive() && Blender->GetFirstColor().IsSet()) return true;
  if (FillColor.IsSet()) return true;
  if (fillOnly) return false;
  return Stroke.Color.IsSet();
}

bool CGraphic::HasFillColor() {
  if (ShowsAsOutline(*this)) return false;
  return GetFillColor().IsSet();
}

bool CGraphic::HasStrokeColor() {
  if (ShowsAsOutline(*this)) return true;
  return GetStrokeColor().IsSet();
}

bool CGraphic::HasColorElements() {
  if (!Vecs) return false;
  for (VEC* v = PeekNextVector(nullptr); v; v = PeekNextVector(v))
    if (IsColourElement(*v)) return true;
  return false;
}

bool CGraphic::HasColorVecs() {
  if (!Vecs) return false;
  for (VEC* v = NextVector(nullptr); v; v = NextVector(v))
    if (IsColourElement(*v)) return true;
  return false;
}

int CGraphic::SetFillCOLORREF(COLORREF colorref, bool forceClearTexts, bool refreshPalette) {
  if (colorref == kNoColor) {
    FillColor = CColor6();
    PaletteIndex = 0;
  } else {
    FillColor = CColor6(nullptr, nullptr, colorref);
    FillColor.MakeAutoName();
  }
  if (forceClearTexts || IsNumericColorText(LegacyFillPalette, sizeof LegacyFillPalette)) {
    std::memset(LegacyFillName, 0, sizeof LegacyFillName);
    std::memset(LegacyFillPalette, 0, sizeof LegacyFillPalette);
  }
  if (!refreshPalette) return 0;
  RefreshWorkingPalette(1, 0);
  return 1;
}
