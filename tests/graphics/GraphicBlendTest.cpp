// Blend and transparency of a graphic: switching a blend on, and copying
// one graphic's look onto another as one undo step.
#include <gtest/gtest.h>

#include <memory>

#include "bitmaps/blends/Blender.h"
#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "effects/EffectList.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"

namespace {

class MarkEffect : public CEffect {
 public:
  explicit MarkEffect(int value) : value_(value) {}
  std::unique_ptr<CEffect> Clone() const override { return std::make_unique<MarkEffect>(*this); }
  int value_;
};

// A source with an effect list, a gradient, a stroke and (optionally) a
// soft shadow.
void MakeSource(CGraphic& s, bool softShadow) {
  s.Create(nullptr, nullptr, false);
  if (!s.EffectList) s.EffectList = new CEffectList;
  s.EffectList->Add(std::make_unique<MarkEffect>(7));
  s.Blender->Kind = 2;
  s.Blender->SetStartColor(CColor6("Sky", nullptr, 0xFFCC88));
  s.Blender->Feather = 3;
  s.Blender->DynOutline.Options = 1;
  s.Stroke.Color = CColor6("Black", nullptr, 0);
  s.Stroke.Width = 0.5f;
  s.Appearance.Colors[0] = CColor6("Mark", nullptr, 0x112233);
  if (softShadow) {
    s.Flags3 |= PF3_SOFTSHADOW_SOURCE;
    s.SoftShadow.HorzShift = 0.3f;
    s.SoftShadow.Opacity = 0.6f;
  }
}

void MakeTarget(CGraphic& t) {
  t.Create(nullptr, nullptr, false);
  t.FillColor = CColor6("Red", nullptr, 0x0000FF);
  t.Flags3 |= PF3_SOFTSHADOW_SOURCE;
  t.SoftShadow.HorzShift = 1;
  t.Blender->DynOutline.Options = 1;
}

// A graphic's blend record is made at its first use, with the defaults a
// new graphic's construction gave it; copies without one make their own,
// copies of one copy it, and a view makes it in the graphic it views.
TEST(BlendRecordOnFirstUse, MadeWhenFirstReadWithTheNewRecordsDefaults) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.FlagRegen(0, 0, 0, 0);
  EXPECT_TRUE(static_cast<bool>(g.Blender));
  EXPECT_EQ(g.Blender.Made(), nullptr);
  CGraphic copy(g, 0);
  EXPECT_EQ(copy.Blender.Made(), nullptr);

  const CBlender fresh(&g);
  const CBlender& made = *g.Blender;
  EXPECT_EQ(g.Blender.Made(), &made);
  EXPECT_EQ(made.Owner, &g);
  EXPECT_EQ(made.Kind, fresh.Kind);
  EXPECT_EQ(made.Type, fresh.Type);
  EXPECT_EQ(made.ImageScale, fresh.ImageScale);
  EXPECT_EQ(made.PhotomaskPadding, fresh.PhotomaskPadding);
  EXPECT_EQ(made.FileSettings.TilingFlags, fresh.FileSettings.TilingFlags);
  EXPECT_EQ(made.DynOutline.Options, fresh.DynOutline.Options);
  EXPECT_EQ(copy.Blender->Owner, &copy);
  EXPECT_NE(copy.Blender.Made(), g.Blender.Made());

  // A copy of a made record is its own copy.
  g.Blender->Kind = 2;
  CGraphic second(g, 0);
  ASSERT_NE(second.Blender.Made(), nullptr);
  EXPECT_NE(second.Blender.Made(), g.Blender.Made());
  EXPECT_EQ(second.Blender->Kind, 2);
  EXPECT_EQ(second.Blender->Owner, &second);

  // A view of a graphic without a record makes it in that graphic.
  CGraphic viewed;
  viewed.Create(nullptr, nullptr, false);
  CGraphic view;
  viewed.CopyDataTo(view);
  view.Blender->Kind = 3;
  EXPECT_EQ(viewed.Blender.Made(), view.Blender.Get());
  EXPECT_EQ(viewed.Blender->Kind, 3);
}

// Setting the fill colour and asking for a blend bitmap answer from the
// defaults of a record not made yet, and leave it unmade; a view asks the
// graphic it views, whose record may have been made since the view.
TEST(BlendRecordOnFirstUse, FillColourAndBitmapQueriesLeaveItUnmade) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.SetFillColor(CColor6("Red", nullptr, 0x0000FF), 0);
  EXPECT_EQ(g.GetLeadBitmap(), nullptr);
  EXPECT_FALSE(g.NeedsTransparency(0));
  EXPECT_FALSE(g.NeedsTransparency(1));
  EXPECT_EQ(g.Blender.Made(), nullptr);
  EXPECT_EQ(g.FillColor.ToCOLORREF(), 0x0000FFu);

  CGraphic view;
  g.CopyDataTo(view);
  g.Blender->Kind = 2;
  const CColor6 sky("Sky", nullptr, 0xFFCC88);
  view.SetFillColor(sky, 0);
  EXPECT_EQ(g.Blender->GetStartColor().ToCOLORREF(), 0xFFCC88u);
}

TEST(SetBlendType, NoFillGivesABlackBlend) {
  CActionHistory history;
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.FillColor.Clear();
  EXPECT_EQ(g.SetBlendType(true, BLEND_KIND_LINEAR), g.Blender);
  EXPECT_EQ(g.Blender->Kind, BLEND_KIND_LINEAR);
  EXPECT_EQ(g.Blender->Owner, &g);
  EXPECT_TRUE(g.FillColor.IsRGB());
  EXPECT_EQ(g.FillColor.ToCOLORREF(), 0u);
  EXPECT_EQ(g.Blender->GetStartColor().ToCOLORREF(), 0u);
  ASSERT_EQ(history.GetSize(), 1);
  EXPECT_STREQ(history.GetCurrentAction()->GetName(), "Blend");
  history.Undo();
  EXPECT_EQ(g.Blender->Kind, BLEND_KIND_NONE);
  EXPECT_TRUE(g.FillColor.IsUnset());
}

