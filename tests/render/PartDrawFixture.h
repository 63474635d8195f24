// The fixture of the GDI drawing tests: a render surface with an editor
// whose window shows the layout at ten pixels per unit, graphics made on
// it, and the golden-image comparison with tests/fixtures/render/. Every
// test ends with the GDI object counts where they started.
#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "core/LibSettings.h"
#include "editor/PartEditor.h"
#include "geometry/device/RealWnd.h"
#include "geometry/list.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/devicedata/GenNode.h"
#include "graphics/host/GraphicHost.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "raster/paths/DevicePathCache.h"
#include "render/DIBRenderSurface.h"
#include "render/DrawFlags.h"
#include "render/DrawRequest.h"
#include "render/DrawingEngineSelection.h"
#include "render/ScreenDrawingEngine.h"
#include "render/StandardDrawingEngine.h"
#include "render/partdraw.h"
#include "services/settings/GlobalSettings.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/TestPaths.h"

namespace partdraw_test {

constexpr COLORREF kWhite = 0x00FFFFFF;
constexpr COLORREF kRed = 0x000000FF;
constexpr COLORREF kGreen = 0x0000FF00;
constexpr COLORREF kBlue = 0x00FF0000;
constexpr COLORREF kYellow = 0x0000FFFF;

// An editor whose window shows the layout at ten pixels per unit on the
// surface's device context, with view flags of its own.
class DrawHost : public CGraphicHost {
 public:
  void Show(HDC dc, float left, float bottom, float pixelsPerUnit, int width, int height) {
    window.m_hDC = dc;
    window.m_World.InitLBRT(left, bottom, left + width / pixelsPerUnit,
                            bottom + height / pixelsPerUnit);
    window.m_DevWidth = static_cast<DWORD>(width);
    window.m_DevHeight = static_cast<DWORD>(height);
    window.m_DevRect = RECT{0, 0, width, height};
    window.UpdateMapping();
  }
  CGraphic* DuplicateGraphic(CGraphic*, float, float, DWORD, int, int) override { return nullptr; }
  const CRealWnd* GetMappingWindow() const override { return &window; }
  WORD GetViewFlags() const override { return view; }

