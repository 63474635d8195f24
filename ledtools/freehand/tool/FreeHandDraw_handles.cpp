// The freehand tool's own drawing over the layout view at every repaint:
// the letter's frame and outline, the stroke circle, a drawn run, the
// knife lines and region densities, the preview module with its wire, the
// selections and rubber bands, the measuring line, the diagnostic layers;
// the statistics text of the letter; and the guide marks (guide nodes,
// parallel lines, grid points).
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/DeveloperMode.h"
#include "core/FormatText.h"
#include "core/GeomConstants.h"
#include "core/Units.h"
#include "core/logs/FunctionTimer.h"
#include "core/logs/LogFile.h"
#include "editor/BasePartEditor.h"
#include "geometry/curves/fpolar.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/MeasureLabel.h"
#include "led/density/DensityDisplay.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/modules/LEDModuleDrawing.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/tool/HandToolHelpers.h"
#include "platform/gdi/Gdi.h"
#include "platform/windows/Timers.h"
#include "services/resources/LanguageResources.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"

namespace {

// Draws the tool's marks over the layout view and builds the letter's statistics text. DrawHandles
// is the main path: it paints layer by layer from state that the mouse handling left behind
// (m_SnapPoint, m_Module, m_Selection, the radar hits) and hands parts such as densities, forces
// and the light preview to the helpers. The letter's outline and modules are in letter coordinates
// and go through LetterToLayout, while guide nodes, slices and knife lines are used as layout
// coordinates. The run list is created first, because later steps use it without a test.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kFrameGrey = 0xE6E6E6;
constexpr COLORREF kGrey = 0x969696;
constexpr COLORREF kNearBlack = 0x1E1E1E;
constexpr COLORREF kLightGrey = 0xC8C8C8;
constexpr COLORREF kDarkGrey = 0x323232;
constexpr COLORREF kMidGrey = 0x646464;
constexpr COLORREF kGreen = 0x009600;
// A COLORREF holds red in the lowest byte and blue in the third, so 0xC80000 is a blue and
// 0x0000C8 a red.
constexpr COLORREF kBelowTarget = 0xC80000;
constexpr COLORREF kAboveTarget = 0x0000C8;
constexpr COLORREF kGuideNodeBrush = 0xE1EBE1;
constexpr COLORREF kBlack = 0x000000;
constexpr DWORD kInvert = 0x550009;  // DSTINVERT
// Three degrees in radians, so a full turn takes 120 chords.
constexpr double kCircleStep = 0.052359877566666664;
// The developer's marker file of the grid marks, in the current folder.
constexpr const char* kDeveloperMarker = "fastdb4535.dat";
// The node flag of the radar source nodes that are marked.
constexpr DWORD kMarkedSourceNode = 0x4000000;

// Without a settings store the answer is 0, which the callers treat as feet; other values select
// metric units.
int MetricSetting() {
  return CurrentSettingsStore ? CurrentSettingsStore->GetInt(nullptr, "Globals.Metric", "0") : 0;
}

// Inverting needs no colour of its own, but a second square of the same size at the same point
// turns the pixels back and the mark disappears.
void InvertSquare(CRealWnd& view, const FPOINT& p, int size) {
  view.PatBltSquare(p, size, kInvert, false);
}

}  // namespace

// The fallback is text because the store takes it that way; without a store it is parsed here, so
// "1" gives true and "0" or a text without a leading number gives false.
bool CRudevUvedTool::IsSettingOn(const char* key, const char* fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetInt(nullptr, key, fallback) != 0
                              : std::atoi(fallback) != 0;
}

// ---- The letter's figures.

double CRudevUvedTool::LetterLuminance() {
  if (!m_pLetter) return 0;
  // The figure follows the letter's module layout, not every paint.
  const std::uint64_t signature = MakeAutoSaveSignature(m_pLetter);
  // Both the letter and its signature must match, since two letters can hold different figures. A
  // hit also skips the write to LEDParams.Luminance below, which the earlier calculation already
  // made.
  if (m_pLuminanceLetter == m_pLetter && signature == m_LuminanceSignature) return m_Luminance;
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  m_Luminance = bar ? bar->CalcLuminance(m_pLetter, false) : 0.0;
  m_LuminanceSignature = signature;
  m_pLuminanceLetter = m_pLetter;
  const CLEDModule* barModule = bar ? bar->GetBarModule() : nullptr;
  const bool sideLight = barModule && std::strstr(barModule->Codes, "SIDELIGHT;") != nullptr;
  // With a side-light module in the bar the letter stores 0, while the caller still gets the
  // calculated figure.
  m_pLetter->LEDParams.Luminance[0] = sideLight ? 0.0f : static_cast<float>(m_Luminance);
  return m_Luminance;
}

