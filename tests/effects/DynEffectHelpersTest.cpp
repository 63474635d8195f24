// The small operations of the dynamic effects on a bare layout: the PF5
// marks and the record bits, the outline's default corner flags, the easy
// bevel's reset record and apply, the soft shadow's layout shift and
// bounds, and welding a soft or dynamic shadow into a contour.
#include <gtest/gtest.h>

#include <cmath>

#include "bitmaps/blends/Blender.h"
#include "effects/DynContour.h"
#include "effects/DynEffectHelpers.h"
#include "effects/DynShadow.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Graphics.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/support/ScopedGlobal.h"

namespace {

class DynEffectHelpersTest : public BareLayoutEditorWithHistoryTest {
 protected:
  // A square of side 4 at (2, 2): its reference size is 4.
  CGraphic* Source(const char* name = "source") {
    CGraphic* g = Square(name, 2, 2, 4);
    g->AssignNewLinkId();
    return g;
  }
  static float Width(const FRECT& r) { return r.right - r.left; }
};

TEST_F(DynEffectHelpersTest, DependantMarksAndRecordBits) {
  CGraphic* a = Source("a");
  CGraphic* b = Source("b");
  CGraphics list;
  list.Add(a);
  list.Add(b);
  SetPF5FlagsOnAll(list, 0x40000000, true);
  EXPECT_TRUE(CBaseGraphic::HasPF5Flags(a, 0x40000000) && CBaseGraphic::HasPF5Flags(b, 0x40000000));
  ClearFlags5(a, 0x40000000);
  EXPECT_FALSE(CBaseGraphic::HasPF5Flags(a, 0x40000000));
  SetPF5FlagsIf(nullptr, 1, true);  // nothing for null

  // A contour graphic needs both the cut-path and the contour marks.
  MarkDynContourDep(a);
  EXPECT_FALSE(IsDynContourGraphic(a));
  a->AddPF4Flags(PF4_CONTOURCUTPATH);
  EXPECT_TRUE(IsDynContourGraphic(a));
  EXPECT_FALSE(IsDynContourGraphic(nullptr));

  DynEffectSettings record;
  record.Options = 0x13;
  EXPECT_TRUE(IsBevelEnabled(record) && IsDynOutlineEnabled(record));
  EXPECT_EQ(ClearOnBit(record).Options, 0x12u);
  EXPECT_FALSE(IsBevelEnabled(record));
  EXPECT_FALSE(IsDynShadowOn(a));
  a->Blender->DynShadow.Options = 1;
  EXPECT_TRUE(IsDynShadowOn(a));

  a->DependantLinks.pDO2 = b;
  a->DependantLinks.pDBS = b;
  CopyDynLayerPointers(*b, *a);
  EXPECT_EQ(b->DependantLinks.pDO2, b);
  EXPECT_EQ(b->DependantLinks.pDBS, b);
  EXPECT_FLOAT_EQ(GetReferenceSize(*a), 4);
}

TEST_F(DynEffectHelpersTest, NewOutlineRecordsTakeTheStoredCornerChoiceOnly) {
  CSettingsStore2* saved = CurrentSettingsStore;
  ScopedGlobal defaults(Globals.DynOLFlagDefaults, 2);
  struct Case {
    const char* stored;  // null: the setting is absent
    DWORD expected;
  } cases[] = {{nullptr, 2}, {"13", 8}, {"2", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "absent");
    CSimpleSettingsStore store;
    CurrentSettingsStore = &store;
    if (c.stored) store.SetString("DynOLFlagDefaults", c.stored);
    DynOutlineDefaults::LoadDefaultFlags();
    EXPECT_EQ(InitialDynOutlineSettings().Options, c.expected);
  }
  // The last choice becomes the default, on and combined bits masked out.
  CSimpleSettingsStore store;
  CurrentSettingsStore = &store;
  DynEffectSettings record;
  record.Options = 0x5;
  DynOutlineDefaults::SetFlagsIf(record, 0x8, true);
  EXPECT_EQ(record.Options, 0xDu);
  EXPECT_EQ(store.GetIntDefault("DynOLFlagDefaults", 0), 13);
  EXPECT_EQ(InitialDynOutlineSettings().Options, 8u);
  CurrentSettingsStore = saved;
}

TEST_F(DynEffectHelpersTest, EasyBevelResetRecordAndShadowSwitch) {
  const DynEffectSettings reset = InitialBevelSettings();
  EXPECT_FALSE(reset.IsOn());
  EXPECT_FLOAT_EQ(reset.Width, 0.01f);
  EXPECT_FLOAT_EQ(reset.Shift, 0.02f);
  EXPECT_FLOAT_EQ(reset.Feather, 0.06f);
  EXPECT_FLOAT_EQ(reset.HighlightOpacity, 0.8f);
  EXPECT_FLOAT_EQ(reset.ShadowOpacity, 0.8f);
  EXPECT_EQ(reset.ShadowOn, 1);
  EXPECT_EQ(reset.Color.ToCOLORREF(), RGB(255, 255, 255));
  EXPECT_EQ(reset.ShadowColor.ToCOLORREF(), RGB(0, 0, 0));

  CGraphic* g = Source();
  g->Blender->Bevel.Options |= 0x1;
  g->UpdateEasyBevel(false);
  ASSERT_NE(Find("Bevel Highlight"), nullptr);
  ASSERT_NE(Find("Bevel Shadow"), nullptr);
  // With the shadow switch off the shadow piece goes at the next update.
  g->Blender->Bevel.ShadowOn = 0;
  g->UpdateEasyBevel(false);
  EXPECT_EQ(Find("Bevel Shadow"), nullptr);
  EXPECT_EQ(g->DependantLinks.pDBS, nullptr);
  EXPECT_NE(Find("Bevel Highlight"), nullptr);
}

TEST_F(DynEffectHelpersTest, SoftShadowOffsetIsTheShiftTurnedAndScaled) {
  CGraphic* g = Source();
  g->SoftShadow.HorzShift = 0.5f;
  g->SoftShadow.VertShift = -0.25f;
  struct Case {
    float rotation, scale;
    FPOINT offset;  // layout units
  } cases[] = {{0, 1, FPOINT(0.5f, -0.25f)},
               {0, 2, FPOINT(1, -0.5f)},
               {1.5707963f, 1, FPOINT(0.25f, 0.5f)},
               {3.1415927f, 4, FPOINT(-2, 1)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    g->Rotation = c.rotation;
    g->scale = c.scale;
    const FPOINT offset = SOFTSHADOW::GetOffset(*g);
    EXPECT_NEAR(offset.x, c.offset.x, 1e-5);
    EXPECT_NEAR(offset.y, c.offset.y, 1e-5);
  }
}

TEST_F(DynEffectHelpersTest, WeldingAShadowGrowsByTheSpreadAndLeavesNoSoftShadow) {
  CGraphic* g = Source();
  g->Flags3 |= PF3_SOFTSHADOW_SOURCE;
  g->SoftShadow.HorzShift = 1;
  g->SoftShadow.VertShift = -1;
  struct Case {
    float growth;
    float right;  // the welded outline's right edge: 6 + shift 1 + growth
  } cases[] = {{0, 7}, {0.5f, 7.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.growth);
    CGraphic target(*g, 0);
    target.SoftShadow.Shadow = nullptr;
    target.WeldSoftShadow(g, 1, c.growth);
    const FRECT box = target.GetRotatedBounds();
    EXPECT_NEAR(box.right, c.right, 2e-3);
    EXPECT_NEAR(box.bottom, 2 - 1 - c.growth, 2e-3);
    EXPECT_FALSE(target.Flags3 & PF3_SOFTSHADOW_SOURCE);
  }
  // A dynamic shadow is found by its name; none, nothing changes.
  CGraphic plain(*g, 0);
  plain.SoftShadow.Shadow = nullptr;
  const FRECT before = plain.GetRotatedBounds();
  plain.WeldDynamicShadow(g, 1);
  EXPECT_FLOAT_EQ(plain.GetRotatedBounds().right, before.right);
  g->Blender->DynShadow.Options = 1;
  g->Blender->DynShadow.Width = 0.01f;
  g->UpdateDynamicShadow(false);
  ASSERT_NE(Find("Dynamic Shadow"), nullptr);
  plain.WeldDynamicShadow(g, 1);
  EXPECT_GT(plain.GetRotatedBounds().right, before.right + 0.2f);
}

}  // namespace
