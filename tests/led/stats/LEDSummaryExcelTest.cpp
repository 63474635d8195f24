// The LED summary's report rows through the LED Excel link, recorded by a
// stand-in backend: per run, per letter, the power-supply price on the
// last row of a supply, the totals row, and the connection made when the
// report is not asked for.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "core/files/DataFiles.h"
#include "led/excel/LEDExcelFiles.h"
#include "led/excel/LEDExcelLink.h"
#include "led/excel/XlsxWorkbookBackend.h"
#include "led/stats/LEDLayoutTotals.h"
#include "led/stats/LEDSummary.h"
#include "tests/led/excel/LEDExcelTestSupport.h"
#include "tests/led/stats/LEDLayoutFixture.h"
#include "tests/support/RecordingExcelBackend.h"
#include "tests/support/ScopedGlobal.h"

namespace {

using ledtest::Layout;
using ledtest::ModuleFields;

// At half a watt and 40 lumens a module, the watt figures below follow from the counts: 3 modules
// give 1.5 and all 9 give 4.5.
const ModuleFields kCell{"P-1", 0.5f, "Cell", "Maker", 40, 0};

// Runs given the same name and id count as one supply in these tests. The copy stops one byte
// short of the buffer, so the name ends in a zero only because the last byte of the buffer is
// already zero.
void Power(CLEDRun& run, const char* name, DWORD id, float cost) {
  run.PowerSupply.Watts = 60;
  std::strncpy(run.PowerSupply.Name, name, sizeof run.PowerSupply.Name - 1);
  run.PowerSupply.Link.Id1 = id;
  run.PowerSupply.Link.Id2 = id;
  run.PowerSupply.Price = cost;
}

// Each test starts with a recording backend, a default configuration with AutoUpdate on, and a
// layout of three runs on two letters. The link comes from a global accessor, so whatever a test
// sets on it stays until TearDown puts a workbook backend and a default configuration back.
class LEDSummaryExcelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Settings saved on disk by an earlier test must not carry over. Removing a file that does not
    // exist is no error here, it just returns false.
    for (const char* name : {GetLEDExcelConfigDatName(), GetLEDExcelConfigXmlName()})
      std::filesystem::remove(GetDataFilePath(name));
    auto backend = std::make_unique<RecordingExcelBackend>();
    // The raw pointer is taken before the move, because the link owns the backend afterwards. It
    // may be used only until the next SetBackend call.
    recorded = backend.get();
    link().SetBackend(std::move(backend));
    link().Config() = CLEDExcelConfig();
    link().Config().AutoUpdate = 1;
    // Two rows of the letter A (two outlines, one supply) and one of B.
    CGraphic& a = layout.AddLetter("A", 0, 0, {3, 2}, &kCell);
    // Different loop numbers keep the two outlines apart as two summary rows. Runs that share a
    // loop number are added up into one row.
    a.LEDParams.Runs->GetAt(0)->SourceLoopNum = 1;
    a.LEDParams.Runs->GetAt(1)->SourceLoopNum = 2;
    // Both runs of A name the same supply, so its price of 20 counts once: 20 + 35.50 for B's
    // supply gives the 55.50 of the totals row.
    Power(*a.LEDParams.Runs->GetAt(0), "PS-A", 1, 20);
    Power(*a.LEDParams.Runs->GetAt(1), "PS-A", 1, 20);
    CGraphic& b = layout.AddLetter("B", 4, 0, {4}, &kCell);
    letterB = &b;
    Power(*b.LEDParams.Runs->GetAt(0), "PS-B", 2, 35.5f);
  }
  void TearDown() override {
    link().SetBackend(std::make_unique<CXlsxWorkbookBackend>());
    link().Config() = CLEDExcelConfig();
  }
  static CLEDExcelLink& link() { return GetLEDExcelLink(); }
  // A cell never written gives "(none)", while one written with an empty text gives "". The tests
  // rely on this to tell an untouched row from a cell left blank on purpose.
  std::string Cell(const std::string& reference) {
    auto it = recorded->cells.find(reference);
    return it == recorded->cells.end() ? "(none)" : it->second;
  }
  // The whole recorded text must match, including the space that ends a SetValue call whose value
  // is empty.
  bool Called(const std::string& call) {
    return std::find(recorded->calls.begin(), recorded->calls.end(), call) != recorded->calls.end();
  }

  // Members are constructed in this order and destroyed in reverse, so both settings hold before
  // the layout and the summary exist and until they are gone.
  ScopedGlobal enabled{Globals.LEDExcelEnabled, 1};
  ScopedGlobal inches{Globals.Metric, 0};
  RecordingExcelBackend* recorded = nullptr;
  Layout layout;
  CGraphic* letterB = nullptr;
  CLEDSummary summary;
};

