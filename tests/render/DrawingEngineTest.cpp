// The drawing-engine protocol: engine selection by drawing mode, fills and
// the standard-mode option; the engine-kind queries; the frame every
// DrawGraphic shares (hidden graphics, hooks, draw times); the base search
// for the nearest path point; the flag names.
#include <gtest/gtest.h>

#include <cmath>

#include "editor/PartEditor.h"
#include "geometry/list.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/devicedata/GenNode.h"
#include "graphics/devicedata/PathCache.h"
#include "render/DrawFlags.h"
#include "render/DrawHook.h"
#include "render/DrawingEngine.h"
#include "render/DrawingEngineSelection.h"
#include "render/StandardDrawingEngine.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/RecordingDrawingEngine.h"
#include "tests/support/ScopedGlobal.h"

namespace {

// Names the engine a table row expects; EngineOf turns it into the object, so the table needs no
// pointers to members of the fixture.
enum class Kind { Standard, PixelBuffer, Raster };

// The current editor, the registered engines and the chosen mode are all global state that points
// into or outlives this fixture, so whatever SetUp or a test sets has to be undone in TearDown.
class EngineSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    editor.CreateLists();
    CPartEditor::SetCurrent(&editor);
  }
  void TearDown() override {
    // The registered engines are members of this fixture; they are withdrawn before they are
    // destroyed, so that no later selection can reach them.
    SetRasterDrawingEngines(nullptr, nullptr, nullptr);
    SetStandardModeWhenFillsOff(true);
    // Selecting also stores the mode, so this leaves Globals.DrawingMode at the raster mode for
    // the tests that follow.
    SelectDrawingEngine(kRasterDrawingMode, true);
    // The editor stops being the current one before it is closed, as it is destroyed with the
    // fixture.
    CPartEditor::SetCurrent(nullptr);
    editor.Close();
  }
  CDrawingEngine* EngineOf(Kind kind) {
    switch (kind) {
      case Kind::PixelBuffer:
        return &pixelBuffer;
      case Kind::Raster:
        return &raster;
      // Standard has no recording engine of its own: it is the shared engine that selection falls
      // back to.
      default:
        return GetStandardDrawingEngine();
    }
  }

  CPartEditor editor;
  // raster2 only fills the third slot; none of the modes in the table select it, which is why
  // IsSecondAGG2DrawingEngine is expected false throughout.
  CRecordingDrawingEngine pixelBuffer, raster, raster2;
};

