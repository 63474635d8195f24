// The 3D view and its polygon lists: faces and extruded sides of an
// outline with their normals, bounds, copies placed on the layout, the
// face compiler's refusal of tiny faces, and a bevelled "O" drawn by the
// raster engine through the off-screen OpenGL view (Mesa's software
// renderer) against a kept picture, and drawn flat when no context can be
// made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/imagefills/ImageFillLibrary.h"
#include "geometry/device/RealWnd.h"
#include "geometry/list.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/live/view3d/3DPolygonList.h"
#include "led/live/view3d/3DView.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gl/GLOffscreen.h"
#include "raster/RenderGraphicToBitmap.h"
#include "render/DIBRenderSurface.h"
#include "render/partdraw.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/ProgramRasterEngine.h"
#include "tests/support/ShapeNotation.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestPaths.h"
#include "tools/bevel/BevLoops.h"

namespace {

DPOINT3 P(double x, double y, double z) { return DPOINT3{x, y, z, 0}; }

void ExpectPoint(const DPOINT3& p, double x, double y, double z) {
  EXPECT_NEAR(p.x, x, 1e-6);
  EXPECT_NEAR(p.y, y, 1e-6);
  EXPECT_NEAR(p.z, z, 1e-6);
}

// A part of the shape notation's outline at the origin, scale 1.
void MakePart(CGraphic& g, const std::string& shape) {
  g.Create(nullptr, nullptr, false);
  VECLIST list("VEC");
  AddShape(list, shape);
  g.SetVectors(&list, false, true, false);
  g.CalcBoundsFromVectors();
  g.Org = FPOINT(0, 0);
}

// The letter "O": a ring of radius 5 about (5, 5) round a hole of radius 3,
// the ring clockwise and the hole anticlockwise as in a font, so that the
// bevel lies inside the ink.
const char* kLetterO =
    "S 10,5 A 0,5 5,5 -3.14159265 A 10,5 5,5 -3.14159265 E "
    "S 8,5 A 2,5 5,5 3.14159265 A 8,5 5,5 3.14159265 E";

TEST(PolygonListTest, ObjectMeshesOfASquareAreItsFaceAndItsExtrudedQuads) {
  CGraphic g;
  MakePart(g, "S 0,0 L 2,0 L 2,2 L 0,2 L 0,0 E");
  C3DPolygonList face, sides;
  // Without the flag nothing is built.
  EXPECT_TRUE(g.Build3DObjectMeshes(&face, &sides));
  EXPECT_TRUE(face.IsEmpty());
  g.Flags5 |= PF5_3D_OBJECT;
  ASSERT_TRUE(g.Build3DObjectMeshes(&face, &sides));
  // The face: the start and the four line ends, the start flagged.
  ASSERT_EQ(face.GetCount(), 5);
  EXPECT_EQ(face[0].flags, 1);
  for (int i = 1; i < 5; ++i) EXPECT_EQ(face[i].flags, 0);
  ExpectPoint(face[2], 2, 2, 0);
  EXPECT_EQ(face.CountPolygons(), 1);
  // The sides: one quad per line, from z 0 back to z -10.
  ASSERT_EQ(sides.GetCount(), 16);
  EXPECT_EQ(sides.CountPolygons(), 4);
  ExpectPoint(sides[0], 0, 0, 0);
  ExpectPoint(sides[1], 2, 0, 0);
  ExpectPoint(sides[2], 2, 0, -10);
  ExpectPoint(sides[3], 0, 0, -10);
  // Each quad's normal from its second, third and fourth vertices:
  // (v1 - v2) x (v2 - v3), computed by hand for the four edges.
  const double expected[4][3] = {{0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}};
  for (int q = 0; q < 4; ++q) {
    SCOPED_TRACE(q);
    EXPECT_EQ(sides[4 * q].flags, 1);
    ExpectPoint(ComputeNormal(sides[4 * q + 1], sides[4 * q + 2], sides[4 * q + 3]), expected[q][0],
                expected[q][1], expected[q][2]);
  }
  EXPECT_NEAR(sides.left, 0, 1e-6);
  EXPECT_NEAR(sides.top, 2, 1e-6);
}

TEST(PolygonListTest, NormalsBoundsAndPlacedCopies) {
  struct Case {
    DPOINT3 a, b, c;
    double x, y, z;
  };
  // Anticlockwise in layout units faces the viewer; clockwise away; three
  // points on a line give the viewer's direction instead of no number.
  const Case cases[] = {
      {P(0, 0, 0), P(1, 0, 0), P(1, 1, 0), 0, 0, 1},
      {P(0, 0, 0), P(1, 1, 0), P(1, 0, 0), 0, 0, -1},
      {P(0, 0, 0), P(1, 1, 0), P(2, 2, 0), 0, 0, 1},
  };
  for (const Case& c : cases) ExpectPoint(ComputeNormal(c.a, c.b, c.c), c.x, c.y, c.z);

  C3DPolygonList list(6);
  EXPECT_EQ(list.left, 10000000);
  EXPECT_EQ(list.right, -10000000);
  list.Add(1, 2, 3, 1);
  list.Add(-1, 4, 0, 0);
  list.RecalcBounds();
  EXPECT_EQ(list.GetBounds().left, -1);
  EXPECT_EQ(list.GetBounds().top, 4);
  // A graphic's own units to the layout: x by scale and stretch, y by
  // scale, then the origin; z stays.
  C3DPolygonList placed;
  placed.TransformedCopy(list, 2, 0.5, 10, 20);
  EXPECT_EQ(placed.displayList, 6);
  ExpectPoint(placed[0], 11, 24, 3);
  ExpectPoint(placed[1], 9, 28, 0);
  EXPECT_EQ(placed.GetBounds().right, 11);
  placed.Translate(-9, -28);
  EXPECT_EQ(placed.GetBounds().bottom, -4);
}

// The picture's grey levels, one hexadecimal byte per pixel, a row a line.
std::string GreyText(const CLeadBitmap& bitmap) {
  std::ostringstream out;
  for (int y = 0; y < bitmap.GetLibraryHeight(); ++y) {
    for (int x = 0; x < bitmap.GetLibraryWidth(); ++x) {
      const unsigned p = bitmap.GetPixel(x, y);
      const unsigned grey = (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02x", grey);
      out << hex;
    }
    out << '\n';
  }
  return out.str();
}

std::vector<int> Levels(const std::string& text) {
  std::vector<int> levels;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '\n') continue;
    levels.push_back(std::stoi(text.substr(i, 2), nullptr, 16));
    ++i;
  }
  return levels;
}

class BevelDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Set3DMeshBuilders(&BuildBevelPolygons, &BuildConvexPolygons);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    MakePart(letter_, kLetterO);
    CColor6 red;
    red.InitFromCOLORREF(RGB(200, 40, 40));
    letter_.SetFillColor(red, 0);
  }
  void TearDown() override {
    CGLOffscreen::SetDisabled(false);
    C3DView::Get().Release();
    Set3DMeshBuilders(nullptr, nullptr);
  }
  std::string Render(CGraphic& g) {
    CLeadBitmap out;
    EXPECT_TRUE(RenderGraphicPixels(&g, kSide, kSide, out));
    return GreyText(out);
  }
  static constexpr int kSide = 48;
  static constexpr int kBig = 80;
  ProgramRasterEngine engine_;
  CGraphic letter_;
};

TEST_F(BevelDrawingTest, ABevelledLetterIsShadedAsTheKeptPictureAndFlatWithoutOpenGL) {
  const std::string flat = Render(letter_);
  letter_.Add3DBevel();
  const std::string shaded = Render(letter_);
  if (C3DView::Get().GetContextKind()[0] == '\0')
    GTEST_SKIP() << "no OpenGL context on this system";
  const std::string kept = FixturesFolder() + "/view3d/bevelled-o.txt";
  if (std::getenv("LUMAFORM_UPDATE_PICTURES")) std::ofstream(kept) << shaded;
  std::ifstream in(kept);
  ASSERT_TRUE(in) << kept;
  std::stringstream keptText;
  keptText << in.rdbuf();
  const std::vector<int> want = Levels(keptText.str());
  const std::vector<int> got = Levels(shaded);
  ASSERT_EQ(got.size(), want.size());
  // Renderers may differ by a level or two at the edges.
  int far = 0;
  double total = 0;
  for (std::size_t i = 0; i < got.size(); ++i) {
    const int d = std::abs(got[i] - want[i]);
    total += d;
    if (d > 24) ++far;
  }
  EXPECT_LT(total / static_cast<double>(got.size()), 2.0);
  EXPECT_LT(far, static_cast<int>(got.size() / 100));
  // Shaded: the lit and the dark slopes and the face are of other greys
  // than the flat fill, which has one grey inside.
  EXPECT_NE(shaded, flat);
  std::vector<int> inside;
  for (int level : got)
    if (level < 250) inside.push_back(level);
  std::sort(inside.begin(), inside.end());
  ASSERT_FALSE(inside.empty());
  EXPECT_GT(inside[inside.size() * 9 / 10] - inside[inside.size() / 10], 20);

  // Without OpenGL the bevel is drawn as the plain fill.
  CGLOffscreen::SetDisabled(true);
  C3DView::Get().Release();
  EXPECT_EQ(Render(letter_), flat);
}

