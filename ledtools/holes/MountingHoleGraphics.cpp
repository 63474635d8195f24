/*
 * Builds a circle or a two-line cross around the origin in a temporary part, styles it, moves it
 * to the hole's place and hands it to the editor. Both public functions go through the same
 * builder, so a hole and its cross follow the same size, stroke and layer rules.
 */
#include "ledtools/holes/MountingHoleGraphics.h"

#include "bitmaps/Color6.h"
#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "led/holes/MountingHole.h"
#include "ledtools/holes/AutoMountingHolesTool.h"

namespace {

enum class Shape { Circle, Cross };

// The outline's width in inches: thin, but drawn at every zoom.
constexpr float kHoleStrokeWidth = 0.01f;

CGraphic* AddHolePart(CPartEditor& editor, float x, float y, float size, const std::string& layer,
                      const MountingHole& preset, Shape shape) {
  // A size of 0 takes the preset's. A size of 10 gives r = 5 and cross arms from -5 to 5.
  if (size == 0) size = preset.size;
  const float r = size / 2;
  CGraphic part;
  part.Create(nullptr, nullptr, false);
  std::string name = preset.GetName();
  if (shape == Shape::Cross) name += " - cross";
  part.SetName(name.c_str());
  if (shape == Shape::Circle) {
    part.AddCircleLoop(0, 0, r);
  } else {
    part.AddLineSegment(-r, 0, r, 0, nullptr);
    part.AddLineSegment(0, -r, 0, r, nullptr);
  }
  part.CalcBoundsFromVectors();
  part.RecalcBoundsAndOrigin(0, 0, nullptr);
  // Drawn as black outlines without fill, to show over any letter colour.
  part.SetStroke(CColor6("", "", RGB(0, 0, 0)), false, -1);
  part.SetStrokeWidth(kHoleStrokeWidth, true, false);
  part.ClearFill();
  part.Flags3 |= PF3_FIXEDSIZE | PF3_CENTERORG;
  // DeleteHoleGraphicsAt compares this height exactly with the row's, so it has to be stored
  // unchanged.
  part.Org = FPOINT(x, y);
  // An empty name falls back to the layer that DeleteHoleGraphicsAt searches. If the layer is not
  // found, the part keeps the layer id it had.
  const std::string layerName = layer.empty() ? std::string(kMountingHolesLayer) : layer;
  if (CLayerList* layers = editor.GetLayerList())
    if (CLayer* found = layers->FindLayer(layerName.c_str(), false)) part.LayerID = found->GetId();
  return editor.AddPartCopy(part, true, false);
}

}  // namespace

CGraphic* AddHoleGraphic(CPartEditor& editor, float x, float y, float size,
                         const std::string& layer, const MountingHole& preset) {
  return AddHolePart(editor, x, y, size, layer, preset, Shape::Circle);
}

CGraphic* AddCrossGraphic(CPartEditor& editor, float x, float y, float size,
                          const std::string& layer, const MountingHole& preset) {
  return AddHolePart(editor, x, y, size, layer, preset, Shape::Cross);
}
