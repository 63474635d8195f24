/*
 * Checks how CBaseGraphic creates, copies, measures, scales and names graphics, and with it
 * LINKID, CDesignStyle and the draw-cycle clock. Most cases fill public fields such as Actual,
 * Org, scale and Type2 by hand, then compare what the methods derive from them with figures worked
 * out beforehand. Cases that need stored flag bits or a graphic that really moves use a small
 * subclass, since the base's own flag query answers false. The cases run in one process and share
 * the settings store, the registry of live graphics and the serial behind new ids, so a changed
 * setting has to be put back.
 */
#include "graphics/base/BaseGraphic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "services/settings/SettingsStore2.h"
#include "graphics/devicedata/DrawCycles.h"

namespace {

// A part with the flag words of a graphic and a real move, standing in for
// the graphic where the base relies on its typed flag operations.
class TestPart : public CBaseGraphic {
 public:
  TestPart() { InitBase("part", EO_PART, nullptr); }

  // Answers true when at least one bit of the mask is set, so a mask of 0 is false whatever the
  // word holds. A type code outside 1 to 7 is false as well.
  bool TestFlag(int typeCode, DWORD mask, int, int) const override {
    const DWORD* word = Word(typeCode);
    return word && (*word & mask) != 0;
  }
  // Sets or clears just the bits of the mask and ignores a type code outside 1 to 7. The
  // const_cast lets both flag methods share one lookup; it is legal because words is not const and
  // neither is this method.
  void SetFlag(int typeCode, DWORD mask, bool on) override {
    DWORD* word = const_cast<DWORD*>(Word(typeCode));
    if (!word) return;
    *word = on ? (*word | mask) : (*word & ~mask);
  }
  // Moving Org is enough, as Actual is kept relative to it and the computed bounds follow.
  void Translate(float dx, float dy, int) override {
    Org.x += dx;
    Org.y += dy;
  }
  // Counted so that a test can tell one notification from none or several.
  void NotifyOwnerEditor(int) override { ++notifications; }

  // Type code n lives at index n - 1: words[2] is the PF3 word, words[4] PF5, words[5] PF6 and
  // words[6] PF7.
  DWORD words[7] = {};
  int notifications = 0;

