// The legacy module files: their record lines by version (fields after the
// version keep their defaults, fields the line lacks read as 0, a lone "_"
// name refused, "_" read as a blank, a square module made 0.0001 longer,
// empty fields dropped), a record written and read back, the text reader's
// refusal of what is no module file, and the conversion of enciphered
// fixtures: a wrong password and a brand without one skip their files with
// their names in the message, add no rows and leave no file behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "core/crypt/FileCrypt.h"
#include "led/database/LEDModules.h"
#include "led/modules/LEDModule.h"
#include "led/modules/ModuleTexts.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/OwnDataFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPassword = "Legacy-Test-Pw17";

// The 25 fields of version 15, numbered 1..25 in their values.
constexpr const char* kFullLine =
    "|Acme_|Alpha_|A-1_|1.5|3|0.5|4|2.5|7|255|1.25|12|13|14|15|16|17|18|19|20|6|21|22|23|24";

bool Read(CLEDModule& m, const std::string& line, int version) {
  std::istringstream in(line + "\n");
  return m.ReadDATRecord(in, version);
}

TEST(LegacyModuleRecordTest, FieldsFollowTheVersion) {
  CLEDModule v2;
  ASSERT_TRUE(Read(v2, kFullLine, 2));
  EXPECT_STREQ(v2.Brand, "Acme");
  EXPECT_STREQ(v2.Module_Name, "Alpha");
  EXPECT_STREQ(v2.Part_Number, "A-1");
  EXPECT_FLOAT_EQ(v2.Width, 1.5f);
  EXPECT_FLOAT_EQ(v2.Length, 3.f);
  EXPECT_FLOAT_EQ(v2.Gap, 2.5f);
  EXPECT_EQ(v2.flags, 7u);
  EXPECT_EQ(v2.Color, 0xFFFFFFu) << "Color comes with version 3";
  EXPECT_FLOAT_EQ(v2.Watts, 0.f);
  EXPECT_FLOAT_EQ(v2.Middle_Gap, 2.0f);
  EXPECT_FLOAT_EQ(v2.End_Gap, 3.0f);
  EXPECT_EQ(v2.LEDs, 1) << "raised to 1";

  CLEDModule v15;
  ASSERT_TRUE(Read(v15, kFullLine, 15));
  EXPECT_EQ(v15.Color, 255u);
  EXPECT_FLOAT_EQ(v15.Spread_Angle, 17.f);
  EXPECT_FLOAT_EQ(v15.Max_Center_To_Center, 20.f);
  EXPECT_EQ(v15.LEDs, 6);
  EXPECT_FLOAT_EQ(v15.CatalogueReals[1], 23.f);
  EXPECT_EQ(v15.CatalogueValue, 24);

  // Version 15, the line ending after field 9: what it lacks reads as 0.
  CLEDModule shortLine;
  ASSERT_TRUE(Read(shortLine, "|Acme_|Alpha_|A-1_|1.5|3|0.5|4|2.5|7", 15));
  EXPECT_EQ(shortLine.Color, 0u);
  EXPECT_FLOAT_EQ(shortLine.End_Gap, 0.f);
  EXPECT_FLOAT_EQ(shortLine.Middle_Gap_Margin, 0.f);
}

TEST(LegacyModuleRecordTest, TextsGapsAndRefusals) {
  const struct {
    const char* line;
    int version;
    bool read;
    const char *name, *part;
    float width, length, depth;
  } cases[] = {
      {"|Acme_|_|A-1_|1|2|3", 15, false, "", "", 0, 0, 0},               // a lone "_"
      {"|Acme_|Big_Light_|P_1_|1|2|3", 15, true, "Big Light", "P 1", 1, 2, 3},
      {"|Acme_|Sq_|S_|2|2|1", 15, true, "Sq", "S", 2, 2.0001f, 1},       // square
      {"|Acme_|Name_|P_|1||2|3", 15, true, "Name", "P", 1, 2, 3},        // "||" moves up
      {"||Acme_|Name_|P_|1|2|3", 15, true, "Name", "P", 1, 2, 3},        // leading ones too
      {"|Acme_|Name_|P_|1|2|3", 1, false, "", "", 0, 0, 0},              // below version 2
  };
  for (const auto& c : cases) {
    CLEDModule m;
    EXPECT_EQ(Read(m, c.line, c.version), c.read) << c.line;
    if (!c.read) continue;
    EXPECT_STREQ(m.Module_Name, c.name) << c.line;
    EXPECT_STREQ(m.Part_Number, c.part) << c.line;
    EXPECT_FLOAT_EQ(m.Width, c.width) << c.line;
    EXPECT_FLOAT_EQ(m.Length, c.length) << c.line;
    EXPECT_FLOAT_EQ(m.Depth, c.depth) << c.line;
  }
}

