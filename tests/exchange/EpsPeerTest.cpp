// The EPS files the writer makes, opened by their real peers: Ghostscript
// renders each fixture script's file and a file of gradients, and the
// picture matches QPainter's drawing of the same shapes; the PDF that
// Ghostscript distils from it passes qpdf's check and pdftoppm renders it
// the same.
#include <gtest/gtest.h>

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "exchange/KestrovaEPSOut.h"
#include "graphics/Graphic.h"
#include "tests/exchange/EpsScripts.h"
#include "tests/exchange/PeerPicture.h"
#include "tests/graphics/MappingHost.h"
#include "tests/support/TestFolder.h"

namespace {

namespace fs = std::filesystem;
using peer::Exclusion;

std::string Temp(const std::string& name) { return (ProcessTestFolder("epspeer") / name).string(); }

// Red Book DeviceCMYK to DeviceRGB, as the peers convert process colours.
QColor Cmyk(double c, double m, double y, double k) {
  const auto channel = [k](double v) {
    return static_cast<int>((1.0 - std::min(1.0, v + k)) * 255.0 + 0.5);
  };
  return QColor(channel(c), channel(m), channel(y));
}

QImage ExpectedPaths() {
  peer::Expected e(216, 72);
  QPainter& p = e.painter;
  QPainterPath a;
  a.setFillRule(Qt::WindingFill);
  a.moveTo(9, 63);
  a.lineTo(63, 63);
  a.lineTo(63, 9);
  a.closeSubpath();
  a.moveTo(45, 57);
  a.lineTo(57, 45);
  a.lineTo(57, 57);
  a.closeSubpath();
  p.fillPath(a, QColor(255, 0, 0));
  p.strokePath(a, QPen(Cmyk(1, 0, 0, 0), 1.5, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));

  QPainterPath b;
  b.moveTo(81, 63);
  b.lineTo(135, 63);
  b.cubicTo(135, 32, 120, 9, 81, 9);
  b.closeSubpath();
  p.strokePath(b, QPen(QColor(0, 255, 0), 4, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  p.fillPath(b, Cmyk(0, 0.2, 1, 0.05));

  QPainterPath c;
  c.addRect(QRectF(153, 45, 54, 18));
  p.fillPath(c, QColor(51, 102, 153));
  p.setPen(QPen(QColor(0, 0, 255), 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(153, 27), QPointF(207, 9));
  return e.Finish();
}

QImage ExpectedClip() {
  peer::Expected e(72, 72);
  e.painter.fillRect(QRectF(9, 9, 54, 54), QColor(255, 0, 0));
  return e.Finish();
}

QImage ExpectedImages() {
  peer::Expected e(90, 36);
  e.painter.fillRect(QRectF(0, 33, 36, 3), QColor(255, 0, 0));
  e.painter.fillRect(QRectF(0, 30, 36, 3), QColor(0, 0, 255));
  e.painter.fillRect(QRectF(36, 21, 39, 3), QColor(0, 255, 0));
  e.painter.fillRect(QRectF(36, 18, 39, 3), QColor(0, 0, 0));
  return e.Finish();
}

QImage ExpectedBlank() {
  peer::Expected e(72, 72);
  return e.Finish();
}

// The text boxes of the clip fixture, in points, and the text colour.
const std::vector<Exclusion> kTextBoxes = {{8, 60, 72, 72}, {8, 8, 40, 36}};

// Each fixture script, its expected picture and the areas of text.
struct Fixture {
  const char* name;
  void (*script)(CPSOut&, const std::string&);
  QImage (*expected)();
  std::vector<Exclusion> text;
};

std::vector<Fixture> Fixtures() {
  using namespace eps_scripts;
  return {{"paths", Paths, ExpectedPaths, {}},
          {"clip-text", ClipText, ExpectedClip, kTextBoxes},
          {"images", Images, ExpectedImages, {}},
          {"hpgl", Hpgl, ExpectedBlank, {}}};
}

void CheckText(const QImage& picture, const std::vector<Exclusion>& boxes) {
  for (const Exclusion& box : boxes)
    EXPECT_TRUE(peer::HasColorIn(picture, box, qRgb(0, 0, 255), 40))
        << "no text in the box at " << box.left << ", " << box.bottom;
}

}  // namespace

TEST(EpsPeerTest, GhostscriptRendersEachFixtureAsQPainterDrawsIt) {
  for (const Fixture& f : Fixtures()) {
    SCOPED_TRACE(f.name);
    const std::string eps = Temp(std::string(f.name) + ".eps");
    CKestrovaEPSOut out;
    f.script(out, eps);
    const QImage expected = f.expected();
    const QImage picture = peer::RenderEps(eps, Temp(std::string(f.name) + ".png"));
    // Edges may lie a pixel or so off; the sharp corners of thin strokes
    // a little more.
    peer::ExpectSamePicture(picture, expected, 40, 3, 0.04, f.text);
    CheckText(picture, f.text);

    const QImage fromPdf = peer::RenderPdf(eps, Temp(f.name));
    peer::ExpectSamePicture(fromPdf, expected, 40, 3, 0.04, f.text);
    CheckText(fromPdf, f.text);
  }
}

namespace {

// A 4 x 4 inch page: a linear blend from red to blue over the top half,
// a circular blend from yellow at the centre to blue at one inch over the
// bottom half. The part's units are inches with y up, mapped onto the
// page's device units.
void GradientFile(const std::string& path) {
  MappingHost host(0, 0, 4, 4, 288000, 288000);
  CGraphic part;
  part.Editor = &host;
  part.AddRectLoop(0, 4, 4, 0);
  part.RecalcBoundsAndOrigin(0, 0, nullptr);
  part.Org = FPOINT(0, 0);
  ASSERT_EQ(part.ToDevicePoint(1, 3).x, 72000);
  ASSERT_EQ(part.ToDevicePoint(1, 3).y, 72000);

  CKestrovaEPSOut out;
  out.OpenFile(path.c_str(), 0);
  out.SetOutputScale(0.001f);
  out.WriteHeader(0, 0, 288000, 288000, 0, 0, 0, 0, "");
  part.SetOutputDriver(&out);
  CBlender& blend = *part.Blender;
  blend.Kind = BLEND_KIND_LINEAR;
  blend.Colors[0] = eps_scripts::Rgb(0x0000FF);
  blend.Colors[1] = eps_scripts::Rgb(0xFF0000);
  blend.ControlPoints[0][0] = FPOINT(0, 3);
  blend.ControlPoints[0][1] = FPOINT(4, 3);
  EXPECT_EQ(blend.PSDrawBlendType(nullptr, 0, 0, 288000, 144000, 0), 1);
  blend.Kind = BLEND_KIND_CIRCULAR;
  blend.Colors[0] = eps_scripts::Rgb(0x00FFFF);
  blend.ControlPoints[0][0] = FPOINT(2, 1);
  blend.ControlPoints[0][1] = FPOINT(3, 1);
  EXPECT_EQ(blend.PSDrawBlendType(nullptr, 0, 144000, 288000, 288000, 0), 1);
  part.ClearOutputDriver();
  out.EndPage();
  out.CloseFile();
}

QImage ExpectedGradients() {
  peer::Expected e(288, 288);
  QLinearGradient linear(QPointF(0, 216), QPointF(288, 216));
  linear.setColorAt(0, QColor(255, 0, 0));
  linear.setColorAt(1, QColor(0, 0, 255));
  e.painter.fillRect(QRectF(0, 144, 288, 144), linear);
  // The circular blend runs along the radius as the screen draws it,
  // stepping the hue from yellow (60 degrees) through green to blue (240).
  QRadialGradient circular(QPointF(144, 72), 72);
  for (int i = 0; i <= 32; ++i) {
    const double t = i / 32.0;
    circular.setColorAt(t, QColor::fromHsvF((60 + 180 * t) / 360, 1, 1));
  }
  e.painter.fillRect(QRectF(0, 0, 288, 144), circular);
  return e.Finish();
}

}  // namespace

TEST(EpsPeerTest, GhostscriptRendersLinearAndCircularBlends) {
  const std::string eps = Temp("gradients.eps");
  GradientFile(eps);
  const QImage expected = ExpectedGradients();
  // A surface pixel of the 50-per-inch blend covers three of these, so
  // colours may lag a step behind QPainter's (the circular blend's hue
  // steps 3.6 degrees a surface pixel).
  peer::ExpectSamePicture(peer::RenderEps(eps, Temp("gradients.png")), expected, 24, 4, 0.25);
  peer::ExpectSamePicture(peer::RenderPdf(eps, Temp("gradients")), expected, 24, 4, 0.25);
}

// With the raster engine the surface holds the picture the user sees: the
// EPS draws a picture flipped there flipped, whether its library copy was
// left as it was (a flip) or let go (a quarter turn lets it go).
TEST(EpsPeerTest, APictureOnItsSurfaceIsDrawnAsItShows) {
  for (bool libraryFreed : {false, true}) {
    SCOPED_TRACE(libraryFreed ? "library copy freed" : "library copy stale");
    const std::string eps = Temp(libraryFreed ? "surface-freed.eps" : "surface-stale.eps");
    MappingHost host(0, 0, 4, 4, 288000, 288000);
    CGraphic part;
    part.Editor = &host;
    part.AddRectLoop(0, 4, 4, 0);
    part.RecalcBoundsAndOrigin(0, 0, nullptr);
    part.Org = FPOINT(0, 0);
    CKestrovaEPSOut out;
    out.OpenFile(eps.c_str(), 0);
    out.SetOutputScale(0.001f);
    out.WriteHeader(0, 0, 288000, 288000, 0, 0, 0, 0, "");
    part.SetOutputDriver(&out);
    CBlender& blend = *part.Blender;
    ASSERT_TRUE(blend.NewBitmap(2, 2, 24));
    CLeadBitmap& bitmap = *blend.GetLeadBitmap();
    // Red above, blue below; the surface flipped: blue above.
    for (int i = 0; i < 4; ++i) bitmap.SetPixel(i % 2, i / 2, i < 2 ? 0xFFFF0000u : 0xFF0000FFu);
    ASSERT_EQ(bitmap.LoadSurface(libraryFreed), LEAD_SUCCESS);
    bitmap.GetSurface()->FlipVertical();
    blend.Kind = BLEND_KIND_BITMAP;
    EXPECT_EQ(blend.PSDrawBlendType(nullptr, 0, 0, 288000, 288000, 0), 1);
    part.ClearOutputDriver();
    out.EndPage();
    out.CloseFile();
    const QImage picture = peer::RenderEps(eps, Temp(libraryFreed ? "freed.png" : "stale.png"));
    ASSERT_FALSE(picture.isNull());
    const QColor top = picture.pixelColor(picture.width() / 2, picture.height() / 4);
    const QColor bottom = picture.pixelColor(picture.width() / 2, picture.height() * 3 / 4);
    EXPECT_GT(top.blue(), 200) << top.name().toStdString();
    EXPECT_LT(top.red(), 60) << top.name().toStdString();
    EXPECT_GT(bottom.red(), 200) << bottom.name().toStdString();
  }
}
