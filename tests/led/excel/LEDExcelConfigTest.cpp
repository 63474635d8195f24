// The LED report workbook's configuration: its stored records of versions
// 19, 18 and 17 at their offsets, the XML file, the load order of the link
// and the template names.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "services/settings/GlobalSettings.h"
#include "core/files/DataFiles.h"
#include "led/excel/LEDExcelConfig.h"
#include "led/excel/LEDExcelOlderConfigFile.h"
#include "led/excel/LEDExcelFiles.h"
#include "led/excel/LEDExcelLink.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// A record of the size with texts and little-endian numbers put at offsets.
struct Record {
  // The zero fill does two jobs: text fields that are not set read as empty, and those that are
  // set get their terminator from it.
  explicit Record(std::size_t size) : bytes(size, '\0') {}
  Record& Text(std::size_t offset, const std::string& text) {
    // Replaces as many bytes as it puts in, so the record keeps its size as long as the text ends
    // inside it. No terminator is written.
    bytes.replace(offset, text.size(), text);
    return *this;
  }
  Record& Int(std::size_t offset, std::int32_t value) {
    // Lowest byte first, whatever the host's order: 300 is 0x12C and becomes 2C 01 00 00. The cast
    // to unsigned keeps the shift well defined for negative values.
    for (int i = 0; i < 4; ++i)
      bytes[offset + i] = static_cast<char>(static_cast<std::uint32_t>(value) >> (8 * i));
    return *this;
  }
  Record& Byte(std::size_t offset, std::uint8_t value) {
    bytes[offset] = static_cast<char>(value);
    return *this;
  }
  std::string bytes;
};

// A binary configuration file: version word, count, records.
std::string ConfigFile(std::uint16_t version, const std::vector<std::string>& records) {
  // The header takes six bytes, two for the version and four for the count, both lowest byte
  // first. Version 19 with one record starts 13 00 01 00 00 00, and the records follow without
  // padding.
  std::string file;
  file += static_cast<char>(version & 0xFF);
  file += static_cast<char>(version >> 8);
  const auto count = static_cast<std::uint32_t>(records.size());
  for (int i = 0; i < 4; ++i) file += static_cast<char>(count >> (8 * i));
  for (const std::string& r : records) file += r;
  return file;
}

// The offsets of the tail (numbers and flags) of each version.
Record& Tail(Record& r, std::size_t at) {
  // The tail is packed, so the last number sits unaligned at +21 and the whole takes 25 bytes.
  // That gives each version's record size: 1128 + 25 = 1153 for 19, 1098 + 25 = 1123 for 18 and
  // 1083 + 25 = 1108 for 17. The numbers differ from the defaults, so a field that was not read
  // shows up.
  return r.Int(at, 42)
      .Byte(at + 4, 1)
      .Byte(at + 5, 1)
      .Byte(at + 6, 1)
      .Byte(at + 7, 0)
      .Int(at + 8, 77)
      .Int(at + 12, 300)
      .Int(at + 16, 1584)
      .Byte(at + 20, 0)
      .Int(at + 21, 3);
}

// The counterpart of Tail, field for field in the same order; a value changed in one has to be
// changed in the other.
void ExpectTail(const CLEDExcelConfig& c) {
  EXPECT_EQ(c.TotalRows, 42);
  EXPECT_EQ(c.CursorOverride, 1);
  EXPECT_EQ(c.AutoUpdate, 1);
  EXPECT_EQ(c.SelectedOnly, 1);
  EXPECT_EQ(c.AddTotalsRow, 0);
  EXPECT_EQ(c.Unnamed, 77);
  EXPECT_EQ(c.BitmapHeight, 300);
  EXPECT_EQ(c.Units, 1584);
  EXPECT_EQ(c.IncludeBitmap, 0);
  EXPECT_EQ(c.Precision, 3);
}

// Turns a character array into a string so that EXPECT_EQ compares contents and not addresses. It
// stops at the first terminator, so bytes behind it are not seen.
std::string Text(const char* field) { return field; }

std::string DataPath(const char* name) { return GetDataFilePath(name); }

// Searches the whole tree under LUMAFORM_DATA, which must be set, and returns the first file of
// that name. Without such a file the result is empty, so a search for an expected line then fails.
std::string LogText(const std::string& name) {
  for (const auto& entry : fs::recursive_directory_iterator(std::getenv("LUMAFORM_DATA")))
    if (entry.path().filename() == name) return ReadBytes(entry.path().string());
  return std::string();
}

