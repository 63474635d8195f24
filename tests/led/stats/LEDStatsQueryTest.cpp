// The LED statistics store on layouts built here: each expected figure is
// worked out by hand from the letters' modules and the power supplies.
#include "led/stats/LEDStatsQuery.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "services/settings/GlobalSettings.h"
#include "core/files/DataFiles.h"
#include "tests/led/stats/LEDLayoutFixture.h"
#include "tests/support/ScopedGlobal.h"

namespace {

using ledtest::Layout;
using ledtest::ModuleFields;

const ModuleFields kP1{"P-1", 1.5f};
const ModuleFields kP2{"P-2", 0.5f};
const ModuleFields kP3{"P-3", 2.0f};

// One pass over the layout, as the variable-text update makes it.
struct Pass {
  explicit Pass(const Layout& layout) {
    EXPECT_TRUE(store.Open(true)) << store.GetLastError();
    store.AddObjects(layout.List());
  }
  CLEDStatsQuery store;
};

std::string RunShell(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  return out;
}

class LEDStatsQueryTest : public ::testing::Test {
 protected:
  // Lengths in inches, so that the texts are worked out in inches.
  ScopedGlobal inches_{Globals.Metric, 0};
};

TEST_F(LEDStatsQueryTest, EmptyLayoutGivesNotApplicableAndEmptyTexts) {
  Layout layout;
  layout.AddLetter("plain", 0, 0, {}, nullptr).LEDParams.Release();  // no LED runs
  Pass pass(layout);
  EXPECT_EQ(pass.store.FormatModuleCounts(), "N/A");
  EXPECT_EQ(pass.store.FormatPowerSupplyCounts(), "N/A");
  EXPECT_EQ(pass.store.FormatLuminance(), "");
  EXPECT_EQ(pass.store.FormatFaceMaterials(), "");
  EXPECT_EQ(pass.store.FormatCanDepths(), "");
  EXPECT_EQ(pass.store.GetTotalWatts(), 0.0f);
  EXPECT_EQ(pass.store.GetTotalModules(), 0.0f);
}

TEST_F(LEDStatsQueryTest, ModuleCountsPerPartNumberAndWatts) {
  // One part number: the single item without a total.
  {
    Layout layout;
    layout.AddLetter("A", 0, 0, {2}, &kP1);
    layout.AddLetter("B", 2, 0, {3}, &kP1);
    Pass pass(layout);
    EXPECT_EQ(pass.store.FormatModuleCounts(), "(5) P-1");
  }
  // Three part numbers over five letters: P-1 5 + 1, P-2 4 + 6, P-3 4.
  Layout layout;
  layout.AddLetter("A", 0, 0, {3, 2}, &kP1);
  layout.AddLetter("B", 2, 0, {4}, &kP2);
  layout.AddLetter("C", 4, 0, {1}, &kP1);
  layout.AddLetter("D", 6, 0, {2, 2}, &kP3);
  layout.AddLetter("E", 8, 0, {6}, &kP2);
  Pass pass(layout);
  EXPECT_EQ(pass.store.FormatModuleCounts(), "20 pcs: (6) P-1, (10) P-2, (4) P-3");
  // 6 x 1.5 + 10 x 0.5 + 4 x 2.
  EXPECT_FLOAT_EQ(pass.store.GetTotalWatts(), 22.0f);
  EXPECT_FLOAT_EQ(pass.store.GetPartNumberWatts("P-2"), 5.0f);
  EXPECT_EQ(pass.store.GetPartNumberModuleCount("P-3"), 4);
  EXPECT_FLOAT_EQ(pass.store.GetTotalModules(), 20.0f);
  const auto groups = pass.store.GetPartNumberDepthGroups();
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_STREQ(groups[2].PartNumber, "P-3");
}

TEST_F(LEDStatsQueryTest, GroupsJoinNamesInReadingOrder) {
  // S and I alike, G deeper: two can-depth and two luminance groups.
  Layout layout;
  CGraphic& g = layout.AddLetter("G", 4, 0, {2}, &kP1);
  CGraphic& s = layout.AddLetter("S", 0, 0, {2}, &kP1);
  CGraphic& i = layout.AddLetter("I", 2, 0, {2}, &kP1);
  s.LEDParams.CanDepth = i.LEDParams.CanDepth = 5;
  g.LEDParams.CanDepth = 3;
  s.LEDParams.Luminance[0] = 100;
  i.LEDParams.Luminance[0] = 200;
  g.LEDParams.Luminance[0] = 80;
  Pass pass(layout);
  EXPECT_EQ(pass.store.FormatCanDepths(), "\"SI\": 5 in, \"G\": 3 in");
  EXPECT_EQ(pass.store.FormatLuminance(), "\"SI\": 150 cd/m2, \"G\": 80 cd/m2");

  // Two rows whose extents do not overlap: the upper row first, each row
  // left to right, whatever the list order.
  Layout rows;
  rows.AddLetter("P", 2, 0, {1}, &kP1);
  rows.AddLetter("T", 4, 10, {1}, &kP1);
  rows.AddLetter("B", 0, 0, {1}, &kP1);
  rows.AddLetter("O", 0, 10, {1}, &kP1);
  Pass rowPass(rows);
  const auto depths = rowPass.store.GetCanDepthGroups();
  ASSERT_EQ(depths.size(), 1u);
  EXPECT_STREQ(depths[0].Names, "OTBP");
  // One luminance group at 0.
  EXPECT_EQ(rowPass.store.FormatLuminance(), "N/A");
  EXPECT_EQ(rowPass.store.FormatCanDepths(), "0 in");
}

TEST_F(LEDStatsQueryTest, FaceMaterialsLeaveOutUnnamedFaces) {
  Layout layout;
  layout.AddLetter("A", 0, 0, {1}, &kP1);
  layout.AddLetter("B", 2, 0, {1}, &kP2);
  Pass unnamed(layout);
  EXPECT_TRUE(unnamed.store.GetFaceMaterialGroups().empty());
  EXPECT_EQ(unnamed.store.FormatFaceMaterials(), "");
}

// The letters' own faces: one face for every letter of a part number gives
// one text, faces that differ one entry each.
TEST_F(LEDStatsQueryTest, FaceMaterialsOfTheLettersFaces) {
  Layout layout;
  for (const char* name : {"A", "B"})
    layout.AddLetter(name, 0, 0, {1}, &kP1)
        .LEDParams.Face.SetPlex("Acrylite", "White 7328", "white", 0.25f, 0.5f);
  EXPECT_EQ(Pass(layout).store.FormatFaceMaterials(), "White 7328 0.25 in");
  layout.List().GetAt(1)->GetAsPart()->LEDParams.Face.SetPlex("Lexan", "Red 2793", "red", 0.125f,
                                                              0.2f);
  EXPECT_EQ(Pass(layout).store.FormatFaceMaterials(),
            "\"A\": White 7328 0.25 in, \"B\": Red 2793 0.125 in");
}

TEST_F(LEDStatsQueryTest, UserTextsAreStoredAndCountedUnchanged) {
  const ModuleFields quoted{"O'Neil-5", 1};
  Layout layout;
  layout.AddLetter("x'); DROP TABLE Objects; --", 0, 0, {4}, &quoted);
  layout.AddLetter("B", 2, 0, {2}, &kP1);
  // A letter without a module: the empty part number is an item of its own.
  layout.AddLetter("N", 4, 0, {}, nullptr);
  Pass pass(layout);
  EXPECT_EQ(pass.store.FormatModuleCounts(), "6 pcs: (4) O'Neil-5, (2) P-1, (0) ");
  EXPECT_EQ(pass.store.GetPartNumberModuleCount("O'Neil-5"), 4);
  EXPECT_FLOAT_EQ(pass.store.GetPartNumberWatts("O'Neil-5"), 4.0f);
  const auto groups = pass.store.GetCanDepthGroups();
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_STREQ(groups[0].Names, "x'); DROP TABLE Objects; --");
}

TEST_F(LEDStatsQueryTest, PowerSuppliesPerPartNumber) {
  Layout layout;
  layout.AddLetter("A", 0, 0, {3}, &kP1);
  layout.AddPowerSupply("PS-60", 60, 37.9f, 12);
  layout.AddPowerSupply("PS-100", 100, 10, 4);
  layout.AddPowerSupply("PS-60", 60, 20, 5);
  layout.AddPowerSupply("PS-off", 0, 20, 5);  // no watts: not a power supply
  Pass pass(layout);
  EXPECT_EQ(pass.store.FormatPowerSupplyCounts(), "3 pcs: (2) PS-60, (1) PS-100");

  Layout one;
  one.AddPowerSupply("PS-60", 60, 1, 1);
  Pass onePass(one);
  EXPECT_EQ(onePass.store.FormatPowerSupplyCounts(), "(1) PS-60");
}

TEST_F(LEDStatsQueryTest, DatabaseFileIsRebuiltAtEveryPassAndKept) {
  const std::string marker = GetDataFilePath("sql-file.dat");
  const std::string db = GetDataFilePath("ledquery.db");
  std::ofstream(marker) << "1";
  Layout layout;
  layout.AddLetter("A", 0, 0, {3}, &kP1);
  layout.AddLetter("B", 2, 0, {1}, &kP1);
  layout.AddLetter("C", 4, 0, {2}, &kP2);
  layout.AddPowerSupply("PS-60", 60, 37.9f, 12);
  for (int passes = 0; passes < 2; ++passes) {
    Pass pass(layout);
    EXPECT_EQ(CLEDStatsQuery::GetDatabasePath(), db);
  }
  ASSERT_TRUE(std::filesystem::exists(db));
  EXPECT_EQ(RunShell("sqlite3 '" + db + "' 'SELECT count(*) FROM Objects'"), "3\n");
  // The attached watts are cut to a whole number (which the REAL column
  // holds as 37.0).
  EXPECT_EQ(RunShell("sqlite3 '" + db + "' 'SELECT AttachedModuleWatts FROM PowerSupplies'"),
            "37.0\n");
  std::remove(marker.c_str());
  EXPECT_EQ(CLEDStatsQuery::GetDatabasePath(), ":memory:");
  std::remove(db.c_str());
}

}  // namespace
