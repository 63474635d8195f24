// The power-supply database over a data folder of its own: brand files
// found by name, the supplier table's codes and the "GE" exception, the
// brand look-up with its "Generic" fall-back, prices, ordering, saving, and
// the default data set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "led/powersupplies/LEDPowerSupplyDB.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string, so a
// search in it fails as an ordinary expectation.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// The folders are made first because ofstream does not create them. The unnamed stream closes at
// the end of its statement, so the text is on disk before the next step reads it.
void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// std::to_string writes six decimals, so 12 becomes "12.000000". Name and brand go in unescaped
// and must hold no quote, ampersand or angle bracket.
std::string Supply(const std::string& name, const std::string& brand, float voltage = 12) {
  return "<power_supply Name=\"" + name + "\" Brand=\"" + brand + "\" Watts=\"60\" Voltage=\"" +
         std::to_string(voltage) + "\"/>\n";
}

std::string Supplies(const std::string& rows) {
  return "<power_supplies>\n" + rows + "</power_supplies>\n";
}

std::vector<std::string> BrandNames(CLEDPowerSupplyDB& db) {
  std::vector<std::string> names;
  for (int i = 0; i < db.GetBrandCount(); ++i) names.push_back(db.GetBrand(i)->GetName());
  return names;
}

// Gives each test an empty folder named after it and a database not loaded yet. GoogleTest
// constructs db_ before SetUp runs, so the new data folder counts only for what the database looks
// up later, from within the test body.
class LEDPowerSupplyDBTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The variable must be set before the tests run, as a string is built from the result. The
    // copy is needed because setenv below may overwrite the text getenv points to.
    saved_ = std::getenv("LUMAFORM_DATA");
    data_ = fs::path(saved_) / "psdb" / info->name();
    // TearDown leaves the folder in place, so files from an earlier run are removed here; they
    // would change the brand counts.
    fs::remove_all(data_);
    fs::create_directories(data_);
    setenv("LUMAFORM_DATA", data_.c_str(), 1);
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
  }
  // Without restoring the variable the next test would nest its folder in this one, as in
  // psdb/FirstTest/psdb/SecondTest.
  void TearDown() override {
    setenv("LUMAFORM_DATA", saved_.c_str(), 1);
    MessageBoxScript::Clear();
  }
  fs::path PS() const { return data_ / "LED" / "PS"; }

  fs::path data_;
  std::string saved_;
  CLEDPowerSupplyDB db_;
};

