/*
 * Computes the light that the LEDs of a placed module throw on the cells of a letter's face, and
 * draws, picks, orders and stores such lights. Attach gives a light one cell array per LED;
 * LightUpParallel or LightUpAll then prepares the sorted outline and fills those arrays. The
 * outline has to be ready before the cells are lit, and it is prepared for one light at a time,
 * while the cells are lit in parallel. LEDLightArray keeps the lights in wiring order, so
 * neighbours in the list decide the wires and, through FixAngles, the directions.
 */
#include "led/live/LEDLight.h"

#include <tbb/parallel_for.h>
#include <tbb/parallel_invoke.h>

#include <algorithm>
#include <cmath>

#include "core/GeomConstants.h"
#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "core/logs/TimedTrace.h"
#include "core/logs/Trace.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/fpolar.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"
#include "led/database/LEDModules.h"
#include "led/live/LiveLEDPainter.h"
#include "led/live/LiveLEDSettings.h"
#include "led/runs/LEDRunDataError.h"
#include "led/runs/LEDWire.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTypes.h"
#include "render/DrawingEngineSelection.h"

namespace {

// The smallest depth the light formula divides by: a face at depth 0 (or
// an LED right under a cell there) would divide by zero.
constexpr double kMinDepth = 0.001;

// An outline line as the visibility test reads it: its ends and its box,
// packed so that the scan over every line for every cell stays in cache.
struct Wall {
  double x0, y0, x1, y1;
  float minX, maxX, minY, maxY;
};

// One task's share of an LED's cells.
struct PhotonWork {
  const std::vector<Wall>* walls;
  std::vector<LEDCell>* cells;
  // A half-open range: first is lit, last is not, so neighbouring tasks share no cell.
  std::size_t first;
  std::size_t last;
  FPOINT led;
  double falloff;
  double lumens;
  double transmittance;
};

// The segment from the LED to the cell crosses or touches the line.
bool Crosses(const Wall& e, double lx, double ly, double dx, double dy) {
  const double ex = e.x1 - e.x0;
  const double ey = e.y1 - e.y0;
  const double d = ex * dy - dx * ey;
  if (d == 0) return false;  // parallel lines never hide
  const double ox = e.x0 - lx, oy = e.y0 - ly;
  // t is the crossing's place along the wall, u its place along the way from LED to cell. An LED
  // at (0, 0), a cell at (10, 0) and a wall from (5, -1) to (5, 1) give d = -20 and t = u = 0.5:
  // hidden.
  const double t = (dx * oy - dy * ox) / d;
  const double u = (ex * oy - ey * ox) / d;
  // The bounds include both ends, so a ray through the corner where two lines meet counts as
  // stopped.
  return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

void PhotonTask(const PhotonWork& w) {
  const std::vector<Wall>& walls = *w.walls;
  const double lx = w.led.x, ly = w.led.y;
  for (std::size_t i = w.first; i < w.last; ++i) {
    LEDCell& c = (*w.cells)[i];
    const double dx = c.x - lx, dy = c.y - ly;
    const float reach = std::max(w.led.x, c.x);
    const float left = std::min(w.led.x, c.x);
    const float low = std::min(w.led.y, c.y), high = std::max(w.led.y, c.y);
    bool hidden = false;
    // The lines are sorted by their smaller x: the first one wholly to the
    // right of both ends ends the search; a line whose box lies apart from
    // the segment's cannot meet it.
    for (const Wall& e : walls) {
      if (e.minX > reach) break;
      if (e.maxX < left || e.minY > high || e.maxY < low) continue;
      if (Crosses(e, lx, ly, dx, dy)) {
        hidden = true;
        break;
      }
    }
    // A hidden cell keeps the 0 intensity and 0 hits that ResetForLight gave it, so LightCells has
    // to reset the cells before this runs.
    if (hidden) continue;
    const double z = std::max(std::fabs(c.face.z), kMinDepth);
    const double fx = lx - c.face.x, fy = ly - c.face.y;
    const double d = std::sqrt(fx * fx + fy * fy + z * z);
    // d is the slanted distance and d / z grows from 1 straight above the LED towards the sides.
    // With d = 10, z = 5 and a falloff of 50 the factors are (2 x 50 x 0.01 + 1) x 1.2 = 2.4 times
    // lumens and transmittance.
    c.intensity = (d / z * w.falloff * 0.01 + 1) * (12 / d) * w.lumens * w.transmittance;
    ++c.hits;
  }
}

}  // namespace

LEDLight::LEDLight() : markerSize(0), x(0), y(0), owner(nullptr), dbModule(nullptr) {}

// The light takes its module data from source but also keeps the pointer in dbModule, so source
// must live as long as dbModule is used.
LEDLight::LEDLight(float px, float py, float size, const CLEDModule* source, CGraphic* graphic)
    : markerSize(size), x(px), y(py), owner(graphic), dbModule(source) {
  if (!source) return;
  module.Assign(*source);
  module.SetPlacement(FPOINT(px, py), 1.0f, source->GetForwardAngle(), module.pos_on_run, nullptr);
  dotSize = module.Width / 3;
  SetLEDOffsets();
}

// A module with 0 LEDs still counts as one, and the upper clamp keeps loops over the per-LED
// arrays within kMaxLEDs.
int LEDLight::GetLEDCount() const { return std::clamp(static_cast<int>(module.LEDs), 1, kMaxLEDs); }

// Offsets are fractions of the module's length along its forward angle: two LEDs on a module of
// length 10 sit 3 behind and 3 ahead of the centre. For more than three LEDs the offsets stay as
// they are, for instance as read from a file.
void LEDLight::SetLEDOffsets() {
  const int n = std::max(1, static_cast<int>(module.LEDs));
  if (n == 1) {
    offsets[0][0] = 0;
  } else if (n == 2) {
    offsets[0][0] = -0.3f;
    offsets[1][0] = 0.3f;
  } else if (n == 3) {
    offsets[0][0] = -0.3f;
    offsets[1][0] = 0.3f;
    offsets[2][0] = 0;
  }
}

FPOINT LEDLight::GetLEDPosition(int i) const {
  FPOINT p(x, y);
  // An index without an LED gives the light's own position.
  if (i < 0 || i >= GetLEDCount()) return p;
  p += FPOLAR(module.GetForwardAngle(), module.Length * offsets[i][0]);
  return p;
}

void LEDLight::Attach(const LEDCellArray& graphicCells, CGraphic* graphic) {
  owner = graphic;
  // Without a match in the database the earlier dbModule stays.
  if (const CLEDModule* match = GetLEDModules().FindModule(module)) dbModule = match;
  SetLEDOffsets();
  // Each LED gets its own copy, because LightCells resets and fills the arrays one LED at a time.
  for (int i = 0; i < GetLEDCount(); ++i) ledCells[i] = graphicCells;
}

void LEDLight::SetModule(const CLEDModule& source) {
  // Position, angle and flags belong to the placed light, not to the source, so they are saved
  // before Assign and put back after it.
  const float px = module.x, py = module.y;
  const double forward = module.GetForwardAngle();
  const DWORD firstFlags = module.flags;
  module.Assign(source);
  module.x = px;
  module.y = py;
  module.SetPlacement(FPOINT(px, py), 1.0f, forward, module.pos_on_run, nullptr);
  module.flags = firstFlags;
  dbModule = &source;
  dotSize = module.Width / 3;
}

// Moves the module too, but ledCells keep the light from the old position until the light is lit
// again.
void LEDLight::MoveTo(float px, float py) {
  x = px;
  y = py;
  module.SetPlacement(FPOINT(px, py), 1.0f, module.GetForwardAngle(), module.pos_on_run, nullptr);
}

void LEDLight::LightUpParallel(CGraphic& graphic, LiveLEDSettings& settings) {
  CTimedTrace trace("LEDLight::LightUpParallel", "");
  // The negated test also catches a NaN. The 1600 is written into the caller's settings, so later
  // steps see the same white point.
  if (!(settings.LEDWhitePoint > 0)) settings.LEDWhitePoint = 1600;
  PrepareOutline(graphic);
  LightCells(settings);
}

void LEDLight::LightUpAll(const std::vector<LEDLight*>& lights, CGraphic& graphic,
                          LiveLEDSettings& settings) {
  if (lights.empty()) return;
  CTimedTrace trace("LEDLight::LightUpAll", "");
  if (!(settings.LEDWhitePoint > 0)) settings.LEDWhitePoint = 1600;
  // Flattening the outline uses shared buffers: one light after the other.
  for (LEDLight* light : lights) light->PrepareOutline(graphic);
  const LiveLEDSettings& read = settings;
  // LightCells only reads the settings and writes the light's own cells, so different lights can
  // run at once; the same light must not be in the list twice.
  tbb::parallel_for(std::size_t(0), lights.size(),
                    [&](std::size_t k) { lights[k]->LightCells(read); });
}

void LEDLight::PrepareOutline(CGraphic& graphic) {
  // A filled outline is reused, so after a change of the graphic's shape it must be emptied before
  // the light is lit again.
  if (!outline.IsEmpty()) return;
  outline.Build(graphic, 1.0, 0, false);
  for (StrokeLine& line : outline.lines) line.FillMinX();
  // PhotonTask ends its search at the first line beyond the segment, which only works in this
  // order.
  std::sort(outline.lines.begin(), outline.lines.end(),
            [](const StrokeLine& a, const StrokeLine& b) { return a.minX < b.minX; });
}

void LEDLight::LightCells(const LiveLEDSettings& settings) {
  const float canDepth = settings.LEDCanDepth;
  std::vector<Wall> walls;
  walls.reserve(outline.lines.size());
  // Keeps the sorted order of the outline's lines.
  for (const StrokeLine& l : outline.lines)
    walls.push_back(Wall{l.start.x, l.start.y, l.end.x, l.end.y, l.minX,
                         std::max(l.start.x, l.end.x), std::min(l.start.y, l.end.y),
                         std::max(l.start.y, l.end.y)});
  for (int i = 0; i < GetLEDCount(); ++i) {
    LEDCellArray& cells = ledCells[i];
    if (cells.IsEmpty()) continue;
    // Clears the result of an earlier run and sets the face depth that PhotonTask reads.
    cells.ResetForLight(0, settings.LEDWhitePoint, canDepth);
    const std::size_t count = cells.cells.size();
    // Ten cells give quarters of 2, so the ranges are 0-1, 2-3, 4-5 and 6-9, the last one taking
    // the rest. With fewer than four cells the first three ranges are empty.
    const std::size_t quarter = count / 4;
    PhotonWork work[4];
    for (int k = 0; k < 4; ++k) {
      work[k] = PhotonWork{&walls,
                           &cells.cells,
                           quarter * static_cast<std::size_t>(k),
                           k == 3 ? count : quarter * static_cast<std::size_t>(k + 1),
                           GetLEDPosition(i),
                           settings.LEDFallOff,
                           settings.LEDSourceLumens,
                           settings.LEDFaceTransmittance};
    }
    // Returns after all four tasks have ended, so walls and work can live on this stack.
    tbb::parallel_invoke([&] { PhotonTask(work[0]); }, [&] { PhotonTask(work[1]); },
                         [&] { PhotonTask(work[2]); }, [&] { PhotonTask(work[3]); });
  }
}

bool LEDLight::HitTestEnds(int& end, const CGraphic& graphic, const FPOINT& point,
                           const CRealWnd& window) const {
  FPOINT ends[2];
  if (!const_cast<CLEDModule&>(module).GetWirePointsInLayout(&graphic, ends)) return false;
  // The pick distance: four window pixels in layout units.
  const double pick = window.WindowToRealLength(4);
  bool hit = false;
  for (int k = 0; k < 2; ++k)
    if (ends[k].DistanceTo(point) <= pick) {
      // The loop goes on after a hit: with both ends in reach the answer is 1. Without a hit, end
      // stays untouched.
      end = k;
      hit = true;
    }
  return hit;
}

void LEDLight::DrawOnDC(HDC dc, const CRealWnd& window, bool selected) {
  if (!dc) return;
  const FPOINT c = window.RealToWindowF(FPOINT(x, y));
  const float least = selected ? 4.0f : 3.0f;
  // Converts markerSize from layout units to pixels by the window distance of two points, with a
  // minimum that keeps the marker visible when zoomed far out.
  const float half = std::max(least, window.RealToWindowF(FPOINT(x + markerSize, y)).x - c.x);
  RECT marker{static_cast<LONG>(c.x - half), static_cast<LONG>(c.y - half),
              static_cast<LONG>(c.x + half), static_cast<LONG>(c.y + half)};
  // Inverts the pixels below, so a second call on the same rectangle restores them.
  InvertRect(dc, &marker);
  if (module.Outline.GetCount() > 0)
    module.DrawOutline(const_cast<CRealWnd*>(&window), RGB(0, 0, 0), selected ? PS_DOT : PS_SOLID);
  DrawLEDs(dc, window);
}

void LEDLight::DrawLEDs(HDC dc, const CRealWnd& window) {
  // With another drawing engine the light shows only its marker and outline.
  if (!IsAGG2DrawingEngine()) return;
  SetLEDOffsets();
  std::vector<LiveDot> dots;
  for (int i = 0; i < GetLEDCount(); ++i)
    dots.push_back(LiveDot{GetLEDPosition(i), dotSize, module.Color});
  DrawDotsOnDC(dc, window, dots);
}

void LEDLightArray::SetModuleAll(const CLEDModule& source) {
  for (LEDLight* light : *this)
    if (light) light->SetModule(source);
}

void RelightOnGraphic(LEDLight& light, CGraphic& graphic, LiveLEDSettings& settings) {
  light.LightUpParallel(graphic, settings);
}

void LEDLightArray::Add(LEDLight* light) {
  if (light) light->list = this;
  push_back(light);
}

// In a list of three, index 1 inserts before the second light and answers true, while index 3 or
// more appends and answers false. A negative index inserts at the front of a list that is not
// empty.
bool LEDLightArray::InsertAt(LEDLight* light, int index) {
  if (light) light->list = this;
  if (index < 0) index = 0;
  if (static_cast<std::size_t>(index) >= size()) {
    push_back(light);
    return false;
  }
  insert(begin() + index, light);
  return true;
}

bool LEDLightArray::RemoveAt(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= size()) return false;
  // The light is not deleted, only taken out. Its back pointer is cleared only while it names this
  // list, as a later Add to another list will have changed it.
  if (LEDLight* light = (*this)[index]; light && light->list == this) light->list = nullptr;
  erase(begin() + index);
  return true;
}

