// The path cache of a graphic: the flattened path and the prepared
// sub-paths that the raster engine keeps between two draws, and the device
// path of the GDI drawing (the drawable generated nodes as PolyDraw points).
// It is emptied whenever the vector path changes and never copied: a copy
// of a graphic gets a new, empty one.
#pragma once

#include <vector>

#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "geometry/vec.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"
#include "raster/paths/DevicePathCache.h"

struct PATHCACHE {
  // The points of one prepared sub-path; the raster engine fills them.
  struct SubPath {
    std::vector<FPOINT> Points;
  };

  // Empty, with the rebuild flag set.
  PATHCACHE() = default;
  // Back to the state after construction; nothing written when it is in
  // that state already (the raster engine clears it at every regeneration).
  void Clear() {
    if (!IsClear()) *this = PATHCACHE();
  }
  static bool Zero(const FRECT& r) {
    return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0;
  }
  // In the state after construction (storage aside; the cut's settings
  // count only with its nodes).
  bool IsClear() const {
    return Points.empty() && SubPaths[0].Points.empty() && SubPaths[1].Points.empty() &&
           SubPaths[2].Points.empty() && Flag == 1 && Zero(Rect1) && Zero(Rect2) &&
           DevPoints.empty() && DevTypes.empty() && DevLoopStarts.empty() && DevOrigin.x == 0 &&
           DevOrigin.y == 0 && Device.Size() == 0 && !Device.IsValid() && DeviceFromNodes == 0 &&
           DevInClient == 0 && Cut.Nodes == -1 && Cut.Vectors.empty();
  }

  std::vector<FPOINT> Points;
  SubPath SubPaths[3];
  BYTE Flag = 1;  // 1: to be rebuilt at the next draw
  FRECT Rect1;
  FRECT Rect2;

  // The device path: one PolyDraw point and type per drawable generated
  // node (loop starts, lines, true Bezier points), relative to `DevOrigin`;
  // `DevLoopStarts` holds the index of every loop's first point.
  std::vector<POINT> DevPoints;
  std::vector<BYTE> DevTypes;
  std::vector<int> DevLoopStarts;
  POINT DevOrigin{0, 0};
  // The same device path as the hit tests read it (point inside, point near
  // the edge), with each node's layout point and loop direction; valid once
  // a rebuild from the generated nodes has filled it. A rebuild only marks
  // it (`DeviceFromNodes`): the first hit test after it builds it from the
  // nodes (CGraphic::HitTestPath), so that a draw that no hit test follows
  // does not copy every node twice.
  DevicePathCache Device;
  // 1: `Device` is still to be built from the generated nodes as they are
  // now. Whatever changes the nodes without rebuilding the path builds it
  // first (CGraphic::SettleHitTestPath), or empties it.
  BYTE DeviceFromNodes = 0;
  // Whether the graphic's effect bounds met the editor's client rectangle
  // at the last draw.
  BYTE DevInClient = 0;

  // What the generated nodes were last cut from (the vector elements, byte
  // for byte, and the cut's settings) and how many nodes the cut gave, so
  // that a regeneration of the same elements with the same settings (a
  // graphic moved, turned or only marked for regeneration) places those
  // nodes again instead of cutting the curves again. Nodes -1: none kept;
  // a change of the node list changes their number, which then differs.
  struct NodeCut {
    std::vector<VEC> Vectors;
    float Step = 0;
    float ChordLength = 0;
    int BezierMode = 0;
    double CurveScale = 0;
    double AngleSpan = 0;
    int MaxChords = 0;
    double Tangency = 0;  // of the loop directions worked out first
    int Nodes = -1;
    bool SameSettings(const NodeCut& other) const {
      return Step == other.Step && ChordLength == other.ChordLength &&
             BezierMode == other.BezierMode && CurveScale == other.CurveScale &&
             AngleSpan == other.AngleSpan && MaxChords == other.MaxChords &&
             Tangency == other.Tangency;
    }
  };
  NodeCut Cut;

  // Empties the device path and keeps room for the points.
  void ResetDevicePath(std::size_t room) {
    ResetDevicePoints(room);
    Device.Reset(room);
  }
  // Empties the PolyDraw points and leaves the hit tests' path to be built
  // from the nodes at its first use.
  void ResetDevicePoints(std::size_t room) {
    DevPoints.clear();
    DevTypes.clear();
    DevLoopStarts.clear();
    DevPoints.reserve(room);
    DevTypes.reserve(room);
    DeviceFromNodes = 0;
  }
  void AddDevicePoint(const POINT& p, BYTE type) {
    if ((type & ~PT_CLOSEFIGURE) == PT_MOVETO)
      DevLoopStarts.push_back(static_cast<int>(DevPoints.size()));
    DevPoints.push_back(p);
    DevTypes.push_back(type);
  }
};
