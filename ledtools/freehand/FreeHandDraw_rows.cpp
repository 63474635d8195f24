// The parallel rows of the freehand LED tool: the channel of the letter
// filled with rows of guide nodes (horizontal, vertical, rotated, from the
// stored rows, or on a grid), and the node queries the guide-path code
// shares.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/GeomConstants.h"
#include "core/logs/DeveloperLog.h"
#include "core/logs/LogFile.h"
#include "editor/PartEditor.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/RowCrossings.h"
#include "geometry/veclist.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "platform/dialogs/MessageBox.h"

namespace {

// The node resolution: this share of the letter's height (or width).
constexpr float kNodeResolutionShare = 0.003f;
// Rows sample at a quarter of the node resolution.
constexpr float kRowStepShare = 0.25f;
constexpr double kRowChordDegrees = 6.0;
// Half the angle used for the rows: these chords become guide nodes themselves, while the other
// chords serve as outlines to inset and to test the rows against.
constexpr double kHybridChordDegrees = 3.0;
// The outline flags and corner value of the row insets.
constexpr std::uint64_t kRowOutlineFlags = 0x200;
constexpr float kRowCornerValue = 50;
// The region of the rows lies this much outside the row inset.
constexpr float kRegionSlack = 0.01f;
// A row count within this of the next whole number counts as it.
constexpr double kRowCountSnap = 0.0625;
// The row ends' search: sample positions may overshoot the last edge by
// this much.
constexpr float kEdgeSlack = 0.001f;
// The channel bounds: the letter's bounds grown by this share of each side.
constexpr float kChannelMargin = 0.02f;
// The largest reservation of row nodes.
constexpr double kMaxReserve = 1e6;
// Compared with == against the direction, so a caller gets the vertical branch only with this
// exact double. Half pi with more digits counts as a rotated direction and takes the enlarged
// rectangle instead.
constexpr double kVertical = 1.570796327;
// The searches start from this value and compare squared distances with it, so even without a
// maximum distance a node further off than about 3162 units (the root of 10000000) is not found.
constexpr double kNoDistance = 10000000.0;
constexpr const char* kRowsLog = "create-parallel-guide-paths.log";

// The edges count as inside. The bottom is the smaller y, since y grows upwards here.
bool Holds(const FRECT& r, float x, float y) {
  return x >= r.left && x <= r.right && y >= r.bottom && y <= r.top;
}

// Sole owner of a VECLIST, which is destroyed at scope end, so the early returns of the row
// builder release their lists too. Copying is disabled because two owners would destroy the same
// list twice.
struct OwnedList {
  VECLIST* list = nullptr;
  explicit OwnedList(VECLIST* l = nullptr) : list(l) {}
  ~OwnedList() { reset(nullptr); }
  OwnedList(const OwnedList&) = delete;
  OwnedList& operator=(const OwnedList&) = delete;
  void reset(VECLIST* l) {
    // Resetting to the list already held must keep it alive. A call such as
    // inset.reset(inset.get()->OutlineVectors(...)) works because the argument is computed before
    // the old list is destroyed.
    if (list && list != l) VECLIST::Destroy(list);
    list = l;
  }
  VECLIST* get() const { return list; }
};

// A letter of zero height is measured by its width, so the node resolution taken from it stays
// above zero while the letter has some width.
float ExtentOf(const FRECT& r) { return r.Height() != 0 ? r.Height() : r.Width(); }

// The row record of one row: the first and the last sample inside the
// channel bounds.
struct RowRecord {
  FPOINT start{0, 0};
  FPOINT end{0, 0};
  bool started = false;
  // Samples must come in row order, as the latest one inside becomes the end. The test is against
  // the channel bounds and not the strokes, so one record spans the gaps between strokes.
  void Take(const FPOINT& p, const FRECT& channel) {
    if (!Holds(channel, p.x, p.y)) return;
    if (!started) start = p;
    end = p;
    started = true;
  }
};

}  // namespace

// Answers the stored resolution unless it is zero or a recompute is asked for. A computed value is
// returned without being stored. A letter of 10 by 4 gives 0.003 * 10 = 0.03, and no letter gives
// 0.
float CRudevUvedTool::GetNodeResolution(bool recompute) {
  if (m_NodeResolution != 0 && !recompute) return m_NodeResolution;
  if (!m_pLetter) return 0;
  const FRECT r = m_pLetter->GetRotatedBounds();
  return kNodeResolutionShare * std::max(r.Width(), r.Height());
}

