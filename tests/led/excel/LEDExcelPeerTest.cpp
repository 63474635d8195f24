// Workbooks the link writes, judged by a peer: openpyxl (and LibreOffice
// when it is installed) reads the cells, fills and picture; workbooks
// openpyxl makes are read by the link, and one with a chart is not
// rewritten.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "services/settings/GlobalSettings.h"
#include "led/excel/LEDExcelLink.h"
#include "led/excel/XlsxWorkbookBackend.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/files/XlsxReader.h"
#include "tests/led/excel/LEDExcelTestSupport.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScopedGlobal.h"

namespace fs = std::filesystem;

namespace {

// Checks the LED Excel link against openpyxl in both directions over real workbook files. The
// fixture puts a fresh template into the data folder and makes a link; a test then either writes
// through the link and lets Python print the cells, or lets Python build the workbook and connects
// the link to it. Python's output is compared as one string, so a changed print line needs the
// same change in the expected text. Quote wraps a shell argument in single quotes and escapes
// nothing, so paths must not contain one.
std::string Quote(const std::string& text) { return "'" + text + "'"; }

class LEDExcelPeerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    python = PeerPython();
    // The skip returns from SetUp at once, leaving link null; the test body does not run, but
    // TearDown still does and must cope with that.
    if (python.empty()) GTEST_SKIP() << "python3-openpyxl is not installed";
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    SetShellRecorder(&shell);
    ResetExcelDataFolder();
    workbook = CopyTemplateToDataFolder("LEDTemplate.xlsx");
    link = std::make_unique<CLEDExcelLink>();
  }
  void TearDown() override { SetShellRecorder(nullptr); }
  // For tests that call Connect() without a path: the workbook then has to come from the
  // configuration stored here.
  void Configure(const std::string& path) {
    CLEDExcelConfig::SetText(link->Config().WorkbookFileName, path);
    link->SaveConfig();
  }

  ScopedGlobal enabled{Globals.LEDExcelEnabled, 1};
  ScopedGlobal metric{Globals.Metric, 0};
  // Declared before link, so it is destroyed after it; TearDown detaches it first, so no pointer
  // to a dead recorder stays behind.
  RecordingShell shell;
  std::string python, workbook;
  std::unique_ptr<CLEDExcelLink> link;
};

TEST_F(LEDExcelPeerTest, OpenpyxlReadsTheReportCellsFillsAndPicture) {
  ASSERT_TRUE(link->Connect());
  link->ResetMaxRow();
  // Columns and rows count from 0 and report row 0 is sheet row 8: (0, 0) lands in A8, (6, 0) in
  // G8 and (0, 2) in A10. Row 7 holds the template's headings.
  link->WriteInt(0, 0, 1);
  link->WriteCell(1, 0, "Maker");
  link->WriteCell(3, 0, "A");
  link->WriteFloat(6, 0, 12.5f, 1);
  link->WriteInt(0, 1, 2);
  link->WriteCell(3, 1, "Ä & <B>");
  // Rows here count like those of WriteCell, so row 2 is sheet row 10 and C10 shows the fill.
  // openpyxl gives the colour as alpha-red-green-blue, FFFFFF00.
  link->FillRange('A', 2, 'O', 2, 0x00FFFF);  // yellow, blue-green-red
  link->SetRangeBorder('A', 2, 'O', 2, kExcelEdgeTop, 0x000000, kExcelContinuous);
  link->WriteCell(0, 2, "Totals");
  const std::string png = WriteTestPng(TempPath("p.png"), 40, 20);
  ASSERT_TRUE(link->Backend().InsertPicture("Sheet2", png, "TBNeonImage", 300, 10, 500, 250));
  // No Flush stands between this call and the Python run, so the file on disk must already hold
  // the whole report.
  link->ClearStaleRows();

  // repr keeps numbers and texts apart: a run number stored as text would print '1' instead of 1.
  const char* program = R"(
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
print(book.sheetnames)
s = book["Sheet1"]
for ref in ["A7", "D7", "A8", "B8", "D8", "G8", "A9", "D9", "A10"]:
    print(ref, repr(s[ref].value))
print("fill", s["C10"].fill.fill_type, s["C10"].fill.fgColor.rgb)
print("border", s["C10"].border.top.style)
print("bold", s["A7"].font.b)
print("images", len(book["Sheet2"]._images), len(s._images))
)";
  std::string out;
  ASSERT_TRUE(RunPython(python, program, Quote(workbook), out)) << out;
  const std::string expected =
      "['Sheet1', 'Sheet2']\n"
      "A7 'Run #'\nD7 'Letters'\nA8 1\nB8 'Maker'\nD8 'A'\nG8 12.5\nA9 2\n"
      "D9 '\xc3\x84 & <B>'\nA10 'Totals'\n"
      "fill solid FFFFFF00\nborder thin\nbold True\nimages 1 0\n";
  EXPECT_EQ(out, expected);

  // LibreOffice, where installed, shows the same report rows.
  if (std::system("command -v soffice >/dev/null 2>&1") == 0) {
    // The converter names its output after the workbook, hence LEDTemplate.csv in a folder of its
    // own.
    const std::string folder = TempPath("csv");
    fs::create_directories(folder);
    const std::string command = "soffice --headless --convert-to csv --outdir " + Quote(folder) +
                                " " + Quote(workbook) + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string csv = ReadBytes(folder + "/LEDTemplate.csv");
    // Empty columns C, E and F give the doubled commas between "Maker", "A" and 12.5.
    EXPECT_NE(csv.find("1,Maker,,A,,,12.5"), std::string::npos) << csv;
    EXPECT_NE(csv.find("Totals"), std::string::npos) << csv;
  }
}

