// The edition data: the PT ratio look-ups and the merge of a second read,
// the edition paths with and without a configuration, the population
// test rows from small fixtures (bad rows
// included), and the edition files encrypted and decrypted again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "led/database/LEDDatabaseService.h"
#include "led/edition/EditionFiles.h"
#include "led/edition/PopTestData.h"
#include "led/stats/PTRatioTable.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

const std::string kFixtures = FixturesFolder() + "/led/edition";

// An edition of the name whose data files have names of their own.
class BrelleEdition : public CSolvaneConfig {
 public:
  std::string GetName() const override { return "Brelle LED"; }
};

// The data folder is a fresh test folder for the test's span.
class EditionDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* saved = std::getenv("LUMAFORM_DATA");
    saved_ = saved ? saved : "";
    data_ = FreshTestFolder("edition-data");
    setenv("LUMAFORM_DATA", data_.c_str(), 1);
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
  }
  void TearDown() override {
    SetEditionConfig(nullptr);
    MessageBoxScript::Clear();
    setenv("LUMAFORM_DATA", saved_.c_str(), 1);
  }
  fs::path data_;
  std::string saved_;
};

}  // namespace

TEST_F(EditionDataTest, PTRatioLookUpsAndASecondRead) {
  std::ifstream in(kFixtures + "/PTRatios.csv");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  CPTRatioTable table;
  table["KEPT"] = PTRatioRecord{1, 1, 0, 0, 2, 2};
  table.MergeText(text);
  ASSERT_EQ(table.size(), 4u) << "a record read before stays";
  struct Case {
    const char* part;
    float depth;
    float ratio;
  } cases[] = {
      {"M1", 30, 2.0f},          // on the line from Min to Max; Mid takes no part
      {"M1", 9.991f, 0.99955f},  // less than 0.01 below the minimum: on the line
      {"M1", 9.98f, 0},          // 0.02 below
      {"M1", 50.5f, 0},          // above the maximum
      {"M2", 30, 3.0f},          // its short Min row skipped, the next one read
      {"M3", 20, 3.0f},          // the second M3 replaced the first at its Max row
      {"NONE", 30, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.part) + " " + std::to_string(c.depth));
    EXPECT_NEAR(table.Lookup(c.part, c.depth, nullptr, nullptr), c.ratio, 1e-4);
  }
  float low = -1, high = -1;
  EXPECT_EQ(table.Lookup("M1", 80, &low, &high), 0);
  EXPECT_EQ(low, 10);
  EXPECT_EQ(high, 50);
  EXPECT_TRUE(fs::exists(data_ / "logs" / "pt-ratios.log")) << "the skipped row is logged";
}

TEST_F(EditionDataTest, PathsFollowTheCurrentEdition) {
  ASSERT_EQ(GetEditionConfig(), nullptr);
  EXPECT_EQ(fs::path(GetEditionDataFolder()).filename(), "NA");
  EXPECT_EQ(GetEditionFileTable()[3].second, "solvane-title-block.lm");

  SetEditionConfig(std::make_unique<BrelleEdition>());
  EXPECT_EQ(GetEditionFilePath("PTRatios.csv"), (data_ / "Brelle LED" / "PTRatios.csv").string());
  EXPECT_EQ(GetEditionServerFolder("qse\\stage\\"),
            (data_ / "qse" / "stage" / "Brelle LED").string());
  const auto table = GetEditionFileTable();
  ASSERT_EQ(table.size(), 11u);
  EXPECT_EQ(table[3].second, "Brelle-LED-Title-Block.lm");
  EXPECT_EQ(table[10].first, "qsled11.dat");
}

TEST_F(EditionDataTest, PopTestRowsFromTheSixthLine) {
  PopTestData data;
  EXPECT_TRUE(data.LoadFromCSV(kFixtures + "/PopTest.csv"));
  ASSERT_EQ(data.records.size(), 2u) << "a row without a name is passed over";
  const PopTestRecord& a = data.records[0];
  EXPECT_EQ(a.Format(),
            "PTR: A1, depth 3.500, width 10.000, height 20.000, targetCDM2 200.000, cl 1.250, "
            "rgap 0.500, f-modcount 6, f-runcount 2, f-mod/run 3, f-cdm2 180.500");
  EXPECT_EQ(a.spare, 9);
  EXPECT_EQ(data.records[1].depth, 0) << "no number reads as 0";

  const fs::path five = data_ / "five.csv";
  std::ofstream(five) << "1\n2\n3\n4\n5\n";
  EXPECT_TRUE(data.LoadFromCSV(five.string()));
  EXPECT_TRUE(data.records.empty());
  EXPECT_TRUE(data.LoadFromCSV((data_ / "missing.csv").string()));
  EXPECT_TRUE(data.records.empty());
}

