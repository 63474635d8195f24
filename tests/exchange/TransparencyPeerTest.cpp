// Transparency and feather in vector output, opened by the real peers: a
// photo under a linear transparency written as EPS and rendered by
// Ghostscript shows the picture the screen's transparency combine makes
// over white paper; a feathered letter and a soft shadow written as PDF
// pass qpdf's check, and pdftoppm shows the letter's soft edge and the
// shadow only under its mask, at its level.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <set>
#include <string>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/blends/TransCompositor.h"
#include "exchange/KestrovaEPSOut.h"
#include "exchange/pdf/PDFOut.h"
#include "graphics/Graphic.h"
#include "render/DIBRenderSurface.h"
#include "tests/exchange/PdfTools.h"
#include "tests/exchange/PeerPicture.h"
#include "tests/graphics/MappingHost.h"
#include "tests/support/TestFolder.h"

namespace {

std::string Temp(const std::string& name) {
  return (ProcessTestFolder("transpeer") / name).string();
}

// A "photo" of 200 x 100 pixels: red across, green down, a little blue.
unsigned PhotoPixel(int x, int y) {
  return 0xFF000000u | static_cast<unsigned>(x * 255 / 199) << 16 |
         static_cast<unsigned>(y * 255 / 99) << 8 | 0x60u;
}

// What the screen shows: the layout's transparency combine of the photo
// over white paper, with the transparency running from clear at the left
// edge to opaque at the right one.
void ScreenMix(CDIBRenderSurface& paper) {
  CDIBRenderSurface photo;
  EXPECT_TRUE(photo.Create(200, 100, 0, nullptr));
  EXPECT_TRUE(paper.Create(200, 100, 0, nullptr));
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) photo.GetPixelPtr(x, y)[0] = PhotoPixel(x, y);
  paper.FillPixels(0xFFFFFFFF);
  CTransCompositor compositor;
  compositor.Init(&photo, &paper, nullptr, nullptr);
  compositor.CompositeLinear(255, 255, RECT{0, 0, 200, 100}, POINT{0, 50}, POINT{200, 50});
}

}  // namespace

TEST(TransparencyPeerTest, GhostscriptShowsAPhotoUnderALinearTransparencyAsTheScreenMixesIt) {
  // A 4 x 4 inch page; the photo covers its lower half, 4 x 2 inches.
  MappingHost host(0, 0, 4, 4, 288000, 288000);
  CGraphic photo;
  photo.Editor = &host;
  photo.AddRectLoop(0, 2, 4, 0);
  photo.RecalcBoundsAndOrigin(0, 0, nullptr);
  photo.Org = FPOINT(0, 0);
  CBlender& blend = *photo.Blender;
  blend.SetOwner(&photo);
  blend.Kind = BLEND_KIND_BITMAP;
  blend.Bitmap = new CLeadBitmap;
  ASSERT_EQ(blend.Bitmap->Create(200, 100, 24), LEAD_SUCCESS);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) blend.Bitmap->SetPixel(x, y, PhotoPixel(x, y));
  blend.Type = 2;
  blend.Transparency = 0;
  blend.TransparencyStrength = 1;
  blend.ControlPoints[1][0] = FPOINT(0, 1);
  blend.ControlPoints[1][1] = FPOINT(4, 1);

  const std::string eps = Temp("photo.eps");
  CKestrovaEPSOut out;
  ASSERT_EQ(out.OpenFile(eps.c_str(), 0), 1);
  out.SetOutputScale(0.001f);
  out.WriteHeader(0, 0, 288000, 288000, 0, 0, 0, 0, "");
  photo.SetOutputDriver(&out);
  EXPECT_EQ(blend.PSDrawBlendType(nullptr, 0, 144000, 288000, 288000, 0), 1);
  photo.ClearOutputDriver();
  out.EndPage();
  out.CloseFile();

  CDIBRenderSurface screen;
  ScreenMix(screen);
  peer::Expected e(288, 288);
  const int half = e.image.height() / 2;
  for (int y = half; y < e.image.height(); ++y)
    for (int x = 0; x < e.image.width(); ++x) {
      const int bx = x * 200 / e.image.width();
      const int by = (y - half) * 100 / half;
      e.image.setPixel(x, y, 0xFF000000u | (screen.GetPixelPtr(bx, by)[0] & 0xFFFFFFu));
    }
  // The output's opacity is 254 where the screen's is 255, and a photo
  // pixel's edges may fall a device pixel apart.
  peer::ExpectSamePicture(peer::RenderEps(eps, Temp("photo.png")), e.Finish(), 6, 3, 0.02);
}