// Returns an empty text when there is no letter, no module, no area or an unknown metric setting.
// DrawHandles rebuilds the text at every draw that has a letter and an editor, so the costly
// luminance is left to the cache in LetterLuminance.
std::string CRudevUvedTool::MakeStatisticsText() {
  if (!m_pLetter) return std::string();
  const CLEDRuns* runs = m_pLetter->LEDParams.Runs;
  const int n = runs ? runs->GetModuleCount() : 0;
  const double area = m_pLetter->GetArea(true);
  const double sqft = area * CDensityDisplay::kSqInToSqFt;
  const double sqm = sqft * CDensityDisplay::kSqFtToSqM;
  const int metric = MetricSetting();
  // The zero test guards both divisions. For example, 50 modules on 720 square inches are 5 sqft
  // and give 10 mod/sqft; with a metric setting the same area is about 0.46 sqm and gives about
  // 108 mod/sqm.
  const double density = sqft == 0 ? 0 : (metric != 0 ? n / sqm : n / sqft);
  if (density == 0) return std::string();
  // Called ahead of the language branches although French and German do not print it: the call
  // also refreshes the luminance stored in the letter.
  const double lum = LetterLuminance();
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  std::string lumLine;
  if (IsDeveloperMode()) {
    lumLine = FormatTemp("\ncd/m2: %.0f (%.3f, %.0f, %.0f, %.2f)", lum, 0.0,
                         static_cast<double>(m_Module.Output_Lumens), 0.0,
                         bar ? static_cast<double>(bar->GetPTRatio()) : 0.0);
  } else {
    lumLine = FormatTemp("\ncd/m2: %.0f", lum);
  }
  const double depth = m_pLetter->LEDParams.CanDepth;
  const double letterMPF = GetValueOfKind(kFreehandValueLetterModulesPerFoot);
  const double selectedMPF = GetValueOfKind(kFreehandValueSelectionModulesPerFoot);
  const int selected = static_cast<int>(m_Selection.size());
  // A null language code becomes an empty text, which counts as English.
  const std::string language = GetLanguageCode() ? GetLanguageCode() : "";
  const bool english = language.empty() || language == "en";
  std::string ctr;
  if (english) {
    double distance = 0;
    // The distance runs between the first two modules of the selection, in layout coordinates.
    // With fewer than two it stays 0 and the line is still printed.
    if (m_Selection.size() >= 2)
      distance = LetterToLayout(m_Selection[0]->GetCenter())
                     .DistanceTo(LetterToLayout(m_Selection[1]->GetCenter()));
    ctr = FormatTemp("\n      %s ctr to ctr", FormatLengthWithUnit(distance, -1, true));
  }
  char text[1024] = {};
  // The French and German texts return from their own branch, so they carry neither the centre
  // distance nor the luminance line.
  if (language == "fr") {
    std::snprintf(text, sizeof text,
                  "%.2f m\xc3\xa8tres carr\xc3\xa9s\nDensit\xc3\xa9: %.1f mod/sqm\nLettre: %d @ "
                  "%.2f mod/mtr\nS\xc3\xa9lectionn\xc3\xa9: %d @ %.2f mod/mtr",
                  sqm, density, n, letterMPF, selected, selectedMPF);
    return text;
  }
  if (language == "de") {
    std::snprintf(text, sizeof text,
                  "%.2f quadratmetern\nDichte: %.1f mod/sqm\nSchreiben: %d @ %.2f "
                  "mod/mtr\nAusgew\xc3\xa4hlt: %d @ %.2f mod/mtr",
                  sqm, density, n, letterMPF, selected, selectedMPF);
    return text;
  }
  if (metric == 0) {
    std::snprintf(text, sizeof text,
                  "Depth: %.1f \nArea: %.1f sqft\nDensity: %.1f mod/sqft \nLetter: %d @ %.2f "
                  "mod/ft\nSelected: %d @ %.2f mod/ft",
                  depth, sqft, density, n, letterMPF, selected, selectedMPF);
  } else if (metric == 1 || metric == 2) {
    std::snprintf(text, sizeof text,
                  "Area: %.2f sqm\nDensity: %.1f mod/sqm \nLetter: %d @ %.2f mod/mtr\nSelected: "
                  "%d @ %.2f mod/mtr",
                  sqm, density, n, letterMPF, selected, selectedMPF);
  } else {
    return std::string();
  }
  std::string out = text;
  // ctr begins with a line break, so the added blank ends up at the end of the line before it.
  if (english) out += " " + ctr;
  return out + lumLine;
}