TEST_F(EditionDataTest, EditionFilesComeBackByteForByte) {
  const fs::path stage = data_ / "stage", shipped = data_ / "en", plain = data_ / "plain";
  fs::create_directories(stage / "LED");
  std::ofstream(stage / "PTRatios.csv") << "Module,M1\nMin,depth,10,1\n";
  std::ofstream(stage / "LED" / "PlexFaces.xml", std::ios::binary)
      << std::string("<x>\0\xff</x>", 9);
  EXPECT_EQ(EncryptEditionFiles(stage.string(), shipped.string()), 2);
  EXPECT_TRUE(fs::exists(shipped / "qsled1.dat"));
  EXPECT_TRUE(fs::exists(shipped / "qsled10.dat"));

  MessageBoxScript::Clear();
  EXPECT_EQ(DecryptEditionFiles(shipped.string(), plain.string()), 2);
  EXPECT_EQ(ReadBytes((plain / "PTRatios.csv").string()),
            ReadBytes((stage / "PTRatios.csv").string()));
  EXPECT_EQ(ReadBytes((plain / "LED" / "PlexFaces.xml").string()),
            ReadBytes((stage / "LED" / "PlexFaces.xml").string()));
  // The nine files not staged are reported by the cipher and not written.
  EXPECT_EQ(MessageBoxScript::Shown().size(), 9u);
  EXPECT_EQ(DecryptEditionFiles(shipped.string(), plain.string()), 0) << "existing files stay";
  std::ifstream log(data_ / "logs" / "qsdec.log");
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Skipping '" + (plain / "PTRatios.csv").string() + "': exists"),
            std::string::npos);

  // A wrong password: a clear error, and the target is not written.
  MessageBoxScript::Clear();
  const fs::path target = data_ / "wrong.csv";
  EXPECT_EQ(DecryptFileWithPassword((shipped / "qsled1.dat").string(), target.string(), "wrong"),
            0);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("the password is wrong"), std::string::npos);
  EXPECT_FALSE(fs::exists(target));
  EXPECT_EQ(GetEditionFilePassword().size(), 20u);
}

TEST_F(EditionDataTest, EditionFilesStayInsideTheirFolders) {
  const fs::path stage = data_ / "stage", shipped = data_ / "en", plain = data_ / "plain";
  fs::create_directories(stage);
  fs::create_directories(plain);
  std::ofstream(stage / "a.csv") << "a";
  ASSERT_EQ(EncryptEditionFiles({{"qsled1.dat", "a.csv"}}, stage.string(), shipped.string()), 1);
  // A linked subfolder of the plain folder that points outside it.
  fs::create_directories(data_ / "elsewhere");
  fs::create_directory_symlink(data_ / "elsewhere", plain / "link");

  MessageBoxScript::Clear();
  const std::vector<std::pair<std::string, std::string>> table = {
      {"qsled1.dat", "../x"},          {"qsled1.dat", "sub/../../x"},
      {"qsled1.dat", "..\\x"},         {"qsled1.dat", (data_ / "abs").string()},
      {"qsled1.dat", "link/x"},        {"../stage/a.csv", "fromoutside"},
      {"qsled1.dat", "sub/inside.csv"}};
  EXPECT_EQ(DecryptEditionFiles(table, shipped.string(), plain.string()), 1);
  EXPECT_EQ(ReadBytes((plain / "sub" / "inside.csv").string()), "a")
      << "a name in a subfolder goes to the plain folder, not the data folder";
  for (const fs::path& outside : {data_ / "x", data_ / "sub", data_ / "abs",
                                  data_ / "elsewhere" / "x", plain / "fromoutside"})
    EXPECT_FALSE(fs::exists(outside)) << outside;
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  std::ifstream log(data_ / "logs" / "qsdec.log");
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Refusing 'qsled1.dat' -> 'sub/../../x'"), std::string::npos);
  EXPECT_NE(text.find("Refusing '../stage/a.csv' -> 'fromoutside'"), std::string::npos);

  // Encryption refuses the same names on both sides.
  MessageBoxScript::Clear();
  EXPECT_EQ(EncryptEditionFiles({{"../out.dat", "a.csv"}, {"qsled2.dat", "../stage/a.csv"}},
                                stage.string(), shipped.string()),
            0);
  EXPECT_FALSE(fs::exists(data_ / "out.dat"));
  EXPECT_FALSE(fs::exists(shipped / "qsled2.dat"));
}
