// The work of the LED commands that turn placed modules into plain vectors
// for manufacturing (led/markings/ModuleMarkings.h, led/markings/
// ModulePaths.h): they add, name and delete graphics and layers through the
// layout editor, as the command table's other rows do.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bitmaps/Color6.h"
#include "core/logs/Trace.h"
#include "editor/LayoutEditor.h"
#include "geometry/curves/bez.h"
#include "geometry/curves/fpolar.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/base/PartIteration.h"
#include "graphics/groups/Graphics.h"
#include "graphics/loops/LetterLoops.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "led/markings/CreatePathFromModulesDlg.h"
#include "led/markings/ModuleMarkings.h"
#include "led/markings/ModulePaths.h"
#include "led/modules/LEDModule.h"
#include "led/modules/LEDModuleDrawing.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/commands/LEDCommands.h"
#include "ledtools/commands/LEDCommands_markingsInternals.h"
#include "platform/dialogs/MessageBox.h"
#include "services/settings/GlobalSettings.h"

int (*led_commands_markings_internals::g_dialogRunner)(CLayoutEditor&) = nullptr;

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
  const FPOINT p = CBaseGraphic::GetLayoutPoint(&letter, module.GetBackPoint());
  const FPOINT q = CBaseGraphic::GetLayoutPoint(&letter, module.GetFrontPoint());
  part.AddVector(VEC(VT_START, p.x, p.y), false, false, true);
  part.AddVector(VEC(VT_LINE | VT_END, q.x, q.y), false, false, true);
}

void AddHoleCircles(CGraphic& part, const CGraphic& letter, const CLEDModule& module) {
  const CLEDModuleDrawing* drawing = GetModuleDrawing(module);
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
    FPOINT centre =
        module.GetCenter().PlusPolar(FPOLAR(a, mark.x)).PlusPolar(FPOLAR(a + kQuarterTurn, mark.y));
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
    part->RecalcBoundsAndOrigin(0, 0, nullptr);
    part->SetLayer(layer, 0, 0);
  }
  editor.OnGraphicsChanged(0);
}

}  // namespace

void CreateModuleMarkings(CLayoutEditor& editor) {
  CreateOnLayer(editor, kModuleMarkingsLayer, kMarkingStrokeWidth, &AddMarkingLine);
}

void CreateModuleHoles(CLayoutEditor& editor) {
  CreateOnLayer(editor, kModuleHolesLayer, kHoleStrokeWidth, &AddHoleCircles);
}

// ---- Vector paths from modules.

namespace {

// The handles' tension: a segment's handles are a third of it long.
constexpr float kPathTension = 3.0f;

FPOINT Along(const FPOINT& p, double angle, double distance) {
  return FPOINT(static_cast<float>(p.x + distance * std::cos(angle)),
                static_cast<float>(p.y + distance * std::sin(angle)));
}

void Append(CGraphic& graphic, const VEC& element) { graphic.AddVector(element, true, true, true); }

// The path graphic of one letter: a copy of it with no runs and no
// vectors, on the layer.
CGraphic* MakePathGraphic(CLayoutEditor& editor, CGraphic& letter, CLayer* layer) {
  CGraphic* g = editor.AddPartCopy(letter, true, false);
  if (!g) return nullptr;
  g->SetLayer(layer, 0, 0);
  if (g->LEDParams.Runs) g->LEDParams.Runs->DeleteAll();
  // A plain path: the copy is no LED letter that a regeneration would
  // fill with modules again.
  g->ClearPF3Flags(PF3_LED | PF3_LED_MODULES);
  char name[300];
  std::snprintf(name, sizeof name, "Module Path for '%s'", CBaseGraphic::GetNameSafe(&letter));
  g->SetNameInline(name);
  g->ClearVectorsAndCaches();
  return g;
}

}  // namespace