void LEDLightArray::Draw(HDC dc, const CRealWnd& window, CGraphic* graphic, int selected,
                         const std::vector<LEDLight*>& selection, bool showSpacing) {
  if (!dc) return;
  CTimedTrace trace("LEDLightArray::Draw", "");
  const int n = static_cast<int>(size());
  for (int i = 0; i < n; ++i) {
    LEDLight* light = (*this)[i];
    if (!light) continue;
    // DrawOnDC leaves out an empty outline, so the geometry is worked out first.
    if (light->module.Outline.GetCount() == 0) light->module.UpdateGeometry(1.0f);
    const bool chosen =
        i == selected || std::find(selection.begin(), selection.end(), light) != selection.end();
    light->DrawOnDC(dc, window, chosen);
    if (showSpacing) {
      // The circle as a polygon of 3-degree steps.
      const float r = CLEDModule::GetMaxSpacing(&light->module) / 2;
      HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
      HGDIOBJ old = SelectObject(dc, pen);
      const FPOINT centre(light->x, light->y);
      window.MoveTo(dc, centre.PlusPolar(FPOLAR(0, r)));
      for (int k = 1; k <= 120; ++k)
        window.LineTo(dc, centre.PlusPolar(FPOLAR(k * 3 * kOneDegree, r)));
      // The old pen goes back first, because a GDI pen must not be deleted while it is selected.
      SelectObject(dc, old);
      DeleteObject(pen);
    }
    LEDLight* prev = i > 0 ? (*this)[i - 1] : nullptr;
    // The wire runs from the light before to this one, so the first light of a run has none.
    if (!prev || (light->flags & kLightRunStart) || !graphic) continue;
    // A largest spacing of 10 and a module length of 3 leave a limit of 7 for the wire.
    const double limit = CLEDModule::GetMaxSpacing(&prev->module) - prev->module.GetLength();
    LEDWIRE wire;
    const double length =
        wire.CalcModuleWire(&prev->module, &light->module, limit, 1.05f, 0.95f, false);
    wire.Draw(dc, graphic, 0, nullptr, false);
    if (i == selected) TraceMsg("SelectedLight calculated length = %f (max %f)", length, limit);
  }
}

