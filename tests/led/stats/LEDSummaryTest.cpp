// The LED summary on layouts built here: the table lines, the letters'
// information, letter names, power-supply instance numbers, the
// "led-summary" XML and the area and price texts. Every expected figure is
// worked out by hand.
#include "led/stats/LEDSummary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "services/settings/LocaleHelpers.h"
#include "core/files/DataFiles.h"
#include "core/files/FileHelpers.h"
#include "document/xml/XmlDocumentWrapper.h"
#include "document/xml/XmlNodeWrapper.h"
#include "led/powersupplies/LEDPowerSupplyDB.h"
#include "led/database/ModulePrices.h"
#include "led/stats/LEDRunLabels.h"
#include "led/stats/LEDSummaryFormat.h"
#include "tests/led/stats/LEDLayoutFixture.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/TestPaths.h"
#include "tests/support/XmlElementAttributes.h"

namespace {

using ledtest::Layout;
using ledtest::ModuleFields;

const ModuleFields kCell{"P-1", 0.5f, "Cell", "Maker", 40, 0};
const ModuleFields kDot{"P-2", 1.0f, "Dot", "Maker", 0, 0};

// Table lines end in two extra spaces, and the comparisons are exact, so the expected texts need
// them too.
std::string Line(const std::string& text) { return text + "  "; }
// A blank line of the table is 44 spaces plus the two trailing ones, not an empty string.
const std::string kBlank = std::string(44, ' ') + "  ";
// The header is 35 characters wide, like a full run row: 3 for the run, 3 of gap, 3 for modules,
// 2, 3 for the letter, 2, 4 for modules per letter, 2, 6 for watts, 1 and 6 for watts per letter.
const std::string kHeader = Line("Run  Mods  Ltr   M/L   Watts    W/L");
const std::string kRule = Line("-----------------------------------");

CLEDRun& RunOf(CGraphic& g, int i) { return *g.LEDParams.Runs->GetAt(i); }

// The list may be shorter than the graphic's runs, which then keep their own numbers, but must not
// be longer, since each entry is written to an existing run.
void SetLoops(CGraphic& g, const std::vector<LONG>& loops) {
  for (std::size_t i = 0; i < loops.size(); ++i)
    RunOf(g, static_cast<int>(i)).SourceLoopNum = loops[i];
}

// A cost left at 0 means the run has no price of its own, which is the case where the summary
// turns to the power supply database.
void Power(CLEDRun& run, const char* name, DWORD id, float cost = 0) {
  run.PowerSupply.Watts = 60;
  std::strncpy(run.PowerSupply.Name, name, sizeof run.PowerSupply.Name - 1);
  run.PowerSupply.Link.Id1 = id;
  run.PowerSupply.Link.Id2 = id;
  run.PowerSupply.Price = cost;
}

std::vector<std::string> Lines(const CLEDSummary& summary) {
  std::vector<std::string> lines;
  for (int i = 0; i < summary.GetLineCount(); ++i) lines.push_back(summary.GetLine(i));
  return lines;
}

class LEDSummaryTest : public ::testing::Test {
 protected:
  ScopedGlobal inches_{Globals.Metric, 0};
  CLEDSummary summary_;
};

TEST_F(LEDSummaryTest, LayoutWithoutLEDGraphicsGivesNothing) {
  Layout layout;
  // Clearing the flags and giving no runs leaves a graphic that the summary has to pass over. The
  // supply added next is not counted on its own either, as no run is powered by it.
  layout.AddLetter("plain", 0, 0, {}, nullptr).Flags3 = 0;
  layout.AddPowerSupply("PS-60", 60, 0, 0);
  summary_.BuildLEDSummary(layout.List(), false);
  EXPECT_TRUE(summary_.IsEmpty());
  EXPECT_EQ(summary_.GetLineCount(), 0);
  EXPECT_TRUE(summary_.GetLetterInfos().empty());
  EXPECT_EQ(summary_.GetXmlText(), "");
  // The run labels are shared outside the summary object, so a build that finds nothing must also
  // leave that list empty.
  EXPECT_EQ(GetLEDRunLabels().GetCount(), 0);
}

TEST_F(LEDSummaryTest, TwoOutlinesOfOneLetterAreTwoRuns) {
  Layout layout;
  CGraphic& a = layout.AddLetter("A", 0, 0, {3, 2}, &kCell);
  SetLoops(a, {1, 2});
  summary_.BuildLEDSummary(layout.List(), false);
  // Only the last run of a letter shows the letter and its sums, here 3 + 2 = 5 modules and 1.5 +
  // 1.0 = 2.5 W. The first row stops after its watts, with 13 spaces in place of the skipped
  // columns. The lumens are 5 × 40 = 200.
  const std::vector<std::string> expected = {
      kHeader,
      kBlank,
      Line("Cell"),
      Line("  1"
           "   "
           "  3"
           "             "
           "   1.5"),
      Line("  2"
           "   "
           "  2"
           "  "
           "  A"
           "  "
           "   5"
           "  "
           "   1.0"
           " "
           "   2.5"),
      kRule,
      Line("    "
           "    5"
           "            "
           "    2.5"),
      Line("Lumens 200   Module cost $0.00"),
      kBlank,
      Line("No power supply"),
  };
  EXPECT_EQ(Lines(summary_), expected);
  ASSERT_EQ(summary_.GetLetterInfos().size(), 1u);
  const LEDLetterInfo& info = summary_.GetLetterInfos()[0];
  EXPECT_EQ(info.FirstRunNum, 1);
  EXPECT_EQ(info.LastRunNum, 2);
  EXPECT_STREQ(info.Char, "A");
  EXPECT_EQ(info.Modules, 5);
  EXPECT_FLOAT_EQ(info.Watts, 2.5f);
  // The entry points back to the graphic in the layout, so it is of use only while the layout
  // lives.
  EXPECT_EQ(info.LinkedGraphic, &a);
  // The letter's graphic carries its copy.
  EXPECT_EQ(a.LEDInfo.FirstRun, 1);
  EXPECT_EQ(a.LEDInfo.LastRun, 2);
  EXPECT_EQ(a.LEDInfo.Modules, 5);
  // One label per summary run, numbered from 1.
  ASSERT_EQ(GetLEDRunLabels().GetCount(), 2);
  // Positions count from 0 and row numbers from 1, so the second label has row number 2.
  EXPECT_EQ(GetLEDRunLabels().GetAt(1).RowNumber, 2);
  EXPECT_EQ(GetLEDRunLabels().GetAt(1).Graphic, &a);
}

TEST_F(LEDSummaryTest, ASecondModuleStartsANewModuleGroup) {
  Layout layout;
  CGraphic& a = layout.AddLetter("B", 0, 0, {2, 3}, &kCell);
  SetLoops(a, {1, 2});
  CLEDRun& second = RunOf(a, 1);
  // Name, part number and watts change while the lumens stay at 40 a module. The lumens line
  // therefore still says 5 × 40 = 200, though the watts become 2 × 0.5 + 3 × 1 = 4.0.
  for (int i = 0; i < second.GetModuleCount(); ++i) {
    CopyStr51(second.GetModule(i)->Module_Name, "Dot");
    CopyStr51(second.GetModule(i)->Part_Number, "P-2");
    second.GetModule(i)->Watts = 1;
  }
  summary_.BuildLEDSummary(layout.List(), false);
  // Each module group has its own heading, with a blank line before the next one. The letter's
  // sums ignore the grouping: the row of run 2 shows 3.0 W for itself but 5 modules and 4.0 W for
  // the whole letter.
  const std::vector<std::string> expected = {
      kHeader,
      kBlank,
      Line("Cell"),
      Line("  1"
           "   "
           "  2"
           "             "
           "   1.0"),
      kBlank,
      Line("Dot"),
      Line("  2"
           "   "
           "  3"
           "  "
           "  B"
           "  "
           "   5"
           "  "
           "   3.0"
           " "
           "   4.0"),
      kRule,
      Line("    "
           "    5"
           "            "
           "    4.0"),
      Line("Lumens 200   Module cost $0.00"),
      kBlank,
      Line("No power supply"),
  };
  EXPECT_EQ(Lines(summary_), expected);
}

TEST_F(LEDSummaryTest, LetterNames) {
  Layout layout;
  // The leading spaces are not part of the name, so this letter is listed as "Q".
  CGraphic& found = layout.AddLetter("  Q", 0, 0, {1}, &kCell);
  found.Flags4 |= PF4_LETTERFOUND;
  CGraphic& word = layout.AddLetter("S IGN", 2, 0, {1, 1, 1}, &kCell);
  SetLoops(word, {1, 2, 3});
  for (int i = 0; i < 3; ++i) RunOf(word, i).SetFlag(LR_NEW_LETTER);
  // Names are cut to eight characters, so this one is listed as "LONGNAME".
  layout.AddLetter("LONGNAME123", 8, 0, {1}, &kCell);
  CGraphic& own = layout.AddLetter("Z", 10, 0, {1}, &kCell);
  // A letter set on the run itself wins over the text of its graphic, so K is listed and not Z.
  RunOf(own, 0).SetLetter('K');
  summary_.BuildLEDSummary(layout.List(), false);
  std::vector<std::string> chars;
  for (const LEDLetterInfo& info : summary_.GetLetterInfos()) chars.push_back(info.Char);
  EXPECT_EQ(chars, (std::vector<std::string>{"Q", "S", "I", "G", "LONGNAME", "K"}));
}

TEST_F(LEDSummaryTest, PowerSuppliesKeepTheirFirstNumber) {
  Layout layout;
  CGraphic& a = layout.AddLetter("A", 0, 0, {1, 1, 1, 1}, &kCell);
  SetLoops(a, {1, 2, 3, 4});
  Power(RunOf(a, 0), "PS-A", 1, 20);
  Power(RunOf(a, 1), "PS-A", 1, 20);
  Power(RunOf(a, 2), "PS-B", 2, 35.5f);
  // Powered again by the first supply after a run of the second.
  Power(RunOf(a, 3), "PS-A", 1, 20);
  summary_.BuildLEDSummary(layout.List(), false);
  std::vector<std::string> texts;
  for (const LEDSummaryRow& row : summary_.GetRows()) texts.push_back(row.PowerSupplyText);
  // The number in brackets belongs to the supply, not to the row, so the fourth run gets (1) again
  // and not (3).
  EXPECT_EQ(texts, (std::vector<std::string>{"PS-A (1)", "PS-A (1)", "PS-B (2)", "PS-A (1)"}));
  EXPECT_EQ(summary_.GetPowerSupplyCount(), 2);
  // PS-A powers three runs but is paid for once: 20 + 35.5 = 55.5.
  EXPECT_DOUBLE_EQ(summary_.GetPowerSupplyPriceTotal(), 55.5);
  EXPECT_EQ(summary_.GetRows()[2].PowerSupplyPrice, 35.5);
  // The table ends with the supplies and the load of each: PS-A feeds
  // three modules of 0.5 W, PS-B one, both of 60 W.
  const std::vector<std::string> lines = Lines(summary_);
  const std::vector<std::string> tail(lines.end() - 5, lines.end());
  // The load is the watts drawn over the supply's own: 1.5 / 60 = 2.5 % for PS-A, and 0.5 / 60 =
  // 0.83 %, shown as 0.8 %, for PS-B.
  EXPECT_EQ(tail, (std::vector<std::string>{Line("Power supplies 2   Cost $55.50"),
                                            Line("  1  PS-A"),
                                            Line("     Load   2.5%     3     1.5 W"),
                                            Line("  2  PS-B"),
                                            Line("     Load   0.8%     1     0.5 W")}));
}

TEST_F(LEDSummaryTest, SuppliesWithoutAPriceOfTheirOwnAreGivenTheDatabasePrice) {
  namespace fs = std::filesystem;
  // The variable has to be set before the test runs, as a std::string cannot be built from a null
  // pointer.
  const std::string saved = std::getenv("LUMAFORM_DATA");
  const fs::path data = fs::path(saved) / "summary-ps";
  // A folder left by an earlier run would make copy_file fail, since by default it does not
  // overwrite.
  fs::remove_all(data);
  const fs::path defaults = fs::path(FixturesFolder()) / ".." / ".." / "data" / "LED" / "PS";
  fs::create_directories(data / "LED" / "PS" / "Pricing");
  fs::copy_file(defaults / "GENERIC.xml", data / "LED" / "PS" / "GENERIC.xml");
  fs::copy_file(defaults / "Pricing" / "GENERIC.xml",
                data / "LED" / "PS" / "Pricing" / "GENERIC.xml");
  setenv("LUMAFORM_DATA", data.c_str(), 1);
  // The folder is switched first and the database emptied after, so that records held from the
  // previous folder do not answer the lookups below.
  GetLEDPowerSupplyDB().Clear();

  Layout layout;
  CGraphic& a = layout.AddLetter("A", 0, 0, {1, 1, 1}, &kCell);
  SetLoops(a, {1, 2, 3});
  // With no price of its own, this supply is looked up by brand and name and gets 32 from the
  // copied price file.
  Power(RunOf(a, 0), "12V 60W", 1);
  std::strcpy(RunOf(a, 0).PowerSupply.Brand, "Generic");
  Power(RunOf(a, 1), "24V 150W", 2, 80);  // its own price holds
  // A name the database does not hold leaves the price at 0, so the total is 32 + 80 + 0 = 112.
  Power(RunOf(a, 2), "Unknown", 3);
  summary_.BuildLEDSummary(layout.List(), false);
  EXPECT_DOUBLE_EQ(summary_.GetRows()[0].PowerSupplyPrice, 32);
  EXPECT_DOUBLE_EQ(summary_.GetRows()[1].PowerSupplyPrice, 80);
  EXPECT_DOUBLE_EQ(summary_.GetRows()[2].PowerSupplyPrice, 0);
  EXPECT_DOUBLE_EQ(summary_.GetPowerSupplyPriceTotal(), 112);

  // The checks above are EXPECTs, which do not end the test when they fail, so the database and
  // the variable are put back in either case.
  GetLEDPowerSupplyDB().Clear();
  setenv("LUMAFORM_DATA", saved.c_str(), 1);
}

TEST_F(LEDSummaryTest, LumensAndModuleCostOfALetter) {
  CModulePrices& prices = GetModulePrices();
  // The price table is shared by the whole program, so its records and its loaded mark are copied
  // here and written back at the end.
  const auto saved = prices.Records;
  const bool loaded = prices.Loaded;
  ModulePrice price;
  CopyStr51(price.Brand, "Maker");
  CopyStr51(price.PartNum, "P-1");
  CopyStr51(price.Name, "Cell");
  price.Cost = 2.25f;
  prices.Records = {price};
  // Set together with the records, so that the table counts as already filled with this single
  // price.
  prices.Loaded = true;
  Layout layout;
  // No separate loop numbers are given, so the two runs are added up into one row of 7 modules.
  layout.AddLetter("A", 0, 0, {3, 4}, &kCell);
  summary_.BuildLEDSummary(layout.List(), false);
  ASSERT_EQ(summary_.GetRows().size(), 1u);
  // 7 modules of 40 lumens at 2.25 each.
  EXPECT_DOUBLE_EQ(summary_.GetRows()[0].Lumens, 280.0);
  EXPECT_DOUBLE_EQ(summary_.GetRows()[0].ModuleCost, 15.75);
  prices.Records = saved;
  prices.Loaded = loaded;
}

// The attributes of every element under the document's root.
std::vector<std::map<std::string, std::string>> Attributes(const std::string& xml) {
  CXmlDocumentWrapper document;
  EXPECT_TRUE(document.Load(xml)) << xml;
  // The maps sort attributes by name, so their order within an element makes no difference to the
  // comparison, while the order of the elements does.
  return ElementAttributes(CXmlNodeWrapper(document.GetRootNode()));
}

TEST_F(LEDSummaryTest, SummaryXmlMatchesTheGoldenFile) {
  // The ampersands, angle brackets and quotes have to be escaped in the attributes, or the file
  // would not parse.
  const ModuleFields odd{"P&1", 0.5f, "Cell <\"6\">", "Brand & Co", 0, 0};
  Layout layout;
  CGraphic& a = layout.AddLetter("A", 0, 0, {4, 2}, &odd);
  SetLoops(a, {1, 2});
  a.LEDParams.ChannelArea = 144;  // 1 sq ft
  RunOf(a, 0).AddPoint(FPOINT(10, 0), 0);
  RunOf(a, 1).AddPoint(FPOINT(0, 2.5f), 0);
  // A letter never measured: its densities are not applicable.
  layout.AddLetter("B", 4, 0, {3}, &odd);
  summary_.BuildLEDSummary(layout.List(), false);
  const std::string xml = summary_.GetXmlText();
  // One attribute a line, no declaration.
  EXPECT_EQ(xml.rfind("\n<led-summary>\n<runs>\n<run\n  run-number=\"1\"\n  brand=", 0), 0u) << xml;
  const std::string path = std::string(GetDataFilePath("summary.xml"));
  ASSERT_TRUE(WriteStringToFile(path.c_str(), xml));
  // An exit code of 0 from xmllint shows that the text is well-formed to a parser other than the
  // program's own.
  EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0);
  const std::string golden = ReadFileToString((FixturesFolder() + "/led/led-summary.xml").c_str());
  // A golden file that cannot be read stops the test here, before its empty text would be parsed.
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(Attributes(xml), Attributes(golden)) << xml;
}

