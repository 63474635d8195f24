// The radar of the freehand LED placement: the letter's outline as source
// nodes (a node every 0.4 % of its height, each with the normal of its wall),
// and the scan that, from a position and a heading, finds the wall nodes
// ahead that face back toward the position. The freehand LED tool keeps one
// (`m_Radar`) and initialises it on its work graphic when it starts.
// User-interface thread only.
#pragma once

#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "led/freehand/MagNode.h"
#include "led/freehand/nextgen/NodeGridIndex.h"
#include "led/freehand/radar/RadarCellGrid.h"
#include "led/modules/LEDModule.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

class CGraphic;
class CLayoutEditor;
class CRealWnd;

class CRadarLEDProcessor {
 public:
  // Every list empty, the values 0; the letter may be given now or by the
  // first Init. The editor is the current layout editor.
  explicit CRadarLEDProcessor(CGraphic* letter = nullptr);

  // Initialises the processor for the letter (kept from the first call):
  // the module given or the database's current one (its placement kept),
  // the source nodes of a chorded, normalised copy of the letter, the
  // tolerance (0.005 of the outline's height) and the working copy of the
  // nodes. With reload a database not loaded yet is loaded first. One block
  // in "init-radar-proc.log".
  void Init(CGraphic* graphic, const CLEDModule* module, float spacing, bool reload);
  // Makes m_SourceNodes from the graphic; their bounds in m_SourceBounds.
  void InitSourceNodes(CGraphic* graphic);
  // The source nodes along the graphic's outline into the list, a node
  // every 0.004 of the outline's height (none when that is 0). With scan
  // each node is scanned from along its normal; with draw as well the
  // first hit is kept in the node's pt2 and a line drawn to it. Answers
  // the nodes' bounds.
  FRECT InitNodes(CGraphic* graphic, CMagNodeArray& nodes, bool scan, bool draw);
  // The wall nodes ahead of the position that face it, nearest first, in
  // m_Hits; with usePlaced the nodes of placed modules are candidates too.
  void Scan(const FPOINT& position, double heading, bool redraw, bool usePlaced);
  // The nearest candidates to the position (the pool refilled from the
  // working nodes when empty), at most the limit (0: all of them); with
  // placed the placed nodes are candidates too.
  void GatherCandidates(CMagNodeArray& result, const FPOINT& position, int limit);
  void GatherCandidatesWithPlaced(CMagNodeArray& result, const FPOINT& position, int limit);
  // Of the nearest candidates to the position (at most the limit, 0: all),
  // those whose normal lies within the facing tolerance (degrees) of the
  // bearing from the node to the position and, with a maximum length
  // (not 0), whose squared distance is below its square; nearest first.
  void GatherFacingNodes(CMagNodeArray& result, const FPOINT& position, int limit,
                         double facingDegrees, double maxLength);
  // GatherFacingNodes with a maximum length, through m_PoolIndex: false
  // (nothing done) when more nodes than the limit lie within the length.
  bool FacingWithinLength(CMagNodeArray& result, const FPOINT& position, int limit,
                          double tolerance, double maxSq);
  // A candidate of ScanAround: a working node by its place in
  // m_WorkNodes, with its squared distance and its bearing from the origin.
  struct ScanPick {
    double bearing;
    double distanceSq;
    std::size_t index;
  };
  // The next-generation placement's scan: the nearest working nodes (at
  // most m_MaxNodes, all for 0) become the scan's candidates; the nodes
  // themselves are not copied. With a minimum angle only candidates whose
  // bearing differs from their normal by more than it stay, and with
  // oppositeCheck only those with a candidate within 10 degrees of the
  // opposite bearing.
  void ScanAround(const FPOINT& origin, bool oppositeCheck, double minAngle);
  // The order of the scan around a point: nearest first, equals in list
  // order.
  static bool NearerInScan(const ScanPick& a, const ScanPick& b) {
    return a.distanceSq != b.distanceSq ? a.distanceSq < b.distanceSq : a.index < b.index;
  }
  // The last scan's candidates in no particular order: both callers take
  // them in bearing order, so the nearest-first order is never sorted out.
  const std::vector<ScanPick>& ScanCandidates() const { return m_ScanPicks; }
  // m_Hits := the count nearest working nodes (all for 0), nearest first;
  // the result := those whose normal lies within the tolerance (degrees)
  // of their bearing to the point and, with a maximum length, whose
  // squared distance is below its square. Answers m_Hits' size.
  int FindFacingNodes(CMagNodeArray& result, float x, float y, int reserved, double degrees,
                      int count, double maxLength, bool useExtra);
  // The working nodes become a copy of the source nodes.
  void RestoreWorkNodes() { m_WorkNodes = m_SourceNodes; }
  // m_PlacedNodes rebuilt: four nodes (VT_MODULE_NODE) at the midpoints of
  // the sides of every module of the letter but the excluded one, each
  // with the side's outward normal. Nothing when the letter has no runs.
  void SetModuleNodes(const CGraphic* letter, const CLEDModule* excluded);
  // Clears the bits on every working node.
  void ClearNodeFlag(DWORD bits) { m_WorkNodes.ClearFlags(bits); }
  // The nodes straight out from the origin: of the count nearest working
  // nodes (with withModules the module nodes too), those whose bearing
  // lies within tolDeg of the direction and (maxSq not 0) whose squared
  // distance is below maxSq, nearest first. Answers the candidates
  // examined.
  int ScanDirection(CMagNodeArray& result, const FPOINT& origin, double direction, double tolDeg,
                    int count, double maxSq, bool withModules);

