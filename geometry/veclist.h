// VECLIST: the path data of all artwork, a LIST of 28-byte VEC elements.
//
// A loop is a VT_START element followed by segments (VT_LINE, VT_ARC,
// VT_BEZIER) up to and including the first element with VT_END; each segment
// runs from the end point of the element before it. A loop is closed when its
// end element is not the start itself and ends exactly on the start point.
// Elements with no type bit (colour elements, part markers, whose whole flag
// word is VT_NEWPART) lie between loops and carry no geometry.
//
// Elements are named by their handles (the addresses of their data); null
// stands for none. Lists that operations build for their results are named
// "VEC" and belong to the caller, who frees them with Destroy.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "geometry/frect.h"
#include "geometry/list.h"
#include "geometry/vec.h"
#include "platform/windows/WinTypes.h"

struct LINESEG;

struct BEZ;
struct SAVEC;
class COutliner;
class CBinFile;
class CProgressSink;
class CRealWnd;
class CSavecList;
struct VECLOOP;

class VECLIST : public LIST {
 public:
  VECLIST() : LIST(static_cast<int>(sizeof(VEC)), "VECLIST") {}
  explicit VECLIST(const char* name) : LIST(static_cast<int>(sizeof(VEC)), name) {}

  // A new empty list named "VEC" for an operation's result.
  static VECLIST* NewResultList();
  // Frees the list when it exists; always null.
  static VECLIST* Destroy(VECLIST* list);

  // Typed iteration (the LIST walks: absent items are skipped).
  VEC* GetFirst() { return static_cast<VEC*>(LIST::GetFirst()); }
  VEC* GetLast() { return static_cast<VEC*>(LIST::GetLast()); }
  VEC* GetNext(VEC* v) { return static_cast<VEC*>(LIST::GetNext(v)); }
  VEC* GetPrev(VEC* v) { return static_cast<VEC*>(LIST::GetPrev(v)); }
  // The element before v; null for a null element.
  VEC* PrevOf(VEC* v) { return v ? GetPrev(v) : nullptr; }
  VEC* AddVec(const VEC& v) { return static_cast<VEC*>(AddTailRecord<sizeof(VEC)>(&v)); }
  void CopyFrom(const VECLIST* source) { LIST::CopyFrom(source); }
  // A new list of the same name holding copies of the present elements.
  VECLIST* Clone();

  // ---- Loops.
  // The element itself when it starts a loop, else the nearest loop start
  // before it; null when there is none.
  VEC* FindLoopStart(VEC* v);
  // The first VT_END element at or after v (after it for a neon housing
  // start); the list's last element when none follows.
  VEC* FindLoopEnd(VEC* v);
  // The last element that is not a generated tube element; null when none.
  VEC* GetLastNonTubeVec();
  VEC* NextLoopStart(VEC* v);
  // The next loop start after v that is a neon-housing loop (unless
  // skipHousing) or an open loop that is not a neon tube.
  VEC* NextOpenLoop(VEC* v, int skipHousing);
  // The next neon centre line after v (from the beginning for null): a
  // housing handle (unless skipHousing) or an open loop that is not a
  // generated tube. Closed loops (letter outlines) are never centre lines.
  VEC* NextCenterlineStart(VEC* v, int skipHousing) { return NextOpenLoop(v, skipHousing); }
  // The number of loop starts strictly before v.
  int GetLoopIndex(VEC* v);
  // The n-th loop start from 0; null when there are fewer loops.
  VEC* GetLoopStartAt(int n);
  int CountLoops();

  // ---- Loop queries.
  bool IsLoopClosed(VEC* v);
  // Open loops (single-node loops included); closed loops through closed.
  int CountOpenLoops(int* closed = nullptr);
  // True when some loop's end element ends away from its start point.
  // Single-node loops do not count. The cursor is kept.
  bool HasOpenLoops();
  // Sums the element lengths of v's loop up to its end element, which it
  // returns (null when the list ends first).
  VEC* GetLoopLength(VEC* v, float* length = nullptr, int* segments = nullptr,
                     VEC** endOut = nullptr);
  // The first VT_SHARP_TURN element and its 1-based position.
  VEC* FindSharpTurn(int* position = nullptr);
  bool HasNeonTubeFlag();