// ---- Helpers of the drawing.

void CRudevUvedTool::DrawStrokeCircle() {
  // Draws the circle as a closed chain of chords around the cursor. The bar gives a diameter,
  // halved below; no bar or a diameter of 0 draws nothing.
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  const float diameter = bar ? bar->GetStrokeCircle() : 0.0f;
  if (diameter == 0 || !m_pEditor) return;
  const float r = diameter * 0.5f;
  FPOINT last = m_CursorPoint + FPOLAR(0.0, r);
  // The end has half a step to spare, because the summed angle may land slightly above a full
  // turn; without it rounding could drop the last chord and leave a gap.
  for (double a = kCircleStep; a < kTwoPiExact + kCircleStep * 0.5; a += kCircleStep) {
    const FPOINT next = m_CursorPoint + FPOLAR(a, r);
    m_pEditor->DrawLinePen(last, next, kGrey, PS_SOLID, 1, R2_COPYPEN);
    last = next;
  }
}

// Prefers the module's own drawing and falls back to the rectangle of its corners. A set
// m_pGreenModule overrides the colour and doubles the line width in both ways of drawing, for
// whichever module is passed in.
void CRudevUvedTool::DrawPreviewModule(CLEDModule& module, COLORREF colour) {
  if (!m_pEditor || !m_pLetter) return;
  // The drawing is looked up on first use and kept in the module; a failed lookup leaves null and
  // is tried again at the next draw.
  if (!module.ModuleDrawing) module.ModuleDrawing = GetModuleDrawing(module);
  if (module.ModuleDrawing && module.GetDrawing()) {
    const COLORREF green = kGreen;
    module.DrawDrawingAA(m_pEditor->GetDeviceContext(), m_pLetter, false,
                         m_pGreenModule ? &green : &colour, m_pGreenModule ? 2.0f : 1.0f, true,
                         nullptr);
    return;
  }
  FPOINT corners[4];
  if (!module.GetScaledCorners(1.0f, 1.0f, corners)) return;
  FPOINT points[5];
  for (int i = 0; i < 4; ++i) points[i] = LetterToLayout(corners[i]);
  // The fifth point repeats the first, so that four segments close the outline.
  points[4] = points[0];
  const COLORREF pen = m_pGreenModule ? kGreen : colour;
  const int width = m_pGreenModule ? 2 : 1;
  for (int i = 0; i < 4; ++i)
    m_pEditor->DrawLinePen(points[i], points[i + 1], pen, PS_SOLID, width, R2_COPYPEN);
}

// The limits themselves count as on target. With a target of 10 and a tolerance of 2, a density of
// 7.9 is below, 8 to 12 is green and 12.1 is above.
COLORREF CRudevUvedTool::RegionColour(double density, double target, double tolerance) {
  if (density < target - tolerance) return kBelowTarget;
  if (density > target + tolerance) return kAboveTarget;
  return kGreen;
}

