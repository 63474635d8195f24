// Device node and editor drawing helpers that the regeneration and the
// interactive tools share: the device mapping of a node, the nodes of a
// Bezier, the transformed box of a graphic on its editor window and the
// move that puts one of its points on a layout point.
#include <algorithm>
#include <vector>

#include "geometry/GeometrySettings.h"
#include "geometry/curves/bez.h"
#include "geometry/device/RealWnd.h"
#include "geometry/vec.h"
#include "graphics/Graphic.h"
#include "graphics/devicedata/GenNode.h"
#include "platform/gdi/GdiTypes.h"
#include "render/device/DeviceNodePlacer.h"
#include "render/partdraw.h"

GENNODE* CGraphic::MapVecToDevice(GENNODE* node, const FPOINT& point) {
  if (!node) return node;
  node->pt = point;
  CDeviceNodePlacer(*this, GetDrawingWindow(*this)).Place(*node);
  return node;
}

void CGraphic::AddBezierNodes(const FPOINT& start, const VEC& element, GENNODE** outLastNode,
                              int bezierMode) {
  if (!PLNodes) return;
  const CRealWnd* window = GetDrawingWindow(*this);
  const CDeviceNodePlacer placer(*this, window);
  auto append = [&](DWORD flags, const FPOINT& pt) {
    GENNODE node;
    node.flags = flags;
    node.pt = pt;
    placer.Place(node);
    return PLNodes->AddTail(&node);
  };
  const DWORD trueFlags = (element.flags & ~VT_END) | VT_EMF_BEZIER;
  GENNODE* last = append(trueFlags, element.GetCP1());
  last = append(trueFlags, element.GetCP2());
  last = append(trueFlags | (element.flags & VT_END), element.end);
  const BEZ curve = BEZ::FromVec(start, element);
  int n = bezierMode;
  if (n == 0) {
    const double deviceScale = IsOptimizedRendering() && window ? scale * window->GetXScale() : 0.0;
    n = curve.ChordCount(GetBezMaxChords(), deviceScale);
  }
  // The flattened points in a buffer kept for the thread, rather than one
  // allocated for every curve of every regeneration.
  thread_local std::vector<FPOINT> points;
  points.resize(static_cast<std::size_t>(std::max(n, 1)) + 1);
  const int count = curve.Flatten(n, points.data());
  // The last flattened point lies exactly on the element's end.
  if (count > 0) points[static_cast<std::size_t>(count - 1)] = element.end;
  const DWORD flatFlags = (element.flags & ~(VT_BEZIER | VT_END)) | VT_EMF_BEZIER | VT_LINE;
  for (int i = 1; i < count; ++i) last = append(flatFlags, points[static_cast<std::size_t>(i)]);
  if (outLastNode) *outLastNode = last;
}
