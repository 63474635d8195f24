// The per-letter transforms of a paragraph: the selected letters' (or all
// letters') width and height factors, slant, shear and rotation, each with
// an optional undo step. None of them lays the paragraph out: the caller
// regenerates.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "text/ParaText.h"
#include "text/paragraph/ParaTextSelectionTransformAction.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577951;

}  // namespace

void CParaText::TransformLetters(const char* name, bool all, CGraphic* graphic,
                                 const std::function<void(CNewLetter&)>& change) {
  std::unique_ptr<CParaTextSelectionTransformAction> action;
  if (graphic) action = std::make_unique<CParaTextSelectionTransformAction>(name, graphic, all);
  const int first = SelFirst < 0 ? 0 : SelFirst;
  const int end = SelEnd < 0 ? 0 : SelEnd;
  const int n = std::min(GetLetterCount(), static_cast<int>(Text.size()));
  for (int i = 0; i < n; ++i)
    if (all || (i >= first && i < end)) change(Letters[static_cast<std::size_t>(i)]);
  if (action) action.release()->Commit();
}

void CParaText::ScaleLettersBy(double factor, CGraphic* graphic) {
  TransformLetters("Scale By", false, graphic, [factor](CNewLetter& l) {
    l.ScaleX *= factor;
    l.ScaleY *= factor;
  });
}

void CParaText::SetTextHeight(double height, double baseHeight, bool all, CGraphic* graphic) {
  TraceMsg("CParaText::SetTextHeight(%.3f) All %d", height, all ? 1 : 0);
  if (baseHeight == 0) return;
  const double h = height / baseHeight;
  TransformLetters("Change Text Height", all, graphic, [h, baseHeight](CNewLetter& l) {
    // The width keeps its ratio to the height.
    if (l.ScaleY != 0) l.ScaleX = l.ScaleX / l.ScaleY * h;
    l.ScaleY = h;
    TraceMsg("ParaText::SetHeight(%c) = %f", l.Name[0], l.ScaleY * baseHeight);
  });
}

void CParaText::SetLetterXScale(double factor, CGraphic* graphic) {
  TransformLetters("X Scale", false, graphic,
                   [factor](CNewLetter& l) { l.ScaleX = factor * l.ScaleY; });
  SetDirty(true);
}

void CParaText::SlantLetters(double angle, bool all, CGraphic* graphic) {
  TransformLetters("Slant Letters", all, graphic, [angle](CNewLetter& l) { l.Slant = angle; });
  SetDirty(true);
}

void CParaText::ShearLetters(double angle, bool all, CGraphic* graphic) {
  TransformLetters("Shear Letters", all, graphic, [angle](CNewLetter& l) { l.Shear = angle; });
  SetDirty(true);
}

void CParaText::RotateLetters(double angle, bool all, CGraphic* graphic) {
  TransformLetters("Rotate Letters", all, graphic, [angle](CNewLetter& l) {
    TraceMsg("SetRotation[%c] %.3f -> %.3f", l.Name[0], l.Rotation * kDegreesPerRadian,
             angle * kDegreesPerRadian);
    l.Rotation = angle;
  });
}

namespace {

// Appends the colour unless an equal one is there already.
void AddColour(std::vector<CColor6>& colours, const CColor6& colour) {
  if (!colour.IsSet()) return;
  for (const CColor6& c : colours)
    if (c.Equals(colour)) return;
  colours.push_back(colour);
}

}  // namespace

int CParaText::CollectFillColors(std::vector<CColor6>& colours) const {
  for (const CNewLetter& l : Letters) AddColour(colours, l.FillColor);
  return static_cast<int>(colours.size());
}

int CParaText::CollectStrokeColors(std::vector<CColor6>& colours) const {
  for (const CNewLetter& l : Letters) AddColour(colours, l.Stroke.Color);
  return static_cast<int>(colours.size());
}
