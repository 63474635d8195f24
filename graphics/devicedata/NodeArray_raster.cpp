// Rasterizing a node array for the raster engine: its fill (whole or by
// colour section) and its stroke into cell stores for one view, kept while
// the view stays the same, with node thinning below half a pixel on screen.
#include <algorithm>
#include <cmath>

#include <agg2/agg_conv_stroke.h>

#include "graphics/devicedata/NodeArray.h"
#include "graphics/devicedata/NodeArrayInternals.h"
#include "platform/windows/Timers.h"
#include "raster/fills/PixGenSolid.h"
#include "raster/paths/PathStorageToDevice.h"
#include "raster/paths/SubpixelCoord.h"
#include "raster/renderers/NodeStrokePath.h"
#include "raster/renderers/OutlineRasterizer.h"
#include "raster/renderers/PreparedOutlineRasterizer.h"
#include "raster/renderers/ShapeFillRenderer.h"
#include "render/DIBRenderSurface.h"
#include "render/DrawFlags.h"
#include "render/ScreenDrawingSuspension.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr DWORD kQuickBit = 0x800;

// No clamping: what the unclamped fill sends, ((x - world left) x x scale +
// origin x, device height - (y - world bottom) x y scale + origin y) in
// 1/256 pixel, with the view's scale and offset folded into one multiply
// and one add per coordinate in double precision. The view's values are
// folded once per rasterization.
struct DeviceMap {
  explicit DeviceMap(const EngineClipState& v)
      : xMul(v.xScale * 256),
        xAdd((static_cast<double>(v.origin[0]) - static_cast<double>(v.WorldLeft()) * v.xScale) *
             256),
        yMul(-v.yScale * 256),
        yAdd((static_cast<double>(v.size[1]) + static_cast<double>(v.origin[1]) +
              static_cast<double>(v.WorldBottom()) * v.yScale) *
             256) {}

  void Position(const NODE& n, std::int64_t& X, std::int64_t& Y) const {
    X = TruncToSubpixel(n.x * xMul + xAdd);
    Y = TruncToSubpixel(n.y * yMul + yAdd);
  }

  double xMul, xAdd, yMul, yAdd;
};

// Single precision, clamped to the view's clamp box.
void ClampedPosition(const EngineClipState& v, const NODE& n, int& X, int& Y) {
  const float px = static_cast<float>((n.x - v.WorldLeft()) * v.xScale) + v.origin[0];
  const float py = v.size[1] - static_cast<float>((n.y - v.WorldBottom()) * v.yScale) + v.origin[1];
  X = std::clamp(TruncToSubpixel(px * 256.0f), v.clampBox[0], v.clampBox[2]);
  Y = std::clamp(TruncToSubpixel(py * 256.0f), v.clampBox[3], v.clampBox[1]);
}

// Sends nodes [first, end) into the cells: a loop's first node is a move,
// the others lines. An open loop is left out (and counted) when skipOpen.
// Unclamped, every node keeps its device position (X, Y), the ones left
// out as well.
template <class Key>
void SendNodes(CellOutline& cells, const EngineClipState& v, std::vector<NODE>& nodes,
               std::size_t first, std::size_t end, bool clamp, bool skipOpen, int& openLoops,
               Key* key) {
  const DeviceMap map(v);
  bool skipping = false;
  for (std::size_t i = first; i < end; ++i) {
    NODE& n = nodes[i];
    if (key) key->AddNode(i, n.flags);
    const bool starts = (n.flags & NODE_START) || i == first;
    if (starts) {
      skipping = skipOpen && (n.flags & NODE_OPENLOOP);
      if (skipping) ++openLoops;
    }
    if (!clamp) map.Position(n, n.X, n.Y);
    if (skipping) continue;
    int X, Y;
    if (clamp) {
      ClampedPosition(v, n, X, Y);
    } else {
      X = static_cast<int>(n.X);
      Y = static_cast<int>(n.Y);
    }
    if (starts) {
      cells.MoveTo(X, Y);
    } else {
      cells.LineTo(X, Y);
    }
  }
}

