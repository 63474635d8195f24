// The channel fill of "LED Channel".
#include "led/channel/TurboLEDChannelFill.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

#include "bitmaps/Color6.h"
#include "bitmaps/blends/Blender.h"
#include "core/FormatText.h"
#include "core/logs/LogTab.h"
#include "core/dialogs/ProcessDialog.h"
#include "effects/StrokeWidth.h"
#include "geometry/device/RealWnd.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/Lines.h"
#include "geometry/vecarray.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/base/LINKID.h"
#include "graphics/host/EditorLink.h"
#include "graphics/host/GraphicHost.h"
#include "graphics/loops/LetterLoops.h"
#include "led/LEDData.h"
#include "led/channel/ChannelBounds.h"
#include "led/channel/turbo/TurboFill.h"
#include "led/channel/turbo/TurboRuns.h"
#include "led/database/LEDDensityDB.h"
#include "led/database/LEDModules.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/freehand/FreehandModuleHelpers.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "neon/SingleLEDPath.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/WindowDC.h"
#include "render/DIBRenderSurface.h"
#include "services/resources/ResourceStrings.h"

namespace {

// The channel's look once it is filled.
constexpr float kChannelStrokeWidth = 0.05f;
constexpr COLORREF kChannelStroke = RGB(255, 255, 0);
// The rows stand this share of the stroke width in from the walls.
constexpr float kRowInset = 0.25f;
// Without a measured stroke width: this share of the letter's smaller side.
constexpr float kFallbackStrokeShare = 0.2f;
// The centre lines cut into chords as the layout's LED rebuild cuts a
// letter's outline.
constexpr float kCentreChordAngle = 0.017453292f;
constexpr int kCentreCurveChords = 32;
constexpr double kCentreChordDegrees = 6.0;
// A centre line is lengthened at its open ends in steps of this (layout
// units), at most this many, until it comes within this share of the
// stroke of the end wall, as the freehand LED tool extends its centre paths.
constexpr float kCentreExtendStep = 0.02f;
constexpr int kCentreExtendSteps = 2000;
constexpr float kCentreStopShare = 0.45f;
// A module that leaves the channel is tried this many steps of a tenth of
// a spacing along its line either way.
constexpr int kShiftSteps = 5;
// And it is tried this many steps either way across the line, up to half
// its width.
constexpr int kPushSteps = 8;
// A centre line closes as a ring when it is longer than this many spacings.
constexpr double kRingSpacings = 3.0;
// OffsetOutline: the bounds recomputed where the graphic lies.
constexpr BYTE kUpdateBounds = 1;

// The log tab's note when the module cannot be laid out in rows: a detail of
// the fill, nothing the user has to act on.
constexpr int kTextTurboNeedsRows = 40137;
// The turbo fill's modules of the channel under the "Turbo LED" process
// dialog, which the first progress report opens. False when the user
// cancels the analysis.
bool TurboPlaceModules(CGraphic& channel, const CLEDModule& module, float scale,
                       std::vector<TurboModule>& placed, CTurboGrid& grid) {
  placed.clear();
  if (!channel.Vecs) return true;
  std::unique_ptr<CProcessDialog> dialog;
  return TurboFillModules(*channel.Vecs, module, scale, placed, [&](int done, int columns) {
    if (!dialog)
      dialog = std::make_unique<CProcessDialog>(nullptr, "Turbo LED",
                                                FormatTemp("Analyzing: Polygon %d", 1), columns);
    ProcessDialogSetPos(dialog->GetWindow(), done);
    return !ProcessDialogPump(dialog->GetWindow());
  }, &grid);
}

// The analysis shown straight on the editor's window, not in the layout
// (the next repaint covers it): every banded cell a square of its size
// round its point, as red as it is close to its row line, and every chain
// start a black square half a cell across.
void ShowTurboCells(const CTurboGrid& grid, const CGraphic& channel) {
  CGraphicHost* host = channel.Editor ? channel.Editor : CGraphicHost::GetCurrent();
  const CRealWnd* mapping = host ? host->GetMappingWindow() : nullptr;
  HWND window = mapping ? mapping->GetWindow() : nullptr;
  HDC dc = window ? GetDC(window) : nullptr;
  if (!dc) return;
  auto square = [&](const FPOINT& p, float half, COLORREF color) {
    const FPOINT a = CBaseGraphic::GetLayoutPoint(&channel, FPOINT(p.x - half, p.y - half));
    const FPOINT b = CBaseGraphic::GetLayoutPoint(&channel, FPOINT(p.x + half, p.y + half));
    FRECT r;
    r.InitLBRT(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    RECT device = mapping->RealToWindowRect(r);
    if (device.right == device.left) ++device.right;
    if (device.bottom == device.top) ++device.bottom;
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &device, brush);
    DeleteObject(brush);
  };
  const float half = grid.CellSize() / 2;
  for (int j = 0; j < grid.Rows(); ++j)
    for (int i = 0; i < grid.Columns(); ++i) {
      const TurboCell& cell = grid.At(i, j);
      if (cell.IsBanded())
        square(cell.point, half,
               RGB(static_cast<BYTE>(255.0f * cell.Closeness()), 0, 0));
    }
  for (const TurboCell* cell : grid.Chain())
    if (cell->flags & kTurboChainStart) square(cell->point, half / 2, RGB(0, 0, 0));
  ReleaseDC(window, dc);
}

// The closeness pictures made for the channel before.
std::vector<CGraphic*> ClosenessPicturesOf(CEditorLink& editor, const CGraphic* channel) {
  std::vector<CGraphic*> found;
  if (!channel->LinkID.IsSet()) return found;
  void* at = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(at))
    if (g != channel && g->SourceID == channel->LinkID && !(g->Flags3 & PF3_LED) && g->Blender &&
        g->Blender->Kind == BLEND_KIND_BITMAP)
      found.push_back(g);
  return found;
}