  CRealWnd window;
  WORD view = 0x102;  // fills and strokes
};

// The rectangle (left, bottom) to (right, top) in layout units as a graphic
// of the host without strokes, its blend record bound to it.
inline void MakeHostedRectangle(CGraphic& g, CGraphicHost& host, float left, float bottom,
                                float right, float top) {
  g.Create(nullptr, &host, false);
  g.Editor = &host;
  g.Stroke.Init();
  for (STROKE& s : g.Strokes) s.Init();
  g.AddVector(VEC(VT_START, left, bottom), false, false, true);
  g.AddVector(VEC(VT_LINE, right, bottom), false, false, true);
  g.AddVector(VEC(VT_LINE, right, top), false, false, true);
  g.AddVector(VEC(VT_LINE, left, top), false, false, true);
  g.AddVector(VEC(VT_LINE | VT_END, left, bottom), false, false, true);
  g.CalcBoundsFromVectors();
  g.Type |= EO_REGEN;
  g.Blender->SetOwner(&g);
}

inline bool SameCounts(const GdiObjectCounts& a, const GdiObjectCounts& b) {
  return a.dcs == b.dcs && a.pens == b.pens && a.brushes == b.brushes && a.fonts == b.fonts &&
         a.bitmaps == b.bitmaps && a.regions == b.regions && a.palettes == b.palettes;
}

// Two hit tests' device paths alike in every array.
inline void ExpectSameHitPaths(const DevicePathCache& x, const DevicePathCache& y) {
  EXPECT_EQ(x.IsValid(), y.IsValid());
  EXPECT_EQ(x.Types(), y.Types());
  EXPECT_EQ(x.LayoutPoints(), y.LayoutPoints());
  EXPECT_EQ(x.FigureStarts(), y.FigureStarts());
  EXPECT_EQ(x.FigureSizes(), y.FigureSizes());
  ASSERT_EQ(x.DevicePoints().size(), y.DevicePoints().size());
  for (std::size_t i = 0; i < x.DevicePoints().size(); ++i)
    EXPECT_TRUE(x.DevicePoints()[i].x == y.DevicePoints()[i].x &&
                x.DevicePoints()[i].y == y.DevicePoints()[i].y)
        << "point " << i;
}

class PartDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(surface.Create(kW, kH, 0, "partdraw"));
    surface.FillPixels(0xFFFFFFFF);
    host.Show(surface.GetMemDC(), 0, 0, 10, kW, kH);
    counts = GdiLiveObjectCounts();
    GetPartDrawCounters() = PARTDRAWCOUNTERS{};
  }
  void TearDown() override {
    EXPECT_TRUE(SameCounts(GdiLiveObjectCounts(), counts)) << GdiLiveObjectReport();
  }
  CGraphic& Make() {
    graphics.emplace_back(std::make_unique<CGraphic>());
    CGraphic& g = *graphics.back();
    g.Create(nullptr, &host, false);
    g.Editor = &host;
    // No fill, no stroke, fill before strokes, whatever the template had.
    g.FillColor = CColor6();
    g.Stroke.Init();
    for (STROKE& s : g.Strokes) s.Init();
    g.Flags3 &= ~PF3_STROKEFIRST;
    return g;
  }
  static void Done(CGraphic& g) {
    g.CalcBoundsFromVectors();
    g.Type |= EO_REGEN;
  }
  // A closed loop through the points (layout units).
  static void Polygon(CGraphic& g, const std::vector<FPOINT>& points, bool close = true) {
    g.AddVector(VEC(VT_START, points[0].x, points[0].y), false, false, true);
    for (std::size_t i = 1; i < points.size(); ++i)
      g.AddVector(VEC(VT_LINE, points[i].x, points[i].y), false, false, true);
    if (close) g.AddVector(VEC(VT_LINE | VT_END, points[0].x, points[0].y), false, false, true);
  }
  // One circle as a single arc element from (cx + r, cy) around.
  static void OneArcCircle(CGraphic& g, float cx, float cy, float r) {
    g.AddVector(VEC(VT_START, cx + r, cy), false, false, true);
    VEC arc;
    arc.SetArc(FPOINT(cx + r, cy), FPOINT(cx, cy), -2 * std::numbers::pi, VT_ARC | VT_END);
    g.AddVector(arc, false, false, true);
  }
  // A one-arc circle, a colour change and a colour node, then a loop with a
  // Bezier: every kind of node a regeneration makes.
  static void AddArcColoursAndCurve(CGraphic& g) {
    OneArcCircle(g, 6, 6, 3);
    VEC change(VT_NEWCOLOR, 10, 5);
    change.SetColor(kGreen);
    g.AddVector(change, false, false, true);
    VEC colour(0, 11, 4);
    colour.SetColor(kBlue);
    g.AddVector(colour, false, false, true);
    g.AddVector(VEC(VT_START, 12, 2), false, false, true);
    VEC curve;
    curve.SetBezier(FPOINT(12, 8), FPOINT(18, 8), FPOINT(18, 2));
    g.AddVector(curve, false, false, true);
    g.AddVector(VEC(VT_LINE | VT_END, 12, 2), false, false, true);
    g.CalcBoundsFromVectors();
  }
  int Draw(CGraphic& g, DWORD flags = 0) {
    DRAWREQUEST request;
    return GetStandardDrawingEngine()->DrawGraphic(&g, surface.GetMemDC(), request, flags);
  }
  COLORREF Pixel(int x, int y) { return GetPixel(surface.GetMemDC(), x, y) & 0x00FFFFFF; }
  std::vector<GENNODE> Nodes(CGraphic& g) {
    std::vector<GENNODE> out;
    for (void* i = g.PLNodes->GetFirst(); i; i = g.PLNodes->GetNext(i))
      out.push_back(*static_cast<GENNODE*>(i));
    return out;
  }

  // The surface against the golden image of the name.
  void Check(const char* name) {
    const std::string path = FixturesFolder() + "/render/" + name + ".png";
    QImage drawn(kW, kH, QImage::Format_RGB32);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const COLORREF c = Pixel(x, y);
        drawn.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
      }
    const char* rewrite = std::getenv("LUMAFORM_REWRITE_GOLDENS");
    if (rewrite && std::string(rewrite) == "1") {
      ASSERT_TRUE(drawn.save(QString::fromStdString(path), "PNG")) << path;
      return;
    }
    QImage expected(QString::fromStdString(path));
    ASSERT_FALSE(expected.isNull()) << "missing golden image " << path;
    expected = expected.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(expected.size(), drawn.size());
    int differing = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) differing += expected.pixel(x, y) != drawn.pixel(x, y);
    EXPECT_EQ(differing, 0) << name;
  }

  static constexpr int kW = 200;
  static constexpr int kH = 100;
  CDIBRenderSurface surface;
  DrawHost host;
  GdiObjectCounts counts;
  std::vector<std::unique_ptr<CGraphic>> graphics;
};

// ---- Golden images: small pictures drawn through the standard engine and
// compared pixel for pixel with tests/fixtures/render/. With
// LUMAFORM_REWRITE_GOLDENS=1 they are written instead
// (scripts/rewrite-render-goldens.sh).
class PartDrawGoldenTest : public PartDrawTest {};

}  // namespace partdraw_test
