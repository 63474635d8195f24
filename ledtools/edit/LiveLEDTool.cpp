// The live LED tool's state, its start on a letter, the light-list queries,
// the light accumulation and the drawing of its handles.
#include "ledtools/edit/LiveLEDTool.h"

#include <algorithm>
#include <cmath>

#include "bitmaps/Color6.h"
#include "core/AppMessageBox.h"
#include "core/BottomProgress.h"
#include "core/DeveloperMode.h"
#include "core/GeomConstants.h"
#include "core/logs/TimedTrace.h"
#include "core/logs/Trace.h"
#include "editor/BasePartEditor.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/fpolar.h"
#include "geometry/device/RealWnd.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "led/LEDData.h"
#include "led/live/LightCache.h"
#include "led/live/LiveLEDGraphic.h"
#include "led/live/LiveLEDSettings.h"
#include "led/live/LiveLightsAction.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/LEDLetterQueries.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/Accelerators.h"
#include "services/resources/ResourceAccelerators.h"
#include "services/resources/ResourceCursors.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"

namespace {

// The letter's normalisation before the cells: LED runs move with the
// origin, origin zero.
constexpr DWORD kNormalizeWithLEDs = NZ_MOVELEDS | NZ_ORIGINZERO;
// The bit of the graphic's LED flag word that marks a letter the live tool
// has worked on.
constexpr DWORD kLEDDataLiveTool = 4;
// The run flag bit that makes the first light of a converted run a run
// start.
constexpr DWORD kRunStartsLights = 4;

// Lines on the device context in not-XOR with a black pen one pixel wide:
// drawing the same lines twice leaves nothing.
void DrawLinesXor(HDC dc, const CRealWnd& window, const std::vector<StrokeLine>& lines, int count) {
  // The count is not checked against the list, so it must not exceed lines.size(). A null device
  // context draws nothing.
  if (!dc) return;
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ old = SelectObject(dc, pen);
  const int mode = SetROP2(dc, R2_NOTXORPEN);
  for (int i = 0; i < count; ++i) {
    window.MoveTo(dc, lines[i].start);
    window.LineTo(dc, lines[i].end);
  }
  SetROP2(dc, mode);
  // The old pen goes back before the deletion, since GDI does not delete a pen that is still
  // selected.
  SelectObject(dc, old);
  DeleteObject(pen);
}

}  // namespace

// No grid exists yet: BuildCells sets the real cell size, which depends on the letter's height.
CLiveLEDTool::CLiveLEDTool() {
  m_Cells.cellSize = 0;
  m_Cells.depth = 0;
  m_Cells.resetIntensity = 0;
  m_GridCells.cellSize = 0;
  m_GridCells.normalised = false;
}

// Deactivate also runs in OnDestroy, so it has to bear a second call. The light list is not
// deleted here: it belongs to the graphic's LED data and outlives the tool.
CLiveLEDTool::~CLiveLEDTool() {
  Deactivate();
  delete m_pPendingAction;
  if (m_hAccel) DestroyAcceleratorTable(m_hAccel);
}

// Null for an index out of range, so callers may pass -1 or a neighbour's index unchecked. A slot
// in the list can hold null too, so the result needs a test in either case.
LEDLight* CLiveLEDTool::LightAt(int i) const {
  if (!m_pLights || i < 0 || i >= static_cast<int>(m_pLights->size())) return nullptr;
  return (*m_pLights)[i];
}

int CLiveLEDTool::LightCount() const { return m_pLights ? static_cast<int>(m_pLights->size()) : 0; }