  float m_Tolerance = 0;
  double m_ToleranceSq = 0;
  CMagNodeArray m_SourceNodes;
  CMagNodeArray m_WorkNodes;
  // Changed only by the processor's own steps (refilled from the working
  // nodes, reordered) or cleared from outside: the facing search's grid
  // takes a refill or reorder from m_PoolStamp, a clear from the size.
  CMagNodeArray m_CandidatePool;
  CMagNodeArray m_PlacedNodes;
  CGraphic* m_pLetter = nullptr;
  CLEDModule m_Module;
  float m_Spacing = 0;
  FRECT m_SourceBounds;
  FPOINT m_ScanPoint;
  int m_ScanLimit = 0;
  CMagNodeArray m_Hits;
  CLEDModule m_ModuleCopy;
  CLayoutEditor* m_pEditor = nullptr;
  float m_LetterHeight = 0;
  float m_StepValue = 0;
  // The direction scan's candidates; the next-generation scan's limit
  // and the obstacles of placed modules and wires (separated per run by a
  // node at 10,000,000).
  CMagNodeArray m_ScanCandidates;
  int m_MaxNodes = 0;
  CMagNodeArray m_WireNodes;
  // The grid over m_CandidatePool that the facing search with a maximum
  // length uses (rebuilt whenever the pool changed).
  NodeGridIndex m_PoolIndex;
  // Counts the pool's refills and reorders; m_PoolIndexStamp is its value
  // when m_PoolIndex was built.
  std::uint64_t m_PoolStamp = 0;
  std::uint64_t m_PoolIndexStamp = ~std::uint64_t{0};
  // The facing search's lists, kept between searches so that a search
  // allocates nothing.
  std::vector<std::size_t> m_FacingWithin;
  std::vector<std::pair<double, std::size_t>> m_FacingKept;
  // Every nearest-node query leaves the pool ordered stably by distance
  // from its point. The order is kept lazily: the points of the queries
  // not applied yet, oldest first; the pool's order is that of a sort by
  // the distance from the last point, ties by the one before, and so on,
  // then by the pool's own order (what the stable sorts one after another
  // give). SettlePool applies them. Cleared with the pool.
  std::vector<FPOINT> m_PoolPending;
  // A grid over the pool as it stands, and the last query's point, count
  // and the squared distance of its farthest node taken: the nodes of the
  // next query lie within that distance plus the way between the points,
  // so only the grid's nodes there are measured. Stale whenever the pool
  // is refilled or reordered.
  NodeGridIndex m_PendingGrid;
  bool m_PendingGridFresh = false;
  FPOINT m_LastQuery;
  double m_LastFarthestSq = -1;
  int m_LastLimit = 0;
  // The pool refilled from the working nodes when it is empty, and put in
  // the order of its pending queries.
  void SettlePool();
  // ---- The radar LED tool's placement (led/freehand/radar/).
  // Lengths in layout units; grid points relative to the grid's left and
  // bottom. m_ScanLimit is the nearest-node count of the radar queries,
  // m_PlacedNodes the nodes made from placed modules' outlines.

