// The router's entry and exit: the outline flags normalised, the groups
// walked and each routed by the fixed order of stages, the strokes emitted
// into the result path and copied out.
#include "neon/router/SINLetter.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "core/logs/Trace.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"

namespace {

// Bits of an outline flag byte: the first and the last element of a loop, the two direction bits,
// and the mark that, once normalised, sits on the last element of a group.
constexpr BYTE kStart = 0x01;
constexpr BYTE kEnd = 0x10;
constexpr BYTE kDirections = 0x60;
constexpr BYTE kPolygon = 0x80;
constexpr double kFifteenDegrees = 0.26179938783333334;
constexpr std::size_t kReportLimit = 1024;

}  // namespace

CSINLetter::CSINLetter() = default;

CSINLetter::~CSINLetter() = default;

void CSINLetter::Trace(const char* format, ...) const {
  // Diagnostic lines are formatted in the text buffer and dropped.
  va_list args;
  // m_text is mutable so that this const method can write it; vsnprintf cuts a longer line to the
  // buffer.
  va_start(args, format);
  std::vsnprintf(m_text, sizeof m_text, format, args);
  va_end(args);
}

// Counts before comparing, so exactly limit calls succeed: with a limit of 3 the fourth call sets
// m_limitReached and answers false.
bool CSINLetter::Restart(long& used, long limit) {
  if (++used <= limit) return true;
  m_limitReached = true;
  return false;
}

long CSINLetter::PointTotal() const {
  long total = 0;
  for (const CStroke& s : m_strokes) total += s.Count();
  return total;
}

bool CSINLetter::StrokeEmpty(int s) const {
  return s < 0 || s >= static_cast<int>(m_strokes.size()) ||
         m_strokes[static_cast<std::size_t>(s)].Count() == 0;
}

BOOL CSINLetter::RouteLetter(const POINT* nodes, int nodeCount, int, int, int, int spacing,
                             const POINT* outline, int outlineCount, BYTE* outlineFlags,
                             int* stnFlags, void*, void*, void*, HWND progress, float tubeDiameter,
                             float clearance, int options) {
  m_nodes = nodes;
  // A null array is turned into a count of zero, so loops bounded by the count do not touch the
  // pointer. The outline also needs its flags, or no group is found.
  m_nodeCount = nodes && nodeCount > 0 ? nodeCount : 0;
  m_spacing = spacing;
  m_outline = outline;
  m_outlineCount = outline && outlineFlags && outlineCount > 0 ? outlineCount : 0;
  m_outlineFlags = outlineFlags;
  m_stnFlags = stnFlags;
  m_progress = progress;
  m_options = options;
  m_tubeDiameter = tubeDiameter;
  m_clearance = clearance;
  m_limitReached = false;
  GlobalMemoryStatus(&m_startMemory);

  // Groups are counted by their marks, so the flags must be normalised first.
  NormalizeOutlineFlags();
  // RouteGroup steps the progress five times: two groups give a range of 10.
  m_progressRange = CountGroups() * 5;
  m_progressPos = 0;
  m_progressStep = 1;
  if (m_progress) {
    SendMessage(m_progress, WM_USER + 1, 0,
                static_cast<LPARAM>(static_cast<DWORD>(m_progressRange & 0xFFFF) << 16));
    SendMessage(m_progress, WM_USER + 2, static_cast<WPARAM>(m_progressPos), 0);
  }

  if (m_nodeCount == 0) {
    Trace("FOUND ONE\n");
  } else {
    // RouteGroup moves m_groupStart on by at least one element, which ends this loop.
    m_groupStart = 0;
    while (m_groupStart < m_outlineCount) RouteGroup();
  }
  GlobalMemoryStatus(&m_endMemory);
  return FALSE;
}