// Regions and figures belong together by index: m_Densities[i] is the density of m_Segments[i], so
// both lists must keep the same order.
void CRudevUvedTool::DrawRegionDensities(CRealWnd& view, double target, double tolerance,
                                         float width) {
  CDensityDisplay& set = m_DensityDisplay;
  if (!set.m_pLetter) return;
  HDC dc = view.GetDeviceContext();
  const bool metric = MetricSetting() != 0;
  for (std::size_t i = 0; i < set.m_Segments.size(); ++i) {
    VECLIST* region = set.m_Segments[i].get();
    if (!region || region->GetCount() == 0) continue;
    // A region without a figure is shown as 0.
    const double d = i < set.m_Densities.size() ? set.m_Densities[i] : 0.0;
    const COLORREF colour = RegionColour(d, target, tolerance);
    region->DrawOutline(&view, colour, static_cast<int>(width), 0);
    const FRECT b = region->GetBounds();
    // The label stands at the centre of the bounding box, which for a bent region can lie outside
    // the region itself.
    const POINT centre = view.RealToWindow(FPOINT((b.left + b.right) / 2, (b.bottom + b.top) / 2));
    const std::string label = FormatTemp(metric ? "%.3f mods/m\xc2\xb2" : "%.3f mods/sqft", d);
    if (dc) {
      // With this alignment centre.x is the middle of the text and centre.y its baseline.
      SetTextAlign(dc, TA_CENTER | TA_BASELINE);
      SetBkMode(dc, TRANSPARENT);
      TextOut(dc, centre.x, centre.y, label.c_str(), static_cast<int>(label.size()));
    }
  }
}

// Shows the force calculation in three independent parts: the resulting force at the preview
// module, the force nodes seen from the origin, and the single terms. The first two depend on
// their global switches; the terms appear whenever LastForceTerms holds some.
void CRudevUvedTool::DrawForceMarks(CRealWnd& view) {
  constexpr COLORREF kForceNodeLine = 0xAAAAAA;
  constexpr COLORREF kForceLine = 0x000000;
  if (Globals.F_SLF && HasPreviewPosition()) {
    const FPOINT at = m_Module.GetCenter();
    // The force is added in letter coordinates and the sum converted afterwards, so that the line
    // follows the letter's scale and rotation like the module does.
    view.DrawLinePen(LetterToLayout(at), LetterToLayout(at + LastForce), kForceLine, PS_SOLID, 3,
                     R2_COPYPEN);
  }
  if (Globals.F_SFL) {
    const FPOINT origin = GetForceOrigin();
    for (const MagNode& node : ForceNodes) {
      const FPOINT p(node.x, node.y);
      view.DrawLinePen(LetterToLayout(origin), LetterToLayout(p), kForceNodeLine, PS_SOLID, 1,
                       R2_COPYPEN);
      InvertSquare(view, LetterToLayout(p), 4);
    }
    InvertSquare(view, LetterToLayout(origin), 6);
    view.DrawLinePen(LetterToLayout(origin), LetterToLayout(origin + LastForce), kForceLine,
                     PS_SOLID, 3, R2_COPYPEN);
  }
  for (const ForceTerm& term : LastForceTerms) {
    const FPOINT p(term.node.x, term.node.y);
    InvertSquare(view, LetterToLayout(p), 6);
    view.DrawLinePen(LetterToLayout(p), LetterToLayout(p + term.force), kForceLine, PS_SOLID, 2,
                     R2_COPYPEN);
  }
}

void CRudevUvedTool::DrawMeasureLabel() {
  // The leading :: picks the free function; without it the name would find this member, which
  // takes no arguments.
  if (m_pEditor) ::DrawMeasureLabel(*m_pEditor, m_MeasureStart, m_MeasureEnd);
}

// ---- The guide marks.

void CRudevUvedTool::ReadDeveloperMarker() {
  std::error_code error;
  // The error code overload keeps a failed file check from throwing; a failure counts as no
  // marker. Outside developer mode the disk is not touched.
  m_DeveloperMarker = IsDeveloperMode() && std::filesystem::exists(kDeveloperMarker, error) ? 1 : 0;
}

void CRudevUvedTool::DrawGuideMarks() {
  // The light preview shows the letter as lit, without marks.
  if (!m_pEditor || m_LightPreviewRequest) return;
  CRealWnd& view = *m_pEditor;
  if (!IsOverlaySuppressed())
    for (const MagNode& node : OrigClearanceInline)
      view.PaintSquare(FPOINT(node.x, node.y), (node.flags & 0x1) ? 6 : 4, kGuideNodeBrush);
  // This return also skips the grid points below, so they need a parallel mode and at least one
  // parallel line to show.
  if (m_ParallelMode == 0 || ParallelLines.empty()) return;
  for (int i = 0; i < static_cast<int>(ParallelLines.size()); ++i) {
    const LINESEG& line = ParallelLines[static_cast<std::size_t>(i)];
    const bool active = IsParallelSelected(i);
    view.DrawLinePen(line.start, line.end, active ? kBlack : kLightGrey, PS_SOLID, active ? 2 : 1,
                     R2_COPYPEN);
    InvertSquare(view, line.start, active ? 10 : 6);
    InvertSquare(view, line.end, active ? 10 : 6);
  }
  if (!IsGridActive()) return;
  for (const FPOINT& p : m_GridPoints) InvertSquare(view, p, m_DeveloperMarker ? 6 : 4);
  if (!m_DeveloperMarker) return;
  for (const FPOINT& p : m_OutOfChannelPoints) InvertSquare(view, p, 8);
}