TEST(LegacyModuleRecordTest, AWrittenRecordReadsBackTheSame) {
  CLEDModule original;
  ASSERT_TRUE(Read(original, kFullLine, 15));
  CopyStr51(original.Module_Name, "Two words");
  original.flags = 0x80000001u;  // the high bit survives "%d"
  std::ostringstream out;
  original.WriteDATRecord(out);
  EXPECT_EQ(out.str().rfind("|Acme_|Two words_|A-1_|1.500000|3.000000|", 0), 0u) << out.str();
  ASSERT_EQ(out.str().back(), '\n');
  CLEDModule again;
  std::istringstream in(out.str());
  ASSERT_TRUE(again.ReadDATRecord(in, 15));
  EXPECT_TRUE(again.IsSameModule(original));
  const float fields[][2] = {
      {again.Width, original.Width},         {again.Length, original.Length},
      {again.Depth, original.Depth},         {again.Modules_Per_Foot, original.Modules_Per_Foot},
      {again.Gap, original.Gap},             {again.Watts, original.Watts},
      {again.Middle_Gap, original.Middle_Gap}, {again.Edge_Gap, original.Edge_Gap},
      {again.Middle_Gap_Margin, original.Middle_Gap_Margin},
      {again.Edge_Gap_Margin, original.Edge_Gap_Margin}, {again.End_Gap, original.End_Gap},
      {again.Spread_Angle, original.Spread_Angle}, {again.Pair_Gap, original.Pair_Gap},
      {again.Min_Center_To_Center, original.Min_Center_To_Center},
      {again.Max_Center_To_Center, original.Max_Center_To_Center},
      {again.Output_Lumens, original.Output_Lumens},
      {again.CatalogueReals[0], original.CatalogueReals[0]},
      {again.CatalogueReals[1], original.CatalogueReals[1]},
  };
  for (const auto& f : fields) EXPECT_FLOAT_EQ(f[0], f[1]);
  EXPECT_EQ(again.flags, original.flags);
  EXPECT_EQ(again.Color, original.Color);
  EXPECT_EQ(again.LEDs, original.LEDs);
  EXPECT_EQ(again.CatalogueValue, original.CatalogueValue);
}

