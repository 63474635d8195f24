/*
 * Turns a node array's path into stroke outline nodes by running it through AGG's stroke
 * converter. BuildAggPath comes first because StrokePath is the converter's input; none of the
 * early returns after it reaches the code that refills StrokeNodes.
 */
#include "raster/renderers/NodeStrokePath.h"

#include <agg2/agg_conv_stroke.h>

#include "services/settings/GlobalSettings.h"
#include "core/logs/Trace.h"
#include "graphics/devicedata/NodeArray.h"
#include "raster/ExportRendering.h"
#include "render/ScreenDrawingSuspension.h"

void BuildNodeStrokePath(CNodeArray& a, bool openLoopsOnly) {
  a.BuildAggPath(openLoopsOnly);
  if (openLoopsOnly) return;
  if (Globals.OptimalNodes == 0) return;
  if (GetExportRendering() && IsScreenDrawingSuspended()) return;

  a.StrokeNodes.clear();
  // Five nodes per path vertex is only a reservation; the list still grows when joins or caps need
  // more.
  a.StrokeNodes.reserve(a.StrokePath.total_vertices() * 5);
  agg::path_storage copy = a.StrokePath;
  agg::conv_stroke<agg::path_storage> stroke(copy);
  stroke.width(a.StrokeWidth);
  stroke.line_join(static_cast<agg::line_join_e>(a.LineJoin));
  stroke.line_cap(static_cast<agg::line_cap_e>(a.LineCap));
  stroke.rewind(0);
  double x, y, startX = 0, startY = 0;
  for (unsigned cmd = stroke.vertex(&x, &y); !agg::is_stop(cmd); cmd = stroke.vertex(&x, &y)) {
    if (agg::is_move_to(cmd)) {
      a.StrokeNodes.emplace_back(x, y, NODE_START);
      startX = x;
      startY = y;
    } else if (agg::is_line_to(cmd)) {
      a.StrokeNodes.emplace_back(x, y, NODE_LINE);
    } else if (agg::is_end_poly(cmd) && agg::is_closed(cmd)) {
      // AGG's closing command carries no point, so a line back to the last move-to closes the
      // loop.
      a.StrokeNodes.emplace_back(startX, startY, NODE_LINE);
    }
  }
  TraceMsg("** STROKE created: original path %d nodes, stroke path %d nodes",
           static_cast<int>(a.StrokePath.total_vertices()), static_cast<int>(a.StrokeNodes.size()));
}