  // ---- Bounds and flags.
  // The bounding rectangle; the walk ends after the first drawable element
  // sharing a bit with stopMask. An empty list gives all zeros; a list with
  // nothing drawable the inverted rectangle (10,000,000 ... -10,000,000).
  FRECT GetBounds(WORD stopMask = 0);
  void ClearFlags(DWORD bits);

  // ---- Direction.
  // Marks the closed loop VT_CW or VT_CCW by its total turning, refreshes
  // its VT_TANGENT bits and answers whether the direction changed. An open
  // loop loses its direction and answers false.
  bool CalcLoopDirection(VEC* start);
  void ClearLoopDirection(VEC* start);

  // ---- Transforms and copies.
  void Offset(float dx, float dy);
  // About the origin; loops that end within 0.001 of their start are closed
  // exactly afterwards.
  void Scale(double factor);
  void ScaleXY(double sx, double sy);
  // About the origin, counter-clockwise for a positive angle (radians).
  void Rotate(double angle);
  // x becomes 2 x0 - x with mirrorX, y becomes 2 y0 - y with mirrorY; a
  // single mirror turns arcs the other way. Direction bits are not touched.
  void Mirror(float x0, float y0, bool mirrorX, bool mirrorY);
  VECLIST* ScaledCopy(double factor);
  // Everything but the elements of open loops.
  VECLIST* CopyClosedLoops();
  // Copies the element at the index and all after it; returns the count.
  // The buffer holds them.
  int CopyToArray(VEC* buffer, int startIndex);
  void AppendArray(const VEC* elements, int count);

