// Reference images of the shape-fill renderer: four letters filled solid,
// evenly transparent and through a transparency ramp at 256 x 256 pixels,
// compared with the expected images in tests/fixtures/raster/ (exact for
// the integer formats, within 1 for the compositing one). On a mismatch
// the actual and expected images and a magnified difference are written
// to the temporary folder's "lumaform-raster". With
// LUMAFORM_WRITE_RASTER_FIXTURES=1 the expected images are written anew
// (to be looked at before they are committed).
//
// The solid fill is also drawn by QPainter with antialiasing from the same
// flattened outline: interior and exterior pixels agree exactly, edge
// pixels within 24 per channel, and the total coverage within 0.5 %.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bitmaps/blends/Blender.h"
#include "raster/fills/PixGenSolid.h"
#include "tests/geometry/LetterShapes.h"
#include "tests/raster/RasterFixtures.h"
#include "tests/raster/ShapeFillScene.h"

namespace {

constexpr int kSize = 256;
constexpr float kInches = 8;  // the view's side: 32 pixels per inch
const COLORREF kInk = RGB(30, 60, 140);

// "O", "B", "8" and "%" in a two by two grid.
void AddLetters(ShapeFillScene& scene) {
  AddLetterO(*scene.g.Vecs, FPOINT(0.5f, 4.5f));
  AddLetterB(*scene.g.Vecs, FPOINT(4.8f, 4.5f));
  AddLetter8(*scene.g.Vecs, FPOINT(0.5f, 0.25f));
  AddPercent(*scene.g.Vecs, FPOINT(4.6f, 0.5f));
}

struct Scene : ShapeFillScene {
  explicit Scene(BYTE renderMode = 0) : ShapeFillScene(kSize, kSize) {
    const float world[4] = {0, kInches, kInches, 0};
    const int device[4] = {0, 0, kSize, kSize};
    const int clip[4] = {0, 0, kSize, kSize};
    engine.BeginRender(world, device, clip, nullptr, renderMode, 0);
    surface.FillPixels(0xFFFFFFFFu);
    AddLetters(*this);
    g.FillColor = CColor6(nullptr, nullptr, kInk);
    if (!g.Blender) g.Blender = new CBlender;
    Prepare();
  }
};

QImage DrawSolid(BYTE renderMode) {
  Scene scene(renderMode);
  PixGenSolid<> fill;
  TransparencyParams params;
  fill.Init(scene.g, params, scene.engine.state);
  scene.Fill(fill, 0, kInk);
  return ToImage(scene.surface);
}

}  // namespace

TEST(ShapeFillReference, SolidUniformAndRampFills) {
  CompareWithFixture(DrawSolid(0), "letters-solid", 0);
  CompareWithFixture(DrawSolid(1), "letters-solid-composited", 1);
  {
    Scene scene;
    scene.g.Blender->Type = 1;
    scene.g.Blender->Transparency = 0.5f;
    TransparencyParams params = MakeUniformParams(scene.g, scene.engine, false);
    PixGenSolid<UniformStep, NoMaskStep, true> fill;
    fill.Init(scene.g, params, scene.engine.state);
    scene.Fill(fill);
    CompareWithFixture(ToImage(scene.surface), "letters-uniform", 0);
  }
  {
    Scene scene;
    scene.g.Blender->Type = 2;
    scene.g.Blender->TransparencyStrength = 1;
    scene.g.Blender->ControlPoints[1][0] = FPOINT(0.5f, 0.5f);
    scene.g.Blender->ControlPoints[1][1] = FPOINT(7.5f, 7.5f);
    TransparencyParams params = MakeLinearParams(scene.g, scene.engine, false);
    PixGenSolid<LinearStep, NoMaskStep, true> fill;
    fill.Init(scene.g, params, scene.engine.state);
    scene.Fill(fill);
    CompareWithFixture(ToImage(scene.surface), "letters-ramp", 0);
  }
}

namespace {

// Our solid fill against QPainter's antialiased fill of the same flattened
// outline. The coverage of the prepared outline passes DefaultCoverageGamma,
// so QPainter's coverage goes through the same table before the totals are
// compared; edge pixels are compared through the own outline, whose gamma
// is the identity.
void CompareWithQPainter(const QImage& ours, const std::uint8_t* gamma, bool compareEdges) {
  Scene scene;
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  for (const NODE& node : scene.g.Nodes->Nodes) {
    double x, y;
    scene.engine.state.ToDevice(node.x, node.y, x, y);
    if (node.flags & NODE_START) {
      path.closeSubpath();
      path.moveTo(x, y);
    } else {
      path.lineTo(x, y);
    }
  }
  path.closeSubpath();
  QImage theirs(kSize, kSize, QImage::Format_ARGB32);
  theirs.fill(Qt::white);
  {
    QPainter painter(&theirs);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(path, QColor(GetRValue(kInk), GetGValue(kInk), GetBValue(kInk)));
  }
  const QRgb ink = qRgb(GetRValue(kInk), GetGValue(kInk), GetBValue(kInk));
  const QRgb paper = qRgb(255, 255, 255);
  auto flat = [&](int x, int y) {
    const QRgb p = theirs.pixel(x, y);
    if (p != ink && p != paper) return false;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx, ny = y + dy;
        if (nx >= 0 && ny >= 0 && nx < kSize && ny < kSize && theirs.pixel(nx, ny) != p)
          return false;
      }
    return true;
  };
  const double range = 255 - GetRValue(kInk);
  double ourCoverage = 0, theirCoverage = 0;
  int interior = 0, edges = 0, worstEdge = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const QRgb a = ours.pixel(x, y), b = theirs.pixel(x, y);
      ourCoverage += (255.0 - qRed(a)) / range;
      const int cover = std::clamp(static_cast<int>((255.0 - qRed(b)) / range * 255 + 0.5), 0, 255);
      theirCoverage += gamma[cover] / 255.0;
      if (flat(x, y)) {
        ++interior;
        ASSERT_EQ(a, b) << x << "," << y;
      } else {
        ++edges;
        worstEdge = std::max(worstEdge, Difference(a, b));
      }
    }
  }
  EXPECT_GT(interior, kSize * kSize / 2);
  EXPECT_GT(edges, 500);
  if (compareEdges) {
    EXPECT_LE(worstEdge, 24);
  }
  EXPECT_NEAR(ourCoverage, theirCoverage, theirCoverage * 0.005);
  EXPECT_GT(theirCoverage, 3000);
}

}  // namespace

TEST(ShapeFillReference, SolidFillAgreesWithQPainter) {
  std::uint8_t identity[256];
  for (int i = 0; i < 256; ++i) identity[i] = static_cast<std::uint8_t>(i);
  {
    SCOPED_TRACE("own outline (compositing), identity gamma");
    CompareWithQPainter(DrawSolid(1), identity, true);
  }
  {
    SCOPED_TRACE("prepared outline, DefaultCoverageGamma");
    CompareWithQPainter(DrawSolid(0), DefaultCoverageGamma, false);
  }
}
