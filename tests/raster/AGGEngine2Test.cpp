// The raster engine object: band and clip protocol, scratch surfaces,
// memory estimate, style conversions and the drawing-engine entry.
#include <gtest/gtest.h>

#include <vector>

#include "services/settings/GlobalSettings.h"

#include "graphics/Graphic.h"
#include "raster/AGG2DrawingEngine.h"
#include "raster/AGGEngine2.h"
#include "raster/EngineUtilities.h"
#include "render/DrawingEngineSelection.h"
#include "render/OutputRendering.h"

namespace {

const float kWorld[4] = {0, 100, 200, 0};
const int kDevice[4] = {0, 0, 400, 200};

void ExpectRect(const RECT& r, LONG l, LONG t, LONG rr, LONG b) {
  EXPECT_EQ(r.left, l);
  EXPECT_EQ(r.top, t);
  EXPECT_EQ(r.right, rr);
  EXPECT_EQ(r.bottom, b);
}

}  // namespace

TEST(AGGEngine2, BeginRenderMakesTheBandRowZero) {
  CAGGEngine2 engine;
  const int clip[4] = {10, 100, 210, 150};
  engine.BeginRender(kWorld, kDevice, clip, nullptr, 3, 5);
  ExpectRect(engine.clip, 10, 0, 210, 50);
  EXPECT_EQ(engine.state.bandOffset, 100);
  EXPECT_EQ(engine.state.device[1], -100);
  EXPECT_EQ(engine.state.device[3], 100);
  EXPECT_EQ(engine.state.origin[1], -100);
  EXPECT_EQ(engine.state.owner, &engine);
  EXPECT_EQ(engine.renderMode, 3);
  // Device row 100 maps onto band row 0: layout y 50 lies at device row 100.
  double x, y;
  engine.state.ToDevice(0, 50, x, y);
  EXPECT_DOUBLE_EQ(y, 0);

  for (CMaskBuffer* s : {&engine.OVE2_MaskBuffer, &engine.OVE2_MaskBuffer2,
                         &engine.OVE2_BitmapBuffer, &engine.OVE2_AlphaBitmapBuffer}) {
    EXPECT_EQ(s->GetWidth(), 200);
    EXPECT_EQ(s->GetHeight(), 50);
    EXPECT_EQ(s->GetMargin(), 0);
  }
  for (CMaskBuffer* s :
       {&engine.OVE2_ShadowBuffer, &engine.OVE2_FeatherAlpha, &engine.unnamedBuffer}) {
    EXPECT_EQ(s->GetWidth(), 200);
    EXPECT_EQ(s->GetHeight(), 60);
    EXPECT_EQ(s->GetMargin(), 5);
    EXPECT_EQ(s->GetYOrigin(), -5);
    EXPECT_TRUE(s->IsTopDown());
  }
  engine.EndRender();
  EXPECT_EQ(engine.renderMode, 0);
  ExpectRect(engine.clip, 10, 0, 210, 50);
}

TEST(AGGEngine2, UnchangedClipSizeKeepsTheSurfacesAndTheirPixels) {
  CAGGEngine2 engine;
  const int clip[4] = {0, 0, 64, 32};
  engine.BeginRender(kWorld, kDevice, clip, nullptr, 0, 0);
  ASSERT_TRUE(engine.OVE2_MaskBuffer.IsAllocated());
  engine.OVE2_MaskBuffer.FillPixels(0x12345678);
  const BYTE* bits = engine.OVE2_MaskBuffer.GetBits();
  // Another band of the same size elsewhere.
  const int moved[4] = {100, 40, 164, 72};
  engine.BeginRender(kWorld, kDevice, moved, nullptr, 0, 0);
  EXPECT_EQ(engine.OVE2_MaskBuffer.GetBits(), bits);
  EXPECT_EQ(*engine.OVE2_MaskBuffer.GetPixelPtr(3, 3), 0x12345678u);
  // A zero-height clip leaves everything as it was.
  const int empty[4] = {0, 10, 64, 10};
  engine.BeginRender(kWorld, kDevice, empty, nullptr, 0, 0);
  EXPECT_EQ(engine.OVE2_MaskBuffer.GetWidth(), 64);
  EXPECT_EQ(engine.OVE2_MaskBuffer.GetHeight(), 32);
  // A new size makes new surfaces.
  const int bigger[4] = {0, 0, 80, 32};
  engine.BeginRender(kWorld, kDevice, bigger, nullptr, 0, 0);
  EXPECT_EQ(engine.OVE2_MaskBuffer.GetWidth(), 80);
}