// Rebuilds each wire with the same figures as Draw, so a pick matches what is shown. The nearest
// wire wins, the earlier one on a tie; index names the light it starts from. On a null answer hit
// and index are unchanged.
LEDLight* LEDLightArray::HitTestWires(const FPOINT& point, float tolerance, FPOINT& hit,
                                      int& index) const {
  LEDLight* found = nullptr;
  const int n = static_cast<int>(size());
  for (int i = 0; i + 1 < n; ++i) {
    LEDLight* light = (*this)[i];
    LEDLight* next = (*this)[i + 1];
    if (!light || !next || (next->flags & kLightRunStart)) continue;
    const double limit = CLEDModule::GetMaxSpacing(&light->module) - light->module.GetLength();
    LEDWIRE wire;
    wire.CalcModuleWire(&light->module, &next->module, limit, 1.05f, 0.95f, false);
    FPOINT at;
    if (!wire.HitTest(point, tolerance, at)) continue;
    if (!found || at.DistanceTo(point) < hit.DistanceTo(point)) {
      found = light;
      hit = at;
      index = i;
    }
  }
  return found;
}

void LEDLight::SetForwardAngle(double angle, bool onlyIfChanged) {
  if (angle == 0) TraceMsg("SetForwardAngle to 0");
  const double old = module.forward_angle;
  module.forward_angle = angle;
  // With onlyIfChanged an equal angle skips the geometry update.
  if (!onlyIfChanged || angle != old) module.UpdateGeometry(1.0f);
}

