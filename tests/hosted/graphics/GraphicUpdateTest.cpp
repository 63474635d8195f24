// Update and bounds of a part in an editor window showing the layout
// 0..20 x 0..10 at 10 pixels per unit (device y down from the top at 10):
// the effect rectangle by its options against hand-computed rectangles,
// the extent ratios a full computation stores and the fast path that
// reuses them, the real-world bounds and what Update invalidates.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "editor/PartEditor.h"
#include "geometry/device/RealWnd.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "graphics/host/GraphicHost.h"
#include "services/settings/GlobalSettings.h"
#include "tests/graphics/MappingHost.h"
#include "tests/support/RecordingDrawingEngine.h"
#include "text/ParaText.h"

namespace {

class WindowHost : public MappingHost {
 public:
  WindowHost() : MappingHost(0, 0, 20, 10, 200, 100) {}
  void InvalidateDeviceRect(const RECT& r, bool erase) override {
    invalidated.push_back(r);
    erased = erased || erase;
  }
  std::vector<RECT> invalidated;
  bool erased = false;
};

class NeonGraphic : public CGraphic {
 public:
  bool IsNeon() override { return true; }
};

void ExpectRect(const RECT& r, LONG left, LONG top, LONG right, LONG bottom, int tolerance = 0) {
  EXPECT_NEAR(r.left, left, tolerance);
  EXPECT_NEAR(r.top, top, tolerance);
  EXPECT_NEAR(r.right, right, tolerance);
  EXPECT_NEAR(r.bottom, bottom, tolerance);
}

class GraphicUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    editor.CreateLists();
    CPartEditor::SetCurrent(&editor);
  }
  void TearDown() override {
    editor.Close();
    CPartEditor::SetCurrent(nullptr);
  }
  // A rectangle outline (local units) placed at the origin point.
  template <class T = CGraphic>
  T* Part(float left, float bottom, float right, float top, FPOINT org = FPOINT(0, 0)) {
    T* g = editor.EmplaceGraphic<T>();
    g->Create(nullptr, &host, false);
    g->Editor = &host;
    if (right > left)
      g->AddRectLoop(left, top, right, bottom);
    else
      g->AddLineSegment(left, bottom, right, top, nullptr);
    g->CalcBoundsFromVectors();
    g->Org = org;
    return g;
  }
  CPartEditor editor;
  WindowHost host;
};

}  // namespace

