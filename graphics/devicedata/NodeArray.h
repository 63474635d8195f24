// The node array of a graphic (or of a letter): its outlines flattened into
// straight lines and carried through the graphic's placement into layout
// units, kept for the raster engine. The engine fills it once from the
// vector list, then moves it with every change of placement (undo the old
// placement, apply the new one) instead of rebuilding it, rasterizes it for
// the current view into cell caches that it reuses while the view stays
// the same, and asks it for bounds, hit tests, inside tests and regions.
//
// Ownership: a graphic owns its node array through a pointer and deletes it
// with itself. The array owns its cell stores, its colour sections' cell
// stores, its snapshot and the cached vector list. It has no virtual
// operations and belongs to the user-interface thread.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <agg2/agg_path_storage.h>

#include "geometry/frect.h"
#include "geometry/vec.h"
#include "graphics/devicedata/NODE.h"
#include "graphics/devicedata/PLACEMENT.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"
#include "raster/renderers/CellOutline.h"
#include "raster/EngineClipState.h"

class CBaseGraphic;
struct CScreenNodeArray;
class CDIBRenderSurface;
class CRealWnd;
class VECLIST;

// One colour section: its nodes run from its first node to the next
// section's first node (the last one to the end of the array) and are
// rasterized into the section's own cell store.
struct NODESECTION {
  std::unique_ptr<CellOutline> cells;  // null when it could not be allocated
  DWORD colour = 0;
  int firstNode = 0;
  DWORD reserved = 0;
};

// Program-wide counters for the engine's timing display. They only grow;
// the display reads and resets them.
struct NODEARRAYCOUNTERS {
  long applyMs = 0;         // in ApplyTransform
  long deApplyMs = 0;       // in DeApplyTransform
  long drawMs = 0;          // in DrawToClipScratchImpl
  long reTransformMs = 0;   // in ReTransform
  long fillConsidered = 0;  // fill lines looked at by node thinning
  long fillDropped = 0;     // and left out
  long strokeConsidered = 0;
  long strokeDropped = 0;
  long cellStoreFailures = 0;  // cell stores that could not be allocated
};
extern NODEARRAYCOUNTERS g_NodeArrayCounters;

// On at start. While it is off, node arrays neither take snapshots nor free
// them (the icon renderer turns it off while it renders).
extern bool g_bKeepNodeSnapshots;

class CNodeArray {
 public:
  // Empty, default placement, zero bounds, fresh empty cell stores.
  CNodeArray();
  CNodeArray(const CNodeArray&) = delete;
  CNodeArray& operator=(const CNodeArray&) = delete;
  ~CNodeArray();

  // ---- Contents.
  // Takes the other array's nodes, placement, bounds, stroke path, clamp
  // and target flags, target force and open loop count, and marks itself
  // copied. Starts with empty cell stores, no sections, no stroke outline,
  // no snapshot, zero stroke settings, cleared views and rectangles.
  void CopyFrom(const CNodeArray& other);
  // This array as CopyFrom of itself into a fresh array would leave it:
  // the values CopyFrom takes stay, everything else is as a new array has
  // it (empty cell stores, no sections, stroke outline, snapshot or cached
  // vectors, zero stroke settings and times, cleared views and
  // rectangles), marked copied. For a graphic that takes over the array of
  // one it is moved from.
  void RestartAsCopy();
  // Empties the nodes and the stroke path. With the flag, frees the cached
  // vector list and, while snapshots are kept, the snapshot. Bounds,
  // sections and caches stay.
  void Reset(bool freeSnapshot);
  // Appends a copy and returns the stored node; frees the snapshot while
  // snapshots are kept.
  NODE& AddNode(const NODE& node);
  // The nodes become a copy of the other array's; nothing else changes.
  void AssignNodes(const CNodeArray& other);
  // Flattens a vector list into nodes: loops from VT_START elements, arcs
  // cut by ARCPOLY, Beziers into at most "Globals.BezChords" chords; a
  // loop that ends away from its start gets NODE_OPENLOOP on its first
  // node. An element with both VT_START and VT_END adds nothing. With reset,
  // Reset(true) first. Returns the node count.
  int BuildFromVecList(VECLIST& vectors, bool reset);
  // While snapshots are kept: copies the nodes into the snapshot and
  // returns their count; 0 otherwise.
  int SnapshotNodes();
  // The node at the index, or null (with a trace line) outside the nodes.
  // Only the tests call it; defined in tests/support/probes.
  NODE* GetNode(int index);
  // Only the tests call it; defined in tests/support/probes.
  const NODE* GetNode(int index) const;

