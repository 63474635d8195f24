// Placed power supplies in XML layouts: every field of two supplies (one in
// millimetres) kept by a save and a reload, and an older file without the
// voltage and sort attributes taking them from the power-supply database.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "led/powersupplies/LEDPowerSupply.h"
#include "led/powersupplies/LEDPowerSupplyDB.h"
#include "led/powersupplies/PowerSupplyUpdate.h"
#include "tests/editor/BareLayoutEditor.h"

namespace fs = std::filesystem;

namespace {

// Graphics are found again by name after a reload, so no test relies on a pointer taken before the
// file was read.
class PowerSupplyXMLTest : public BareLayoutEditorTest {
 protected:
  CGraphic* Place(const CLEDPowerSupply& record, const char* name) {
    CGraphic* g = CreatePowerSupplyGraphic(editor, record, nullptr);
    if (g) g->SetName(name);
    return g;
  }
  // Null covers both a missing graphic and one whose supply is not set, so tests assert on the
  // result before reading fields after a load.
  CGraphic* Supply(const char* name) {
    CGraphic* g = Find(name);
    return g && g->LEDParams.PowerSupply.IsSet() ? g : nullptr;
  }
  // The shared dimensions 1.5, 7.5 and 2.25 are exact in binary; only name, part number, voltage
  // and sort differ between records.
  static CLEDPowerSupply Record(const char* name, const char* part, float volts, const char* sort) {
    CLEDPowerSupply r;
    r.SetBrand("Generic");
    r.SetMaker("Maker");
    r.SetName(name);
    r.SetPartNumber(part);
    r.SetSort(sort);
    r.Watts = 60;
    r.Margin = 9;
    r.Short_Dimension = 1.5f;
    r.Long_Dimension = 7.5f;
    r.Height = 2.25f;
    r.Voltage = volts;
    return r;
  }
  // A file that cannot be opened gives an empty string, not an error.
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

}  // namespace

TEST_F(PowerSupplyXMLTest, EveryFieldSurvivesASaveAndReload) {
  CLEDPowerSupply inches = Record("PS 60", "P-60", 12, "03");
  CLEDPowerSupply metric = Record("PS 24", "P-24", 24, "07");
  metric.SetMM("mm");
  // 40 mm is about 1.5748 inches, which has no exact float, so the exact comparison after the
  // reload also tests that the file keeps enough digits.
  metric.Short_Dimension = 40 / 25.4f;
  ASSERT_NE(Place(inches, "inches"), nullptr);
  ASSERT_NE(Place(metric, "metric"), nullptr);
  // A graphic after a supply is read with no supply of its own.
  ASSERT_NE(Square("plain"), nullptr);
  // Figures the supplies carry besides their specification.
  Supply("metric")->LEDParams.PowerSupply.Load = 12.5f;
  Supply("metric")->LEDParams.PowerSupply.ModuleCount = 5;
  Supply("metric")->LEDParams.PowerSupply.PlacementIndex = 2;
  // The flag is added with OR so that any flags set at placement stay and are compared too.
  Supply("metric")->LEDParams.PowerSupply.Flags |= PSF_FIXED_LOAD;
  // Copies by value, taken before the reload, keep the expected figures independent of the
  // editor's graphics.
  const CLEDPowerSupply before[2] = {Supply("inches")->LEDParams.PowerSupply,
                                     Supply("metric")->LEDParams.PowerSupply};
  SaveAndReload(Format::Xml, "supplies");
  // With --noout xmllint prints only errors, and its exit status is 0 when the file parses as
  // well-formed XML. The tool must be on the PATH.
  const std::string command = "xmllint --noout '" + Path("supplies.lm") + "' 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  const char* names[2] = {"inches", "metric"};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(names[i]);
    // A failed assertion here ends the whole test, not just this pass of the loop.
    ASSERT_NE(Supply(names[i]), nullptr);
    const CLEDPowerSupply& a = before[i];
    const CLEDPowerSupply& b = Supply(names[i])->LEDParams.PowerSupply;
    EXPECT_EQ(a.MMText(), b.MMText());
    EXPECT_EQ(a.BrandText(), b.BrandText());
    EXPECT_EQ(a.MakerText(), b.MakerText());
    EXPECT_EQ(a.NameText(), b.NameText());
    EXPECT_EQ(a.PartNumberText(), b.PartNumberText());
    EXPECT_EQ(a.SortText(), b.SortText());
    EXPECT_EQ(a.Watts, b.Watts);
    EXPECT_EQ(a.Margin, b.Margin);
    EXPECT_EQ(a.Short_Dimension, b.Short_Dimension);
    EXPECT_EQ(a.Long_Dimension, b.Long_Dimension);
    EXPECT_EQ(a.Height, b.Height);
    EXPECT_EQ(a.Voltage, b.Voltage);
    EXPECT_EQ(a.Link, b.Link);
    EXPECT_EQ(a.Flags, b.Flags);
    EXPECT_EQ(a.PlacementIndex, b.PlacementIndex);
    EXPECT_EQ(a.ModuleCount, b.ModuleCount);
  }
  EXPECT_EQ(Supply("metric")->LEDParams.PowerSupply.Load, 12.5f);
  ASSERT_NE(Find("plain"), nullptr);
  const CLEDPowerSupply& none = Find("plain")->LEDParams.PowerSupply;
  EXPECT_FALSE(none.IsSet());
  EXPECT_EQ(none.NameText(), "");
  EXPECT_EQ(none.Voltage, 0);
  EXPECT_FALSE(none.Link.IsSet());
}

