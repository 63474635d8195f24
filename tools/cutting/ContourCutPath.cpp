/*
 * Turns a part or a group into a contour cut outline in three stages that the caller runs in
 * order. The first fills a work graphic with a prepared copy of the source, the second offsets and
 * restyles that work graphic in place, and the third adds it to the layout under one undo group.
 * The source's own vectors are only read, since all changes are made to copies.
 */
#include "tools/cutting/ContourCutPath.h"

#include <algorithm>

#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/base/PartIteration.h"
#include "render/partdraw.h"

namespace {

constexpr const char* kSource = "ContourCutPathTool";
constexpr DWORD kContourNormalize = 0x408000;
constexpr float kCornerThreshold = 30.0f;
// Removing the counter-clockwise loops ends after this many passes at the
// latest: each pass that removes nothing ends it sooner.
constexpr int kMostPasses = 64;

// Chords are made first, so that normalising and loop ordering see the final segments.
void Prepare(CGraphic& g, double chordAngle, bool keepArcs) {
  if (!keepArcs) g.ToChords(chordAngle, 0, 0, 0);
  g.NormalizePart(kContourNormalize, false);
  g.ReorderLoops(0, 0);
}

}  // namespace

bool PrepareContourSource(CGraphic& work, CBaseGraphic* object, double chordAngle, bool keepArcs) {
  if (!object) return false;
  CGraphic* part = object->GetAsPart();
  if (part) {
    if (!part->Vecs) return false;
    if (part->IsPhotoMask())
      part->PhotoMaskToVectors(work);
    else
      CGraphic::CloneInto(*part, work, 0);
    Prepare(work, chordAngle, keepArcs);
    const float stroke = work.GetStrokeWidth();
    // Half of the stroke lies outside the path, so a 0.5 stroke grows the outline by 0.25 and the
    // later gap starts at the visible edge.
    if (stroke > 0)
      work.OffsetOutline(std::max(0.0f, stroke / 2), kContourOffsetFlags, kCornerThreshold, 1, 0,
                         nullptr, 0);
    TraceMsg("Single contour : Prep done");
    if (part->Flags3 & PF3_SOFTSHADOW_SOURCE) work.WeldSoftShadow(part, 0, 0);
    return work.Vecs && work.Vecs->GetCount() > 0;
  }
  if (!object->IsGroup()) return false;
  // The members merged in layout units; the members themselves stay.
  VECLIST merged("VEC");
  bool first = true;
  void* position = nullptr;
  while (CBaseGraphic* member = GetNextPart(object, position)) {
    CGraphic* m = member->GetAsPart();
    // Existing contour cut paths are skipped, so a cut line already in the group does not get a
    // contour of its own.
    if (!m || !m->Vecs || m->IsContourCutPath()) continue;
    CGraphic copy;
    CGraphic::CloneInto(*m, copy, 0);
    Prepare(copy, chordAngle, keepArcs);
    // The first usable member gives work its attributes; its vectors are replaced by the merged
    // ones below.
    if (first) {
      CGraphic::CloneInto(copy, work, 0);
      first = false;
    }
    copy.CopyNormalizedVectors(merged, false);
  }
  if (first) return false;
  // The merged vectors are already in layout units, so the transform cloned from the first member
  // must go or it would be applied again.
  work.ResetTransform();
  work.Org = FPOINT(0, 0);
  work.SetVectors(&merged, false, true, false);
  work.ReorderLoops(0, 0);
  CGraphic::RecalcBoundsKeepPlace(&work);
  return work.Vecs && work.Vecs->GetCount() > 0;
}

void FinishContour(CGraphic& work, double gap, std::uint64_t flags, bool keepInterior) {
  TraceMsg("Offset(%s) enter", work.Name);
  // The offset runs in the part's own units: a gap of 0.5 with xScale 2 and scale 1 becomes 0.25.
  // A zero scale would divide by zero, so the gap is then used as it is.
  const double distance =
      work.xScale != 0 && work.scale != 0 ? gap / (work.xScale * work.scale) : gap;
  TraceMsg("Contour offset = %f", distance);
  work.OffsetOutline(distance, flags, kCornerThreshold, 1, 0, nullptr, 0);
  TraceMsg("Offset(%s) done", work.Name);
  if (!keepInterior && work.Vecs) {
    for (int pass = 0; pass < kMostPasses; ++pass) {
      work.ReorderLoops(0, 0);
      if (work.Vecs->DeleteCCWLoops() == 0) break;
    }
  }
  CGraphic::RecalcBoundsKeepPlace(&work);
  work.ClearFill();
  work.SetStroke(GetContourCutColor(), false, -1);
  work.DeleteBlender();
  work.Flags4 |= PF4_CONTOURCUTPATH;
  work.FlagRegen(0, 0, 0, 0);
}

CGraphic* AddContourCutPath(CPartEditor& editor, CGraphic& contour) {
  StartActionGroup("Contour Cut Path", __LINE__, kSource);
  contour.SetName("Contour Cut Path");
  contour.DeleteBlender();
  CBaseGraphic::SetOwnerLink(&contour, nullptr);
  CGraphic* added = editor.AddPartOnLayer(contour, true, false, 0);
  StopActionGroup(__LINE__, kSource);
  return added;
}