void CSINLetter::RouteGroup() {
  const int w = m_spacing;
  // Truncated to whole units: a spacing of 105 gives 31.
  const double corner = static_cast<int>(w * 0.3);
  StepProgress();
  m_ringStart = GroupRingStart();
  m_ringCount = GroupRingCount();
  m_insideCount = CountInsideNodes();
  CopyInsideNodes();
  // One mark for each node, under the same index as in m_inside; marked nodes are passed over but
  // stay in place.
  m_used.assign(static_cast<std::size_t>(m_nodeCount), 0);
  StepProgress();
  m_halfWidth = CalcHalfWidth();
  CutSharpCorners(static_cast<int>(corner));
  // Measured again, since the nodes just marked no longer count and the later corner passes scale
  // their segments by this width.
  m_halfWidth = CalcHalfWidth();
  if ((m_options & 1) == 0) CutShallowCornerPairs(static_cast<int>(corner));
  CutObtuseCorners(static_cast<int>(corner));
  // Tube radius plus clearance, scaled to router units: a diameter of 0.5 and a clearance of 0.25
  // give 5000.
  RemoveNodesNearOutline((m_tubeDiameter / 2 + m_clearance) * 10000);
  BuildStrokes(static_cast<int>(w * 1.9));
  SplitAtTurns(kFifteenDegrees);
  RemoveShortStrokes(static_cast<int>(w * 3.5));
  RemoveClosePoints(w);
  // The reach for joining grows from 2w here through 5w for aligned ends to 9.8w once the
  // junctions are resolved.
  JoinNearEnds(2 * w);
  RemoveClosePoints(w);
  SplitAtTurns(kFifteenDegrees);
  JoinNearEnds(2 * w);
  RemoveShortStrokes(static_cast<int>(w * 3.5));
  RemoveClosePoints(w);
  StepProgress();
  JoinAlignedEnds(5 * w);
  SplitAtTurns(kFifteenDegrees);
  RemoveShortStrokes(static_cast<int>(w * 3.5));
  RemoveClosePoints(w);
  SplitStrokesAtOutline();
  StepProgress();
  ResolveJunctions(w);
  TrimStrokeEnds(static_cast<int>(m_tubeDiameter * 10000));
  RemoveShortStrokes(static_cast<int>(w * 3.5));
  RemoveClosePoints(w);
  JoinNearEnds(static_cast<int>(w * 9.8));
  RemoveClosePoints(w);
  SplitStrokesAtOutline();
  RemoveShortStrokes(static_cast<int>(w * 2.8));
  RemoveClosePoints(w);
  TrimTouchingEnds(m_tubeDiameter * 10000 / 2);
  EmitStrokes();
  StepProgress();

  // EmitStrokes has copied the points into m_path, so the group's working data can go before the
  // next group fills it.
  m_used.clear();
  m_used.shrink_to_fit();
  m_inside.clear();
  m_inside.shrink_to_fit();
  m_insideCount = 0;
  m_table.clear();
  m_table.shrink_to_fit();
  for (CStroke& s : m_strokes) s.RemoveAll();
  m_strokes.clear();
  m_strokes.shrink_to_fit();
  m_groupStart = NextGroup(m_groupStart);
}

void CSINLetter::NormalizeOutlineFlags() {
  BYTE* f = m_outlineFlags;
  const int n = m_outlineCount;
  if (!f || n <= 0) return;
  // The polygon mark plus a direction bit on the very first element tells that the marks sit on
  // first elements.
  const BYTE first = f[0] & 0xF0;
  if (first == 0xC0 || first == 0xA0) {
    // The outline marks each polygon on its first element: the marks move
    // to the element that closes the polygon before.
    for (int i = 0; i < n; ++i) {
      const BYTE high = f[i] & 0xF0;
      if (high == 0x90) {
        f[i] = static_cast<BYTE>((f[i] & 0x0F) | 0x50);
      } else if (high == 0xC0) {
        // Element i - 1 has been handled already, so the mark it gets here is not stripped again:
        // C1 40 50 C1 40 50 becomes 41 40 D0 41 40 50.
        if (i > 0) f[i - 1] |= kPolygon;
        f[i] &= static_cast<BYTE>(~kPolygon);
      } else if (high == 0xD0) {
        f[i] &= static_cast<BYTE>(~kPolygon);
      }
    }
  }
  for (int i = 0; i < n; ++i)
    if ((f[i] & kPolygon) && !(f[i] & kEnd)) f[i] &= static_cast<BYTE>(~kPolygon);
  // An element without direction bits takes those of the element before: 41 00 10 becomes 41 40
  // 50. IsInsideGroup relies on this, as it reads the direction from the end element.
  BYTE direction = f[0] & kDirections;
  for (int i = 0; i < n; ++i) {
    if (f[i] & kDirections)
      direction = f[i] & kDirections;
    else
      f[i] |= direction;
  }
}