  // ---- Editing elements and loops. Insertions keep the loop flags right;
  // deletions re-fit the neighbours so that the loop stays connected.
  // The same as AddVec, for callers that build lists point by point.
  VEC* AddNode(const VEC& v) { return AddVec(v); }
  VEC* InsertVecBefore(VEC* v, const VEC& fresh);
  // The element that followed v is first re-attached to the new point, and
  // VT_END moves from v to the new element (unless that is a loop start).
  VEC* InsertVecAfter(VEC* v, const VEC& fresh);
  // Copies of all the other list's elements after v; returns the last one.
  VEC* InsertListAfter(VEC* v, VECLIST* other);
  // VT_END set when nothing, a loop start or an open marker follows, else
  // cleared.
  void UpdateEndFlag(VEC* v);
  // For an element just appended: sets VT_END by the rule above and clears
  // it on the earlier elements of its loop.
  void FixEndFlags(VEC* v);
  // Up to two other drawable elements whose end point is v's end point, in
  // list order; the outs absent ones leave null.
  void FindCommonPoints(VEC* v, VEC** a, VEC** b);
  // Mode bits of DeleteVec.
  static constexpr int kDeleteKeepClosed = 0x1;      // a closed loop stays closed
  static constexpr int kDeleteForceClosed = 0x2;     // treat the loop as closed
  static constexpr int kDeleteMarkAbsent = 0x4;      // mark absent for undo
  static constexpr int kDeleteNoReconnect = 0x8;     // the caller re-fits the neighbours
  static constexpr int kDeleteReconnectOnly = 0x20;  // re-fit, but keep the element
  // Deletes one segment and keeps its loop connected; returns the element
  // that followed it, or v itself when nothing was deleted (loop starts and
  // elements without predecessor are refused).
  VEC* DeleteVec(VEC* v, int mode);
  // v and every element after it up to the loop's end: removed, or marked
  // absent without remove. Returns the element after the run.
  VEC* DeleteLoop(VEC* v, bool remove);
  // As DeleteLoop, appending each element to the destination first.
  VEC* MoveLoopTo(VEC* v, VECLIST* destination, bool remove);
  // When the list holds neon tube elements: removes every loop with no tube
  // element and clears the neon marks (housing, tube, special bend,
  // blackout) of every element; elements outside loops stay.
  void KeepNeonTubesOnly();
  // Moves the loop's end exactly onto its start; returns the start.
  VEC* CloseLoop(VEC* v);
  // Makes the closed loop begin at v's point; returns the start element.
  VEC* MakeLoopStart(VEC* v);
  // Splits a line or an arc at the point projected onto it; returns the new
  // second half, null for other kinds.
  VEC* SplitVecAtPoint(VEC* v, VEC* prev, const FPOINT& p);
  // Splits a line, an arc or a Bezier at the point (geometry/curves/
  // veclist_opening.cpp): a line at the point's perpendicular foot (a
  // horizontal line keeps its y, a vertical one its x exactly), an arc at
  // the point of the circle through its start, the point and its end, a
  // Bezier at the nearest of 33 points of its flattening, each half then
  // refitted with one cubic. v becomes the first half and loses VT_END,
  // VT_NEWPOLY and VT_SHARP_TURN; the second half, inserted after it,
  // carries them. Answers the second half, or null, changing nothing, for
  // a loop start, an element without predecessor, another kind, an arc
  // whose three points give no circle and a Bezier whose nearest point is
  // its first or last one.
  VEC* SplitVector(VEC* v, const FPOINT& point);
  // Opens v's loop at v's end node. A closed loop is first made to start
  // there (MakeLoopStart); its start then moves the gap along the first
  // segment, on its line, circle or curve, at most half-way along it. An
  // open loop ends at v, and a new start the gap before v's
  // end, towards the next element's end, begins the rest. A gap of 0 is
  // one tenth of the first segment's chord (of the distance from v's end to
  // the next element's end). False, changing nothing, when v already ends
  // or starts an open loop. The outs receive the loop's start and end.
  bool BreakLoopAt(VEC* v, double gap, VEC** newStart, VEC** newEnd);
  // Moves the two ends of an opened loop apart along its path, each by
  // m = (2b + a) / 2 - d / 2, d the distance between them: the end backwards
  // (PullBackEnd), the start forwards, whole first segments shorter than
  // what is left of m going; nothing for m of 0 or less. The loop keeps at
  // least one segment. Answers the element that ends the loop now (end
  // itself when nothing moved).
  VEC* AdjustOpening(VEC* start, VEC* end, double a, double b);
  // Lengthens (or shortens) v by delta, keeping its start.
  void ExtendVec(VEC* v, double delta);
  // Breaks every path at each joint of two consecutive segments of one loop
  // that turns by more than limit (radians): the segment before the joint
  // ends its path there, a new start at the joint begins the rest, and the
  // ended segment is shortened by gap (kept whole when it is not longer
  // than gap). A closed loop's joint at its start is left as it is.
  // Answers the number of breaks.
  int BreakAtCorners(double limit, float gap);
  // Pulls the loop end e back from the other end's point: by
  // d = r + gap / 2 - (distance from e to the point) / 2, the loop's last
  // segments shorter than what is left of d removed (the element before
  // taking the end mark), then the last one left shortened by the rest.
  // Nothing for d of 0 or less or an element without predecessor; a loop
  // keeps its first segment. Answers the element that ends the loop now
  // (geometry/curves/veclist_pullback.cpp).
  VEC* PullBackEnd(VEC* e, const FPOINT& other, double gap, double r);

  // ---- Loop reversal, loop order and polylines.
  // Reverses the loop starting at start in place; direction, tangent and
  // sharp-turn bits are dropped (callers recompute the direction).
  void ReverseLoop(VEC* start);
  // Rebuilds the list with its loops in nearest-next travel order of their
  // start points; elements outside loops are not kept.
  void ReorderLoopsByTravel();
  // A new "PLNODE" list of PLNODE records with arcs and Beziers flattened
  // (chord angle in degrees, 0 for the default); the caller destroys it.
  LIST* ToPolyline(double chordDegrees);
  // Appends one edge per element that follows another of its loop: the
  // straight segment from the element before it to its end point (a curve
  // as its chord; flatten first to follow it), with the flag word in the
  // edge's `value`. Answers the number of edges appended.
  int BuildEdgeList(std::vector<LINESEG>& edges, DWORD flags);
  // A new "PLNODE" list with one node per element, curves as their chords.
  LIST* ToChordPolyline();

