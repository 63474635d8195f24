// The shape-fill renderer: its shape sources, coverage rule and gamma
// tables, the clip box, the choice of pixel format, and banding.
#include <gtest/gtest.h>

#include <map>

#include "bitmaps/blends/Blender.h"
#include "raster/fills/PixGenSolid.h"
#include "raster/renderers/NonZeroFillMode.h"
#include "services/settings/GlobalSettings.h"
#include "tests/raster/ShapeFillScene.h"

namespace {

// Renders small shapes and checks either the cover of each pixel or the finished colours. The
// cover tests put cells straight into an outline and sweep it through Record, whose pixel format
// writes to the shared map g_covers instead of to memory. The pixel tests build a ShapeFillScene,
// usually in the order vectors, Prepare, generator Init, Fill, and then read the surface back.
// Many compare two renderings with each other, so they clear the surface or build a new scene in
// between and also check that something was drawn at all.
constexpr DWORD kBlack = 0xFF000000u;
// White blended over black at full cover (the blend never quite reaches
// the source).
constexpr DWORD kWhite = 0xFFFEFEFEu;

using Covers = std::map<std::pair<int, int>, int>;
// Global because Sweep takes the recording format as a type, which leaves a test no format object
// of its own to read the covers from. Keys are (column, row).
Covers g_covers;

// Records the cover of every pixel a span reaches (up to the limit).
struct RecordingFormat {
  // With the initial limit of 0 BlendSpan records nothing; covers appear only once the limit has
  // been set.
  unsigned limit = 0;
  unsigned width = 0;
  template <class Source>
  void BlendSpan(std::uint8_t*, int y, unsigned x, unsigned len, const std::uint8_t* c,
                 Source&) const {
    // The cover array is indexed from the start of the span, the limit applies to the absolute
    // column: x 30, len 5 and limit 32 record c[0] and c[1] at columns 30 and 31. A pixel reached
    // twice keeps the later cover.
    for (unsigned i = 0; i < len && x + i < limit; ++i) g_covers[{int(x + i), y}] = c[i];
  }
};

Covers Record(OutlineRasterizer& rasterizer, int width, int height, int top = 0, int bottom = -1) {
  // Clearing first keeps the covers of an earlier sweep out of this one; the caller gets a copy,
  // so it may call Record again and still hold the old result.
  g_covers.clear();
  std::vector<std::uint8_t> memory(4 * static_cast<std::size_t>(width) * height);
  agg::rendering_buffer rows(memory.data(), width, height, 4 * width);
  PixGen fill;
  // Rows top to bottom - 1 are swept; a negative bottom stands for the full height, while bottom
  // equal to top is an empty box.
  shapefill::Sweep<RecordingFormat>(
      rasterizer, fill, MakeShapeClipBox(rows, 0, top, width, bottom < 0 ? height : bottom));
  return g_covers;
}

// A rectangle of device pixels into the outline, in 1/256 pixel.
void RectCells(CellOutline& outline, double x0, double y0, double x1, double y1) {
  // The cast cuts off what is finer than 1/256, so halves and quarters stay exact: 10.5 becomes
  // 2688.
  auto s = [](double v) { return static_cast<int>(v * 256); };
  outline.MoveTo(s(x0), s(y0));
  outline.LineTo(s(x1), s(y0));
  outline.LineTo(s(x1), s(y1));
  // The left side is not added here. The checks at the left edge, such as column 10 for x0 = 10.5,
  // rely on the outline closing itself.
  outline.LineTo(s(x0), s(y1));
}

// Sets a global for the scope of a test.
template <class T>
struct Scoped {
  // old_ is initialized before the body assigns, so it holds the previous value. The destructor
  // puts that back even when a failed ASSERT leaves the test early; place must outlive this
  // object.
  Scoped(T& place, T value) : place_(place), old_(place) { place = value; }
  ~Scoped() { place_ = old_; }
  T& place_;
  T old_;
};

}  // namespace