TEST_F(LEDExcelPeerTest, WorkbookMadeByOpenpyxlIsReadCellByCell) {
  const std::string path = TempPath("cabinet_pop_spreadsheet.xlsx");
  const char* program = R"(
import sys, openpyxl
book = openpyxl.Workbook()
s = book.active
s.title = "Sheet1"
s["A6"] = "Cabinet 1"
s["B6"] = 12.5
s["C6"] = 40
s["A7"] = "Zwei Tür"
s["B7"] = "#N/A"
book.create_sheet("Sheet2")
book.save(sys.argv[1])
)";
  std::string out;
  ASSERT_TRUE(RunPython(python, program, Quote(path), out)) << out;
  // An explicit path is passed, so the configured workbook plays no part here.
  ASSERT_TRUE(link->Connect(path.c_str()));
  // Checks the error flag along with the text: "#N/A" has to arrive as an error cell, not as a
  // string that looks like one, while the never written A8 is empty without an error.
  const auto text = [this](const char* cell, bool error = false) {
    bool isError = false;
    const std::string value = link->Backend().GetValueText("Sheet1", cell, isError);
    EXPECT_EQ(isError, error) << cell;
    return value;
  };
  EXPECT_EQ(text("A6"), "Cabinet 1");
  EXPECT_EQ(text("B6"), "12.5");
  EXPECT_EQ(text("C6"), "40");
  EXPECT_EQ(text("A7"), "Zwei T\xc3\xbcr");
  EXPECT_EQ(text("B7", true), "#N/A");
  EXPECT_EQ(text("A8"), "");
}

TEST_F(LEDExcelPeerTest, WorkbookWithAChartIsNotRewrittenTheReportGoesBesideIt) {
  const std::string path = TempPath("Chart.xlsx");
  const char* program = R"(
import sys, openpyxl
from openpyxl.chart import BarChart, Reference
book = openpyxl.Workbook()
s = book.active
s.title = "Sheet1"
for i in range(1, 5):
    s.cell(row=i, column=1, value=i)
chart = BarChart()
chart.add_data(Reference(s, min_col=1, min_row=1, max_row=4))
s.add_chart(chart, "C1")
book.create_sheet("Sheet2")
book.save(sys.argv[1])
)";
  std::string out;
  ASSERT_TRUE(RunPython(python, program, Quote(path), out)) << out;
  // Taken before the link first opens the file, then compared after the export and again after the
  // last Flush, so a write at either stage shows.
  const std::string original = ReadBytes(path);
  Configure(path);
  ASSERT_TRUE(link->Connect());
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("charts"), std::string::npos)
      << MessageBoxScript::Shown()[0].text;
  link->ResetMaxRow();
  link->WriteCell(0, 0, "Run 1");
  link->ClearStaleRows();
  ASSERT_TRUE(link->Connect());
  EXPECT_EQ(MessageBoxScript::Shown().size(), 1u) << "said once";
  link->ExportBitmap();

  EXPECT_EQ(ReadBytes(path), original);
  const std::string beside = TempPath("Chart LED report.xlsx");
  ASSERT_EQ(shell.opened.size(), 1u);
  EXPECT_EQ(shell.opened[0], beside);
  const char* check = R"(
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
print(book["Sheet1"]["A2"].value, book["Sheet1"]["A8"].value)
)";
  ASSERT_TRUE(RunPython(python, check, Quote(beside), out)) << out;
  // A2 comes from the values 1 to 4 that Python put in rows 1 to 4, above the report; A8 is report
  // row 0, where "Run 1" was written before the second Connect.
  EXPECT_EQ(out, "2 None\n") << "the report rows were cleared, the data kept";
  link->WriteCell(0, 0, "Run 1");
  ASSERT_TRUE(link->Flush());
  ASSERT_TRUE(RunPython(python, check, Quote(beside), out)) << out;
  EXPECT_EQ(out, "2 Run 1\n");
  EXPECT_EQ(ReadBytes(path), original);
}

}  // namespace