// ---- DrawHandles.

void CRudevUvedTool::DrawHandles() {
  CFunctionTimer timer("CRudevUvedTool::DrawHandles", "");
  // Counts each call, also those that return below without drawing.
  ++m_DrawCount;
  if (IsDeveloperMode()) WriteLog("slp.log", "DrawHandles");
  if (!m_pLetter || !m_pEditor) return;
  // The preview and box-selection code below dereferences Runs without a test, so an empty list
  // must exist from here on.
  if (!m_pLetter->LEDParams.Runs) m_pLetter->LEDParams.Runs = new CLEDRuns();
  CRealWnd& view = *m_pEditor;
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  const bool ps = bar && bar->GetPowerSupplyMode();
  const bool diagnostic = IsDeveloperMode();

  if (ps && m_PSBoxSelecting) view.FrameRect(m_PSBox, false, kRed, PS_DOT, false, 1);
  if (handtool::InRect(handtool::GrownByShare(m_LetterBounds, 0.02f), m_CursorPoint) &&
      m_ShowStrokeCircle && !ps && !m_DraggingPS && !m_CopyPending)
    DrawStrokeCircle();
  view.FrameRect(m_LetterBounds, false, kFrameGrey, PS_SOLID, false, 1);
  if (diagnostic && !ps && m_ShowCenters) {
    for (const FPOINT& p : m_SnapTrail) InvertSquare(view, p, 6);
    // A zero coordinate means that no point is set; MouseMoveStep clears m_SnapPoint by zeroing
    // its x alone.
    if (m_SnapPoint.x != 0 && m_SnapPoint.y != 0) InvertSquare(view, m_SnapPoint, 8);
    if (m_StrokeCenter.x != 0 && m_StrokeCenter.y != 0) InvertSquare(view, m_StrokeCenter, 6);
    view.DrawLine(m_StrokeCrossLine.start, m_StrokeCrossLine.end);
    InvertSquare(view, m_CursorPoint, 4);
    if (m_StrokeAxisA.x != 0) InvertSquare(view, m_StrokeAxisA, 4);
    if (m_StrokeAxisB.x != 0) InvertSquare(view, m_StrokeAxisB, 4);
  }
  if (!ps) DrawForceMarks(view);
  DrawNextGenMarks(view, diagnostic);
  if (diagnostic && m_ShowPolyRadars) DrawPolyRadars();
  for (std::size_t i = 1; i < m_CenterPoints.size(); ++i)
    view.DrawLinePen(m_CenterPoints[i - 1], m_CenterPoints[i], kGrey, PS_SOLID, 3, R2_COPYPEN);
  // The last path laid through modules with its corners.
  for (const BEZ& segment : m_CornerFeedback) {
    // Twenty segments have 21 points, both ends included.
    FPOINT points[21];
    segment.Flatten(20, points);
    for (int i = 1; i <= 20; ++i)
      view.DrawLinePen(LetterToLayout(points[i - 1]), LetterToLayout(points[i]), kGrey, PS_SOLID, 1,
                       R2_COPYPEN);
  }

  // The statistics text of the side-bar tab.
  m_StatisticsText = MakeStatisticsText();
  // The text passed on lives in a member, so its characters stay valid after this call until the
  // next draw replaces them.
  SetStatusText(m_StatisticsText.c_str());

  if (diagnostic && m_ShowInfo) {
    for (const FPOINT& p : m_CenterTrail) InvertSquare(view, LetterToLayout(p), 6);
    if (m_StrokeAxisA.x != 0) {
      view.DrawLine(m_CursorPoint, m_StrokeAxisA);
      view.DrawLine(m_CursorPoint, m_StrokeAxisB);
      view.DrawLine(m_CursorPoint, m_StrokeCrossLine.start);
      view.DrawLine(m_CursorPoint, m_StrokeCrossLine.end);
      view.DrawLine(m_StrokeCrossLine.start, m_StrokeCrossLine.end);
      InvertSquare(view, m_StrokeCenter, 6);
      InvertSquare(view, m_SnapPoint, 10);
    }
  }
  if (diagnostic && m_ShowClosestRadars && !ps) {
    // Twenty pixels in layout units, so the ticks keep their length on the screen at every zoom.
    const float tick = PixelsToLayout(20.0f);
    // FindCenterPathPoint fills this list with the near edge first and then, when it finds one,
    // the far edge, so at most two rays appear from it.
    for (const MagNode& node : m_StrokeEdgeHits) {
      const FPOINT at(node.x, node.y);
      view.DrawLinePen(m_RadarOrigin, at, kBlack, PS_SOLID, 3, R2_COPYPEN);
      view.DrawLinePen(at, at + FPOLAR(node.n, tick), kLightGrey, PS_SOLID, 1, R2_COPYPEN);
    }
  }
  // The letter's outline and the channel's guide paths.
  for (int i = 1; i < m_OutlineElements.GetCount(); ++i) {
    const VEC& e = m_OutlineElements[i];
    // A start node opens a new contour; without the skip a line would join it to the end of the
    // previous contour.
    if (e.flags & VT_START) continue;
    view.DrawLinePen(LetterToLayout(m_OutlineElements[i - 1].end), LetterToLayout(e.end),
                     kNearBlack, PS_SOLID, 1, R2_COPYPEN);
  }
  for (std::size_t i = 1; i < OrigClearanceInline.size(); ++i) {
    const MagNode& a = OrigClearanceInline[i - 1];
    const MagNode& b = OrigClearanceInline[i];
    if (b.flags & VT_START) continue;
    // These nodes are drawn without LetterToLayout, unlike the outline above; converting them
    // would shift the path.
    view.DrawLinePen(FPOINT(a.x, a.y), FPOINT(b.x, b.y), kLightGrey, PS_SOLID, 1, R2_COPYPEN);
  }
  if (std::vector<KNIFELINE>* lines = KnifeLinesOfLetter()) {
    for (const KNIFELINE& line : *lines) {
      view.DrawLine(line.Start, line.End);
      InvertSquare(view, line.Start, 6);
      InvertSquare(view, line.End, 6);
    }
  }
  for (const LINESEG& slice : m_DensityDisplay.m_Slices) {
    view.DrawLinePen(slice.start, slice.end, kDarkGrey, PS_SOLID, 1, R2_COPYPEN);
    InvertSquare(view, slice.start, 6);
    InvertSquare(view, slice.end, 6);
  }
  for (const MagNode& node : m_Radar.m_SourceNodes)
    if (node.flags & kMarkedSourceNode) InvertSquare(view, FPOINT(node.x, node.y), 4);
  if (diagnostic && m_ShowRadars && !ps) {
    const float tick = PixelsToLayout(20.0f);
    for (const MagNode& node : m_DiagRadarHits) {
      const FPOINT at(node.x, node.y);
      view.DrawLine(m_DiagRadarOrigin, at);
      view.DrawLinePen(at, at + FPOLAR(node.n, tick), kLightGrey, PS_SOLID, 1, R2_COPYPEN);
    }
  }

  // The preview module and its wire.
  m_pWirePreviewModule = nullptr;
  if (!ps && HasPreviewPosition() && m_MeasureState == 0) {
    CLEDRuns* runs = m_pLetter->LEDParams.Runs;
    if (m_pCurModule && m_pRangeTarget) {
      // A range target takes precedence over the normal preview wire: the wire then runs from the
      // current module to the target under the cursor.
      m_pRangeTarget->DrawOutlinePen(m_pLetter, kBlack, PS_SOLID, 1, 0, false);
      // m_pCurRun is used for the wire when it is still listed in this letter; a run left over
      // from another letter or a deleted one fails ContainsRun.
      ShowWireToModule(m_pCurModule, m_pRangeTarget, false, true, 1.0f, true);
    } else if (runs->GetCount() > 0 && m_pCurRun && runs->ContainsRun(m_pCurRun)) {
      CLEDModule* last = m_pCurRun->GetLastModule();
      if (last && !m_pGreenModule)
        m_PreviewConnectedToSelected =
            ShowWireToModule(last, &m_Module, true, false, m_WireReachFactor, false) ? 1 : 0;
    }
    DrawPreviewModule(m_Module, kMidGrey);
  }
  // While a population of all letters is running the draw ends here, so a light preview request
  // stays pending until a later draw.
  if (m_PopulatingAll) return;

  if (!ps) {
    if (m_BoxSelecting && m_SelectionBox.Width() != 0 && m_SelectionBox.Height() != 0)
      view.FrameRect(m_SelectionBox, false, kRed, PS_DOT, false, 1);
    // One kind of outline is shown at a time. Modules caught by the selection box come first, then
    // the clipboard copies, the range preview, the current module and last the plain selection.
    bool rubberBandDrawn = false;
    if (m_BoxSelecting) {
      for (CLEDModule* m : m_pLetter->LEDParams.Runs->GetModuleList())
        if (m->IsSelected()) {
          m->DrawOutlinePen(m_pLetter, kRed, PS_DOT, 1, 0, false);
          rubberBandDrawn = true;
        }
    }
    if (!rubberBandDrawn) {
      if (!m_ModuleClipboard.empty()) {
        for (auto& copy : m_ModuleClipboard) {
          DrawPreviewModule(*copy, kMidGrey);
          copy->DrawOutlinePen(m_pLetter, kBlack, PS_SOLID, 1, 0, false);
        }
      } else if (!m_RangePreview.empty()) {
        for (CLEDModule* m : m_RangePreview)
          m->DrawOutlinePen(m_pLetter, kBlack, PS_SOLID, 2, 0, false);
      } else if (m_pCurModule && m_MeasureState == 0) {
        m_pCurModule->DrawOutlinePen(m_pLetter, kBlack, PS_SOLID, 1, 0, false);
      } else {
        for (CLEDModule* m : m_Selection)
          m->DrawOutlinePen(m_pLetter, kBlack, PS_SOLID, 1, 0, false);
      }
    }
  }
  // The target and tolerance come from the bar, so without a bar the regions are not drawn.
  if (m_ShowDensitySegments && bar)
    DrawRegionDensities(view, bar->GetTargetDensity(), bar->GetTargetTolerance(), 2.5f);
  if (m_MeasureState != 0) DrawMeasureLabel();
  if (m_LightPreviewRequest) {
    DrawLightPreview();
    // A request lasts for one draw. DrawGuideMarks leaves out its marks while it is set, so
    // clearing it brings them back at the next paint.
    m_LightPreviewRequest = 0;
  }
}

