// Functions of the graphics code that only the tests call: the program never
// needs them, so they are defined here rather than in its libraries.

#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/records/Arrow.h"
#include "graphics/stores/GraphicPointList.h"
#include "graphics/stores/GraphicStore.h"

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

int CGraphicStore::GetCount(DWORD key) const {
  const auto it = counts_.find(key);
  return it == counts_.end() ? 0 : it->second;
}

void ARROW::Resize(CGraphic& graphic, float actualTipLength, float newActualLength) {
  const float oldActual = GetLength(graphic);
  if (oldActual != 0 && newActualLength != 0) {
    const float ratio = newActualLength / oldActual;
    Width /= ratio;
    StrokeWidth /= ratio;
  }
  SetLength(graphic, newActualLength);
  if (InnerLength != 0 && graphic.scale != 0)
    TipLength = actualTipLength / graphic.scale / InnerLength;
  Build(graphic);
}
