// The centre guide paths of the freehand LED tool: strokes populated by a
// single line of modules follow the stroke's centre line, which is cut
// free of short spurs where it forks and lengthened at both ends until it
// nearly meets the clearance inline or leaves the channel.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/FormatText.h"
#include "core/GeomConstants.h"
#include "core/logs/LogFile.h"
#include "geometry/curves/Angles.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "neon/SingleLEDPath.h"
#include "platform/windows/Timers.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr float kNodeResolutionShare = 0.003f;
constexpr double kCentreChordTolerance = 0.01;
// A letter flatter than this (height / width) gets no extension.
constexpr float kMinExtendAspect = 0.05f;
constexpr float kStrokeStopShare = 0.45f;
// With three runs the centre line lies at 0.7 of half the stroke.
constexpr float kThreeRunShare = 0.5f * 0.7f;
constexpr std::size_t kMaxCentreNodes = 5000;
constexpr std::size_t kShortestExtended = 4;
constexpr double kOpposedTolerance = 0.5235987756;  // 30 degrees
constexpr double kSpurLower = 0.5235987756;         // 30 degrees
constexpr double kSpurUpper = 0.872664626;          // 50 degrees
constexpr double kShortSection = 0.33;
constexpr double kLongSection = 0.66;
constexpr const char* kCentreLog = "pf-centernodes.log";
// The channel's curves become chords of this many degrees (at most this
// many per Bezier) before its centre lines are traced.
constexpr double kChannelChordDegrees = 6.0;
constexpr int kChannelCurveChords = 20;

bool SettingOn(const char* key, const char* fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetInt(nullptr, key, fallback) != 0
                              : std::atoi(fallback) != 0;
}

double Distance(const MagNode& node, const FPOINT& p) {
  return std::hypot(static_cast<double>(node.x) - p.x, static_cast<double>(node.y) - p.y);
}

}  // namespace

int CRudevUvedTool::TraceCentreLines(const SingleLEDPathParams& params,
                                     std::vector<std::unique_ptr<CGraphic>>& out) {
  return CalcSingleLEDPath(params, out);
}

void CRudevUvedTool::CreateCenterGuidePathVectors(float extraOffset,
                                                  std::vector<std::unique_ptr<CGraphic>>& out) {
  if (!m_pLetter) return;
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  const int runs = bar ? bar->GetRuns() : 0;
  float offset = 0;
  bool severalLines = false;
  if (runs > 1) {
    offset = runs == 3 ? m_StrokeWidth * kThreeRunShare
                       : (bar ? bar->GetClearance() : 0) + extraOffset;
    severalLines = true;
  }
  CGraphic copy;
  CGraphic::CloneInto(*m_pLetter, copy, 0);
  SingleLEDPathParams params;
  params.letter = &copy;
  params.centreLine = true;
  params.newNeon = true;
  params.interactive = false;
  params.spare = 1;
  params.ringBase = offset;
  params.ringCount = 0.5f;
  params.ringSpacing = 0;
  params.moduleLength = m_Module.Length;
  params.moduleWidth = m_Module.Width;
  params.addToLayout = false;
  params.recalculateBounds = false;
  params.removeSpurs = severalLines;
  params.spacingFactor = 2.1f;
  params.noSmoothing = false;
  TraceCentreLines(params, out);
  copy.DeleteVecs();
  // The LED letter LED Channel made stands set in from its channel's walls
  // by the module's fit; with a small module on a narrow stroke that leaves
  // a sliver narrower than the tracer's step, which gives no centre line.
  // The stroke the letter lights is the channel's: its centre lines are
  // traced instead, in the letter's own units.
  if (out.empty() && m_pSourceGraphic && m_pSourceGraphic != m_pLetter &&
      m_pSourceGraphic->Vecs && CBaseGraphic::HasPF4Flags(m_pSourceGraphic, PF4_LED_CHANNEL)) {
    VECLIST walls("VEC");
    m_pSourceGraphic->CopyNormalizedVectors(walls, false);
    walls.ChordCurves(kChannelChordDegrees, kChannelCurveChords, 0, 0, false);
    for (VEC* v = walls.GetFirst(); v; v = walls.GetNext(v)) {
      const FPOINT layout = v->end;
      m_pLetter->LayoutToLocalInto(layout, v->end);
    }
    CGraphic channel;
    CGraphic::CloneInto(*m_pLetter, channel, 0);
    channel.SetVectors(walls.Clone(), true, false, false);
    params.letter = &channel;
    TraceCentreLines(params, out);
    channel.DeleteVecs();
  }
}