  // ---- Placement. The flags are the draw-engine flags of the request;
  // DE_RUBBER with 0x800 is quick mode, which moves only the bounds.
  // Applies the placement (prepared first, in place) to the nodes, stroke
  // outline nodes and stroke path; with store it becomes the array's
  // placement, with computeBounds the bounds are recomputed.
  void ApplyTransform(PLACEMENT& placement, bool store, bool computeBounds, DWORD flags);
  // Undoes the placement; the bounds are recomputed only in quick mode and
  // no placement is stored.
  void DeApplyTransform(PLACEMENT placement, DWORD flags);
  // Carries the nodes from the stored placement to the given one, when the
  // two differ. Always false; false at once without nodes.
  bool ReTransform(PLACEMENT& placement, DWORD flags);
  // ReTransform to the graphic's placement.
  bool SetTransformFromGraphic(const CBaseGraphic& graphic, DWORD flags);
  // The forward steps on a vector of nodes. Without angles the bounds (when
  // wanted) are computed in the same pass and the result is true; else
  // false and the bounds are untouched.
  bool TransformNodes(std::vector<NODE>& nodes, const PLACEMENT& placement, FRECT& bounds,
                      bool computeBounds) const;
  // The inverse steps of an inverted placement on a vector of nodes.
  void UnTransformNodes(std::vector<NODE>& nodes, const PLACEMENT& inverse) const;

  // ---- Bounds and geometry (layout units, y up).
  // Recomputes the bounds from the nodes; without nodes they stay.
  FRECT& CalcBounds();
  // The bounds under the stored placement's scale and position alone; the
  // array's own bounds do not change.
  FRECT CalcBoundsWithoutRotation() const;
  // The rectangle covering every node; all zero without nodes.
  FRECT& GetBounds(FRECT& out) const;
  // True when an edge passes within the tolerance of the point (the gap
  // between one loop's last node and the next loop's first is no edge); the
  // least distance found goes to distance when given.
  bool HitTestEdge(const FPOINT& p, float tolerance, double* distance = nullptr) const;
  // The inside test: one parity over all loops, and true at once after a
  // clockwise loop that leaves the parity odd.
  bool ContainsPoint(double px, double py) const;
  // The nodes as window pixels of the mapping, one polygon per loop,
  // filled alternately; null without nodes.
  HRGN ToRegion(const CRealWnd& mapping) const;
  // Moves nodes that turn less than maxTurn a third of the way toward the
  // chord of their neighbours, in passes, until they drifted maxDrift from
  // where they started. NODE_KEEP nodes stay.
  void SmoothNodes(double maxTurn, int passes, float maxDrift);

  // ---- Paths.
  // Sets NODE_CLOSEDLOOP on the first node of every loop whose NODE_END
  // node lies exactly on it, and clears it on the others.
  void MarkClosedLoops();
  // The stroke path from the nodes: a move at each loop start, a line per
  // line node, the polygon closed (with its direction) at an end node on
  // the start. With leaveOut, loops that end on their start are left out.
  void BuildAggPath(bool leaveOut);
  // The stroke path, and (unless openLoopsOnly, with node thinning on) the
  // stroke outline nodes.
  void BuildStrokePath(bool openLoopsOnly);

  // ---- Rasterization for the raster engine.
  // Draws the stroke of the nodes, width device pixels wide (AGG's miter
  // join and butt cap), straight into the surface in the colour (a colour
  // reference with red in bits 0-7, drawn opaque and blended by coverage),
  // through the view and inside its clip rectangle. The path is rebuilt
  // first; the prepared cells are left as they are.
  void RenderStroke(COLORREF colour, CDIBRenderSurface& surface, const EngineClipState& view,
                    float width);
  void InitCaches();
  // Frees the cell stores, the sections and (while snapshots are kept) the
  // snapshot.
  void FreeCaches();
  void ClearSections();
  void SetClipScratchTarget(const EngineClipState& view, const RECT& device, BYTE force);
  // Rasterizes at the target, unless no target is set or the flags are
  // quick mode.
  void DrawToClipScratch(DWORD flags);
  // Rasterizes the nodes (or each section) into the fill cells and the
  // stroke into the stroke cells for the view; cells of an unchanged view
  // are kept unless force.
  void DrawToClipScratchImpl(const EngineClipState& view, const RECT& device, BYTE force);
  // When every node lands the same whole number of pixels away in the view
  // as at the last unclamped fill, and the fill would send the same moves
  // and lines: moves the fill's cells (or each section's) by those pixels,
  // the same cells as made again, and answers true. The nodes' device
  // positions are those of the view afterwards, either way.
  bool MoveFillCells(const EngineClipState& view);
  void RememberDrawContext(const EngineClipState& view, const RECT& device);