TEST_F(EngineSelectionTest, ModesFillsAndTheStandardModeOption) {
  struct Case {
    const char* what;
    bool enginesExist;
    // Zero asks for the stored mode, which the loop sets to the raster mode before each selection.
    int mode;
    bool fills;
    bool standardWhenFillsOff;
    // Keeps the engine of the mode although fills are off and the option would choose the standard
    // one: the pixel buffer row with fills off gives Standard, the same row forced gives
    // PixelBuffer.
    bool force;
    Kind expected;
  } cases[] = {
      {"stored mode, no raster engine yet", false, 0, true, true, false, Kind::Standard},
      {"stored mode", true, 0, true, true, false, Kind::Raster},
      {"standard", true, kStandardDrawingMode, true, true, false, Kind::Standard},
      {"pixel buffer", true, kPixelBufferDrawingMode, true, true, false, Kind::PixelBuffer},
      {"pixel buffer, fills off", true, kPixelBufferDrawingMode, false, true, false,
       Kind::Standard},
      {"pixel buffer, fills off, option off", true, kPixelBufferDrawingMode, false, false, false,
       Kind::PixelBuffer},
      {"pixel buffer, fills off, forced", true, kPixelBufferDrawingMode, false, true, true,
       Kind::PixelBuffer},
      {"raster", true, kRasterDrawingMode, true, true, false, Kind::Raster},
      {"raster, fills off", true, kRasterDrawingMode, false, true, false, Kind::Standard},
      {"raster, fills off, option off", true, kRasterDrawingMode, false, false, false,
       Kind::Raster},
      {"raster without engine", false, kRasterDrawingMode, true, true, false, Kind::Standard},
      {"pixel buffer without engine", false, kPixelBufferDrawingMode, true, true, false,
       Kind::Standard},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set afresh for each case, because a selection with a non-zero mode overwrites the stored
    // mode and a row with mode 0 depends on it.
    ScopedGlobal stored(Globals.DrawingMode, kRasterDrawingMode);
    if (c.enginesExist)
      SetRasterDrawingEngines(&pixelBuffer, &raster, &raster2);
    else
      SetRasterDrawingEngines(nullptr, nullptr, nullptr);
    // View flags and option must be in place before the selection below, whose result depends on
    // both.
    editor.SetViewFlags(kViewShowColors, c.fills);
    SetStandardModeWhenFillsOff(c.standardWhenFillsOff);
    CDrawingEngine* chosen = SelectDrawingEngine(c.mode, c.force);
    EXPECT_EQ(chosen, EngineOf(c.expected));
    EXPECT_EQ(GetDrawingEngine(), chosen);
    // The mode is remembered as given; a stand-in engine leaves it alone.
    EXPECT_EQ(Globals.DrawingMode, c.mode ? c.mode : kRasterDrawingMode);
    EXPECT_EQ(IsStandardDrawingEngine(), c.expected == Kind::Standard);
    EXPECT_EQ(IsAGG2DrawingEngine(), c.expected == Kind::Raster);
    EXPECT_EQ(IsFirstAGG2DrawingEngine(false), c.expected == Kind::Raster);
    EXPECT_EQ(IsAGGPBDrawingEngine(), c.expected == Kind::PixelBuffer);
    EXPECT_EQ(IsAnyAGGDrawingEngine(), c.expected != Kind::Standard);
    EXPECT_FALSE(IsSecondAGG2DrawingEngine());
    // The raster switch is on while the raster engine is the mode.
    const bool rasterMode = (c.mode ? c.mode : kRasterDrawingMode) == kRasterDrawingMode;
    // The switch follows the mode and the registered engine, not the engine chosen: with raster
    // mode and fills off the standard engine draws, yet the switch stays on.
    EXPECT_EQ(Globals.NextGenerationEngine != 0, rasterMode && c.enginesExist);
  }
}

TEST_F(EngineSelectionTest, FillsBackOnReturnToTheRasterEngineAtTheNextSelection) {
  // The slots are independent: the raster engine can be registered while the other two stay null.
  SetRasterDrawingEngines(nullptr, &raster, nullptr);
  ScopedGlobal stored(Globals.DrawingMode, kRasterDrawingMode);
  editor.SetViewFlags(kViewShowColors, false);
  EXPECT_EQ(SelectDrawingEngine(0, false), GetStandardDrawingEngine());
  editor.SetViewFlags(kViewShowColors, true);
  EXPECT_EQ(SelectDrawingEngine(0, false), &raster);
  // An engine taken away stops being current.
  SetRasterDrawingEngines(nullptr, nullptr, nullptr);
  // No selection is made in between: unregistering the current engine is enough to bring the
  // standard one back.
  EXPECT_TRUE(IsStandardDrawingEngine());
}

// Counts the two calls separately, so that a draw that begins without ending shows up.
class CountingHook : public CDrawHook {
 public:
  void BeforeDraw(CGraphic*) override { ++before; }
  void AfterDraw(CGraphic*) override { ++after; }
  int before = 0, after = 0;
};

TEST(DrawingEngineTest, SharedDrawFrameSkipsHiddenGraphicsAndCallsTheHook) {
  CountingHook hook;
  SetDrawHook(&hook);
  CStandardDrawingEngine engine;
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  // Non-zero start values tell times that were reset from times that were left alone.
  g.DrawTime = 7;
  g.FullDrawTime = 9;
  g.Type |= EO_NODRAW;
  // A hidden graphic returns before the hook is called and before the times are reset.
  EXPECT_EQ(engine.DrawGraphic(&g, nullptr, DRAWREQUEST{}, 0), 0);
  EXPECT_EQ(hook.before + hook.after, 0);
  EXPECT_EQ(g.DrawTime, 7);
  g.Type &= ~EO_NODRAW;
  engine.DrawGraphic(&g, nullptr, DRAWREQUEST{}, 0);
  EXPECT_EQ(hook.before, 1);
  EXPECT_EQ(hook.after, 1);
  EXPECT_EQ(g.DrawTime, 0);
  EXPECT_EQ(g.FullDrawTime, 0);
  EXPECT_EQ(engine.DrawGraphic(nullptr, nullptr, DRAWREQUEST{}, 0), 0);
  // The hook is a local object, so the global pointer to it must be cleared before the test
  // returns.
  SetDrawHook(nullptr);
}