// Linear search for the node closest to the point. A zero onlyOrd, excludeOrd or maxDistance
// switches that filter off. The result is a copy, so a caller who wants to change the node in the
// list needs the position. When nothing matches, the position is -1, both counts are 0 and a
// default node comes back.
MagNode CRudevUvedTool::FindNearestNode(CMagNodeArray& list, const FPOINT& point, int* position,
                                        int* starts, int* sinceStart, int onlyOrd,
                                        double maxDistance, int excludeOrd) {
  double best = kNoDistance;
  int found = -1, startCount = 0, foundStarts = 0, foundSince = 0, since = 0;
  const double limit = maxDistance * maxDistance;
  for (std::size_t i = 0; i < list.size(); ++i) {
    MagNode& node = list[i];
    // Counting comes before the filters, so skipped nodes still count. In a list of start, line,
    // line, start, line with the last node nearest, position is 4, starts is 2 and sinceStart is
    // 1.
    if (node.flags & VT_START) {
      ++startCount;
      since = 0;
    } else {
      ++since;
    }
    if (onlyOrd != 0 && node.inlineOrd != onlyOrd) continue;
    if (excludeOrd != 0 && node.inlineOrd == excludeOrd) continue;
    const double dx = node.x - point.x, dy = node.y - point.y;
    const double d = dx * dx + dy * dy;
    // The list itself is changed here: dist receives the squared distance, also for nodes that
    // then fail the maximum. Nodes skipped by their inlineOrd keep their earlier dist.
    node.dist = d;
    if (maxDistance != 0 && !(d < limit)) continue;
    // The strict comparison lets the earlier node win when two are equally near.
    if (d < best) {
      best = d;
      found = static_cast<int>(i);
      foundStarts = startCount;
      foundSince = since;
    }
  }
  if (position) *position = found;
  if (starts) *starts = found >= 0 ? foundStarts : 0;
  if (sinceStart) *sinceStart = found >= 0 ? foundSince : 0;
  return found >= 0 ? list[static_cast<std::size_t>(found)] : MagNode();
}

// Nearest node whose n points against the given direction, within the tolerance in radians. With
// direction 0 and tolerance 0.2, a node with n = 3.0 passes, being 0.14 short of pi. Without a
// match the default node is returned, and there is no position to tell it from a real one.
MagNode CRudevUvedTool::FindNearestOpposedNode(CMagNodeArray& list, const FPOINT& point,
                                               double direction, double tolerance,
                                               double maxDistance, int excludeOrd) {
  double best = kNoDistance;
  int found = -1;
  const double limit = maxDistance * maxDistance;
  for (std::size_t i = 0; i < list.size(); ++i) {
    MagNode& node = list[i];
    if (excludeOrd != 0 && node.inlineOrd == excludeOrd) continue;
    if (!AnglesNearlyEqual(std::fabs(AngleDifference(direction, node.n)), kPi, tolerance))
      continue;
    const double dx = node.x - point.x, dy = node.y - point.y;
    const double d = dx * dx + dy * dy;
    // Squared, as in FindNearestNode, but written just for nodes that passed the angle test.
    node.dist = d;
    if (maxDistance != 0 && !(d < limit)) continue;
    if (d < best) {
      best = d;
      found = static_cast<int>(i);
    }
  }
  return found >= 0 ? list[static_cast<std::size_t>(found)] : MagNode();
}