// The placed modules into the letter's runs, wired along its walls
// (TurboRuns.h): a module farther than twice the module's largest spacing
// from the one before along its row starts a new run.
void AddTurboRuns(CGraphic* letter, const CLEDModule& module,
                  const std::vector<TurboModule>& placed, float scale) {
  if (!letter->LEDParams.Runs) {
    const CLEDRuns empty;
    letter->LEDParams.SetRuns(&empty);
  }
  CLEDRuns* runs = letter->LEDParams.Runs;
  const double limit = 2.0 * module.GetMaxSpacing() / scale;
  const std::unique_ptr<CLEDRuns> walls = letter->MakeOutlineRuns();
  const CLEDRuns none;
  for (const std::vector<TurboModule>& row : TurboWallRuns(placed, walls ? *walls : none, limit)) {
    auto fresh = std::make_unique<CLEDRun>();
    fresh->Graphic = letter;
    CLEDRun& run = runs->AddRun(std::move(fresh));
    for (const TurboModule& m : row) {
      CLEDModule copy;
      copy.Assign(module);
      copy.x = m.centre.x;
      copy.y = m.centre.y;
      copy.forward_angle = m.angle;
      copy.rotation_angle = 0;
      copy.ChangeFlags(LED_MOD_START, &m == &row.front());
      copy.UpdateGeometry(scale);
      run.AddModuleCopy(copy);
    }
  }
  runs->MarkStartModules(true);
}

// The density guide's record for the module at the can depth the freehand
// LED bar holds and the measured stroke (real-world units): its spacing and
// run count, both 0 where the guide has none.
struct GuideRecord {
  float spacing = 0;
  int runs = 0;
};
GuideRecord GuideFor(const CLEDModule& module, float stroke) {
  GuideRecord found;
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  if (!bar) return found;
  float clearance = 0;
  bool notApplicable = false;
  if (!GetLEDDensityDB().GetClearanceAndRuns_For_CanDepthAndStrokeWidth(
          module, bar->GetCanDepth(), stroke, &clearance, &found.runs, &found.spacing,
          &notApplicable))
    return GuideRecord();
  return found;
}

// The spacing factor the modules are laid at: the guide's spacing, never
// below the module's smallest spacing; the module's own factor where the
// guide gives no spacing.
float GuideSpacingFactor(const CLEDModule& module, const GuideRecord& guide) {
  const float largest = module.GetMaxCenterToCenter();
  if (!(largest > 0) || !(guide.spacing > 0)) return module.GetScale();
  return std::max(guide.spacing / largest, SmallestSpacingFactor(module, 0.0f));
}

// The centre lines of the channel's strokes, the path the freehand LED
// tool lays a single line of modules along, as one list of open paths of
// chords in layout units; empty when no stroke gives a path. The tracer
// makes each line a graphic of its own, placed as it lies on the layout
// whatever the channel's origin and scale; its points are taken through
// that graphic.
std::unique_ptr<VECLIST> StrokeCentreLines(const CGraphic& channel, const CLEDModule& module) {
  CGraphic copy;
  CGraphic::CloneInto(channel, copy, 0);
  SingleLEDPathParams params;
  params.letter = &copy;
  params.moduleLength = module.Length;
  params.moduleWidth = module.Width;
  std::vector<std::unique_ptr<CGraphic>> lines;
  CalcSingleLEDPath(params, lines);
  copy.DeleteVecs();
  auto all = std::make_unique<VECLIST>("VEC");
  for (const std::unique_ptr<CGraphic>& line : lines) {
    if (!line || !line->Vecs) continue;
    VECLIST* chords =
        line->Vecs->ConvertToLines(kCentreChordAngle, kCentreCurveChords, nullptr, true, false);
    if (!chords) continue;
    for (VEC* v = chords->GetFirst(); v; v = chords->GetNext(v))
      v->end = CBaseGraphic::GetLayoutPoint(line.get(), v->end);
    all->AppendList(chords);
    VECLIST::Destroy(chords);
  }
  return all;
}

// The LED letter that holds modules placed by the fill itself: a copy of
// the channel's outline, so that the freehand LED tool later finds the
// whole channel in it, in manual mode, which keeps the modules where they
// are through the layout's rebuild; no runs yet.
CGraphic* AddOutlineLetter(CEditorLink& editor, const CGraphic& channel, const CLEDModule& module,
                           const CGraphic* shape = nullptr) {
  CGraphic outline(shape ? *shape : channel, 0);
  outline.ClearPF4Flags(PF4_LED_CHANNEL);
  outline.LinkID = LINKID::New();
  outline.SourceID = channel.LinkID;
  outline.SetStroke(CColor6("", "", RGB(0, 0, 0)), false, -1);
  outline.AssignLEDModule(&module);
  outline.LEDParams.SetRuns(nullptr);
  outline.LEDParams.Flags =
      (outline.LEDParams.Flags & ~(LED_DATA_MODE_MASK | LEDF_FREEHAND_FILLED)) | LEDF_MANUAL;
  outline.SetFlag(3, PF3_LED, true);
  return editor.AddPart(outline, true, false, 0);
}

