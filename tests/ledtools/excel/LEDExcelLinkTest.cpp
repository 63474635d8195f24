// The LED Excel link through workbook files: connection, the row rule,
// report cells, cleared and stale rows, the picture, workbooks held under
// their paths, workbooks it must not rewrite, and the calls its callers
// see through a recording backend.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "services/settings/GlobalSettings.h"
#include "core/files/DataFiles.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "led/excel/LEDExcelFiles.h"
#include "led/excel/LEDExcelLink.h"
#include "led/excel/XlsxWorkbookBackend.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/files/XlsxReader.h"
#include "platform/framework/FrameWnd.h"
#include "platform/gdi/images/ImageBitmap.h"
#include "platform/gdi/images/ImageFiles.h"
#include "raster/AGG2DrawingEngine.h"
#include "render/DrawingEngineSelection.h"
#include "tests/led/excel/LEDExcelTestSupport.h"
#include "tests/support/FileBytes.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/RecordingExcelBackend.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// The sample layout open in a hosted view with the raster engine, as the
// program has it: the current editor whose picture the link renders.
struct LayoutForPicture {
  // The store is installed before the view is hosted and stays current for the whole life of the
  // object. A constructor cannot use ASSERT, so the result is kept in opened for the test to
  // check.
  LayoutForPicture() : previous(CurrentSettingsStore) {
    CurrentSettingsStore = &store;
    HostLayoutView(frame, view, 1000, 700);
    SetRasterDrawingEngines(nullptr, &TheFirstAGG2DrawingEngine(), &TheSecondAGG2DrawingEngine());
    SelectDrawingEngine(kRasterDrawingMode, true);
    const std::string path = DefaultDataFolder() + "/layouts/Sample.lm";
    opened = view && view->GetEditor().OpenFile(path.c_str(), 0) == 1;
  }
  // The frame goes first, while this object's store is still current. The old pointer is put back
  // before the members are destroyed, so CurrentSettingsStore is not left pointing at a dead
  // store.
  ~LayoutForPicture() {
    frame.reset();
    CurrentSettingsStore = previous;
  }
  CSettingsStore2* previous;
  CSimpleSettingsStore store;
  std::unique_ptr<CFrameWnd> frame;
  CLayoutView* view = nullptr;
  bool opened = false;
};

class LEDExcelLinkTest : public ::testing::Test {
 protected:
  // The data folder is reset before the template is copied into it, and the link is built last,
  // once both are in place.
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    SetShellRecorder(&shell);
    ResetExcelDataFolder();
    workbook = CopyTemplateToDataFolder("LEDTemplate.xlsx");
    link = std::make_unique<CLEDExcelLink>();
    // The link owns the backend. This pointer only reaches past the link to the held workbooks and
    // is valid as long as the link lives.
    backend = dynamic_cast<CXlsxWorkbookBackend*>(&link->Backend());
  }
  // The recorder is a member of the fixture, so it has to be detached before the fixture is
  // destroyed.
  void TearDown() override {
    SetShellRecorder(nullptr);
    MessageBoxScript::Clear();
  }
  // The configuration saved with the changes, so that connecting loads it.
  void Configure(const std::function<void(CLEDExcelConfig&)>& change) {
    change(link->Config());
    link->SaveConfig();
  }
  const WorkbookSheet& Sheet(const std::string& name = "Sheet1") {
    // Returned when there is no current workbook or no such sheet, so a failed connection shows up
    // as empty cells instead of a null dereference.
    static WorkbookSheet none;
    const CWorkbook* book = backend->Current();
    const WorkbookSheet* sheet = book ? book->FindSheet(name) : nullptr;
    return sheet ? *sheet : none;
  }
  std::string CellText(const std::string& reference, const std::string& sheet = "Sheet1") {
    // The :: picks the free function; without it the member of the same name would be found.
    return ::CellText(Sheet(sheet), reference);
  }
  // A worksheet cell written past the link's report rows.
  void Put(const std::string& cell, const std::string& text) {
    // Goes to the backend directly, so the link does not count the row. The cell is passed as both
    // ends of a one-cell range.
    backend->SetValue("Sheet1", cell, cell, text);
  }

  // Declared before the link, so these are set before SetUp builds it and outlive it.
  ScopedGlobal enabled{Globals.LEDExcelEnabled, 1};
  ScopedGlobal metric{Globals.Metric, 0};
  RecordingShell shell;
  std::string workbook;
  std::unique_ptr<CLEDExcelLink> link;
  CXlsxWorkbookBackend* backend = nullptr;
};

