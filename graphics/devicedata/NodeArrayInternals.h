// Helpers shared by the node array's own files: the bounds rectangle grown
// point by point from the inverted start the node array uses (left and
// bottom +1e7, right and top -1e7), in double precision and stored as
// floats, and the walk over the vertices of a stroke path.
#pragma once

#include <algorithm>

#include <agg2/agg_path_storage.h>

#include "geometry/frect.h"
#include "platform/windows/Timers.h"
#include "services/settings/GlobalSettings.h"

// The tick count for the timing display's counters (g_NodeArrayCounters'
// milliseconds), read only while the display is on ("Globals.ShowTimer"):
// a paint reads them around every graphic's transform and rasterization,
// and the clock would otherwise be read several times a graphic for
// figures nothing shows. 0 while it is off, so that nothing is added.
inline DWORD CounterTicks() { return Globals.ShowTimer ? GetTickCount() : 0; }

struct NodeBoundsBuilder {
  double l = 1e7, t = -1e7, r = -1e7, b = 1e7;
  void Add(double x, double y) {
    l = std::min(l, x);
    r = std::max(r, x);
    b = std::min(b, y);
    t = std::max(t, y);
  }
  FRECT Rect() const {
    FRECT out;
    out.left = static_cast<float>(l);
    out.top = static_cast<float>(t);
    out.right = static_cast<float>(r);
    out.bottom = static_cast<float>(b);
    return out;
  }
};

// Moves every vertex of the path, from the first until a stop command,
// through step (x, y); commands without a point are left as they are.
template <class Step>
void MovePathVertices(agg::path_storage& path, Step step) {
  for (unsigned i = 0; i < path.total_vertices(); ++i) {
    double x, y;
    const unsigned cmd = path.vertex(i, &x, &y);
    if (agg::is_stop(cmd)) break;
    if (!agg::is_vertex(cmd)) continue;
    step(x, y);
    path.modify_vertex(i, x, y);
  }
}