  // ---- Clean-up and repair. Angles are degrees.
  // Option bits of Cleanup.
  static constexpr int kCleanupDeleteEnds = 0x4;  // ends may go as tiny; no line merging
  static constexpr int kCleanupProgress = 0x8;    // the bottom progress bar "Cleanup"
  static constexpr int kCleanupAnyTurn = 0x10;    // tiny elements go whatever their turn
  // Deletes tiny elements and merges nearly collinear lines and smoothly
  // joined arcs (a negative arc angle: one arc merge per pass); returns the
  // line and arc merges. Progress and the busy cursor go to progress (null:
  // the program's sink).
  int Cleanup(double lineAngle, double minLength, double arcAngle, int options, double maxDeviation,
              double tinyTurn, CProgressSink* progress = nullptr);
  // Replaces first and second by one arc (or line) when they fit it.
  bool MergeArcs(VEC* before, VEC* first, VEC* second, double tolerance, double maxDeviation);
  // The distance below which FixVectors takes two points for one: fine
  // (mode 1) and coarse (mode 2).
  static constexpr double kFixNear = 0.001;
  static constexpr double kFixNearCoarse = 0.05;
  // Repairs flags, coincident points, tiny loops and incoherent arcs (mode 1)
  // or coincident points at a coarser distance (mode 2); returns the fixes
  // counted, after the summary box when show is set. The repairs the count
  // leaves out (end and type flags put right, coincident elements dropped)
  // are added to uncounted when given.
  int FixVectors(int mode, bool show, int trailing, int* uncounted = nullptr);
  // Removes every drawable element with a coordinate that is not a finite
  // number: a segment (the element after it then starts at the one before;
  // the loop's only segment takes its start with it), or a loop start with
  // its whole loop. Answers the segments and loops removed.
  int RemoveNonFiniteElements();
  // Removes every loop start that begins no segment: another loop start, a
  // part marker or the list's end follows it (colour elements passed over).
  // Neon housing nodes and colour starts are loops of one node by design
  // and stay; a start that carries its own end is FixVectors' to remove.
  // Answers the starts removed.
  int RemoveEmptyLoops();
  // Gives the list's last segment VT_END when its loop ends without one;
  // answers 1 when it did, else 0.
  int EndLastLoop();
  int FixVectorsReport(bool show, int trailing) { return FixVectors(1, show, trailing); }
  int RemoveZeroLengthLines();
  int CloseNearlyClosedLoops();
  int MergeCollinearLines(double angle);
  // Removes each line end that lies nearer than the distance to the node
  // before it (the one kept before it, after a removal) where the path turns
  // there by less than maxTurn (degrees) and a line follows; the following
  // line then runs from the node before. Loop starts and ends stay.
  // Answers the nodes removed.
  int ThinLineNodes(double distance, double maxTurn);
  int RemoveShortLines(double length);
  int FixDoublebacks(double tolerance);

  // ---- Conversion between lines, arcs and Beziers.
  // Arcs (chord angle in radians, 0 for the default) and Beziers (chord
  // count, 0 for the curve's own) into lines: a new list, or only the loop
  // of start; without start and with replace this list takes the result
  // and is returned.
  VECLIST* ConvertToLines(double chordAngle, int bezChords, VEC* start, bool exact, bool replace);
  // A new list with every Bezier replaced by arcs, or by n lines each.
  VECLIST* BeziersToArcs(bool asLines, bool showProgress, int lines);
  VEC* AppendBezierAsArcs(const BEZ& bez);
  VEC* AppendBezierAsLines(const BEZ& bez, int lines);
  // Line modes of ArcsToBeziers.
  static constexpr int kLinesKeep = 0;
  static constexpr int kLinesSplitToBeziers = 1;
  static constexpr int kLinesToBeziers = 2;
  void ArcsToBeziers(int lineMode);
  void ToBeziersForDistortion(float width, float height, bool splitLines);
  // Returns the number of pieces inserted.
  int SubdivideLines(double pieceLength, bool includeArcChords, int maxPieces);
  // A copy with corners between lines and Beziers rounded by Bezier fillets
  // (turn limits in radians); this list is unchanged.
  VECLIST* RoundCornersWithBeziers(double filletSize, double minTurn, double maxTurn);