// Passes the unmarked elements and then the run of marked ones. For 41 40 D0 41 40 50 position 0
// gives 3, and 3 gives 6, the end, as a last group needs no mark.
int CSINLetter::NextGroup(int position) const {
  const BYTE* f = m_outlineFlags;
  const int n = m_outlineCount;
  if (position < 0) position = 0;
  while (position < n && f[position] == kPolygon) ++position;
  while (position < n && !(f[position] & kPolygon)) ++position;
  while (position < n && (f[position] & kPolygon)) ++position;
  return position;
}

int CSINLetter::CountGroups() const {
  int groups = 0;
  for (int position = 0; position < m_outlineCount; position = NextGroup(position)) ++groups;
  return groups;
}

void CSINLetter::StepProgress() {
  if (m_progressPos >= 0 && m_progressPos <= m_progressRange) m_progressPos += m_progressStep;
  if (m_progress) SendMessage(m_progress, WM_USER + 2, static_cast<WPARAM>(m_progressPos), 0);
}

void CSINLetter::EmitStrokes() {
  for (CStroke& stroke : m_strokes) {
    // A stroke needs separate points for its start and end flags, so a single point is dropped.
    if (stroke.Count() <= 1) continue;
    stroke.First()->flag = kStrokeStartFlag;
    stroke.Last()->flag = kStrokeEndFlag;
    for (const tagSTKPOINT& p : stroke.Points()) m_path.push_back(p);
  }
}

int CSINLetter::CopyPath(POINT* points, BYTE* flags) {
  const int count = GetPathCount();
  if (!points || !flags || count == 0) return count;
  const std::string banner(62, '=');
  Trace("%s\n", banner.c_str());
  Trace("== FINAL COPY! ...\n");
  Trace("%s\n", banner.c_str());
  for (int i = 0; i < count; ++i) {
    const tagSTKPOINT& p = m_path[static_cast<std::size_t>(i)];
    Trace("FSLN INDEX:    %5d [%6d|%6d] %2x \n", i, p.x, p.y, p.flag);
    points[i].x = p.x;
    points[i].y = p.y;
    flags[i] = p.flag;
  }
  m_path.clear();
  m_path.shrink_to_fit();
  return count;
}

std::string CSINLetter::ShowMemoryReport(const MEMORYSTATUS& start, const MEMORYSTATUS& end) {
  std::string text;
  // Each piece is cut to m_text and the whole report to 1023 characters.
  const auto add = [&](const char* format, auto... values) {
    std::snprintf(m_text, sizeof m_text, format, values...);
    text.append(m_text);
    if (text.size() > kReportLimit - 1) text.resize(kReportLimit - 1);
  };
  const auto lines = [&](long physTotal, long physFree, long pageTotal, long pageFree,
                         long virtTotal, long virtFree) {
    add("PH\t%10ld\t%10ld\n", physTotal, physFree);
    add("PG\t%10ld\t%10ld\n", pageTotal, pageFree);
    add("VR\t%10ld\t%10ld\n", virtTotal, virtFree);
  };
  const auto status = [&](const MEMORYSTATUS& s) {
    lines(static_cast<long>(s.dwTotalPhys), static_cast<long>(s.dwAvailPhys),
          static_cast<long>(s.dwTotalPageFile), static_cast<long>(s.dwAvailPageFile),
          static_cast<long>(s.dwTotalVirtual), static_cast<long>(s.dwAvailVirtual));
  };
  add("%s", "START:\tTOTAL:\t\tFREE:\n");
  status(start);
  add("%s", "\nEND:\tTOTAL:\t\tFREE:\n");
  status(end);
  add("%s", "\nCNG:\tTOTAL:\t\tFREE:\n");
  // The free column holds the free amount at the start less that at the end, so memory taken
  // during the run shows as positive: 500 before and 450 after give 50.
  lines(static_cast<long>(end.dwTotalPhys),
        static_cast<long>(start.dwAvailPhys) - static_cast<long>(end.dwAvailPhys),
        static_cast<long>(end.dwTotalPageFile),
        static_cast<long>(start.dwAvailPageFile) - static_cast<long>(end.dwAvailPageFile),
        static_cast<long>(end.dwTotalVirtual),
        static_cast<long>(start.dwAvailVirtual) - static_cast<long>(end.dwAvailVirtual));
  // A diagnostic: it goes to the trace, never into a box.
  TraceMsg("%s", text.c_str());
  return text;
}
