/*
 * Smooths, thins or refits the vectors of graphics. SmoothNodesRevec and SmoothNodesRevec2 edit
 * the lists in place, part by part through ForEachVectorPart, and answer a count. SmoothNodes and
 * RevectorizeNodes take one part, split its vectors into loops, turn each loop into a node array,
 * run it through a CRevectorizeCleanup and gather the new loops in a result list that replaces the
 * part's vectors. Their undo action is created before the first change and committed last, in
 * FinishPart, also when no loop came out.
 */
#include "effects/smoothing/SmoothNodes.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "core/GeomConstants.h"
#include "effects/smoothing/RevectorizeCleanup.h"
#include "effects/smoothing/UniformNodeSet.h"
#include "geometry/smooth/ForceTangency.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/PartIteration.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/smoothing/SmoothVectors.h"
#include "services/settings/SettingsStore2.h"

namespace {

bool IsLine(const VEC* v) { return v && (v->flags & VT_LINE) && !(v->flags & VT_START); }

// The distance of p from the line through a and b (from a when they meet).
double DistanceFromLine(const FPOINT& p, const FPOINT& a, const FPOINT& b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double length = std::sqrt(dx * dx + dy * dy);
  if (length == 0) return p.DistanceTo(a);
  return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / length;
}

// Calls the step on every present part with vectors, each inside its own
// undo action when asked; sums the answers.
template <typename Step>
int ForEachVectorPart(CBaseGraphic* graphic, bool recordUndo, Step step) {
  int total = 0;
  void* position = nullptr;
  while (CBaseGraphic* p = GetNextPart(graphic, position)) {
    CGraphic* part = p->GetGraphic();
    if (!part || !part->Vecs) continue;
    COVDeepAction* action =
        recordUndo ? new COVDeepAction("Revec", part, false, 0, __LINE__, __FILE__) : nullptr;
    // Brings the caller's tolerance into the units of the part's vectors: at a scale of 0.5 a
    // tolerance of 3 becomes 6. A scale of 0 counts as 1.
    double limit = part->scale != 0 ? 1.0 / part->scale : 1.0;
    total += step(*part->Vecs, limit);
    if (action) action->Commit();
    part->FlagRegen(0, 0, 0, 0);
  }
  return total;
}

}  // namespace

// Moves nodes between two lines to the middle of their neighbours, in list order, so a node
// already sees the new place of the one before it. The answer counts moves, not nodes: one node
// moved in three passes counts three times.
int SmoothNodesRevec(CBaseGraphic* graphic, double tolerance, int passes, bool recordUndo) {
  if (!graphic) return 0;
  return ForEachVectorPart(graphic, recordUndo, [&](VECLIST& list, double unit) {
    const double reach = tolerance * unit;
    // Where every node stood before the smoothing, so that the passes
    // together never take one farther than the tolerance.
    std::vector<std::pair<VEC*, FPOINT>> origin;
    // The pointers hold because the passes move end points but neither add nor remove elements.
    for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) origin.emplace_back(v, v->end);
    int moved = 0;
    for (int pass = 0; pass < passes; ++pass) {
      for (auto& [v, home] : origin) {
        VEC* prev = list.GetPrev(v);
        VEC* next = list.GetNext(v);
        if (!IsLine(v) || !IsLine(next) || !prev || (v->flags & VT_END)) continue;
        FPOINT target(static_cast<float>((prev->end.x + next->end.x) / 2.0),
                      static_cast<float>((prev->end.y + next->end.y) / 2.0));
        double dx = target.x - home.x, dy = target.y - home.y;
        double d = std::sqrt(dx * dx + dy * dy);
        // The limit is measured from home, not from the present place: with home (0, 0), target
        // (6, 8) and reach 5, d is 10 and the node goes to (3, 4). With a reach of 0 or more, d is
        // above 0 here and can divide.
        if (d > reach) {
          target = FPOINT(static_cast<float>(home.x + dx * reach / d),
                          static_cast<float>(home.y + dy * reach / d));
        }
        if (target != v->end) {
          v->end = target;
          ++moved;
        }
      }
    }
    return moved;
  });
}

// Removes nodes between two lines that lie nearer than the tolerance to the line through their
// neighbours; as the test is strict, a tolerance of 0 removes nothing.
int SmoothNodesRevec2(CBaseGraphic* graphic, double tolerance, bool recordUndo) {
  if (!graphic) return 0;
  return ForEachVectorPart(graphic, recordUndo, [&](VECLIST& list, double unit) {
    const double reach = tolerance * unit;
    int removed = 0;
    VEC* v = list.GetFirst();
    while (v) {
      VEC* prev = list.GetPrev(v);
      VEC* next = list.GetNext(v);
      // After a removal prev is still the last node kept, so the following node is measured from
      // there.
      if (IsLine(v) && IsLine(next) && prev && !(v->flags & VT_END) &&
          DistanceFromLine(v->end, prev->end, next->end) < reach) {
        // The next line now runs from prev's end: the node goes.
        list.Remove(v);
        ++removed;
        v = next;
        continue;
      }
      v = next;
    }
    return removed;
  });
}

