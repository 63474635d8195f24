/*
 * Builds plain vector graphics from the modules of LED letters, one new graphic per letter, on a
 * layer kept for the purpose. Both commands share CreateOnLayer, which collects the letters,
 * empties the layer, and creates, strokes and places the graphics. They differ in layer name,
 * stroke width and the function passed in, which adds the elements for one module.
 */
#include "led/markings/ModuleMarkings.h"

#include <algorithm>
#include <cmath>

#include "bitmaps/Color6.h"
#include "core/logs/Trace.h"
#include "editor/LayoutEditor.h"
#include "geometry/curves/fpolar.h"
#include "geometry/vec.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Graphics.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "led/LEDCommands.h"
#include "led/modules/LEDModule.h"
#include "led/modules/LEDModuleDrawing.h"
#include "led/runs/LEDRuns.h"

namespace {

// The markings' stroke: a colour no letter is likely to have.
constexpr COLORREF kMarkingColor = RGB(200, 0, 200);
constexpr float kMarkingStrokeWidth = 0.1f;
constexpr float kHoleStrokeWidth = 0.001f;
constexpr double kQuarterTurn = 1.5707963267948966;

// Appends the elements of one LED letter to the new part, in the letter's
// layout coordinates.
using AddModuleFn = void (*)(CGraphic& part, const CGraphic& letter, const CLEDModule& module);

void AddMarkingLine(CGraphic& part, const CGraphic& letter, const CLEDModule& module) {
  // Module points are in the letter's own coordinates, while the new part is built in layout
  // coordinates, so each point is converted first.
  const FPOINT p = CBaseGraphic::GetLayoutPoint(&letter, module.GetBackPoint());
  const FPOINT q = CBaseGraphic::GetLayoutPoint(&letter, module.GetFrontPoint());
  part.AddVector(VEC(VT_START, p.x, p.y), false, false, true);
  part.AddVector(VEC(VT_LINE | VT_END, q.x, q.y), false, false, true);
}

void AddHoleCircles(CGraphic& part, const CGraphic& letter, const CLEDModule& module) {
  const CLEDModuleDrawing* drawing = GetModuleDrawing(module);
  // A module without a drawing or marks adds nothing; the letter's other modules still go into the
  // same part.
  if (!drawing || drawing->MarkCount <= 0) return;
  int count = static_cast<int>(drawing->MarkCount);
  if (count > CLEDModuleDrawing::kMaxMarks) {
    // The arrays hold ten marks: a drawing claiming more gives its ten.
    TraceMsg("CreateModuleHoles: drawing of %s claims %d holes, using %d", module.Part_Number,
             count, CLEDModuleDrawing::kMaxMarks);
    count = CLEDModuleDrawing::kMaxMarks;
  }
  const double a = module.GetAngle();
  for (int k = 0; k < count; ++k) {
    const FPOINT& mark = drawing->MarkPts[k];
    // A mark is placed relative to the module: x along its angle, y a quarter turn further. With
    // the centre at (10, 10), an angle of 90 degrees and a mark at (2, 1), the first step gives
    // (10, 12) and the second (9, 12).
    FPOINT centre =
        module.GetCenter().PlusPolar(FPOLAR(a, mark.x)).PlusPolar(FPOLAR(a + kQuarterTurn, mark.y));
    // Converted last, because the offsets above are measured in the letter's coordinates.
    centre = CBaseGraphic::GetLayoutPoint(&letter, centre);
    part.AddCircleLoop(centre.x, centre.y, drawing->MarkSizes[k]);
  }
}

void CreateOnLayer(CLayoutEditor& editor, const char* layerName, float strokeWidth,
                   AddModuleFn add) {
  CGraphics letters;
  const int count = CollectLEDGraphicsForTool(editor, letters);
  // Without an LED letter nothing is made: a layer that holds something is
  // still emptied, but no layer is made for nothing.
  CLayer* layer = editor.GetLayerList().FindLayer(layerName, count > 0);
  if (!layer) return;
  // Has to come before the loop: run later, it would delete the new graphics as well.
  editor.DeleteAllPartsOnLayer(layer, nullptr, true);
  CColor6 stroke;
  stroke.InitFromCOLORREF(kMarkingColor);
  for (int i = 0; i < letters.GetSize(); ++i) {
    CGraphic* letter = letters.GetAt(i)->GetAsPart();
    if (!letter) continue;
    CGraphic* part = editor.CreateNewPart(true, nullptr);
    if (!part) continue;
    if (const CLEDRuns* runs = letter->LEDParams.Runs)
      for (const CLEDModule* module : runs->GetModuleList())
        if (module) add(*part, *letter, *module);
    part->ClearFill();
    part->SetStroke(stroke, false, -1);
    part->SetStrokeWidth(strokeWidth, true, false);
    // Needs the finished elements, so it follows the loop that adds them.
    part->RecalcBoundsAndOrigin(0, 0, nullptr);
    part->SetLayer(layer, 0, 0);
  }
  // One notification after the loop covers the deletions and all new graphics; it is sent even
  // when there were no letters but the layer existed.
  editor.OnGraphicsChanged(0);
}

}  // namespace

void CreateModuleMarkings(CLayoutEditor& editor) {
  CreateOnLayer(editor, kModuleMarkingsLayer, kMarkingStrokeWidth, &AddMarkingLine);
}

void CreateModuleHoles(CLayoutEditor& editor) {
  CreateOnLayer(editor, kModuleHolesLayer, kHoleStrokeWidth, &AddHoleCircles);
}
