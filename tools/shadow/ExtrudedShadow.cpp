#include "tools/shadow/ExtrudedShadow.h"

#include <cstdlib>
#include <exception>
#include <memory>

#include "core/Units.h"
#include "core/logs/Trace.h"
#include "effects/extrude/CurveSettingsScope.h"
#include "effects/extrude/ExtrudedPlaneBuilder.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "services/settings/SettingsStore2.h"
#include "tools/cutting/CookieCut.h"

namespace {

// Two degrees in radians: the regeneration step of both outlines.
constexpr float kRegenStep = 0.0349066f;
// The chord angle span while a shadow is built (degrees): curves left over
// are flattened coarsely.
constexpr double kBuildChordSpan = 6.0;
constexpr float kDefaultOutline = 0.005f;
// The weld of the planes: loops of the wrong direction dropped, no
// clean-up first; with "ExtShadowOneSeg" the list is welded in one piece.
constexpr DWORD kPlaneWeld = 0x801;
constexpr DWORD kPlaneWeldOneSegment = 0x10801;
constexpr int kPlaneWeldPasses = 5;

void Detach(CGraphic& g) {
  g.OwnerGroup = nullptr;
  g.dwOwnerID = 0;
}

// The loops outlined by the distance (own units), as a new list; null when
// nothing comes of it.
VECLIST* Outlined(VECLIST* list, double distance) {
  if (!list || list->GetCount() == 0) return nullptr;
  return list->OutlineVectors(distance, 0, nullptr, 0, nullptr, 0, 0, nullptr, 0);
}

int ReadOneSegment() {
  if (!CurrentSettingsStore) return 1;
  const int value = CurrentSettingsStore->GetInt(nullptr, "ExtShadowOneSeg", "1");
  CurrentSettingsStore->SetInt("ExtShadowOneSeg", value);
  return value;
}

}  // namespace

bool BuildExtrudedShadow(CGraphic& graphic, const FPOINT& shift,
                         const ExtrudedShadowOptions& options, CGraphic& result) {
  if (!graphic.Vecs || graphic.Vecs->GetCount() == 0) return false;
  TraceMsg("CreateExtrudedShadowObject");
  CCurveSettingsScope curves;
  curves.SetChordSpanDegrees(kBuildChordSpan);

  graphic.Regenerate_A(kRegenStep, 0, 0, false);
  CGraphic front;
  CGraphic back;
  graphic.CloneTo(front, 0);
  Detach(front);

  // The front: the graphic outlined a little; with the face cut out, at
  // half the amount, the full amount kept as the cutter.
  const float amount = options.outline == 0 ? kDefaultOutline : options.outline;
  TraceMsg("Outlining shadow by %s", FormatLength(amount, 0, -1));
  double distance = front.LayoutToLocalDistance(amount);
  std::unique_ptr<VECLIST> cutter;
  if (!options.dropShadow) {
    cutter.reset(Outlined(front.Vecs, distance));
    distance /= 2;
  }
  if (VECLIST* grown = Outlined(front.Vecs, distance)) front.SetVectors(grown, false, false, false);
  front.CalcAllLoopDirections();

  // The back: the front pushed along the shift, in the graphic's units,
  // smaller about its origin with perspective.
  front.CloneTo(back, 0);
  Detach(back);
  back.Regenerate_A(kRegenStep, 0, 0, false);
  const FPOINT local(graphic.ScaleToLocal(shift.x), graphic.ScaleToLocalY(shift.y));
  if (back.Vecs) {
    if (options.perspective) back.Vecs->Scale(options.perspectivePct / 100.0);
    back.Vecs->Offset(local.x, local.y);
  }

  ExtrudedPlaneBuilder builder;
  builder.merge = options.merge ? 1 : 0;
  builder.Build(&result, local, front, back);
  TraceMsg("CreateExtrudedShadowObject.4");
  if (!result.Vecs || result.Vecs->GetCount() == 0) return false;

  const DWORD weld = ReadOneSegment() ? kPlaneWeldOneSegment : kPlaneWeld;
  try {
    result.Vecs->WeldVectors(weld, nullptr, kPlaneWeldPasses, FALSE, 0);
  } catch (const std::exception& e) {
    TraceMsg("Extruded shadow weld failed: %s", e.what());
    return false;
  }
  const int single = result.Vecs->RemoveSingleNodeLoops();
  TraceMsg("\nSHADOW: %d start-end removed\n", single);

  // Loops of the shadow that cross the graphic's own outline, both in the
  // graphic's units, go unless asked to stay.
  if (!options.noWeld) {
    VECLIST own("VEC");
    own.CopyFrom(graphic.Vecs);
    result.Vecs->DeleteCrossingLoops(&own, false);
  }
  back.Delete();

  if (cutter && cutter->GetCount() > 0) {
    VECLIST cut("VEC");
    if (CookieCutLists(*result.Vecs, *cutter, cut)) result.SetVectors(&cut, false, true, false);
  }

  result.Org = front.Org;
  if (graphic.HasColor(false)) result.ResetFillColor();
  result.DeleteBlender();
  result.RecalcBoundsDefault();
  front.Delete();
  return result.Vecs && result.Vecs->GetCount() > 0;
}