// The face is the first graphic in the editor's order that has an outline, no LED modules of its
// own, and all of the letter's module centres inside. A letter without runs has no centres to
// test, so the first graphic with an outline and no modules is taken.
CGraphic* FindFaceGraphic(CGraphic* letter) {
  CEditorLink* link = CEditorLink::GetCurrent();
  if (!letter || !link) return nullptr;
  std::vector<FPOINT> places;
  if (letter->LEDParams.Runs)
    for (CLEDModule* m : letter->LEDParams.Runs->GetModuleList()) {
      FPOINT p(m->x, m->y);
      letter->MapLocalToLayout(p);
      places.push_back(p);
    }
  void* position = nullptr;
  while (CGraphic* g = link->GetNextGraphic(position)) {
    if (g == letter || HasLEDModules(g) || !g->Vecs) continue;
    bool holdsAll = true;
    for (const FPOINT& p : places) {
      FPOINT local;
      // The centres are kept in layout units, because each candidate has its own transform into
      // local coordinates.
      g->LayoutToLocalInto(p, local);
      if (!g->Vecs->IsPointInside(local.x, local.y)) {
        holdsAll = false;
        break;
      }
    }
    if (holdsAll) return g;
  }
  return nullptr;
}

// Answers 0 when the tool is ready and -1 for a group, a null graphic or an outline without cells.
// For an LED letter the part edited changes midway: m_pPart becomes the face and m_pConverted
// keeps the letter until its modules are converted at the end.
int CLiveLEDTool::Init(CGraphic* graphic) {
  // 1. The graphic acted on; a single part is the letter edited.
  m_pGraphic = graphic;
  m_pPart = graphic && graphic->IsGraphic() ? graphic : nullptr;
  m_pConverted = nullptr;
  if (!m_pPart) return -1;  // a group is not edited
  LiveLEDSettings& settings = GetLiveLEDSettings();
  // 2, 3. The settings; the letter's transform baked in, its LEDs moving
  // with it (the lights stand in layout units and keep their place).
  settings.Load();
  m_pPart->NormalizePart(kNormalizeWithLEDs, false);

  // 4. An LED letter hands its modules to its face graphic.
  if (HasLEDModules(m_pPart)) {
    CGraphic* letter = m_pPart;
    CGraphic* face = nullptr;
    CEditorLink* link = CEditorLink::GetCurrent();
    // The linked graphic is preferred to the search by position, but not when it holds LED modules
    // itself.
    if (link && letter->LinkID.IsSet()) face = link->FindByLinkId(letter->LinkID, letter);
    if (face && HasLEDModules(face)) face = nullptr;
    if (!face) face = FindFaceGraphic(letter);
    if (face) {
      m_pConverted = letter;
      m_pPart = face;
      m_pGraphic = face;
    } else {
      // Without a face the letter itself is edited, and its modules are not turned into lights.
      TraceMsg("CLiveLEDTool::Init: no face graphic for '%s'; nothing converted", letter->Name);
    }
  }
  // Bound after the exchange above, so everything below works on the face when there is one.
  CGraphic& g = *m_pPart;

  // 5, 6, 7. The light list of the graphic; the tool's state.
  if (!g.LEDParams.LiveLights) g.LEDParams.LiveLights = new LEDLightArray();
  m_pLights = g.LEDParams.LiveLights;
  m_bFinishing = 0;
  m_nStrokeCursor = 0;
  g.LEDParams.Flags |= kLEDDataLiveTool;
  if (!m_hAccel) m_hAccel = LoadResAccelerators(kLiveLEDAccelTable);
  m_bJustPlaced = 0;
  m_bDragging = m_bProbing = 0;
  // -1 stands for none: an index of 0 would already mean the first light.
  m_nCurLight = m_nHoverHandle = -1;
  m_pHandleLight = m_pHitLight = m_pProbeLight = nullptr;
  settings.LEDShowStrokes = 0;
  m_fFootReach = g.Vecs && g.Vecs->CountFlagged(VT_ARC) > 0 ? 2.0f : 1.0f;
  m_ToolId = kLiveLEDToolId;
  m_dHalfWidth = 0;

  m_PropBarId = kLiveLEDBarCommand;
  // 8 to 11. The cells over the face; the graphic's cell copy.
  if (!BuildCells()) return -1;

  // 12. The current module's light and power.
  if (const CLEDModule* module = g.LEDParams.Module) {
    // A module with no lumen figure counts as 20 lumens, since a source of 0 would light nothing.
    // The watts are taken as they come.
    settings.LEDSourceLumens = module->Output_Lumens != 0 ? module->Output_Lumens : 20.0f;
    settings.LEDSourceWatts = module->GetWatts();
  }

  // 13. Cursor, drawing and hint.
  m_hCursor = LoadResCursor(kLiveLEDCursor);
  DrawStart(&g, nullptr, 0);
  ShowHint(kLiveLEDHint);

  // 14. The letter's modules become lights of the face.
  if (m_pConverted) {
    // Waits until here because the new lights need the cell size and the grid that BuildCells
    // made. UpdateFromBar then computes their light and adds it up.
    ConvertModules(*m_pConverted);
    LoadLiveLEDSettingsAndBrand();
    UpdateFromBar(1);
  }
  return 0;
}

