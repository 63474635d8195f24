/*
 * Outlines one graphic in place and traces the job's start and its time in milliseconds; a null
 * graphic ends the job at once.
 */
#include "effects/ParallelOutline.h"

#include <chrono>

#include "core/logs/Trace.h"
#include "geometry/outline/Outliner.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"

void CParallelOutline::Do() {
  if (!graphic) return;
  const auto started = std::chrono::steady_clock::now();
  COutliner outliner;
  // Must be set before OffsetOutline runs, which is to find the loops marked as ordered.
  graphic->AddPF5Flags(PF5_OUTLINE_LOOPS_ORDERED);
  TraceMsg("CParallelOutline(%d) start", number);
  const double local = graphic->LayoutToLocalLength(distance);
  graphic->OffsetOutline(local, flags | kOutlineDestroyInput, -1.0f, 1, 0, &outliner, 0);
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now() - started)
                           .count();
  TraceMsg("CParallelOutline(%d) exit (time %d)", number, static_cast<int>(elapsed));
}