// Works inwards from a chorded copy of the letter: a clearance inset gives the rows' rectangle, a
// slightly larger region decides which samples become nodes, and the accepted samples fill
// ClearanceInline. ParallelLines is both input and output: without a grid, rows already stored
// there are sampled again instead of being computed, so a caller who wants fresh rows must empty
// it first. The direction is in radians.
void CRudevUvedTool::CreateParallelGuidePaths(double direction, bool cdm2Summary, bool realPop) {
  CLogFile log(kRowsLog, "at", false, false);
  if (realPop)
    WriteDeveloperLog("real-pop.log",
                      FormatTemp("CreateParallelGuidePaths () entry: ParallelLines.size() %d",
                                 static_cast<int>(ParallelLines.size())),
                      "at", false);
  // Leaves before anything is cleared, so the earlier guide nodes stay as they were.
  if (!m_pLetter || !m_pLetter->Vecs) return;
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  const CLEDModule* barModule = bar ? bar->GetBarModule() : nullptr;
  // The bar's module goes before the tool's own, which also serves when there is no bar.
  const CLEDModule& module = barModule ? *barModule : m_Module;

  // 2. The side-light check of a side-light module at the can depth.
  if (bar && std::strstr(module.Codes, "SIDELIGHT;")) {
    const float depth = bar->GetCanDepth();
    // The depth is converted from inches to millimetres, 2 in giving 50.8 mm. A refusal is logged
    // and the rows are still laid.
    if (!bar->ConfigSideLighting(depth * 25.4f))
      log.Write(FormatTemp("ConfigSideLighting() in CreateParallelGuidePaths () returned false for "
                           "can depth %.4f mm (%.4f in)",
                           static_cast<double>(depth * 25.4f), static_cast<double>(depth)));
  }

  // 3. The bar's values.
  const float clearance = bar ? bar->GetClearance() : 0;
  const float runGap = bar ? bar->GetRunGap() : 0;
  const int runs = bar ? bar->GetRuns() : 0;
  WriteDeveloperLog("expected.log",
                    FormatTemp("CreateParallelGuidePaths (): clearance %.3f  runGap %.4f  runs %d",
                               static_cast<double>(clearance), static_cast<double>(runGap), runs),
                    "at", false);

  // 4. The letter copy, chorded.
  OwnedList copy(m_pLetter->Vecs->Clone());
  // Taken before the chording and before hybrid mode replaces the copy, so the channel bounds set
  // further down belong to the whole letter in both modes.
  const FRECT b0 = copy.get()->GetBounds();
  // A resolution already set is kept, so the row step follows the earlier value until the member
  // is zeroed or hybrid mode recomputes it.
  if (m_NodeResolution == 0)
    m_NodeResolution = kNodeResolutionShare * ExtentOf(m_pLetter->GetRotatedBounds());
  copy.get()->ChordCurves(kRowChordDegrees, 0, 0, 0, false);
  ClearanceInline.clear();

  // 5. The clearance inset.
  OwnedList inset(copy.get()->OutlineVectors(-clearance, kRowOutlineFlags, nullptr, kRowCornerValue,
                                             nullptr, 0, 0, nullptr, 0));
  if (inset.get()) m_ClearanceElements.Fill(*inset.get());

  // 6. The hybrid mode: the clearance inline as guide nodes, the rows one
  // run gap further in.
  float rowInset = clearance;
  // With a clearance of 0.5 and a run gap of 1, the inline runs 0.5 inside the letter's edge. The
  // rows' rectangle comes from an outline 1.5 inside it, and their region begins at 0.5 + 0.99 =
  // 1.49.
  if (m_ParallelHybridMode) {
    log.Write("hybrid parallel mode");
    if (realPop) WriteDeveloperLog("real-pop.log", "ParallelHybridMode", "at", false);
    if (inset.get()) {
      OwnedList hybrid(inset.get()->Clone());
      // A zero scale counts as 1 to keep the division below defined. A maximum spacing of 6 at
      // scale 2 drops loops smaller than 3.
      const float scale = m_pLetter->scale != 0 ? m_pLetter->scale : 1.0f;
      hybrid.get()->DeleteLoopsSmallerThan(module.GetMaxSpacing() / scale);
      hybrid.get()->ChordCurves(kHybridChordDegrees, 0, 0, 0, false);
      // The loop starts must carry this flag before InitNodes is given the list.
      for (VEC* e = hybrid.get()->GetFirst(); e; e = hybrid.get()->GetNext(e))
        if (e->flags & VT_START) e->flags |= VT_NEW_INLINE;
      m_NodeResolution = kNodeResolutionShare * ExtentOf(m_pLetter->GetRotatedBounds());
      FRECT nodeBounds;
      ClearanceInline.InitNodes(&nodeBounds, *hybrid.get(), kNodeResolutionShare, true);
      // Done while the list holds just the inline, so the row nodes appended later do not get this
      // flag.
      ClearanceInline.AddFlags(NF_HYBRID_INLINE);
      // From here the clearance inset stands in for the letter: the region and the letter point
      // test are built from it. The clone has to be taken before the next statement replaces the
      // inset.
      copy.reset(inset.get()->Clone());
      inset.reset(inset.get()->OutlineVectors(-runGap, kRowOutlineFlags, nullptr, kRowCornerValue,
                                              nullptr, 0, 0, nullptr, 0));
    }
    rowInset = runGap;
  } else {
    log.Write("regular parallel mode");
  }

  // 7. The region the rows may use.
  OwnedList region(copy.get()->OutlineVectors(-(rowInset - kRegionSlack), kRowOutlineFlags,
                                              nullptr, kRowCornerValue, nullptr, 0, 0, nullptr, 0));
  // Without a region no sample is accepted, because both point tests require one.
  if (region.get()) {
    region.get()->ReorderLoops(nullptr, 0, nullptr, nullptr);
    region.get()->ChordCurves(kRowChordDegrees, 0, 0, 0, false);
  }

  // 8. The rows' rectangle; rotated rows need room to cover the letter.
  FRECT r = inset.get() ? inset.get()->GetBounds() : FRECT();
  const FRECT rg = region.get() ? region.get()->GetBounds() : FRECT();
  const bool vertical = direction == kVertical;
  // The rectangle is made square and then widened by its own size on each side. One of 4 by 2
  // becomes 4 by 4, then 12 by 12 about the same centre, so rows turned to any angle still reach
  // across the original. The row count below is taken from this larger size, and samples outside
  // the region add no nodes.
  if (direction != 0 && !vertical) {
    const float cx = (r.left + r.right) / 2, cy = (r.bottom + r.top) / 2;
    const float half = std::max(r.Width(), r.Height()) / 2;
    r.InitLBRT(cx - half, cy - half, cx + half, cy + half);
    const float w = r.Width(), h = r.Height();
    r.InitLBRT(r.left - w, r.bottom - h, r.right + w, r.top + h);
  }
  const float l = r.left, rt = r.right, t = r.top;
  float bottom = r.bottom;
  float left = l;

  // 9. The point tests.
  const VECARRAY letterArray(*copy.get());
  VECARRAY regionArray;
  if (region.get()) regionArray.Fill(*region.get());
  // The point test array has been built from the copy by now, so the list can go.
  copy.reset(nullptr);
  const auto inRegion = [&](float x, float y) {
    return region.get() && regionArray.IsPointInside(x, y, true);
  };
  // The rows test their samples against the region by where each row
  // crosses it, found once per row.
  std::unique_ptr<CRowCrossings> rowCrossings;
  if (region.get()) rowCrossings = std::make_unique<CRowCrossings>(*region.get());
  // Takes the distance from the row's origin instead of searching the outline for each sample. It
  // answers for the row last given to SetRow, so SetRow must come before the row's first sample,
  // with an origin that matches the distance passed here.
  const auto inRow = [&](const FPOINT& p, double along) {
    return Holds(rg, p.x, p.y) && rowCrossings && rowCrossings->IsInside(along);
  };

  // 10. The sampling step.
  const float step = m_NodeResolution * kRowStepShare;
  // The sampling loops advance by this step, and with zero they would not end. A letter 10 high
  // gives 0.03 * 0.25 = 0.0075.
  if (step <= 0) {
    AppMessageBox(TranslateText("Internal: guide nodes res = 0"), nullptr, MB_OK | MB_ICONSTOP);
    return;
  }

  // 11. The rows and their gap. A letter narrower than one run gap has no
  // whole row: only the row at the first edge is sampled, and its gap is
  // the letter's own length.
  const float lengthForRows = vertical ? r.Width() : r.Height();
  // A run gap of zero, as when there is no bar, gives no rows instead of a division by zero.
  const double floatRows = runGap > 0 ? lengthForRows / runGap : 0.0;
  int rows = static_cast<int>(floatRows);
  // A length of 9.95 at run gap 1 truncates to 9 but lies 0.05 below 10, so it counts as 10 rows.
  // A length of 9.9 stays at 9.
  if (std::fabs(floatRows - (rows + 1)) < kRowCountSnap) ++rows;
  const bool grid = IsGridActive();
  // The gap is stretched or shrunk until the rows fit the length exactly: a length of 10 with run
  // gap 3 gives 3 rows and a gap of 3.333. A grid keeps the run gap as entered.
  float gap = grid ? runGap : (rows > 0 ? lengthForRows / static_cast<float>(rows) : lengthForRows);
  const bool firstEdgeOnly = !grid && rows == 0;

  // 12. Reporting and the bar's Actual Run Gap.
  if (realPop)
    log.Write(FormatTemp("runs %d  runGap %.4f  idealRunGap %.4f  clearance %.4f", runs,
                         static_cast<double>(runGap), static_cast<double>(gap),
                         static_cast<double>(clearance)));
  WriteDeveloperLog(
      "pop-essentials.log",
      FormatTemp("CreateParallelGuidePaths (): runs %d  runGap %.4f  idealRunGap %.4f  "
                 "clearance %.4f",
                 runs, static_cast<double>(runGap), static_cast<double>(gap),
                 static_cast<double>(clearance)),
      "at", false);
  if (bar) bar->SetActualRunGap(gap);
  if (cdm2Summary)
    WriteDeveloperLog("find-cdm2-summary.log",
                      FormatTemp("CreateParallelInlines(): run gap %.4f  runs %d",
                                 static_cast<double>(gap), rows),
                      "at", false);
  if (realPop)
    WriteDeveloperLog("real-pop.log",
                      FormatTemp("CreateParallelGuidePaths (): rows %d  idealRunGap %.4f  "
                                 "lengthForRows %.4f",
                                 rows, static_cast<double>(gap), static_cast<double>(lengthForRows)),
                      "at", false);
  log.Write(FormatTemp("%d rows, clearance %f, idealRunGap %f, floatRows %f, lengthForRows %f",
                       rows, static_cast<double>(clearance), static_cast<double>(gap), floatRows,
                       static_cast<double>(lengthForRows)));

  // 13. Room for the nodes; the channel's bounds and sides.
  ClearanceInline.reserve(static_cast<std::size_t>(std::min(
      kMaxReserve, std::max(0.0, static_cast<double>(rows) * (rt - l) / step))));
  // The pivot for rotated rows. It is fixed before a grid moves left and bottom, and the
  // enlargement above left it unchanged.
  const FPOINT centre((r.left + r.right) / 2, (r.bottom + r.top) / 2);
  m_ChannelBounds = b0;
  m_ChannelBounds.Inflate(b0.Width() * kChannelMargin, b0.Height() * kChannelMargin);
  const FRECT& cb = m_ChannelBounds;
  // The sides run left, top, right, bottom, each beginning where the one before it ended, so
  // together they close the rectangle.
  m_ChannelSides[0].InitPoints(FPOINT(cb.left, cb.bottom), FPOINT(cb.left, cb.top));
  m_ChannelSides[1].InitPoints(FPOINT(cb.left, cb.top), FPOINT(cb.right, cb.top));
  m_ChannelSides[2].InitPoints(FPOINT(cb.right, cb.top), FPOINT(cb.right, cb.bottom));
  m_ChannelSides[3].InitPoints(FPOINT(cb.right, cb.bottom), FPOINT(cb.left, cb.bottom));

  // 14. The nodes. Every accepted sample is a node; the first after a row
  // start or a rejected sample starts a segment, and the segments are
  // counted across the rows (the count's low 8 bits are the inlineOrd).
  int segments = 0;
  // Shared with the sample function below. The row loops clear it before each row, otherwise a row
  // that begins inside the region would continue the segment of the row before.
  bool inSegment = false;
  const auto sample = [&](const FPOINT& p, double rowDirection, bool accepted) {
    if (!accepted) {
      inSegment = false;
      return;
    }
    MagNode node(p.x, p.y);
    // The normal lies a quarter turn clockwise from the row's direction, so a row running right
    // has its normal pointing down.
    node.n = AddAngles(rowDirection, -kHalfPi);
    node.a = rowDirection;
    if (!inSegment) {
      ++segments;
      node.flags = VT_START;
      inSegment = true;
    } else {
      node.flags = VT_LINE;
    }
    // Numbering starts at 1, since the count is raised before it is stored. It wraps with the low
    // byte: segment 256 gets 0 and segment 257 gets 1 again.
    node.inlineOrd = static_cast<std::uint8_t>(segments & 0xFF);
    ClearanceInline.push_back(node);
  };
  // The full point test is for stored rows, for which no row is set in the crossings.
  const auto insideRows = [&](const FPOINT& p) { return Holds(rg, p.x, p.y) && inRegion(p.x, p.y); };
  const auto addRow = [&](const RowRecord& row, bool logIt) {
    // A row that never entered the channel has no ends to keep.
    if (!row.started) return;
    LINESEG segment;
    segment.InitPoints(row.start, row.end);
    if (logIt) {
      const std::string from = row.start.Format();
      AppendToLog(realPop ? "real-parallel.log" : "parallel.log",
                  FormatTemp("ParallelLines[%d] = %s -> %s", static_cast<int>(ParallelLines.size()),
                             from.c_str(), row.end.Format()),
                  "at", false);
    }
    ParallelLines.push_back(segment);
  };

  // Stored rows are used as they are: their number, gap and direction come from the segments, not
  // from the values computed above, and ParallelLines is left unchanged.
  if (!grid && !ParallelLines.empty()) {
    // The stored rows, sampled along their own direction.
    for (const LINESEG& stored : std::vector<LINESEG>(ParallelLines)) {
      const double len = stored.start.DistanceTo(stored.end);
      const double ang = stored.start.AngleTo(stored.end);
      const int count = static_cast<int>(len / step);
      // The step is stretched so that the samples run from one end to the other: length 1 with
      // step 0.3 gives 3 intervals of 0.3333. A row shorter than one step gets an increment beyond
      // its length and so a single sample at its start.
      const double increment = count > 0 ? len / count : len + 1;
      inSegment = false;
      for (double at = 0; at <= len; at += increment) {
        const FPOINT p = stored.start.PlusPolar(FPOLAR(ang, static_cast<float>(at)));
        sample(p, ang, insideRows(p));
      }
    }
  } else if (vertical) {
    // Both edges get a row, so 3 rows to the length means 4 columns of samples, at 0, 1, 2 and 3
    // gaps from the left.
    const int last = firstEdgeOnly ? 0 : rows;
    for (int j = 0; j <= last; ++j) {
      // Computed from the index instead of being summed up, so rounding errors do not build up
      // from row to row.
      const float x = l + static_cast<float>(j) * gap;
      RowRecord row;
      inSegment = false;
      // The origin is the row's lowest point, which makes y - bottom the distance that inRow
      // expects.
      if (rowCrossings) rowCrossings->SetRow(FPOINT(x, bottom), kHalfPi);
      for (float y = bottom; y <= t + kEdgeSlack; y += step) {
        const FPOINT p(x, y);
        row.Take(p, m_ChannelBounds);
        sample(p, direction, inRow(p, static_cast<double>(y) - bottom));
      }
      addRow(row, false);
    }
  } else {
    CGrid localGrid;
    auto* parts = dynamic_cast<CPartEditor*>(m_pEditor);
    // Bound by reference, so in a part editor the grid values set below change the editor's own
    // layout grid. In another editor they go to the local one and end with this call.
    CGrid& layoutGrid = parts ? parts->GetGrid() : localGrid;
    const float spacing = bar ? bar->GetSpacing() : 0;
    if (grid) {
      layoutGrid.xSpacing = spacing;
      layoutGrid.ySpacing = gap;
      layoutGrid.flags |= kGridShown;
      // The corner is snapped after the spacings are set. Just left and bottom move, while the
      // right and top limits keep the rectangle's values.
      const FPOINT corner = SnapToGrid(left, bottom);
      left = corner.x;
      bottom = corner.y;
    }
    if (realPop && m_EssentialsLog)
      WriteDeveloperLog("pop-essentials.log",
                        FormatTemp("CreateParallelGuidePaths (): HORZ bottom %f  totalRows %d, "
                                   "idealRunGap %f",
                                   static_cast<double>(bottom), rows, static_cast<double>(gap)),
                        "at", false);
    const float halfLength = module.Length / 2, halfWidth = module.Width / 2;
    // One row past the last gap is tried as well, so 3 rows make j run from 0 to 4. Where that row
    // lies outside the region it adds no nodes, unless full coverage finds a module corner inside.
    const int last = firstEdgeOnly ? 0 : rows + 1;
    for (int j = 0; j <= last; ++j) {
      const float y = bottom + static_cast<float>(j) * gap;
      RowRecord row;
      inSegment = false;
      if (rowCrossings) {
        FPOINT origin(left, y);
        // Turned about the same centre as the samples, so that x - left remains the distance along
        // the rotated row.
        if (direction != 0) origin.RotateAround(centre, direction);
        rowCrossings->SetRow(origin, direction);
      }
      for (float x = left; x <= rt + kEdgeSlack; x += step) {
        FPOINT p(x, y);
        if (direction != 0) p.RotateAround(centre, direction);
        row.Take(p, m_ChannelBounds);
        bool accepted = false;
        // With full coverage one corner of the module inside both the rectangle and the region is
        // enough, even when its centre is outside. The corners are those of an unrotated module,
        // also in rotated rows.
        if (m_FullCoverage) {
          const FPOINT corners[4] = {{p.x - halfLength, p.y - halfWidth},
                                     {p.x - halfLength, p.y + halfWidth},
                                     {p.x + halfLength, p.y + halfWidth},
                                     {p.x + halfLength, p.y - halfWidth}};
          for (const FPOINT& c : corners)
            if (Holds(r, c.x, c.y) && inRegion(c.x, c.y)) accepted = true;
        }
        if (!accepted) accepted = inRow(p, static_cast<double>(x) - left);
        sample(p, direction, accepted);
      }
      addRow(row, true);
    }
    // The columns are added after the rows, and the crossings below need both. A zero spacing is
    // excluded because x would not advance.
    if (grid && spacing > 0)
      for (float x = left; x <= rt; x += spacing) {
        LINESEG column;
        column.InitPoints(FPOINT(x, t), FPOINT(x, bottom));
        ParallelLines.push_back(column);
      }
  }

  // 15. The list the later steps read.
  OrigClearanceInline = ClearanceInline;

  // 16. The grid's crossings.
  if (grid) {
    m_GridPoints.clear();
    m_OutOfChannelPoints.clear();
    const float halfLength = module.Length / 2, halfWidth = module.Width / 2;
    static const char* const kCornerNames[4] = {"ll", "ul", "ur", "lr"};
    for (const LINESEG& across : ParallelLines) {
      // Rows and columns share one list and are told apart by exactly equal end coordinates. This
      // holds because both ends are made from the same y or the same x; a tilted row passes
      // neither test.
      if (across.start.y != across.end.y) continue;
      for (const LINESEG& down : ParallelLines) {
        if (down.start.x != down.end.x) continue;
        const FPOINT x(down.start.x, across.start.y);
        bool byCorners = false;
        // One corner in the region qualifies the crossing for now, but the loop after it requires
        // the four corners to lie inside the letter outline, which is the clearance inset in
        // hybrid mode.
        if (m_FullCoverage) {
          const FPOINT corners[4] = {{x.x - halfLength, x.y - halfWidth},
                                     {x.x - halfLength, x.y + halfWidth},
                                     {x.x + halfLength, x.y + halfWidth},
                                     {x.x + halfLength, x.y - halfWidth}};
          for (const FPOINT& c : corners)
            if (inRegion(c.x, c.y)) byCorners = true;
          for (int k = 0; k < 4; ++k) {
            if (letterArray.IsPointInside(corners[k].x, corners[k].y, true)) continue;
            m_OutOfChannelPoints.push_back(corners[k]);
            AppendToLog("parallel.log",
                        FormatTemp("out of channel: %s %f,%f", kCornerNames[k],
                                   static_cast<double>(corners[k].x),
                                   static_cast<double>(corners[k].y)),
                        "at", false);
            // Stops at the first corner found outside, in the order ll, ul, ur, lr, so a crossing
            // adds at most one point to m_OutOfChannelPoints.
            byCorners = false;
            break;
          }
        }
        // A crossing that failed by its corners can still be kept by its centre, so a point may be
        // kept here although one of its corners was recorded as out of the channel.
        if (byCorners || inRegion(x.x, x.y)) m_GridPoints.push_back(x);
      }
    }
  }

  // 17.
  if (realPop)
    WriteDeveloperLog("real-pop.log",
                      FormatTemp("CreateParallelGuidePaths (): OrigClearanceInline.size %d, "
                                 "ClearanceInline.size() %d, ParallelLines.size() %d",
                                 static_cast<int>(OrigClearanceInline.size()),
                                 static_cast<int>(ClearanceInline.size()),
                                 static_cast<int>(ParallelLines.size())),
                      "at", false);
  Redraw();
}