TEST_F(LEDPowerSupplyDBTest, FolderBrandsAndFileNames) {
  // No files: the database keeps what it had.
  EXPECT_EQ(db_.ReloadFromFolder(), 0);
  // By byte value upper-case letters come before lower-case ones, so the file names order as
  // GENERIC, UNIVERSAL, ge and this brand is expected last.
  Write(PS() / "ge.xml", Supplies(Supply("GE-60", "GE Lighting Solutions")));
  Write(PS() / "GENERIC.xml", Supplies(Supply("G-60", "Generic")));
  Write(PS() / "UNIVERSAL.xml", Supplies(Supply("U-60", "UNIVERSAL")));
  // The file's name is no known brand: EnsureLoaded leaves it out of its 3, while LoadAllBrands
  // below reads it and reaches 4.
  Write(PS() / "nobody.xml", Supplies(Supply("N-60", "nobody")));
  Write(PS() / "notes.txt", "not a brand file");
  Write(PS() / "Pricing" / "GENERIC.xml",
        "<power_supply_pricing><power_supply_price Name=\"G-60\" Price=\"12.5\"/>"
        "</power_supply_pricing>");
  ASSERT_EQ(db_.EnsureLoaded(), 3);
  // In name order, whatever order the system lists them in.
  EXPECT_EQ(BrandNames(db_),
            (std::vector<std::string>{"Generic", "UNIVERSAL", "GE Lighting Solutions"}));
  EXPECT_FLOAT_EQ(db_.FindBrand("Generic")->at(0).Price, 12.5f);

  CLEDPowerSupplyBrand* ge = db_.FindBrand("GE Lighting Solutions");
  ASSERT_NE(ge, nullptr);
  EXPECT_EQ(ge->at(0).NameText(), "GE-60");
  // With the lower-case file gone, the GE.xml expected below can only come from the save. This
  // brand uses two codes: GE for its brand file and GELIGHTING for its pricing file.
  fs::remove(PS() / "ge.xml");
  EXPECT_EQ(ge->SaveXML(), 1);
  EXPECT_TRUE(fs::exists(PS() / "GE.xml"));
  EXPECT_TRUE(fs::exists(PS() / "Pricing" / "GELIGHTING.xml"));
  EXPECT_NE(Read(data_ / "logs" / "write-ps.log").find("SaveXML(): GE Lighting Solutions"),
            std::string::npos);

  // Every brand in one list, priced from the generic pricing file.
  CLEDPowerSupplyBrand all;
  EXPECT_EQ(all.LoadAllBrands(), 4);
  EXPECT_EQ(all.FindByName("N-60")->NameText(), "N-60") << "every file, of a known brand or not";
  EXPECT_FLOAT_EQ(all.FindByName("G-60")->Price, 12.5f);
  EXPECT_NE(Read(data_ / "logs" / "load-ps-array.log").find("---\nGE\n"), std::string::npos);

  // Once files are gone the old lists stay.
  for (const char* name : {"GE.xml", "GENERIC.xml", "UNIVERSAL.xml", "nobody.xml"})
    fs::remove(PS() / name);
  // The result is the number of brands held, not of files read: 3 kept lists here, and 0 at the
  // start of the test when there was nothing to keep.
  EXPECT_EQ(db_.ReloadFromFolder(), 3);
  EXPECT_EQ(db_.GetPricingPath("Generic"), (PS() / "Pricing" / "GENERIC.xml").string());
  // The path look-up takes the brand name with its exact letter case and gives an empty path
  // otherwise. ReadPricingText below does find UNIVERSAL.xml from "universal", and gives an empty
  // text for an unknown code.
  EXPECT_EQ(db_.GetPricingPath("generic"), "");
  Write(PS() / "Pricing" / "UNIVERSAL.xml", "<power_supply_pricing/>");
  EXPECT_EQ(db_.ReadPricingText("universal"), "<power_supply_pricing/>");
  EXPECT_EQ(db_.ReadPricingText("NOCODE"), "");
}

TEST_F(LEDPowerSupplyDBTest, BrandLookUpAndPrices) {
  Write(PS() / "UNIVERSAL.xml", Supplies(Supply("U-60", "UNIVERSAL")));
  // Neither generic.xml nor Pricing/Generic.xml is in upper case, yet both must be found, and the
  // save at the end must go to the existing Generic.xml.
  Write(PS() / "generic.xml", Supplies(Supply("PS-60", "Generic") + Supply("PS-100", "Generic")));
  Write(PS() / "Pricing" / "Generic.xml",
        "<power_supply_pricing><power_supply_price Name=\"PS-60\" Price=\"30\"/>"
        "</power_supply_pricing>");
  CLEDPowerSupply record;
  record.Init();
  record.SetName("PS-60");
  record.SetBrand("Some Unknown Brand");
  // The look-up loads the database on first use.
  EXPECT_FLOAT_EQ(db_.GetPrice(record), 30);
  EXPECT_EQ(db_.FindBrand("Some Unknown Brand")->GetName(), "Generic");
  EXPECT_EQ(db_.FindBrand("XYZ"), nullptr) << "a known brand without a list has none";
  record.SetName("ps-60");
  // A price of 0 means that none was found; there is no separate error result.
  EXPECT_FLOAT_EQ(db_.GetPrice(record), 0) << "names are compared exactly";

  record.SetName("PS-100");
  // SetPrice changes the list held in memory, not the record passed in. FillMissingPrice then
  // copies 44 from that list, but only into a record whose price is 0.
  EXPECT_TRUE(db_.SetPrice(record, 44));
  record.Price = 0;
  db_.FillMissingPrice(record);
  EXPECT_FLOAT_EQ(record.Price, 44);
  record.Price = 1;
  db_.FillMissingPrice(record);
  EXPECT_FLOAT_EQ(record.Price, 1) << "a record's own price stays";

  CLEDPowerSupplyBrand copy;
  EXPECT_EQ(db_.CopyBrand("UNIVERSAL", copy), 1);
  EXPECT_EQ(copy[0].NameText(), "U-60");
  // PS-100 had no row in the pricing file, so the save has to write the price set in memory as a
  // new row.
  db_.SaveAllPricing();
  EXPECT_NE(Read(PS() / "Pricing" / "Generic.xml").find("Name=\"PS-100\" Price=\"44.000000\""),
            std::string::npos);
}

