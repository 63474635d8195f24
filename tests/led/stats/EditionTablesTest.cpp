// The edition configuration's tables read from the hand-written fixtures
// (tests/fixtures/led/PTRatios.csv and Sidelight.csv): the straight-line
// look-ups with their tolerance and ends, equal ends without a division,
// PT rows without numbers skipped, and short side-light lines read as 0.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "led/stats/PTRatioTable.h"
#include "led/stats/SidelightTable.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

const std::string kFixtures = FixturesFolder();

}  // namespace

TEST(EditionTablesTest, PTLookUps) {
  CPTRatioTable table;
  ASSERT_EQ(table.Load(kFixtures + "/led/PTRatios.csv"), 2) << "BROKEN's rows are skipped";
  struct Case {
    const char* part;
    float depth;
    float pt;
  };
  const Case cases[] = {
      {"PT50", 101.6f, 1.4064f},
      {"PT50", 49.995f, 1.2f},  // within 0.01 mm of the minimum
      {"PT50", 150.0f, 1.6f},
      {"PT50", 151.0f, 0.0f},
      {"PT50", 49.9f, 0.0f},
      {"FLAT", 80.0f, 1.3f},  // equal ends: the minimum's value, no division
      {"FLAT", 80.005f, 1.3f},
      {"BROKEN", 0.0f, 0.0f},  // no numbers: its rows are skipped, no
                               // record
      {"NONE", 100.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.part) + " " + std::to_string(c.depth));
    float low = -1, high = -1;
    EXPECT_NEAR(table.Lookup(c.part, c.depth, &low, &high), c.pt, 0.0001f);
  }
  float low = -1, high = -1;
  table.Lookup("PT50", 200, &low, &high);
  EXPECT_FLOAT_EQ(low, 50);
  EXPECT_FLOAT_EQ(high, 150);
  EXPECT_FLOAT_EQ(table.Lookup("PT50", 101.6f, nullptr, nullptr) * 4.0f, 5.6256f);
  EXPECT_EQ(table.at("PT50").MidDepth, 100);
}

TEST(EditionTablesTest, TheSharedPTTableIsReadAgainOnlyWhenItsFileChanges) {
  const char* saved = std::getenv("LUMAFORM_DATA");
  const std::string keep = saved ? saved : "";
  const fs::path data = FreshTestFolder("pt-shared");
  setenv("LUMAFORM_DATA", data.c_str(), 1);
  fs::create_directories(data / "NA");
  const fs::path file = data / "NA" / "PTRatios.csv";
  EXPECT_TRUE(CPTRatioTable::Shared().empty());
  EXPECT_TRUE(CPTRatioTable::SharedFileMissing());
  std::ofstream(file) << "Module,A\nMin,d,50,1\nMax,d,150,2\n";
  const CPTRatioTable& table = CPTRatioTable::Shared();
  EXPECT_FALSE(CPTRatioTable::SharedFileMissing());
  EXPECT_FLOAT_EQ(table.Lookup("A", 100, nullptr, nullptr), 1.5f);
  // An unknown part leaves the out-values as they were.
  float low = -1, high = -1;
  EXPECT_EQ(table.Lookup("B", 100, &low, &high), 0);
  EXPECT_EQ(low, -1);
  EXPECT_EQ(high, -1);
  // The same file is not read again; a newer one is.
  const auto stamp = fs::last_write_time(file);
  std::ofstream(file) << "Module,B\nMin,d,50,1\nMax,d,150,2\n";
  fs::last_write_time(file, stamp);
  EXPECT_EQ(CPTRatioTable::Shared().count("A"), 1u);
  fs::last_write_time(file, stamp + std::chrono::seconds(2));
  EXPECT_EQ(CPTRatioTable::Shared().count("B"), 1u);
  fs::remove(file);
  EXPECT_TRUE(CPTRatioTable::Shared().empty());
  setenv("LUMAFORM_DATA", keep.c_str(), 1);
}

TEST(EditionTablesTest, SideLightLookUps) {
  CSidelightTable table;
  ASSERT_EQ(table.Load(kFixtures + "/led/Sidelight.csv"), 3) << "five heading lines skipped";
  float low = -1, high = -1;
  EXPECT_NEAR(table.LookupSideLight("P1", 80, &low, &high), 15.748f, 0.001f);
  EXPECT_EQ(table.LookupSideLight("P1", 130, &low, &high), 0);
  EXPECT_NEAR(low, 1.575f, 0.001f);
  EXPECT_NEAR(high, 4.724f, 0.001f);
  // A short line and a line of words give 0 values, never a crash.
  EXPECT_FLOAT_EQ(table.at("SHORT").MinDepth, 10);
  EXPECT_FLOAT_EQ(table.at("SHORT").StrokeAtMax, 0);
  EXPECT_FLOAT_EQ(table.at("WORD").MaxDepth, 0);
  // Equal depths answer the minimum's stroke without a division.
  EXPECT_FLOAT_EQ(table.LookupSideLight("SHORT", 0, nullptr, nullptr), 0);
  table.ReadText("1\n2\n3\n4\n5\nEQ,70,,70,254,,508\n");
  EXPECT_FLOAT_EQ(table.LookupSideLight("EQ", 70, nullptr, nullptr), 254 * kTableMMToInches);

  // Five lines or fewer: no record.
  table.ReadText("a\nb\nc\nd\nP1,40,x,120,300,y,500\n");
  EXPECT_TRUE(table.empty());
  table.ReadText("");
  EXPECT_TRUE(table.empty());
}