  // ---- Outline segments and loop nesting order.
  // Appends the segments as one loop (a new loop at every segment carrying
  // VT_START when breakAtStarts, or for open neon tubes) and returns the
  // start element appended first; a closed loop ends on its start point.
  // Arcs turning more than 270 degrees get the complementary sweep.
  VEC* AppendSavecLoop(CSavecList* source, bool closed, bool breakAtStarts);
  // Appends the segments and part markers as elements; mode 20, 5 (and 0
  // for neon tubes) start a new loop at each segment carrying VT_START,
  // records sharing a bit with a non-zero skip mask are passed over.
  // Returns the number of elements appended.
  int AppendSavecs(CSavecList* source, int mode, DWORD skipMask, bool keepMarkers);

  // Option bits of ReorderLoops.
  static constexpr int kReorderDeleteOutOfSequence = 0x001;
  static constexpr int kReorderUpdateGraphic = 0x002;
  static constexpr int kReorderNoMoves = 0x004;
  static constexpr int kReorderCornerMode = 0x008;
  static constexpr int kReorderDeleteInner = 0x040;
  static constexpr int kReorderVertexInside = 0x080;
  static constexpr int kReorderOwnPolyline = 0x100;
  // Puts the loops in nesting order in place: every loop after the loops
  // nested in it, VT_NEWPOLY on the end of each outermost loop, VT_CW at
  // even depth and VT_CCW at odd depth (loops of the wrong direction are
  // reversed, or deleted with kReorderDeleteOutOfSequence). The polyline,
  // when given, holds the loops flattened in the same order. Returns the
  // number of loops deleted, also stored through result when given.
  // With progress, whose display is open, the pass shows its steps on the
  // display's second bar (range 8).
  int ReorderLoops(LIST* polyline, int flags, CProgressSink* progress, int* result);
  // True when some element carries both VT_END and VT_NEWPOLY: the list is
  // already in nesting order.
  bool HasPolyEnds();
  // Relinks the loop starting at loop so that it stands right before
  // target (at the front for none); nothing moves when it already does.
  void MoveLoopToBefore(VEC* loop, VEC* target);
  // Deletes the loops of this list (only VT_CCW ones with holesOnly) that
  // cross a loop of the other list; returns 1.
  int DeleteCrossingLoops(VECLIST* other, bool holesOnly);
  // ---- Measures, flattening and loop operations.
  // Kept for callers that dump lists while debugging; writes nothing.
  void DebugDump(const char* /*label*/, ...) {}

  // The sum of the line, arc and Bezier lengths (each from the end point of
  // the element before it, from (0, 0) at first); with bounds, the bounds of
  // the drawable elements, from the inverted rectangle.
  float GetLength(FRECT* bounds = nullptr);
  // Bounds of the elements after v up to and including its loop's end: the
  // inverted rectangle when none follows, all zeros for an empty list.
  FRECT GetLoopBounds(VEC* v);
  // Bounds of v (from its own end point) and of the elements after it up to
  // and including the first one sharing a bit with stopBits.
  FRECT GetBoundsUntil(VEC* v, DWORD stopBits);
  // Starts, lines, arcs and Beziers sharing a bit with bits.
  int CountFlagged(DWORD bits);
  // Lines, arcs and Beziers after the first element shorter than length.
  int CountShortElements(double length);
  bool HasBeziers();
  // v itself when it starts a loop, else the next loop start after it (the
  // first of the list for null).
  VEC* LoopStartAtOrAfter(VEC* v);
  // The size of the turn at v's end towards the element after it.
  double JointAngleAt(VEC* v);