 private:
  const DWORD* Word(int typeCode) const {
    return typeCode >= 1 && typeCode <= 7 ? &words[typeCode - 1] : nullptr;
  }
};

// The y axis points up, so top is the larger number: SetBox(g, 0, 1, 2, 0) is a box 2 wide and 1
// high.
void SetBox(CBaseGraphic& g, float left, float top, float right, float bottom) {
  g.Actual.left = left;
  g.Actual.top = top;
  g.Actual.right = right;
  g.Actual.bottom = bottom;
}

// The tolerance absorbs the rounding of points that went through a float angle and its sine and
// cosine.
void ExpectPoint(const FPOINT& p, float x, float y) {
  EXPECT_NEAR(p.x, x, 1e-5);
  EXPECT_NEAR(p.y, y, 1e-5);
}

TEST(BaseGraphic, ConstructionAndCreationInit) {
  CBaseGraphic g;
  EXPECT_EQ(g.Magic, BASEGRAPHIC_MAGIC);
  // The literal pins the constant: the check above would follow a changed BASEGRAPHIC_MAGIC, this
  // one fails.
  EXPECT_EQ(g.Magic, 808024098u);
  EXPECT_FLOAT_EQ(g.scale, 1.0f);
  EXPECT_FLOAT_EQ(g.xScale, 1.0f);
  EXPECT_EQ(g.OwnerGroup, nullptr);
  EXPECT_EQ(g.Style.Mask, 0x1FFFu);
  EXPECT_STREQ(g.Style.Name, "");
  EXPECT_FALSE(g.Style.FillColor.IsSet());

  auto handler = [](CBaseGraphic*, UINT, void*, LPARAM) -> LONG { return 7; };
  // A name that is too long is cut, not refused: 299 of the 400 characters remain.
  g.InitBase(std::string(400, 'n').c_str(), EO_PART | EO_REGEN, handler);
  EXPECT_EQ(std::string(g.Name), std::string(299, 'n'));
  EXPECT_EQ(g.Type, EO_PART | EO_REGEN);
  EXPECT_EQ(g.Handler(&g, 0, nullptr, 0), 7);
  EXPECT_TRUE(g.GraphicID.IsSet());
  EXPECT_EQ(g.Type2, 0u);

  CBaseGraphic other;
  other.InitBase(nullptr, EO_GROUP, nullptr);
  EXPECT_STREQ(other.Name, "");
  // Id2 is a running serial, so nothing may draw another id between the two InitBase calls
  // compared here.
  EXPECT_EQ(other.GraphicID.Id2, g.GraphicID.Id2 + 1);

  // The setting has to be on while the graphic is made and initialised, and off again before
  // anything else is. A leftover 1 would put 0x10000000 into the Type2 of later parts and break
  // tests that compare the whole word, such as the one on bit 26. The locked graphic keeps its bit
  // after the reset.
  CurrentSettingsStore->SetInt("Globals.LockRasterEffectsDefault", 1);
  CBaseGraphic locked;
  locked.InitBase("locked", EO_PART, nullptr);
  CurrentSettingsStore->SetInt("Globals.LockRasterEffectsDefault", 0);
  EXPECT_EQ(locked.Type2, 0x10000000u);
  EXPECT_TRUE(locked.IsRasterEffectsLocked());
}

TEST(BaseGraphic, CopiesKeepTheIdentity) {
  CBaseGraphic g;
  g.InitBase("source", EO_PART, nullptr);
  g.Org = FPOINT{1, 2};
  g.Style.SetName("Bold");
  g.Style.FillColor.SetRGB(0x0000FF, "Red");
  CBaseGraphic copy(g);
  // A copy shares the id of its source, so GraphicID alone cannot tell the two objects apart.
  EXPECT_EQ(copy.GraphicID, g.GraphicID);
  EXPECT_STREQ(copy.Name, "source");
  EXPECT_FLOAT_EQ(copy.Org.y, 2);
  EXPECT_STREQ(copy.Style.Name, "Bold");
  EXPECT_TRUE(copy.Style.FillColor.Equals(g.Style.FillColor));
  CBaseGraphic assigned;
  assigned = g;
  EXPECT_EQ(assigned.GraphicID, g.GraphicID);
  // Assignment replaces the contents but not the place: the target is still known as live under
  // its own address.
  EXPECT_TRUE(CBaseGraphic::IsValidPtr(&assigned));
}

TEST(BaseGraphic, Validity) {
  // The two checks differ on null: IsValid accepts it as "no graphic", while IsValidPtr demands an
  // object.
  EXPECT_TRUE(CBaseGraphic::IsValid(nullptr));
  EXPECT_FALSE(CBaseGraphic::IsValidPtr(nullptr));
  auto* g = new CBaseGraphic;
  const CBaseGraphic* kept = g;
  EXPECT_TRUE(CBaseGraphic::IsValid(kept));
  EXPECT_TRUE(CBaseGraphic::IsValidPtr(kept, true));
  // A registered address is not enough, the magic number must match too. It is restored before the
  // delete so that the graphic is destroyed in its ordinary state.
  g->Magic = 0;
  EXPECT_FALSE(CBaseGraphic::IsValidPtr(kept));
  g->Magic = BASEGRAPHIC_MAGIC;
  delete g;
  // The freed graphic is recognised by its address alone.
  EXPECT_FALSE(CBaseGraphic::IsValid(kept));
  EXPECT_FALSE(CBaseGraphic::IsValidPtr(kept));
}

// Graphics made and taken down in many places side by side, in rounds that
// reuse the places of graphics gone and grow the live registry: each is
// known while it lives and only then.
TEST(BaseGraphic, ValidityHoldsThroughManyGraphicsMadeAndTakenDown) {
  constexpr int kPlaces = 6000;
  // The optionals stay where they are for the whole test, so emplace and reset build and destroy
  // graphics at the same addresses again and again.
  auto places = std::make_unique<std::optional<CBaseGraphic>[]>(kPlaces);
  std::vector<const CBaseGraphic*> at(kPlaces, nullptr);
  for (int round = 0; round < 4; ++round) {
    for (int i = 0; i < kPlaces; ++i) {
      // One place in three is left out, a different third in successive rounds. A place left out
      // keeps the address noted earlier: place 2 is filled in round 0 and skipped in round 1,
      // where at[2] must be reported as dead although a graphic once lived there.
      if ((i + round) % 3 != 0) at[i] = &places[i].emplace();
    }
    // Starts at 5999 and goes down by two, so the odd places are emptied, in the reverse of the
    // order in which they were filled.
    for (int i = kPlaces - 1; i >= 0; i -= 2) places[i].reset();
    for (int i = 0; i < kPlaces; ++i) {
      // Null means that nothing was ever made here, which happens in round 0 for the multiples of
      // 3.
      if (!at[i]) continue;
      ASSERT_EQ(CBaseGraphic::IsValidPtr(at[i]), places[i].has_value())
          << "round " << round << ", place " << i;
    }
    for (int i = 0; i < kPlaces; ++i) places[i].reset();
  }
  for (int i = 0; i < kPlaces; i += 7) at[i] = &places[i].emplace();
  for (int i = 0; i < kPlaces; ++i) {
    // By now every place has an address from some round, so the places not refilled check that old
    // addresses stay unknown.
    if (at[i]) EXPECT_EQ(CBaseGraphic::IsValidPtr(at[i]), i % 7 == 0) << i;
  }
}

TEST(BaseGraphic, TopGroupWalksAndCutsCycles) {
  CBaseGraphic part, inner, outer;
  part.OwnerGroup = &inner;
  inner.OwnerGroup = &outer;
  EXPECT_EQ(CBaseGraphic::GetTopGroup(&part), &outer);
  // The walk also stores its result in the graphic it started from.
  EXPECT_EQ(part.TopGroup, &outer);
  // A graphic without an owner has no top group; it is not its own.
  EXPECT_EQ(CBaseGraphic::GetTopGroup(&outer), nullptr);
  EXPECT_EQ(CBaseGraphic::GetTopGroup(nullptr), nullptr);

  CBaseGraphic self;
  self.OwnerGroup = &self;
  // A graphic that owns itself is answered as its own top, and the call repairs the link as a side
  // effect.
  EXPECT_EQ(CBaseGraphic::GetTopGroup(&self), &self);
  EXPECT_EQ(self.OwnerGroup, nullptr);

  CBaseGraphic a, b, member;
  a.OwnerGroup = &b;
  b.OwnerGroup = &a;
  member.OwnerGroup = &a;
  // A ring of two ends differently from the ring of three below. Here the first group met, a,
  // loses its link and becomes the top, with b still under it; there the last group before the
  // repeat, r3, is the one cut loose.
  EXPECT_EQ(CBaseGraphic::GetTopGroup(&member), &a);
  EXPECT_EQ(a.OwnerGroup, nullptr);
  EXPECT_EQ(b.OwnerGroup, &a);

  // Three groups in a ring: the walk ends, the link back into it is cut.
  CBaseGraphic r1, r2, r3, inRing;
  r1.OwnerGroup = &r2;
  r2.OwnerGroup = &r3;
  r3.OwnerGroup = &r1;
  inRing.OwnerGroup = &r1;
  EXPECT_EQ(CBaseGraphic::GetTopGroup(&inRing), &r3);
  EXPECT_EQ(r3.OwnerGroup, nullptr);
  EXPECT_EQ(r2.OwnerGroup, &r3);
  // The owner group itself is only answered by a group's own override.
  EXPECT_EQ(CBaseGraphic::GetOwnerGroup(&member), nullptr);
}

TEST(BaseGraphic, DefaultAnswersOfTheVirtualOperations) {
  CBaseGraphic g;
  g.InitBase("base", EO_PART, nullptr);
  std::string text;
  FRECT r = g.GetDistortedRWBounds();
  // Sums like this one fold several expected zeros into one check, so a failure names the group of
  // calls and not the single call.
  EXPECT_EQ(r.left + r.top + r.right + r.bottom, 0);
  EXPECT_EQ(g.Save(nullptr) + g.Save5(nullptr) + g.Save6(nullptr) + g.Save7(nullptr), 0);
  EXPECT_EQ(g.Refresh(0), 1);
  EXPECT_EQ(g.TestParaTextFlag(~0u), 0);
  EXPECT_FALSE(g.v_SaveStateToAS() || g.v_SaveStateToAS_Quick() || g.HasPaintedMembers(0));
  // The base takes the call without changing the type word, which the next line confirms.
  EXPECT_EQ(g.SetEOFlags(EO_REGEN, true), 0);
  EXPECT_EQ(g.Type, EO_PART);
  EXPECT_EQ(g.GetCommonColor(), NO_COLORREF);
  CColor6 color("x", nullptr, 0x123456);
  EXPECT_TRUE(g.GetColor(color, 1).IsUnset());
  EXPECT_EQ(g.FindFirstDependant(nullptr), 0);
  EXPECT_EQ(g.GetDrawTime(0) + g.GetTotalDrawTime(0), 0);
  EXPECT_FALSE(g.TestFlag(4, ~0u, 0, 0) || g.TestFlagOfType(~0u, 2));
  EXPECT_FALSE(g.HasLEDOption(~0u, 0) || g.LacksLEDOption(~0u, 0) || g.IsTemplateTextEmpty());
  EXPECT_TRUE(g.CanRenderDirect());
  FRECT trueBounds;
  // Filled with ones first, so that a CalcTrueBounds that left the rectangle alone would be
  // noticed. The device rectangle further down is preset for the same reason.
  trueBounds.InitLBRT(1, 1, 1, 1);
  g.CalcTrueBounds(trueBounds, 0, 0, 0, 0);
  EXPECT_EQ(trueBounds.left + trueBounds.top, 0);
  EXPECT_FALSE(g.NeedsTransparency(0) || g.HasTransparency() || g.HasBlendImage() ||
               g.HasFeather());
  EXPECT_EQ(g.GetGraphic(), nullptr);
  EXPECT_FALSE(g.GetEffectiveFillColor(color, 0) || g.GetEffectiveStrokeColor(color, 0));
  RECT device{1, 2, 3, 4};
  g.GetEffectDeviceRect(device, 0);
  EXPECT_EQ(device.left + device.top + device.right + device.bottom, 0);
  CBaseGraphic other;
  EXPECT_TRUE(g.Contains(&g) && g.ContainsGraphic(&g));
  EXPECT_FALSE(g.Contains(&other) || g.ContainsGraphic(nullptr));
  EXPECT_EQ(g.GetRenderingIntent(), 0u);
  EXPECT_FALSE(g.HasDynamicEffects());
  EXPECT_EQ(g.IsParaText(0) + g.AreAllParaText(0) + g.IsParaTextFrame() + g.IsLinkedParaText(), 0);
  EXPECT_EQ(g.GetActiveStroke(), 0);
  EXPECT_TRUE(g.CanVerticalShear() && g.IsNotEffectDependant());
  EXPECT_EQ(g.GetPathLength(), 0);
  EXPECT_FALSE(g.HasBitmap() || g.IsBig() || g.HasLinkedObject());
  EXPECT_EQ(g.GetLayer(), nullptr);
  EXPECT_EQ(g.GetVectorCount() + g.GetGeneratedVectorCount() + g.GetGraphicCount(), 0);
  EXPECT_FALSE(g.MoveParaTextFrame(1, 1, 0) || g.IsNeon() || g.IsLED() || g.IsOCL(0));
  EXPECT_FALSE(g.ContainsNeon() || g.ContainsLED() || g.IsDimension() || g.HasParaTextLink());
  EXPECT_EQ(g.GetLayerName(text), "N/A");
  EXPECT_EQ(g.Copy(1, 1, 0, 0, 0), nullptr);
  EXPECT_EQ(g.GetAsGraphic(), nullptr);
  // Null although the type is EO_PART: the casts and the Is queries are answered by overrides, not
  // by the type word.
  EXPECT_EQ(g.GetAsPart(), nullptr);
  EXPECT_EQ(g.GetAsGroup(), nullptr);
  EXPECT_EQ(g.GetLineJoin() + g.GetLineCap() + g.ReorderLoops(0, 0), 0);
  EXPECT_FALSE(g.IsGraphic() || g.IsGroup());
  EXPECT_EQ(g.RegenNeonTube(0, 0), 0);
  EXPECT_EQ(g.GetRWBounds(0).right, g.GetRotatedBounds().right);
}

TEST(BaseGraphic, LocksAndAlignmentFollowTheTypeWords) {
  CBaseGraphic g;
  EXPECT_TRUE(g.CanRotate() && g.CanSlant() && g.CanScale() && g.CanExtendCondense() &&
              g.CanDistort());
  // Four flags switch off five abilities, as CanExtendCondense has no flag of its own in this
  // call.
  g.SetEO2Flags(EO2_ROTATE_LOCK | EO2_SLANT_LOCK | EO2_SCALE_LOCK | EO2_NODISTORT, true);
  EXPECT_FALSE(g.CanRotate() || g.CanSlant() || g.CanScale() || g.CanExtendCondense() ||
               g.CanDistort());
  g.scale = 2;
  // A scale lock makes the call answer false and leaves the factor at 2. Once the lock is cleared
  // the same call multiplies: 2 * 3 = 6.
  EXPECT_FALSE(g.MultiplyScaleFactor(3));
  EXPECT_FLOAT_EQ(g.scale, 2);
  EXPECT_EQ(g.SetEO2Flags(EO2_SCALE_LOCK, false), &g);
  EXPECT_TRUE(g.MultiplyScaleFactor(3));
  EXPECT_FLOAT_EQ(g.scale, 6);

  EXPECT_EQ(CBaseGraphic::GetTextAlignment(nullptr), 0);
  EXPECT_EQ(g.GetTextAlignment(), 0);
  g.Type = EO_CENTERED;
  EXPECT_EQ(g.GetTextAlignment(), 1);
  g.Type = EO_RIGHT;
  EXPECT_EQ(g.GetTextAlignment(), 2);

  g.Type2 = EO2_CLIPPATH;
  EXPECT_TRUE(g.HasActiveClipPath());
  // The path flag stays set while the path is disabled, so an active clip path needs the first bit
  // present and the second absent.
  g.Type2 |= EO2_CLIP_PATH_DISABLED;
  EXPECT_FALSE(g.HasActiveClipPath());
}

TEST(BaseGraphic, NamesOfNullAndLiveGraphics) {
  // Starts with text in it, so that a call that left the string alone would return "old".
  std::string text = "old";
  EXPECT_EQ(CBaseGraphic::GetShortLabel(nullptr, text), "");
  EXPECT_STREQ(CBaseGraphic::GetNameSafe(nullptr), "<NULL CGraphic Name>");
  CBaseGraphic g;
  g.SetName("Letter A");
  EXPECT_EQ(g.GetFullName(text), "Letter A");
  EXPECT_EQ(g.GetNameText(text), "Letter A");
  EXPECT_EQ(g.GetTextOrName(text), "Letter A");
  EXPECT_EQ(g.GetShortLabel(text), "Letter A");
  EXPECT_STREQ(CBaseGraphic::GetNameSafe(&g), "Letter A");
}

TEST(BaseGraphic, TypedFlagHelpers) {
  EXPECT_FALSE(CBaseGraphic::HasPF4Flags(nullptr, ~0u));
  TestPart part;
  part.words[5] = 0x1;
  // The toggle treats the mask as a unit and does not flip bit by bit. From 0x1 with mask 0x5, one
  // bit is already set, so both are cleared and the word is 0, where an exclusive or would give
  // 0x4. From 0 the same call sets both bits, 0x5.
  part.TogglePF6Flags(0x5);
  EXPECT_EQ(part.words[5], 0u);
  part.TogglePF6Flags(0x5);
  EXPECT_EQ(part.words[5], 0x5u);
  part.words[5] = 0;

  part.AddPF4Flags(PF4_ARROW | PF4_CONTOURCUTPATH);
  EXPECT_TRUE(part.IsArrow());
  EXPECT_TRUE(part.IsVisibleContourCutPath());
  // Hiding leaves the contour cut path in being; it stops counting as visible.
  part.AddPF4Flags(PF4_HIDECONTOUR);
  EXPECT_TRUE(part.IsContourCutPath());
  EXPECT_FALSE(part.IsVisibleContourCutPath());
  part.ClearPF4Flags(PF4_ARROW);
  EXPECT_FALSE(part.IsArrow());
  EXPECT_TRUE(CBaseGraphic::HasPF4Flags(&part, PF4_HIDECONTOUR));

  EXPECT_FALSE(part.IsDynamicDependant());
  part.AddPF5Flags(PF5_BEVEL_DEP);
  EXPECT_TRUE(part.IsDynamicDependant());
  // Clears the PF5 word, so that the next answer can come from the PF6 bit alone.
  part.words[4] = 0;
  part.AddPF6Flags(PF6_DYN_CP_REG_MARK);
  EXPECT_TRUE(part.IsDynamicDependant());
  part.ClearPF6Flags(~0u);
  EXPECT_FALSE(CBaseGraphic::HasPF6Flags(&part, ~0u));

  part.words[2] = PF3_LED;
  part.ClearPF3Flags(PF3_LED);
  EXPECT_FALSE(CBaseGraphic::HasPF3Flags(&part, PF3_LED));
  part.words[6] = 0x80;
  EXPECT_TRUE(CBaseGraphic::HasPF7Flags(&part, 0x80));
  EXPECT_FALSE(CBaseGraphic::HasPF2Flags(&part, 0));
}

TEST(BaseGraphic, AnchorFieldAndTheRecursiveBit) {
  CBaseGraphic g;
  // No anchor reads as -1, because 0 is a real anchor, the lower left.
  EXPECT_EQ(g.GetAnchorIndex(), -1);
  g.Type2 = EO2_ANCHOR_UL | EO2_LOCKED;
  EXPECT_EQ(g.GetAnchorIndex(), 2);
  // Setting an anchor replaces the anchor field and leaves other bits such as EO2_LOCKED alone; -1
  // empties the field.
  g.SetAnchor(8);
  EXPECT_EQ(g.Type2, EO2_ANCHOR_MM | EO2_LOCKED);
  g.SetAnchor(-1);
  EXPECT_EQ(g.Type2, EO2_LOCKED);
  g.SetAnchor(0);
  EXPECT_EQ(g.Type2 & EO2_ANCHOR_MASK, EO2_ANCHOR_LL);

  TestPart part;
  part.SetEO2Bit26();
  EXPECT_EQ(part.Type2, 0x04000000u);
  EXPECT_FALSE(part.HasEO2Bit25());
  part.Type2 = 0x02000000;
  EXPECT_TRUE(part.HasEO2Bit25());
  part.Type2 = 0;
  part.ClearEO2Bit26();
  EXPECT_EQ(part.Type2, 0u);
  int calls = 0;
  // A plain part is visited once, as itself, so callers need no separate path for parts and
  // groups.
  part.ForEachPart([&](CBaseGraphic* p) {
    EXPECT_EQ(p, &part);
    ++calls;
  });
  EXPECT_EQ(calls, 1);
}

TEST(BaseGraphic, BoundsAndHandlePoints) {
  CBaseGraphic g;
  SetBox(g, 0, 1, 1, 0);
  g.Org = FPOINT{3, 4};
  g.scale = 2;
  g.xScale = 0.5f;
  // scale acts on both axes and xScale on the width alone. The unit box becomes 1 * 2 * 0.5 = 1
  // wide and 1 * 2 = 2 high, and from Org (3, 4) it spans x 3 to 4 and y 4 to 6.
  FRECT b = g.GetBaseBounds();
  EXPECT_FLOAT_EQ(b.left, 3);
  EXPECT_FLOAT_EQ(b.top, 6);
  EXPECT_FLOAT_EQ(b.right, 4);
  EXPECT_FLOAT_EQ(b.bottom, 4);

  FPOINT p{9, 9};
  // Types outside 1 to 12 give (0, 0); the point starts at (9, 9) to show that it is overwritten.
  ExpectPoint(g.GetHandlePoint(p, 0), 0, 0);
  p = FPOINT{9, 9};
  ExpectPoint(g.GetHandlePoint(p, 13), 0, 0);
  // 1 to 4 are the corners clockwise from the top left, 5 to 8 the side middles in the order left,
  // right, bottom, top. 9 to 12 are the corners again but row by row, so the bottom right is 3 and
  // 12, the bottom left 4 and 11.
  const struct {
    int type;
    float x, y;
  } handles[] = {{1, 3, 6},   {2, 4, 6},   {3, 4, 4}, {4, 3, 4},  {5, 3, 5},  {6, 4, 5},
                 {7, 3.5, 4}, {8, 3.5, 6}, {9, 3, 6}, {10, 4, 6}, {11, 3, 4}, {12, 4, 4}};
  for (const auto& h : handles) {
    SCOPED_TRACE(h.type);
    ExpectPoint(g.GetHandlePoint(p, h.type), h.x, h.y);
  }

  // A quarter turn about the origin.
  CBaseGraphic turned;
  SetBox(turned, 0, 1, 2, 0);
  turned.Rotation = static_cast<float>(M_PI / 2);
  ExpectPoint(turned.RotatePoint(FPOINT{1, 0}), 0, 1);
  // The turn takes (x, y) to (-y, x), so the box 0..2 by 0..1 becomes x -1..0 and y 0..2, and its
  // centre (1, 0.5) goes to (-0.5, 1).
  FRECT r = turned.GetRotatedBounds();
  EXPECT_NEAR(r.left, -1, 1e-5);
  EXPECT_NEAR(r.right, 0, 1e-5);
  EXPECT_NEAR(r.bottom, 0, 1e-5);
  EXPECT_NEAR(r.top, 2, 1e-5);
  ExpectPoint(turned.GetCenterPoint(), -0.5f, 1);
  FRECT none = CBaseGraphic::GetRotatedBounds(nullptr);
  EXPECT_EQ(none.left + none.top + none.right + none.bottom, 0);

  // A slant of 45 degrees moves the top right by the height.
  CBaseGraphic slanted;
  SetBox(slanted, 0, 1, 1, 0);
  slanted.Italic = static_cast<float>(M_PI / 4);
  ExpectPoint(slanted.GetTopRight(), 2, 1);
}

TEST(BaseGraphic, ScalingKeepsTheFixedHandle) {
  TestPart g;
  SetBox(g, 0, 1, 2, 0);

  // A zero factor changes nothing.
  ScaleRequest request;
  g.Scale(0, 2, request);
  EXPECT_FLOAT_EQ(g.scale, 1);

  // Proportional corner drag: the lower left stays at (0, 0).
  request.Kind = 3;
  request.Proportional = 1;
  request.HandleType = 4;
  request.RefPoint = FPOINT{0, 0};
  // The vertical factor becomes the scale, 2, and xScale takes up the rest of the horizontal one,
  // 3 / 2 = 1.5, so that the width grows by 2 * 1.5 = 3.
  g.Scale(3, 2, request);
  EXPECT_FLOAT_EQ(g.scale, 2);
  EXPECT_FLOAT_EQ(g.xScale, 1.5f);
  ExpectPoint(g.GetBottomLeft(), 0, 0);

  // Side handle: a horizontal stretch that keeps the middle right in place.
  TestPart side;
  SetBox(side, 0, 1, 2, 0);
  ScaleRequest sideRequest;
  // HandleType names the handle that stays put, not the one dragged, and RefPoint must hold its
  // position from before the scaling. Halved, the box ends at x 1, so the graphic is moved by (1,
  // 0) to bring the middle right back to x 2.
  sideRequest.HandleType = 6;
  sideRequest.RefPoint = side.GetMiddleRight();
  side.Scale(0.5f, 1, sideRequest);
  EXPECT_FLOAT_EQ(side.xScale, 0.5f);
  EXPECT_FLOAT_EQ(sideRequest.HorzFactor, 0.5f);
  ExpectPoint(side.GetMiddleRight(), 2, 0.5f);
  ExpectPoint(sideRequest.Offset, 1, 0);

  // Handle 9: a vertical-only stretch (uniform scale, horizontal undone).
  TestPart top;
  SetBox(top, 0, 1, 2, 0);
  ScaleRequest topRequest;
  topRequest.HandleType = 9;
  topRequest.RefPoint = top.GetTopLeft();
  // scale doubles both axes and xScale 0.5 takes the width back to 2 * 2 * 0.5 = 2. The top left
  // would rise to y 2 and is brought back to y 1.
  top.Scale(2, 1, topRequest);
  EXPECT_FLOAT_EQ(top.scale, 2);
  EXPECT_FLOAT_EQ(top.xScale, 0.5f);
  EXPECT_FLOAT_EQ(topRequest.UniformFactor, 2);
  EXPECT_FLOAT_EQ(topRequest.HorzFactor, 0.5f);
  ExpectPoint(top.GetTopLeft(), 0, 1);
  FRECT b = top.GetBaseBounds();
  EXPECT_FLOAT_EQ(b.right - b.left, 2);
  EXPECT_FLOAT_EQ(b.top - b.bottom, 2);

  // Keep centre: the graphic grows about its centre and says so to its editor.
  TestPart centred;
  SetBox(centred, 0, 2, 2, 0);
  ScaleRequest centreRequest;
  centreRequest.HandleType = 3;
  centreRequest.KeepCenter = 1;
  // The 2 by 2 box grows to 4 by 4 and its centre would land on (2, 2), so Org moves by (-1, -1)
  // to keep it at (1, 1). KeepCenter overrides the handle: the bottom right does move, from (2, 0)
  // to (3, -1). Offset reports (1, 1) here and not the move of Org.
  centred.Scale(2, 2, centreRequest);
  ExpectPoint(centred.GetCenterPoint(), 1, 1);
  ExpectPoint(centred.Org, -1, -1);
  ExpectPoint(centreRequest.Offset, 1, 1);
  EXPECT_EQ(centred.notifications, 1);
}

TEST(BaseGraphic, DrawCyclesKeepTheirMeaning) {
  // The conversion uses a fixed rate of 2,600,000 cycles to the millisecond.
  EXPECT_DOUBLE_EQ(DrawCyclesToMilliseconds(2600000000ull), 1000.0);
  std::uint64_t first = ReadDrawCycles();
  std::uint64_t second = ReadDrawCycles();
  EXPECT_LE(first, second);
}

TEST(LinkId, FormatOrderAndSerial) {
  LINKID a{5, 9};
  LINKID b{7, 1};
  EXPECT_EQ(a.Format(), "LINKID{5,9}");
  // Printed as signed numbers, though the order below compares them as unsigned.
  EXPECT_EQ((LINKID{0xFFFFFFFFu, 2}.Format()), "LINKID{-1,2}");
  EXPECT_TRUE(a < b);
  // With equal first numbers, the smaller second number does not put {5,1} before {5,9}, so this
  // is not the usual order of pairs.
  EXPECT_FALSE(LINKID({5, 1}) < a);
  // Compared as unsigned numbers.
  EXPECT_TRUE((LINKID{1, 0} < LINKID{0xFFFFFFFFu, 0}));
  EXPECT_FALSE(LINKID{}.IsSet());
  EXPECT_TRUE((LINKID{0, 1}).IsSet());
  LINKID first = LINKID::New();
  LINKID next = LINKID::New();
  EXPECT_EQ(next.Id2, first.Id2 + 1);
  EXPECT_FALSE(first == next);
}

TEST(DesignStyle, ConstructionAndName) {
  CDesignStyle style("Signage");
  EXPECT_EQ(style.Mask, DESIGN_STYLE_ALL);
  EXPECT_STREQ(style.GetName(), "Signage");
  EXPECT_TRUE(style.Has(0x800));
  // A second argument of true starts the style with an empty mask, and a null name is accepted.
  CDesignStyle empty(nullptr, true);
  EXPECT_EQ(empty.Mask, 0u);
  EXPECT_FALSE(empty.Has(0x800));
  empty.SetName(std::string(60, 's').c_str());
  EXPECT_EQ(std::string(empty.GetName()).size(), 49u);
}

}  // namespace
