// Group clip masks: members of a clipping group drawn by the raster engine
// show only inside the group's clip paths, fill and stroke alike; the mask
// is built once for the members of one group on the screen and again after
// a PushClip or a write that spoils it (a feather folded in); a clip
// path alone in its group gives an all-visible mask; and a clip that does
// not start at the window's corner (a partial redraw) masks the right
// pixels.
#include <gtest/gtest.h>

#include "services/settings/GlobalSettings.h"
#include "bitmaps/blends/Blender.h"
#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "raster/AGG2DrawingEngine.h"
#include "raster/AGGEngine2.h"
#include "raster/blur/EffectLengths.h"
#include "render/DIBRenderSurface.h"
#include "tests/graphics/MappingHost.h"

namespace {

constexpr COLORREF kRed = RGB(220, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 200);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The layout 0..20 x 0..10 at 10 pixels per unit, fills and strokes shown.
class FlagHost : public MappingHost {
 public:
  FlagHost() : MappingHost(0, 0, 20, 10, 200, 100) {}
  WORD GetViewFlags() const override { return kViewShowColors | kViewShowStrokes; }
};

class GroupClipMaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Globals;
    Globals.PreCalcMode = 0;
    Globals.OptimizedRendering = 0;
    ASSERT_TRUE(display.Create(200, 100, 0, "display"));
    display.FillPixels(0xFFFFFFFFu);
    editor.CreateLists();
    CPartEditor::SetCurrent(&editor);
    editor.SetHasClipGroups(true);
    Push(RECT{0, 0, 200, 100});
    engine.target = &display;
  }
  void TearDown() override {
    engine.PopClip();
    engine.target = nullptr;
    CPartEditor::SetCurrent(nullptr);
    editor.Close();
    Globals = saved_;
  }
  void Push(const RECT& c) {
    const float world[4] = {0, 10, 20, 0};
    const int device[4] = {0, 0, 200, 100};
    const int clip[4] = {c.left, c.top, c.right, c.bottom};
    engine.PushClip(world, device, clip, 0);
  }
  // A rectangle part (layout units, y up) filled in the colour.
  CGraphic* Part(float l, float t, float r, float b, COLORREF fill) {
    CGraphic* p = editor.EmplaceGraphic<CGraphic>();
    p->Create(nullptr, &host, false);
    p->Editor = &host;
    p->Stroke.Init();
    for (STROKE& s : p->Strokes) s.Init();
    p->AddRectLoop(l, t, r, b);
    p->CalcBoundsFromVectors();
    p->FillColor.InitFromCOLORREF(fill);
    p->Flags3 &= ~PF3_STROKEFIRST;
    return p;
  }
  CGraphic* ClipPath(float l, float t, float r, float b) {
    CGraphic* p = Part(l, t, r, b, 0);
    p->FillColor = CColor6();
    p->SetClipPath(true);
    return p;
  }
  CGroup* Group(std::initializer_list<CGraphic*> members) {
    CGroup* group = editor.AddNewGroup(false);
    for (CGraphic* m : members) CBaseGraphic::SetOwner(m, group, false, false);
    group->Rebuild(true);
    return group;
  }
  // The pixel at device (x, y) as a COLORREF.
  COLORREF At(int x, int y) {
    const DWORD p = *display.GetPixelPtr(x, y);
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  static bool Near(COLORREF a, COLORREF b) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(GetRValue(a), GetRValue(b)) <= 1 && d(GetGValue(a), GetGValue(b)) <= 1 &&
           d(GetBValue(a), GetBValue(b)) <= 1;
  }
  int Draw(CGraphic* g) {
    return TheFirstAGG2DrawingEngine().DrawGraphic(g, display.GetMemDC(), DRAWREQUEST{}, 0);
  }

  GlobalSettingsRecord saved_;
  FlagHost host;
  CPartEditor editor;
  CDIBRenderSurface display;
  CAGGEngine2& engine = TheAGGEngine2();
};

}  // namespace