TEST(ShapeFillRenderer, PreparedAndOwnOutlineGammaAndColumnGuard) {
  {
    SCOPED_TRACE("an edge of coverage 128: 85 prepared, 128 own with the engine's gamma");
    CellOutline outline;
    RectCells(outline, 10.5, 2, 20, 6);
    PreparedOutlineRasterizer prepared(outline);
    Covers covers = Record(prepared, 32, 8);
    EXPECT_EQ(covers[std::pair(10, 3)], 85);
    EXPECT_EQ(covers[std::pair(15, 3)], 255);
    OwnOutlineRasterizer own;
    CAGGEngine2 engine;
    own.SetGamma(engine.gamma);
    RectCells(own.Outline(), 10.5, 2, 20, 6);
    covers = Record(own, 32, 8);
    EXPECT_EQ(covers[std::pair(10, 3)], 128);
    EXPECT_EQ(covers[std::pair(15, 3)], 255);
    // count is used because operator[] would insert a missing pixel with cover 0 and so hide
    // whether a span reached it.
    EXPECT_EQ(covers.count(std::pair(9, 3)), 0u);
  }
  {
    SCOPED_TRACE("cells spanning 31 998 columns are drawn, 31 999 not");
    // From 0.5 to 31997.5 the cells lie in columns 0 to 31997, which are 31 998; one pixel more
    // makes 31 999. The limit shows for the prepared outline only: the own outline draws both. The
    // 32010 columns of the buffer keep the clip box from causing the empty result.
    for (const auto& [right, drawn] : {std::pair{31997.5, true}, std::pair{31998.5, false}}) {
      CellOutline outline;
      RectCells(outline, 0.5, 0, right, 1);
      PreparedOutlineRasterizer prepared(outline);
      EXPECT_EQ(!Record(prepared, 32010, 1).empty(), drawn) << right;
      OwnOutlineRasterizer own;
      RectCells(own.Outline(), 0.5, 0, right, 1);
      EXPECT_FALSE(Record(own, 32010, 1).empty()) << right;
    }
  }
}

TEST(ShapeFillRenderer, AClipsRowsGetTheCoversOfTheWholeSweep) {
  // A slanted loop with partly covered first and last rows, swept whole and
  // through boxes of some rows, moved by an offset and a whole-pixel shift
  // of its cells or not: the rows of a box are those of the whole sweep,
  // the others untouched.
  auto make = [](CellOutline& outline) {
    auto s = [](double v) { return static_cast<int>(v * 256); };
    outline.MoveTo(s(3.5), s(4.25));
    outline.LineTo(s(28.75), s(9.5));
    outline.LineTo(s(20.25), s(33.75));
    outline.LineTo(s(6), s(27.5));
  };
  // SetOffset takes dx and dy at the rasterizer, Shift moves the cells themselves; the last entry
  // uses both together.
  const struct {
    int dx, dy, shiftX, shiftY;
  } moves[] = {{0, 0, 0, 0}, {2, 3, 0, 0}, {0, 0, 1, -2}, {-1, 2, 2, 1}};
  // Unmoved, the loop touches rows 4 to 33. The boxes therefore take its first and last rows
  // alone, rows inside it, rows wholly above or below it, and with {12, 12} no row at all.
  const std::pair<int, int> boxes[] = {{0, 40}, {4, 5},   {5, 6},   {0, 4},  {10, 20},
                                       {33, 40}, {34, 35}, {20, 21}, {38, 40}, {12, 12}};
  for (const auto& m : moves) {
    CellOutline whole;
    make(whole);
    if (m.shiftX || m.shiftY) whole.Shift(m.shiftX, m.shiftY);
    PreparedOutlineRasterizer all(whole);
    all.SetOffset(m.dx, m.dy);
    const Covers full = Record(all, 40, 40);
    // Without this, two empty maps would compare equal for every box and the test would prove
    // nothing.
    ASSERT_GT(full.size(), 300u);
    for (const auto& [top, bottom] : boxes) {
      SCOPED_TRACE(testing::Message() << "move " << m.dx << "," << m.dy << " shift " << m.shiftX
                                      << "," << m.shiftY << " rows " << top << ".." << bottom);
      // The cells are built anew for each box, so no sweep can depend on what an earlier one left
      // in them.
      CellOutline cells;
      make(cells);
      if (m.shiftX || m.shiftY) cells.Shift(m.shiftX, m.shiftY);
      PreparedOutlineRasterizer some(cells);
      some.SetOffset(m.dx, m.dy);
      Covers want;
      for (const auto& [at, cover] : full)
        if (at.second >= top && at.second < bottom) want[at] = cover;
      // Comparing whole maps also catches pixels recorded outside the box, not just wrong covers
      // inside it.
      EXPECT_EQ(Record(some, 40, 40, top, bottom), want);
    }
  }
}