namespace {

constexpr DWORD kVecScratchBit = 0x4000000;
constexpr float kMaxTanAllowed = 0.1745329201221466f;  // 10 degrees
constexpr float kMaxTanToCorrect = 0.26179938f;        // 15 degrees
constexpr DWORD kTangencyMode = 4;

// The part's loops, each as a list of its own (what stands before the first
// loop is left out).
std::vector<std::unique_ptr<VECLIST>> SplitLoops(VECLIST& vectors) {
  std::unique_ptr<VECLIST> copy(vectors.Clone());
  std::vector<std::pair<VECLIST*, int>> pairs;
  copy->SplitIntoLoops(pairs, true);
  std::vector<std::unique_ptr<VECLIST>> loops;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    // Takes ownership before the test, so that a list left out is freed too.
    std::unique_ptr<VECLIST> loop(pairs[i].first);
    if (i == 0 || !loop->GetFirst() || !loop->GetFirst()->IsStart()) continue;
    loops.push_back(std::move(loop));
  }
  return loops;
}

// Copies the elements and then destroys the list, which must not be used afterwards; null adds
// nothing, as when the clean-up had no list to give.
void AppendList(VECLIST& target, VECLIST* list) {
  if (!list) return;
  for (VEC* v = list->GetFirst(); v; v = list->GetNext(v)) target.AddVec(*v);
  VECLIST::Destroy(list);
}

double VectorsHeight(CGraphic* part) { return part->Vecs->GetBounds().Height(); }

void FinishPart(CGraphic* part, COVDeepAction* action) {
  part->RecalcBoundsAndOrigin(0, 0, nullptr);
  part->RegenAndUpdate(0);
  if (action) action->Commit();
}

}  // namespace

bool SmoothNodes(CGraphic* part, float fraction, int passes, bool recordUndo) {
  if (!part || !part->Vecs || part->Vecs->GetCount() == 0) return false;
  COVDeepAction* action =
      recordUndo ? new COVDeepAction("Revec", part, false, 0, __LINE__, __FILE__) : nullptr;
  double t = VectorsHeight(part) * fraction;
  part->ToChords(5.0, 20, t / 5, 0);
  part->NormalizePart(NZ_ORIGINZERO, false);
  // Measured again because the chords and the normalising can change the height. With a height of
  // 1000 and a fraction of 0.02, t is 20: SubdivideLines gets 4, UniformNodes 10 and SmoothNodes a
  // distance of 5.
  t = VectorsHeight(part) * fraction;
  if (t > 0) part->Vecs->SubdivideLines(t / 5, false, 100000);
  part->Vecs->ClearFlags(kVecScratchBit);

  auto* result = VECLIST::NewResultList();
  for (auto& loop : SplitLoops(*part->Vecs)) {
    CNodeArray nodes;
    nodes.BuildFromVecList(*loop, true);
    if (nodes.Nodes.empty()) continue;
    CRevectorizeCleanup context;
    context.Clear();
    context.Init(&nodes, static_cast<float>(t));
    FindCorners(context, nodes);
    std::unique_ptr<CNodeArray> uniform = UniformNodes(context, nodes, static_cast<float>(t * 0.5));
    if (passes > 0) {
      FindCorners(context, *uniform);
      uniform->SmoothNodes(kHalfPi, passes, static_cast<float>(t / 4));
    }
    AppendList(*result, context.NodesToVecList(uniform.get()));
  }
  // The part has been turned into chords by now although the answer is false, so it is still
  // brought up to date and its undo action committed.
  if (result->GetCount() == 0) {
    VECLIST::Destroy(result);
    FinishPart(part, action);
    return false;
  }
  part->SetVectors(result, false, false, false);
  part->SetTangentFlags();
  FinishPart(part, action);
  return true;
}

bool RevectorizeNodes(CGraphic* part, float fraction, bool recordUndo) {
  if (!part || !part->Vecs || part->Vecs->GetCount() == 0) return false;
  COVDeepAction* action =
      recordUndo ? new COVDeepAction("Revec", part, false, 0, __LINE__, __FILE__) : nullptr;
  // Taken before the vectors are replaced, so that the value given to ForceTangencyOnGraphic, 2.5
  // for a height of 1000, follows the size the part came with.
  const double height = part->GetBoundsHeight();
  auto* result = VECLIST::NewResultList();
  for (auto& loop : SplitLoops(*part->Vecs)) {
    CNodeArray nodes;
    nodes.BuildFromVecList(*loop, true);
    if (nodes.Nodes.size() < 3) continue;
    CRevectorizeCleanup context;
    context.Clear();
    context.Init(&nodes, fraction);
    FindCorners(context, nodes);
    // The records point into nodes, which must stay unchanged until Revectorize is done.
    const TurnRecordList records = BuildTurnRecords(nodes);
    AppendList(*result, context.Revectorize(records));
  }
  if (result->GetCount() == 0) {
    // No loop left to fit: the part keeps what it had.
    VECLIST::Destroy(result);
    FinishPart(part, action);
    return false;
  }
  part->SetNameInline("Revectorized");
  part->SetVectors(result, false, false, false);
  // The limits are set before the tangency is forced, and they stay in memory and in the settings
  // store after the call.
  SetTangencyLimitsInMemory(kMaxTanAllowed, kMaxTanToCorrect);
  if (CurrentSettingsStore) {
    CurrentSettingsStore->SetFloat("nMaxTanAllowed", kMaxTanAllowed);
    CurrentSettingsStore->SetFloat("nMaxTanToCorrect", kMaxTanToCorrect);
  }
  part->Vecs->MergeCollinearLines(1.0);
  ForceTangencyOnGraphic(part, kTangencyMode, false, 0, 0.008726646261111111, height * 0.0025, 0.0,
                         1, 0.5);
  part->SetTangentFlags();
  part->ReorderLoops(0, 0);
  FinishPart(part, action);
  return true;
}