TEST_F(GroupClipMaskTest, MembersShowOnlyInsideTheClipPathAndShareOneMask) {
  // Two members, the second stroked in blue, clipped by a path over device
  // columns 20 to 120 and rows 20 to 80.
  CGraphic* first = Part(1, 9, 19, 6, kRed);
  CGraphic* second = Part(1, 4, 19, 1, kRed);
  second->Stroke.Width = 0.4f;
  second->Stroke.Color.InitFromCOLORREF(kBlue);
  CGraphic* clip = ClipPath(2, 8, 12, 2);
  Group({first, second, clip});
  ASSERT_FALSE(CAGG2DrawingEngine::IsDrawnByGDI(*first));
  CAGG2DrawingEngine::BeginScreenPaint(&display);

  // The clip path itself is not drawn: it only clips.
  EXPECT_EQ(Draw(clip), 0);
  ASSERT_EQ(Draw(first), 1);
  ASSERT_EQ(Draw(second), 1);
  EXPECT_EQ(engine.clipRequests, 2);
  EXPECT_EQ(engine.clipRebuilds, 1);
  EXPECT_EQ(engine.clipMaskDraws, 1);
  EXPECT_EQ(engine.clipMembersDrawn, 1);

  EXPECT_TRUE(Near(At(60, 25), kRed)) << "first member inside the clip path";
  EXPECT_EQ(At(150, 25), kWhite) << "first member outside it";
  EXPECT_TRUE(Near(At(60, 75), kRed)) << "second member inside";
  EXPECT_EQ(At(150, 75), kWhite) << "second member outside";
  // The second member's stroke lies on its edge at device row 60: blue
  // inside the clip path, nothing beyond it.
  EXPECT_TRUE(Near(At(60, 60), kBlue)) << "stroke inside";
  EXPECT_EQ(At(150, 60), kWhite) << "stroke outside";
  EXPECT_EQ(At(15, 60), kWhite) << "stroke left of the clip path";

  // A PushClip ends the mask's validity: the next member builds it again.
  Push(RECT{0, 0, 200, 100});
  ASSERT_EQ(Draw(first), 1);
  EXPECT_EQ(engine.clipRebuilds, 2);
  engine.PopClip();
  CAGG2DrawingEngine::EndScreenPaint();
}

TEST_F(GroupClipMaskTest, AClipPathAloneInItsGroupGivesAnAllVisibleMask) {
  CGraphic* clip = ClipPath(2, 8, 12, 2);
  Group({clip});
  engine.OVE2_MaskBuffer.FillPixels(0);
  engine.clipEmpty = 0;
  EXPECT_FALSE(engine.BuildGroupClipMask(clip));
  EXPECT_EQ(engine.clipEmpty, 1);
  for (int y = 0; y < 100; y += 9)
    for (int x = 0; x < 200; x += 9)
      ASSERT_EQ(*engine.OVE2_MaskBuffer.GetPixelPtr(x, y) & 0xFF, 255u) << x << "," << y;
  // A graphic outside any group has no mask at all.
  CGraphic* loose = Part(1, 9, 19, 1, kRed);
  EXPECT_FALSE(engine.BuildGroupClipMask(loose));
}

TEST_F(GroupClipMaskTest, AFeatherFoldedIntoTheMaskMakesTheNextMemberRebuildIt) {
  CGraphic* feathered = Part(1, 9, 19, 6, kRed);
  CGraphic* plain = Part(1, 4, 19, 1, kRed);
  CGraphic* clip = ClipPath(2, 8, 12, 2);
  Group({feathered, plain, clip});
  CAGG2DrawingEngine::BeginScreenPaint(&display);
  ASSERT_TRUE(engine.BuildGroupClipMask(feathered));
  // The fill dispatch multiplies a feather into the group mask in place.
  engine.OVE2_FeatherAlpha.FillPixels(0);
  engine.FoldFeatherMask(feathered, RECT{0, 0, 200, 100}, true);
  ASSERT_EQ(*engine.OVE2_MaskBuffer.GetPixelPtr(60, 75) & 0xFF, 0u);

  ASSERT_EQ(Draw(plain), 1);
  EXPECT_EQ(engine.clipRebuilds, 2);
  EXPECT_TRUE(Near(At(60, 75), kRed)) << "the plain member through the clean mask";
  EXPECT_EQ(At(150, 75), kWhite);
  CAGG2DrawingEngine::EndScreenPaint();
}

