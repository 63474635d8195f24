/*
 * Fills, copies and empties a node array and manages what hangs on its nodes: cell stores,
 * sections, snapshot and screen array. Vector elements become straight-line nodes in
 * BuildFromVecList, and SnapshotNodes saves the nodes as they stand at the call. Resetting,
 * adding, assigning and copying raise Revision, which puts a screen array cut at an earlier count
 * out of date, and clear MovedFillKey, since the device positions behind the fill cells no longer
 * belong to these nodes. While g_bKeepNodeSnapshots is off, the snapshot outlives FreeCaches and
 * Reset.
 */
#include "graphics/devicedata/NodeArray.h"

#include <algorithm>
#include <new>

#include "core/logs/Trace.h"
#include "geometry/curves/arcpoly.h"
#include "geometry/GeometrySettings.h"
#include "geometry/curves/bez.h"
#include "geometry/veclist.h"

NODEARRAYCOUNTERS g_NodeArrayCounters;
bool g_bKeepNodeSnapshots = true;

CNodeArray::CNodeArray() { InitCaches(); }

namespace {

// What a copy of an array starts without: its stroke outline, the device
// places it was last drawn at and the time its transform took.
void MarkCopiedWithoutDeviceState(CNodeArray& a) {
  a.Copied = 1;
  a.StrokeNodes.clear();
  a.StrokeDeviceWidth = a.StrokeWidth = 0;
  a.DrawStroke = 0;
  a.LineJoin = a.LineCap = 0;
  a.LastDeviceRect = RECT{0, 0, 0, 0};
  a.TargetDeviceRect = RECT{0, 0, 0, 0};
  a.LastView = EngineClipState();
  a.TargetView = EngineClipState();
  a.TransformTime = 0;
}

}  // namespace

CNodeArray::~CNodeArray() {
  FreeCaches();
  // The array's own snapshot goes with it whatever the switch says: nothing
  // else holds it.
  Snapshot.reset();
  CachedVectors = VECLIST::Destroy(CachedVectors);
}

void CNodeArray::CopyFrom(const CNodeArray& other) {
  if (&other == this) return;
  // FreeCaches drops the screen array too, so the copy further down fills a fresh one.
  FreeCaches();
  Snapshot.reset();
  SnapshotCount = 0;
  InitCaches();
  Nodes = other.Nodes;
  MovedFillKey = 0;
  Placement = other.Placement;
  Bounds = other.Bounds;
  StrokePath = other.StrokePath;
  Clamp = other.Clamp;
  TargetSet = other.TargetSet;
  TargetForce = other.TargetForce;
  OpenLoopCount = other.OpenLoopCount;
  MarkCopiedWithoutDeviceState(*this);
  // Raised before the screen nodes are taken: SourceRevision must equal the new count for the
  // copied screen array to pass as current.
  ++Revision;
  // A copy takes the other array's screen nodes with its own, cut from them.
  if (other.HasCurrentScreenArray()) {
    CScreenNodeArray& screen = ScreenArray();
    // CopyFrom does not carry CurveScale or the fields that only a screen array has, so these are
    // set by hand after it.
    screen.CopyFrom(*other.Screen);
    screen.CurveScale = other.Screen->CurveScale;
    screen.AheadOfSource = other.Screen->AheadOfSource;
    screen.SourceRevision = Revision;
  } else {
    Screen.reset();
  }
}

CScreenNodeArray& CNodeArray::ScreenArray() {
  if (!Screen) Screen = std::make_unique<CScreenNodeArray>();
  return *Screen;
}

void CNodeArray::RestartAsCopy() {
  ClearSections();
  Snapshot.reset();
  SnapshotCount = 0;
  // InitCaches only makes stores that are missing, so existing ones have to be emptied here.
  if (FillCells) FillCells->Reset();
  if (StrokeCells) StrokeCells->Reset();
  InitCaches();
  MovedFillKey = 0;
  MarkCopiedWithoutDeviceState(*this);
  CachedVectors = VECLIST::Destroy(CachedVectors);
  RenderTime = 0;
  Invalid = 0;
  CurveScale = 0;
  ++Revision;
  if (HasCurrentScreenArray()) {
    const double screenScale = Screen->CurveScale;
    Screen->RestartAsCopy();
    Screen->CurveScale = screenScale;
    Screen->SourceRevision = Revision;
  } else {
    Screen.reset();
  }
}

void CNodeArray::Reset(bool freeSnapshot) {
  Nodes.clear();
  MovedFillKey = 0;
  ++Revision;
  if (freeSnapshot) {
    if (g_bKeepNodeSnapshots) {
      Snapshot.reset();
      SnapshotCount = 0;
    }
    CachedVectors = VECLIST::Destroy(CachedVectors);
  }
  StrokePath.remove_all();
}