TEST_F(LEDSummaryExcelTest, PerRunRowsLetterColumnsOnTheLastRowAndTotals) {
  link().SaveConfig();
  summary.BuildLEDSummary(layout.List(), true);
  // Rows start at 8. Run 1 has 3 modules and 1.5 W and leaves the letter and supply price columns
  // blank, because run 2 on row 9 is the last of A and carries them: 3 + 2 = 5 modules, 2.5 W and
  // 20.00. Row 10 is B, row 11 stays empty and row 12 holds the totals of 9 modules and 2
  // supplies.
  const struct {
    const char* cell;
    const char* text;
  } cells[] = {{"A8", "1"},  {"E8", "3"},    {"G8", "1.5"},    {"C8", "P-1"},     {"B8", "Maker"},
               {"D8", ""},   {"F8", ""},     {"O8", ""},       {"A9", "2"},       {"E9", "2"},
               {"D9", "A"},  {"F9", "5"},    {"H9", "2.5"},    {"O9", "20.00"},   {"A10", "3"},
               {"D10", "B"}, {"F10", "4"},   {"O10", "35.50"}, {"A12", "Totals"}, {"E12", "9"},
               {"F12", "9"}, {"G12", "4.5"}, {"N12", "2"},     {"O12", "55.50"}};
  for (const auto& c : cells) EXPECT_EQ(Cell(c.cell), c.text) << c.cell;
  EXPECT_EQ(Cell("N8"), Cell("N9")) << "one supply, one text";
  EXPECT_NE(Cell("N8"), Cell("N10"));
  // Separator and totals row are first set to empty text across A to Z, wider than the bordered
  // and filled part, which ends at column O.
  EXPECT_TRUE(Called("SetValue Sheet1 A11:Z11 "));
  EXPECT_TRUE(Called("SetValue Sheet1 A12:Z12 "));
  EXPECT_TRUE(Called("SetBorder Sheet1 A12:O12 3 0 1"));
  EXPECT_TRUE(Called("SetInteriorColor Sheet1 A12:O12 15784389"));
  EXPECT_EQ(recorded->calls.back(), "Save") << "the pass ends with one write";
}

TEST_F(LEDSummaryExcelTest, PerLetterRowsWhenTheRunNumberColumnIsNotSet) {
  // With no run number column the report takes one row per letter: A's two runs share row 8, B
  // follows on row 9 and the totals land on row 11.
  CLEDExcelConfig::SetText(link().Config().RunNumberCol, "");
  // Giving this column a place makes the clearing of P8 show up among the recorded calls.
  CLEDExcelConfig::SetText(link().Config().TubeLengthCol, "P");
  link().SaveConfig();
  summary.BuildLEDSummary(layout.List(), true);
  EXPECT_EQ(Cell("D8"), "A");
  EXPECT_EQ(Cell("F8"), "5");
  // Column G holds only the last run of the letter, 2 × 0.5 W, whereas H holds the whole letter, 5
  // × 0.5 W.
  EXPECT_EQ(Cell("G8"), "1.0") << "the last row's own watts";
  EXPECT_EQ(Cell("H8"), "2.5");
  EXPECT_EQ(Cell("D9"), "B");
  EXPECT_EQ(Cell("F9"), "4");
  EXPECT_EQ(Cell("D10"), "(none)");
  EXPECT_EQ(Cell("E11"), "9") << "totals two rows below the last";
  EXPECT_TRUE(Called("SetValue Sheet1 P8:P8 ")) << "the first row of A cleared first";
}

TEST_F(LEDSummaryExcelTest, WithoutTheReportTheWorkbookIsStillConnected) {
  link().SaveConfig();
  summary.BuildLEDSummary(layout.List(), false);
  EXPECT_TRUE(link().IsConnected());
  EXPECT_EQ(Cell("A8"), "(none)");
  CLEDSummary empty;
  ScopedGlobal off{Globals.LEDExcelEnabled, 0};
  // Emptied after the first build, so any call found below would come from the build with the link
  // switched off.
  recorded->calls.clear();
  empty.BuildLEDSummary(layout.List(), true);
  EXPECT_TRUE(recorded->calls.empty()) << "a disabled link is not used";
}

TEST_F(LEDSummaryExcelTest, ARefreshWithoutTheReportKeepsTheReportRows) {
  link().SaveConfig();
  summary.BuildLEDSummary(layout.List(), true);
  ASSERT_EQ(Cell("A8"), "1");
  summary.BuildLEDSummary(layout.List(), false);
  EXPECT_EQ(Cell("A8"), "1");
  EXPECT_EQ(Cell("E10"), "4");
  EXPECT_EQ(Cell("A12"), "Totals");
}