// Mode 0 keeps even-odd, mode 1 asks for non-zero through the graphic's flag, mode 2 through the
// global switch. The squares span 4 to 24 and 14 to 34, so (20, 20) lies in both and (8, 8) in the
// first alone.
TEST(ShapeFillRenderer, EvenOddLeavesTheOverlapOfTwoLoopsEmpty) {
  for (int mode = 0; mode < 3; ++mode) {
    SCOPED_TRACE(mode);
    ShapeFillScene scene;
    scene.Rect(4, 4, 20, 20);
    scene.Rect(14, 14, 20, 20);  // the same direction, overlapping
    if (mode == 1) scene.g.Type2 |= EO2_NONZERO_FILL;
    if (mode == 2) SetNonZeroFillMode(true);
    scene.Prepare();
    PixGenSolid<> fill;
    TransparencyParams params;
    fill.Init(scene.g, params, scene.engine.state);
    scene.Fill(fill);
    // Reset in each mode before the checks, so that the global switch does not reach the next mode
    // or another test.
    SetNonZeroFillMode(false);
    const int overlapRow = scene.h - 20;  // layout y 20
    EXPECT_EQ(scene.At(8, scene.h - 8), kWhite);
    EXPECT_EQ(scene.At(20, overlapRow), mode == 0 ? kBlack : kWhite);
  }
}

TEST(ShapeFillRenderer, RasterOffsetMovesEverySpan) {
  ShapeFillScene scene;
  scene.Rect(10.25f, 10.5f, 20.5f, 15.75f);
  scene.Prepare();
  PixGenSolid<> fill;
  TransparencyParams params;
  fill.Init(scene.g, params, scene.engine.state);
  scene.Fill(fill);
  const std::vector<DWORD> plain = scene.Pixels();
  scene.surface.FillPixels(kBlack);
  scene.g.RasterOffset = POINT{5, -3};
  // Prepare is not called again: the offset has to act on the outline that is already prepared.
  scene.Fill(fill);
  const std::vector<DWORD> moved = scene.Pixels();
  int changed = 0;
  for (int y = 0; y < scene.h; ++y) {
    for (int x = 0; x < scene.w; ++x) {
      const int sx = x - 5, sy = y + 3;
      // The pixel at (x, y) comes from (x - 5, y + 3). Only the left and bottom bounds need a
      // test, as sx stays below w and sy is at least 3; pixels moved in from outside are black.
      const DWORD want = (sx >= 0 && sy < scene.h) ? plain[sy * scene.w + sx] : kBlack;
      ASSERT_EQ(moved[y * scene.w + x], want) << x << "," << y;
      changed += want != kBlack;
    }
  }
  // The shape covers about 323 pixels (20.5 by 15.75) and stays on the surface after the move, so
  // a blank picture cannot pass.
  EXPECT_GT(changed, 300);
}

TEST(ShapeFillRenderer, ModeFlagsAndTheCompositingSwitchChooseTheFormat) {
  auto draw = [](DWORD flags, BYTE renderMode) {
    ShapeFillScene scene;
    // Band comes before Prepare, which rasterizes for the engine's current band. The fractional
    // rectangle below gives partly covered edge pixels, where an aliased fill differs.
    scene.Band(0, scene.h, renderMode);
    scene.Rect(10.3f, 10.6f, 20.2f, 15.5f);
    scene.Prepare();
    PixGenSolid<> fill;
    TransparencyParams params;
    fill.Init(scene.g, params, scene.engine.state);
    scene.Fill(fill, flags, RGB(200, 100, 50));
    return scene.Pixels();
  };
  const auto lerp = draw(0, 0), aliased = draw(0x400, 0), opaque = draw(0x4000, 0);
  const auto both = draw(0x4400, 0);
  // With both flags set 0x400 wins over 0x4000. The inequalities below show that the three results
  // really differ, so this match means something.
  EXPECT_EQ(both, aliased);
  EXPECT_NE(aliased, lerp);
  EXPECT_NE(opaque, lerp);
  EXPECT_NE(opaque, aliased);
  const auto composited = draw(0, 1);
  // In render mode 1 the 0x400 flag changes nothing.
  EXPECT_EQ(draw(0x400, 1), composited);
  EXPECT_NE(composited, aliased);
}