class LEDExcelConfigTest : public ::testing::Test {
 protected:
  // Removes both configuration files so that a test loads only what it wrote itself. Removing a
  // file that does not exist is no error here.
  void SetUp() override {
    for (const char* name : {GetLEDExcelConfigDatName(), GetLEDExcelConfigXmlName()})
      fs::remove(DataPath(name));
  }
  // Holds the program in inch units for each test and restores the former value afterwards; the
  // log lines with "Metric 0" depend on it.
  ScopedGlobal metric{Globals.Metric, 0};
};

TEST_F(LEDExcelConfigTest, DefaultRecordIsWrittenAtItsOffsets) {
  std::vector<std::uint8_t> out;
  FixedRecordTraits<CLEDExcelConfig>::Write(CLEDExcelConfig(), out);
  ASSERT_EQ(out.size(), 1153u);
  const std::string bytes(out.begin(), out.end());
  // The three names take 256 bytes each. From 768 on the column and position texts follow at steps
  // of 15 or 30 bytes up to 1113, whose 15 bytes end at 1128, where the numbers begin.
  const struct {
    std::size_t offset;
    const char* text;
  } texts[] = {{256, "Sheet1"}, {512, "Sheet2"}, {768, "A"},  {783, "D"},   {798, "B"},
               {813, "C"},      {843, "E"},      {858, "F"},  {873, "G"},   {903, "L"},
               {918, "M"},      {933, "N"},      {963, "O"},  {993, "H"},   {1008, "I"},
               {1023, "J"},     {1038, "K"},     {1068, "8"}, {1083, "10"}, {1098, "300"}};
  for (const auto& t : texts) {
    SCOPED_TRACE(t.offset);
    EXPECT_EQ(std::string(bytes.c_str() + t.offset), t.text);
  }
  // These texts are empty by default, so only their first byte is checked.
  for (std::size_t empty : {0u, 828u, 888u, 1053u, 1113u}) EXPECT_EQ(bytes[empty], 0) << empty;
  // Copies the bytes instead of casting the pointer, because the number at 1149 is not aligned.
  auto i32 = [&bytes](std::size_t at) {
    std::int32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  };
  EXPECT_EQ(i32(1128), 100);
  EXPECT_EQ(bytes[1132], 0);
  EXPECT_EQ(bytes[1135], 1);
  EXPECT_EQ(i32(1136), 250);
  EXPECT_EQ(i32(1140), 250);
  EXPECT_EQ(i32(1144), 1583);
  EXPECT_EQ(bytes[1148], 1);
  EXPECT_EQ(i32(1149), 2);

  CLEDExcelConfigFile file;
  file.SetFileName(TempPath("default.dat").c_str());
  file.Add(CLEDExcelConfig());
  ASSERT_TRUE(file.Save());
  // Compares the complete file, header included, so a change in any default or offset shows up
  // here even where no single check covers it.
  EXPECT_EQ(ReadBytes(TempPath("default.dat")), ReadFixture("led/excel/config-v19.dat"));
}

// A hand-made record, with bytes behind the terminators, reads into its
// fields and is written back byte for byte.
TEST_F(LEDExcelConfigTest, Version19RecordRoundTripsByteForByte) {
  Record r(1153);
  // The path is 17 characters long, so "junk" at 20 lies behind its terminator. It must not appear
  // in the field that is read, yet must still be there when the record is written back. The "x" at
  // 950, behind "AE" at 933, does the same for a column.
  r.Text(0, "/jobs/Report.xlsx").Text(20, "junk").Text(256, "Runs").Text(512, "Pictures");
  r.Text(768, "AA").Text(783, "AB").Text(828, "AC").Text(858, "AD").Text(933, "AE").Text(950, "x");
  r.Text(1053, "AF").Text(1068, "12").Text(1083, "20").Text(1098, "40").Text(1113, "AG");
  Tail(r, 1128);
  const std::string file = ConfigFile(19, {r.bytes});
  const std::string in = WriteTemp("in19.dat", file);

  CLEDExcelConfigFile records;
  records.SetFileName(in.c_str());
  ASSERT_TRUE(records.Load());
  ASSERT_EQ(records.Count(), 1u);
  const CLEDExcelConfig& c = records[0];
  EXPECT_EQ(Text(c.WorkbookFileName), "/jobs/Report.xlsx");
  EXPECT_EQ(Text(c.SheetName), "Runs");
  EXPECT_EQ(Text(c.BitmapSheetName), "Pictures");
  EXPECT_EQ(Text(c.RunNumberCol), "AA");
  EXPECT_EQ(Text(c.LettersCol), "AB");
  EXPECT_EQ(Text(c.NameCol), "AC");
  EXPECT_EQ(Text(c.TotalModuleCountCol), "AD");
  EXPECT_EQ(Text(c.PSCol), "AE");
  EXPECT_EQ(Text(c.CDM2Col), "AF");
  EXPECT_EQ(Text(c.StartRow), "12");
  EXPECT_EQ(Text(c.BitmapRow), "20");
  EXPECT_EQ(Text(c.BitmapCol), "40");
  EXPECT_EQ(Text(c.TubeLengthCol), "AG");
  ExpectTail(c);

  records.SetFileName(TempPath("out19.dat").c_str());
  // Nothing was edited after Load, so the records are marked as changed by hand before Save.
  records.MarkChanged();
  ASSERT_TRUE(records.Save());
  EXPECT_EQ(ReadBytes(TempPath("out19.dat")), file);
}

