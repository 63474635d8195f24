/*
 * Turns a graphic's generated nodes into AGG paths in cache pixels. A build resets the store, then
 * walks the node list once: a start node opens a path, line nodes extend it, and an end node
 * settles whether the loop is closed or open. Markers, colours and path starts grow together, one
 * entry per path, while a closed flag is added only when a loop ends. AddPaths picks a path by its
 * index into these vectors, so a new path must extend them together.
 */
#include "raster/pixelcache/AGGPathStore.h"

#include "core/logs/Trace.h"
#include "geometry/list.h"
#include "geometry/vec.h"
#include "graphics/Graphic.h"
#include "graphics/devicedata/GenNode.h"
#include "raster/pixelcache/ClipMapping.h"
#include "services/settings/GlobalSettings.h"

namespace {
const agg::rgba kBlue{1, 0, 0, 1};  // (blue, green, red): shows blue
const agg::rgba kRed{0, 0, 1, 1};   // shows red
const agg::rgba kBlack{0, 0, 0, 1};
}  // namespace

agg::rgba StoreColour(COLORREF colour) {
  return agg::rgba(GetBValue(colour) / 255.0, GetGValue(colour) / 255.0, GetRValue(colour) / 255.0,
                   1.0);
}

void AGGPathStore::Reset(const CColor6& stroke) {
  defaultColour = stroke.value.model != 0 ? StoreColour(stroke.ToCOLORREF()) : kBlack;
  vertices.remove_all();
  iterator = 0;
  markers.clear();
  colours.clear();
  closedFlags.clear();
  pathStarts.clear();
}

void AGGPathStore::NewPath(bool clockwise, std::optional<COLORREF> colour) {
  const unsigned start = vertices.start_new_path();
  pathStarts.push_back(static_cast<std::int32_t>(start));
  markers.push_back(clockwise ? kBlue : kRed);
  if (colour) {
    TraceMsg("OVE NewPath: color = 0x%X", static_cast<unsigned>(*colour));
    hasNodeColours = 1;
    colours.push_back(StoreColour(*colour));
  } else {
    colours.push_back(defaultColour);
  }
}

void AGGPathStore::BuildFromNodes(CGraphic& graphic, const pixelcache::ClipMapping& mapping) {
  Reset(graphic.GetStrokeColor());
  lastClosed = 1;
  if (!graphic.PLNodes) return;
  FPOINT loopStart;
  bool inLoop = false;
  for (void* item = graphic.PLNodes->GetFirst(); item; item = graphic.PLNodes->GetNext(item)) {
    const auto& node = *static_cast<const GENNODE*>(item);
    const DWORD f = node.flags;
    if (f == 0) continue;
    if (!(f & (VT_START | VT_LINE))) continue;
    const FPOINT p = mapping.Map(graphic.LocalToLayoutPoint(node.pt.x, node.pt.y));
    if (f & VT_START) {
      loopStart = p;
      inLoop = true;
      std::optional<COLORREF> colour;
      if (f & VT_NEWCOLOR) colour = static_cast<COLORREF>(node.color);
      NewPath((f & VT_CW) != 0, colour);
      vertices.move_to(p.x, p.y);
      continue;
    }
    if (!inLoop) continue;  // a line before any start has no path
    vertices.line_to(p.x, p.y);
    if (!(f & VT_END)) continue;
    // The compare is exact: equal node points go through the same mapping and give equal results,
    // so a loop that returns to its start needs no tolerance.
    if (!(p.x == loopStart.x && p.y == loopStart.y)) {
      const int closed = Globals.FillOpenLoops ? 1 : 0;
      closedFlags.push_back(closed);
      lastClosed = static_cast<BYTE>(closed);
      // Black replaces the orientation marker and makes IsOpen answer true. With FillOpenLoops set
      // the flag above is 1, so such a path is both open and fillable.
      markers.back() = kBlack;
    } else {
      vertices.end_poly(agg::path_flags_close | agg::path_flags_cw);
      closedFlags.push_back(1);
      lastClosed = 1;
    }
  }
}

void AGGPathStore::Translate(double dx, double dy, int index) {
  if (index < 0) {
    vertices.translate_all_paths(dx, dy);
    return;
  }
  if (index < PathCount())
    vertices.translate(dx, dy, static_cast<unsigned>(pathStarts[static_cast<std::size_t>(index)]));
}
