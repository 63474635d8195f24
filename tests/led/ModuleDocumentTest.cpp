/*
 * Checks that module XML turns into CLEDModule records and back without loss. Single elements are
 * read through ReadOne and judged by a table of small checks, while other tests read whole strings
 * or files, write them out and compare both sets of records field by field. The records hold
 * lengths in inches, and a row marked MM has millimetres in its text, so reading divides by 25.4
 * and writing has to undo that. Text comparisons are exact, and floats in the round trips get a
 * small tolerance because the written numbers are rounded.
 */
#include "led/database/ModuleDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "led/modules/LEDModule.h"
#include "tests/support/TestPaths.h"

namespace {

// One module element with the given attributes, read as the module
// database reads it (readMult off) unless asked otherwise.
CLEDModule ReadOne(const std::string& attributes, bool readMult = false) {
  // EXPECT is used here rather than ASSERT because gtest's fatal assertions return without a value
  // and compile only in void functions. The test therefore runs on after a failed read, which is
  // why the return has to cope with an empty vector.
  std::vector<CLEDModule> rows;
  std::string error;
  EXPECT_TRUE(
      ReadModuleDocument("<modules><module " + attributes + "/></modules>", rows, error, readMult))
      << error;
  EXPECT_EQ(rows.size(), 1u);
  return rows.empty() ? CLEDModule() : std::move(rows.front());
}

// One row of the table: the attribute text put into a single module element, and the expectations
// for the record read from it. The name serves only as the trace in a failure message.
struct ReadCase {
  const char* name;
  std::string attributes;
  std::function<void(const CLEDModule&)> check;
};

TEST(ModuleDocumentTest, ReadsEachAttributeAsThePartSays) {
  const std::string brand60(60, 'B');
  const std::vector<ReadCase> cases = {
      {"derived gap overrides the file's", R"(Length="2" Modules_Per_Foot="4" Gap="7")",
       [](const CLEDModule& m) { EXPECT_FLOAT_EQ(m.Gap, 3.0f); }},
      {"no modules per foot keeps the gap", R"(Length="2" Gap="7")",
       [](const CLEDModule& m) { EXPECT_FLOAT_EQ(m.Gap, 7.0f); }},
      {"row values of the turbo fill, millimetres under the MM mark",
       R"(MM="MM" Row_Step="25.4" Row_Tolerance="2.54" First_Row_Tolerance="5.08")",
       [](const CLEDModule& m) {
         // Each value is divided by 25.4: 25.4 gives 1, 2.54 gives 0.1 and 5.08 gives 0.2.
         EXPECT_FLOAT_EQ(m.Row_Step, 1.0f);
         EXPECT_FLOAT_EQ(m.Row_Tolerance, 0.1f);
         EXPECT_FLOAT_EQ(m.First_Row_Tolerance, 0.2f);
       }},
      {"no row values: 0", R"(Length="2")",
       [](const CLEDModule& m) {
         // Compared exactly, since a row without these attributes must hold a plain 0 and not
         // merely something small.
         EXPECT_EQ(m.Row_Step, 0.0f);
         EXPECT_EQ(m.Row_Tolerance, 0.0f);
         EXPECT_EQ(m.First_Row_Tolerance, 0.0f);
       }},
      {"comma decimal", R"(Length="2,5")",
       [](const CLEDModule& m) { EXPECT_FLOAT_EQ(m.Length, 2.5f); }},
      {"mm suffix", R"(Length="25.4mm")",
       [](const CLEDModule& m) { EXPECT_FLOAT_EQ(m.Length, 1.0f); }},
      {"mm suffix and MM mark", R"(MM="MM" Length="25.4mm")",
       [](const CLEDModule& m) { EXPECT_FLOAT_EQ(m.Length, 1.0f / 25.4f); }},
      {"MM mark converts every length it covers",
       R"(MM="MM" Length="50.8" Width="25.4" Depth="12.7" Gap="76.2" Edge_Gap="63.5" End_Gap="76.2" Min_Center_To_Center="50.8" Max_Center_To_Center="228.6" Watts="0.7" Spread_Angle="160" Output_Lumens="60" LEDs="3")",
       [](const CLEDModule& m) {
         EXPECT_STREQ(m.MM, "MM");
         EXPECT_FLOAT_EQ(m.Length, 2.0f);
         EXPECT_FLOAT_EQ(m.Width, 1.0f);
         EXPECT_FLOAT_EQ(m.Depth, 0.5f);
         EXPECT_FLOAT_EQ(m.Gap, 3.0f);
         EXPECT_FLOAT_EQ(m.Edge_Gap, 2.5f);
         EXPECT_FLOAT_EQ(m.End_Gap, 3.0f);
         EXPECT_FLOAT_EQ(m.Min_Center_To_Center, 2.0f);
         EXPECT_FLOAT_EQ(m.Max_Center_To_Center, 9.0f);
         // The row has no Middle_Gap attribute, yet the expected value is 2 / 25.4, about 0.079.
         // The value 2 that stands in for a missing attribute is divided under the MM mark like
         // the lengths that were read.
         EXPECT_FLOAT_EQ(m.Middle_Gap, 2.0f / 25.4f);
         EXPECT_FLOAT_EQ(m.Middle_Gap_Margin, 0.5f);  // never converted
         // Watts, angle and lumens are not lengths, so the MM mark leaves them as written.
         EXPECT_FLOAT_EQ(m.Watts, 0.7f);
         EXPECT_FLOAT_EQ(m.Spread_Angle, 160.0f);
         EXPECT_FLOAT_EQ(m.Output_Lumens, 60.0f);
       }},
      {"derived gap is converted after it is derived",
       R"(MM="MM" Length="60" Modules_Per_Foot="4" Gap="1")",
       [](const CLEDModule& m) { EXPECT_FLOAT_EQ(m.Gap, 3.0f / 25.4f); }},
      {"MM of blanks is empty", R"(MM="   " Length="50.8")",
       [](const CLEDModule& m) {
         // Blanks do not count as a mark, so 50.8 is taken as inches and stays 50.8.
         EXPECT_STREQ(m.MM, "");
         EXPECT_FLOAT_EQ(m.Length, 50.8f);
       }},
      {"red", R"(Color="RGB:255-0-0")", [](const CLEDModule& m) { EXPECT_EQ(m.Color, 0xFFu); }},
      {"colour parts are low bytes", R"(Color="RGB:300-1-2")",
       [](const CLEDModule& m) { EXPECT_EQ(m.Color, 0x02012Cu); }},
      {"yellow", R"(Color="YELLOW")", [](const CLEDModule& m) { EXPECT_EQ(m.Color, 0x00FFFFu); }},
      {"another word is white", R"(Color="BLUE")",
       [](const CLEDModule& m) { EXPECT_EQ(m.Color, 0xFFFFFFu); }},
      {"a short colour is white", R"(Color="RGB:255-0")",
       [](const CLEDModule& m) { EXPECT_EQ(m.Color, 0xFFFFFFu); }},
      {"blanks and signs in a colour read as the pattern reads them", R"(Color="RGB: 1-+2- 3")",
       [](const CLEDModule& m) { EXPECT_EQ(m.Color, 0x030201u); }},
      {"a colour with a tail is white", R"(Color="RGB:1-2-3 ")",
       [](const CLEDModule& m) { EXPECT_EQ(m.Color, 0xFFFFFFu); }},
      {"a colour part of ten digits keeps its low byte", R"(Color="RGB:0000000300-1-2")",
       [](const CLEDModule& m) { EXPECT_EQ(m.Color, 0x02012Cu); }},
      {"attributes in any order", R"(End_Gap="3" Sort="7" Brand="X" Length="2")",
       [](const CLEDModule& m) {
         EXPECT_STREQ(m.Brand, "X");
         EXPECT_STREQ(m.Sort, "7");
         EXPECT_FLOAT_EQ(m.Length, 2.0f);
         EXPECT_FLOAT_EQ(m.End_Gap, 3.0f);
       }},
      {"the first of two attributes of one name counts", R"(Length="2" Width="1" Length="3")",
       [](const CLEDModule& m) { EXPECT_FLOAT_EQ(m.Length, 2.0f); }},
      {"names that begin as a field's name are other attributes",
       R"(M="1" Gapx="5" Row_="4" Module="x" Gap="3" Row_Tolerance="2" Module_Name="N" Mx="7" )"
       R"(G="8" Module_Name_="y")",
       [](const CLEDModule& m) {
         // Gapx="5" stands before Gap="3", so a lookup that matched only the start of a name would
         // give 5 here.
         EXPECT_FLOAT_EQ(m.Gap, 3.0f);
         EXPECT_FLOAT_EQ(m.Row_Tolerance, 2.0f);
         // Row_="4" must not be taken for Row_Step, which the row does not give.
         EXPECT_FLOAT_EQ(m.Row_Step, 0.0f);
         EXPECT_STREQ(m.Module_Name, "N");
         EXPECT_STREQ(m.MM, "");
         EXPECT_EQ(m.Mult, 1);
       }},
      {"missing values are 0, colour and flags default", R"(Brand="X")",
       [](const CLEDModule& m) {
         // Colour is the exception among missing values: it becomes white rather than 0, which
         // would be black.
         EXPECT_EQ(m.Color, 0xFFFFFFu);
         EXPECT_EQ(m.flags, LED_MOD_RECT);
         EXPECT_FLOAT_EQ(m.End_Gap, 0.0f);
         EXPECT_FLOAT_EQ(m.Edge_Gap, 0.0f);
         EXPECT_EQ(m.LEDs, 0);
         EXPECT_EQ(m.Mult, 1);
       }},
      {"60-character brand keeps 50", "Brand=\"" + brand60 + "\" Sort=\"12345\"",
       [](const CLEDModule& m) {
         // Text that is too long is cut and the row is still accepted: 60 characters become 50,
         // and a Sort of 12345 becomes 1234.
         EXPECT_EQ(std::string(m.Brand), std::string(50, 'B'));
         EXPECT_STREQ(m.Sort, "1234");
       }},
      {"a cut never splits a character",
       "Brand=\"" /* 49 ASCII then a two-byte character */ "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
       "aaaaaaaaaa\xC3\xA9\"",
       [](const CLEDModule& m) { EXPECT_EQ(std::strlen(m.Brand), 49u); }},
      {"LEDs truncated", R"(LEDs="3.9")", [](const CLEDModule& m) { EXPECT_EQ(m.LEDs, 3); }},
      {"LEDs out of range", R"(LEDs="1e30")", [](const CLEDModule& m) { EXPECT_EQ(m.LEDs, 0); }},
      {"not a number", R"(Watts="bright")",
       [](const CLEDModule& m) { EXPECT_FLOAT_EQ(m.Watts, 0.0f); }},
      {"the database leaves Mult", R"(Mult="3")",
       [](const CLEDModule& m) { EXPECT_EQ(m.Mult, 1); }},
  };
  for (const ReadCase& c : cases) {
    // The checks are lambdas shared by one loop, so without this trace a failure would not say
    // which row's input caused it.
    SCOPED_TRACE(c.name);
    c.check(ReadOne(c.attributes));
  }
  // The table reads with readMult off, where Mult stays 1 whatever the text says. These two reads
  // turn it on: 3 is then taken, and an empty value gives 1, not 0, so a module never counts zero
  // times.
  EXPECT_EQ(ReadOne(R"(Mult="3")", true).Mult, 3);
  EXPECT_EQ(ReadOne(R"(Mult="")", true).Mult, 1);
}

// Any element directly under modules makes a row, whatever its own name. The comment and the loose
// text between the elements make none, so the rows stay A, B, C in document order.
TEST(ModuleDocumentTest, EveryChildOfModulesIsAModule) {
  std::vector<CLEDModule> rows;
  std::string error;
  ASSERT_TRUE(ReadModuleDocument(
      R"(<modules><module Brand="A"/><!-- note --><led Brand="B"/>text<x Brand="C"/></modules>)",
      rows, error));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_STREQ(rows[0].Brand, "A");
  EXPECT_STREQ(rows[1].Brand, "B");
  EXPECT_STREQ(rows[2].Brand, "C");
}

TEST(ModuleDocumentTest, MalformedDocumentsGiveNoRowsAndAMessage) {
  // In turn: an element left open, text without markup, an empty string, and well-formed XML whose
  // root is not modules. The last one shows that the root's name is checked although the names of
  // its children are not.
  for (const char* text : {"<modules><module Brand=\"x\"></modules>", "not xml at all", "",
                           "<layout><module Brand=\"x\"/></layout>"}) {
    SCOPED_TRACE(text);
    std::vector<CLEDModule> rows;
    std::string error;
    EXPECT_FALSE(ReadModuleDocument(text, rows, error));
    EXPECT_TRUE(rows.empty());
    EXPECT_FALSE(error.empty());
  }
  std::vector<CLEDModule> rows;
  std::string error;
  EXPECT_FALSE(ReadModuleDocumentFile("/nonexistent/LED/Modules/NONE.xml", rows, error));
  // The message has to name the file, so that a user with several module files can tell which one
  // failed.
  EXPECT_NE(error.find("NONE.xml"), std::string::npos);
}

TEST(ModuleDocumentTest, WriterPutsTheAttributesInOrder) {
  // Only three attributes are given, but the writer is expected to put out the whole list below,
  // including those that are empty or 0.
  CLEDModule m = ReadOne(R"(Brand="A" Length="3" Modules_Per_Foot="4")");
  const std::string text = WriteModuleDocument({m});
  // With a start position of 0, rfind can match only at the beginning, so this tests for a prefix.
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
  std::size_t at = 0;
  for (const char* name : {"MM",
                           "Brand",
                           "Module_Name",
                           "Part_Number",
                           "Series",
                           "Length",
                           "Width",
                           "Depth",
                           "LEDs",
                           "Watts",
                           "Color",
                           "Modules_Per_Foot",
                           "Spread_Angle",
                           "Output_Lumens",
                           "Max_Center_To_Center",
                           "Gap",
                           "Sort",
                           "Codes",
                           "Min_Center_To_Center",
                           "Edge_Gap",
                           "End_Gap",
                           "Mult"}) {
    SCOPED_TRACE(name);
    // The leading space and the trailing equals sign and quote make the match a whole name. A bare
    // search for Gap would also hit Edge_Gap or End_Gap.
    const std::size_t found = text.find(std::string(" ") + name + "=\"", at);
    // This must stop the test: npos + 1 wraps to 0, and the next search would start again from the
    // top and lose the order check.
    ASSERT_NE(found, std::string::npos);
    // Each search begins after the previous hit, so an attribute written too early is not found
    // and the order is proved.
    at = found + 1;
  }
  EXPECT_NE(text.find("Color=\"RGB:255-255-255\""), std::string::npos);
}

// Equal to six significant digits, the precision of the written numbers.
void ExpectClose(float a, float b, const char* field) {
  // The tolerance is relative to the larger value. Near 2.3622 it allows about 2.4e-5, while
  // rounding to six digits moves the value by at most 5e-6. The added 1e-7 keeps the bound above
  // zero when both values are 0.
  EXPECT_LE(std::fabs(a - b), 1e-5f * std::max(std::fabs(a), std::fabs(b)) + 1e-7f) << field;
}

// Compares two records field by field without stopping, so one run reports all differences. A
// field added to CLEDModule is covered by the round-trip tests only once it is listed here.
void ExpectSameRecord(const CLEDModule& a, const CLEDModule& b) {
  SCOPED_TRACE(std::string(a.Brand) + " " + a.Part_Number);
  EXPECT_STREQ(a.Brand, b.Brand);
  EXPECT_STREQ(a.Module_Name, b.Module_Name);
  EXPECT_STREQ(a.Part_Number, b.Part_Number);
  EXPECT_STREQ(a.Series, b.Series);
  EXPECT_STREQ(a.Sort, b.Sort);
  EXPECT_STREQ(a.Codes, b.Codes);
  EXPECT_STREQ(a.MM, b.MM);
  EXPECT_EQ(a.Color, b.Color);
  EXPECT_EQ(a.LEDs, b.LEDs);
  EXPECT_EQ(a.Mult, b.Mult);
  EXPECT_EQ(a.flags, b.flags);
  ExpectClose(a.Length, b.Length, "Length");
  ExpectClose(a.Width, b.Width, "Width");
  ExpectClose(a.Depth, b.Depth, "Depth");
  ExpectClose(a.Watts, b.Watts, "Watts");
  ExpectClose(a.Modules_Per_Foot, b.Modules_Per_Foot, "Modules_Per_Foot");
  ExpectClose(a.Min_Center_To_Center, b.Min_Center_To_Center, "Min_Center_To_Center");
  ExpectClose(a.Max_Center_To_Center, b.Max_Center_To_Center, "Max_Center_To_Center");
  ExpectClose(a.Gap, b.Gap, "Gap");
  ExpectClose(a.Spread_Angle, b.Spread_Angle, "Spread_Angle");
  ExpectClose(a.Output_Lumens, b.Output_Lumens, "Output_Lumens");
  ExpectClose(a.Edge_Gap, b.Edge_Gap, "Edge_Gap");
  ExpectClose(a.End_Gap, b.End_Gap, "End_Gap");
  ExpectClose(a.Pair_Gap, b.Pair_Gap, "Pair_Gap");
  ExpectClose(a.Row_Step, b.Row_Step, "Row_Step");
  ExpectClose(a.Row_Tolerance, b.Row_Tolerance, "Row_Tolerance");
  ExpectClose(a.First_Row_Tolerance, b.First_Row_Tolerance, "First_Row_Tolerance");
  ExpectClose(a.Middle_Gap, b.Middle_Gap, "Middle_Gap");
}

// Has xmllint parse the text as a second opinion, because our own reader might accept a mistake
// that our own writer makes. The program must be on the path; if it cannot be started, the
// command's status is not 0 and the test fails.
void ExpectWellFormed(const std::string& text) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("lumaform-modules-" + std::to_string(std::random_device{}()) + ".xml");
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // xmllint opens the file.
  std::ofstream(path, std::ios::binary) << text;
  const std::string command = "xmllint --noout '" + path.string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << text;
  std::filesystem::remove(path);
}

