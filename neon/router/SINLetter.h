// The single-line router: turns the raw nodes of one letter part (a cloud of
// stroke-centre points) into the letter's centre-line strokes. Each outline
// group (an outer loop with its holes) is routed on its own: the nodes that
// lie inside the group and far enough from its outline are chained into
// polylines, which are split, thinned, trimmed and joined, and the strokes of
// every group are appended to one flat result path in which a stroke starts
// with flag 1 and ends with flag 0x12.
//
// Everything is integer, in 1/10000 of the layout unit, y pointing up. One
// router serves one letter part: RouteLetter once, then GetPathCount and
// CopyPath. The outline and its flags are the caller's arrays; the flags are
// normalised in place and stay so. The router reports no errors: bad input
// gives an empty path. Every pass that restarts its scan after a change has a
// hard limit of restarts, so that a damaged letter ends (LimitReached tells)
// instead of running for ever. Trace lines are formatted and discarded.
// User-interface thread; one caller per object.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "neon/router/Stroke.h"
#include "neon/router/StrokePoint.h"
#include "platform/system/ProcessMemory.h"
#include "platform/windows/WinTypes.h"

class CSINLetter {
 public:
  CSINLetter();
  ~CSINLetter();
  CSINLetter(const CSINLetter&) = delete;
  CSINLetter& operator=(const CSINLetter&) = delete;

  // Routes the raw nodes against the outline. The unused arguments are
  // ignored; spacing is the unit W; progress (may be null) receives the
  // progress-bar range (WM_USER+1) and position (WM_USER+2) messages; the
  // tube diameter and clearance are in layout units (before the scaling by
  // 10000); option bit 0 skips the shallow-corner pass. Answers false in
  // every case: the result is read with GetPathCount and CopyPath.
  BOOL RouteLetter(const POINT* nodes, int nodeCount, int unused1, int unused2, int unused3,
                   int spacing, const POINT* outline, int outlineCount, BYTE* outlineFlags,
                   int* stnFlags, void* unused4, void* unused5, void* unused6, HWND progress,
                   float tubeDiameter, float clearance, int options);
  // The number of points in the result path.
  int GetPathCount() const { return static_cast<int>(m_path.size()); }
  // Copies the path into the arrays (x, y pairs and one flag byte a point)
  // and frees it; answers the number of points the path held. With either
  // array missing or an empty path nothing is copied and the path stays.
  int CopyPath(POINT* points, BYTE* flags);
  // The memory report of a routing run, as trace lines only (it is a
  // diagnostic and never stops the user). Answers the text.
  std::string ShowMemoryReport(const MEMORYSTATUS& start, const MEMORYSTATUS& end);
  const MEMORYSTATUS& StartMemory() const { return m_startMemory; }
  const MEMORYSTATUS& EndMemory() const { return m_endMemory; }
  // True when some pass stopped at its restart limit during the last run.
  bool LimitReached() const { return m_limitReached; }
  int ProgressPosition() const { return m_progressPos; }
  int ProgressRange() const { return m_progressRange; }

  // ---- Outline walking (after normalisation).
  void NormalizeOutlineFlags();
  int NextGroup(int position) const;
  int CountGroups() const;

  // ---- Geometry helpers shared by the stages.
  static double Distance(const tagSTKPOINT& a, const tagSTKPOINT& b);
  static double AngleOf(const tagSTKPOINT& from, const tagSTKPOINT& to);
  // The angle at q between the rays to p and r; mode 0 gives the interior
  // angle of a clockwise ring, mode 1 the other side, mode 2 0 to pi.
  static double VertexAngle(const tagSTKPOINT& p, const tagSTKPOINT& q, const tagSTKPOINT& r,
                            int mode);
  // The truncated perpendicular distance, or -1 when the foot falls outside
  // the segment or the segment has no length.
  static double PointSegmentDistance(const STKLINE& segment, const tagSTKPOINT& p);
  // The same with the foot of the perpendicular (given when not -1).
  static double PointSegmentFoot(const STKLINE& segment, const tagSTKPOINT& p, tagSTKPOINT& foot);
  // The crossing within both segments, not at the first one's start.
  static bool SegmentsIntersect(const STKLINE& a, const STKLINE& b, tagSTKPOINT& at);
  static void ExtendSegment(STKLINE& segment, double distance);
  static void MovePolar(STKLINE& segment, double distance, double angle);
  static bool LineIntersection(const STKLINE& a, const STKLINE& b, tagSTKPOINT& at);
  static double LineDistance(const STKLINE& segment, const tagSTKPOINT& p);
  static tagSTKPOINT FootOnLine(const STKLINE& segment, const tagSTKPOINT& p);
  static bool RayHitsEdge(const STKLINE& edge, const STKLINE& segment);
  static bool EndsAligned(const STKLINE& a, const STKLINE& b, double distance);
  static bool RaysMeet(const STKLINE& a, const STKLINE& b);
  static STKLINE MakeLine(const tagSTKPOINT& from, const tagSTKPOINT& to);