namespace {

// A light's record without its module: lead byte, flags, identity,
// position and the offsets.
constexpr long long kLightHeadBytes = 1 + 4 + 4 + 8 + LEDLight::kMaxLEDs * 8;

}  // namespace

bool LEDLight::Write(CBinFile& file) const {
  bool ok = file.WriteU8(1);
  // A failed write does not stop the later ones; it only turns the answer to false.
  ok &= file.WriteU32(flags);
  ok &= file.WriteU32(id_);
  ok &= file.WriteF32(x);
  ok &= file.WriteF32(y);
  for (const float(&offset)[2] : offsets) {
    ok &= file.WriteF32(offset[0]);
    ok &= file.WriteF32(offset[1]);
  }
  ok &= module.WriteBinary(file, LEDMODULE_BINARY_VERSION);
  return ok;
}

bool LEDLight::Read(CBinFile& file) {
  // A lead byte of 0 stands for a light without data: nothing more is read and the fields keep
  // their values.
  if (file.ReadU8() == 0) return true;
  flags = file.ReadU32();
  // The stored identity goes into storedId_, so id_ keeps its value.
  storedId_ = file.ReadU32();
  x = file.ReadF32();
  y = file.ReadF32();
  for (float(&offset)[2] : offsets) {
    offset[0] = file.ReadF32();
    offset[1] = file.ReadF32();
  }
  module.ReadBinary(file);
  // Runs after the module is read, since it depends on its LED count; for one to three LEDs it
  // replaces offsets just read.
  SetLEDOffsets();
  dotSize = module.Width / 3;
  owner = nullptr;
  dbModule = nullptr;
  return true;
}

