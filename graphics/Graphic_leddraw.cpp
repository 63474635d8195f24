// An LED graphic's placed modules and the wires between them drawn on a
// device context: the screen, bitmaps, printers and metafiles.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "geometry/RectTests.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/host/EditorLink.h"
#include "led/density/DensityLabel.h"
#include "led/modules/LEDModule.h"
#include "led/modules/LEDModuleDrawing.h"
#include "led/powersupplies/LEDPowerSupply.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/runs/LEDWire.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "render/TempGdiObjects.h"
#include "render/partdraw.h"
#include "services/settings/GlobalSettings.h"

namespace {

// The bitmap rendering mode of report images: plain bodies only.
constexpr int kReportImageMode = 100;
constexpr float kScreenPenWidth = 0.3f;
constexpr COLORREF kPassPen = RGB(250, 0, 0);
constexpr COLORREF kSelectedSupplyWire = RGB(0, 0, 0);
constexpr COLORREF kSuppliedWire = RGB(130, 130, 130);
constexpr COLORREF kUnsuppliedWire = RGB(180, 180, 180);
constexpr COLORREF kSelectedSupplyStubs = RGB(0, 0, 0);
constexpr COLORREF kSuppliedStubs = RGB(128, 128, 128);
constexpr COLORREF kSelectedOutline = RGB(0, 0, 0);
constexpr COLORREF kFlaggedSupplyOutline = RGB(0, 0, 255);
constexpr DWORD kFlaggedSupplyBits = 0x6;
// The density label: its gap above the letter's face, the margin of its box and
// the part of that margin the text keeps above and below.
constexpr float kLabelGapPixels = 4.0f;
constexpr int kLabelMargin = 10;
constexpr int kLabelTextInset = 5;
constexpr double kInchesPerFoot = 12.0;

bool Meets(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The letter face an LED graphic lights, when the graphic is a path
// inside it (a centre line or an inline ring): the smallest closed plain
// graphic whose bounds hold the graphic's and are at most this many times
// their area. A sign blank behind a letter is far larger.
constexpr float kFaceAreaRatio = 1.6f;

float BoundsArea(const FRECT& r) { return std::fabs(r.Width() * r.Height()); }

bool Holds(const FRECT& outer, const FRECT& inner) {
  return outer.left <= inner.left && outer.right >= inner.right &&
         outer.bottom <= inner.bottom && outer.top >= inner.top;
}

// The top (layout units) over which the graphic's label stands: the top of
// its bounds, or of the face it lies in.
float LabelBaseTop(CGraphic& g, const FRECT& bounds) {
  CEditorLink* editor = CEditorLink::GetCurrent();
  if (!editor) return bounds.top;
  const float own = BoundsArea(bounds);
  float best = 0;
  float top = bounds.top;
  void* position = nullptr;
  while (CGraphic* other = editor->GetNextGraphic(position)) {
    if (other == &g || other->IsLED() || other->LEDParams.PowerSupply.IsSet() ||
        !other->HasClosedLoop())
      continue;
    const FRECT face = other->GetRotatedBounds();
    const float area = BoundsArea(face);
    if (!Holds(face, bounds) || area > kFaceAreaRatio * own || (best > 0 && area >= best)) continue;
    best = area;
    top = std::max(bounds.top, face.top);
  }
  return top;
}

// The area (square layout units) a density label counts the modules over:
// the letter's face. The channel fill sets its LED letter in from the
// channel's walls, so for a letter made from an LED channel the channel's
// area counts: a narrow stroke's set-in copy is a sliver, and the figure by
// its area would be many times the letter's.
double DensityArea(CGraphic& g) {
  if (g.SourceID.IsSet())
    if (CGraphic* channel = g.GetSourceGraphic();
        channel && channel != &g && CBaseGraphic::HasPF4Flags(channel, PF4_LED_CHANNEL))
      return channel->GetArea(true);
  return g.GetArea(true);
}

// A density label laid out on the window: its text and its box; fits is
// false for a box more than half the letter's height in pixels.
struct DensityLabelLayout {
  std::string text;
  RECT box{0, 0, 0, 0};
  bool fits = false;
};

DensityLabelLayout LayOutDensityLabel(CGraphic& g, HDC dc, const CRealWnd& window, float scale) {
  DensityLabelLayout out;
  const int margin = static_cast<int>(kLabelMargin * scale);
  const FRECT bounds = g.ComputeTrueBounds(false, false, false);
  const RECT onWindow = window.RealToWindowRect(bounds);
  const int letterHeight = onWindow.bottom - onWindow.top;
  // The box stands clear above the letter: its bottom the raise above the
  // top of the letter's face.
  const FPOINT top((bounds.left + bounds.right) / 2, LabelBaseTop(g, bounds));
  const POINT anchor = window.RealToWindow(top);

  out.text = g.GetLEDDensityLabelText();
  RECT box{0, 0, 0, 0};
  DrawText(dc, out.text.c_str(), -1, &box, DT_CALCRECT);
  const int height = box.bottom - box.top + 2 * margin;
  const int width = box.right - box.left + 2 * margin;
  const int raise = static_cast<int>(kLabelGapPixels * scale);
  out.box.bottom = anchor.y - raise;
  out.box.top = out.box.bottom - height;
  out.box.left = anchor.x - width / 2;
  out.box.right = out.box.left + width;
  out.fits = 2 * height < letterHeight;
  return out;
}

// The place of a label among those drawn before it: its own place, else
// one row higher (its height and the gap above the first), so that
// neighbouring letters narrower than their labels both show theirs. False
// when both places meet an earlier label: at a small zoom the labels never
// cover each other.
bool PlaceAmong(std::vector<RECT>& drawn, RECT& box, float scale) {
  const int row = box.bottom - box.top + static_cast<int>(kLabelGapPixels * scale);
  return ::PlaceAmong(drawn, box, row, 2, Meets);
}

// Places the graphic's label among the labels of the LED graphics drawn
// before it (the editor's order); false when it has no free place.
bool PlaceAfterEarlierLabels(CGraphic& g, RECT& box, HDC dc, const CRealWnd& window,
                             float scale) {
  CEditorLink* editor = CEditorLink::GetCurrent();
  if (!editor) return true;
  std::vector<RECT> drawn;
  void* position = nullptr;
  while (CGraphic* other = editor->GetNextGraphic(position)) {
    if (other == &g) break;
    if (!other->IsLED() || GetDrawingWindow(*other) != &window) continue;
    DensityLabelLayout label = LayOutDensityLabel(*other, dc, window, scale);
    if (label.fits) PlaceAmong(drawn, label.box, scale);
  }
  return PlaceAmong(drawn, box, scale);
}

bool SelectedSupply(const CLEDRun* run) {
  return run && run->HasPowerSupply() && run->PowerSupply.IsSelected();
}

}  // namespace

void CGraphic::DrawLEDModulesOnDemand(HDC dc, bool direct) {
  if (!LEDParams.Runs) return;
  const std::vector<CLEDModule*> modules = LEDParams.Runs->GetModuleList();
  const int mode = CRealWnd::RenderToBitmapMode;
  const float bodyScale = scale != 0 ? scale : 1.0f;
  if (direct || mode != 0) {
    for (CLEDModule* m : modules) {
      if (!m) continue;
      if (!m->ModuleDrawing) m->ModuleDrawing = GetModuleDrawing(*m);
      if (m->ModuleDrawing && mode != kReportImageMode) {
        // A GDI draw leaves no drawn points the anti-aliased drawing would
        // trust.
        m->InvalidateCaches();
        m->DrawDrawingGDI(dc, this, false, nullptr, direct, 1.0f);
        m->InvalidateCaches();
      } else {
        m->FillBody(this, bodyScale);
      }
    }
    return;
  }
  Gdiplus::Graphics graphics(dc);
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
  for (CLEDModule* m : modules) {
    if (!m) continue;
    if (!m->ModuleDrawing) m->ModuleDrawing = GetModuleDrawing(*m);
    if (Globals.ShowModuleDrawings && m->ModuleDrawing)
      m->DrawDrawingAA(dc, this, false, nullptr, kScreenPenWidth, false, &graphics);
    else
      m->FillBody(this, bodyScale);
  }
}

void CGraphic::DrawAccurateLEDWires(HDC dc, bool marks, bool device) {
  if (!LEDParams.Runs || !dc) return;
  const CRealWnd* window = GetDrawingWindow(*this);
  if (!window) return;
  LEDWIRE wire;
  // No wire runs from one run's last module to the next run's first.
  const std::vector<CLEDModule*> modules = BuildModuleListOfGraphic(this);
  const int count = static_cast<int>(modules.size());
  const float wireScale = scale != 0 ? scale : 1.0f;
  CTempPen passPen(dc, kPassPen, PS_SOLID, 1);
  for (int i = 1; i <= count; ++i) {
    CLEDModule* m = modules[static_cast<std::size_t>(i - 1)];
    if (!m) continue;
    const CLEDRun* run = m->GetRun();
    if (run && run->GetModuleCount() == 1) {
      if (SelectedSupply(run))
        m->DrawSingleRunStubs(dc, this, 3, kSelectedSupplyStubs, device);
      else if (run->HasPowerSupply())
        m->DrawSingleRunStubs(dc, this, 2, kSuppliedStubs, device);
      continue;
    }
    if (i >= count) continue;
    CLEDModule* n = modules[static_cast<std::size_t>(i)];
    if (!ModulesWired(m, n)) continue;
    const double length = DrawnWireLength(*m, *n, wireScale);
    FRECT extent = m->GetLayoutExtent(this);
    extent.Union(n->GetLayoutExtent(this));
    RECT r = window->RealToWindowRect(extent);
    if (r.right == r.left) ++r.right;
    if (r.bottom == r.top) ++r.bottom;
    if (CRealWnd::RenderToBitmapMode == 0 && !device && !Meets(r, CRealWnd::UpdateRect)) continue;
    if (!device && m->IsWireCacheValid(n)) {
      m->LoadWireFromCache(wire);
      // The cache keeps no flag word: the dashes follow the module.
      wire.WireFlags = m->HasFlags(LED_END_OF_MAX) ? LEDWIRE_END_OF_MAX : 0;
    } else {
      wire.CalcModuleWire(m, n, length, 1.01f, 0.99f, false);
      m->WireMark = wire.IsFailed() ? 1 : 0;
      m->StoreWireInCache(wire, n);
    }
    COLORREF colour;
    float width;
    if (SelectedSupply(run) && !device) {
      colour = kSelectedSupplyWire;
      width = 4;
    } else if (run && run->HasPowerSupply()) {
      colour = kSuppliedWire;
      width = 3;
    } else {
      colour = kUnsuppliedWire;
      width = wire.IsFailed() ? 1.0f : 2.0f;
    }
    wire.Draw(dc, this, width, &colour, device);
  }
  if (!marks) return;
  for (CLEDModule* m : modules) {
    if (!m) continue;
    if (m->IsSelected())
      m->DrawOutlinePen(this, kSelectedOutline, PS_SOLID, 3, 0, false);
    else if (m->GetRun() && m->GetRun()->PowerSupplyHasFlags(kFlaggedSupplyBits))
      m->DrawOutlinePen(this, kFlaggedSupplyOutline, PS_SOLID, 2, 0, false);
  }
}

std::string CGraphic::GetLEDDensityLabelText() {
  const int modules = LEDParams.Runs ? LEDParams.Runs->GetModuleCount() : 0;
  const bool linear = Globals.ShowLinearDensity != 0;
  const double chain =
      linear && LEDParams.Runs ? GetModuleDensity(LEDParams.Runs->GetModuleList(), kInchesPerFoot)
                               : 0.0;
  return LEDDensityLabelText(Name, modules, DensityArea(*this), Globals.Metric != 0, linear,
                             chain);
}

void CGraphic::DrawLEDDensityLabel(HDC dc, float scale) {
  LEDLabelRect = RECT{0, 0, 0, 0};
  const CRealWnd* window = GetDrawingWindow(*this);
  if (!dc || !window || !(scale > 0)) return;
  const int inset = static_cast<int>(kLabelTextInset * scale);
  // The DC's font grown by the scale for the label's text.
  HFONT grown = nullptr;
  HGDIOBJ formerFont = nullptr;
  if (scale != 1.0f) {
    LOGFONT font{};
    if (GetObject(GetCurrentObject(dc, OBJ_FONT), sizeof font, &font) == sizeof font) {
      font.lfHeight = static_cast<LONG>(font.lfHeight * scale);
      font.lfWidth = static_cast<LONG>(font.lfWidth * scale);
      grown = CreateFontIndirect(&font);
      if (grown) formerFont = SelectObject(dc, grown);
    }
  }
  struct FontBack {
    HDC dc;
    HFONT grown;
    HGDIOBJ former;
    ~FontBack() {
      if (!grown) return;
      SelectObject(dc, former);
      DeleteObject(grown);
    }
  } fontBack{dc, grown, formerFont};
  DensityLabelLayout label = LayOutDensityLabel(*this, dc, *window, scale);
  if (!label.fits || !PlaceAfterEarlierLabels(*this, label.box, dc, *window, scale)) return;
  RECT box = label.box;

  PatBlt(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, WHITENESS);
  {
    CTempPen pen(dc, RGB(0, 0, 0), PS_SOLID, std::max(1, static_cast<int>(scale)));
    CTempBrush brush(dc, RGB(255, 255, 255));
    Rectangle(dc, box.left, box.top, box.right, box.bottom);
  }
  box.top += inset;
  box.bottom -= inset;
  LEDLabelRect = box;
  const COLORREF formerColour = SetTextColor(dc, RGB(0, 0, 0));
  const int formerMode = SetBkMode(dc, TRANSPARENT);
  DrawText(dc, label.text.c_str(), -1, &box, DT_CENTER | DT_VCENTER);
  SetBkMode(dc, formerMode);
  SetTextColor(dc, formerColour);
}