TEST(TransparencyPeerTest, AFeatheredLetterInAPdfHasASoftEdge) {
  // The letter O as a disc of radius 1 inch in a 4 x 4 inch page.
  MappingHost host(0, 0, 4, 4, 288000, 288000);
  CGraphic letter;
  letter.Editor = &host;
  letter.AddCircleLoop(2, 2, 1);
  letter.RecalcBoundsAndOrigin(0, 0, nullptr);
  letter.SetFillColor(CColor6(nullptr, nullptr, 0xFF0000), 0);  // blue
  CBlender& blend = *letter.Blender;
  blend.SetOwner(&letter);
  blend.Feather = 0.1f;

  const std::string pdf = Temp("feather.pdf");
  {
    CPDFOut out;
    ASSERT_EQ(out.OpenFile(pdf.c_str(), 0), 1);
    out.SetOutputScale(0.001f);
    out.WriteHeader(0, 0, 288000, 288000, 0, 0, 0, 0, "");
    letter.SetOutputDriver(&out);
    EXPECT_EQ(blend.PSDrawBlendType(nullptr, 72000, 72000, 216000, 216000, 0), 1);
    letter.ClearOutputDriver();
    EXPECT_EQ(out.CloseFile(), 1);
  }
  const std::string file = pdf_tools::ReadAll(pdf);
  EXPECT_NE(file.find("/SMask"), std::string::npos);
  EXPECT_EQ(pdf_tools::QpdfCheck(pdf), "");

  // 72 dots an inch: the disc's centre at (144, 144), its rim 72 away.
  const QImage page = pdf_tools::Render(pdf, ProcessTestFolder("transpeer"), 72);
  ASSERT_EQ(page.width(), 288);
  const QColor centre = page.pixelColor(144, 144);
  EXPECT_GT(centre.blue(), 230);
  EXPECT_LT(centre.red(), 25);
  // Outside the letter's bounds the page stays white, and the feather has
  // faded the bounds' corners almost to it.
  EXPECT_EQ(page.pixel(60, 60), qRgb(255, 255, 255));
  EXPECT_EQ(page.pixel(10, 10), qRgb(255, 255, 255));
  EXPECT_GT(page.pixelColor(74, 74).red(), 235);
  // From the centre outwards across the rim the blue thins out in many
  // steps: the edge is soft, not cut.
  std::set<int> reds;
  int last = -1;
  for (int x = 144; x < 230; ++x) {
    const int red = page.pixelColor(x, 144).red();
    EXPECT_GE(red, last - 3) << x;
    last = std::max(last, red);
    if (red > 20 && red < 235) reds.insert(red / 8);
  }
  EXPECT_GE(reds.size(), 5u);
}

TEST(TransparencyPeerTest, ASoftShadowInAPdfIsItsColourOverItsMaskAtItsLevel) {
  // A shadow graphic of 2 x 2 inches whose mask is a black square on
  // white in its left half; the shadow is black at half its strength.
  MappingHost host(0, 0, 4, 4, 288000, 288000);
  CGraphic shadow;
  shadow.Editor = &host;
  shadow.AddRectLoop(1, 3, 3, 1);
  shadow.RecalcBoundsAndOrigin(0, 0, nullptr);
  shadow.SetFillColor(CColor6(nullptr, nullptr, 0x000000), 0);
  shadow.SoftShadow.Opacity = 0.5f;
  CBlender& blend = *shadow.Blender;
  blend.SetOwner(&shadow);
  blend.Kind = BLEND_KIND_BITMAP;
  blend.Type = BLEND_TRANS_SOFT_SHADOW;
  blend.Bitmap = new CLeadBitmap;
  ASSERT_EQ(blend.Bitmap->Create(100, 100, 24), LEAD_SUCCESS);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) blend.Bitmap->SetPixel(x, y, x < 50 ? 0xFF000000u : 0xFFFFFFFFu);

  const std::string pdf = Temp("shadow.pdf");
  {
    CPDFOut out;
    ASSERT_EQ(out.OpenFile(pdf.c_str(), 0), 1);
    out.SetOutputScale(0.001f);
    out.WriteHeader(0, 0, 288000, 288000, 0, 0, 0, 0, "");
    shadow.SetOutputDriver(&out);
    EXPECT_EQ(blend.PSDrawBlendType(nullptr, 72000, 72000, 216000, 216000, 0), 1);
    shadow.ClearOutputDriver();
    EXPECT_EQ(out.CloseFile(), 1);
  }
  EXPECT_NE(pdf_tools::ReadAll(pdf).find("/SMask"), std::string::npos);
  EXPECT_EQ(pdf_tools::QpdfCheck(pdf), "");
  const QImage page = pdf_tools::Render(pdf, ProcessTestFolder("transpeer"), 72);
  // Half-strength black over the white page under the mask's black half;
  // the page shows through its white half.
  EXPECT_NEAR(page.pixelColor(100, 144).red(), 128, 6);
  EXPECT_NEAR(page.pixelColor(100, 144).blue(), 128, 6);
  EXPECT_EQ(page.pixel(190, 144), qRgb(255, 255, 255));
}