  // Even-odd containment, loop by loop, over the polyline (a PLNODE list;
  // this list flattened at the default chord angle when null). Each loop
  // containing the point counts as clockwise or counter-clockwise by its
  // turning; the point is inside when the two counts differ, so a hole of
  // the opposite direction excludes it.
  bool IsPointInside(float x, float y, LIST* polyline = nullptr);
  // Equality within the tolerance (byte for byte when exact); a difference
  // is described in message when one is given.
  bool Compare(VECLIST* other, bool exact, std::string* message, double tolerance,
               bool checkCentres);

  // ---- Element runs in layout files: the raw 28-byte records (versions 5
  // to 7) and the packed 26-byte records (version 4), in list order, with no
  // count of their own. The writers answer the count written, or -1 when a
  // write fell short. The readers append count elements; a count that the
  // rest of the file cannot hold throws CFileFormatError before anything is
  // read.
  int WriteVecsL(CBinFile& file);
  int ReadVecs(CBinFile& file, LONG count);
  // The packed records keep only the low 16 bits of each flag word:
  // VT_NEONTUBESUPPORT (0x10000) and every bit above it do not survive.
  int WritePackedVecs(CBinFile& file);
  int ReadPackedVecs(CBinFile& file, LONG count);
  // ---- Element runs of the program's fonts, in the encoding of the
  // program-wide font run version (geometry/forms/FontRun.h: fixed 17-byte
  // records below version 10, variable records from 10 on). The writer
  // answers the count written, or -1 at the first write that fell short; a
  // fixed record that cannot hold a coordinate throws CFileFormatError. The
  // readers append count elements and answer count; a count or a record
  // that the bytes left cannot hold throws CFileFormatError and appends
  // nothing. The memory reader is given the bytes left from the position
  // and moves the position past the run.
  int WriteFontRun(CBinFile& file);
  int ReadFontRun(CBinFile& file, LONG count);
  int ReadFontRunFromMemory(const BYTE** position, std::size_t length, LONG count);
  // Sets the program-wide font run version (0 until a reader sets it) and
  // answers it; GetFontRunVersion reads it.
  static int SetFontRunVersion(int version);
  static int GetFontRunVersion();
  // The sum of the end point, the two words and the last field (as a
  // double), each times 1000 and truncated; flag words do not count.
  int Checksum();
  // The mean over the segments of the joint angle (degrees) against the
  // local length; shown in a box in diagnostic mode unless quiet.
  double CalcErrorRatio(bool quiet);
  // The same measure of the outline's irregularity, written to the trace
  // ("Total error / length ratio = %.2f") with trace instead of shown.
  double DirtyMetric(bool trace);
  // Whether the dirty metric (traced) is above the threshold; the metric
  // goes to the out value when one is given.
  bool NeedsCleaning(double threshold, double* metric);
  // The point at the distance along the path through the element end points,
  // each corner moving the target on by length x factor x 0.2 x
  // sin(turn)/|cos(turn)|; beyond the end the last segment is extended.
  // distance returns the target reached.
  bool PointAtDistance(double* angle, FPOINT* point, double* distance, double factor);

  // Arcs and Beziers into lines: arcs at chordDegrees per chord, Beziers by
  // the chord rule at bezChords (0: "Globals.BezChords"); chords ending
  // nearer than minLength to the last point kept are left out, Bezier chords
  // turning less than minTurn (radians) too; with dropShortLines, lines
  // shorter than minLength go. Returns the new count.
  int ChordCurves(double chordDegrees, int bezChords, double minLength, double minTurn,
                  bool dropShortLines);