// Node thinning: a node within half a pixel of the last node sent, in both
// directions, is left out; the last one left out is sent before the next
// move and after the last node, so every loop keeps its end.
void SendThinned(CellOutline& cells, const std::vector<NODE>& nodes, long& considered,
                 long& dropped) {
  bool haveLast = false;
  std::int64_t lastX = 0, lastY = 0;
  const NODE* pending = nullptr;
  for (const NODE& n : nodes) {
    if (n.flags & NODE_START) {
      if (pending) cells.LineTo(static_cast<int>(pending->X), static_cast<int>(pending->Y));
      pending = nullptr;
      cells.MoveTo(static_cast<int>(n.X), static_cast<int>(n.Y));
      lastX = n.X;
      lastY = n.Y;
      haveLast = true;
      continue;
    }
    ++considered;
    if (haveLast && std::llabs(n.X - lastX) < 128 && std::llabs(n.Y - lastY) < 128) {
      ++dropped;
      pending = &n;
      continue;
    }
    cells.LineTo(static_cast<int>(n.X), static_cast<int>(n.Y));
    lastX = n.X;
    lastY = n.Y;
    haveLast = true;
    pending = nullptr;
  }
  if (pending) cells.LineTo(static_cast<int>(pending->X), static_cast<int>(pending->Y));
}

bool ThinningApplies() {
  // Node thinning is for the screen: never while a layout is rendered off
  // screen into a bitmap.
  return Globals.OptimalNodes != 0 && !IsScreenDrawingSuspended();
}

// What decides which positions an unclamped fill sends, and as what, apart
// from the positions themselves: the node count, the loop starts and open
// loops, the colour sections and the sending rules in force. Two fills with
// the same key send the same moves and lines of their positions.
class FillKey {
 public:
  void Add(std::uint64_t v) { hash_ = (hash_ ^ v) * 1099511628211ull; }
  void AddNode(std::size_t index, DWORD flags) {
    if (flags & (NODE_START | NODE_OPENLOOP))
      Add((static_cast<std::uint64_t>(index) << 16) | (flags & (NODE_START | NODE_OPENLOOP)));
  }
  // Never 0, which stands for cells that cannot be moved.
  std::uint64_t Value() const { return hash_ | 1; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

void AddSendingRules(FillKey& key, const std::vector<NODE>& nodes,
                     const std::vector<NODESECTION>& sections) {
  key.Add(nodes.size());
  key.Add((ThinningApplies() ? 1u : 0u) | (Globals.FillOpenLoops == 0 ? 2u : 0u));
  for (const NODESECTION& section : sections)
    key.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(section.firstNode)) |
            (1ull << 40));
}

}  // namespace

bool CNodeArray::MoveFillCells(const EngineClipState& view) {
  // Only cells made unclamped from these nodes (the key says how they were
  // sent) can be moved, and only when they exist.
  if (MovedFillKey == 0 || Clamp || Nodes.empty()) return false;
  if (Sections.empty() ? !FillCells || FillCells->IsEmpty()
                       : !Sections.front().cells || Sections.front().cells->IsEmpty())
    return false;
  // Every node must land exactly the same whole number of pixels from where
  // it was sent: then the same moves and lines, each that many pixels away,
  // would make the same cells moved by as many pixels.
  const DeviceMap map(view);
  FillKey key;
  AddSendingRules(key, Nodes, Sections);
  std::int64_t dx = 0, dy = 0;
  bool same = true;
  for (std::size_t i = 0; i < Nodes.size(); ++i) {
    NODE& n = Nodes[i];
    std::int64_t X, Y;
    map.Position(n, X, Y);
    if (i == 0) {
      dx = X - n.X;
      dy = Y - n.Y;
      same = (dx & 255) == 0 && (dy & 255) == 0;
    } else if (X - n.X != dx || Y - n.Y != dy) {
      same = false;
    }
    n.X = X;
    n.Y = Y;
    key.AddNode(i, n.flags);
  }
  if (!same || key.Value() != MovedFillKey) return false;
  const int px = static_cast<int>(dx / 256), py = static_cast<int>(dy / 256);
  if (Sections.empty()) {
    FillCells->Shift(px, py);
  } else {
    for (NODESECTION& section : Sections)
      if (section.cells) section.cells->Shift(px, py);
  }
  return true;
}