TEST_F(LEDPowerSupplyDBTest, OrderingOfABrandList) {
  CLEDPowerSupplyBrand list;
  list.SetName("Generic");
  for (int k = 0; k < 12; ++k) {
    CLEDPowerSupply s;
    s.Init();
    s.SetName("PS-" + std::to_string(k));
    // Odd numbers get 12 V and even ones 24 V, six of each, so the sort has to bring PS-1, PS-3
    // and the other odd ones to the front.
    s.Voltage = k % 2 ? 12.0f : 24.0f;
    list.Add(s);
  }
  // Three moves that must do nothing: the first entry up, the last one down, and index 12, one
  // past the end.
  list.MoveUp(0);
  list.MoveDown(11);
  list.MoveUp(12);
  EXPECT_EQ(list.front().NameText(), "PS-0");
  EXPECT_EQ(list.back().NameText(), "PS-11");
  list.MoveDown(0);
  EXPECT_EQ(list[1].NameText(), "PS-0");
  list.SortByVoltage();
  for (std::size_t k = 0; k < list.size(); ++k) {
    char key[8];
    // Sorting by voltage also renumbers the sort keys from "01" to "12". The leading zero matters
    // because keys compare as text, where "10" would come before "2".
    std::snprintf(key, sizeof key, "%02d", static_cast<int>(k + 1));
    EXPECT_EQ(list[k].SortText(), key);
    EXPECT_FLOAT_EQ(list[k].Voltage, k < 6 ? 12.0f : 24.0f);
  }
  list[0].SetSort("b");
  list[1].SetSort("A");
  list.resize(2);
  list.SortBySortKey();
  EXPECT_EQ(list[0].SortText(), "A");

  CLEDPowerSupply replacement = list[1];
  replacement.Watts = 150;
  // The name decides: a name already in the list has its record overwritten in place, and a new
  // name is appended.
  list.AddOrUpdate(replacement);
  EXPECT_EQ(list.size(), 2u);
  EXPECT_FLOAT_EQ(list.FindByName(replacement.NameText())->Watts, 150);
  replacement.SetName("New");
  list.AddOrUpdate(replacement);
  EXPECT_EQ(list.size(), 3u);
  // The brand was never set, so the parentheses are empty. The text has to match the list text
  // built from name, watts and brand.
  EXPECT_EQ(list.FindByListText("New, 150w ()"), &list[2]);
  EXPECT_FALSE(list.SetPrice("Missing", 1));
  list.RemoveAt(2);
  EXPECT_EQ(list.FindByName("New"), nullptr);
}

TEST_F(LEDPowerSupplyDBTest, TheDefaultDataSetGivesSuppliesToAssign) {
  const fs::path defaults = fs::path(FixturesFolder()) / ".." / ".." / "data" / "LED" / "PS";
  // copy_file does not create folders, so both levels must exist first. Working on copies keeps
  // the default data untouched.
  fs::create_directories(PS() / "Pricing");
  fs::copy_file(defaults / "GENERIC.xml", PS() / "GENERIC.xml");
  fs::copy_file(defaults / "Pricing" / "GENERIC.xml", PS() / "Pricing" / "GENERIC.xml");
  // Checked with ASSERT because the next line dereferences the brand without a null test.
  ASSERT_EQ(db_.ReloadFromFolder(), 1);
  const CLEDPowerSupplyBrand& generic = *db_.FindBrand("Generic");
  ASSERT_GE(generic.size(), 4u);
  ASSERT_LE(generic.size(), 6u);
  for (const CLEDPowerSupply& s : generic) {
    SCOPED_TRACE(s.NameText());
    EXPECT_EQ(s.BrandText(), "Generic");
    EXPECT_TRUE(s.Voltage == 12 || s.Voltage == 24);
    EXPECT_GT(s.Price, 0);
    // The margin must be 10 to 20 percent of the watts, so 6 to 12 W for a 60 W supply. The 0.001
    // allows for float rounding at the limits.
    EXPECT_GE(s.Margin, 0.1f * s.Watts - 1e-3f);
    EXPECT_LE(s.Margin, 0.2f * s.Watts + 1e-3f);
    EXPECT_FALSE(s.IsOverloaded()) << "a fresh supply has no load";
    EXPECT_GE(s.Short_Dimension, 1.2f);
    EXPECT_LE(s.Long_Dimension, 11.8f);
  }
}

}  // namespace