  std::vector<NODE> Nodes;
  PLACEMENT Placement;
  FRECT Bounds;
  agg::path_storage StrokePath;
  std::vector<NODE> StrokeNodes;  // stroke outline, layout units
  float StrokeDeviceWidth = 0;
  float StrokeWidth = 0;
  BYTE DrawStroke = 0;
  int LineJoin = 0;  // AGG: 0 miter, 2 round, 3 bevel
  int LineCap = 0;   // AGG: 0 butt, 1 square, 2 round
  std::vector<NODESECTION> Sections;
  std::unique_ptr<NODE[]> Snapshot;
  int SnapshotCount = 0;
  int TransformTime = 0;  // 0: not measured
  int OpenLoopCount = 0;
  std::unique_ptr<CellOutline> FillCells;    // null when not allocated
  std::unique_ptr<CellOutline> StrokeCells;  // null when not allocated
  RECT LastDeviceRect{0, 0, 0, 0};
  EngineClipState LastView;
  BYTE Copied = 0;
  BYTE Clamp = 0;
  BYTE TargetSet = 0;
  EngineClipState TargetView;
  RECT TargetDeviceRect{0, 0, 0, 0};
  BYTE TargetForce = 0;

  VECLIST* CachedVectors = nullptr;  // owned
  LONG RenderTime = 0;               // milliseconds of the last render
  BYTE Invalid = 0;                  // 1: rebuild before the next render
  // Device pixels per graphic unit the curves were cut for at the last
  // regeneration; 0 when none was made or the counts did not follow it.
  double CurveScale = 0;
  // How the fill cells were last sent unclamped (the sending key), 0 when
  // they cannot be moved by MoveFillCells: nothing sent, or the nodes were
  // replaced since (their device positions are no longer those sent).
  std::uint64_t MovedFillKey = 0;

  // ---- The screen's own array. The raster engine's screen draws cut the
  // curves by the screen's chord error into an array of their own, kept
  // beside the nodes that geometry reads (bounds, regions, hit tests, the
  // LED tools) so that those never see the screen's chords. Only the raster
  // engine's screen drawing reads it (through ScreenDrawNodes). These fields
  // come last, and what only a screen array needs lives in the screen
  // array's own record, so that the draws that never make one (under
  // "Globals.OptimizedRendering", printing, exports) read every other field
  // where it was before the screen array existed.
  // Counts every change of the nodes' content (not of their placement): a
  // screen array cut from another count is out of date.
  std::uint64_t Revision = 0;
  std::unique_ptr<CScreenNodeArray> Screen;  // null until a screen draw makes it
  // The screen array, made (empty) on first use.
  CScreenNodeArray& ScreenArray();
  // Whether the screen array holds nodes cut from the nodes as they are.
  bool HasCurrentScreenArray() const;
};

// A screen array: the nodes of a screen draw, with what tells whether they
// still follow the array they were cut from.
struct CScreenNodeArray : CNodeArray {
  // The Revision of the array it was cut from, at the cut.
  std::uint64_t SourceRevision = 0;
  // 1 when it was cut from vectors that changed after the array it belongs
  // to was made (a screen draw of a graphic marked for regeneration cuts
  // only the screen's chords); that array is made again before geometry
  // next reads it.
  BYTE AheadOfSource = 0;

  // What the chords were last cut from, and the cut before placement, so
  // that a cut of the same vector elements at the same device pixels per
  // unit of the graphic (a graphic moved, turned or only marked for
  // regeneration) takes the nodes and colour sections it gave instead of
  // cutting the curves again. CutScale 0: nothing kept.
  struct CutNode {
    float x, y;
    DWORD flags;
  };
  std::vector<VEC> CutVectors;
  double CutScale = 0;
  std::vector<CutNode> CutNodes;
  std::vector<std::pair<DWORD, int>> CutSections;  // colour, first node
};

inline bool CNodeArray::HasCurrentScreenArray() const {
  return Screen && Screen->SourceRevision == Revision && !Screen->Nodes.empty();
}

// Zeroes the last device rectangle; a null array is accepted.
void ClearNodeArrayBounds(CNodeArray* nodes);