  // Loop operations. Deleting marks absent (undo can restore), removing
  // unlinks. Counts are of loops unless said otherwise.
  // Reverses every loop whose direction bits differ from the given ones.
  int ReverseLoopsNotInDirection(DWORD directionBits);
  // The loops in reverse order; elements outside loops are dropped.
  void ReverseLoopOrder();
  // Loops shorter than the minimum.
  int DeleteTinyLoops(double minLength);
  // Loops whose bounds are both narrower and lower than the size.
  void DeleteLoopsSmallerThan(double size);
  int DeleteSmallLoops(double size);
  int DeleteCCWLoops();
  // True when two segments of the list's loops cross (segments sharing an
  // end point exactly, and parallel ones, do not; a T contact does). With
  // chords a copy is tested whose arcs and Beziers are chords of at most
  // chordAngle radians, and every crossing point is appended to points
  // when given; without chords the list's lines alone are tested and the
  // test stops at the first crossing. An empty list has none
  // (geometry/weld/veclist_intersections.cpp).
  bool HasIntersections(bool chords, double chordAngle,
                        std::vector<FPOINT>* points = nullptr) const;
  // Deletes starts that also end their loop and clears a curve kind left on
  // the other starts (VT_BEZIER, else VT_ARC); returns the starts deleted.
  int CleanStartFlags();
  // Removes a line just before a loop's final line that ends on the same
  // point.
  void RemoveDupFinalLine();
  // Appends copies of v and the elements after it through its loop's end.
  void CopyLoopTo(VECLIST* destination, VEC* v);
  // Deletes the elements between the two, both included, in either order;
  // returns the element after the last one deleted.
  VEC* DeleteRange(VEC* a, VEC* b);
  // The neon housing attached to the loop that v ends (after it) or starts
  // (before it); null otherwise.
  VEC* FindAttachedHousing(VEC* v);
  // A new "LPVEC" list of the loop start handles (VEC*), in order.
  LIST* GetLoopStartList();
  // A new "HLIST" list of new vector lists (VECLIST*), one per part; each
  // part ends with an element carrying VT_END and VT_NEWPOLY.
  LIST* SplitIntoParts();
  int CountParts();

  // ---- Segment lists, loop splitting and the run-gap area.
  // Appends one segment per line, arc and Bezier (numbered from 1 with the
  // part markers, each with its previous element, its element, its normal
  // and, when two elements precede it in its loop, the turn at its start)
  // and one entry of type VT_NEWPART per part marker, to the list given or
  // to a new one, which is returned.
  CSavecList* ToSAVECs(CSavecList* segments = nullptr);
  // The same segments in an array: the one given or a new one.
  std::vector<SAVEC>* ToSAVECVector(std::vector<SAVEC>* segments = nullptr);
  // The area the closed loops enclose, scaled by scale * xScale across and
  // scale up; holes (loops of the opposite direction) are taken away.
  double CalcRunGapArea(double scale, double xScale);
  // One new list per loop appended to pairs (each with this list's element
  // count); the first one added holds what stands before the first loop.
  // Without keepAll this list is put in nesting order first and its
  // counter-clockwise loops are left out. Returns the size of pairs.
  int SplitIntoLoops(std::vector<std::pair<VECLIST*, int>>& pairs, bool keepAll);

  // ---- Outlining (offsetting): a new list, owned by the caller, with every
  // loop moved sideways by the signed distance (positive to the left of the
  // direction of travel: clockwise loops grow, counter-clockwise holes
  // shrink), corners mitred, rounded or bridged, and the loops welded into
  // one clean outline. Flags are the outline bits (geometry/outline/Outliner.h);
  // onlyLoop restricts the outline to the loop that starts there; a non-zero
  // angle sets this call's round/pointy threshold to 180 - angle degrees,
  // else the outliner's own threshold holds; the weld arguments are handed
  // to WeldVectors; a null outliner means a copy of the default one with
  // the current threshold setting. With kOutlineDestroyInput this list is
  // freed.
  VECLIST* OutlineVectors(double distance, std::uint64_t flags, VEC* onlyLoop, float angle,
                          VECLIST* weldList, BYTE weldOption1, BYTE weldOption2,
                          COutliner* outliner, int weldValue);

