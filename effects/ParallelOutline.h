// CParallelOutline: the parallel job that replaces one graphic's vectors by
// their outline at a distance given in layout units. Each job outlines
// with an outliner of its own and leaves "Globals.RoundPointyThreshold"
// alone, so that jobs of one list never share outline state.
#pragma once

#include "core/jobs/ParallelOp.h"
#include "platform/windows/WinTypes.h"

class CGraphic;

class CParallelOutline : public CParallelOp {
 public:
  CParallelOutline(CGraphic* graphic, float distance, DWORD flags)
      : graphic(graphic), distance(distance), flags(flags) {}

  // Outlines the graphic (CGraphic::OffsetOutline with the flags and
  // bounds recomputed); the graphic is marked as having its loops in order
  // already, so that the outline leaves them as they are.
  void Do() override;

  CGraphic* graphic;  // not owned
  float distance;     // layout units
  DWORD flags;        // outline flags
};