TEST(ModuleDocumentTest, ReadWriteReadGivesTheSameRecords) {
  const std::string fixtures = FixturesFolder();
  const std::string data = fixtures + "/../../data/LED/Modules/";
  for (const std::string& path : {data + "UNIVERSAL.xml", data + "SIGNLED.xml", data + "XYZ.xml",
                                  fixtures + "/led/supplier-modules.xml"}) {
    SCOPED_TRACE(path);
    std::vector<CLEDModule> first, second;
    std::string error;
    // Mult is read here and in the second read below, otherwise both sides would hold 1 and the
    // comparison would prove nothing about it.
    ASSERT_TRUE(ReadModuleDocumentFile(path, first, error, true)) << error;
    // An empty file would otherwise pass, as the loop over the records would have nothing to
    // compare.
    ASSERT_FALSE(first.empty());
    const std::string written = WriteModuleDocument(first);
    ExpectWellFormed(written);
    ASSERT_TRUE(ReadModuleDocument(written, second, error, true)) << error;
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) ExpectSameRecord(first[i], second[i]);
  }
}

// The row values are written only by a module that has them, in the unit
// of the MM mark, and read back as they were.
TEST(ModuleDocumentTest, RowValuesComeBackFromTheWriter) {
  const CLEDModule plain = ReadOne(R"(Brand="A" Length="3")");
  // The prefix covers Row_Step and Row_Tolerance, and First_Row_Tolerance contains it too, so one
  // search rules out all three.
  EXPECT_EQ(WriteModuleDocument({plain}).find("Row_"), std::string::npos);
  for (const char* mark : {"", "MM"}) {
    SCOPED_TRACE(mark);
    CLEDModule m = ReadOne(std::string("MM=\"") + mark + "\" Brand=\"A\" Length=\"3\"");
    // Set on the record after reading, so these are inches under either mark. With MM, 0.8 has to
    // be written as 20.32 to come back as 0.8.
    m.Row_Step = 0.8f;
    m.Row_Tolerance = 0.05f;
    m.First_Row_Tolerance = 0.1f;
    std::vector<CLEDModule> back;
    std::string error;
    ASSERT_TRUE(ReadModuleDocument(WriteModuleDocument({m}), back, error, true)) << error;
    ASSERT_EQ(back.size(), 1u);
    ExpectSameRecord(m, back[0]);
  }
}

