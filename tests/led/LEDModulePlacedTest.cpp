// The values of a placed module: angles, spacing limits, snapping, names
// and the chain density; and the assignment of a
// power-supply record.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/GeomConstants.h"
#include "core/Units.h"
#include "led/modules/LEDModule.h"
#include "led/powersupplies/LEDPowerSupply.h"
#include "led/runs/LEDRun.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr double kDegree = kPi / 180;

TEST(LEDModulePlacedTest, HeadingReverseAndAlignment) {
  CLEDModule m;
  m.forward_angle = 6.0;
  EXPECT_DOUBLE_EQ(m.GetHeading(), 6.0);
  // Adding half a turn to 6.0 gives about 9.1416, past a full turn, so 6.2832 comes off and about
  // 2.8584 remains.
  m.Reverse();
  EXPECT_NEAR(m.forward_angle, 6.0 + kPi - kTwoPi, 1e-12);

  CLEDModule f;
  f.rotation_angle = 1;
  EXPECT_EQ(f.FlipRotation(false), nullptr);
  EXPECT_EQ(f.FlipRotation(true), &f);
  // Read once after both calls, so this pins their combined effect on the angle, not what each
  // does alone.
  EXPECT_NEAR(f.rotation_angle, 1, 1e-9);
}

TEST(LEDModulePlacedTest, DefaultRotationOfRot45Modules) {
  // The code may stand anywhere in the text but must be complete: "ROT4" does not count.
  struct Case {
    const char* codes;
    bool rotates;
  } cases[] = {{"xxROT45yy", true}, {"ROT45", true}, {"ROT4", false}, {"", false}};
  for (const Case& c : cases) {
    CLEDModule m;
    std::strcpy(m.Codes, c.codes);
    // Starting from 2 shows that the default replaces the angle rather than adding to it.
    m.rotation_angle = 2;
    EXPECT_EQ(m.ApplyDefaultRotation(0), c.rotates) << c.codes;
    EXPECT_DOUBLE_EQ(m.rotation_angle, c.rotates ? kQuarterPi : 2) << c.codes;
  }
  // A full buffer without its terminator is read within the buffer only.
  CLEDModule full;
  std::memset(full.Codes, 'R', sizeof full.Codes);
  EXPECT_FALSE(full.ApplyDefaultRotation(0));
}

TEST(LEDModulePlacedTest, SpacingLimits) {
  // The larger of maxCC and gap counts, and only a positive adjust scales it: 3 and 4 with 0.5
  // give 2, while 5 and 4 with -1 stay at 5.
  struct Case {
    float maxCC, gap, adjust, spacing;
  } cases[] = {{3, 4, 0, 4}, {3, 4, 0.5f, 2}, {5, 4, -1, 5}, {4, 4, 1.5f, 6}};
  for (const Case& c : cases) {
    CLEDModule m;
    m.Max_Center_To_Center = c.maxCC;
    m.Gap = c.gap;
    m.spacing_adjust = c.adjust;
    m.Length = 1;
    EXPECT_FLOAT_EQ(m.GetMaxSpacing(), c.spacing) << c.adjust;
    // Unlike GetMaxSpacing, this product takes adjust as it is, so 0 gives 0 and -1 a negative
    // distance.
    EXPECT_FLOAT_EQ(m.GetScaledMaxCenterToCenter(), m.GetMaxCenterToCenter() * c.adjust);
  }
  EXPECT_FLOAT_EQ(CLEDModule::GetMaxSpacing(nullptr), 6.0f);
  EXPECT_FLOAT_EQ(CLEDModule::GetMaxCenterToCenter(nullptr), 6.0f);
}

TEST(LEDModulePlacedTest, SnapAngleToWholeDegreeSteps) {
  // The angle is cut to whole degrees before rounding to a step: 7.9 becomes 7 and snaps to 0,
  // though 7.9 itself lies nearer 15. Likewise 52.5 becomes 52 and goes down to 45, while 53 goes
  // up to 60.
  struct Case {
    double degrees;
    int step;
    double snapped;
  } cases[] = {{47, 15, 45}, {53, 15, 60}, {52.5, 15, 45}, {7.9, 15, 0}, {100, 1, 100}};
  // The tiny addition keeps a whole degree such as 100 from converting back as 99.999 and losing a
  // degree to the cut.
  for (const Case& c : cases)
    EXPECT_NEAR(SnapAngle(c.degrees * kDegree + 1e-9, c.step) * kRadToDeg, c.snapped, 1e-6)
        << c.degrees;
  EXPECT_DOUBLE_EQ(SnapAngle(0.3, 0), 0.3) << "no step, no snap";
}