TEST(ShapeFillRenderer, OwnNodesRefillThePreparedOutline) {
  ShapeFillScene scene;
  scene.Rect(2, 2, 4, 4);
  scene.Prepare();
  PixGenSolid<> fill;
  TransparencyParams params;
  fill.Init(scene.g, params, scene.engine.state);
  // The generator's own loop: flag 1 on the node that opens it, 2 on those that continue it.
  for (const auto& [x, y, f] :
       {std::tuple{30.0, 10.0, 1u}, {50.0, 10.0, 2u}, {50.0, 30.0, 2u}, {30.0, 30.0, 2u}}) {
    PathNode node;
    node.x = x;
    node.y = y;
    node.flags = f;
    fill.m_nodes.push_back(node);
  }
  scene.Fill(fill);
  EXPECT_EQ(scene.At(40, 20), kWhite);
  EXPECT_EQ(scene.At(3, scene.h - 4), kBlack);  // the graphic's own shape is not drawn
  const std::vector<DWORD> first = scene.Pixels();
  scene.surface.FillPixels(kBlack);
  // This generator has no nodes and Prepare is not repeated, yet the picture is the same: the
  // first fill left its nodes' shape in the graphic's prepared outline.
  PixGenSolid<> again;
  again.Init(scene.g, params, scene.engine.state);
  scene.Fill(again);
  EXPECT_EQ(scene.Pixels(), first);
}

TEST(ShapeFillRenderer, JustInTimeSkipsASegmentBeforeAnyLoopStart) {
  Scoped<int> jit(Globals.JITRendering, 1);
  auto draw = [](bool stray) {
    ShapeFillScene scene;
    // A line with no VT_START before it; the picture must equal the one drawn without it.
    if (stray) scene.g.Vecs->AddVec(VEC(VT_LINE, 60, 40));
    scene.Rect(10.5f, 10.5f, 20, 12);
    scene.Prepare();
    scene.g.Nodes->FillCells->Reset();  // the prepared outline is not used
    PixGenSolid<> fill;
    TransparencyParams params;
    fill.Init(scene.g, params, scene.engine.state);
    scene.Fill(fill);
    return scene.Pixels();
  };
  const std::vector<DWORD> plain = draw(false);
  EXPECT_EQ(draw(true), plain);
  // Rules out that both pictures are equal merely because the emptied outline drew nothing.
  EXPECT_NE(std::count(plain.begin(), plain.end(), kWhite), 0);
}

TEST(ShapeFillRenderer, ResultIsTheClipRectangle) {
  ShapeFillScene scene;
  const float world[4] = {0, 48, 64, 0};
  const int device[4] = {0, 0, 64, 48};
  // The clip reaches past the 64 by 48 device on three sides and comes back uncut. Fill starts
  // from a zeroed RECT, so the numbers are the renderer's.
  const int clip[4] = {-20, 0, 500, 400};
  scene.engine.BeginRender(world, device, clip, nullptr, 0, 0);
  PixGenSolid<> fill;
  TransparencyParams params;
  fill.Init(scene.g, params, scene.engine.state);
  RECT result = scene.Fill(fill);  // no nodes: nothing is drawn
  EXPECT_EQ(result.left, -20);
  EXPECT_EQ(result.top, 0);
  EXPECT_EQ(result.right, 500);
  EXPECT_EQ(result.bottom, 400);
}

TEST(ShapeFillRenderer, PassesAndDisabledFrames) {
  // Fill is a template on the generator's type, so the renderer meets Counted and its PreparePass,
  // which notes the pass number current at each call.
  struct Counted : PixGenSolid<> {
    std::vector<int> passes;
    void PreparePass() { passes.push_back(m_nPass); }
  };
  ShapeFillScene scene;
  scene.Rect(4, 4, 10, 10);
  scene.Prepare();
  Counted fill;
  TransparencyParams params;
  fill.Init(scene.g, params, scene.engine.state);
  fill.m_nPasses = 2;
  fill.m_bEnabled = 0;
  scene.Fill(fill);
  // A disabled generator gets no pass at all, so the list checked further down holds the second
  // fill's passes only.
  EXPECT_TRUE(fill.passes.empty());
  EXPECT_EQ(scene.At(8, scene.h - 8), kBlack);
  fill.m_bEnabled = 1;
  scene.Fill(fill);
  EXPECT_EQ(fill.passes, (std::vector<int>{0, 1}));
  EXPECT_EQ(scene.At(8, scene.h - 8), kWhite);
}