// Older files convert field by field; the fields they lack keep the values
// the configuration had.
TEST_F(LEDExcelConfigTest, OlderVersionsConvertAndKeepWhatTheyLack) {
  // Version 18 lacks the CDM2 and tube length columns, 15 bytes each, so 1153 shrinks to 1123.
  // Version 17 also lacks the name column at 828, which moves everything behind it down by another
  // 15: the module count from 843 to 828, the start row from 1053 to 1038 and the tail from 1098
  // to 1083.
  const struct {
    std::uint16_t version;
    std::size_t size, moduleCount, startRow, tail;
    bool hasName;
  } cases[] = {{18, 1123, 843, 1053, 1098, true}, {17, 1108, 828, 1038, 1083, false}};
  for (const auto& v : cases) {
    SCOPED_TRACE(v.version);
    // Run again for each case, so that the second version does not find files from the first.
    SetUp();
    Record r(v.size);
    r.Text(0, "/jobs/Old.xlsx")
        .Text(256, "Runs")
        .Text(768, "Q")
        .Text(v.moduleCount, "R")
        .Text(v.moduleCount + 15, "S")
        .Text(v.startRow - 15, "T")
        .Text(v.startRow, "9")
        .Text(v.startRow + 15, "11")
        .Text(v.startRow + 30, "12");
    if (v.hasName) r.Text(828, "U");
    Tail(r, v.tail);
    WriteTemp(GetLEDExcelConfigDatName(), ConfigFile(v.version, {r.bytes}));

    CLEDExcelLink link;
    CLEDExcelConfig& c = link.Config();
    // Values that are neither defaults nor in the file. If they are still there after LoadConfig,
    // the conversion left these columns alone instead of emptying them or setting defaults.
    CLEDExcelConfig::SetText(c.CDM2Col, "X");
    CLEDExcelConfig::SetText(c.TubeLengthCol, "Y");
    CLEDExcelConfig::SetText(c.NameCol, "Z");
    link.LoadConfig();
    EXPECT_EQ(Text(c.SheetName), "Runs");
    EXPECT_EQ(Text(c.RunNumberCol), "Q");
    EXPECT_EQ(Text(c.ModuleCountCol), "R");
    EXPECT_EQ(Text(c.TotalModuleCountCol), "S");
    EXPECT_EQ(Text(c.EdgeLengthCol), "T");
    EXPECT_EQ(Text(c.StartRow), "9");
    EXPECT_EQ(Text(c.BitmapRow), "11");
    EXPECT_EQ(Text(c.BitmapCol), "12");
    ExpectTail(c);
    EXPECT_EQ(Text(c.CDM2Col), "X");
    EXPECT_EQ(Text(c.TubeLengthCol), "Y");
    // Version 18 stores a name column and replaces the "Z"; version 17 has none, so "Z" stays.
    EXPECT_EQ(Text(c.NameCol), v.hasName ? "U" : "Z");
    // The workbook does not exist: the template takes its place.
    EXPECT_EQ(Text(c.WorkbookFileName), GetLEDTemplateFileName());
    // Converted, not yet written back.
    EXPECT_FALSE(fs::exists(DataPath(GetLEDExcelConfigXmlName())));
  }
}

