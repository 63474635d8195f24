/*
 * Checks that a module database survives a trip through an in-memory archive, that damaged input
 * is refused, and that brand selection filters the brand list. One Serialize call serves both
 * directions: the archive's mode decides whether rows are written or read. The tests write to a
 * storing archive, then open a second one over its bytes. The last test covers the count format
 * that precedes the rows.
 */
#include "led/database/LEDModules.h"

#include <gtest/gtest.h>

#include <cstring>

#include "led/modules/ModuleTexts.h"
#include "platform/files/Archive.h"

namespace {

TEST(LEDModulesTest, EmptyDatabaseWritesOnlyTheCount) {
  CLEDModules modules;
  CArchive out(CArchive::store);
  modules.Serialize(out);
  EXPECT_EQ(out.Bytes(), (std::vector<BYTE>{0, 0}));
}

TEST(LEDModulesTest, RowsRoundTripAsWholeRecords) {
  CLEDModules modules;
  CLEDModule a;
  CopyStr51(a.Brand, "UNIVERSAL");
  CopyStr51(a.Part_Number, "U3-W65");
  CopyStr51(a.Module_Name, "3-LED White");
  std::strcpy(a.Sort, "001");
  std::strcpy(a.MM, "MM");
  a.Length = 3.0f;
  a.Gap = 2.75f;
  a.flags = LED_MOD_RECT | LED_MOD_CUSTOM | LED_MOD_MATCH_PART;
  a.Color = 0x0000FF;
  a.LEDs = 3;
  a.Mult = 2;
  a.forward_angle = 1.25;
  a.Sides[2].end = FPOINT{4.0f, -1.5f};
  a.Outline.Add(VEC{});  // not a value: not stored
  // A copy keeps its own power supply, so the row gets one after the copy.
  CLEDModule& row = modules[modules.Add(a)];
  std::strcpy(row.PowerSupply.Name, "PS-60");
  row.PowerSupply.Watts = 60.0f;
  modules.Add(CLEDModule());

  CArchive out(CArchive::store);
  modules.Serialize(out);
  // Two count bytes, then records of one fixed size, however short their texts are.
  ASSERT_EQ(out.Bytes().size(), 2 + 2 * LEDMODULE_RECORD_SIZE);
  // The count is stored low byte first: 2 becomes 02 00.
  EXPECT_EQ(out.Bytes()[0], 2);
  EXPECT_EQ(out.Bytes()[1], 0);

  CLEDModules back;
  back.Add(CLEDModule());  // replaced by what is read
  CArchive in(out.Bytes().data(), out.Bytes().size());
  back.Serialize(in);
  ASSERT_EQ(back.size(), 2u);
  const CLEDModule& r = back[0];
  EXPECT_TRUE(r.IsSameModule(a));
  EXPECT_STREQ(r.Sort, "001");
  EXPECT_STREQ(r.MM, "MM");
  EXPECT_FLOAT_EQ(r.Length, 3.0f);
  EXPECT_FLOAT_EQ(r.Gap, 2.75f);
  EXPECT_EQ(r.flags, a.flags);
  EXPECT_EQ(r.Color, a.Color);
  EXPECT_EQ(r.LEDs, 3);
  EXPECT_EQ(r.Mult, 2);
  EXPECT_DOUBLE_EQ(r.forward_angle, 1.25);
  EXPECT_FLOAT_EQ(r.Sides[2].end.y, -1.5f);
  EXPECT_STREQ(r.PowerSupply.Name, "PS-60");
  EXPECT_FLOAT_EQ(r.PowerSupply.Watts, 60.0f);
  EXPECT_TRUE(r.IsValid());
  EXPECT_EQ(r.Outline.GetCount(), 0);
  EXPECT_EQ(r.Run, nullptr);
  EXPECT_FLOAT_EQ(back[1].End_Gap, 3.0f);
}

TEST(LEDModulesTest, CountsTheArchiveCannotHoldAreRefused) {
  CLEDModules modules;
  modules.Add(CLEDModule());
  // Count forms: a word, then 0xffff and a double word.
  for (std::vector<BYTE> bytes :
       {std::vector<BYTE>{5, 0}, std::vector<BYTE>{0xff, 0xff, 0, 0, 1, 0},
        std::vector<BYTE>{1, 0, 1, 2, 3}}) {
    // The inputs claim five rows with no data, 0x00010000 = 65536 rows with no data, and one row
    // with only three bytes.
    CArchive in(bytes.data(), bytes.size());
    EXPECT_THROW(modules.Serialize(in), CArchiveException);
    // A refused read must leave the existing row in place.
    EXPECT_EQ(modules.size(), 1u);
  }
}

TEST(LEDModulesTest, BrandSelectionAndTheOneDatabase) {
  CLEDModules modules;
  // An empty selection admits every brand; once it holds entries, only exact, case-sensitive
  // matches pass.
  EXPECT_TRUE(modules.IsBrandSelected("ANY"));
  modules.SelectedBrands = {"XYZ"};
  EXPECT_TRUE(modules.IsBrandSelected("XYZ"));
  EXPECT_FALSE(modules.IsBrandSelected("xyz"));
  // The brand list lets through the selected brands of the table only.
  modules.SelectedBrands = {"AXIOM", "NOSUCHBRAND"};
  std::vector<std::string> codes;
  EXPECT_EQ(modules.GetBrandList(codes), 1);
  EXPECT_EQ(codes, std::vector<std::string>{"AXIOM"});
  modules.SelectedBrands.clear();
  EXPECT_EQ(modules.GetBrandList(codes), static_cast<int>(LEDBrandTable().size()));
  // Equal addresses show that both calls return the same object.
  EXPECT_EQ(&GetLEDModules(), &GetLEDModules());
}

TEST(ArchiveCountTest, CountFormsAtTheirLimits) {
  struct Case {
    std::uint64_t count;
    std::size_t size;
  };
  // 0xfffe is the largest count a word holds, because 0xffff announces a double word: 2 + 4 = 6
  // bytes. There 0xffffffff is again a marker, followed by eight bytes: 2 + 4 + 8 = 14.
  for (Case c : {Case{0, 2}, Case{0xfffe, 2}, Case{0xffff, 6}, Case{0xfffffffe, 6},
                 Case{0xffffffffull, 14}, Case{0x123456789ull, 14}}) {
    SCOPED_TRACE(c.count);
    CArchive out(CArchive::store);
    out.WriteCount(c.count);
    ASSERT_EQ(out.Bytes().size(), c.size);
    CArchive in(out.Bytes().data(), out.Bytes().size());
    EXPECT_EQ(in.ReadCount(), c.count);
  }
}

}  // namespace