TEST(LEDModulePlacedTest, NamesAndRecordFromValues) {
  EXPECT_EQ(FormatModuleName("", "Cell", "P-1"), "(undefined)");
  EXPECT_EQ(FormatModuleName(nullptr, "Cell", "P-1"), "(undefined)");
  EXPECT_EQ(FormatModuleName("Maker", "Cell", "P-1"), "Maker Cell (P-1)");

  CLEDRun owner;
  CLEDRun* run = &owner;
  // The six numbers after the shape flag all differ, so a mixed-up argument shows: the third must
  // arrive as Middle_Gap_Margin, the sixth as Pair_Gap.
  CLEDModule m(2, 2, 0.5f, 6, 0, 0.72f, 120, "Maker", "Cell", "P-1", 0xFF, LED_MOD_CIR, 1, 2, 3, 4,
               5, 6, 1.5f, 9, 3, 80, run);
  // Equal sides of 2 and 2 leave Length slightly the greater, so it still exceeds Width.
  EXPECT_FLOAT_EQ(m.Length, 2.0001f);
  EXPECT_FLOAT_EQ(m.Width, 2);
  EXPECT_EQ(m.flags, LED_MOD_CIR);
  EXPECT_FLOAT_EQ(m.Middle_Gap_Margin, 3);
  EXPECT_FLOAT_EQ(m.Pair_Gap, 6);
  EXPECT_FLOAT_EQ(m.Max_Center_To_Center, 9);
  EXPECT_EQ(m.LEDs, 3);
  EXPECT_EQ(m.Run, run);
  EXPECT_EQ(m.Mult, 1);
  EXPECT_EQ(m.Index, -1);
  EXPECT_FLOAT_EQ(m.spacing_adjust, 1);
  EXPECT_TRUE(m.IsValid());
  EXPECT_EQ(m.GetDisplayName(), "Maker Cell (P-1)");
  EXPECT_EQ(m.GetNameAndPartNumber(), "Cell (P-1)");

  CLEDModule other(1, 2, 0, 0, 0, 0, 0, "Maker", "Other", "P-1", 0, LED_MOD_RECT, 0, 0, 0, 0, 0, 0,
                   0, 0, 1, 0, nullptr);
  // Given 1 and 2, the constructor takes the longer side as Length.
  EXPECT_FLOAT_EQ(other.Length, 2);
  EXPECT_TRUE(m.IsDifferentType(other));
  std::strcpy(m.Sort, "A");
  std::strcpy(other.Sort, "B");
  EXPECT_TRUE(m.SortsBefore(other));
  EXPECT_FALSE(other.SortsBefore(m));
}

TEST(LEDModulePlacedTest, ChainDensity) {
  // Modules one inch long, their centres two inches apart along x.
  std::vector<CLEDModule> modules(3);
  // The list points into the vector, which has its full size already; growing it later would leave
  // these pointers dangling.
  std::vector<CLEDModule*> list;
  for (int i = 0; i < 3; ++i) {
    modules[static_cast<std::size_t>(i)].Length = 1;
    modules[static_cast<std::size_t>(i)].x = 2.0f * static_cast<float>(i);
    list.push_back(&modules[static_cast<std::size_t>(i)]);
  }
  // The unit is shared by the whole test program, so it is put back at the end.
  const int unit = Globals.Metric;
  SetDisplayUnits(kUnitsInches);
  // Two pairs over (1 + 1) inches each, per 12 inches.
  EXPECT_NEAR(GetModuleDensity(list, 12), 2 / (4.0 / 12), 1e-6);
  // A start mark cuts the link to the module before it, leaving one pair over 2 inches; the
  // density is still 6.
  modules[2].flags |= LED_MOD_START;
  EXPECT_NEAR(GetModuleDensity(list, 12), 1 / (2.0 / 12), 1e-6);
  modules[1].flags |= LED_MOD_START;
  EXPECT_DOUBLE_EQ(GetModuleDensity(list, 12), 0) << "no pair: no length to divide by";
  EXPECT_DOUBLE_EQ(GetModuleDensity({list[0]}, 12), 0);
  // Module 2 keeps its mark, so one pair remains: 2 inches are 0.0508 m, giving about 19.69 per
  // metre.
  modules[1].flags &= ~LED_MOD_START;
  SetDisplayUnits(kUnitsMillimetres);
  EXPECT_NEAR(GetModuleDensity(list, 12), 1 / (2.0 / 12 * 0.3048), 1e-6);
  Globals.Metric = unit;
}

TEST(PowerSupplyTest, AssignmentAndFeeds) {
  CLEDPowerSupply set;
  set.Watts = 60;
  CLEDPowerSupply other = set;
  CLEDPowerSupply none;
  // The cases hold references, so the records must outlive the table.
  struct Case {
    const char* name;
    const CLEDPowerSupply& a;
    const CLEDPowerSupply& b;
    bool fedByOther;
  } cases[] = {
      {"both with the constructed colour", set, other, false},
      {"one not in use", set, none, false},
      {"none in use", none, none, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a.FedByOther(c.b), c.fedByOther) << c.name;
    EXPECT_EQ(c.b.FedByOther(c.a), c.fedByOther) << c.name;
  }
  // Both records have watts, so the differing colour alone now makes them separate feeds.
  other.Color = 0x0000FF;
  EXPECT_TRUE(set.FedByOther(other));
  none.Color = 0x0000FF;
  EXPECT_FALSE(set.FedByOther(none)) << "a record with no watts feeds nothing";

  CLEDPowerSupply s = set;
  std::strcpy(s.Brand, "Brand");
  std::strcpy(s.Name, "PS-60");
  std::strcpy(s.Sort, "SORT");
  s.Height = 3;
  s.Link = {1, 2};
  s.Flags = PSF_SELECTED | 0x2;
  s.PlacementIndex = 4;
  s.Number = 5;
  s.Load = 42;
  s.ModuleCount = 7;
  s.Color = 0x123456;
  EXPECT_TRUE(s.HasFlags(0x2));
  s.ClearAssignment();
  EXPECT_FALSE(s.IsSet());
  EXPECT_FALSE(s.Link.IsSet());
  // The whole flag word is cleared, the 0x2 bit as well as the selection.
  EXPECT_EQ(s.Flags, 0u);
  EXPECT_EQ(s.PlacementIndex, 0);
  EXPECT_EQ(s.ModuleCount, 0);
  EXPECT_FLOAT_EQ(s.Load, 0);
  EXPECT_EQ(s.BrandText(), "Brand");
  EXPECT_EQ(s.NameText(), "PS-60");
  EXPECT_EQ(s.SortText(), "SORT");
  EXPECT_FLOAT_EQ(s.GetHeight(), 3);
  // Number and colour survive along with the texts and height; only the assignment goes.
  EXPECT_EQ(s.Number, 5);
  EXPECT_EQ(s.Color, 0x123456u);
}

}  // namespace