TEST(DrawingEngineTest, BaseAnswers) {
  CStandardDrawingEngine engine;
  const RECT r{0, 0, 100, 50};
  EXPECT_EQ(engine.EstimateMemoryMB(r), 0);
  EXPECT_EQ(engine.GetClipScratchFlags(), 0u);
  EXPECT_TRUE(engine.NeedsClipScratch());
  EXPECT_TRUE(engine.NeedsBlendScratch1() && engine.NeedsBlendScratch4());
  engine.SetUpdateRect(r);
  EXPECT_EQ(engine.GetUpdateRect().right, 100);
  EXPECT_FALSE(engine.IsPtOnEdge(nullptr, 0, 0, 3, nullptr, 0));
}

// The standard engine's edge test reads the device path that the rebuild
// from the generated nodes fills: a square of 100 pixels whose device
// rectangle starts at (200, 100); nothing before the rebuild or after the
// path is reset.
TEST(DrawingEngineTest, StandardEdgeTestReadsTheDevicePathCache) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  ASSERT_NE(g.PathCache, nullptr);
  ASSERT_NE(g.PLNodes, nullptr);
  const struct {
    DWORD flags;
    int x, y;
  } corners[] = {{VT_START | VT_CW, 0, 0},
                 {VT_LINE, 100, 0},
                 {VT_LINE, 100, 100},
                 {VT_LINE, 0, 100},
                 {VT_LINE | VT_END, 0, 0}};
  for (const auto& c : corners) {
    // Each node holds its corner twice: pt as a fraction of the device rectangle, dx and dy as
    // pixels from its top left corner. The third corner is (1, 1) and (100, 100).
    GENNODE node;
    node.flags = c.flags;
    node.pt = FPOINT(c.x / 100.0f, c.y / 100.0f);
    node.dx = c.x;
    node.dy = c.y;
    g.PLNodes->AddTail(&node);
  }
  g.DeviceRect = RECT{200, 100, 300, 200};
  CStandardDrawingEngine engine;
  double distance = -1;
  EXPECT_FALSE(engine.IsPtOnEdge(&g, 202, 150, 3, &distance, 0));
  g.RebuildDevicePathCache();
  // Beside the left edge, 2 pixels in (no drawing window: pixels).
  EXPECT_TRUE(engine.IsPtOnEdge(&g, 202, 150, 3, &distance, 0));
  EXPECT_NEAR(distance, 2, 1e-6);
  // The centre is 50 pixels from each side, far beyond the tolerance of 3, although the next check
  // finds it inside the path. A null distance is accepted.
  EXPECT_FALSE(engine.IsPtOnEdge(&g, 250, 150, 3, nullptr, 0));
  // The cached path is relative to the device rectangle's corner, so window coordinates are
  // shifted by (200, 100) first.
  EXPECT_TRUE(g.PathCache->Device.ContainsPoint(250 - 200, 150 - 100));
}

// A part placed at (10, 20) at scale 2: its local square 0..1 covers the
// layout square 10..12 x 20..22.
class NearestPathPointTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g.Create(nullptr, nullptr, false);
    // Layout is origin plus scale times local: local (1, 1) lies at (10 + 2, 20 + 2) = (12, 22).
    g.Org = FPOINT(10, 20);
    g.scale = 2;
  }
  void AddPath(std::initializer_list<VEC> elements) {
    for (const VEC& v : elements) g.AddVector(v, false, false, false);
  }
  CGraphic g;
  CStandardDrawingEngine engine;
};