bool LEDLightArray::Write(CBinFile& file) const {
  // Null entries are not written, so they are left out of the count too, which must match the
  // records that follow.
  LONG count = 0;
  for (const LEDLight* light : *this)
    if (light) ++count;
  bool ok = file.WriteU8(1);
  ok &= file.WriteI32(count);
  for (const LEDLight* light : *this)
    if (light) ok &= light->Write(file);
  return ok;
}

bool LEDLightArray::Read(CBinFile& file, long long maxCount) {
  if (file.ReadU8() == 0) return true;
  const LONG count = file.ReadI32();
  if (count > maxCount)
    throw CLEDRunDataError("a count of " + std::to_string(count) + " lights above " +
                           std::to_string(maxCount));
  // The count comes from the file, so it is checked against the remaining bytes before memory is
  // reserved for it.
  CheckRunDataCount(count, file.Remaining(), kLightHeadBytes, "lights");
  reserve(size() + static_cast<std::size_t>(count));
  for (LONG i = 0; i < count; ++i) {
    auto* light = new LEDLight();
    try {
      light->Read(file);
    } catch (const CFileFormatError& error) {
      // A list that ends inside a light is damaged LED data, as a run is.
      delete light;
      throw CLEDRunDataError(std::string("light ") + std::to_string(i) + ": " + error.what());
    }
    // A light joins the list once it is read; if a later one throws, the earlier ones stay in the
    // list.
    push_back(light);
  }
  FixAngles();
  return true;
}