// Converts the outline and the modules to window pixels and passes both to m_LightPreview. A
// letter without runs still gives an outline, with an empty list of lights.
void CRudevUvedTool::DrawLightPreview() {
  if (!m_pEditor || !m_pLetter) return;
  CRealWnd& view = *m_pEditor;
  // The letter's outline (chorded) in window pixels.
  std::vector<NODE> letter;
  letter.reserve(static_cast<std::size_t>(m_OutlineElements.GetCount()));
  for (int i = 0; i < m_OutlineElements.GetCount(); ++i) {
    const VEC& e = m_OutlineElements[i];
    const FPOINT p = view.RealToWindowF(LetterToLayout(e.end));
    // The first node is made a start whatever its flags say, so that the path does not begin with
    // a line from nowhere.
    letter.emplace_back(p.x, p.y, (e.flags & VT_START) || i == 0 ? NODE_START : NODE_LINE);
  }
  std::vector<CLightPreview::Light> lights;
  if (const CLEDRuns* runs = m_pLetter->LEDParams.Runs) {
    for (CLEDModule* m : runs->GetModuleList()) {
      const FPOINT c = view.RealToWindowF(LetterToLayout(m->GetCenter()));
      CLightPreview::Light light;
      light.x = c.x;
      light.y = c.y;
      // The length is scaled to pixels like the positions, so the lights grow with the zoom.
      light.length = view.RealToWindowLengthF(m->Length);
      // Keeps the three colour bytes and drops the highest byte.
      light.colour = m->Color & 0xFFFFFF;
      lights.push_back(light);
    }
  }
  // Counts successful previews; a failed draw leaves the number unchanged.
  if (m_LightPreview.Draw(view.GetDeviceContext(), letter, lights)) ++m_LightPreviewCount;
}