void CRudevUvedTool::CreateCenterGuidePath(bool append, float extraOffset) {
  std::vector<std::unique_ptr<CGraphic>> lines;
  CreateCenterGuidePathVectors(extraOffset, lines);
  if (append) ClearanceInline = OrigClearanceInline;
  // Each centre line's paths are numbered on from the ones before, so that
  // no two guide paths share an ordinal: the round fill lays each ordinal
  // once and would leave a second path of one ordinal dark.
  int maxOrd = ClearanceInline.GetMaxInlineOrd();

  std::vector<CMagNodeArray> paths;
  for (const std::unique_ptr<CGraphic>& line : lines) {
    if (!line || !line->Vecs) continue;
    line->ToChords(kCentreChordTolerance, 0, 0, 0);
    const FRECT bounds = m_pLetter->ComputeTrueBounds(false, false, false);
    m_NodeResolution =
        kNodeResolutionShare * (bounds.Height() != 0 ? bounds.Height() : bounds.Width());
    CMagNodeArray nodes;
    FRECT nodeBounds;
    nodes.InitNodes(&nodeBounds, *line->Vecs, kNodeResolutionShare, true);
    OrigClearanceInline.Append(nodes);
    paths.push_back(std::move(nodes));
  }

  const bool extend = SettingOn("Globals.PFOpt_CenterLineExtending", "1") &&
                      m_LetterBounds.GetAspectRatio() > kMinExtendAspect;
  for (CMagNodeArray& path : paths) {
    if (extend) {
      const bool rings = m_InlineCount >= 2;
      const float stop = rings ? m_Module.GetMaxSpacing() - m_Module.Length
                               : m_StrokeWidth * kStrokeStopShare;
      CMagNodeArray& reference = rings ? OrigClearanceInline : m_Radar.m_SourceNodes;
      CMagNodeArray extended;
      ExtendCenterNodes(extended, path, reference, stop, maxOrd);
      path = std::move(extended);
      maxOrd = std::max(maxOrd, static_cast<int>(path.GetMaxInlineOrd()));
    }
    if (path.empty()) continue;
    path.front().flags |= NF_CENTER_START;
    path.AddFlags(NF_CENTER);
    ClearanceInline.Append(path);
  }
  OrigClearanceInline = ClearanceInline;
}

void CRudevUvedTool::ExtendCenterNodes(CMagNodeArray& result, CMagNodeArray& centre,
                                       CMagNodeArray& reference, float stopDistance,
                                       int firstOrd) {
  CLogFile log(kCentreLog, "at", false, false);
  const DWORD start = GetTickCount();
  log.Write("-----------");
  log.Write(FormatTemp("ExtendCenterNodes(): start: %d nodes\r\n", static_cast<int>(centre.size())));
  if (centre.size() > kMaxCentreNodes) {
    log.Write("Aborting, too many nodes");
    result.clear();
    return;
  }
  // The paths: a new one at every VT_START after the first node.
  std::vector<CMagNodeArray> paths;
  for (std::size_t i = 0; i < centre.size(); ++i) {
    if (paths.empty() || (i > 0 && (centre[i].flags & VT_START))) paths.emplace_back();
    paths.back().push_back(centre[i]);
  }
  int ord = firstOrd;
  for (std::size_t k = 0; k < paths.size(); ++k) {
    CMagNodeArray& path = paths[k];
    ++ord;
    const auto inlineOrd = static_cast<std::uint8_t>(ord);
    for (MagNode& node : path) {
      node.inlineOrd = inlineOrd;
      for (MagNode& same : OrigClearanceInline)
        if (same == node) {
          same.inlineOrd = inlineOrd;
          break;
        }
    }
    if (k + 1 == paths.size())
      log.Write(FormatTemp("ExtendCenterNodes(): extended: %d nodes\r\n",
                           static_cast<int>(centre.size())));
    ExtendCenterPath(result, path, reference, stopDistance);
  }
  log.Write(FormatTemp("elapsed time: %d ms", static_cast<int>(GetTickCount() - start)));
}