TEST(LEDSummaryFormatTest, AreasAndPrices) {
  struct AreaCase {
    int metric;
    int centimetres;
    float area;
    float factor;
    const char* text;
  } areas[] = {
      {0, 0, 288, 1.0f / 144, "2.00"},   // square feet
      {0, 0, 10, 1, "10.00"},            // square inches
      {1, 0, 1550, 1.0f / 144, "1.00"},  // square metres: 1550 x 0.0254^2
      {1, 1, 100, 1, "645.2"},           // square centimetres, 100 x 2.54^2
      {1, 1, 10, 1, "64.52"},
  };
  // The factor applies to inches only: 288 / 144 gives 2.00, while the metric row with the same
  // factor gives 1550 × 0.00064516 = 1.00. In square centimetres 645.16 is shown with one decimal
  // and 64.516 with two.
  for (const AreaCase& c : areas) {
    ScopedGlobal metric(Globals.Metric, c.metric);
    ScopedGlobal cm(Globals.ExcelLEDAreaUnitsCM, c.centimetres);
    EXPECT_EQ(FormatSummaryArea(c.area, c.factor), c.text) << c.area;
  }

  // The given text goes between the currency sign and the figure. The figure is rounded to two
  // decimals, so 7.999 gives 8.00, and keeps a decimal point in the 0x0407 locale as well. The
  // euro sign is a literal of its own before "12.50" because a hex escape would otherwise take the
  // digits 1 and 2 as its own.
  struct PriceCase {
    std::uint32_t locale;
    float value;
    const char* text;
    const char* expected;
  } prices[] = {
      {0x0409, 12.5f, "", "$12.50"},
      {0x0409, 3, " ", "$ 3.00"},
      {0x0407, 12.5f, "",
       "\xE2\x82\xAC"
       "12.50"},
      {0x0407, 7.999f, " ", "\xE2\x82\xAC 8.00"},
  };
  // The locale is a global setting, so the one in force is kept here and set again after the loop.
  const std::uint32_t saved = GetCurrentLocale();
  for (const PriceCase& c : prices) {
    SetCurrentLocale(c.locale);
    EXPECT_EQ(FormatPrice(c.value, c.text), c.expected) << c.locale;
  }
  SetCurrentLocale(saved);
}

}  // namespace
