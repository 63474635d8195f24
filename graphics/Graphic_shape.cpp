// Shapes, names and scaling of a part.
#include <cmath>
#include <cstring>

#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "layers/Layer.h"
#include "led/runs/LEDRuns.h"

// Null stores an empty name and a long one is cut to leave room for the terminator. strncpy fills
// the rest with zeros, so nothing of a longer earlier name remains.
void CGraphic::SetFontFileName(const char* name) {
  std::strncpy(FontFileName, name ? name : "", sizeof FontFileName - 1);
  FontFileName[sizeof FontFileName - 1] = '\0';
}

void CGraphic::CreateShape(CGraphicHost* editor) {
  Create(nullptr, editor, false);
  Type |= EO_SHAPE;
  // A zero LineSpacing makes AppendInlines return at once, so a new shape starts without inner
  // outlines.
  LineSpacing = 0;
  SecondInline = 0;
}

// Limits the radius to half the shorter side and keeps its sign, because a negative radius means
// notched corners. In a box 10 wide and 4 high, -3 becomes -2 by the height, and the half width of
// 5 leaves that as it is.
void CGraphic::ClampCornerRadius() {
  const FRECT bounds = GetVectorBounds();
  const float halfHeight = std::fabs(bounds.top - bounds.bottom) / 2;
  const float halfWidth = std::fabs(bounds.right - bounds.left) / 2;
  if (std::fabs(WordSpacing) > halfHeight) WordSpacing = std::copysign(halfHeight, WordSpacing);
  if (std::fabs(WordSpacing) > halfWidth) WordSpacing = std::copysign(halfWidth, WordSpacing);
}

void CGraphic::Scale(float sx, float sy, ScaleRequest& request) {
  CBaseGraphic::Scale(sx, sy, request);
  LineSpacing *= sx;
  QuickCopies.ScaleSpacing(sx, sy);
}

// Takes ownership of the runs: the old ones are deleted and the new ones released into the
// graphic. With a null graphic the new runs are destroyed on return.
void CGraphic::ReplaceLEDRuns(CGraphic* graphic, std::unique_ptr<CLEDRuns> runs) {
  if (!graphic) return;
  delete graphic->LEDParams.Runs;
  graphic->LEDParams.Runs = runs.release();
}

std::vector<CLEDModule*> CGraphic::BuildModuleListOfGraphic(const CGraphic* graphic) {
  std::vector<CLEDModule*> out;
  if (!graphic || !graphic->LEDParams.Runs) return out;
  graphic->LEDParams.Runs->CollectModules(out, false);
  return out;
}