  // ---- Node filtering.
  bool IsInsideGroup(const tagSTKPOINT& p) const;
  static bool PointInPolygon(const tagSTKPOINT& p, const POINT* polygon, int count);
  int CountInsideNodes() const;
  void CopyInsideNodes();
  double CalcHalfWidth();
  void CutSharpCorners(int t);
  STKLINE MakeCutterSegment(const tagSTKPOINT& p, const tagSTKPOINT& q, const tagSTKPOINT& r,
                            double angle) const;
  void CutShallowCornerPairs(int t);
  void CutObtuseCorners(int t);
  STKLINE MakeBisectorSegment(const tagSTKPOINT& p, const tagSTKPOINT& q, double angle) const;
  void RemoveNodesNearOutline(double distance);
  void ClipToOutline(STKLINE& segment) const;
  int GroupRingStart() const;
  int GroupRingCount() const;
  tagSTKPOINT RingVertex(int k) const;

  // ---- Strokes.
  void BuildStrokes(int a);
  int FindStrokeInsertPos(const tagSTKPOINT& p, const CStroke& stroke, int a) const;
  void SplitAtTurns(double angle);
  void RemoveShortStrokes(int length);
  void RemoveClosePoints(int distance);
  void SplitStrokesAtOutline();
  int FindOutlineCrossing(int stroke) const;
  bool CrossesOutline(const STKLINE& segment) const;
  void TrimStrokeEnds(int diameter);
  void TrimTouchingEnds(double distance);
  void SplitStroke(int stroke, int point);
  int RemoveEmptyStrokes();
  bool GetEndPoint(int stroke, int end, tagSTKPOINT& out) const;
  STKLINE GetEndSegment(int stroke, int end) const;
  STKLINE GetSegment(int stroke, int index) const;
  void SetEndSegment(int stroke, int end, const STKLINE& segment);
  double EndGap(int a, int ea, int c, int ec) const;

  // ---- Joining.
  void JoinNearEnds(int distance);
  void JoinAlignedEnds(int distance);
  void FixJoinLines(int a, int ea, int c, int ec);
  void RemoveZEnds(int a, int ea, int c, int ec);
  void JoinStrokes(int a, int ea, int c, int ec);
  int HitEdge(const STKLINE& segment) const;

  // ---- Junctions.
  void ResolveJunctions(int w);
  void BuildNodeTable(double distance);
  void FixOneWayLinks();
  bool IsLinkReturned(int i, int code, int b, int e) const;
  void AddBackLinks(int i, int code, int b, int e);
  void InsertNeighbour(int b, int e, int n, int m);
  int NeighbourCount(int stroke, int end) const;
  void MergeChainLinks(double distance);
  void MergeSingleNeighbours(double distance);
  void MergeStraightThrough(double distance);
  void JoinAtCorners();
  double EndOrientation(int stroke, int end) const;

  void EmitStrokes();

  // ---- State, for the stages and their tests. SetGroup makes the outline
  // and the raw nodes current without routing (the flags must be normalised).
  // Only the tests call it; defined in tests/support/probes.
  void SetGroup(const POINT* nodes, int nodeCount, const POINT* outline, int outlineCount,
                BYTE* outlineFlags, int spacing, int groupStart);
  std::vector<CStroke>& Strokes() { return m_strokes; }
  const std::vector<SINGLE_NODE_ENTRY>& NodeTable() const { return m_table; }
  const std::vector<tagSTKPOINT>& ResultPath() const { return m_path; }
  const std::vector<tagSTKPOINT>& InsideNodes() const { return m_inside; }
  std::vector<BYTE>& UsedFlags() { return m_used; }
  double HalfWidth() const { return m_halfWidth; }
  void SetHalfWidth(double value) { m_halfWidth = value; }

 private:
  void RouteGroup();
  // The segment between two points of a non-empty stroke (both ends its
  // only point, marked single, for a stroke of one point).
  STKLINE PointPair(int stroke, int from, int to) const;
  // Examines the table's entries from the first (the last skipLast left
  // out); an entry for which choose gives an end code is joined across
  // that end to its first neighbour there, the table rebuilt and the
  // examination started again.
  void MergeAcrossChosenEnds(double distance, int skipLast,
                             const std::function<int(const SINGLE_NODE_ENTRY&)>& choose);
  void StepProgress();
  void Trace(const char* format, ...) const __attribute__((format(printf, 2, 3)));
  // Counts one restart of a pass; false (and LimitReached) once the pass has
  // restarted more often than anything it could change.
  bool Restart(long& used, long limit);
  long PointTotal() const;
  void MarkNodesNear(const STKLINE& segment, double limit);
  bool StrokeEmpty(int s) const;

  MEMORYSTATUS m_startMemory;
  MEMORYSTATUS m_endMemory;
  int m_groupStart = 0;
  int m_insideCount = 0;
  std::vector<CStroke> m_strokes;
  std::vector<tagSTKPOINT> m_path;
  HWND m_progress = nullptr;
  int m_progressRange = 0;
  int m_progressPos = 0;
  int m_progressStep = 1;
  mutable char m_text[260] = {};
  double m_halfWidth = 0;
  std::vector<tagSTKPOINT> m_inside;
  const POINT* m_nodes = nullptr;
  int m_nodeCount = 0;
  const POINT* m_outline = nullptr;
  int m_outlineCount = 0;
  BYTE* m_outlineFlags = nullptr;
  std::vector<BYTE> m_used;
  int m_spacing = 0;
  int m_scan = 0;
  std::vector<SINGLE_NODE_ENTRY> m_table;
  int* m_stnFlags = nullptr;
  int m_options = 0;
  float m_tubeDiameter = 0;
  float m_clearance = 0;
  int m_ringStart = -1;
  int m_ringCount = 0;
  bool m_limitReached = false;
};