// Each open line of the list (layout units; chords only) whose ends lie
// farther apart than the ring gap, or whose gap between its ends leaves
// the channel, lengthened straight on at both ends, as long as the channel
// goes on for the stop distance beyond the new end: a centre line the
// tracer stops short of a stroke's end reaches to about the stop distance
// from its end wall. A line whose ends lie closer, with the channel
// between them, is a ring the tracer left open and stays as it is; the
// answer holds, line by line, whether it is such a ring.
std::vector<bool> ExtendOpenEnds(const CGraphic& channel, VECLIST& lines, float stopDistance,
                                 float ringGap) {
  std::vector<bool> rings;
  VECLIST walls("VEC");
  const_cast<CGraphic&>(channel).CopyNormalizedVectors(walls, false);
  if (!walls.GetFirst()) return rings;
  walls.ChordCurves(kCentreChordDegrees, kCentreCurveChords, 0, 0, false);
  const VECARRAY outline(walls);
  const auto inside = [&](const FPOINT& p) { return outline.IsPointInside(p.x, p.y, false); };
  // The straight gap from a to b lies in the channel, tested every step.
  const auto gapInside = [&](const FPOINT& a, const FPOINT& b) {
    const double length = a.DistanceTo(b);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / kCentreExtendStep)));
    for (int i = 1; i < steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      if (!inside(FPOINT(static_cast<float>(a.x + (b.x - a.x) * t),
                         static_cast<float>(a.y + (b.y - a.y) * t))))
        return false;
    }
    return true;
  };
  // Moves end away from before while the channel holds the stop distance
  // beyond it.
  const auto extend = [&](FPOINT& end, const FPOINT& before) {
    const double length = end.DistanceTo(before);
    if (!(length > 0)) return;
    const float dx = static_cast<float>((end.x - before.x) / length);
    const float dy = static_cast<float>((end.y - before.y) / length);
    const float step = kCentreExtendStep;
    for (int i = 0; i < kCentreExtendSteps; ++i) {
      const FPOINT next(end.x + dx * step, end.y + dy * step);
      const FPOINT beyond(next.x + dx * stopDistance, next.y + dy * stopDistance);
      if (!inside(next) || !inside(beyond)) return;
      end = next;
    }
  };
  std::vector<VEC*> path;
  const auto finish = [&] {
    if (path.empty()) return;
    const FPOINT& a = path.front()->end;
    const FPOINT& b = path.back()->end;
    const bool ring = path.size() >= 2 && a.DistanceTo(b) <= ringGap && gapInside(a, b);
    if (path.size() >= 2 && !ring) {
      extend(path.front()->end, path[1]->end);
      extend(path.back()->end, path[path.size() - 2]->end);
    }
    rings.push_back(ring);
    path.clear();
  };
  for (VEC* v = lines.GetFirst(); v; v = lines.GetNext(v)) {
    if (v->flags & VT_START) finish();
    path.push_back(v);
  }
  finish();
  return rings;
}

// The point at the distance along the polyline (its running lengths in
// along), clamped to its ends; on a ring the distance goes round.
FPOINT PointAlong(const std::vector<FPOINT>& points, const std::vector<double>& along,
                  double at, bool ring) {
  const double total = along.back();
  if (ring && total > 0) at = std::fmod(std::fmod(at, total) + total, total);
  if (at <= 0) return points.front();
  if (at >= total) return points.back();
  const auto next = std::upper_bound(along.begin(), along.end(), at);
  const std::size_t i = static_cast<std::size_t>(next - along.begin());
  const double length = along[i] - along[i - 1];
  const double t = length > 0 ? (at - along[i - 1]) / length : 0;
  return FPOINT(static_cast<float>(points[i - 1].x + (points[i].x - points[i - 1].x) * t),
                static_cast<float>(points[i - 1].y + (points[i].y - points[i - 1].y) * t));
}

// The stretch of the polyline from one distance along it to another
// (from before to), its ends on the polyline.
std::vector<FPOINT> PathBetween(const std::vector<FPOINT>& points,
                                const std::vector<double>& along, double from, double to) {
  std::vector<FPOINT> stretch{PointAlong(points, along, from, false)};
  for (std::size_t i = 0; i < points.size(); ++i)
    if (along[i] > from && along[i] < to) stretch.push_back(points[i]);
  stretch.push_back(PointAlong(points, along, to, false));
  return stretch;
}

// Where the modules of one centre line stand (distances along it): on a
// ring evenly all round, at most count of them and as many as the spacing
// allows; on an open line the first and the last with their ends (the
// module's length less its width) on the line's ends, less the inset at
// a corner end, the others evenly between them, the spacing rounded to the
// nearest whole count but never closer than the modules fit end to end,
// and at most count of them; one in the middle of a line too short for
// two.
struct LineEnds {
  double start = 0;  // how far in from the line's start the first module's centre stands
  double end = 0;    // and the last module's from its end
};
std::vector<double> ModulePlaces(double total, const LineEnds& ends, double spacing,
                                 double closest, bool ring, int count) {
  std::vector<double> places;
  if (!(total > 0) || !(spacing > 0) || count < 1) return places;
  if (ring) {
    const int n = std::min(count, std::max(1, static_cast<int>(std::floor(total / spacing))));
    for (int k = 0; k < n; ++k) places.push_back(total * k / n);
    return places;
  }
  const double room = total - ends.start - ends.end;
  const int rounded = room > 0 ? static_cast<int>(std::floor(room / spacing + 0.5)) + 1 : 1;
  int n = std::min(rounded, count);
  while (n > 1 && room / (n - 1) < closest) --n;
  if (n == 1) {
    places.push_back(room > 0 ? ends.start + room / 2 : total / 2);
    return places;
  }
  // Where the modules do not fit at the rounded count, the fewer stand at
  // the spacing (or end to end where they are longer), in the middle of
  // the room, rather than spread apart over it.
  const double gap = n < rounded ? std::min(room / (n - 1), std::max(spacing, closest))
                                 : room / (n - 1);
  const double first = ends.start + (room - gap * (n - 1)) / 2;
  for (int k = 0; k < n; ++k) places.push_back(first + gap * k);
  return places;
}

// The running lengths along the polyline.
std::vector<double> RunningLengths(const std::vector<FPOINT>& path) {
  std::vector<double> along(path.size(), 0.0);
  for (std::size_t i = 1; i < path.size(); ++i)
    along[i] = along[i - 1] + path[i].DistanceTo(path[i - 1]);
  return along;
}

// How far the centre line turns at its point i, over the module's width
// either side of it (radians, 0 .. pi); 0 where the line holds no such
// stretch either side of the point.
double TurnAt(const std::vector<FPOINT>& path, const std::vector<double>& along, std::size_t i,
              double across, bool ring) {
  const double total = along.back();
  if (!ring && !(along[i] > across && along[i] < total - across)) return 0;
  const FPOINT a = PointAlong(path, along, along[i] - across, ring);
  const FPOINT b = PointAlong(path, along, along[i] + across, ring);
  const double in = std::atan2(path[i].y - a.y, path[i].x - a.x);
  const double out = std::atan2(b.y - path[i].y, b.x - path[i].x);
  return std::fabs(AngleDifference(out, in));
}