TEST(AGGEngine2, APushOfAnotherSizeLeavesTheLevelsMasksToItsPop) {
  CAGGEngine2 engine;
  const int view[4] = {0, 0, 100, 40};
  engine.PushClip(kWorld, kDevice, view, 0);
  engine.OVE2_ShadowBuffer.FillPixels(0x12345678);
  std::vector<const BYTE*> bits;
  for (CMaskBuffer* s : engine.ScratchMasks()) bits.push_back(s->GetBits());
  // Two bands of other sizes, as a print's strips push them: each has
  // masks of its own size, and the view's come back whole at the pop.
  for (const int rows : {15, 25}) {
    SCOPED_TRACE(rows);
    const int band[4] = {0, 0, 100, rows};
    engine.PushClip(kWorld, kDevice, band, 0);
    EXPECT_EQ(engine.OVE2_MaskBuffer.GetHeight(), rows);
    EXPECT_EQ(engine.OVE2_ShadowBuffer.GetHeight(), rows + 2 * CAGGEngine2::kClipMargin);
    engine.PopClip();
    const auto masks = engine.ScratchMasks();
    for (std::size_t i = 0; i < masks.size(); ++i) {
      EXPECT_EQ(masks[i]->GetBits(), bits[i]) << i;
      EXPECT_EQ(masks[i]->GetWidth(), 100);
    }
    EXPECT_EQ(engine.OVE2_MaskBuffer.GetHeight(), 40);
    EXPECT_EQ(engine.OVE2_ShadowBuffer.GetYOrigin(), -CAGGEngine2::kClipMargin);
    EXPECT_EQ(*engine.OVE2_ShadowBuffer.GetPixelPtr(7, 7), 0x12345678u);
  }
  engine.PopClip();
}

TEST(AGGEngine2, NestedPushesRestoreTheirOwnLevels) {
  CAGGEngine2& global = TheAGGEngine2();
  CAGGEngine2 engine;
  const int band[4] = {0, 0, 100, 40};
  engine.BeginRender(kWorld, kDevice, band, nullptr, 0, 0);
  const int generation = global.clipGeneration;

  const int outer[4] = {5, 5, 50, 30};
  const int inner[4] = {10, 10, 20, 20};
  const float innerWorld[4] = {0, 50, 100, 0};
  engine.PushClip(kWorld, kDevice, outer, 0);
  ExpectRect(engine.clip, 5, 5, 50, 30);
  EXPECT_EQ(engine.OVE2_ShadowBuffer.GetHeight(), 25 + 2 * CAGGEngine2::kClipMargin);
  engine.PushClip(innerWorld, kDevice, inner, 7);
  ExpectRect(engine.clip, 10, 10, 20, 20);
  EXPECT_EQ(engine.state.bandOffset, 7);
  EXPECT_EQ(engine.GetClipDepth(), 2);
  // Each engine counts its own pushes: a private engine's leave the global
  // engine's count as it was.
  EXPECT_EQ(engine.clipGeneration, 2);
  EXPECT_EQ(global.clipGeneration, generation);

  engine.PopClip();
  ExpectRect(engine.clip, 5, 5, 50, 30);
  EXPECT_EQ(engine.state.bandOffset, 0);
  EXPECT_FLOAT_EQ(engine.state.world[1], 100);
  engine.PopClip();
  ExpectRect(engine.clip, 0, 0, 100, 40);
  EXPECT_EQ(engine.state.bandOffset, 0);
  EXPECT_EQ(engine.state.device[3], 200);
  EXPECT_EQ(engine.GetClipDepth(), 0);
  EXPECT_EQ(engine.clipGeneration, 2);

  // ClipToBand: moved up by the band offset and cut to the state's clip.
  engine.PushClip(kWorld, kDevice, outer, 10);
  ExpectRect(engine.ClipToBand(RECT{0, 0, 40, 40}), 5, 5, 40, 30);
  ExpectRect(engine.ClipToBand(RECT{60, 60, 70, 70}), 0, 0, 0, 0);
  engine.PopClip();
}

