#include "ledtools/commands/SingleRunTrim.h"

#include <algorithm>
#include <memory>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "geometry/curves/fpolar.h"
#include "geometry/curves/lineseg.h"
#include "geometry/list.h"
#include "geometry/savec/LineIntersections.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/host/EditorLink.h"
#include "led/LEDData.h"
#include "led/freehand/MagNode.h"
#include "led/modules/LEDModule.h"
#include "platform/dialogs/MessageBox.h"
#include "tools/RecreateWithBeziers.h"

namespace {

constexpr const char* kSource = "LEDCommands";
// Edges of the letter carry this bit; those of the other LED graphic not.
constexpr DWORD kLetterEdge = 0x10000;
// The resampling step as a share of a graphic's height.
constexpr float kNodeSpacing = 0.005f;
// Curves become chords every 5 degrees, at most 20 to a curve.
constexpr double kChordDegrees = 5.0;
constexpr int kChordCount = 20;
constexpr double kChordLength = 0.01;
// The flattening of the containment test.
constexpr double kPolylineChord = 3.0;
// A gap of this share of the letter's height between kept nodes breaks
// the path.
constexpr float kPathGapShare = 0.01f;
constexpr float kFitTolerance = 0.003f;

// A working copy of the graphic with its transform baked in, so that its
// vectors read in layout coordinates; curves as chords when asked.
std::unique_ptr<CGraphic> WorkingCopy(const CGraphic& source, bool chords) {
  auto copy = std::make_unique<CGraphic>(source, 0);
  copy->NormalizePart(NZ_ORIGINZERO, false);
  if (chords) copy->ToChords(kChordDegrees, kChordCount, kChordLength, 0);
  copy->RecalcBoundsDefault();
  return copy;
}

struct Crossing {
  double distance;
  bool letter;
};

}  // namespace

CGraphic* FindSourceLetter(CEditorLink& editor, CGraphic& led, float threshold) {
  if (!led.Vecs) return nullptr;
  void* position = nullptr;
  while (CGraphic* h = editor.GetNextGraphic(position)) {
    if (h == &led || h->IsLED() || !h->Vecs || h->GetVectorCount() == 0) continue;
    std::unique_ptr<CGraphic> copy = WorkingCopy(*h, false);
    if (!copy->Vecs) continue;
    LIST* polyline = copy->Vecs->ToPolyline(kPolylineChord);
    int counted = 0;
    int inside = 0;
    for (VEC* e = led.Vecs->GetFirst(); e; e = led.Vecs->GetNext(e)) {
      const FPOINT p = copy->LayoutToLocal(CBaseGraphic::GetLayoutPoint(&led, e->end));
      ++counted;
      if (copy->Vecs->IsPointInside(p.x, p.y, polyline)) ++inside;
    }
    polyline = LIST::Destroy(polyline);
    if (counted > 0 && static_cast<double>(inside) / counted > threshold) return h;
  }
  return nullptr;
}

void PairSingleRunWithLetter(CEditorLink& editor, const std::vector<CBaseGraphic*>& parts) {
  if (parts.size() != 2) return;
  CGraphic* a = parts[0] ? parts[0]->GetAsPart() : nullptr;
  CGraphic* b = parts[1] ? parts[1]->GetAsPart() : nullptr;
  if (!a || !b) return;
  const bool aSingle = (a->LEDParams.Flags & LEDF_SINGLE_RUN) != 0;
  const bool bSingle = (b->LEDParams.Flags & LEDF_SINGLE_RUN) != 0;
  if (!aSingle && !bSingle) {
    AppMessageBox(TranslateText("No single run present - cannot continue."), nullptr, MB_OK);
    return;
  }
  if (aSingle && bSingle) {
    AppMessageBox(TranslateText("No non-single run present - cannot continue."), nullptr, MB_OK);
    return;
  }
  CGraphic* single = aSingle ? a : b;
  CGraphic* other = aSingle ? b : a;
  CGraphic* letter = FindSourceLetter(editor, *other, 0.5f);
  if (!letter) {
    AppMessageBox(TranslateText("Cannot find the original channel letter graphic."), nullptr,
                  MB_ICONEXCLAMATION);
    return;
  }

  std::unique_ptr<CGraphic> letterCopy = WorkingCopy(*letter, true);
  std::unique_ptr<CGraphic> singleCopy = WorkingCopy(*single, true);
  std::unique_ptr<CGraphic> otherCopy = WorkingCopy(*other, true);
  std::vector<LINESEG> edges;
  if (letterCopy->Vecs) letterCopy->Vecs->BuildEdgeList(edges, kLetterEdge);
  if (otherCopy->Vecs) otherCopy->Vecs->BuildEdgeList(edges, 0);
  CMagNodeArray runNodes;
  CMagNodeArray otherNodes;
  runNodes.InitNodes(*singleCopy, singleCopy->GetRotatedBounds(), kNodeSpacing);
  otherNodes.InitNodes(*otherCopy, otherCopy->GetRotatedBounds(), kNodeSpacing);
  const float reach = CLEDModule::GetMaxSpacing(other->LEDParams.Module);
  const FRECT box = letterCopy->GetRotatedBounds();
  const float depth = std::min(box.Width(), box.Height());
  const float height = box.Height();

  CMagNodeArray kept;
  std::vector<Crossing> crossings;
  for (const MagNode& node : runNodes) {
    if (node.flags & VT_START) continue;
    const FPOINT n(node.x, node.y);
    const FPOLAR across(node.n, depth);
    const FPOINT p0 = n.SubPolar(across);
    const FPOINT p1 = n.PlusPolar(across);
    crossings.clear();
    for (const LINESEG& edge : edges) {
      FPOINT at;
      if (!IntersectSegments(p0, p1, edge.start, edge.end, at)) continue;
      // How far along the probe the outline is met: the crossing itself,
      // not the edge's middle, which on a long edge may lie far from it.
      crossings.push_back(Crossing{n.DistanceTo(at), (edge.value & kLetterEdge) != 0});
    }
    if (crossings.empty()) continue;
    const Crossing& nearest = *std::min_element(
        crossings.begin(), crossings.end(),
        [](const Crossing& l, const Crossing& r) { return l.distance < r.distance; });
    if (nearest.letter && !otherNodes.IsNearNode(node.x, node.y, reach)) kept.push_back(node);
  }

  if (kept.empty()) {
    editor.DeleteGraphic(single, true, true);
    return;
  }
  // The run's own path changes: its former path comes back with undo.
  auto* action = new COVDeepAction("Trim Single Run", single, false, 0, __LINE__, kSource);
  // The kept nodes read in layout coordinates: back into the run's own.
  for (MagNode& node : kept) {
    const FPOINT local = single->LayoutToLocal(FPOINT(node.x, node.y));
    node.x = local.x;
    node.y = local.y;
  }
  single->ClearVectorsAndCaches();
  if (!single->Vecs) single->Vecs = new VECLIST();
  kept.ToVectorList(*single->Vecs, single->LayoutToLocalLength(kPathGapShare * height));
  single->RecalcBoundsDefault();
  // The Bezier fit on the run itself, written back in place.
  RecreateWithBeziers(single, kFitTolerance, false, false, nullptr, false);
  single->RegenNeonTube(0, 1);
  action->Commit();
}