  // ---- Welding: the union of the list's closed loops, in place. Flags are
  // the WELD_ bits (geometry/weld/WeldContext.h). Loops that the weld would
  // discard go to the set-aside list instead when one is given.
  // Cuts the list into segments, welds each, then welds the whole list once
  // more; maximum passes 0 means 15. Returns the OR of the weld results.
  int WeldVectors(DWORD flags, VECLIST* setAside, int maxPasses, BOOL showProgress, int unused = 0);
  // Welds the list in one piece: the sum of the counts of loops discarded
  // (and lines set aside) over all passes; 0 for fewer than 3 elements, and
  // for drawings too large for the integer range (left as they are).
  int WeldVectors2(DWORD flags, VECLIST* setAside, BOOL showProgress, int maxPasses);
  // ---- The newer weld (veclist_optweld.cpp): every pair of crossing or
  // touching lines and arcs is split at the meeting point and the loops are
  // re-linked round it, in place; then loops whose direction does not fit
  // their depth are dropped (ReorderLoops with the flags and
  // kReorderVertexInside, again while it changes anything). Flags: 0x10
  // skips that clean-up, 0x4000000 reports no progress. Beziers are not
  // intersected. Answers the clean-up rounds that changed something.
  static constexpr DWORD kOptWeldNoCleanup = 0x10;
  static constexpr DWORD kOptWeldNoProgress = 0x4000000;
  int OptWeld(DWORD flags);

  // Deletes lines and arcs that end closer than the length to the end of
  // the element before them (loop starts stay); always 0.
  int DeleteTinyVecs(float minLength);
  // Reshapes arcs that double back on the line they meet.
  void RemoveCusps();

  // ---- Loop starts, arcs from lines and the parallel weld.
  // Removes every element that both starts and ends a loop; returns how
  // many.
  int RemoveSingleNodeLoops();
  // Replaces every run of lines whose end points one arc fits within the
  // tolerance (the smaller of the two when second >= 0) by that arc, in
  // place. Lines longer than longest (0: no limit) start no run; with
  // chordCheck, runs whose chords differ by more than a factor of 2 are
  // left alone. The last arc written is copied to out when given.
  void LinesToArcs(float tolerance, float longest, float second, ARC* out, bool chordCheck);
  // Replaces the count elements after first by one arc from first's end
  // through the middle one's end to the last one's end (a line when those
  // are collinear); returns it.
  VEC* ReplaceVecs(VEC* first, int count);
  // Marks the record (VECLOOP::kMarked) and every unmarked record whose
  // bounds overlap a marked one's.
  static void GroupOverlappingLoops(std::vector<VECLOOP>& records, std::size_t index);
  // The worker-thread path of WeldVectors: the copy's loops, grouped into
  // segments of overlapping bounds, are welded on up to four threads and
  // appended to this list in segment order; no whole-list pass follows.
  int WeldVectorsParallel(VECLIST* copy, DWORD flags, VECLIST* setAside, int maxPasses,
                          BOOL showProgress);

  // ---- Drawing on an editor view, through its mapping and device context.
  // Loop starts are drawn from the previous point, segments from the end of
  // the element drawn before them (segments with none are passed over),
  // with VEC::Draw in the handle mode given; the drawing is flushed after
  // each element.
  // Every loop with a solid pen of the colour and width.
  void DrawOutline(CRealWnd* view, COLORREF colour, int width, int mode);

 private:
  // Moves each loop end that lies within 0.001 of its start onto it.
  void SnapLoopEnds();
  // How one weld of WeldVectors checks its result against the union of its
  // input: against its own input, mending a result that fails (kOwnInput);
  // not at all, keeping its input in the thread's record instead
  // (kRecordInput, the segments); or against the record, reporting in
  // *sound whether the result passed instead of mending it (kRecordedInput,
  // the whole-list weld after the segments).
  enum class WeldCheck { kOwnInput, kRecordInput, kRecordedInput };
  int WeldVectorsChecked(DWORD flags, VECLIST* setAside, BOOL showProgress, int maxPasses,
                         WeldCheck check, bool* sound);
};