// Selected-only: with B the current object every summary run still takes
// its report row, but only B's row is written; with no current object
// every row is.
TEST_F(LEDSummaryExcelTest, SelectedOnlyWritesTheCurrentObjectsRowsInTheirPlaces) {
  link().Config().SelectedOnly = 1;
  link().SaveConfig();
  summary.BuildLEDSummary(layout.List(), true, letterB);
  EXPECT_EQ(Cell("A8"), "(none)");
  EXPECT_EQ(Cell("A9"), "(none)");
  EXPECT_EQ(Cell("A10"), "3");
  EXPECT_EQ(Cell("D10"), "B");
  EXPECT_EQ(Cell("A12"), "Totals") << "the totals row stays below every run";
  EXPECT_EQ(Cell("E12"), "9") << "modules of every run, included or not";
  EXPECT_EQ(Cell("M12"), "0.00");

  // Without this, rows left by the first build could pass for rows of the second.
  recorded->cells.clear();
  summary.BuildLEDSummary(layout.List(), true, nullptr);
  EXPECT_EQ(Cell("A8"), "1");
  EXPECT_EQ(Cell("A9"), "2");
  EXPECT_EQ(Cell("A10"), "3");
}

// The report written into the delivered template and read back by
// openpyxl: the rows, the totals row with its luminance, top border and
// fill.
TEST_F(LEDSummaryExcelTest, TheWrittenWorkbookReadsBackInOpenpyxl) {
  const std::string python = PeerPython();
  if (python.empty()) GTEST_SKIP() << "python3-openpyxl is not installed";
  ResetExcelDataFolder();
  const std::string workbook = CopyTemplateToDataFolder("LEDTemplate.xlsx");
  // From here on the recording backend is no longer the link's, so Cell() and Called() must not be
  // used in this test.
  link().SetBackend(std::make_unique<CXlsxWorkbookBackend>());
  link().Config() = CLEDExcelConfig();
  // Assigning a default configuration has just undone what SetUp set, so AutoUpdate is turned on
  // again.
  link().Config().AutoUpdate = 1;
  CLEDExcelConfig::SetText(link().Config().WorkbookFileName, workbook);
  CLEDExcelConfig::SetText(link().Config().CDM2Col, "P");
  link().SaveConfig();
  // Both unit letters 5 in deep: 0.9 × 40 lm × 9 modules ÷ (2 × 0.00064516
  // m²) ÷ π = 79927.8 cd/m².
  for (int i = 0; i < layout.List().GetSize(); ++i)
    layout.List().GetAt(i)->GetAsPart()->LEDParams.CanDepth = 5;
  // The luminance in P12 depends on the depth, so the totals are computed after the depths are set
  // and before the summary is built.
  ComputeLEDLayoutTotals(layout.List());
  summary.BuildLEDSummary(layout.List(), true, nullptr);
  // The link lets go of the workbook before another process opens it.
  link().Disconnect();

  // Printing with repr shows the type as well as the value: numbers come out bare (O9 is 20, not
  // '20.00') and texts in quotes. The fill colour is read as alpha, red, green, blue, the reverse
  // byte order of the number passed to SetInteriorColor.
  const char* program = R"(
import sys, openpyxl
s = openpyxl.load_workbook(sys.argv[1])["Sheet1"]
for ref in ["A8", "C8", "E8", "D8", "A9", "D9", "F9", "O9", "A10", "D10", "F10", "O10",
            "A11", "A12", "E12", "G12", "N12", "O12", "P12"]:
    print(ref, repr(s[ref].value))
print("fill", s["A12"].fill.fill_type, s["O12"].fill.fgColor.rgb, s["P12"].fill.fill_type)
print("border", s["A12"].border.top.style, s["O12"].border.top.style, s["A11"].border.top.style)
)";
  std::string out;
  ASSERT_TRUE(RunPython(python, program, "'" + workbook + "'", out)) << out;
  // 15784389 is 0xF0D9C5: blue 0xF0, green 0xD9, red 0xC5.
  EXPECT_EQ(out,
            "A8 1\nC8 'P-1'\nE8 3\nD8 None\nA9 2\nD9 'A'\nF9 5\nO9 20\nA10 3\n"
            "D10 'B'\nF10 4\nO10 35.5\nA11 None\nA12 'Totals'\nE12 9\nG12 4.5\nN12 2\n"
            "O12 55.5\nP12 '79928 cd/m2'\nfill solid FFC5D9F0 None\nborder thin thin None\n");
}

}  // namespace