void CNodeArray::SetClipScratchTarget(const EngineClipState& view, const RECT& device, BYTE force) {
  TargetView = view;
  TargetDeviceRect = device;
  TargetForce = force;
  TargetSet = 1;
  TransformTime = 0;
}

void CNodeArray::DrawToClipScratch(DWORD flags) {
  if (!TargetSet) return;
  if ((flags & DE_RUBBER) && (flags & kQuickBit)) return;
  DrawToClipScratchImpl(TargetView, TargetDeviceRect, TargetForce);
}

void CNodeArray::RememberDrawContext(const EngineClipState& view, const RECT& device) {
  LastView = view;
  LastDeviceRect = device;
}

void CNodeArray::DrawToClipScratchImpl(const EngineClipState& view, const RECT& device,
                                       BYTE force) {
  const DWORD start = CounterTicks();
  const int openLoopsSent = OpenLoopCount;
  OpenLoopCount = 0;
  TransformTime = 0;
  const bool changed = !SameClipState(view, LastView);
  const bool skipOpenUnclamped = Globals.FillOpenLoops == 0;
  // A view moved by whole pixels (a scroll) moves the fill's cells, when
  // every node lands that many pixels away, instead of making them again.
  bool moved = false;
  if (!Sections.empty()) {
    const bool keep =
        !force && Sections.front().cells && !Sections.front().cells->IsEmpty() && !changed;
    moved = !keep && changed && MoveFillCells(view);
    if (!keep && !moved) {
      FillKey key;
      AddSendingRules(key, Nodes, Sections);
      std::size_t sent = 0;
      for (std::size_t s = 0; s < Sections.size(); ++s) {
        CellOutline* cells = Sections[s].cells.get();
        if (!cells) continue;
        cells->Reset();
        const std::size_t first = std::min<std::size_t>(Sections[s].firstNode, Nodes.size());
        const std::size_t end =
            s + 1 < Sections.size()
                ? std::clamp<std::size_t>(Sections[s + 1].firstNode, first, Nodes.size())
                : Nodes.size();
        // The key covers every node once, in order, when the sections do.
        FillKey* keyed = first == sent ? &key : nullptr;
        SendNodes(*cells, view, Nodes, first, end, Clamp != 0, Clamp != 0 || skipOpenUnclamped,
                  OpenLoopCount, keyed);
        if (keyed) sent = end;
        // Sorted while its cells are in the cache; the fill then sweeps
        // them in order.
        cells->Cells();
      }
      MovedFillKey = !Clamp && sent == Nodes.size() ? key.Value() : 0;
    }
  } else if (FillCells) {
    const bool keep = !force && !FillCells->IsEmpty() && !changed;
    moved = !keep && changed && MoveFillCells(view);
    if (!keep && !moved) {
      FillCells->Reset();
      MovedFillKey = 0;
      if (Clamp) {
        SendNodes<FillKey>(*FillCells, view, Nodes, 0, Nodes.size(), true, true, OpenLoopCount,
                           nullptr);
      } else {
        DWORD combined = 0;
        const DeviceMap map(view);
        FillKey key;
        AddSendingRules(key, Nodes, Sections);
        for (std::size_t i = 0; i < Nodes.size(); ++i) {
          NODE& n = Nodes[i];
          map.Position(n, n.X, n.Y);
          combined |= n.flags;
          key.AddNode(i, n.flags);
        }
        MovedFillKey = key.Value();
        if (combined & NODE_OPENLOOP) {
          SendNodes<FillKey>(*FillCells, view, Nodes, 0, Nodes.size(), false, skipOpenUnclamped,
                             OpenLoopCount, nullptr);
        } else if (ThinningApplies()) {
          SendThinned(*FillCells, Nodes, g_NodeArrayCounters.fillConsidered,
                      g_NodeArrayCounters.fillDropped);
        } else {
          for (std::size_t i = 0; i < Nodes.size(); ++i) {
            const NODE& n = Nodes[i];
            if ((n.flags & NODE_START) || i == 0) {
              FillCells->MoveTo(static_cast<int>(n.X), static_cast<int>(n.Y));
            } else {
              FillCells->LineTo(static_cast<int>(n.X), static_cast<int>(n.Y));
            }
          }
        }
      }
      FillCells->Cells();
    }
  }

  if (StrokeCells) {
    // The stroke cells are kept like the fill cells while the view stays
    // the same; without a stroke they are emptied.
    const bool keep = DrawStroke && !force && !StrokeCells->IsEmpty() && !changed;
    if (!keep) {
      StrokeCells->Reset();
      if (DrawStroke) {
        if (!StrokeNodes.empty() && ThinningApplies()) {
          const DeviceMap map(view);
          for (NODE& n : StrokeNodes) map.Position(n, n.X, n.Y);
          SendThinned(*StrokeCells, StrokeNodes, g_NodeArrayCounters.strokeConsidered,
                      g_NodeArrayCounters.strokeDropped);
        } else {
          agg::path_storage path = StrokePath;
          const double xs = view.worldWidth != 0 ? view.size[0] / view.worldWidth : 0;
          const double ys = view.worldHeight != 0 ? view.size[1] / view.worldHeight : 0;
          for (unsigned i = 0; i < path.total_vertices(); ++i) {
            double x, y;
            unsigned cmd = path.vertex(i, &x, &y);
            if (!agg::is_vertex(cmd)) continue;
            path.modify_vertex(i, (x - view.WorldLeft()) * xs + view.origin[0],
                               view.size[1] - (y - view.WorldBottom()) * ys + view.origin[1]);
          }
          agg::conv_stroke<agg::path_storage> stroke(path);
          stroke.line_join(static_cast<agg::line_join_e>(LineJoin));
          stroke.line_cap(static_cast<agg::line_cap_e>(LineCap));
          stroke.width(std::max(StrokeDeviceWidth, 0.7f));
          stroke.rewind(0);
          double x, y;
          double lastX = -10000, lastY = -10000, startX = 0, startY = 0;
          bool pending = false;
          double pendingX = 0, pendingY = 0;
          for (unsigned cmd = stroke.vertex(&x, &y); !agg::is_stop(cmd);
               cmd = stroke.vertex(&x, &y)) {
            if (agg::is_move_to(cmd)) {
              if (pending)
                StrokeCells->LineTo(TruncToSubpixel(pendingX * 256),
                                    TruncToSubpixel(pendingY * 256));
              pending = false;
              StrokeCells->MoveTo(TruncToSubpixel(x * 256), TruncToSubpixel(y * 256));
              startX = lastX = x;
              startY = lastY = y;
            } else if (agg::is_line_to(cmd)) {
              ++g_NodeArrayCounters.strokeConsidered;
              if (std::fabs(x - lastX) < 0.5 && std::fabs(y - lastY) < 0.5) {
                ++g_NodeArrayCounters.strokeDropped;
                pending = true;
                pendingX = x;
                pendingY = y;
              } else {
                StrokeCells->LineTo(TruncToSubpixel(x * 256), TruncToSubpixel(y * 256));
                lastX = x;
                lastY = y;
                pending = false;
              }
            } else if (agg::is_end_poly(cmd) && agg::is_closed(cmd)) {
              StrokeCells->LineTo(TruncToSubpixel(startX * 256), TruncToSubpixel(startY * 256));
            }
          }
        }
      }
    }
  }

  if (moved) OpenLoopCount = openLoopsSent;
  RememberDrawContext(view, device);
  Copied = 0;
  g_NodeArrayCounters.drawMs += static_cast<long>(CounterTicks() - start);
}