TEST_F(GroupClipMaskTest, AMaskBuiltInsideAPushOfAnotherSizeIsBuiltAgainAfterThePop) {
  CGraphic* first = Part(1, 9, 19, 6, kRed);
  CGraphic* clip = ClipPath(2, 8, 12, 2);
  Group({first, clip});
  CAGG2DrawingEngine::BeginScreenPaint(&display);
  // A band of the top half, as an export pushes: the mask is built and
  // cached in the band's scratch masks.
  Push(RECT{0, 0, 200, 50});
  ASSERT_EQ(Draw(first), 1);
  EXPECT_EQ(engine.clipRebuilds, 1);
  engine.PopClip();
  // Back at the view's size the masks are not the band's: the member is
  // clipped through a mask built again, not through what they hold.
  display.FillPixels(0xFFFFFFFFu);
  ASSERT_EQ(Draw(first), 1);
  EXPECT_EQ(engine.clipRebuilds, 2);
  EXPECT_TRUE(Near(At(60, 25), kRed)) << "inside the clip path";
  EXPECT_EQ(At(150, 25), kWhite) << "outside it";
  CAGG2DrawingEngine::EndScreenPaint();
}

TEST_F(GroupClipMaskTest, AFeatheredClipPathSoftensTheMaskEdgeOverItsRadius) {
  // The clip path over device columns 20 to 120 and rows 20 to 80 is 60
  // pixels high; its effect rectangle grows by 3 pixels a side for the
  // stroke and by 60 x the feather for the feather. A feather of 0.15 gives
  // a feather size of 84 x 0.15 = 12.6 and a radius of 5; one of 0.02 gives
  // 68 x 0.02 = 1.36 and a radius of 0.
  struct Case {
    float feather;
    bool soft;
  };
  for (const Case c : {Case{0.15f, true}, Case{0.02f, false}}) {
    SCOPED_TRACE(c.feather);
    display.FillPixels(0xFFFFFFFFu);
    CGraphic* member = Part(1, 9, 19, 1, kRed);
    CGraphic* clip = ClipPath(2, 8, 12, 2);
    if (!clip->Blender) clip->Blender = new CBlender;
    clip->Blender->Type = 0;
    clip->Blender->Feather = c.feather;
    Group({member, clip});
    CAGG2DrawingEngine::BeginScreenPaint(&display);
    ASSERT_EQ(Draw(member), 1);
    CAGG2DrawingEngine::EndScreenPaint();
    auto green = [&](int x) { return static_cast<int>(GetGValue(At(x, 50))); };
    if (c.soft) {
      // White until 6 columns left of the edge, red from 5 right of it,
      // falling in between.
      EXPECT_EQ(green(14), 255);
      EXPECT_LT(green(15), 255);
      for (int x = 14; x < 26; ++x) EXPECT_GE(green(x), green(x + 1)) << x;
      EXPECT_GT(green(20), 40);
      EXPECT_LT(green(20), 215);
      EXPECT_GT(green(24), 0);
      EXPECT_TRUE(Near(At(25, 50), kRed));
      EXPECT_TRUE(Near(At(60, 50), kRed)) << "inside";
    } else {
      EXPECT_EQ(At(19, 50), kWhite);
      EXPECT_TRUE(Near(At(20, 50), kRed));
    }
    EXPECT_EQ(At(150, 50), kWhite) << "far outside";
  }
}

TEST_F(GroupClipMaskTest, APartialRedrawMasksTheRightPixels) {
  CGraphic* member = Part(1, 9, 19, 1, kRed);
  CGraphic* clip = ClipPath(2, 8, 12, 2);
  Group({member, clip});
  // A redraw of the lower right part of the window only.
  engine.PopClip();
  Push(RECT{50, 40, 200, 100});
  CAGG2DrawingEngine::BeginScreenPaint(&display);
  ASSERT_EQ(Draw(member), 1);
  EXPECT_TRUE(Near(At(60, 50), kRed));
  EXPECT_TRUE(Near(At(115, 75), kRed));
  EXPECT_EQ(At(125, 50), kWhite) << "right of the clip path";
  EXPECT_EQ(At(60, 85), kWhite) << "below the clip path";
  EXPECT_EQ(At(30, 50), kWhite) << "left of the redrawn part";
  CAGG2DrawingEngine::EndScreenPaint();
}

TEST(FeatherRadiusTest, AFeatheredClipPathBlursWithItsFeatherSizeOverTwoAndAHalf) {
  struct Case {
    float featherSize;
    unsigned radius;
  };
  for (const Case c : {Case{12, 4}, Case{2, 0}, Case{12.6f, 5}, Case{0, 0}, Case{-3, 0}}) {
    EXPECT_EQ(FeatherRadius(c.featherSize), c.radius) << c.featherSize;
  }
}