void AddNotchedModuleMark(CGraphic& graphic, const std::vector<double>& angles, int i, bool last,
                          const CLEDModule& model, float notchLength, BEZ& segment, bool first) {
  if (i < 0 || i >= static_cast<int>(angles.size())) return;
  const double theta = angles[static_cast<std::size_t>(i)];
  const double h = Globals.NotchModuleMarkLength * 0.5;
  const double half = model.Length * 0.5;
  FPOINT p = first ? segment.p0 : segment.p3;
  // The first mark starts at the first module's back end and the last ends
  // at the last module's front end: both move to the module's centre. On a
  // run of two modules the only segment is the last one; its first mark
  // still belongs to the first module.
  if (first) {
    p = Along(p, theta, half);
  } else if (last) {
    p = Along(p, theta, -half);
  }
  const FPOINT q1 = Along(p, theta, -h);
  const FPOINT q2 = Along(p, theta, -0.2 * h);
  const FPOINT q3 = Along(p, theta, 0.2 * h);
  const FPOINT q4 = Along(p, theta, h);
  const FPOINT tip = Along(p, theta - kQuarterTurn, notchLength);
  segment.p2 = Along(q1, theta, -2 * h);
  if (graphic.Vecs && i > 0)
    if (const VEC* previous = graphic.Vecs->GetLast())
      segment.p1 = Along(previous->end, angles[static_cast<std::size_t>(i - 1)], 2 * h);
  if (first) {
    Append(graphic, VEC(VT_START, q2.x, q2.y));
  } else {
    VEC bezier;
    bezier.SetBezier(segment.p1, segment.p2, q1);
    Append(graphic, bezier);
    Append(graphic, VEC(VT_LINE, q2.x, q2.y));
  }
  Append(graphic, VEC(VT_LINE, tip.x, tip.y));
  Append(graphic, VEC(VT_LINE, q3.x, q3.y));
  Append(graphic, VEC(VT_LINE, q4.x, q4.y));
}

int CreateVectorPathsFromModules(CLayoutEditor& editor) {
  CBaseGraphic* current = editor.GetCurrentObject();
  if (!current) return 0;
  const bool notches = Globals.AddNotches != 0;
  const float notchLength = Globals.NotchLength;
  CLayer* layer = nullptr;
  int made = 0;
  current->RefreshGroup();
  std::vector<CGraphic*> letters;
  void* position = nullptr;
  while (CBaseGraphic* part = GetNextPart(current, position))
    if (CGraphic* g = part->GetAsPart()) letters.push_back(g);
  for (CGraphic* letter : letters) {
    const CLEDRuns* runs = letter->LEDParams.Runs;
    if (!HasRunsWithoutSource(letter) || !runs || runs->GetModuleCount() < 1) continue;
    CLEDModule model;
    if (!runs->GetFirstModuleRecord(model)) continue;
    if (!layer) layer = editor.GetLayerList().FindLayer(kModulePathLayer, true);
    CGraphic* g = MakePathGraphic(editor, *letter, layer);
    if (!g) continue;
    for (int r = 0; r < runs->GetCount(); ++r) {
      const CLEDRun* run = runs->GetAt(r);
      if (!run) continue;
      std::vector<BEZ> segments;
      std::vector<double> angles;
      run->GetModuleBezierPath(segments, kPathTension, &angles, false);
      int i = 0;
      for (std::size_t k = 0; k < segments.size(); ++k) {
        BEZ& s = segments[k];
        const bool last = k + 1 == segments.size();
        if (k == 0) {
          if (notches)
            AddNotchedModuleMark(*g, angles, i, last, model, notchLength, s, true);
          else
            g->AddVector(VEC(VT_START, s.p0.x, s.p0.y), true, true, false);
          ++i;
        }
        if (notches) {
          AddNotchedModuleMark(*g, angles, i, last, model, notchLength, s, false);
        } else {
          VEC bezier;
          bezier.SetBezier(s.p1, s.p2, s.p3);
          Append(*g, bezier);
        }
        ++i;
      }
      if (g->Vecs)
        if (VEC* end = g->Vecs->GetLast()) end->flags |= VT_END;
    }
    g->FlagRegen(0, 0, 0, 0);
    g->Update(0, 0);
    ++made;
  }
  return made;
}

void CreateVectorPathFromModulesCommand(CLayoutEditor& editor) {
  if (!editor.GetCurrentObject()) return;
  const int answer =
      led_commands_markings_internals::g_dialogRunner
          ? led_commands_markings_internals::g_dialogRunner(editor)
          : static_cast<int>(CCreatePathFromModulesDlg(editor.GetWorkWindow()).DoModal());
  if (answer != IDOK) return;
  CreateVectorPathsFromModules(editor);
}
