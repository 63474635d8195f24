// Functions of the graphics code that only the tests call: the program never
// needs them, so they are defined here rather than in its libraries.

#include <chrono>
#include <cstdint>

#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "graphics/GraphicInternals.h"
#include "graphics/devicedata/DrawCycles.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/host/UpdateSuspension.h"
#include "graphics/host/UpdateSuspensionInternals.h"
#include "graphics/records/Arrow.h"
#include "graphics/stores/GraphicPointList.h"

std::vector<FPOINT> GraphicPointList::PointsOf(const CBaseGraphic* graphic) const {
  std::vector<FPOINT> out;
  for (const GraphicPoint& entry : entries_)
    if (entry.Graphic == graphic) out.push_back(entry.Point);
  return out;
}

NODE* CNodeArray::GetNode(int index) {
  if (index < 0 || index >= static_cast<int>(Nodes.size())) {
    TraceMsg("CNodeArray::GetNode(%d): outside the %d nodes", index,
             static_cast<int>(Nodes.size()));
    return nullptr;
  }
  return &Nodes[index];
}

const NODE* CNodeArray::GetNode(int index) const {
  return const_cast<CNodeArray*>(this)->GetNode(index);
}

void GraphicPointList::Add(const CBaseGraphic* graphic, const FPOINT& point) {
  if (graphic) entries_.push_back(GraphicPoint{point, graphic});
}

void GraphicPointList::Translate(const CBaseGraphic* graphic, float dx, float dy) {
  for (GraphicPoint& entry : entries_) {
    if (entry.Graphic != graphic) continue;
    entry.Point.x += dx;
    entry.Point.y += dy;
  }
}

void ARROW::Resize(CGraphic& graphic, float actualTipLength, float newActualLength) {
  const float oldActual = GetLength(graphic);
  if (oldActual != 0 && newActualLength != 0) {
    const float ratio = newActualLength / oldActual;
    Width /= ratio;
    StrokeWidth /= ratio;
  }
  InnerLength = graphic.scale != 0 ? newActualLength / graphic.scale : newActualLength;
  if (InnerLength != 0 && graphic.scale != 0)
    TipLength = actualTipLength / graphic.scale / InnerLength;
  Build(graphic);
}

LONG CGraphic::GetCopyCount(int which) {
  return which == 0 ? graphic_internals::g_copiesMade.load()
                    : graphic_internals::g_copiesSinceReset.load();
}

void CGraphic::ResetSecondCopyCount() { graphic_internals::g_copiesSinceReset = 0; }

CUpdateSuspendScope::CUpdateSuspendScope() { ++update_suspension_internals::g_suspensions; }

// Never below 0, whatever the order scopes end in.
CUpdateSuspendScope::~CUpdateSuspendScope() {
  if (update_suspension_internals::g_suspensions > 0) --update_suspension_internals::g_suspensions;
}

std::uint64_t ReadDrawCycles() {
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::chrono::steady_clock::now().time_since_epoch())
                .count();
  // 2.6 nominal cycles per nanosecond.
  return static_cast<std::uint64_t>(ns) / 5 * 13 + static_cast<std::uint64_t>(ns) % 5 * 13 / 5;
}

double DrawCyclesToMilliseconds(std::uint64_t cycles) {
  constexpr double kCyclesPerSecond = 2.6e9;
  return static_cast<double>(cycles) / kCyclesPerSecond * 1000.0;
}