// The real convex covers the letter where the flat fill lies, shaded from
// its lit rim to its dark one, and leaves the hole open.
TEST_F(BevelDrawingTest, AConvexLetterCoversItsFillShadedAndKeepsItsHole) {
  const std::string flat = Render(letter_);
  letter_.AddRealConvex();
  const std::string convex = Render(letter_);
  if (C3DView::Get().GetContextKind()[0] == '\0')
    GTEST_SKIP() << "no OpenGL context on this system";
  const std::vector<int> was = Levels(flat);
  const std::vector<int> got = Levels(convex);
  ASSERT_EQ(got.size(), was.size());
  int filled = 0, covered = 0, outside = 0;
  std::vector<int> inside;
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (was[i] < 250) {
      ++filled;
      if (got[i] < 250) {
        ++covered;
        inside.push_back(got[i]);
      }
    } else if (got[i] < 250) {
      ++outside;
    }
  }
  ASSERT_GT(filled, 100);
  EXPECT_GT(covered, filled * 9 / 10) << convex;
  EXPECT_LT(outside, filled / 10) << convex;
  std::sort(inside.begin(), inside.end());
  ASSERT_FALSE(inside.empty());
  EXPECT_GT(inside[inside.size() * 9 / 10] - inside[inside.size() / 10], 20) << convex;
  // The hole of the O (the middle of the picture) stays open.
  ASSERT_GE(was[was.size() / 2 + kSide / 2], 250);
  EXPECT_GE(got[got.size() / 2 + kSide / 2], 250) << convex;
}

// Where the convex surface meets itself (along the middle of each stroke)
// it is closed: no pixel well inside the flat fill is left unpainted, for
// a letter with a hole and one without.
TEST_F(BevelDrawingTest, TheConvexSurfaceLeavesNoSeamWhereItMeetsItself) {
  struct Case {
    const char* what;
    const char* shape;
  } cases[] = {
      {"O", kLetterO},
      {"L", "S 0,0 L 0,10 L 2,10 L 2,2 L 7,2 L 7,0 L 0,0 E"},
  };
  constexpr int kSeamSide = 160;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGraphic letter;
    MakePart(letter, c.shape);
    letter.SetFillColor(letter_.GetFillColor(), 0);
    CLeadBitmap out;
    ASSERT_TRUE(RenderGraphicPixels(&letter, kSeamSide, kSeamSide, out));
    const std::vector<int> was = Levels(GreyText(out));
    letter.AddRealConvex();
    ASSERT_TRUE(RenderGraphicPixels(&letter, kSeamSide, kSeamSide, out));
    if (C3DView::Get().GetContextKind()[0] == '\0')
      GTEST_SKIP() << "no OpenGL context on this system";
    const std::vector<int> got = Levels(GreyText(out));
    ASSERT_EQ(got.size(), was.size());
    // A pixel is well inside when the flat fill covers it and every pixel
    // within two of it.
    auto inked = [&was](int x, int y) {
      return x >= 0 && y >= 0 && x < kSeamSide && y < kSeamSide && was[y * kSeamSide + x] < 250;
    };
    int inside = 0, open = 0;
    for (int y = 0; y < kSeamSide; ++y)
      for (int x = 0; x < kSeamSide; ++x) {
        bool well = true;
        for (int dy = -2; dy <= 2 && well; ++dy)
          for (int dx = -2; dx <= 2 && well; ++dx) well = inked(x + dx, y + dy);
        if (!well) continue;
        ++inside;
        if (got[y * kSeamSide + x] >= 250) ++open;
      }
    ASSERT_GT(inside, 1000);
    std::string map;
    for (int y = 0; y < kSeamSide; y += 2) {
      for (int x = 0; x < kSeamSide; x += 1)
        map += was[y * kSeamSide + x] >= 250 ? ' ' : (got[y * kSeamSide + x] >= 250 ? 'O' : '#');
      map += '\n';
    }
    EXPECT_EQ(open, 0) << map;
  }
}