TEST(ModuleDocumentTest, FixtureValuesAsTheSupplierMeantThem) {
  std::vector<CLEDModule> rows;
  std::string error;
  ASSERT_TRUE(ReadModuleDocumentFile(FixturesFolder() + "/led/supplier-modules.xml",
                                     rows, error, true))
      << error;
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_STREQ(rows[0].Brand, "B & D Group");
  EXPECT_STREQ(rows[0].Module_Name, "Flex <3> \"Hi\"");
  // The length cancels out of this formula, leaving 12 / 3.5, about 3.43: the spacing from one
  // module's start to the next at 3.5 modules per foot.
  EXPECT_FLOAT_EQ(rows[0].Gap, 2.75f + (12.0f - 3.5f * 2.75f) / 3.5f);
  EXPECT_EQ(rows[0].Mult, 2);
  // The literal is split because a hex escape takes every hex digit that follows, and the d would
  // become part of it.
  EXPECT_STREQ(rows[1].Brand,
               "Lumi\xC3\xA8re S\xC3\xBC"
               "d");
  EXPECT_FLOAT_EQ(rows[1].Length, 1.0f);
  // Red is the lowest byte and green the next, so full red and green without blue is 0x00FFFF.
  EXPECT_EQ(rows[1].Color, 0x00FFFFu);
  EXPECT_STREQ(rows[2].MM, "MM");
  EXPECT_FLOAT_EQ(rows[2].Length, 60.0f / 25.4f);
}

TEST(ModuleDocumentTest, SavedFileReadsBack) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("lumaform-saved-modules-" + std::to_string(std::random_device{}()) + ".xml");
  // The record holds 70 mm as about 2.756 inches and keeps its MM mark. If the writer put out
  // inches under that mark, the length would come back as about 0.109.
  std::vector<CLEDModule> rows = {ReadOne(R"(MM="MM" Brand="XYZ" Length="70" Width="15")")};
  ASSERT_TRUE(SaveModuleDocument(path.string(), rows));
  std::vector<CLEDModule> back;
  std::string error;
  ASSERT_TRUE(ReadModuleDocumentFile(path.string(), back, error)) << error;
  ASSERT_EQ(back.size(), 1u);
  ExpectSameRecord(rows[0], back[0]);
  std::filesystem::remove(path);
}

}  // namespace