TEST(ShapeFillRenderer, OneBandAndSevenBandsGiveTheSameBytes) {
  auto setUp = [](ShapeFillScene& scene) {
    scene.Loop(
        {FPOINT(5.5f, 3.25f), FPOINT(58.5f, 10.5f), FPOINT(40.25f, 66.5f), FPOINT(8.75f, 50)});
    if (!scene.g.Blender) scene.g.Blender = new CBlender;
    scene.g.Blender->Type = 2;
    scene.g.Blender->TransparencyStrength = 1;
    scene.g.Blender->ControlPoints[1][0] = FPOINT(10, 60);
    scene.g.Blender->ControlPoints[1][1] = FPOINT(50, 5);
    scene.g.FillColor = CColor6(nullptr, nullptr, RGB(30, 160, 90));
  };
  auto drawBand = [](ShapeFillScene& scene, int top, int bottom) {
    // Band replaces the surface with one of bottom - top rows and sets the clip; Prepare and the
    // transparency parameters depend on the engine state it leaves, so it has to come first.
    scene.Band(top, bottom);
    scene.Prepare();
    TransparencyParams params = MakeLinearParams(scene.g, scene.engine, false);
    PixGenSolid<LinearStep, NoMaskStep, true> fill;
    fill.Init(scene.g, params, scene.engine.state);
    scene.Fill(fill);
  };
  ShapeFillScene whole(64, 70);
  setUp(whole);
  drawBand(whole, 0, 70);
  const std::vector<DWORD> once = whole.Pixels();
  ShapeFillScene banded(64, 70);
  setUp(banded);
  std::vector<DWORD> assembled;
  // Each band's surface holds just its own ten rows, so appending them from the top down gives the
  // full 64 by 70 picture of 4480 pixels.
  for (int top = 0; top < 70; top += 10) {
    drawBand(banded, top, top + 10);
    const std::vector<DWORD> band = banded.Pixels();
    assembled.insert(assembled.end(), band.begin(), band.end());
  }
  ASSERT_EQ(assembled.size(), once.size());
  EXPECT_EQ(assembled, once);
  // The ramp shows: opaque and nearly clear pixels both occur.
  int light = 0, strong = 0;
  for (DWORD p : once) {
    const int green = (p >> 8) & 255;
    // Green is 160 at full strength over black; 0 is left out so that the background does not
    // count as a faint pixel.
    light += green > 0 && green < 40;
    strong += green > 140;
  }
  EXPECT_GT(light, 0);
  EXPECT_GT(strong, 0);
}

TEST(ShapeFillRenderer, ColourRunsFillEachSectionInItsColour) {
  ShapeFillScene scene;
  auto square = [&](float x, COLORREF colour) {
    // VT_NEWCOLOR with a colour on the start vector opens a section of its own, hence the two
    // sections expected below.
    VEC start(VT_START | VT_NEWCOLOR | VT_CCW, x, 10);
    start.SetColor(colour);
    scene.g.Vecs->AddVec(start);
    scene.g.Vecs->AddVec(VEC(VT_LINE, x + 10, 10));
    scene.g.Vecs->AddVec(VEC(VT_LINE, x + 10, 20));
    scene.g.Vecs->AddVec(VEC(VT_LINE, x, 20));
    scene.g.Vecs->AddVec(VEC(VT_LINE | VT_END, x, 10));
  };
  square(5, RGB(255, 0, 0));
  square(30, RGB(0, 0, 255));
  scene.Prepare();
  ASSERT_EQ(scene.g.Nodes->Sections.size(), 2u);
  PixGenSolid<> fill;
  TransparencyParams params;
  fill.Init(scene.g, params, scene.engine.state);
  RECT result{};
  // The green passed here must not show: each section's own colour replaces it.
  RenderColourRunFill(result, scene.engine, scene.g, RGB(0, 255, 0), scene.surface, fill, 0);
  const int row = scene.h - 15;
  // COLORREF keeps red in its low byte, the surface in bits 16 to 23. Column 10 is the middle of
  // the square from 5 to 15; column 25 lies in the gap before the one at 30.
  EXPECT_EQ(scene.At(10, row), 0xFFFE0000u);  // red: bytes blue 0, green 0, red 254
  EXPECT_EQ(scene.At(35, row), 0xFF0000FEu);
  EXPECT_EQ(scene.At(25, row), kBlack);
}