TEST_F(BevelDrawingTest, TheContextIsKeptForOneSizeAndMadeAgainForAnother) {
  letter_.Add3DBevel();
  Render(letter_);
  if (C3DView::Get().GetContextKind()[0] == '\0')
    GTEST_SKIP() << "no OpenGL context on this system";
  const int made = C3DView::Get().GetContextCount();
  Render(letter_);
  EXPECT_EQ(C3DView::Get().GetContextCount(), made);
  CLeadBitmap other;
  ASSERT_TRUE(RenderGraphicPixels(&letter_, kSide, kSide + 8, other));
  EXPECT_EQ(C3DView::Get().GetContextCount(), made + 1);
}

TEST_F(BevelDrawingTest, AnObjectIsCentredAndSeenFromTheFrontAfterARebuild) {
  // A square 4 wide placed at (10, 20): its lists hold its own units, the
  // drawing centres the placed face on the origin and, as the lists were
  // just built, puts the eye 1.2 widths in front of it.
  CGraphic square;
  MakePart(square, "S 0,0 L 4,0 L 4,4 L 0,4 L 0,0 E");
  square.Org = FPOINT(10, 20);
  // The flag without lists draws nothing in 3D.
  square.Flags5 |= PF5_3D_OBJECT;
  EXPECT_FALSE(square.Has3DObject());
  EXPECT_FALSE(square.Draw3DEffect());
  square.Add3DObject();
  square.Tool3D.Eye = DPOINT3{7, 7, 7, 0};
  CDIBRenderSurface surface;
  ASSERT_TRUE(surface.Create(64, 64, 0, "object"));
  View3DTarget target;
  target.surface = &surface;
  target.world.left = 0;
  target.world.top = 40;
  target.world.right = 40;
  target.world.bottom = 0;
  target.device = RECT{0, 0, 64, 64};
  target.clip = target.device;
  C3DView::Get().SetTarget(target);
  if (!square.Draw3DObject()) GTEST_SKIP() << "no OpenGL context on this system";
  EXPECT_NEAR(square.Tool3D.Eye.x, 0, 1e-6);
  EXPECT_NEAR(square.Tool3D.Eye.y, 0, 1e-6);
  EXPECT_NEAR(square.Tool3D.Eye.z, 4.8, 1e-6);
  EXPECT_NEAR(square.Tool3D.Rect1.left, -2, 1e-6);
  EXPECT_NEAR(square.Tool3D.Rect1.top, 2, 1e-6);
  // The sides are 10 units deep whatever the size; the lists stay in the
  // graphic's own units.
  ASSERT_EQ(square.Tool3D.Link2->GetCount(), 16);
  EXPECT_EQ((*square.Tool3D.Link2)[2].z, -10);
  EXPECT_EQ((*square.Tool3D.Link1)[0].x, 0);
  // A camera the user moved stays until the next rebuild.
  square.Tool3D.Eye.x = 3;
  square.Draw3DObject();
  EXPECT_EQ(square.Tool3D.Eye.x, 3);
  delete square.Tool3D.Link1;
  delete square.Tool3D.Link2;
  square.Tool3D.Link1 = square.Tool3D.Link2 = nullptr;
}