void CRudevUvedTool::ExtendCenterPath(CMagNodeArray& result, CMagNodeArray& path,
                                      CMagNodeArray& reference, float stopDistance) {
  if (m_InlineCount > 1 && SettingOn("Globals.PFOpt_CenterLineSpurHandling", "1"))
    RemoveSpurs(path, kSpurLower, kSpurUpper);
  if (path.size() <= kShortestExtended) {
    result.Append(path);
    return;
  }
  const float step = GetNodeResolution(false);
  if (!(step > 0)) {
    // Without a positive step the ends never move: the path stays as it is.
    CLogFile(kCentreLog, "at", false, false).Write("ExtendCenterPath(): no node resolution");
    result.Append(path);
    return;
  }
  // The walk ends at the latest after the letter's diagonal.
  const double diagonal = std::hypot(m_LetterBounds.Width(), m_LetterBounds.Height());
  const long maxSteps = std::max(1L, static_cast<long>(std::ceil(diagonal / step)));
  bool limitLogged = false;

  // Walks from the node in the direction, adding copies of the model at
  // every step until a reference node is near or the point leaves the
  // letter.
  const auto walk = [&](const MagNode& from, const MagNode& model, double direction,
                        CMagNodeArray& out) {
    FPOINT point(from.x, from.y);
    for (long i = 0;; ++i) {
      if (i >= maxSteps) {
        if (!limitLogged)
          CLogFile(kCentreLog, "at", false, false)
              .Write(FormatTemp("ExtendCenterPath(): stopped after %ld steps", maxSteps));
        limitLogged = true;
        return;
      }
      point = point.PlusPolar(FPOLAR(direction, step));
      const MagNode a = FindNearestOpposedNode(reference, point, direction, kOpposedTolerance, 0,
                                               from.inlineOrd);
      const MagNode b = FindNearestNode(reference, point, nullptr, nullptr, nullptr, 0, 0,
                                        from.inlineOrd);
      const double da = a.IsSet() ? Distance(a, point) : HUGE_VAL;
      const double db = b.IsSet() ? Distance(b, point) : HUGE_VAL;
      const MagNode& c = db <= da ? b : a;
      const double dc = db <= da ? db : da;
      if (c.IsSet() && dc < stopDistance) return;
      if (!m_OutlineElements.IsPointInside(point.x, point.y, true)) return;
      MagNode copy = model;
      copy.x = point.x;
      copy.y = point.y;
      out.push_back(copy);
    }
  };

  const MagNode first = path.front();
  const MagNode second = path[1];
  const MagNode last = path.back();
  CMagNodeArray front, back;
  walk(first, second, AddAngles(first.GetFacing(), kPi), front);
  std::reverse(front.begin(), front.end());
  walk(last, last, last.GetFacing(), back);

  CMagNodeArray joined;
  joined.reserve(front.size() + path.size() + back.size());
  joined.Append(front);
  joined.Append(path);
  joined[front.size()].n = second.n;
  joined.Append(back);
  joined.MarkAsPath();
  result.Append(joined);
}

void CRudevUvedTool::RemoveSpurs(CMagNodeArray& path, double lower, double upper) {
  double total = 0, section = 0;
  std::vector<std::pair<std::size_t, double>> turns;
  for (std::size_t i = 1; i < path.size(); ++i) {
    const MagNode& a = path[i - 1];
    const MagNode& b = path[i];
    if ((a.flags & VT_START) || (b.flags & VT_START)) continue;
    const double d = std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
    total += d;
    const double turn = std::fabs(AngleDifference(a.GetFacing(), b.GetFacing()));
    if (turn > lower && turn < upper) {
      turns.emplace_back(i, section);
      section = 0;
    } else {
      section += d;
    }
  }
  if (turns.size() != 1 && turns.size() != 2) return;
  const double firstLength = turns.front().second;
  const auto cutBefore = [&](std::size_t k) {
    path.erase(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(k));
  };
  const auto cutFrom = [&](std::size_t k) {
    path.erase(path.begin() + static_cast<std::ptrdiff_t>(k), path.end());
  };
  if (firstLength < kShortSection * total)
    cutBefore(turns.front().first);
  else if (firstLength > kLongSection * total)
    cutFrom(turns.back().first);
}