TEST_F(LEDExcelConfigTest, RecordWithoutModulesPerLetterColumnSkipsTheBinaryFile) {
  Record r(1123);
  // Offset 858 is the total module count column, the one emptied in the link's configuration
  // below. The file on disk has it filled and is of version 18, so any rewrite would change its
  // bytes.
  r.Text(858, "F");
  const std::string older = ConfigFile(18, {r.bytes});
  WriteTemp(GetLEDExcelConfigDatName(), older);
  CLEDExcelLink link;
  CLEDExcelConfig::SetText(link.Config().TotalModuleCountCol, "");
  CLEDExcelConfig::SetText(link.Config().SheetName, "Only XML");
  link.SaveConfig();
  // With that column empty, SaveConfig leaves the binary file untouched and writes only the XML
  // file, where the column still appears as an empty attribute.
  EXPECT_EQ(ReadBytes(DataPath(GetLEDExcelConfigDatName())), older);
  const std::string xml = ReadBytes(DataPath(GetLEDExcelConfigXmlName()));
  EXPECT_NE(xml.find("Only XML"), std::string::npos);
  EXPECT_NE(xml.find("total-module-count=\"\""), std::string::npos);
}

TEST_F(LEDExcelConfigTest, XmlFileRoundTripsEveryFieldButTheUnnamedValue) {
  CLEDExcelConfig written;
  CLEDExcelConfig::SetText(written.WorkbookFileName, "/jobs/a & b.xlsx");
  CLEDExcelConfig::SetText(written.CDM2Col, "P");
  CLEDExcelConfig::SetText(written.TubeLengthCol, "Q");
  // These 29 letters and their terminator make 30 bytes, the distance from this column's offset
  // 933 to the next one checked, 963.
  CLEDExcelConfig::SetText(written.PSCol, "ABCDEFGHIJKLMNOPQRSTUVWXYZABC");
  written.TotalRows = 55;
  written.AutoUpdate = 1;
  written.Units = 1590;
  written.Precision = 4;
  written.BitmapHeight = 123;
  written.Unnamed = 9;
  written.WriteXML();
  const std::string xml = ReadBytes(DataPath(GetLEDExcelConfigXmlName()));
  EXPECT_NE(xml.find("\n  sheet-name=\"Sheet1\""), std::string::npos) << "one attribute a line";

  CLEDExcelConfig read;
  // ReadXML leaves the brand column alone, so the marker survives. It is then set to "B", the
  // default that the written configuration still has, or the byte comparison would fail.
  CLEDExcelConfig::SetText(read.BrandCol, "kept");
  ASSERT_TRUE(read.ReadXML());
  EXPECT_EQ(Text(read.BrandCol), "kept") << "the brand column is not read";
  CLEDExcelConfig::SetText(read.BrandCol, "B");
  // The XML file does not carry this value: written has 9 and read still has its default. Copying
  // it over leaves any other difference to show in the comparison.
  read.Unnamed = written.Unnamed;
  std::vector<std::uint8_t> a, b;
  // Both go through the binary record, so one comparison covers all stored fields, including those
  // this test does not name.
  FixedRecordTraits<CLEDExcelConfig>::Write(written, a);
  FixedRecordTraits<CLEDExcelConfig>::Write(read, b);
  EXPECT_EQ(a, b);
}