TEST_F(BevelDrawingTest, TheStandardEngineShadesTheBevelOverTheDCsPixels) {
  // The "O" (10 units) on a 48 x 48 window of white pixels.
  CDIBRenderSurface pixels;
  ASSERT_TRUE(pixels.Create(kSide, kSide, 0, "window"));
  CRealWnd window;
  REALWNDSETUP setup;
  setup.dc = pixels.GetMemDC();
  setup.world.left = 0;
  setup.world.top = 10;
  setup.world.right = 10;
  setup.world.bottom = 0;
  setup.device = RECT{0, 0, kSide, kSide};
  window.Setup(setup);
  const RECT all{0, 0, kSide, kSide};
  EXPECT_FALSE(Draw3DBevelOnDC(letter_, pixels.GetMemDC(), all, window, RECT{}))
      << "no bevel: drawn flat by the caller";
  letter_.Add3DBevel();
  if (!Draw3DBevelOnDC(letter_, pixels.GetMemDC(), all, window, RECT{}))
    GTEST_SKIP() << "no OpenGL context on this system";
  // The ring is shaded (its greys spread), the middle of the hole and the
  // corners stay white.
  std::vector<int> ring;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const DWORD p = pixels.GetScanLine(y)[x];
      const int grey = (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
      if (grey < 250) ring.push_back(grey);
    }
  ASSERT_GT(ring.size(), 300u);
  std::sort(ring.begin(), ring.end());
  EXPECT_GT(ring[ring.size() * 9 / 10] - ring[ring.size() / 10], 20);
  EXPECT_EQ(pixels.GetScanLine(kSide / 2)[kSide / 2] & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(pixels.GetScanLine(1)[1] & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(BevelDrawingTest, AnImageIsTheFacesTextureUprightOverItsBounds) {
  // A square face over the whole 64 x 64 surface, textured with a 2 x 2
  // picture: red, green on its top row, blue, yellow below.
  CDIBRenderSurface surface;
  ASSERT_TRUE(surface.Create(64, 64, 0, "texture"));
  View3DTarget target;
  target.surface = &surface;
  target.world.left = 0;
  target.world.top = 40;
  target.world.right = 40;
  target.world.bottom = 0;
  target.device = RECT{0, 0, 64, 64};
  target.clip = target.device;
  C3DView& view = C3DView::Get();
  view.SetTarget(target);
  if (!view.MakeCurrent(&surface)) GTEST_SKIP() << "no OpenGL context on this system";
  CLeadBitmap picture;
  ASSERT_EQ(picture.Create(2, 2, 32), LEAD_SUCCESS);
  picture.SetPixel(0, 0, 0xFFFF0000u);
  picture.SetPixel(1, 0, 0xFF00FF00u);
  picture.SetPixel(0, 1, 0xFF0000FFu);
  picture.SetPixel(1, 1, 0xFFFFFF00u);
  C3DPolygonList face(k3DFaceList);
  face.Add(0, 0, 0, 1);
  face.Add(40, 0, 0, 0);
  face.Add(40, 40, 0, 0);
  face.Add(0, 40, 0, 0);
  face.Add(0, 0, 0, 0);
  face.RecalcBounds();
  auto draw = [&](const CLeadBitmap* image, bool textured) {
    view.BeginOrtho(image);
    EXPECT_EQ(view.IsTextured(), textured);
    view.SetLight(DPOINT3{0, 0, 1, 0});
    view.PrepareFill();
    if (!view.IsTextured()) view.SetColorRef(RGB(200, 200, 200), 1);
    Render3DPolygons(face, k3DFlat, k3DFill);
    view.End();
    EXPECT_FALSE(view.IsTextured());
  };
  // The strongest channel at the centre of each quarter: 2 red, 1 green,
  // 0 blue (of 0xAARRGGBB), -1 for red and green alike (yellow).
  auto strongest = [&](int x, int y) {
    const DWORD p = surface.GetScanLine(y)[x];
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    if (r > 40 && g > 40 && std::abs(r - g) < 30 && b < r / 2) return -1;
    if (r > g && r > b) return 2;
    if (g > r && g > b) return 1;
    return 0;
  };
  draw(&picture, true);
  EXPECT_EQ(strongest(16, 16), 2) << "red at the top left";
  EXPECT_EQ(strongest(48, 16), 1) << "green at the top right";
  EXPECT_EQ(strongest(16, 48), 0) << "blue at the bottom left";
  EXPECT_EQ(strongest(48, 48), -1) << "yellow at the bottom right";
  // A picture without pixels leaves the face in its colour, grey.
  CLeadBitmap empty;
  draw(&empty, false);
  const DWORD p = surface.GetScanLine(16)[16];
  EXPECT_LT(std::abs(static_cast<int>((p >> 16) & 0xFF) - static_cast<int>(p & 0xFF)), 8);
}

// A bevelled letter with an image fill is textured with the fill's
// picture at the fill's hue level (the 3D view takes the hue alone): a red
// picture shows red at level 0 and green at level 120.
TEST_F(BevelDrawingTest, TheFaceTextureTakesTheImageFillsHueLevel) {
  const std::string saved = Globals.ImageFillsPath;
  const std::filesystem::path root = FreshTestFolder("view3d-tiles");
  Globals.ImageFillsPath = root.string();
  theImageFillLibrary.Clear();
  CLeadBitmap red;
  ASSERT_EQ(red.Create(8, 8, 24), LEAD_SUCCESS);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) red.SetPixel(x, y, 0xFFD02020u);
  ASSERT_EQ(red.SaveFile((root / "Red.png").string(), 75, 0, nullptr), LEAD_SUCCESS);
  letter_.Add3DBevel();
  delete letter_.Blender;
  letter_.Blender = new CBlender;
  letter_.Blender->SetTileImage("Red.png", ".");
  // Pixels clearly red and clearly green of the drawn letter.
  auto colours = [&](double hue) {
    letter_.Blender->FileSettings.TilingLevelHue = hue;
    letter_.FlagRegen(0, 0, 0, 0);
    CLeadBitmap out;
    EXPECT_TRUE(RenderGraphicPixels(&letter_, kSide, kSide, out));
    int reds = 0, greens = 0;
    for (int y = 0; y < out.GetHeight(); ++y)
      for (int x = 0; x < out.GetWidth(); ++x) {
        const unsigned p = out.GetPixel(x, y);
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF;
        if (r > g + 40) ++reds;
        if (g > r + 40) ++greens;
      }
    return std::pair<int, int>(reds, greens);
  };
  const auto plain = colours(0);
  if (C3DView::Get().GetContextKind()[0] == '\0') {
    Globals.ImageFillsPath = saved;
    theImageFillLibrary.Clear();
    GTEST_SKIP() << "no OpenGL context on this system";
  }
  const auto turned = colours(120);
  EXPECT_GT(plain.first, 100);
  EXPECT_EQ(plain.second, 0);
  EXPECT_GT(turned.second, 100);
  EXPECT_EQ(turned.first, 0);
  Globals.ImageFillsPath = saved;
  theImageFillLibrary.Clear();
}

TEST_F(BevelDrawingTest, AFaceOfThreePointsCompilesNothing) {
  C3DPolygonList face(k3DFaceList);
  face.Add(0, 0, 0, 1);
  face.Add(1, 0, 0, 0);
  face.Add(1, 1, 0, 0);
  const FRECT r = Render3DPolygons(face, k3DFlat, k3DFill);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.right, 0);
  EXPECT_EQ(r.top, 0);
}

TEST_F(BevelDrawingTest, ASlantedShearedOrTurnedPartIsShadedWhereItsFlatFillIs) {
  // The ink's box (pixels darker than the white ground) of the part drawn
  // flat and with the bevel: the bevel follows every step of the part's
  // placement, not only its scale and origin.
  struct Placement {
    const char* name;
    float italic, shear, rotation;
  };
  const Placement placements[] = {
      {"a slant", 0.2f, 0, 0}, {"a shear", 0, 0.25f, 0}, {"a rotation", 0, 0, 0.6f},
      {"all three", 0.2f, 0.1f, -0.4f}};
  auto inkBox = [](const std::string& text) {
    const std::vector<int> levels = Levels(text);
    RECT box{kBig, kBig, -1, -1};
    for (int y = 0; y < kBig; ++y)
      for (int x = 0; x < kBig; ++x)
        if (levels[static_cast<std::size_t>(y) * kBig + static_cast<std::size_t>(x)] < 250) {
          box.left = std::min<LONG>(box.left, x);
          box.top = std::min<LONG>(box.top, y);
          box.right = std::max<LONG>(box.right, x);
          box.bottom = std::max<LONG>(box.bottom, y);
        }
    return box;
  };
  for (const Placement& p : placements) {
    SCOPED_TRACE(p.name);
    CGraphic part;
    MakePart(part, kLetterO);
    part.SetFillColor(letter_.GetFillColor(), 0);
    part.Org = FPOINT(3, 2);
    part.Italic = p.italic;
    part.Shear = p.shear;
    part.Rotation = p.rotation;
    CLeadBitmap out;
    ASSERT_TRUE(RenderGraphicPixels(&part, kBig, kBig, out));
    const RECT flat = inkBox(GreyText(out));
    part.Add3DBevel();
    ASSERT_TRUE(RenderGraphicPixels(&part, kBig, kBig, out));
    if (C3DView::Get().GetContextKind()[0] == '\0')
      GTEST_SKIP() << "no OpenGL context on this system";
    const RECT shaded = inkBox(GreyText(out));
    ASSERT_GT(flat.right - flat.left, kBig / 2);
    EXPECT_NEAR(shaded.left, flat.left, 2);
    EXPECT_NEAR(shaded.right, flat.right, 2);
    EXPECT_NEAR(shaded.top, flat.top, 2);
    EXPECT_NEAR(shaded.bottom, flat.bottom, 2);
  }
}

}  // namespace