void CNodeArray::MarkClosedLoops() {
  NODE* start = nullptr;
  for (NODE& n : Nodes) {
    if (n.flags & NODE_START) {
      n.flags &= ~NODE_CLOSEDLOOP;
      start = &n;
    }
    if ((n.flags & NODE_END) && start && n.x == start->x && n.y == start->y) {
      start->flags |= NODE_CLOSEDLOOP;
    }
  }
}

void CNodeArray::BuildAggPath(bool leaveOut) {
  if (leaveOut) MarkClosedLoops();
  StrokePath.remove_all();
  bool skipping = false;
  double startX = 0, startY = 0;
  for (const NODE& n : Nodes) {
    if (n.flags & NODE_START) {
      startX = n.x;
      startY = n.y;
      skipping = leaveOut && (n.flags & NODE_CLOSEDLOOP);
      if (!skipping) StrokePath.move_to(n.x, n.y);
    } else if (!skipping && (n.flags & NODE_LINE)) {
      StrokePath.line_to(n.x, n.y);
      if ((n.flags & NODE_END) && n.x == startX && n.y == startY) {
        StrokePath.end_poly(agg::path_flags_close |
                            ((n.flags & NODE_CW) ? agg::path_flags_cw : agg::path_flags_ccw));
      }
    }
  }
}