TEST(SetBlendType, AnExistingKindAndItsColoursStay) {
  CGraphic g, other;
  g.Create(nullptr, nullptr, false);
  g.Blender->Kind = 3;
  g.Blender->SetStartColor(CColor6("Sky", nullptr, 0xFFCC88));
  g.Blender->SetOwner(&other);
  g.SetBlendType(false, BLEND_KIND_LINEAR);
  EXPECT_EQ(g.Blender->Kind, 3);
  EXPECT_EQ(g.Blender->GetStartColor().ToCOLORREF(), 0xFFCC88u);
  EXPECT_EQ(g.Blender->Owner, &g);
}

TEST(CopyEffectsFrom, SoftShadowByOptions) {
  struct Case {
    DWORD options;
    bool sourceShadow;
    bool targetKeepsShadow;
    float shift;
  };
  for (const Case& c : {Case{2, false, false, 1}, Case{0, false, true, 1},
                        Case{0, true, true, 0.3f}, Case{2, true, true, 0.3f}}) {
    SCOPED_TRACE(testing::Message() << c.options << " " << c.sourceShadow);
    CGraphic s, t;
    MakeSource(s, c.sourceShadow);
    MakeTarget(t);
    EXPECT_EQ(t.CopyEffectsFrom(&s, false, false, true, false, c.options, "Paste Effects"), 1);
    EXPECT_EQ((t.Flags3 & PF3_SOFTSHADOW_SOURCE) != 0, c.targetKeepsShadow);
    EXPECT_FLOAT_EQ(t.SoftShadow.HorzShift, c.shift);
    ASSERT_NE(t.EffectList, nullptr);
    ASSERT_EQ(t.EffectList->GetCount(), 1);
    EXPECT_NE(t.EffectList->GetAt(0), s.EffectList->GetAt(0));
    // The kind-2 blend's start colour is the fill colour.
    EXPECT_EQ(t.Blender->Kind, 2);
    EXPECT_EQ(t.FillColor.ToCOLORREF(), 0xFFCC88u);
    EXPECT_FLOAT_EQ(t.Blender->Feather, 3);
    EXPECT_FLOAT_EQ(t.Stroke.Width, 0.5f);
  }
}

TEST(CopyEffectsFrom, FromADynamicOutlineOnlyBlendAndStroke) {
  CGraphic s, t;
  MakeSource(s, false);
  s.Flags5 |= PF5_DYNOUTLINE_DEP;
  s.Blender->DynOutline.Options = 0x3;
  MakeTarget(t);
  t.Blender->DynOutline.Options = 0x9;
  t.CopyEffectsFrom(&s, false, true, false, false, 0, "Paste Effects");
  EXPECT_EQ(t.Blender->Kind, 2);
  EXPECT_FLOAT_EQ(t.Stroke.Width, 0.5f);
  EXPECT_EQ(t.Blender->DynOutline.Options, 0x9u);
  EXPECT_TRUE(t.Appearance.Colors[0].IsUnset());
  // A plain source gives its dynamic outline to a target that has one on.
  s.Flags5 &= ~PF5_DYNOUTLINE_DEP;
  t.CopyEffectsFrom(&s, false, true, false, false, 0, "Paste Effects");
  EXPECT_EQ(t.Blender->DynOutline.Options, 0x3u);
  EXPECT_EQ(t.Appearance.Colors[0].ToCOLORREF(), 0x112233u);
}

TEST(CopyEffectsFrom, OneUndoStepRestoresTheWholeLook) {
  CActionHistory history;
  CGraphic s, t;
  MakeSource(s, true);
  MakeTarget(t);
  t.CopyEffectsFrom(&s, true, true, true, true, 0, "Paste Effects");
  ASSERT_EQ(history.GetSize(), 1);
  EXPECT_STREQ(history.GetCurrentAction()->GetName(), "Paste Effects");
  history.Undo();
  EXPECT_EQ(t.Blender->Kind, BLEND_KIND_NONE);
  EXPECT_EQ(t.Blender->Feather, 0);
  EXPECT_EQ(t.FillColor.ToCOLORREF(), 0x0000FFu);
  EXPECT_FALSE(t.Stroke.IsSet());
  EXPECT_FLOAT_EQ(t.SoftShadow.HorzShift, 1);
  EXPECT_TRUE(t.EffectList == nullptr || t.EffectList->GetCount() == 0);
}

TEST(CopyEffectsFrom, NothingWithoutSourceOrEffectList) {
  CActionHistory history;
  CGraphic s, t;
  s.Create(nullptr, nullptr, false);
  delete s.EffectList;
  s.EffectList = nullptr;
  s.Blender->Kind = 2;
  MakeTarget(t);
  EXPECT_EQ(t.CopyEffectsFrom(nullptr, false, false, false, false, 0, "x"), 0);
  EXPECT_EQ(t.CopyEffectsFrom(&s, false, false, false, false, 0, "x"), 0);
  EXPECT_EQ(t.Blender->Kind, BLEND_KIND_NONE);
  EXPECT_EQ(history.GetSize(), 0);
}

TEST(DeleteBlender, SwitchesBlendAndTransparencyOff) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.Blender->Kind = 2;
  g.Blender->Type = 15;
  g.DeleteBlender();
  EXPECT_EQ(g.Blender->Kind, 0);
  EXPECT_EQ(g.Blender->Type, 0);
  EXPECT_FALSE(g.Blender->IsActive());
}

}  // namespace
