#include "effects/extrude/ExtrudedPlaneBuilder.h"

#include <cstdlib>

#include "core/logs/Trace.h"
#include "effects/extrude/Plane.h"
#include "geometry/veclist.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr const char* kOutlineFactorKey = "ExtrudedShadowOutlinePct";
constexpr const char* kOutlineFactorDefault = ".001";
// The chords of both outlines: two degrees per arc chord, chords shorter
// than a hundredth left out.
constexpr double kChordDegrees = 2.0;
constexpr double kChordMinLength = 0.01;
// The outline options of a grown plane, and the corner threshold it is
// grown at (degrees).
constexpr std::uint64_t kGrowOptions = 0x89800;
constexpr float kGrowThreshold = 90.0f;
// Loops of a plane reordered with the list's own polyline.
constexpr int kPlaneReorder = 0x100;

float ReadOutlineFactor() {
  if (!CurrentSettingsStore) return static_cast<float>(std::atof(kOutlineFactorDefault));
  return CurrentSettingsStore->GetFloat(nullptr, kOutlineFactorKey, kOutlineFactorDefault);
}

void AddElement(CPlane& plane, DWORD type, const FPOINT& p) { plane.AddVec(VEC(type, p.x, p.y)); }

// The five elements of a plane as MakePlane lays them out, or null for a
// plane of another shape.
bool TakeFive(CPlane& plane, VEC* out[5]) {
  VEC* v = plane.GetFirst();
  for (int k = 0; k < 5; ++k) {
    if (!v) return false;
    out[k] = v;
    v = plane.GetNext(v);
  }
  return true;
}

}  // namespace

ExtrudedPlaneBuilder::ExtrudedPlaneBuilder() : outlineFactor_(ReadOutlineFactor()) {
  if (CurrentSettingsStore) CurrentSettingsStore->SetFloat(kOutlineFactorKey, outlineFactor_);
}

ExtrudedPlaneBuilder::~ExtrudedPlaneBuilder() = default;

CGraphic* ExtrudedPlaneBuilder::Build(CGraphic* result, const FPOINT& shift, const CGraphic& front,
                                      const CGraphic& back) {
  if (!result) return nullptr;
  front.CloneTo(front_, 0);
  front_.OwnerGroup = nullptr;
  front_.dwOwnerID = 0;
  back.CloneTo(back_, 0);
  back_.OwnerGroup = nullptr;
  back_.dwOwnerID = 0;
  front_.ClearGeneratedVectors();
  back_.ClearGeneratedVectors();
  if (!keepCurves) {
    front_.ToChords(kChordDegrees, 0, kChordMinLength, 0);
    back_.ToChords(kChordDegrees, 0, kChordMinLength, 0);
  }
  CreateExtrudedPlanes(result, shift);
  front_.Delete();
  back_.Delete();
  return result;
}

CGraphic* ExtrudedPlaneBuilder::CreateExtrudedPlanes(CGraphic* result, const FPOINT&) {
  result_ = std::make_unique<VECLIST>("VEC");
  TraceMsg("CreateExtrudedPlanes.1");
  std::vector<std::unique_ptr<CPlane>> planes;
  const VEC* fPrev = nullptr;
  const VEC* bPrev = nullptr;
  VEC* f = front_.NextVector(nullptr);
  VEC* b = back_.NextVector(nullptr);
  // Both outlines have one structure; the walk ends with the shorter one
  // should they differ after all.
  for (int index = 0; f && b; ++index) {
    if (!f->IsStart() && fPrev && bPrev) {
      if (std::unique_ptr<CPlane> plane = MakePlane(f, fPrev, b, bPrev)) {
        plane->SetDirection();
        planes.push_back(std::move(plane));
      }
    }
    fPrev = f;
    bPrev = b;
    f = front_.NextVector(f);
    b = back_.NextVector(b);
  }
  if (merge) MergePlanes(planes);

  for (std::size_t i = 0; i < planes.size(); ++i) {
    CPlane& plane = *planes[i];
    plane.ReorderLoops(nullptr, kPlaneReorder, nullptr, nullptr);
    float factor = ReadOutlineFactor();
    const bool even = i % 2 == 0;
    if (even && plane.closesLoop) factor *= 1.1f;
    if (even || plane.closesLoop) {
      // Grown planes overlap their neighbours, so that the weld of all of
      // them closes the seams between them.
      const FRECT box = plane.GetBounds();
      const double distance = (box.top > box.bottom ? box.top - box.bottom : box.bottom - box.top) *
                              static_cast<double>(factor);
      VECLIST* grown = plane.OutlineVectors(distance, kGrowOptions, nullptr, kGrowThreshold,
                                            nullptr, 0, 0, nullptr, 0);
      if (grown) {
        result_->AppendList(grown);
        delete grown;
      }
    } else {
      result_->AppendList(&plane);
    }
  }
  planes.clear();

  CGraphic::CloneInto(front_, *result, 0);
  result->SetVectors(result_.release(), false, false, false);
  result->RecalcBoundsAndOrigin(0, 0, nullptr);
  return result;
}

