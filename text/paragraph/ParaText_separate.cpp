// A paragraph drawn letter by letter: every visible letter, bullet and
// list-number letter straight from its own placed outline, each in its own
// colour, skipping letters outside the area being repainted.
#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/logs/Trace.h"
#include "geometry/forms/ValueText.h"
#include "graphics/Graphic.h"
#include "raster/EngineClipState.h"
#include "render/OutputRendering.h"
#include "text/ParaText.h"

namespace {

// A letter that is not drawn: hidden, or left out of the layout.
bool IsDrawn(const CNewLetter& letter) { return !(letter.Flags & (NL_HIDDEN | NL_LEFT_OUT)); }

// The device rectangle of layout bounds through the view.
RECT ToDeviceRect(const EngineClipState& view, const FRECT& bounds) {
  // The corners are sorted, since the view may flip an axis, and rounded outwards so that no
  // partly covered pixel is lost. Corners (10.7, 50.2) and (20.1, 40.9) give left 10, top 40,
  // right 21, bottom 51.
  double x1, y1, x2, y2;
  view.ToDevice(bounds.left, bounds.top, x1, y1);
  view.ToDevice(bounds.right, bounds.bottom, x2, y2);
  RECT r;
  r.left = static_cast<LONG>(std::floor(std::min(x1, x2)));
  r.top = static_cast<LONG>(std::floor(std::min(y1, y2)));
  r.right = static_cast<LONG>(std::ceil(std::max(x1, x2)));
  r.bottom = static_cast<LONG>(std::ceil(std::max(y1, y2)));
  return r;
}

bool Intersects(const RECT& a, const RECT& b) {
  // Edges that merely touch count as meeting: a right edge of 10 meets a left edge of 10.
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

COLORREF OpaqueOf(const CColor6& colour) { return colour.ToCOLORREFOpaque(); }

}  // namespace

// Draws in two passes, the text's letters and then the bullets and number letters, rebuilding
// outlines where needed. The result counts only letters from the first pass. Along the way it
// refreshes the paragraph's custom colour and scale flags, and it leaves the paragraph no longer
// dirty.
int CParaText::DrawAsSeparateLetters(CGraphic& graphic, COLORREF defaultColour, int form,
                                     CDIBRenderSurface& surface, const EngineClipState& view,
                                     bool showStrokes) {
  const auto started = std::chrono::steady_clock::now();
  const int count = GetLetterCount();
  const bool stroked = graphic.IsStroked(false);
  const RECT clip{view.clip[0], view.clip[1], view.clip[2], view.clip[3]};
  TraceMsg("DrawAsSeparateLetters: ClipBox = %s", FormatCRect(clip).c_str());
  // Read once for both passes; the flag is cleared only after the last of them.
  const bool dirty = HasFlags(PT_DIRTY);
  const bool offscreen = IsRenderingForOutput();
  bool customFill = false;
  bool customStroke = false;
  bool mixedScale = false;
  int drawn = 0;
  for (CNewLetter& letter : Letters) {
    // A letter left out here also has no say in the custom flags below, and its saved placement
    // stays as it was.
    if (!IsDrawn(letter)) continue;
    // Must come before the clip test, which relies on the LayoutBounds that BuildNodes sets.
    if (dirty || letter.HasNoNodes()) letter.BuildNodes(graphic);
    const RECT device = ToDeviceRect(view, letter.LayoutBounds);
    const bool ownFill = letter.FillColor.IsSet();
    const bool ownStroke = letter.Stroke.Color.IsSet();
    // Gathered ahead of the clip test; otherwise a repaint of a small area would clear the flags
    // for coloured letters outside it.
    customFill |= ownFill;
    customStroke |= ownStroke;
    mixedScale |= letter.ScaleY != letter.ScaleX;
    // When rendering for output the clip is not consulted, so every visible letter is drawn.
    if (offscreen || Intersects(device, clip)) {
      // The stroke is painted before the fill, so the fill lies on top where the two overlap.
      if (showStrokes) {
        // The letter's own stroke width goes through the view; without a
        // stroke of its own, the graphic's stroke (if it has one).
        float width = 0;
        // An own width of 0.5 under an xScale of 4 gives 2. The graphic's width is used as it
        // comes, without the view's scale.
        if (ownStroke)
          width = static_cast<float>(letter.Stroke.Width * view.xScale);
        else if (stroked)
          width = graphic.GetStrokeWidthDevice();
        if (width > 0) {
          const COLORREF colour =
              OpaqueOf(ownStroke ? letter.Stroke.Color : graphic.GetStrokeColor());
          letter.DrawStroke(surface, view, colour, width);
        }
      }
      if (offscreen) TraceMsg("[%c] Drawing - Clip %s", letter.Name[0], FormatCRect(clip).c_str());
      const COLORREF fill = ownFill ? OpaqueOf(letter.FillColor) : defaultColour;
      ++drawn;
      if (form == 0)
        letter.DrawFilledAlt(graphic, surface, view, fill, stroked);
      else
        letter.DrawFilled(graphic, surface, view, fill);
    }
    // Saved for clipped letters too, so the record does not depend on which area was repainted.
    letter.SavedPlacementX = letter.PlacementX;
    letter.SavedPlacementY = letter.PlacementY;
  }
  // Clears as well as sets, so a flag goes away once the last letter with its own colour or uneven
  // scale is gone.
  auto setFlag = [this](DWORD bit, bool on) { Flags = on ? Flags | bit : Flags & ~bit; };
  setFlag(PT_HAS_CUSTOM_FILL_COLORS, customFill);
  setFlag(PT_HAS_CUSTOM_STROKE, customStroke);
  setFlag(PT_MIXED_XSCALE, mixedScale);
  // Bullets and number letters in the paragraph's colour, always clipped.
  for (std::vector<CNewLetter>* extras : {&Bullets, &NumberLetters}) {
    // These letters get no stroke and leave the custom flags and the drawn count alone.
    for (CNewLetter& letter : *extras) {
      if (!IsDrawn(letter)) continue;
      if (dirty || letter.HasNoNodes()) letter.BuildNodes(graphic);
      if (Intersects(ToDeviceRect(view, letter.LayoutBounds), clip)) {
        if (form == 0)
          letter.DrawFilledAlt(graphic, surface, view, defaultColour, stroked);
        else
          letter.DrawFilled(graphic, surface, view, defaultColour);
      }
      letter.SavedPlacementX = letter.PlacementX;
      letter.SavedPlacementY = letter.PlacementY;
    }
  }
  // Clearing this any earlier would be wrong for a reader of the flag during the passes; from here
  // on, repaints reuse the placed outlines until the paragraph is marked dirty again.
  SetDirty(false);
  const long ms = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - started)
                                        .count());
  TraceMsg("DrawAsSeparateLetters() time: %d (%d of %d drawn, %d skipped)", static_cast<int>(ms),
           drawn, count, count - drawn);
  return drawn;
}