TEST_F(NearestPathPointTest, FindsTheFootOnTheNearestLine) {
  // The path is left open after three lines, so the left side of the square is not part of it.
  AddPath({VEC(VT_START, 0, 0), VEC(VT_LINE, 1, 0), VEC(VT_LINE, 1, 1), VEC(VT_LINE, 0, 1)});
  double distance = 0;
  PATHHIT hit;
  FPOINT point;
  // Below the bottom edge (layout y 20), a quarter of the way along it.
  ASSERT_TRUE(engine.FindNearestPathPoint(&g, 10.5f, 19.8f, 0.5, &distance, &hit, &point));
  // Distance and foot are in layout units: 20 - 19.8 = 0.2, which would be 0.1 in local units.
  EXPECT_NEAR(distance, 0.2, 1e-5);
  EXPECT_NEAR(point.x, 10.5, 1e-5);
  EXPECT_NEAR(point.y, 20, 1e-5);
  // Unlike the foot, the ends of the hit line are in the part's local coordinates: 1 here, not 12.
  EXPECT_FLOAT_EQ(hit.end.x, 1);
  EXPECT_EQ(hit.element, -1);
  EXPECT_NEAR(hit.angle, 0, 1e-9);
  // Near the right edge, which runs up: angle pi/2.
  ASSERT_TRUE(engine.FindNearestPathPoint(&g, 12.1f, 21.0f, 0.5, nullptr, &hit, nullptr));
  EXPECT_NEAR(hit.angle, M_PI / 2, 1e-6);
  // Outside the tolerance.
  EXPECT_FALSE(engine.FindNearestPathPoint(&g, 10.5f, 19.0f, 0.5, &distance, nullptr, nullptr));
  // A miss overwrites the distance with this large value, so the 0.2 of the earlier hit does not
  // survive.
  EXPECT_EQ(distance, 10000000.0);
}

TEST_F(NearestPathPointTest, SegmentEndsAndCurvesAreNotCandidates) {
  // The corner (1, 0) ends the first line: only the second line can take
  // it, and a point just outside the corner projects into neither.
  AddPath({VEC(VT_START, 0, 0), VEC(VT_LINE, 1, 0), VEC(VT_LINE, 1, 1)});
  PATHHIT hit;
  ASSERT_TRUE(engine.FindNearestPathPoint(&g, 12, 20, 0.5, nullptr, &hit, nullptr));
  EXPECT_FLOAT_EQ(hit.start.y, 0);
  // Both lines touch the corner at distance 0 and start.y is 0 for either; end.y tells them apart.
  // The hit is the second line, so a line's start counts as part of it and its end does not.
  EXPECT_FLOAT_EQ(hit.end.y, 1);
  // In local units this is (1.05, -0.05): past the end of the first line and before the start of
  // the second. It is refused although the corner is only about 0.14 away, well within 0.5.
  EXPECT_FALSE(engine.FindNearestPathPoint(&g, 12.1f, 19.9f, 0.5, nullptr, nullptr, nullptr));

  CGraphic curves;
  curves.Create(nullptr, nullptr, false);
  VEC start(VT_START, 0, 0);
  curves.AddVector(start, false, false, false);
  VEC bezier;
  // The curve's midpoint is (0.5, 0.75), the very point searched for below with a tolerance of 5,
  // so the miss comes from curves being skipped and not from distance.
  bezier.SetBezier(FPOINT(0, 1), FPOINT(1, 1), FPOINT(1, 0));
  curves.AddVector(bezier, false, false, false);
  EXPECT_FALSE(engine.FindNearestPathPoint(&curves, 0.5f, 0.75f, 5, nullptr, nullptr, nullptr));
}

TEST(DrawFlagsTest, NamesJoinedInBitOrder) {
  EXPECT_EQ(DrawFlagsText(0), "");
  EXPECT_EQ(DrawFlagsText(DE_DEPS | DE_FORPRINT | DE_GHOST_SUPPORT),
            "DE_DEPS | DE_FORPRINT | DE_GHOST_SUPPORT");
  // A bit without a name is dropped, and no separator is left in its place.
  EXPECT_EQ(DrawFlagsText(0x100 | DE_TRANS), "DE_TRANS");
}

}  // namespace