  // Every loop of source nodes whose directions point out of the letter
  // (an outline run the other way round) is walked the other way, its
  // directions turned into the letter; the working nodes follow.
  void OrientNodesInward();
  // Centre cells of strokes narrower than the range: an edge cell with an
  // edge cell facing it across (within 30 degrees) marks the cell nearest
  // to the midpoint of their points.
  void FindOpposingEdges(float range);
  // Inline cells: cells about the clearance from the nearest edge cell.
  void FindInline(float clearance);
  // The grid position under the layout point; false without a grid.
  bool CellAtPoint(const FPOINT& point, int* column, int* row) const;
  // A module of the radius fits at the cell: no cell around it covered
  // above the limit that falls from 1 at the cell to the floor at R.
  bool CanPlaceAt(const RadarCell& cell, float radius, float floor) const;
  // Raises the coverage of the cells within the radius of the layout point.
  void ApplyCoverage(const FPOINT& point, float radius);
  // One pass placing coverage discs on the qualifying cells (those with a
  // bit of the mask, every cell for 0; with a mask the coverage is reset
  // first); with repeat the pass runs again while it placed something.
  // Answers the discs placed.
  int FillByCoverage(float radius, DWORD mask, bool repeat);
  // A disc at the inline cell under the layout point when it fits.
  bool PlaceAtPoint(const FPOINT& point, float radius);
  // The current module: the database's default module (the last used
  // brand and module, else the house module).
  void SetPresetModule();
  // One module further along the source nodes; false when they are used up.
  bool PlaceNextModule();
  // Advances the node cursor past the nodes still nearing the last module.
  void SkipPassedNodes();
  // PlaceNextModule and SkipPassedNodes until the nodes are used up;
  // answers the modules placed.
  int PlaceAllModules();
  // Nodes at the midpoints of the module's outline edges, facing out.
  void AddModuleOutlineNodes(const CLEDModule& module);
  // The count nearest module-outline nodes of the point, nearest first.
  int NearestOutlineNodes(CMagNodeArray& out, const FPOINT& point, int count);
  void SetProbePoint(const FPOINT& point, bool redraw);
  // From the point: 2 with the midpoint across a stroke (FindAcross), 1
  // with a point a step from the nearest node toward the point, 3 when no
  // usable node is near.
  int StepFromPoint(const FPOINT& point, FPOINT* outPoint, double* outDirection, float step,
                    float heightFactor);
  bool StepCurrentModule(float step, float heightFactor);
  // Walks the current module (from the start when given) toward the stroke
  // centre, at most 101 moves; answers the moves.
  int RunFromPoint(const FPOINT* start, float step, float heightFactor);
  // Points along the lines between opposite source nodes (every fifth);
  // with draw the lines and points are drawn on the editor.
  void FindCrossingLines(float low, float high, bool draw);
  // The placed modules chained into a new graphic "RadarLED" added to the
  // editor (a new run at every LED_MOD_START module); with post the editor
  // returns to its default tool. Null without an editor.
  CGraphic* CreateLEDGraphic(bool post);
  // The path nodes along the chain of placed modules (marked on the
  // editor).
  void RebuildPathNodes();
  // The path through the placed modules: start elements and Beziers.
  void BuildModulePath(CGraphic& path) const;

  RadarCellGrid m_Grid;
  CMagNodeArray m_SegmentNodes;
  CMagNodeArray m_PathNodes;
  std::vector<FPOINT> m_PathPoints;
  CLEDModule m_PrevModule;
  bool m_HasPrevious = false;
  CLEDModule m_WorkModule;
  std::vector<CLEDModule> m_PlacedModules;
  int m_NodeCursor = 0;
  double m_PlaceDirection = 0;
  // With an editor, each step marks its node, its probe point and the
  // modules it tries (PlaceAllModules clears it: a step at a time only).
  bool m_DebugDraw = false;
  // The module clearance the tool works with (the cell passes' and the
  // default spacing's).
  float m_Clearance = 0;

  // The next-generation scan's candidates (ScanAround) and whether they
  // stand in their order yet.
  std::vector<ScanPick> m_ScanPicks;
};

// The colour of the radar placement's marks on the editor.
constexpr COLORREF kRadarMarkColour = 0x550009;

// Of the radar list (nearest first): the midpoint and the across-stroke
// direction of the first node and a node across from it; false when none
// is across.
bool FindAcross(const CMagNodeArray& nodes, FPOINT* outPoint, double* outDirection,
                const FPOINT& point, float step);