// The corners of a centre line: the points where it turns by more than the
// corner angle over the module's width round the point (a curve turns far
// less over so short a stretch), one point a corner, where it turns most
// within the module's width.
// On a ring the path's first point is no corner of its own.
constexpr double kCornerTurn = 0.7853981633974483;  // 45 degrees
std::vector<std::size_t> CornersOf(const std::vector<FPOINT>& path, double across, bool ring) {
  std::vector<std::size_t> corners;
  const std::vector<double> along = RunningLengths(path);
  const double total = along.back();
  if (!(total > 2 * across)) return corners;
  double best = 0;
  std::size_t bestAt = 0;
  for (std::size_t i = 1; i + 1 < path.size(); ++i) {
    const double turn = TurnAt(path, along, i, across, ring);
    if (turn > kCornerTurn) {
      // A turn farther on than the module's width is another corner.
      if (best > 0 && along[i] - along[bestAt] > 2 * across) {
        corners.push_back(bestAt);
        best = 0;
      }
      if (turn > best) {
        best = turn;
        bestAt = i;
      }
      continue;
    }
    if (best > 0) corners.push_back(bestAt);
    best = 0;
  }
  if (best > 0) corners.push_back(bestAt);
  return corners;
}

// A centre line cut at its corners into stretches that each hold a string
// of their own; an end of a stretch that is a corner is marked, so that its
// module keeps clear of the other stretch's there. A ring with corners
// becomes open stretches from corner to corner.
struct CentreStretch {
  std::vector<FPOINT> points;
  bool ring = false;
  bool cornerStart = false;
  bool cornerEnd = false;
  double startTurn = 0;  // how far the line turns at a corner start
};
std::vector<CentreStretch> CutAtCorners(std::vector<FPOINT> path, bool ring, double across) {
  std::vector<CentreStretch> stretches;
  std::vector<std::size_t> corners = CornersOf(path, across, ring);
  if (corners.empty()) {
    stretches.push_back({std::move(path), ring, false, false});
    return stretches;
  }
  const std::vector<double> along = RunningLengths(path);
  std::vector<double> turns;
  for (const std::size_t c : corners) turns.push_back(TurnAt(path, along, c, across, ring));
  if (ring) {
    // The ring begun at its first corner and closed there again.
    std::vector<FPOINT> turned(path.begin() + static_cast<std::ptrdiff_t>(corners.front()),
                               path.end() - 1);
    turned.insert(turned.end(), path.begin(), path.begin() + static_cast<std::ptrdiff_t>(corners.front()) + 1);
    const std::size_t shift = corners.front();
    for (std::size_t& c : corners) c -= shift;
    corners.push_back(turned.size() - 1);
    path = std::move(turned);
  } else {
    corners.insert(corners.begin(), 0);
    corners.push_back(path.size() - 1);
    turns.insert(turns.begin(), 0.0);
  }
  for (std::size_t k = 1; k < corners.size(); ++k) {
    CentreStretch piece;
    piece.points.assign(path.begin() + static_cast<std::ptrdiff_t>(corners[k - 1]),
                        path.begin() + static_cast<std::ptrdiff_t>(corners[k]) + 1);
    piece.cornerStart = ring || k > 1;
    piece.cornerEnd = ring || k + 1 < corners.size();
    piece.startTurn = turns[k - 1];
    if (piece.points.size() >= 2) stretches.push_back(std::move(piece));
  }
  return stretches;
}

// The direction (radians) of the polyline's segment nearest the point.
double NearestSegmentAngle(const FPOINT& point, const std::vector<FPOINT>& polyline) {
  double best = std::numeric_limits<double>::max(), angle = 0;
  for (std::size_t i = 1; i < polyline.size(); ++i) {
    const double d = DistanceToPolyline(point, {polyline[i - 1], polyline[i]});
    if (d < best) {
      best = d;
      angle = std::atan2(polyline[i].y - polyline[i - 1].y, polyline[i].x - polyline[i - 1].x);
    }
  }
  return angle;
}