// Makes both grids anew from the current bounds and settings, for Init and RebuildCells. The part
// and the light list must be set. On false the user has been told and the graphic's own cell copy
// has not been replaced.
bool CLiveLEDTool::BuildCells() {
  CGraphic& g = *m_pPart;
  LiveLEDSettings& settings = GetLiveLEDSettings();
  // 8, 9. The cell size (a fraction of the letter height) and can depth.
  if (!(settings.LEDCellSize > 0 && settings.LEDCellSize < 0.1f)) {
    settings.LEDCellSize = 0.002f;
    if (CSettingsStore2* store = CurrentSettingsStore)
      store->SetFloat("LRS.LEDCellSize", settings.LEDCellSize);
  }
  if (settings.LEDCanDepth == 0) settings.LEDCanDepth = 5.0f;
  g.NormalizePart(NZ_ORIGINZERO, false);
  g.RecalcBoundsDefault();
  const FRECT bounds = g.GetRotatedBounds();
  // The y axis points up, so top minus bottom is the height. A letter 24 units high at 0.002 gets
  // cells of 0.048, which is 500 rows.
  const float cellSize = (bounds.top - bounds.bottom) * settings.LEDCellSize;

  // 10. The cells over the face and the full grid of the cell map.
  m_Cells.CreateCells(g, bounds.left, bounds.top, bounds.right, bounds.bottom, cellSize,
                      settings.LEDCanDepth, true);
  m_Cells.depth = settings.LEDCanDepth;
  LEDCellArray::CreateGridCells(m_GridCells, g, bounds.left, bounds.top, bounds.right,
                                bounds.bottom, cellSize, true);
  // One empty list for each cell, matched by index, so it must be sized again whenever the cells
  // are.
  m_CellRadars.assign(m_Cells.cells.size(), {});
  if (m_Cells.IsEmpty()) {
    // No grid point inside the outline: nothing could be lit or placed.
    TraceMsg("CLiveLEDTool::Init: '%s' has no cell inside its outline", g.Name);
    AppMessageBox(GetResString(kLiveLEDNoCellsText), nullptr, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }

  // 11. The graphic's cell copy; its lights on the new cells.
  SetGraphicCells(g.LEDParams, m_Cells);
  // The lights may come from an earlier grid, so they have to be attached to this one before their
  // light is added up in it.
  AttachGraphicLights(g.LEDParams, *m_pLights, m_Cells, &g);
  for (LEDLight* light : *m_pLights)
    if (light) light->outline.Clear();
  g.Flags5 |= PF5_LIVE_LED_PREVIEW;

  return true;
}

// When BuildCells fails, nothing is drawn. This calls neither RelightAll nor MergeLights;
// UpdateFromBar does both.
void CLiveLEDTool::RebuildCells() {
  if (!m_pPart || !BuildCells()) return;
  for (LEDLight* light : *m_pLights)
    if (light) light->outline.Clear();
  DrawHandles();
}

// Walks the runs in order, so the flat light list keeps the modules' sequence. The letter is just
// read: its runs and modules stay as they are.
void CLiveLEDTool::ConvertModules(CGraphic& letter) {
  CGraphic& face = *m_pPart;
  const CLEDRuns* runs = letter.LEDParams.Runs;
  if (!runs) return;
  // Half a cell: a cell size of 0.048 gives lights of size 0.024.
  const float size = m_Cells.cellSize / 2;
  bool first = true;
  for (int r = 0; r < runs->GetCount(); ++r) {
    const CLEDRun* run = runs->GetAt(r);
    if (!run) continue;
    for (int i = 0; i < run->GetModuleCount(); ++i) {
      const CLEDModule* module = run->GetModule(i);
      if (!module) continue;
      // The face takes the colour of the first module found, whichever run holds it.
      if (first) {
        CColor6 colour;
        colour.SetFromCOLORREF(module->Color, true);
        face.SetFillColor(colour, 0);
        first = false;
      }
      FPOINT p(module->x, module->y);
      letter.MapLocalToLayout(p);
      LEDLight* light = LightCache::CreateLight(p.x, p.y, size, module, &face, &m_Cells);
      // The list has no other mark between runs: a light without this flag continues the run
      // before it.
      if (i == 0 && (run->Flags & kRunStartsLights)) light->flags |= kLightRunStart;
      m_pLights->Add(light);
    }
  }
}

void CLiveLEDTool::OnDestroy() {
  // A drag under way ends with its undo step.
  EndLightChange();
  m_bDragging = m_bProbing = m_bJustPlaced = 0;
  m_bFinishing = 1;
  Deactivate();
  SetLiveLightsShown(true);
  if (m_pPart) {
    m_pPart->RecalcBoundsDefault();
    // The cells serve the tool while it runs, so they go with it, while the lights stay on the
    // graphic. The pointer is cleared because DrawHandlesOn takes a null as nothing to draw.
    delete m_pPart->LEDParams.LiveCells;
    m_pPart->LEDParams.LiveCells = nullptr;
  }
  CEditTool::OnDestroy();
}

// The order matters: RelightAll computes what each light throws, and MergeLights adds those
// results up. The other way round, the grid would show the light of the settings before.
int CLiveLEDTool::UpdateFromBar(int) {
  RelightAll();
  MergeLights(-1, true);
  if (m_pEditor) DrawNew(32);
  return 1;
}

// ---- Light list queries.

bool CLiveLEDTool::IsCurrentLast() const {
  const int n = LightCount();
  return n == 0 || m_nCurLight == n - 1;
}

// Light 0 starts a run even without the flag. With lights in the list but none current, the answer
// is false.
bool CLiveLEDTool::IsCurrentRunStart() const {
  if (LightCount() == 0 || m_nCurLight == 0) return true;
  const LEDLight* light = LightAt(m_nCurLight);
  return light && (light->flags & kLightRunStart);
}

LEDLight* CLiveLEDTool::GetPrevInRun() const {
  const LEDLight* current = LightAt(m_nCurLight);
  if (!current || m_nCurLight == 0 || (current->flags & kLightRunStart)) return nullptr;
  return LightAt(m_nCurLight - 1);
}

LEDLight* CLiveLEDTool::GetNextInRun() const { return GetNextInRunAfter(m_nCurLight); }

LEDLight* CLiveLEDTool::GetNextInRunAfter(int index) const {
  if (index <= 0 || !LightAt(index)) return nullptr;
  LEDLight* next = LightAt(index + 1);
  if (!next || (next->flags & kLightRunStart)) return nullptr;
  return next;
}

// Walks back to the nearest flagged light: with flags on 0 and 4, index 6 gives 4 and index 3
// gives 0. An index out of range also gives 0, so the answer does not prove that the index was
// good.
int CLiveLEDTool::FindRunStart(int index) const {
  if (index < 0 || index >= LightCount()) return 0;
  for (int i = index; i >= 0; --i)
    if (const LEDLight* light = LightAt(i); light && (light->flags & kLightRunStart)) return i;
  return 0;
}

// The first light in list order within reach wins, not the nearest one. On a miss the index is
// left untouched.
LEDLight* CLiveLEDTool::HitTestLight(const FPOINT& point, int& index) const {
  for (int i = 0; i < LightCount(); ++i) {
    LEDLight* light = LightAt(i);
    if (!light) continue;
    double radius = light->markerSize;
    if (m_pEditor) {
      // A marker counts as at least 10 pixels, so it can still be hit when zoomed far out. With
      // the tenth added below, a 4 pixel marker is hit up to 11 pixels from its centre.
      const float pixels = std::max(10.0f, m_pEditor->RealToWindowLengthF(light->markerSize));
      radius = m_pEditor->WindowToRealLength(pixels);
    }
    if (FPOINT(light->x, light->y).DistanceTo(point) <= 1.1 * radius) {
      index = i;
      return light;
    }
  }
  return nullptr;
}

LEDLight* CLiveLEDTool::HitTestCurrentEnds(const FPOINT& point, int& end) const {
  LEDLight* current = LightAt(m_nCurLight);
  if (!current || !m_pEditor || !m_pPart) return nullptr;
  return current->HitTestEnds(end, *m_pPart, point, *m_pEditor) ? current : nullptr;
}

// With 5 lights this measures from index 3. With fewer than two it answers 0 and leaves the angle
// and position unwritten, so callers should check the count first.
double CLiveLEDTool::GetDistanceFromSecondLast(const FPOINT& point, double& angle,
                                               FPOINT& position) const {
  const int n = LightCount();
  if (n < 2) return 0;
  const LEDLight* light = LightAt(n - 2);
  if (!light) return 0;
  position = FPOINT(light->x, light->y);
  angle = position.AngleTo(point);
  return position.DistanceTo(point);
}

// ---- The whole letter.

void CLiveLEDTool::MergeLights(int index, bool reorient) {
  CTimedTrace trace("CLiveLEDTool::MergeLights", "");
  if (!m_pPart || !m_pLights) return;
  LiveLEDSettings& settings = GetLiveLEDSettings();
  if (reorient) m_pLights->OrientLights();
  // Back to the ambient level first, or the light of earlier merges would be counted again.
  m_Cells.ResetIntensity(settings.LEDAmbientLumens, settings.LEDWhitePoint);
  m_Cells.SetDepth(settings.LEDCanDepth);
  float peak = 0;
  for (int i = 0; i < LightCount(); ++i) {
    if (index >= 0 && i != index) continue;
    const LEDLight* light = LightAt(i);
    if (!light) continue;
    for (int k = 0; k < light->GetLEDCount(); ++k)
      peak = std::max(peak, m_Cells.ApplyPhotonsMT(light->ledCells[k], settings));
  }
  // A white point of 0 would make every cell black: the automatic white
  // point is taken only from a lit grid.
  if (settings.LEDAutoWhitePoint && peak > 0) settings.LEDWhitePoint = peak;
  COLORREF face = m_pPart->GetFillColor().ToCOLORREF();
  // A value of -1 is no colour, so the face is taken as white.
  if (face == static_cast<COLORREF>(-1)) face = RGB(255, 255, 255);
  const CLEDModule* module = m_pPart->LEDParams.Module;
  const COLORREF led = module ? module->Color : RGB(255, 255, 255);
  // Follows the choice of the white point, so the colours already use the new one.
  m_Cells.SetColors(face, led, settings.LEDWhitePoint, settings);
  // DrawHandlesOn paints the graphic's copy, not m_Cells, so without this step the screen would
  // keep the earlier light.
  SetGraphicCells(m_pPart->LEDParams, m_Cells);
  TraceMsg("CLiveLEDTool::MergeLights: variation %.3f  peak %.1f", settings.LEDVariation, peak);
  // The grid bar's read-outs of the accumulation.
  if (settings.LEDAutoWhitePoint)
    ShowLiveLEDReadout(kLiveLEDItemWhitePoint, settings.LEDWhitePoint);
  ShowLiveLEDReadout(kLiveLEDItemVariation, settings.LEDVariation);
  ShowLiveLEDReadout(kLiveLEDItemPeak, peak);
}

// Renews the light of each lamp by itself; MergeLights has to follow before the sums in the grid
// agree.
void CLiveLEDTool::RelightAll() {
  CTimedTrace trace("CLiveLEDTool::RelightAll", "");
  if (!m_pPart || !m_pLights) return;
  LiveLEDSettings& settings = GetLiveLEDSettings();
  for (LEDLight* light : *m_pLights)
    if (light) RelightOnGraphic(*light, *m_pPart, settings);
}

void CLiveLEDTool::ResetGridCellValues() {
  // The range is at least 1, so an empty grid does not give the progress bar a length of 0.
  CBottomProgress progress("Cell map", std::max(1, static_cast<int>(m_GridCells.cells.size())));
  int done = 0;
  for (LEDCell& cell : m_GridCells.cells) {
    if (!(cell.state & kCellOutside)) cell.gridValue = 1.0;
    // Reports once in 1024 cells to keep the loop fast: 5000 cells give four reports.
    if ((++done & 1023) == 0) progress.SetPos(done);
  }
  m_GridCells.Normalise(true);
}

void CLiveLEDTool::DrawRadars(const std::vector<StrokeLine>& radars, int count) {
  if (!m_bShowRadars || !m_pEditor || !m_pEditor->GetDeviceContext()) return;
  const int n = static_cast<int>(radars.size());
  // A count of 0, or one past the end, means the whole list.
  if (count <= 0 || count > n) count = n;
  DrawLinesXor(m_pEditor->GetDeviceContext(), *m_pEditor, radars, count);
}

// The list is passed by value, so shortening the lines leaves the caller's own untouched. The
// range runs from first up to but not including last and is cut to the list; an empty range gives
// an empty box.
FRECT CLiveLEDTool::ClipRadars(std::vector<StrokeLine> radars, int first, int last,
                               double maxLength) {
  first = std::max(first, 0);
  last = std::min(last, static_cast<int>(radars.size()));
  if (first >= last) return FRECT();
  for (int i = first; i < last; ++i) {
    StrokeLine& r = radars[i];
    // A line of length 5 with a limit of 2 keeps its start and angle and ends 2 units along. A
    // limit of 0 or less shortens nothing.
    if (maxLength > 0 && r.Length() > maxLength)
      r.end = r.start.PlusPolar(FPOLAR(r.angle, static_cast<float>(maxLength)));
  }
  const std::vector<StrokeLine> range(radars.begin() + first, radars.begin() + last);
  // Drawn twice in not-XOR, the lines appear briefly and leave the picture as it was.
  DrawRadars(range, 0);
  DrawRadars(range, 0);
  FRECT box;
  // Starts from a real point; starting from zero would pull the origin into the box.
  box.InitLBRT(range[0].start.x, range[0].start.y, range[0].start.x, range[0].start.y);
  for (const StrokeLine& r : range)
    for (const FPOINT& p : {r.start, r.end}) {
      box.left = std::min(box.left, p.x);
      box.right = std::max(box.right, p.x);
      box.top = std::max(box.top, p.y);
      box.bottom = std::min(box.bottom, p.y);
    }
  return box;
}

// Tests every cell within the radius and less than 90 degrees to either side of the direction, and
// answers the angle towards the darkest, not the cell. Equal cells keep the earlier one, and
// kStrokeUnset means none was found. It reads the merged intensities, so MergeLights must have
// run.
double CLiveLEDTool::FindDarkestCellAhead(const FPOINT& point, double radius,
                                          double direction) const {
  const LEDCell* best = nullptr;
  for (const LEDCell& cell : m_Cells.cells) {
    const FPOINT c(cell.x, cell.y);
    if (point.DistanceTo(c) > radius) continue;
    if (std::fabs(AngleDifference(direction, point.AngleTo(c))) >= kHalfPi) continue;
    if (!best || cell.intensity < best->intensity) best = &cell;
  }
  return best ? point.AngleTo(FPOINT(best->x, best->y)) : kStrokeUnset;
}

// Looks in a ring sector: with direction 0 and a width of 90 degrees, cells from -45 to 45 degrees
// count. Both radii are excluded. Brightness plays no part: the cell nearest to the direction
// wins, and its own angle is the answer.
double CLiveLEDTool::FindCellInSector(const FPOINT& point, double inner, double outer,
                                      double direction, double width) const {
  const LEDCell* best = nullptr;
  double bestDifference = 0;
  const double from = AddAngles(direction, -width / 2);
  const double to = AddAngles(direction, width / 2);
  for (const LEDCell& cell : m_Cells.cells) {
    const FPOINT c(cell.x, cell.y);
    const double d = point.DistanceTo(c);
    if (d <= inner || d >= outer) continue;
    const double a = point.AngleTo(c);
    if (!IsAngleBetween(a, from, to, 1.0)) continue;
    const double difference = std::fabs(AngleDifference(direction, a));
    if (!best || difference < bestDifference) {
      best = &cell;
      bestDifference = difference;
    }
  }
  return best ? point.AngleTo(FPOINT(best->x, best->y)) : kStrokeUnset;
}

// ---- Drawing.

void CLiveLEDTool::DrawHandles() {
  if (!m_pEditor) return;
  if (HDC dc = m_pEditor->GetDeviceContext()) DrawHandlesOn(dc, *m_pEditor);
}

// Paints from the bottom up: cells, light markers, probe lines, cell map. In another order the
// cells would cover the markers.
void CLiveLEDTool::DrawHandlesOn(HDC dc, const CRealWnd& window) {
  if (!dc) return;
  const LiveLEDSettings& settings = GetLiveLEDSettings();
  // The stroke view replaces the rest of the picture. Its lines use a plain pen, so drawing them
  // again does not remove them.
  if (settings.LEDShowStrokes) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(dc, pen);
    for (const StrokeEdge& edge : m_Edges)
      for (const StrokeLine& line : edge.lines) {
        window.MoveTo(dc, line.start);
        window.LineTo(dc, line.end);
      }
    SelectObject(dc, old);
    DeleteObject(pen);
    return;
  }
  if (m_pPart && m_pPart->LEDParams.LiveCells) {
    m_pPart->LEDParams.LiveCells->DrawCells(dc, window);
    if (m_pLights)
      m_pLights->Draw(dc, window, m_pPart, m_nCurLight, m_Selection, settings.LEDCircles != 0);
    if (IsDeveloperMode() && settings.LEDLiveDebug) {
      if (m_bShowRadars) {
        // These lines toggle, so they must fall once on freshly painted cells; a second pass over
        // the same picture would remove them.
        DrawLinesXor(dc, window, m_ProbeRadars, static_cast<int>(m_ProbeRadars.size()));
        DrawLinesXor(dc, window, m_DragRadars, static_cast<int>(m_DragRadars.size()));
      }
    }
  }
  if (!m_DebugRadars.empty() && m_bShowRadars)
    DrawLinesXor(dc, window, m_DebugRadars, static_cast<int>(m_DebugRadars.size()));
  if (settings.LEDShowCellMap) m_GridCells.Draw(dc, window);
}