void CNodeArray::BuildStrokePath(bool openLoopsOnly) { BuildNodeStrokePath(*this, openLoopsOnly); }

void CNodeArray::RenderStroke(COLORREF colour, CDIBRenderSurface& surface,
                              const EngineClipState& view, float width) {
  agg::rendering_buffer rows;
  if (!AttachSurfaceRows(rows, surface)) return;
  BuildAggPath(false);
  agg::path_storage path = StrokePath;
  TransformPathStorageToDevice(path, view, 0);
  agg::conv_stroke<agg::path_storage> stroke(path);
  stroke.width(width);
  CellOutline outline;
  stroke.rewind(0);
  double x, y, startX = 0, startY = 0;
  for (unsigned cmd = stroke.vertex(&x, &y); !agg::is_stop(cmd); cmd = stroke.vertex(&x, &y)) {
    if (agg::is_move_to(cmd)) {
      outline.MoveTo(TruncToSubpixel(x * 256), TruncToSubpixel(y * 256));
      startX = x;
      startY = y;
    } else if (agg::is_line_to(cmd)) {
      outline.LineTo(TruncToSubpixel(x * 256), TruncToSubpixel(y * 256));
    } else if (agg::is_end_poly(cmd) && agg::is_closed(cmd)) {
      outline.LineTo(TruncToSubpixel(startX * 256), TruncToSubpixel(startY * 256));
    }
  }
  if (outline.IsEmpty()) return;
  PreparedOutlineRasterizer rasterizer(outline);
  rasterizer.SetNonZero(true);
  rasterizer.SetGamma(DefaultCoverageGamma);
  PixGenSolid<> fill;
  fill.SetFillColour(EnginePixel{static_cast<std::uint8_t>((colour >> 16) & 0xFF),
                                 static_cast<std::uint8_t>((colour >> 8) & 0xFF),
                                 static_cast<std::uint8_t>(colour & 0xFF), 255});
  const ShapeClipBox box =
      MakeShapeClipBox(rows, view.clip[0], view.clip[1], view.clip[2], view.clip[3]);
  shapefill::Sweep<PixFmtLerp>(rasterizer, fill, box);
}
