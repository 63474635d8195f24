// The channel fill of "LED Channel".
#include "led/channel/TurboLEDChannelFill.h"

#include <algorithm>
#include <cmath>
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
// tool lays a single line of modules along, as one list of open paths in
// the channel's own units; empty when no stroke gives a path.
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
  for (const std::unique_ptr<CGraphic>& line : lines)
    if (line && line->Vecs) all->AppendList(line->Vecs);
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
// farther apart than the ring gap lengthened straight on at both ends, as
// long as the channel goes on for the stop distance beyond the new end: a
// centre line the tracer stops short of a stroke's end reaches to about
// the stop distance from its end wall. A line whose ends lie closer is a
// ring the tracer left open and stays as it is.
void ExtendOpenEnds(const CGraphic& channel, VECLIST& lines, float stopDistance, float ringGap) {
  VECLIST walls("VEC");
  const_cast<CGraphic&>(channel).CopyNormalizedVectors(walls, false);
  if (!walls.GetFirst()) return;
  walls.ChordCurves(kCentreChordDegrees, kCentreCurveChords, 0, 0, false);
  const VECARRAY outline(walls);
  const auto inside = [&](const FPOINT& p) { return outline.IsPointInside(p.x, p.y, false); };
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
    if (path.size() >= 2 && path.front()->end.DistanceTo(path.back()->end) > ringGap) {
      extend(path.front()->end, path[1]->end);
      extend(path.back()->end, path[path.size() - 2]->end);
    }
    path.clear();
  };
  for (VEC* v = lines.GetFirst(); v; v = lines.GetNext(v)) {
    if (v->flags & VT_START) finish();
    path.push_back(v);
  }
  finish();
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

// Where the modules of one centre line stand (distances along it): on a
// ring evenly all round, as many as the spacing allows; on an open line
// the first and the last with their ends (the module's length less its
// width) on the line's ends, the others evenly between them, the spacing
// rounded to the nearest whole count but never closer than the modules fit
// end to end; one in the middle of a line too short for two.
std::vector<double> ModulePlaces(double total, double reach, double spacing, double closest,
                                 bool ring) {
  std::vector<double> places;
  if (!(total > 0) || !(spacing > 0)) return places;
  if (ring) {
    const int n = std::max(1, static_cast<int>(std::floor(total / spacing)));
    for (int k = 0; k < n; ++k) places.push_back(total * k / n);
    return places;
  }
  const double room = total - 2 * reach;
  int n = room > 0 ? static_cast<int>(std::floor(room / spacing + 0.5)) + 1 : 1;
  while (n > 1 && room / (n - 1) < closest) --n;
  if (n == 1) {
    places.push_back(total / 2);
    return places;
  }
  for (int k = 0; k < n; ++k) places.push_back(reach + room * k / (n - 1));
  return places;
}

// One run along each of the channel's centre lines (the channel's own
// units), its modules at the spacing (real-world units) along the line,
// each laid along the chord between the points of the line its ends stand
// on, so that on a curve its ends stay on the line; a module that would
// overlap one laid before or whose body leaves the channel is left out (a
// run on the centre line keeps no clearance from the walls beyond half the
// stroke), and a string is cut where its wire would leave the letter.
void LayCentreLineRuns(CGraphic* letter, const CGraphic& channel, VECLIST& centreLines,
                       float spacing, float stopDistance) {
  const CLEDModule* module = letter->LEDParams.Module;
  if (!module) return;
  const float scale = letter->scale != 0 ? letter->scale : 1.0f;
  VECLIST* lines =
      centreLines.ConvertToLines(kCentreChordAngle, kCentreCurveChords, nullptr, true, false);
  if (!lines) return;
  // Layout units, each open line lengthened at its ends, then the letter's
  // units, which may lie elsewhere than the channel's.
  for (VEC* v = lines->GetFirst(); v; v = lines->GetNext(v))
    v->end = CBaseGraphic::GetLayoutPoint(&channel, v->end);
  ExtendOpenEnds(channel, *lines, stopDistance, spacing);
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
  const double closest = std::max(module->Min_Center_To_Center, module->Length) / scale;
  for (std::vector<FPOINT>& path : paths) {
    if (path.size() < 2) continue;
    // A line whose ends stop less than a spacing apart, long enough for a
    // ring of modules, is closed as a ring.
    const double gap = path.front().DistanceTo(path.back());
    const auto length = [&] {
      std::vector<double> along(path.size(), 0.0);
      for (std::size_t i = 1; i < path.size(); ++i)
        along[i] = along[i - 1] + path[i].DistanceTo(path[i - 1]);
      return along;
    };
    std::vector<double> along = length();
    const bool ring = gap < step && along.back() > kRingSpacings * step;
    if (ring && gap > 0) {
      path.push_back(path.front());
      along = length();
    }
    CLEDRun* run = nullptr;
    for (const double at : ModulePlaces(along.back(), reach, step, closest, ring)) {
      const FPOINT a = PointAlong(path, along, at - reach, ring);
      const FPOINT b = PointAlong(path, along, at + reach, ring);
      CLEDModule copy;
      copy.Assign(*module);
      copy.x = (a.x + b.x) / 2;
      copy.y = (a.y + b.y) / 2;
      copy.forward_angle = AddAngles(std::atan2(b.y - a.y, b.x - a.x), 0.0);
      copy.rotation_angle = 0;
      copy.UpdateGeometry(scale);
      // Where another line's module already stands (a junction), this
      // line's string ends and the next module starts a string of its own.
      if (runs->AnyModuleOverlaps(copy, nullptr, nullptr)) {
        run = nullptr;
        continue;
      }
      if (!run) {
        auto fresh = std::make_unique<CLEDRun>();
        fresh->Graphic = letter;
        fresh->RunPts = path;
        run = &runs->AddRun(std::move(fresh));
      }
      copy.ChangeFlags(LED_MOD_START, run->GetModuleCount() == 0);
      run->AddModuleCopy(copy);
    }
  }
  runs->MarkStartModules(true);
  LeaveOutModulesOutsideChannel(letter, 0.0f);
  runs->SplitWhereWiresStray(letter);

}

// The LED letters made from the channel before.
std::vector<CGraphic*> LEDLettersOf(CEditorLink& editor, const CGraphic* channel) {
  std::vector<CGraphic*> found;
  if (!channel->LinkID.IsSet()) return found;
  void* at = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(at))
    if (g != channel && g->SourceID == channel->LinkID && (g->Flags3 & PF3_LED)) found.push_back(g);
  return found;
}

}  // namespace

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
    letter->Update(0, 0);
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
      LayCentreLineRuns(letter, *channel, *lines,
                        GuideSpacingFactor(*module, guide) * module->GetMaxCenterToCenter(),
                        kCentreStopShare * stroke * scale);
      // A letter whose centre lines hold no module gets the rows along its
      // walls where they fit, else no LED letter.
      if (!letter->LEDParams.Runs->GetModuleList().empty()) {
        letter->Update(0, 0);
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
  letter->RegenNeonTube(1, 1);
  return letter;
}