// One run along each of the channel's centre lines (layout units, chords),
// cut at the lines' corners, its modules at the spacing (real-world
// units) along the line, each laid along the chord between the points of
// the line its ends stand on, so that on a curve its ends stay on the line.
// At a corner the stretch before it lays its last module into the corner
// and the stretch after it keeps its first module clear of that one, as
// far as the turn needs; an end standing on another stretch (a junction)
// keeps clear of that stretch's modules the same way.
// A module whose body leaves the channel where it stands moves along the
// line, and across it (towards a bend's inner wall first), to the nearest
// place where it fits clear of its neighbours; one that fits nowhere is
// left out, and there the line's string is cut. Of the counts of
// modules a stretch could take, the one that keeps most is laid (on a
// curve the chords come closer than the spacing along the line, so that
// fewer modules may fit than the spacing gives). A string is cut too where
// its wire would leave the letter.
void LayCentreLineRuns(CGraphic* letter, const CGraphic& channel, VECLIST& centreLines,
                       float spacing, float stopDistance) {
  const CLEDModule* module = letter->LEDParams.Module;
  if (!module) return;
  const float scale = letter->scale != 0 ? letter->scale : 1.0f;
  VECLIST* lines =
      centreLines.ConvertToLines(kCentreChordAngle, kCentreCurveChords, nullptr, true, false);
  if (!lines) return;
  // Each open line lengthened at its ends, then in the letter's units,
  // which may lie elsewhere than the channel's.
  const std::vector<bool> rings = ExtendOpenEnds(channel, *lines, stopDistance, spacing);
  std::vector<std::vector<FPOINT>> paths;
  for (VEC* v = lines->GetFirst(); v; v = lines->GetNext(v)) {
    if ((v->flags & VT_START) || paths.empty()) paths.emplace_back();
    paths.back().push_back(letter->LayoutToLocal(v->end));
  }
  VECLIST::Destroy(lines);

  const CLEDRuns empty;
  letter->LEDParams.SetRuns(&empty);
  CLEDRuns* runs = letter->LEDParams.Runs;
  const double step = spacing / scale;
  const double reach = (module->Length - module->Width) / 2 / scale;
  const double halfLength = module->Length / 2 / scale;
  const double halfWidth = module->Width / 2 / scale;
  const double clearance = ChannelClearance(*module) / scale;
  // How far from the centre line it must keep clear of a module's end
  // stands when its own line leaves that line at the angle: half a width
  // and the clearance from the other line, for each corner of the end.
  const auto clearEnd = [&](double angle) {
    const double s = std::max(std::fabs(std::sin(angle)), 0.25);
    return (halfWidth + clearance + halfWidth * std::fabs(std::cos(angle))) / s;
  };
  const double closest = std::max(module->Min_Center_To_Center, module->Length) / scale;
  const CChannelBounds bounds(const_cast<CGraphic*>(&channel));
  // A module stands where its whole body lies inside the channel; where
  // no place along or across the line gives it room for that (a stroke
  // hardly wider than the module, on a bend), where its body less the
  // clearance all round does: its edges may touch the walls.
  const float touch = ChannelClearance(*module);
  const auto fitsChannel = [&](const CLEDModule& m, int tier) {
    return bounds.IsEmpty() || bounds.ContainsModule(m, letter, tier == 0 ? 0.0f : -touch);
  };
  // The module centred at the distance along the line, on the chord its
  // ends stand on, moved across by offset: towards the inside of a bend
  // (the left of the line where it runs straight), or away from it for an
  // offset below 0.
  const auto moduleAt = [&](const std::vector<FPOINT>& path, const std::vector<double>& along,
                            double at, bool ring, double offset) {
    const FPOINT a = PointAlong(path, along, at - reach, ring);
    const FPOINT b = PointAlong(path, along, at + reach, ring);
    CLEDModule copy;
    copy.Assign(*module);
    copy.x = (a.x + b.x) / 2;
    copy.y = (a.y + b.y) / 2;
    const double length = a.DistanceTo(b);
    if (offset != 0 && length > 0) {
      double nx = -(b.y - a.y) / length, ny = (b.x - a.x) / length;
      const FPOINT on = PointAlong(path, along, at, ring);
      if ((copy.x - on.x) * nx + (copy.y - on.y) * ny < 0) {
        nx = -nx;
        ny = -ny;
      }
      copy.x += static_cast<float>(nx * offset);
      copy.y += static_cast<float>(ny * offset);
    }
    copy.forward_angle = AddAngles(std::atan2(b.y - a.y, b.x - a.x), 0.0);
    copy.rotation_angle = 0;
    copy.UpdateGeometry(scale);
    return copy;
  };
  // Every line's stretches first, so that an end standing on another
  // stretch (a junction, such as the middle arm of an "E" on its stem)
  // keeps clear of it as a corner end does.
  std::vector<CentreStretch> stretches;
  for (std::size_t p = 0; p < paths.size(); ++p) {
    std::vector<FPOINT>& whole = paths[p];
    if (whole.size() < 2) continue;
    // A line whose ends stop less than a spacing apart with the channel
    // between them, long enough for a ring of modules, is closed as a
    // ring.
    const double gap = whole.front().DistanceTo(whole.back());
    const bool closed = p < rings.size() && rings[p] &&
                        RunningLengths(whole).back() > kRingSpacings * step;
    if (closed && gap > 0) whole.push_back(whole.front());
    for (CentreStretch& stretch : CutAtCorners(whole, closed, module->Width / scale))
      stretches.push_back(std::move(stretch));
  }
  const double junction = module->Width / scale;
  // How far in from each end of a stretch its first and last modules'
  // centres stand: at an open end the module's end half a width past the
  // line's end; at a corner start clear of a module that takes the corner
  // as far as the turn needs; at a junction end past the other line (the
  // end may lie beyond it) and clear of its modules.
  std::vector<double> startInsets(stretches.size(), 0), endInsets(stretches.size(), 0);
  for (std::size_t k = 0; k < stretches.size(); ++k) {
    CentreStretch& stretch = stretches[k];
    startInsets[k] = stretch.cornerStart ? halfLength + clearEnd(stretch.startTurn) : reach;
    endInsets[k] = reach;
    if (stretch.ring) continue;
    const auto junctionInset = [&](const FPOINT& end, const FPOINT& before, double& inset) {
      for (std::size_t o = 0; o < stretches.size(); ++o) {
        if (o == k) continue;
        const double d = DistanceToPolyline(end, stretches[o].points);
        if (!(d < junction)) continue;
        const double angle = std::atan2(end.y - before.y, end.x - before.x) -
                             NearestSegmentAngle(end, stretches[o].points);
        inset = std::max(inset, halfLength + d + clearEnd(angle));
        return;
      }
    };
    const std::vector<FPOINT>& pts = stretch.points;
    if (!stretch.cornerStart) junctionInset(pts.front(), pts[1], startInsets[k]);
    if (!stretch.cornerEnd) junctionInset(pts.back(), pts[pts.size() - 2], endInsets[k]);
  }
  for (std::size_t k = 0; k < stretches.size(); ++k) {
    const CentreStretch& stretch = stretches[k];
    const std::vector<FPOINT>& path = stretch.points;
    const std::vector<double> along = RunningLengths(path);
    // The nearest distance from the end (from reach up to the inset) at
    // which a module, grown by its clearance, stands clear of the modules
    // laid; the inset where none does.
    const auto nearestClear = [&](double inset, double farthest, bool fromEnd) {
      for (double d = reach; d < farthest; d += step / (2 * kShiftSteps)) {
        CLEDModule grown = moduleAt(path, along, fromEnd ? along.back() - d : d, false, 0);
        grown.Length += 2 * ChannelClearance(*module);
        grown.Width += 2 * ChannelClearance(*module);
        grown.UpdateGeometry(scale);
        if (!runs->AnyModuleOverlaps(grown, nullptr, nullptr)) return d;
      }
      return inset;
    };
    // A corner start after the stretch laid just before, or a junction end
    // on a stretch laid before: its end module as near as it stands clear
    // of the modules laid, at most as far as the turn needs.
    if (stretch.cornerStart && k > 0 && stretches[k - 1].cornerEnd &&
        stretches[k - 1].points.back().DistanceTo(path.front()) < 1e-4 * step)
      startInsets[k] = nearestClear(startInsets[k], startInsets[k], false);
    if (!stretch.cornerStart && startInsets[k] > reach)
      startInsets[k] = nearestClear(startInsets[k], startInsets[k], false);
    if (!stretch.cornerEnd && endInsets[k] > reach)
      endInsets[k] = nearestClear(endInsets[k], endInsets[k], true);
    // A corner end takes the corner (its last module's end half a width
    // past it) where that gives the stretch more modules than it costs the
    // stretch after the corner, which then keeps clear of it as far as the
    // turn needs; else it keeps clear of the corner as far as a right angle
    // needs and leaves the corner to the stretch after it.
    if (stretch.cornerEnd) {
      const double clearOfCorner = halfLength + halfWidth + clearance;
      const auto count = [&](std::size_t j, double startInset, double endInset) {
        return static_cast<int>(ModulePlaces(RunningLengths(stretches[j].points).back(),
                                             LineEnds{startInset, endInset}, step, closest, false,
                                             std::numeric_limits<int>::max())
                                    .size());
      };
      int cost = 0;
      const bool next = k + 1 < stretches.size() && stretches[k + 1].cornerStart &&
                        stretches[k + 1].points.front().DistanceTo(path.back()) < 1e-4 * step;
      if (next) cost = count(k + 1, reach, reach) - count(k + 1, startInsets[k + 1], reach);
      endInsets[k] = count(k, startInsets[k], reach) - count(k, startInsets[k], clearOfCorner) > cost
                         ? reach
                         : clearOfCorner;
    }
    const LineEnds ends{startInsets[k], endInsets[k]};
    // One way of laying the stretch: its modules, where they stand along
    // it, and its strings (each the indexes of its modules).
    struct Laying {
      std::vector<CLEDModule> laid;
      std::vector<double> places;
      std::vector<std::vector<std::size_t>> strings;
      std::size_t kept = 0;
      // A laying walked round a ring from a place of its own: the ring
      // begun there, which its places are measured along.
      std::vector<FPOINT> path;
    };
    // Two bodies overlap where their sides cross or one holds the other's
    // centre (one moved onto the other crosses no side).
    const auto overlap = [](const CLEDModule& a, const CLEDModule& b) {
      return a.Overlaps(b, 1, 1) || a.ContainsPoint(b.x, b.y, 1, 1) ||
             b.ContainsPoint(a.x, a.y, 1, 1);
    };
    const auto lay = [&](int count) {
      Laying l;
      l.places = ModulePlaces(along.back(), ends, step, closest, stretch.ring, count);
      for (const double at : l.places) l.laid.push_back(moduleAt(path, along, at, stretch.ring, 0));
      std::vector<bool> placedAt(l.laid.size(), false);
      const std::size_t n = l.laid.size();
      // The modules that fit the channel where they are laid: a neighbour
      // yet to be placed that does not will move or be left out, and
      // holds no place free of its own.
      std::vector<bool> fitsAsLaid(n, false);
      for (std::size_t j = 0; j < n; ++j) fitsAsLaid[j] = fitsChannel(l.laid[j], 1);
      // Clear of the modules of the line placed before it, of its next
      // neighbour where that fits as laid (and of the first, for the last
      // of a ring) and of the modules of the lines laid before.
      const auto clear = [&](const CLEDModule& m, std::size_t i) {
        for (std::size_t j = 0; j < i; ++j)
          if (placedAt[j] && overlap(m, l.laid[j])) return false;
        if (i + 1 < n && fitsAsLaid[i + 1] && overlap(m, l.laid[i + 1])) return false;
        if (stretch.ring && n > 2 && i + 1 == n && placedAt[0] && overlap(m, l.laid[0]))
          return false;
        return !runs->AnyModuleOverlaps(m, nullptr, nullptr);
      };
      bool cut = true;
      for (std::size_t i = 0; i < n; ++i) {
        bool placed = false;
        for (int tier = 0; tier < 2 && !placed; ++tier)
          for (int s = 0; s <= 2 * kShiftSteps && !placed; ++s) {
            // Along the line 0, -1, +1, -2, +2 ... tenths of a spacing.
            const int k = (s + 1) / 2 * (s % 2 ? -1 : 1);
            const double at = l.places[i] + k * step / (2 * kShiftSteps);
            if (!stretch.ring && (at < 0 || at > along.back())) continue;
            // Across it 0, +1, -1, +2, -2 ... steps, the inside of a bend
            // first.
            for (int p = 0; p <= 2 * kPushSteps && !placed; ++p) {
              const double offset = (p + 1) / 2 * (p % 2 ? 1 : -1) * halfWidth / kPushSteps;
              CLEDModule tried = moduleAt(path, along, at, stretch.ring, offset);
              if (!clear(tried, i) || !fitsChannel(tried, tier)) continue;
              l.laid[i].Assign(tried);
              l.laid[i].x = tried.x;
              l.laid[i].y = tried.y;
              l.laid[i].forward_angle = tried.forward_angle;
              l.laid[i].rotation_angle = 0;
              l.laid[i].UpdateGeometry(scale);
              l.places[i] = at;
              placed = true;
            }
          }
        if (!placed) {
          cut = true;
          continue;
        }
        placedAt[i] = true;
        ++l.kept;
        if (cut) l.strings.emplace_back();
        cut = false;
        l.strings.back().push_back(i);
      }
      return l;
    };
    // From the count the spacing gives down, the laying that keeps most
    // modules; of two that keep as many the one of fewer, which leaves no
    // gap.
    Laying best = lay(std::numeric_limits<int>::max());
    for (int count = static_cast<int>(best.laid.size()) - 1;
         count >= 1 && static_cast<std::size_t>(count) >= best.kept && best.kept < best.laid.size();
         --count) {
      Laying fewer = lay(count);
      if (fewer.kept > best.kept) best = std::move(fewer);
    }
    // Where an even laying leaves modules out (a bend tighter than a
    // straight body follows, with room for one only here and there), the
    // modules walked along the line instead, each at the first place where
    // it fits a spacing at least past the one before, when that keeps more;
    // its string is cut where two stand farther apart than one and a half
    // spacings.
    if (best.kept < best.laid.size()) {
      Laying walked;
      const double fine = step / (2 * kShiftSteps);
      const double total = along.back();
      // The module at the distance along the line, moved across as an
      // evenly laid one is, clear of the ones walked and of the lines laid
      // before; false where it fits nowhere there.
      const auto placeAt = [&](const std::vector<FPOINT>& on, const std::vector<double>& by,
                               double at, CLEDModule& found) {
        for (int tier = 0; tier < 2; ++tier)
          for (int p = 0; p <= 2 * kPushSteps; ++p) {
            const double offset = (p + 1) / 2 * (p % 2 ? 1 : -1) * halfWidth / kPushSteps;
            const CLEDModule tried = moduleAt(on, by, at, false, offset);
            if (!fitsChannel(tried, tier)) continue;
            // Its body grown by the clearance keeps clear of the lines laid
            // before, as a corner or junction end does.
            CLEDModule grown = moduleAt(on, by, at, false, offset);
            grown.Length += 2 * ChannelClearance(*module);
            grown.Width += 2 * ChannelClearance(*module);
            grown.UpdateGeometry(scale);
            if (runs->AnyModuleOverlaps(grown, nullptr, nullptr)) continue;
            bool free = true;
            for (const CLEDModule& m : walked.laid) free = free && !overlap(tried, m);
            if (!free) continue;
            found.Assign(tried);
            found.x = tried.x;
            found.y = tried.y;
            found.forward_angle = tried.forward_angle;
            found.rotation_angle = 0;
            found.UpdateGeometry(scale);
            return true;
          }
        return false;
      };
      // A ring is walked from the first place after one where no module
      // fits, so that its gap falls between its last module and its first.
      std::vector<FPOINT> ring;
      double from = reach, to = total - reach;
      if (stretch.ring) {
        CLEDModule probe;
        double begin = -1;
        for (double at = 0; at < total && begin < 0; at += fine)
          if (!placeAt(path, along, at, probe)) begin = at;
        if (begin < 0) begin = 0;
        ring = PathBetween(path, along, begin, total);
        const std::vector<FPOINT> rest = PathBetween(path, along, 0, begin);
        ring.insert(ring.end(), rest.begin() + 1, rest.end());
        from = 0;
        to = total;
      }
      const std::vector<FPOINT>& on = stretch.ring ? ring : path;
      const std::vector<double> by = stretch.ring ? RunningLengths(ring) : along;
      for (double at = from; at <= to;) {
        CLEDModule m;
        if (stretch.ring && !walked.places.empty() && walked.places.front() + total - at < step)
          break;
        if (!placeAt(on, by, at, m)) {
          at += fine;
          continue;
        }
        if (walked.places.empty() || at - walked.places.back() > 1.5 * step)
          walked.strings.emplace_back();
        walked.strings.back().push_back(walked.laid.size());
        walked.laid.push_back(m);
        walked.places.push_back(at);
        at += step;
      }
      walked.kept = walked.laid.size();
      if (walked.kept > best.kept) {
        if (stretch.ring) walked.path = std::move(ring);
        best = std::move(walked);
      }
    }
    // A walked ring's string runs along the ring from where it was begun,
    // and holds its gap: it does not close.
    const bool walkedRing = !best.path.empty();
    const std::vector<FPOINT>& laidOn = walkedRing ? best.path : path;
    const std::vector<double> laidBy = walkedRing ? RunningLengths(best.path) : along;
    for (const std::vector<std::size_t>& string : best.strings) {
      auto fresh = std::make_unique<CLEDRun>();
      fresh->Graphic = letter;
      const std::size_t first = string.front(), last = string.back();
      const std::vector<double>& places = best.places;
      if (best.strings.size() == 1 && string.size() == best.laid.size() && !walkedRing) {
        fresh->RunPts = path;
      } else if (walkedRing) {
        // From its first module to its last (a lone module's own length).
        const double pad = first == last ? reach : 0.0;
        fresh->RunPts = PathBetween(laidOn, laidBy, std::max(0.0, places[first] - pad),
                                    std::min(laidBy.back(), places[last] + pad));
      } else {
        const double from = first > 0 ? (places[first - 1] + places[first]) / 2 : 0.0;
        const double to =
            last + 1 < places.size() ? (places[last] + places[last + 1]) / 2 : along.back();
        fresh->RunPts = PathBetween(path, along, from, to);
      }
      // A letter's graphic is named by its character: its runs carry it,
      // as the runs the LED rebuild cuts from a letter's outline do.
      if (const char* name = CBaseGraphic::GetNameSafe(letter); name[0] && !name[1])
        fresh->SetLetter(name[0]);
      CLEDRun& run = runs->AddRun(std::move(fresh));
      for (const std::size_t i : string) {
        best.laid[i].ChangeFlags(LED_MOD_START, run.GetModuleCount() == 0);
        run.AddModuleCopy(best.laid[i]);
      }
    }
  }
  runs->MarkStartModules(true);
  runs->SplitWhereWiresStray(letter);
}