std::unique_ptr<CPlane> ExtrudedPlaneBuilder::MakePlane(const VEC* f, const VEC* fPrev,
                                                        const VEC* b, const VEC* bPrev) {
  if (!f || f->IsStart() || !fPrev || !b || !bPrev) return nullptr;
  auto plane = std::make_unique<CPlane>();
  AddElement(*plane, VT_START, fPrev->end);
  AddElement(*plane, VT_LINE, bPrev->end);
  AddElement(*plane, VT_LINE, b->end);
  AddElement(*plane, VT_LINE, f->end);
  AddElement(*plane, VT_LINE | VT_END, fPrev->end);
  plane->closesLoop = f->IsEnd() ? 1 : 0;
  return plane;
}

void ExtrudedPlaneBuilder::MergePlanes(std::vector<std::unique_ptr<CPlane>>& planes) {
  for (std::size_t i = 0; i + 1 < planes.size(); ++i) {
    const CPlane& first = *planes[i];
    const CPlane& second = *planes[i + 1];
    if (first.closesLoop || second.closesLoop || first.direction != second.direction) continue;
    std::size_t last = i + 1;
    for (std::size_t j = i + 2; j < planes.size(); ++j) {
      if (planes[j]->closesLoop || planes[j]->direction != first.direction) break;
      last = j;
    }
    TraceMsg("Merging planes %d to %d", static_cast<int>(i), static_cast<int>(last));
    MergePlaneRun(planes, i, last);
  }
}

void ExtrudedPlaneBuilder::MergePlaneRun(std::vector<std::unique_ptr<CPlane>>& planes,
                                         std::size_t a, std::size_t b) {
  if (a >= b || b >= planes.size()) return;
  std::vector<VEC*> first(5), last(5);
  if (!TakeFive(*planes[a], first.data()) || !TakeFive(*planes[b], last.data())) return;
  auto merged = std::make_unique<CPlane>();
  // Along the back edges: front start of a, back start of a, the back ends
  // of a to b; then the front end of b and back along the front starts.
  for (int k = 0; k < 3; ++k) merged->AddVec(*first[static_cast<std::size_t>(k)]);
  for (std::size_t k = a + 1; k < b; ++k) {
    VEC* five[5];
    if (TakeFive(*planes[k], five)) merged->AddVec(*five[2]);
  }
  for (int k = 2; k < 5; ++k) merged->AddVec(*last[static_cast<std::size_t>(k)]);
  for (std::size_t k = b; k-- > a;) {
    VEC* five[5];
    if (TakeFive(*planes[k], five)) merged->AddVec(*five[4]);
  }
  merged->ClearFlags(VT_END);
  if (VEC* end = merged->GetLast()) end->flags |= VT_END;
  merged->SetDirection();
  planes.erase(planes.begin() + static_cast<std::ptrdiff_t>(a),
               planes.begin() + static_cast<std::ptrdiff_t>(b) + 1);
  planes.insert(planes.begin() + static_cast<std::ptrdiff_t>(a), std::move(merged));
}