TEST_F(PowerSupplyXMLTest, AnOlderFileTakesVoltageAndSortFromTheDatabase) {
  // A database of its own with one record of the supply's part number.
  const char* saved = std::getenv("LUMAFORM_DATA");
  // Copied into a string because the setenv below may invalidate the pointer that getenv returned.
  const std::string savedData = saved ? saved : "";
  const fs::path data = folder / "data";
  fs::create_directories(data / "LED" / "PS");
  {
    // The inner scope closes the stream, so the records are on disk before the database reads the
    // folder.
    std::ofstream out(data / "LED" / "PS" / "GENERIC.xml");
    out << "<power_supplies><power_supply MM=\"\" Name=\"Other name\" Part_Number=\"P-60\" "
           "Brand=\"Generic\" Maker=\"Maker\" Watts=\"60\" Margin=\"9\" Short_Dimension=\"1.5\" "
           "Long_Dimension=\"7.5\" Height=\"2\" Voltage=\"24.000000\" Sort=\"05\"/>"
           "<power_supply MM=\"\" Name=\"PS 12\" Part_Number=\"\" Brand=\"Generic\" "
           "Maker=\"Maker\" Watts=\"60\" Margin=\"9\" Short_Dimension=\"1.5\" "
           "Long_Dimension=\"7.5\" Height=\"2\" Voltage=\"12.000000\" Sort=\"06\"/>"
           "</power_supplies>";
  }
  // The variable has to point at the test folder before the database is cleared and reloaded.
  setenv("LUMAFORM_DATA", data.c_str(), 1);
  GetLEDPowerSupplyDB().Clear();
  ASSERT_GT(GetLEDPowerSupplyDB().ReloadFromFolder(), 0);

  // All three records start with 0 volts and an empty sort. "by part" shares only P-60 with its
  // database record, whose name differs; "by name" has no part number, so "PS 12" must match;
  // "unknown" matches neither.
  ASSERT_NE(Place(Record("PS 60", "P-60", 0, ""), "by part"), nullptr);
  ASSERT_NE(Place(Record("PS 12", "", 0, ""), "by name"), nullptr);
  ASSERT_NE(Place(Record("Unknown", "U-1", 0, ""), "unknown"), nullptr);
  SaveAndReload(Format::Xml, "current");
  // The older form: the same file without the two attributes.
  const std::string text = Read(Path("current.lm"));
  // The value pattern stops at the closing quote and accepts an empty value, so sort="" is removed
  // as well, together with the space before it.
  const std::string older =
      std::regex_replace(text, std::regex(" (voltage|sort)=\"[^\"]*\""), std::string());
  // If the saved file had neither attribute, or could not be read, the texts would be equal and
  // the test stops here.
  ASSERT_NE(older, text);
  {
    std::ofstream out(Path("older.lm"), std::ios::binary);
    out << older;
  }
  const std::string command = "xmllint --noout '" + Path("older.lm") + "' 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  // Emptied first, so the graphics found below can only come from the older file.
  editor.DeleteAllData();
  {
    CLayoutFile7XML file(&editor);
    file.Open(Path("older.lm"), DBFILE::readExisting, &editor);
    ASSERT_TRUE(file.IsOpen());
    ASSERT_EQ(file.DBF_ReadHeader(), 1);
    ASSERT_EQ(file.Load(&editor, Path("older.lm")), 1);
    file.Close();
  }
  ASSERT_NE(Supply("by part"), nullptr);
  EXPECT_EQ(Supply("by part")->LEDParams.PowerSupply.Voltage, 24.0f);
  EXPECT_EQ(Supply("by part")->LEDParams.PowerSupply.SortText(), "05");
  EXPECT_EQ(Supply("by name")->LEDParams.PowerSupply.Voltage, 12.0f);
  EXPECT_EQ(Supply("by name")->LEDParams.PowerSupply.SortText(), "06");
  // Without a matching record the supply still loads, keeping zero volts and an empty sort.
  EXPECT_EQ(Supply("unknown")->LEDParams.PowerSupply.Voltage, 0.0f);
  EXPECT_EQ(Supply("unknown")->LEDParams.PowerSupply.SortText(), "");

  setenv("LUMAFORM_DATA", savedData.c_str(), 1);
  // The database is shared, so this test's records are dropped before other tests use it.
  GetLEDPowerSupplyDB().Clear();
}
