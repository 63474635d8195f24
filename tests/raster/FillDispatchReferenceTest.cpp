// Reference image of the fill dispatch: the letter "B" drawn through
// CAGGEngine2::UpdateFeatherMask once per dispatcher row, each at 256 x 256
// pixels on white, laid out in a grid of four by two and compared with
// tests/fixtures/raster/dispatch-rows.png (see RasterFixtures.h). The solid
// row is also checked against QPainter inside and outside the letter.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>

#include "bitmaps/blends/Blender.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/devicedata/NodeArray.h"
#include "raster/FillDispatch.h"
#include "tests/geometry/LetterShapes.h"
#include "tests/raster/RasterFixtures.h"
#include "tests/raster/ShapeFillScene.h"

namespace {

constexpr int kSize = 256;
constexpr float kInches = 4;  // the view's side: 64 pixels per inch

CColor6 Colour(int r, int g, int b) { return CColor6(nullptr, nullptr, RGB(r, g, b)); }

struct RowScene : ShapeFillScene {
  RowScene() : ShapeFillScene(kSize, kSize) {
    const float world[4] = {0, kInches, kInches, 0};
    const int device[4] = {0, 0, kSize, kSize};
    const int clip[4] = {0, 0, kSize, kSize};
    engine.BeginRender(world, device, clip, nullptr, 0, 0);
    surface.FillPixels(0xFFFFFFFFu);
    AddLetterB(*g.Vecs, FPOINT(1.1f, 0.5f));
    if (!g.Blender) g.Blender = new CBlender;
    CBlender& b = *g.Blender;
    b.Kind = 0;
    b.Type = 0;
    b.Feather = 0;
    b.Colors[0] = Colour(0, 60, 200);
    b.Colors[1] = Colour(255, 200, 0);
    b.ControlPoints[0][0] = FPOINT(1, 0.5f);
    b.ControlPoints[0][1] = FPOINT(3, 3.5f);
    b.ControlPoints[0][2] = FPOINT(3, 0.5f);
    b.ControlPoints[0][3] = FPOINT(1, 3.5f);
    b.ControlPoints[1][0] = FPOINT(1, 2);
    b.ControlPoints[1][1] = FPOINT(3, 2);
    b.ControlPoints[1][2] = FPOINT(2, 3);
    b.Transparency = 0;
    b.TransparencyStrength = 1;
    g.FillColor = Colour(200, 20, 40);
  }
  QImage Draw() {
    Prepare();
    engine.UpdateFeatherMask(&g, RGB(200, 20, 40), surface, RECT{0, 0, kSize, kSize}, 0);
    return ToImage(surface);
  }
};

QImage Row(const std::function<void(RowScene&)>& setUp) {
  RowScene scene;
  setUp(scene);
  return scene.Draw();
}

}  // namespace

TEST(FillDispatchReference, EveryRow) {
  const std::function<void(RowScene&)> rows[] = {
      [](RowScene&) {},  // anti-aliased solid
      [](RowScene& s) { s.g.Flags6 |= PF6_HARD_EDGE_NO_AA; },
      [](RowScene& s) {  // uniform, half transparent
        s.g.Blender->Type = 1;
        s.g.Blender->Transparency = 0.5f;
      },
      [](RowScene& s) { s.g.Blender->Type = 2; },  // linear ramp, left to right
      [](RowScene& s) { s.g.Blender->Type = 3; },  // circular ramp
      [](RowScene& s) { s.g.Blender->Kind = 1; },  // linear gradient
      [](RowScene& s) {                            // circular gradient, uniform step
        s.g.Blender->Kind = 2;
        s.g.Blender->Type = 15;
        s.g.Blender->Transparency = 0.3f;
      },
      [](RowScene& s) {  // four-colour gradient, corners around the letter
        s.g.Blender->Kind = 13;
        s.g.Blender->ControlPoints[0][1] = FPOINT(3, 0.5f);
        s.g.Blender->ControlPoints[0][2] = FPOINT(3, 3.5f);
        // Each corner has its own colour; these repeat the first two
        // across the diagonal.
        s.g.Blender->Colors[2] = s.g.Blender->Colors[0];
        s.g.Blender->Colors[3] = s.g.Blender->Colors[1];
      },
  };
  QImage grid(4 * kSize, 2 * kSize, QImage::Format_ARGB32);
  // A new image's pixels are whatever the memory held: clear, as the
  // reference was made on.
  grid.fill(Qt::transparent);
  {
    QPainter painter(&grid);
    int i = 0;
    for (const auto& setUp : rows) {
      painter.drawImage((i % 4) * kSize, (i / 4) * kSize, Row(setUp));
      ++i;
    }
  }
  CompareWithFixture(grid, "dispatch-rows", 0);
}

TEST(FillDispatchReference, SolidAgainstQPainter) {
  RowScene scene;
  const QImage ours = scene.Draw();
  QImage theirs(kSize, kSize, QImage::Format_ARGB32);
  theirs.fill(Qt::white);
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
  {
    QPainter painter(&theirs);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, QColor(200, 20, 40));
  }
  // Pixels whose 3 x 3 neighbourhood QPainter leaves wholly inside or
  // wholly outside the letter are equal.
  int compared = 0;
  for (int y = 1; y < kSize - 1; ++y) {
    for (int x = 1; x < kSize - 1; ++x) {
      bool uniform = true;
      for (int dy = -1; dy <= 1 && uniform; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          uniform = uniform && theirs.pixel(x + dx, y + dy) == theirs.pixel(x, y);
      if (!uniform) continue;
      ++compared;
      ASSERT_EQ(ours.pixel(x, y), theirs.pixel(x, y)) << x << "," << y;
    }
  }
  EXPECT_GT(compared, kSize * kSize / 2);
}