TEST(AGGEngine2, MemoryEstimateAndStyleConversions) {
  EXPECT_NEAR(CAGGEngine2::EstimateMemoryMB(RECT{0, 0, 1000, 1000}), 4 * 3.8147 + 3 * 4.2725,
              0.001);
  EXPECT_NEAR(CAGGEngine2::EstimateMemoryMB(RECT{0, 0, 1000, 1000}), 28.08, 0.01);
  struct Case {
    DWORD style;
    int join, cap;
  };
  const Case cases[] = {{0, 2, 2},     {0x1000, 3, 2}, {0x2000, 0, 2},
                        {0x100, 2, 1}, {0x200, 2, 0},  {0x300, 2, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(ToAggLineJoin(c.style), c.join) << c.style;
    EXPECT_EQ(ToAggLineCap(c.style), c.cap) << c.style;
  }
  // From the graphic's current stroke record.
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.Stroke.Join = STROKE_JOIN_MITER;
  g.Stroke.EndCap = STROKE_CAP_FLAT;
  EXPECT_EQ(ToAggLineJoin(g), 0);
  EXPECT_EQ(ToAggLineCap(g), 0);
}

TEST(AGGEngine2, DrawingEngineForwardsTheProtocolToTheGlobalEngine) {
  CAGG2DrawingEngine& first = TheFirstAGG2DrawingEngine();
  CAGG2DrawingEngine& second = TheSecondAGG2DrawingEngine();
  const int remembered = Globals.DrawingMode;
  SetRasterDrawingEngines(nullptr, &first, &second);
  CDrawingEngine* current = SelectDrawingEngine(kRasterDrawingMode, true);
  ASSERT_EQ(current, &first);
  EXPECT_TRUE(IsAGG2DrawingEngine());

  CAGGEngine2& engine = TheAGGEngine2();
  const int generation = engine.clipGeneration;
  FRECT world;
  world.InitLBRT(0, 0, 200, 100);
  current->BeginRender(world, RECT{0, 0, 400, 200}, RECT{10, 100, 210, 150}, nullptr, 1, 0);
  ExpectRect(engine.clip, 10, 0, 210, 50);
  EXPECT_EQ(engine.state.bandOffset, 100);
  EXPECT_EQ(engine.renderMode, 1);

  current->PushClip(world, RECT{0, 0, 400, 200}, RECT{20, 5, 120, 45}, 0);
  ExpectRect(engine.clip, 20, 5, 120, 45);
  EXPECT_EQ(engine.clipGeneration, generation + 1);
  current->PopClip();
  ExpectRect(engine.clip, 10, 0, 210, 50);
  EXPECT_EQ(engine.state.bandOffset, 100);

  // Off the screen the update rectangle is the state's clip.
  current->EndRender();
  EXPECT_EQ(engine.renderMode, 0);
  EXPECT_NEAR(current->EstimateMemoryMB(RECT{0, 0, 1000, 1000}), 28.08, 0.01);
  EXPECT_EQ(current->GetClipScratchFlags(), 8u);
  EXPECT_FALSE(current->NeedsClipScratch());
  EXPECT_FALSE(current->NeedsBlendScratch1());

  // The second instance forwards to the same engine.
  second.PushClip(world, RECT{0, 0, 400, 200}, RECT{1, 2, 3, 4}, 0);
  ExpectRect(engine.clip, 1, 2, 3, 4);
  first.PopClip();
  ExpectRect(engine.clip, 10, 0, 210, 50);

  SetRasterDrawingEngines(nullptr, nullptr, nullptr);
  EXPECT_FALSE(IsAGG2DrawingEngine());
  SelectDrawingEngine(kStandardDrawingMode, true);
  // The drawing mode the other tests draw under is given back.
  SelectDrawingEngine(remembered, true);
}

TEST(AGGEngine2, UpdateRectangleIsTheStateClipOnTheScreenOnly) {
  CAGG2DrawingEngine& drawing = TheFirstAGG2DrawingEngine();
  CAGGEngine2& engine = TheAGGEngine2();
  const EngineClipState saved = engine.state;
  // On the screen (no main window to cut it to) the rectangle becomes the
  // state's clip and the update rectangle.
  drawing.SetUpdateRect(RECT{5, 6, 70, 80});
  EXPECT_EQ(engine.state.clip[0], 5);
  EXPECT_EQ(engine.state.clip[3], 80);
  ExpectRect(drawing.GetUpdateRect(), 5, 6, 70, 80);
  // While rendering for output the state's clip stays and is reported.
  g_bRenderingForOutput = true;
  drawing.SetUpdateRect(RECT{0, 0, 10, 10});
  g_bRenderingForOutput = false;
  EXPECT_EQ(engine.state.clip[2], 70);
  ExpectRect(drawing.GetUpdateRect(), 5, 6, 70, 80);
  engine.state = saved;
}