int LEDLightArray::FixAngles() {
  const std::size_t n = size();
  for (std::size_t i = 0; i < n; ++i) {
    LEDLight* light = (*this)[i];
    if (!light || light->IsFixed()) continue;
    // A light that starts a chain ignores the one before it, and the last of a chain ignores the
    // one after it, so directions never mix two chains.
    const LEDLight* prev = i > 0 && !light->StartsChain() ? (*this)[i - 1] : nullptr;
    const LEDLight* next = i + 1 < n ? (*this)[i + 1] : nullptr;
    if (next && next->StartsChain()) next = nullptr;
    const FPOINT at(light->x, light->y);
    double direction = 0;
    if (prev && next) {
      // Takes the middle between the way in and the way out: from (0, 0) over (10, 0) to (10, 10)
      // the two headings are 0 and 90 degrees.
      direction =
          MidAngle(FPOINT(prev->x, prev->y).AngleTo(at), at.AngleTo(FPOINT(next->x, next->y)));
    } else if (prev) {
      // The end of a chain points away from where the wire leaves the module before, which this
      // front-to-back pass has already handled.
      direction = prev->module.GetWireExitPoint(true).AngleTo(at);
    } else if (next) {
      direction = at.AngleTo(FPOINT(next->x, next->y));
    } else {
      // A light alone in its chain has nothing to point along and keeps its angle.
      continue;
    }
    light->SetForwardAngle(direction, true);
  }
  // The answer is the size of the list, with null, fixed and lone lights included.
  return static_cast<int>(n);
}
