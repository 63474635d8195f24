// The power-supply record: its binary forms against the fixtures of
// tests/fixtures/led/records (versions 1 to 4), the text widths, the list
// texts, the load tests, the copy, and the brand and pricing files.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/files/BinFile.h"
#include "led/powersupplies/LEDPowerSupply.h"
#include "led/powersupplies/PowerSupplyLabels.h"
#include "tests/support/FileBytes.h"

namespace {

std::string Fixture(const std::string& name) { return ReadFixture("led/records/" + name); }

// Returns the bytes left after one record, so 0 means that the reader took exactly the size of its
// version. The caller's record is filled in place, which lets a test see the fields that the
// reader leaves alone.
std::int64_t ReadFrom(const std::string& bytes, CLEDPowerSupply& s) {
  auto file = CBinFile::Open(WriteTemp("ps-in.bin", bytes), 0);
  s.Read(*file);
  const std::int64_t left = file->Remaining();
  CBinFile::Close(file);
  return left;
}

// The file is closed before it is read back, so that buffered bytes are on disk. The check is an
// EXPECT because GoogleTest's ASSERT macros cannot be used in a function that returns a value.
std::string Written(const CLEDPowerSupply& s) {
  const std::string path = TempPath("ps-out.bin");
  auto file = CBinFile::Open(path, CBinFile::kOpenCreate);
  EXPECT_TRUE(s.Write(*file));
  CBinFile::Close(file);
  return ReadBytes(path);
}

TEST(LEDPowerSupplyTest, BinaryFormsOfEveryVersion) {
  // The sizes follow the added fields: version 3 adds 8 bytes for Link (122 to 130), and version 4
  // adds 9 (130 to 139), 4 for Voltage and 5 for Sort with its terminator.
  struct Case {
    const char* fixture;
    std::size_t size;
    bool link;     // from version 3
    bool voltage;  // Voltage and Sort from version 4
  } cases[] = {
      {"power-supply-v1.bin", 118, false, false},
      {"power-supply-v2.bin", 122, false, false},
      {"power-supply-v3.bin", 130, true, false},
      {"power-supply-v4.bin", 139, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    const std::string bytes = Fixture(c.fixture);
    ASSERT_EQ(bytes.size(), c.size);
    // Fields the version lacks, and those never in the record, stay.
    CLEDPowerSupply s;
    s.Init();
    // These values differ from the ones in the fixtures (Link 0x1234, Voltage 12, Sort "S1"), so a
    // field that was read can be told from one left alone.
    s.Link = {9, 9};
    s.Voltage = 5;
    s.SetSort("ZZ");
    s.SetMM("MM");
    s.SetPartNumber("P-1");
    s.Price = 3.5f;
    s.Number = 11;
    s.Color = 0x010203;
    EXPECT_EQ(ReadFrom(bytes, s), 0);
    EXPECT_STREQ(s.Brand, "PowerCo") << "version 1 has Brand right after the version";
    EXPECT_STREQ(s.Maker, "Maker");
    EXPECT_STREQ(s.Name, "PS-60");
    EXPECT_FLOAT_EQ(s.Watts, 60);
    EXPECT_FLOAT_EQ(s.Margin, 0.8f);
    EXPECT_FLOAT_EQ(s.Height, 3);
    EXPECT_EQ(s.Flags, 0x2u);
    EXPECT_EQ(s.PlacementIndex, 4);
    EXPECT_FLOAT_EQ(s.Load, 42);
    EXPECT_EQ(s.ModuleCount, 7);
    // Versions 1 and 2 must leave the 9 set above. Code that reads old records therefore has to
    // initialise them first, or stale values remain.
    EXPECT_EQ(s.Link.Id1, c.link ? 0x1234u : 9u);
    EXPECT_FLOAT_EQ(s.Voltage, c.voltage ? 12.0f : 5.0f);
    EXPECT_EQ(s.SortText(), c.voltage ? "S1" : "ZZ");
    // MM, the part number, Price, Number and Color are in none of the four binary versions, so
    // they keep their values even after a version 4 read.
    EXPECT_EQ(s.MMText(), "MM");
    EXPECT_EQ(s.PartNumberText(), "P-1");
    EXPECT_FLOAT_EQ(s.Price, 3.5f);
    EXPECT_EQ(s.Number, 11);
    EXPECT_EQ(s.Color, 0x010203u);
    // Only a version 4 record comes back byte for byte. An older one grows when saved, such as
    // version 1 from 118 to 139 bytes.
    if (c.voltage) {
      EXPECT_EQ(Written(s), bytes);
    }
    EXPECT_EQ(Written(s).size(), POWERSUPPLY_BINARY_SIZE) << "always written as version 4";
  }
}

TEST(LEDPowerSupplyTest, TextsAreCutToTheirFields) {
  CLEDPowerSupply s;
  // Forty characters are more than any of these fields holds, so each setter has to cut.
  const std::string longText(40, 'x');
  s.SetName("ABCDEFGHIJKLMNOPQRSTUVWXY");  // 25 characters
  s.SetBrand(longText);
  s.SetMaker(longText);
  s.SetPartNumber(longText);
  s.SetSort(longText);
  s.SetMM(longText);
  // The name keeps 19 characters, A to S. Since look-ups compare names exactly, two names that
  // differ only after the 19th character become the same name once set.
  EXPECT_EQ(s.NameText(), "ABCDEFGHIJKLMNOPQRS");
  EXPECT_EQ(s.BrandText().size(), 29u);
  EXPECT_EQ(s.MakerText().size(), 29u);
  EXPECT_EQ(s.PartNumberText().size(), 29u);
  EXPECT_EQ(s.SortText().size(), 4u);
  EXPECT_EQ(s.MMText().size(), 2u);
}

TEST(LEDPowerSupplyTest, ListTextsAndLoad) {
  CLEDPowerSupply s;
  s.Init();
  s.SetName("PS-60");
  s.SetBrand("Generic");
  // 59.6 must show as 60w: the watts are rounded in the texts, not cut to 59. Link, Number and
  // PlacementIndex are filled in to show that they do not appear there.
  s.Watts = 59.6f;
  s.Link = {3, 4};
  s.Number = 2;
  s.PlacementIndex = 5;
  EXPECT_EQ(s.LabelText(), "PS-60, 60w");
  EXPECT_EQ(s.ListText(), "PS-60, 60w (Generic)");
  EXPECT_EQ(s.BrandNameText(), "Generic: PS-60, 60w");

  // Usable watts are Watts less Margin. With 100 and 20 there are 80: a load of 70 plus 10 just
  // fits, while 70 plus 10.5 makes 80.5 and overloads. When nothing usable is left, as with 10
  // less 15, the supply counts as overloaded even before a load is added.
  struct Case {
    float watts, margin, load, extra;
    bool overloaded, wouldOverload;
  } cases[] = {
      {100, 0, 100, 0.5f, false, true},  // exactly full is not overloaded
      {100, 0, 100.5f, 0, true, true},
      {100, 20, 70, 10, false, false},  // the margin is kept back
      {100, 20, 70, 10.5f, false, true},
      {20, 20, 0, 0, true, true},  // no usable watts
      {0, 0, 0, 0, true, true},    // no divide by 0 anywhere
      {10, 15, 1, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.watts << " W, margin " << c.margin << ", load " << c.load);
    s.Watts = c.watts;
    s.Margin = c.margin;
    s.Load = c.load;
    EXPECT_EQ(s.IsOverloaded(), c.overloaded);
    EXPECT_EQ(s.WouldOverload(c.extra), c.wouldOverload);
    // The free function has to agree with the method in each row, so a change to the load rule
    // must reach both.
    EXPECT_EQ(IsPowerSupplyOverloaded(s), c.overloaded);
  }
}

TEST(LEDPowerSupplyTest, SetupListLabelsAndReplacing) {
  // Init is not called here, so fields not set below keep what the constructor gave them.
  auto record = [](const char* name, float watts, DWORD flags = 0) {
    CLEDPowerSupply r;
    r.SetName(name);
    r.Watts = watts;
    r.Flags = flags;
    return r;
  };
  std::vector<CLEDPowerSupply> list;
  std::vector<std::string> labels{"kept"};
  // The result is the length of the whole label list, including what was there before: 1 with no
  // supplies, then 3 after two are appended.
  EXPECT_EQ(GetPowerSupplyLabels(list, labels), 1);
  // 59.6 W rounds to 60w, so two different records give the same label. A label alone does not
  // identify a record.
  list = {record("PS 60", 60), record("PS 60", 59.6f)};
  EXPECT_EQ(GetPowerSupplyLabels(list, labels), 3);
  EXPECT_EQ(labels, (std::vector<std::string>{"kept", "PS 60, 60w", "PS 60, 60w"}));

  // The first of two equal names is replaced, stored unselected and
  // without cached bounds.
  CLEDPowerSupply entered = record("PS 60", 75, PSF_SELECTED | PSF_FIXED_LOAD);
  entered.WireBounds.right = 3;
  AddOrReplacePowerSupply(list, entered);
  // The size stays 2 because the entry is replaced where it stands. Of its two flags only the
  // selected one is dropped, and the second "PS 60" keeps its 59.6 W.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].Watts, 75);
  EXPECT_EQ(list[0].Flags, PSF_FIXED_LOAD);
  EXPECT_EQ(list[0].WireBounds.right, 0);
  EXPECT_FLOAT_EQ(list[1].Watts, 59.6f);
  // A name that differs in letter case only is appended, also unselected.
  AddOrReplacePowerSupply(list, record("ps 60", 30, PSF_SELECTED));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[2].NameText(), "ps 60");
  EXPECT_FALSE(list[2].IsSelected());
}

TEST(LEDPowerSupplyTest, ClearCopyAndSameSpecification) {
  CLEDPowerSupply s;
  s.Init();
  s.SetBrand("Generic");
  s.SetName("PS-60");
  s.Watts = 60;
  s.Price = 9;
  s.Flags = PSF_SELECTED | PSF_FIXED_LOAD;
  s.WireBounds.InitLBRT(0, 0, 2, 2);
  s.Color = 0x112233;

  CLEDPowerSupply copy;
  // The copy takes over the specification, the colour and the fixed-load flag, but not the
  // selection or the wire bounds, which belong to the source's state on screen.
  copy.CopyPowerSupplyRecord(s);
  EXPECT_FALSE(copy.IsSelected()) << "a copy of the selected supply is not selected";
  EXPECT_EQ(copy.Flags, PSF_FIXED_LOAD);
  EXPECT_EQ(copy.WireBounds, FRECT());
  EXPECT_EQ(copy.Color, 0x112233u);
  EXPECT_TRUE(copy.SameSpecification(s));

  // Name, MM, Price and the placement do not count; the catalogue does.
  copy.SetName("Other");
  copy.SetMM("MM");
  copy.Price = 1;
  copy.Load = 30;
  EXPECT_TRUE(copy.SameSpecification(s));
  // Voltage is part of the specification, so this single change makes the records differ, where
  // the new name, mark, price and load above did not.
  copy.Voltage = 24;
  EXPECT_FALSE(copy.SameSpecification(s));

  // Clear resets the numbers, the flags and the colour but leaves the texts. Reusing a record for
  // another supply takes Init, which empties the texts as well.
  s.Clear();
  EXPECT_EQ(s.NameText(), "PS-60") << "texts stay";
  EXPECT_FLOAT_EQ(s.Watts, 0);
  EXPECT_FLOAT_EQ(s.Price, 0);
  EXPECT_EQ(s.Flags, 0u);
  EXPECT_EQ(s.Color, POWERSUPPLY_COLOR);
  s.Init();
  EXPECT_EQ(s.NameText(), "");
}

std::string BrandFile(const std::string& attributes) {
  return "<power_supplies>\n<power_supply " + attributes + "/>\n</power_supplies>\n";
}

TEST(LEDPowerSupplyTest, BrandFileReading) {
  // Sizes are held in inches: 254 mm / 25.4 gives 10, and "50,8mm" gives 50.8 / 25.4 = 2 without
  // the MM mark. A comma is accepted as the decimal sign, and an absent attribute reads as 0 or as
  // an empty text.
  struct Case {
    const char* name;
    std::string attributes;
    float shortSide, height;
  } cases[] = {
      {"millimetres by the mark", "MM=\"MM\" Short_Dimension=\"254\" Height=\"50,8\"", 10,
       50.8f / 25.4f},
      {"no height", "Short_Dimension=\"1.5\"", 1.5f, 0},
      {"millimetres in the text", "Height=\"50,8mm\"", 0, 2},
      {"both", "MM=\"MM\" Height=\"50,8mm\"", 0, 2 / 25.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CLEDPowerSupply> list;
    ASSERT_EQ(ReadPowerSupplyBrandFile(BrandFile(c.attributes), list), 1);
    EXPECT_FLOAT_EQ(list[0].Short_Dimension, c.shortSide);
    EXPECT_FLOAT_EQ(list[0].Height, c.height);
    EXPECT_FLOAT_EQ(list[0].Price, 0);
    EXPECT_EQ(list[0].NameText(), "");
  }
  // Nothing is added by what does not parse, and a parsed list appends.
  std::vector<CLEDPowerSupply> list(1);
  // An empty text, one that breaks off and one with another root element. The second already holds
  // the start of a record, yet the record in the list must stay the only one.
  for (const char* bad : {"", "<power_supplies><power_supply", "<other><power_supply/></other>"})
    EXPECT_EQ(ReadPowerSupplyBrandFile(bad, list), 0) << bad;
  EXPECT_EQ(list.size(), 1u);
}

TEST(LEDPowerSupplyTest, BrandAndPricingFilesRoundTrip) {
  std::vector<CLEDPowerSupply> list(2);
  for (CLEDPowerSupply& s : list) s.Init();
  // The name holds characters that XML reserves, so it survives only if the writer escapes them
  // and the reader turns them back. At 15 characters it is not cut.
  list[0].SetName("12V <60W> \"A&B\"");
  list[0].SetBrand("Generic");
  list[0].SetMaker("O'Maker");
  list[0].SetPartNumber("P&1");
  list[0].SetSort("01");
  list[0].Watts = 60;
  list[0].Margin = 9;
  list[0].Short_Dimension = 1.5f;
  list[0].Long_Dimension = 7.5f;
  list[0].Height = 2.2f;
  list[0].Voltage = 12;
  list[0].Price = 32.5f;
  // Read from millimetres: held in inches, written back in millimetres.
  std::vector<CLEDPowerSupply> mm;
  ASSERT_EQ(
      ReadPowerSupplyBrandFile(BrandFile("MM=\"MM\" Name=\"Metric\" Short_Dimension=\"254\""), mm),
      1);
  // The record carries its MM mark along. It is what tells the writer to turn the 10 inches back
  // into 254.
  list[1] = mm[0];
  list[1].Price = 4;

  const std::string brandText = PowerSupplyBrandFileText(list);
  EXPECT_NE(brandText.find("Short_Dimension=\"254.000000\""), std::string::npos) << brandText;
  // Searching backwards from position 0 can match only at the start, so this tests the beginning
  // of the file. A record in inches is written with an empty MM mark.
  EXPECT_EQ(brandText.rfind("<power_supplies>\n<power_supply MM=\"\" Name=", 0), 0u);
  std::vector<CLEDPowerSupply> read;
  ASSERT_EQ(ReadPowerSupplyBrandFile(brandText, read), 2);
  // Prices are attached by name to records already in the list, so the brand file has to be read
  // first.
  EXPECT_EQ(ReadPowerSupplyPricingFile(PowerSupplyPricingFileText(list), read), 2);
  for (std::size_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(read[k].SameSpecification(list[k]));
    // SameSpecification ignores the name, the mark and the price, so they are compared one by one.
    EXPECT_EQ(read[k].NameText(), list[k].NameText());
    EXPECT_EQ(read[k].MMText(), list[k].MMText());
    EXPECT_FLOAT_EQ(read[k].Price, list[k].Price);
  }
  EXPECT_FLOAT_EQ(read[1].Short_Dimension, 10);
  // Writing what was read must give the same text; otherwise sizes in millimetres would drift with
  // each load and save.
  EXPECT_EQ(PowerSupplyBrandFileText(read), brandText);

  // Prices go by the exact name, to the first record of it.
  std::vector<CLEDPowerSupply> priced(2);
  priced[0].SetName("PS");
  priced[1].SetName("PS");
  const std::string pricing =
      "<power_supply_pricing>\n<power_supply_price Name=\"ps\" Price=\"5\" />\n"
      "<power_supply_price Name=\"PS\" Price=\"7,5\" />\n"
      "<power_supply_price Name=\"None\" Price=\"1\" />\n</power_supply_pricing>\n";
  // Only one of the three rows counts. "ps" differs in letter case, "None" has no record, and "PS"
  // sets 7.5 on the first match, so the second "PS" stays at 0.
  EXPECT_EQ(ReadPowerSupplyPricingFile(pricing, priced), 1);
  EXPECT_FLOAT_EQ(priced[0].Price, 7.5f);
  EXPECT_FLOAT_EQ(priced[1].Price, 0);
}

}  // namespace