// The LED rebuild every LED letter of the fill ends with, as a load
// runs it: the letter's outline is shown as an LED letter's (its stroke
// given up) and its LED data graphic made; runs laid by hand (manual mode)
// keep their modules where they were laid.
void FinishLEDLetter(CGraphic& letter) { letter.RegenNeonTube(1, 1); }

}  // namespace

std::vector<CGraphic*> LEDLettersOf(CEditorLink& editor, const CGraphic* channel) {
  std::vector<CGraphic*> found;
  if (!channel->LinkID.IsSet()) return found;
  void* at = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(at))
    if (g != channel && g->SourceID == channel->LinkID && (g->Flags3 & PF3_LED)) found.push_back(g);
  return found;
}

CGraphic* TurboLEDChannelFill(CGraphic* channel, bool* cancelled) {
  if (cancelled) *cancelled = false;
  if (!channel || !HasClosedNonNeonLoop(channel)) return nullptr;
  CEditorLink* editor = dynamic_cast<CEditorLink*>(channel->Editor);
  if (!editor) editor = CEditorLink::GetCurrent();
  if (!editor) return nullptr;
  // A record without a part number is no module.
  const CLEDModule* module = channel->LEDParams.Module;
  if (!module || !module->Part_Number[0]) module = GetLEDModules().GetCurrentModule();
  if (!module || !module->Part_Number[0]) return nullptr;
  const float scale = channel->scale != 0 ? channel->scale : 1.0f;

  // With the module's row values the turbo fill lays the modules in rows
  // along the walls; the analysis runs before anything changes, so that a
  // cancel leaves the letter as it was.
  const bool turbo = HasTurboRowValues(*module);
  std::vector<TurboModule> placed;
  CTurboGrid grid;
  if (turbo && !TurboPlaceModules(*channel, *module, scale, placed, grid)) {
    if (cancelled) *cancelled = true;
    return nullptr;
  }
  if (!turbo)
    LogTabPrintf("%s: %s\r\n", CBaseGraphic::GetNameSafe(channel), GetResString(kTextTurboNeedsRows));

  for (CGraphic* old : LEDLettersOf(*editor, channel)) editor->DeleteGraphic(old, true, true);
  // The raster of the closeness picture: the letter drawn black, a pixel a
  // cell.
  CDIBRenderSurface raster;
  if (turbo) {
    for (CGraphic* old : ClosenessPicturesOf(*editor, channel))
      editor->DeleteGraphic(old, true, true);
    ShowTurboCells(grid, *channel);
    channel->SetFillColor(CColor6("", "", RGB(0, 0, 0)), 0);
    channel->RenderToDIBAtHeight(raster, grid.Rows());

  }
  if (!channel->LinkID.IsSet()) channel->LinkID = LINKID::New();
  channel->Update(0, 0);
  channel->ReorderLoops(0, 0);
  channel->MarkLetterStarts();
  channel->SetFillColor(CColor6(), 0);
  channel->SetStroke(CColor6("", "", kChannelStroke), false, -1);
  channel->SetStrokeWidth(kChannelStrokeWidth, true, false);

  float stroke = FindStrokeWidth3(channel, false, nullptr);
  if (!(stroke > 0)) {
    const FRECT r = channel->GetRotatedBounds();
    stroke = kFallbackStrokeShare * std::min(r.Width(), r.Height());
  }
  // The copy set in from the walls: the LED letter. A row stands far
  // enough in that a module centred on it keeps twice the clearance from
  // the wall; where the stroke is too narrow for two such rows the set-in
  // loops of both walls meet in the middle, and where it is too narrow for
  // one the stroke gets no row.
  if (turbo) {
    CGraphic* letter = AddOutlineLetter(*editor, *channel, *module);
    if (!letter) return nullptr;
    AddTurboRuns(letter, *module, placed, scale);
    FinishLEDLetter(*letter);
    // The closeness picture right below the channel, over the letter's
    // place.
    CGraphic blank;
    blank.Create(nullptr, nullptr, false);
    blank.SetName("Turbo LED");
    blank.SourceID = channel->LinkID;
    if (CGraphic* picture = editor->InsertPartBefore(channel, blank, true))
      grid.MakeCellBitmap(&raster, *picture, channel->GetRotatedBounds());
    return letter;
  }
  const GuideRecord guide = GuideFor(*module, stroke * scale);
  const float fit = (module->Width / 2 + 2 * ChannelClearance(*module)) / scale;
  CGraphic rows(*channel, 0);
  // One run on each stroke's centre line where the guide gives the stroke
  // one run, or where it is too narrow for a row along each wall.
  rows.OffsetOutline(-std::max(kRowInset * stroke, fit), 0, -1, kUpdateBounds, 0, nullptr, 0);
  const bool hasRows = HasClosedNonNeonLoop(&rows);
  if (guide.runs == 1 || 2 * fit >= stroke || !hasRows) {
    std::unique_ptr<VECLIST> lines = StrokeCentreLines(*channel, *module);
    CGraphic* letter = lines->GetFirst()
                           ? AddOutlineLetter(*editor, *channel, *module, hasRows ? &rows : nullptr)
                           : nullptr;
    if (letter) {
      // The modules are laid at the guide's spacing, and their wires are
      // drawn for it.
      const float factor = GuideSpacingFactor(*module, guide);
      if (letter->LEDParams.Module) letter->LEDParams.Module->spacing_adjust = factor;
      // A module's end stands half its width past its line's end: the line
      // stops far enough from the stroke's end for it and its clearance.
      LayCentreLineRuns(letter, *channel, *lines, factor * module->GetMaxCenterToCenter(),
                        std::max(kCentreStopShare * stroke * scale,
                                 module->Width / 2 + ChannelClearance(*module)));
      // A letter whose centre lines hold no module gets the rows along its
      // walls where they fit, else no LED letter.
      if (!letter->LEDParams.Runs->GetModuleList().empty()) {
        FinishLEDLetter(*letter);
        return letter;
      }
      editor->DeleteGraphic(letter, true, true);
    }
    if (!hasRows) return nullptr;
  }
  rows.ClearPF4Flags(PF4_LED_CHANNEL);
  rows.LinkID = LINKID::New();
  rows.SourceID = channel->LinkID;
  rows.SetStroke(CColor6("", "", RGB(0, 0, 0)), false, -1);
  rows.AssignLEDModule(module);
  if (rows.LEDParams.Module)
    rows.LEDParams.Module->spacing_adjust = GuideSpacingFactor(*module, guide);
  rows.LEDParams.Flags =
      (rows.LEDParams.Flags & ~(LED_DATA_MODE_MASK | LEDF_FREEHAND_FILLED)) | LEDF_FULLAUTO;
  rows.SetFlag(3, PF3_LED, true);
  CGraphic* letter = editor->AddPart(rows, true, false, 0);
  if (!letter) return nullptr;
  letter->Update(0, 0);
  letter->ReorderLoops(0, 0);
  letter->MarkLetterStarts();
  // The rebuild lays the runs and places the modules of an LED letter.
  FinishLEDLetter(*letter);
  return letter;
}