TEST_F(LEDExcelConfigTest, XmlWithoutSettingsZeroesTheNumbersAndEmptiesThePositions) {
  CLEDExcelConfig c;
  // Only the sheet name and one column are given. Whatever else is read from the file becomes
  // empty or 0 instead of keeping its default, so TotalRows goes from 100 to 0, while the brand
  // column, which is not read, stays "B".
  ASSERT_TRUE(c.ReadXMLText(
      "<led-excel-config sheet-name='Runs'><columns run-number='Q'/></led-excel-config>"));
  EXPECT_EQ(Text(c.SheetName), "Runs");
  EXPECT_EQ(Text(c.RunNumberCol), "Q");
  EXPECT_EQ(Text(c.LettersCol), "");
  EXPECT_EQ(Text(c.BrandCol), "B");
  for (const char* text : {c.StartRow, c.BitmapRow, c.BitmapCol}) EXPECT_EQ(Text(text), "");
  for (int number : {c.TotalRows, c.BitmapHeight, c.Units, c.Precision}) EXPECT_EQ(number, 0);
  for (int flag : {c.CursorOverride, c.AutoUpdate, c.SelectedOnly, c.AddTotalsRow, c.IncludeBitmap})
    EXPECT_EQ(flag, 0);

  // One object takes all three bad texts: an empty one, a tag cut off and plain words. Each must
  // fail before any field is changed, or the sheet name would no longer be the default.
  CLEDExcelConfig untouched;
  for (const char* bad : {"", "<led-excel-config", "not xml at all"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(untouched.ReadXMLText(bad));
    EXPECT_EQ(Text(untouched.SheetName), "Sheet1");
  }
}

// The older readers reject a version-19 file: no version gives a record.
TEST_F(LEDExcelConfigTest, Version19FileWithoutRecordTakesTheCannotLoadPath) {
  // The header is valid but its count is 0, so the file can be opened and still gives no
  // configuration.
  WriteTemp(GetLEDExcelConfigDatName(), ConfigFile(19, {}));
  CLEDExcelLink link;
  CLEDExcelConfig::SetText(link.Config().SheetName, "as before");
  link.LoadConfig();
  // A failed load keeps the fields as they were, except for the workbook name, which still becomes
  // the template.
  EXPECT_EQ(Text(link.Config().SheetName), "as before");
  EXPECT_EQ(Text(link.Config().WorkbookFileName), GetLEDTemplateFileName());
  const std::string log = LogText("ledxl.log");
  EXPECT_NE(log.find("Cannot Load(Metric 0): LEDXLZUMAL_EN.DAT, TemplateFileName: " +
                     GetLEDTemplateFileName()),
            std::string::npos)
      << log;
}

// A version-19 record read from the binary file: a workbook that is gone
// becomes the template, and the corrected configuration is saved.
TEST_F(LEDExcelConfigTest, Version19RecordWithMissingWorkbookIsSavedWithTheTemplate) {
  Record r(1153);
  // The path must not exist, since that is what makes LoadConfig put the template in its place.
  r.Text(0, "/no/such/Report.xlsx").Text(256, "Runs").Text(858, "F");
  WriteTemp(GetLEDExcelConfigDatName(), ConfigFile(19, {r.bytes}));
  CLEDExcelLink link;
  link.LoadConfig();
  EXPECT_EQ(Text(link.Config().SheetName), "Runs");
  EXPECT_EQ(Text(link.Config().WorkbookFileName), GetLEDTemplateFileName());
  CLEDExcelConfig saved;
  // SetUp removed the XML file and the test never calls SaveConfig, so a file that can be read
  // here was written by LoadConfig itself. A converted older version, by contrast, is not written
  // back.
  ASSERT_TRUE(saved.ReadXML());
  EXPECT_EQ(Text(saved.WorkbookFileName), GetLEDTemplateFileName());
  EXPECT_NE(LogText("ledxl.log").find("Load(Metric 0): LEDXLZUMAL_EN.DAT"), std::string::npos);
}

TEST_F(LEDExcelConfigTest, TemplateNamesByUnitsAndLanguage) {
  const struct {
    bool metric;
    const char* language;
    const char* name;
  } cases[] = {{false, "en", "LEDTemplate.xlsx"},        {false, "fr", "LEDTemplate.xlsx"},
               {false, "de", "LEDTemplate.xlsx"},        {true, "en", "LEDTemplateZUMAL_EN.xlsx"},
               {true, "fr", "LEDTemplateZUMAL_FR.xlsx"}, {true, "de", "LEDTemplateZUMAL_DE.xlsx"},
               {true, "it", "LEDTemplateZUMAL_EN.xlsx"}};
  for (const auto& t : cases) {
    SCOPED_TRACE(std::string(t.language) + (t.metric ? " metric" : " inch"));
    EXPECT_EQ(LEDTemplateName(t.metric, t.language), t.name);
    // Every template is delivered with the program.
    EXPECT_TRUE(fs::exists(DefaultDataFolder() + "/" + t.name));
  }
  // Hides the fixture's member of the same name and ends first, so the setting goes back from 1 to
  // 0 before the fixture restores the value it found.
  ScopedGlobal metric{Globals.Metric, 1};
  EXPECT_EQ(GetLEDTemplateFileName(), DataPath("LEDTemplateZUMAL_EN.xlsx"));
  EXPECT_NE(LogText("ledxl.log")
                .find("GetLEDTemplateFileName(1): " + DataPath("LEDTemplateZUMAL_EN.xlsx")),
            std::string::npos);
}

}  // namespace