// The plain device rectangle of placed, rotated, slanted and scaled parts,
// and what the stroke and the selection margin add.
TEST_F(GraphicUpdateTest, EffectRectangleOfPlacedParts) {
  struct Case {
    const char* what;
    float left, bottom, right, top;
    FPOINT org;
    float scale, rotation, italic;
    DWORD options;
    float strokeWidth;
    RECT expected;
  } cases[] = {
      {"plain", 2, 2, 6, 5, {0, 0}, 1, 0, 0, 0, 0, {20, 50, 60, 80}},
      {"scaled about its origin", 0, 0, 1, 1, {2, 2}, 2, 0, 0, 0, 0, {20, 60, 40, 80}},
      // (0, 0)-(2, 1) at (10, 5) turned a quarter: x 9..10, y 5..7.
      {"rotated", 0, 0, 2, 1, {10, 5}, 1, float(M_PI / 2), 0, 0, 0, {90, 30, 100, 50}},
      // (0, 0)-(2, 2) at (4, 2) slanted by tan 0.5: x 4..7.
      {"slanted", 0, 0, 2, 2, {4, 2}, 1, 0, std::atan(0.5f), 0, 0, {40, 60, 70, 80}},
      {"rotation left out", 0, 0, 2, 1, {10, 5}, 1, float(M_PI / 2), 0, 0x8, 0, {100, 40, 120, 50}},
      {"selection margin", 2, 2, 6, 5, {0, 0}, 1, 0, 0, 0x2, 0, {0, 30, 80, 100}},
      // A stroke 10 pixels wide: 10 / 2 + 3 on each side.
      {"stroke of 10 pixels", 2, 2, 6, 5, {0, 0}, 1, 0, 0, 0, 1, {12, 42, 68, 88}},
      {"stroke scaled with the part", 1, 1, 3, 2.5f, {0, 0}, 2, 0, 0, 0, 0.5f, {12, 42, 68, 88}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGraphic* g = Part(c.left, c.bottom, c.right, c.top, c.org);
    g->scale = c.scale;
    g->Rotation = c.rotation;
    g->Italic = c.italic;
    if (c.strokeWidth > 0) {
      g->Stroke.Color.SetRGB(0);
      g->Stroke.Width = c.strokeWidth;
    }
    RECT r;
    g->GetEffectDeviceRect(r, c.options);
    ExpectRect(r, c.expected.left, c.expected.top, c.expected.right, c.expected.bottom, 1);
  }
}

// A full computation (every Update does one) stores how far the effects
// reach; the fast path reuses the ratios, moved by the raster offset.
TEST_F(GraphicUpdateTest, ExtentRatiosAndTheFastPath) {
  CRecordingDrawingEngine raster;
  CGraphic* plain = Part(2, 2, 6, 5);
  plain->RasterOffset = POINT{3, -2};
  plain->Update(0, 0);
  for (float ratio : plain->EffectExtentRatios) EXPECT_EQ(ratio, 0);
  RECT r;
  plain->GetEffectDeviceRect(r, 0x877);
  // No fast path without the anti-aliased engine: the full rectangle with
  // its selection margin.
  ExpectRect(r, 0, 30, 80, 100);
  ScopedRasterEngine rasterCurrent(&raster);
  plain->GetEffectDeviceRect(r, 0x877);
  ExpectRect(r, 23, 48, 63, 78);

  CGraphic* stroked = Part(2, 2, 6, 5);
  stroked->Stroke.Color.SetRGB(0);
  stroked->Stroke.Width = 1;
  stroked->Update(0, 0);
  EXPECT_FLOAT_EQ(stroked->EffectExtentRatios[0], 8.0f / 40);
  EXPECT_FLOAT_EQ(stroked->EffectExtentRatios[3], 8.0f / 30);
  stroked->GetEffectDeviceRect(r, 0x877);
  ExpectRect(r, 12, 42, 68, 88, 1);
  // A part that may not cache its bounds takes the full path.
  stroked->Flags6 |= PF6_NO_BOUNDS_CACHING;
  stroked->GetEffectDeviceRect(r, 0x10);
  ExpectRect(r, 12, 42, 68, 88);

  // Zero device width: the left and right ratios are 0.
  CGraphic* line = Part(2, 2, 2, 5);
  line->Stroke.Color.SetRGB(0);
  line->Stroke.Width = 1;
  line->Update(0, 0);
  EXPECT_EQ(line->EffectExtentRatios[0], 0);
  EXPECT_EQ(line->EffectExtentRatios[2], 0);
  EXPECT_FLOAT_EQ(line->EffectExtentRatios[1], 8.0f / 30);
}

// The registration-mark margin, the quick copies and the dependants of
// the dynamic effects widen the rectangle of the linked extents.
TEST_F(GraphicUpdateTest, LinkedExtents) {
  CGraphic* g = Part(2, 2, 6, 5);
  g->Flags6 |= PF6_CP_REG_MARK_SRC;
  const float sum = Globals.CPRClearance + Globals.CPRThickness + Globals.CPRSize;
  const int grow = static_cast<int>(2 * sum * 10) + 3;
  RECT r;
  g->GetEffectDeviceRect(r, 0x20);
  ExpectRect(r, 20 - grow, 50 - grow, 60 + grow, 80 + grow, 1);
  g->GetEffectDeviceRect(r, 0x20 | 0x80);
  ExpectRect(r, 20, 50, 60, 80);
  FRECT layout = g->GetRotatedBounds();
  g->AddEffectExtents(layout, 0);
  EXPECT_NEAR(layout.left, 2 - (2 * sum + 0.3f), 1e-4);

  g->Flags6 &= ~PF6_CP_REG_MARK_SRC;
  g->QuickCopies.Flags = QC_ACTIVE;
  g->QuickCopies.Bounds.InitLBRT(2, 2, 12, 5);
  g->GetEffectDeviceRect(r, 0x20);
  ExpectRect(r, 20, 50, 120, 80);
  g->GetEffectDeviceRect(r, 0x20 | 0x100);
  ExpectRect(r, 20, 50, 60, 80);
  // The ratios of a full computation leave the copies out.
  g->Update(0, 0);
  EXPECT_EQ(g->EffectExtentRatios[2], 0);
}

// A group's device bounds: its box with every part's real-world bounds
// and effect extents (a registration-mark source widens them by the mark's
// margin), grown by 12 pixels; kept until the group's bounds are made
// again; a big group framed by its member records by their box.
TEST_F(GraphicUpdateTest, GroupDeviceBoundsTakeThePartsExtents) {
  CGraphic* a = Part(2, 2, 4, 4);
  CGraphic* b = Part(6, 2, 8, 5);
  CGroup* group = editor.AddNewGroup(false);
  for (CGraphic* g : {a, b}) CBaseGraphic::SetOwner(g, group, false, false);
  group->Rebuild(true);
  const CRealWnd* window = host.GetMappingWindow();
  RECT r;
  // The parts' real-world bounds reach 1 unit (10 pixels) beyond their boxes.
  group->GetDeviceBounds(r, window, 0, false);
  ExpectRect(r, 10 - 12, 40 - 12, 90 + 12, 90 + 12, 1);

  // Kept from the first call until the group's bounds are made again.
  b->Flags6 |= PF6_CP_REG_MARK_SRC;
  group->GetDeviceBounds(r, window, 0, false);
  ExpectRect(r, -2, 28, 102, 102, 1);
  group->RecalcBounds(false, false, false, true, false);
  group->GetDeviceBounds(r, window, 0, false);
  const float sum = Globals.CPRClearance + Globals.CPRThickness + Globals.CPRSize;
  const int grow = static_cast<int>(std::lround((2 * sum + 0.3f) * 10));
  ExpectRect(r, -2 - grow, 28 - grow, 102 + grow, 102 + grow, 1);

  group->Type2 |= 0x2000000;
  group->nTotalVectors = 20000;
  FRECT box;
  box.InitLBRT(2, 2, 4, 4);
  group->MemberRecords.assign(1, GroupMemberRecord(a, box));
  group->GetDeviceBounds(r, window, 0, false);
  ExpectRect(r, 20 - 5, 60 - 5, 40 + 5, 80 + 5, 1);
}

// The real-world bounds: 10 pixels and the stroke width beyond the rotated
// bounds; a neon part, or option 0x1, includes its dependants; no window,
// no bounds.
TEST_F(GraphicUpdateTest, RealWorldBounds) {
  CGraphic* g = Part(2, 2, 6, 5);
  FRECT r = g->GetRWBounds(0);
  EXPECT_FLOAT_EQ(r.left, 1);
  EXPECT_FLOAT_EQ(r.top, 6);
  g->Stroke.Color.SetRGB(0);
  g->Stroke.Width = 0.5f;
  r = g->GetRWBounds(0);
  EXPECT_FLOAT_EQ(r.right, 7.5f);

  NeonGraphic* neon = Part<NeonGraphic>(2, 2, 6, 5);
  CGraphic* dependant = Part(10, 2, 14, 5);
  dependant->SourceID = neon->LinkID;
  EXPECT_FLOAT_EQ(neon->GetRWBounds(0).right, 15);
  CGraphic* source = Part(2, 2, 6, 5);
  dependant->SourceID = source->LinkID;
  EXPECT_FLOAT_EQ(source->GetRWBounds(0).right, 7);
  EXPECT_FLOAT_EQ(source->GetRWBounds(0x1).right, 15);

  source->Editor = nullptr;
  r = source->GetRWBounds(0x1);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.right, 0);
}