// The text of a version-15 file of the lines.
std::string FileText(const std::vector<std::string>& lines) {
  std::string text = "V15\n0\n" + std::to_string(lines.size()) + "\n";
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(LegacyModuleTextTest, OnlyAModuleFileAddsRows) {
  CLEDModules modules;
  // A rejected line is passed over; the count counts the modules read.
  EXPECT_TRUE(modules.ReadDATText(FileText({"|Acme_|_|X_|1", kFullLine})));
  EXPECT_EQ(modules.size(), 1u);
  const std::string notModules[] = {
      "",
      "not a module file\n",
      "V15\nabc\n1\n",
      std::string("V15\n0\n1\n|A_|B_\0|C_\n", 19),
      FileText({std::string(kFullLine) + "|1|2"}),  // 27 fields
  };
  for (const std::string& text : notModules) {
    std::string why;
    EXPECT_FALSE(modules.ReadDATText(text, &why)) << text;
    EXPECT_FALSE(why.empty());
  }
  EXPECT_EQ(modules.size(), 1u) << "a refused text adds nothing";
  // Version 0 and 1 files hold no modules.
  EXPECT_TRUE(modules.ReadDATText("V1\n0\n" + std::string(kFullLine) + "\n"));
  EXPECT_EQ(modules.size(), 1u);
}

class LegacyModuleConversionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    folder_ = std::make_unique<OwnDataFolderScope>("legacy-modules");
    data_ = folder_->Path();
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    GetLEDModules().clear();
  }
  void TearDown() override {
    MessageBoxScript::Clear();
    GetLEDModules().clear();
    folder_.reset();
    CurrentSettingsStore = saved_;
  }
  // The text enciphered with the password into "LED\MOD\<code>.DAT".
  void WriteDAT(const char* code, std::string text, const char* password) {
    CFileCrypt::CryptBufferRC4(reinterpret_cast<std::uint8_t*>(text.data()), text.size(),
                               password, true);
    fs::create_directories(data_ / "LED" / "MOD");
    std::ofstream(data_ / "LED" / "MOD" / (std::string(code) + ".DAT"), std::ios::binary) << text;
  }
  std::set<std::string> Files() const {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(data_))
      if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), data_).string());
    return files;
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::unique_ptr<OwnDataFolderScope> folder_;
  fs::path data_;
};

TEST_F(LegacyModuleConversionTest, AWrongOrMissingPasswordSkipsTheFileAndNamesIt) {
  EXPECT_EQ(CLEDModules::GetBrandDATPath("nosuchbrand"), "");
  EXPECT_EQ(fs::path(CLEDModules::GetBrandDATPath("signled")).filename(), "SIGNLED.DAT");
  WriteDAT("SIGNLED",
           FileText({"|SIGNLED_|Alpha_|A-1_|1|2|0.5", "|SIGNLED_|Beta_|B-1_|1|3|0.5"}), kPassword);
  WriteDAT("XYZ", FileText({"|XYZ_|Gamma_|G-1_|1|2|0.5"}), "another password");
  WriteDAT("UNIVERSAL", FileText({"|UNIVERSAL_|Delta_|D-1_|1|2|0.5"}), kPassword);
  store_.SetString("LEDModules.DATPassword.SIGNLED", kPassword);
  store_.SetString("LEDModules.DATPassword.XYZ", kPassword);
  const std::set<std::string> before = Files();

  EXPECT_EQ(GetLEDModules().ConvertDATFiles(), 1);
  ASSERT_EQ(GetLEDModules().size(), 2u) << "only the file that deciphered adds rows";
  EXPECT_STREQ(GetLEDModules()[1].Module_Name, "Beta");
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  const std::string message = MessageBoxScript::Shown()[0].text;
  EXPECT_NE(message.find("1 files converted to XML at"), std::string::npos) << message;
  EXPECT_NE(message.find("UNIVERSAL"), std::string::npos) << "no password: named";
  EXPECT_NE(message.find("XYZ.DAT"), std::string::npos) << "the wrong password: named";
  EXPECT_EQ(message.find(kPassword), std::string::npos);

  // Only the converted supplier file (and the last used settings' logs) is
  // new: no deciphered text is left anywhere in the data folder.
  std::set<std::string> added;
  for (const std::string& file : Files())
    if (!before.count(file) && fs::path(file).extension() != ".log") added.insert(file);
  EXPECT_EQ(added, std::set<std::string>{"CONVERT_LED/Modules/SIGNLED.xml"});
  std::ifstream converted(data_ / "CONVERT_LED" / "Modules" / "SIGNLED.xml");
  std::stringstream xml;
  xml << converted.rdbuf();
  EXPECT_NE(xml.str().find("Alpha"), std::string::npos);

  // A default password reaches the brand without its own.
  MessageBoxScript::Clear();
  store_.SetString("LEDModules.DATPassword", kPassword);
  EXPECT_EQ(GetLEDModules().ConvertDATFiles(), 2);
  EXPECT_EQ(GetLEDModules().size(), 3u);
}

}  // namespace
