// Reference images of the gradient fills: the letter "B" filled with each
// gradient kind at 256 x 256 pixels, compared with the expected images in
// tests/fixtures/raster/ (see RasterFixtures.h). The linear gradient is
// also drawn by QPainter with a QLinearGradient of the same end colours
// and agrees within 3 per channel inside the letter.
#include <gtest/gtest.h>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "bitmaps/blends/Blender.h"
#include "raster/fills/PixGenCircularGradient.h"
#include "raster/fills/PixGenEllipticalGradient.h"
#include "raster/fills/PixGenFourColorGradient.h"
#include "raster/fills/PixGenLinearGradient.h"
#include "raster/fills/PixGenSolid.h"
#include "tests/geometry/LetterShapes.h"
#include "tests/raster/RasterFixtures.h"
#include "tests/raster/ShapeFillScene.h"

namespace {

constexpr int kSize = 256;
constexpr float kInches = 4;  // the view's side: 64 pixels per inch

CColor6 Colour(int r, int g, int b) { return CColor6(nullptr, nullptr, RGB(r, g, b)); }

// The letter "B" in the middle of the view, on white.
struct LetterScene : ShapeFillScene {
  LetterScene() : ShapeFillScene(kSize, kSize) {
    const float world[4] = {0, kInches, kInches, 0};
    const int device[4] = {0, 0, kSize, kSize};
    const int clip[4] = {0, 0, kSize, kSize};
    engine.BeginRender(world, device, clip, nullptr, 0, 0);
    surface.FillPixels(0xFFFFFFFFu);
    AddLetterB(*g.Vecs, FPOINT(1.1f, 0.5f));
    if (!g.Blender) g.Blender = new CBlender;
    Prepare();
  }
  void Points(std::initializer_list<FPOINT> points) {
    int i = 0;
    for (const FPOINT& p : points) g.Blender->ControlPoints[0][i++] = p;
  }
  void Colours(const CColor6& first, const CColor6& second) {
    g.Blender->Colors[0] = first;
    g.Blender->Colors[1] = second;
  }
  TransparencyParams params;
};

template <class Gen>
QImage Draw(LetterScene& scene, Gen& fill) {
  scene.Fill(fill, SFR_LERP_OPAQUE);
  return ToImage(scene.surface);
}

}  // namespace

TEST(GradientReference, EachGradientKind) {
  {
    LetterScene scene;
    scene.Points({FPOINT(0.2f, 2), FPOINT(3.8f, 2)});
    scene.Colours(Colour(0, 0, 255), Colour(255, 255, 255));
    PixGenLinearGradient<> fill;
    fill.Init(scene.g, scene.params, scene.engine.state);
    CompareWithFixture(Draw(scene, fill), "gradient-linear", 0);
  }
  {
    LetterScene scene;
    scene.Points({FPOINT(2, 2), FPOINT(3.2f, 2)});
    scene.Colours(Colour(255, 220, 0), Colour(200, 0, 60));
    PixGenCircularGradient<> fill;
    fill.Init(scene.g, scene.params, scene.engine.state);
    CompareWithFixture(Draw(scene, fill), "gradient-circular", 0);
  }
  {
    LetterScene scene;
    scene.Points({FPOINT(2, 2), FPOINT(2.8f, 2.8f), FPOINT(1.75f, 2.25f)});
    scene.Colours(Colour(0, 0, 0), Colour(60, 220, 120));
    PixGenEllipticalGradient<> fill;
    fill.Init(scene.g, scene.params, scene.engine.state);
    CompareWithFixture(Draw(scene, fill), "gradient-elliptical", 0);
  }
  {
    LetterScene scene;
    scene.Points({FPOINT(1.1f, 3.5f), FPOINT(2.9f, 3.5f), FPOINT(2.9f, 0.5f), FPOINT(1.1f, 0.5f)});
    const CColor6 corners[4] = {Colour(255, 0, 0), Colour(0, 160, 255), Colour(255, 255, 0),
                                Colour(120, 0, 200)};
    PixGenFourColorGradient<NoTransparencyStep, NoMaskStep> fill;
    fill.Init(scene.g, scene.params, scene.engine.state, corners);
    CompareWithFixture(Draw(scene, fill), "gradient-four-colour", 0);
  }
}

// A gradient of three stops from the graphic's own record: blue at the
// start, red in the middle (stop 2), white at the end.
TEST(GradientReference, ThreeStopsFromTheBlendRecord) {
  LetterScene scene;
  scene.Points({FPOINT(0.2f, 2), FPOINT(3.8f, 2), FPOINT(2, 2)});
  scene.Colours(Colour(0, 0, 255), Colour(255, 255, 255));
  scene.g.Blender->Colors[2] = Colour(255, 0, 0);
  scene.g.Blender->m_nGradNodeCount = 3;
  PixGenLinearGradient<> fill;
  fill.Init(scene.g, scene.params, scene.engine.state);
  const QImage image = Draw(scene, fill);
  CompareWithFixture(image, "gradient-three-stops", 0);
  // The middle stop shows where it stands: the letter is red where the
  // column of x = 2 inches crosses its bars (a step of the hue walk may
  // leave green or blue a few levels above 0).
  double x, y;
  scene.engine.state.ToDevice(2, 0, x, y);
  int red = 0;
  for (int py = 0; py < kSize; ++py) {
    const QRgb pixel = image.pixel(static_cast<int>(x), py);
    red += qRed(pixel) >= 250 && qGreen(pixel) <= 12 && qBlue(pixel) <= 12;
  }
  EXPECT_GT(red, 20);
}

TEST(GradientReference, LinearGradientAgreesWithQLinearGradient) {
  LetterScene scene;
  scene.Points({FPOINT(0.2f, 2), FPOINT(3.8f, 2)});
  scene.Colours(Colour(0, 0, 255), Colour(255, 255, 255));
  PixGenLinearGradient<> fill;
  fill.Init(scene.g, scene.params, scene.engine.state);
  const QImage ours = Draw(scene, fill);

  // The letter drawn again in black on white: its fully covered pixels are
  // black.
  scene.surface.FillPixels(0xFFFFFFFFu);
  PixGenSolid<> solid;
  solid.Init(scene.g, scene.params, scene.engine.state);
  scene.Fill(solid, SFR_LERP_OPAQUE, RGB(0, 0, 0));
  const QImage shape = ToImage(scene.surface);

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
  double x0, x1, y;
  scene.engine.state.ToDevice(0.2, 2, x0, y);
  scene.engine.state.ToDevice(3.8, 2, x1, y);
  QLinearGradient gradient(x0, y, x1, y);
  gradient.setColorAt(0, QColor(0, 0, 255));
  gradient.setColorAt(1, QColor(255, 255, 255));
  QImage theirs(kSize, kSize, QImage::Format_ARGB32);
  theirs.fill(Qt::white);
  {
    QPainter painter(&theirs);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(path, gradient);
  }
  int inside = 0, worst = 0;
  for (int py = 1; py + 1 < kSize; ++py) {
    for (int px = 1; px + 1 < kSize; ++px) {
      bool full = true;
      for (int dy = -1; dy <= 1 && full; ++dy)
        for (int dx = -1; dx <= 1 && full; ++dx)
          full = (shape.pixel(px + dx, py + dy) & 0xFFFFFFu) == 0;
      if (!full) continue;
      ++inside;
      worst = std::max(worst, Difference(ours.pixel(px, py), theirs.pixel(px, py)));
    }
  }
  EXPECT_GT(inside, 5000);
  EXPECT_LE(worst, 3);
}