// Update marks the part for regeneration and invalidates its effect
// rectangle grown by the margin without erasing; 0x80 leaves out the
// invalidation but not the mark.
TEST_F(GraphicUpdateTest, UpdateInvalidatesAndMarks) {
  CGraphic* g = Part(2, 2, 6, 5);
  g->Type &= ~EO_REGEN;
  g->Update(0, 4);
  ASSERT_EQ(host.invalidated.size(), 1u);
  // Everything: the selection margin of 20 pixels, then the margin.
  ExpectRect(host.invalidated[0], -4, 26, 84, 104);
  EXPECT_FALSE(host.erased);
  EXPECT_TRUE(g->Type & EO_REGEN);

  g->Type &= ~EO_REGEN;
  g->Update(0x80, 4);
  EXPECT_EQ(host.invalidated.size(), 1u);
  EXPECT_TRUE(g->Type & EO_REGEN);

  RECT clip{100, 0, 200, 100};
  RECT bounds;
  EXPECT_FALSE(g->GetEffectBounds(clip, false, &bounds));
  EXPECT_EQ(g->InView, 0);
  clip.left = 70;
  EXPECT_TRUE(g->GetEffectBounds(clip, false, nullptr));
  EXPECT_EQ(g->InView, 1);
}

// A dynamic outline's effect source is the graphic it was made from.
TEST_F(GraphicUpdateTest, TheEffectSourceOfADynamicOutline) {
  CGraphic* source = Part(2, 2, 6, 5);
  CGraphic* dynamic = Part(10, 2, 14, 5);
  dynamic->SetSourceLinkId(source->LinkID.Id1, source->LinkID.Id2);
  dynamic->Flags5 |= PF5_DYNOUTLINE_DEP;
  EXPECT_EQ(dynamic->GetEffectSourceOrSelf(), source);
  dynamic->Flags5 &= ~PF5_DYNOUTLINE_DEP;
  EXPECT_EQ(dynamic->GetEffectSourceOrSelf(), dynamic);
}

// A shape with a paragraph text flowing in it covers the text too; links
// that come back to the shape end.
TEST_F(GraphicUpdateTest, ParagraphTextFlowingInAPart) {
  CGraphic* shape = Part(2, 2, 6, 5);
  CGraphic* text = Part(10, 2, 14, 5);
  text->ParaText = new CParaText;
  text->ParaText->LinkID = shape->LinkID;
  shape->Flags5 |= PF5_HAS_DEPENDANT;
  RECT r;
  shape->GetEffectDeviceRect(r, 0);
  ExpectRect(r, 20, 50, 140, 80);
  EXPECT_EQ(shape->FindParaTextDependant(), text);

  shape->ParaText = new CParaText;
  shape->ParaText->LinkID = text->LinkID;
  text->Flags5 |= PF5_HAS_DEPENDANT;
  shape->GetEffectDeviceRect(r, 0);
  ExpectRect(r, 20, 50, 140, 80);
}