// A write after the refused connection must be as quiet as the connection itself: no workbook is
// held and no box is shown.
TEST_F(LEDExcelLinkTest, DisabledLinkDoesNotConnectAndSaysNothing) {
  ScopedGlobal off{Globals.LEDExcelEnabled, 0};
  EXPECT_FALSE(link->Connect());
  link->WriteCell(0, 0, "x");
  EXPECT_FALSE(link->IsConnected());
  EXPECT_EQ(backend->HeldCount(), 0u);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(LEDExcelLinkTest, ConnectsToTheTemplateAndClearsTheReportRows) {
  ASSERT_TRUE(link->Connect());
  EXPECT_TRUE(link->IsConnected());
  EXPECT_EQ(CLEDExcelConfig::GetText(link->Config().WorkbookFileName), workbook);
  // -1 means that no report row has been written; 0 would already be the first one.
  EXPECT_EQ(link->GetMaxRow(), -1);
  EXPECT_EQ(CellText("A7"), "Run #") << "the headings stay";
  for (const MessageBoxRecord& box : MessageBoxScript::Shown()) ADD_FAILURE() << box.text;
}

// Row rule: report row r from 0 up lands on sheet row r + 8, so row 2 is sheet row 10. A negative
// row is absolute, so -3 is sheet row 3. The column comes from the id, for example 0 to A, 3 to D
// and 6 to G.
TEST_F(LEDExcelLinkTest, RowsColumnsAndTexts) {
  ASSERT_TRUE(link->Connect());
  link->WriteCell(0, 0, "first");
  link->WriteCell(0, -3, "absolute");
  link->WriteCell(3, 1, "  AB  ");
  link->WriteInt(4, 2, 17);
  link->WriteFloat(6, 2, 2.345f, 2);
  EXPECT_EQ(CellText("A8"), "first");
  EXPECT_EQ(CellText("A3"), "absolute");
  EXPECT_EQ(CellText("D9"), "AB");
  EXPECT_EQ(CellText("E10"), "17");
  EXPECT_EQ(CellText("G10"), "2.35");
  // Row 10, column 5 is E10. The integer must be stored as a number, which a comparison of texts
  // alone would not show.
  EXPECT_EQ(Sheet().Find(10, 5)->kind, WorkbookCell::Number);
  // The highest report row written so far; the absolute row does not count towards it.
  EXPECT_EQ(link->GetMaxRow(), 2);

  // A column without letters (id 7, the total wattage) writes nothing but
  // raises the row; a blank is one space and raises nothing.
  const std::size_t cells = Sheet().cells.size();
  link->WriteCell(7, 5, "nothing");
  EXPECT_EQ(Sheet().cells.size(), cells);
  EXPECT_EQ(link->GetMaxRow(), 5);
  link->WriteBlank(3, 9);
  EXPECT_EQ(CellText("D17"), " ");
  EXPECT_EQ(link->GetMaxRow(), 5);
  link->WriteCell(99, 6, "unknown id");
  // The one extra cell is the blank in D17; the unknown id has added none.
  EXPECT_EQ(Sheet().cells.size(), cells + 1);
}

// Report rows 0 to 100 are sheet rows 8 to 108. A8 and Z108 are opposite corners of the cleared
// block, while AA50 lies one column and A109 one row outside it.
TEST_F(LEDExcelLinkTest, ClearRowsClearsColumnsAToZOfTheMappedRows) {
  ASSERT_TRUE(link->Connect());
  Put("A8", "a8");
  Put("Z108", "z108");
  Put("AA50", "aa50");
  Put("A109", "a109");
  // Fills B48 to C50, cells with a format but no text, so that clearing has to remove formats as
  // well as values.
  link->FillRange('B', 40, 'C', 42, 0x0000FF);
  link->ClearRows(0, 100);
  int r, c;
  for (const char* gone : {"A8", "Z108", "B48", "C50"}) {
    ASSERT_TRUE(ParseCellReference(gone, r, c));
    EXPECT_EQ(Sheet().Find(r, c), nullptr) << gone;
  }
  EXPECT_EQ(CellText("AA50"), "aa50");
  EXPECT_EQ(CellText("A109"), "a109");
  EXPECT_EQ(CellText("A7"), "Run #");
  Put("C9", "c9");
  // Report row 1 is sheet row 9. With -1 as the last row the call must still clear it.
  link->ClearRows(1, -1);
  EXPECT_EQ(CellText("C9"), "");
}

TEST_F(LEDExcelLinkTest, StaleRowsOfALongerPassAreBlankedAndTheFileWrittenOncePerPass) {
  ASSERT_TRUE(link->Connect());
  // One report pass in the order the link needs: reset the highest row, write, then let
  // ClearStaleRows compare with the pass before and save.
  auto pass = [this](int lastRow) {
    link->ResetMaxRow();
    for (int row = 0; row <= lastRow; ++row) {
      link->WriteInt(0, row, row + 1);
      link->WriteCell(3, row, "L");
    }
    link->ClearStaleRows();
  };
  pass(20);
  EXPECT_EQ(link->GetPrevMaxRow(), 20);
  pass(12);
  EXPECT_EQ(link->GetPrevMaxRow(), 12);
  EXPECT_EQ(CellText("A20"), "13");
  // The first pass filled sheet rows 8 to 28, the second only 8 to 20, so 21 to 28 are stale. B
  // and K are blanked too, although the passes wrote only A and D.
  for (int row = 13; row <= 20; ++row)
    for (const char* column : {"A", "B", "D", "K"})
      EXPECT_EQ(CellText(column + std::to_string(row + 8)), " ") << column << row;
  EXPECT_EQ(CellText("L28"), "") << "id 12 is not blanked";

  // The file holds the pass; cells written since are not on disk until the
  // next pass ends.
  link->WriteCell(0, 30, "pending");
  // Read afresh from disk, because the held workbook already contains the pending cell. Report row
  // 30 would be A38.
  CWorkbook onDisk;
  std::string error;
  ASSERT_TRUE(XlsxReader::Read(workbook, onDisk, error)) << error;
  EXPECT_EQ(::CellText(*onDisk.FindSheet("Sheet1"), "A20"), "13");
  EXPECT_EQ(::CellText(*onDisk.FindSheet("Sheet1"), "A38"), "");
  EXPECT_TRUE(shell.opened.empty()) << "a pass never shows the workbook";
}

TEST_F(LEDExcelLinkTest, WorkbookHeldUnderTheSamePathIsReusedAnotherCaseLoadsAgain) {
  ASSERT_TRUE(link->Connect());
  link->WriteCell(0, 0, "kept in memory");
  ASSERT_TRUE(link->Connect());
  EXPECT_EQ(backend->HeldCount(), 1u);
  EXPECT_EQ(CellText("A8"), "") << "connecting clears the report rows of the held workbook";
  // B2 lies above the report rows, so connecting does not clear it. It is not saved here either,
  // which makes it a mark of the copy in memory.
  Put("B2", "held");

  // The same folder and a name that differs only in case: the backend treats it as another
  // workbook and loads it, without the mark in B2.
  const std::string upper = (fs::path(workbook).parent_path() / "LEDTEMPLATE.xlsx").string();
  fs::copy_file(workbook, upper, fs::copy_options::overwrite_existing);
  Configure([&upper](CLEDExcelConfig& c) { CLEDExcelConfig::SetText(c.WorkbookFileName, upper); });
  ASSERT_TRUE(link->Connect());
  EXPECT_EQ(backend->HeldCount(), 2u);
  EXPECT_EQ(CellText("B2"), "");
  Configure([this](CLEDExcelConfig& c) { CLEDExcelConfig::SetText(c.WorkbookFileName, workbook); });
  ASSERT_TRUE(link->Connect());
  // The mark is back, so the first workbook came from memory and was not read again.
  EXPECT_EQ(CellText("B2"), "held");
}

TEST_F(LEDExcelLinkTest, MissingSheetsEndTheConnectionWithTheirMessages) {
  const struct {
    const char* sheet;
    const char* bitmapSheet;
    const char* message;
  } cases[] = {{"Nope", "Sheet2", "Unable to connect to the Excel worksheet 'Nope'."},
               {"Sheet1", "Gone", "Unable to connect to the Excel bitmap worksheet 'Gone'."}};
  for (const auto& t : cases) {
    SCOPED_TRACE(t.sheet);
    // Cleared in each round, so that the count of one box belongs to this connection alone.
    MessageBoxScript::Clear();
    Configure([&t](CLEDExcelConfig& c) {
      CLEDExcelConfig::SetText(c.SheetName, t.sheet);
      CLEDExcelConfig::SetText(c.BitmapSheetName, t.bitmapSheet);
    });
    EXPECT_FALSE(link->Connect());
    EXPECT_FALSE(link->IsConnected());
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    // Position 0 means the box begins with the message; more text may follow it.
    EXPECT_EQ(MessageBoxScript::Shown()[0].text.find(t.message), 0u)
        << MessageBoxScript::Shown()[0].text;
  }
}

TEST_F(LEDExcelLinkTest, OldXlsNameOpensTheXlsxOrSaysItCannotBeWritten) {
  const std::string xls = (fs::path(workbook).parent_path() / "Job.xls").string();
  // Only Job.xlsx exists, not Job.xls, and the link must find it from the old name.
  fs::copy_file(workbook, xls + "x");
  Configure([&xls](CLEDExcelConfig& c) { CLEDExcelConfig::SetText(c.WorkbookFileName, xls); });
  ASSERT_TRUE(link->Connect());
  EXPECT_EQ(backend->CurrentFile(), xls + "x");

  const std::string other = (fs::path(workbook).parent_path() / "Other.xls").string();
  std::ofstream(other) << "old";
  Configure([&other](CLEDExcelConfig& c) { CLEDExcelConfig::SetText(c.WorkbookFileName, other); });
  MessageBoxScript::Clear();
  // The answer is queued before Connect, which asks its question while it runs.
  MessageBoxScript::Push(IDCANCEL);
  EXPECT_FALSE(link->Connect());
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  const std::string text = MessageBoxScript::Shown()[0].text;
  EXPECT_NE(text.find("old .xls format, which cannot be written"), std::string::npos) << text;
  EXPECT_NE(text.find("Click Ok to open a blank workbook or Cancel to abort."), std::string::npos);
  EXPECT_EQ(ReadBytes(other), "old");
}

TEST_F(LEDExcelLinkTest, ExportReplacesTheFirstOldPictureKeepsOnlyTheCurrentFileAndShows) {
  ASSERT_TRUE(link->Connect());
  const std::string png = WriteTestPng(TempPath("old.png"), 20, 10);
  // Two pictures of the same name, told apart by their left edge: 0 is the first, 50 the second.
  ASSERT_TRUE(backend->InsertPicture("Sheet2", png, "LEDImage", 0, 0, 20, 10));
  ASSERT_TRUE(backend->InsertPicture("Sheet2", png, "LEDImage", 50, 0, 20, 10));
  LayoutForPicture layout;
  ASSERT_TRUE(layout.opened);
  link->ExportBitmap();
  // Still two: the old picture at 0 is gone and the new one is added at the end.
  ASSERT_EQ(Sheet("Sheet2").pictures.size(), 2u);
  EXPECT_EQ(Sheet("Sheet2").pictures[0].name, "LEDImage");
  EXPECT_EQ(Sheet("Sheet2").pictures[0].left, 50);
  // Refers into the live sheet, so it is used only before the next export changes the pictures.
  const WorkbookPicture& picture = Sheet("Sheet2").pictures[1];
  EXPECT_EQ(picture.name, "TBNeonImage");
  EXPECT_DOUBLE_EQ(picture.left, 300);
  EXPECT_DOUBLE_EQ(picture.top, 10);
  EXPECT_DOUBLE_EQ(picture.height, 250);
  // The width depends on the layout, so only the height is fixed.
  EXPECT_GT(picture.width, 0);
  const std::string first = link->LastPictureFile(workbook);
  EXPECT_TRUE(fs::exists(first));
  ASSERT_EQ(shell.opened.size(), 1u);
  EXPECT_EQ(shell.opened[0], workbook);

  // The second export deletes the other old picture, the first of the two
  // names; the file of the picture placed before is deleted.
  link->ExportBitmap();
  ASSERT_EQ(Sheet("Sheet2").pictures.size(), 2u);
  EXPECT_EQ(Sheet("Sheet2").pictures[0].name, "TBNeonImage");
  EXPECT_EQ(Sheet("Sheet2").pictures[1].name, "TBNeonImage");
  EXPECT_FALSE(fs::exists(first));
  EXPECT_TRUE(fs::exists(link->LastPictureFile(workbook)));
  // Counts the regular files in the picture folder; two exports must leave one.
  int files = 0;
  for (const auto& entry : fs::directory_iterator(GetDataFilePath("led_img")))
    files += entry.is_regular_file();
  EXPECT_EQ(files, 1);

  CWorkbook onDisk;
  std::string error;
  ASSERT_TRUE(XlsxReader::Read(workbook, onDisk, error)) << error;
  ASSERT_EQ(onDisk.FindSheet("Sheet2")->pictures.size(), 2u);
  EXPECT_EQ(onDisk.FindSheet("Sheet2")->pictures[1].name, "TBNeonImage");
  EXPECT_NEAR(onDisk.FindSheet("Sheet2")->pictures[1].height, 250, 1);
}

TEST_F(LEDExcelLinkTest, RecordingBackendSeesConnectAndWritesInOrder) {
  auto recording = std::make_unique<RecordingExcelBackend>();
  // Taken before the move, since the link owns the backend afterwards.
  RecordingExcelBackend* calls = recording.get();
  CLEDExcelLink recorded(std::move(recording));
  ASSERT_TRUE(recorded.Connect());
  recorded.ResetMaxRow();
  recorded.WriteCell(1, 0, " Brand ");
  recorded.SetRangeBorder('A', 0, 'O', 0, kExcelEdgeBottom, 0x000000, kExcelContinuous);
  recorded.ClearStaleRows();
  // Connecting clears A8:Z108, which is report rows 0 to 100. The brand is trimmed, and the border
  // entry ends with edge, colour and line style. With no longer pass before it, ClearStaleRows
  // only saves.
  const std::vector<std::string> expected = {
      "OpenWorkbook " + workbook,    "SetValue Sheet1 A8:Z108 ",     "ClearFormats Sheet1 A8:Z108",
      "SetValue Sheet1 B8:B8 Brand", "SetBorder Sheet1 A8:O8 9 0 1", "Save"};
  // The whole list is compared, so an extra call or a changed order fails as well.
  EXPECT_EQ(calls->calls, expected);
}

}  // namespace