// The returned reference points into the vector and holds only until the nodes next grow or are
// replaced.
NODE& CNodeArray::AddNode(const NODE& node) {
  Nodes.push_back(node);
  MovedFillKey = 0;
  ++Revision;
  if (g_bKeepNodeSnapshots) {
    Snapshot.reset();
    SnapshotCount = 0;
  }
  return Nodes.back();
}

void CNodeArray::AssignNodes(const CNodeArray& other) {
  if (&other == this) return;
  Nodes = other.Nodes;
  ++Revision;
  MovedFillKey = 0;
  // Their device positions are the other array's, not those its cells
  // were made from.
  MovedFillKey = 0;
}

int CNodeArray::BuildFromVecList(VECLIST& vectors, bool reset) {
  if (reset) Reset(true);
  FPOINT previous(0, 0);
  FPOINT loopStart(0, 0);
  // An index rather than a pointer, since appending can move the nodes; -1 until a start element
  // is met, so an end before that marks nothing.
  long loopIndex = -1;
  // Capped by the buffer below, which holds one point more than there are chords.
  const int maxChords = std::min(GetBezMaxChords(), kBezChordLimit);
  FPOINT flat[kBezChordLimit + 1];
  for (VEC* v = vectors.GetFirst(); v; v = vectors.GetNext(v)) {
    const DWORD flags = v->flags;
    if ((flags & VT_END) && (flags & VT_START)) continue;
    const FPOINT end = v->GetEndPoint();
    const DWORD direction = flags & (VT_CW | VT_CCW);
    // The comparison is exact: a loop that misses its start by the smallest step counts as open.
    if ((flags & VT_END) && loopIndex >= 0 && !(end == loopStart)) {
      Nodes[loopIndex].flags |= NODE_OPENLOOP;
    }
    if (flags & VT_START) {
      loopStart = end;
      // A loop's end mark is set when the next loop starts, so the last loop gets none here and
      // readers must also take the end of the array as an end.
      if (!Nodes.empty()) Nodes.back().flags |= NODE_END;
      Nodes.emplace_back(end.x, end.y, NODE_START | direction);
      loopIndex = static_cast<long>(Nodes.size()) - 1;
    } else if (flags & VT_LINE) {
      Nodes.emplace_back(end.x, end.y, NODE_LINE | direction);
    } else if (flags & VT_ARC) {
      ARC arc;
      arc.InitFromPoints(previous, end, v->GetCentre(), v->GetSweep());
      ARCPOLY chords(arc, 0, false);
      // Puts the last chord exactly on the arc's end, so that rounding in the cut neither leaves a
      // gap before the next element nor makes a closed loop look open.
      if (chords.count > 0) chords.points[chords.count - 1] = end;
      for (int i = 0; i < chords.count; ++i) {
        Nodes.emplace_back(chords.points[i].x, chords.points[i].y, NODE_LINE | direction);
      }
    } else if (flags & VT_BEZIER) {
      BEZ* bez = GetSharedBEZ(previous, *v);
      int n = std::clamp(bez->ChordCount(maxChords, 0), 1, kBezChordLimit);
      bez->Flatten(n, flat);
      // Point 0 is the curve's start, which the previous node already holds: n = 4 adds flat[1] to
      // flat[4].
      for (int i = 1; i <= n; ++i) Nodes.emplace_back(flat[i].x, flat[i].y, NODE_LINE | direction);
    }
    previous = end;
  }
  return static_cast<int>(Nodes.size());
}

int CNodeArray::SnapshotNodes() {
  if (!g_bKeepNodeSnapshots) return 0;
  const int count = static_cast<int>(Nodes.size());
  // The buffer is reused while the count is unchanged; without nodes the snapshot is null and its
  // count 0.
  if (SnapshotCount != count || !Snapshot) {
    Snapshot.reset(count > 0 ? new NODE[count] : nullptr);
    SnapshotCount = count;
  }
  for (int i = 0; i < count; ++i) Snapshot[i] = Nodes[i];
  return count;
}

void CNodeArray::InitCaches() {
  // A failed allocation leaves the store null instead of throwing, so users must test it; a later
  // call tries again for the missing one.
  if (!FillCells) FillCells.reset(new (std::nothrow) CellOutline);
  if (!StrokeCells) StrokeCells.reset(new (std::nothrow) CellOutline);
  if (!FillCells || !StrokeCells) {
    ++g_NodeArrayCounters.cellStoreFailures;
    TraceMsg("CNodeArray::InitCaches(): no memory for a cell store");
  }
}

void CNodeArray::ClearSections() { Sections.clear(); }

void CNodeArray::FreeCaches() {
  FillCells.reset();
  StrokeCells.reset();
  if (g_bKeepNodeSnapshots) {
    Snapshot.reset();
    SnapshotCount = 0;
  }
  ClearSections();
  Screen.reset();
}

void ClearNodeArrayBounds(CNodeArray* nodes) {
  if (!nodes) return;
  nodes->LastDeviceRect = RECT{0, 0, 0, 0};
  if (nodes->Screen) nodes->Screen->LastDeviceRect = RECT{0, 0, 0, 0};
}
