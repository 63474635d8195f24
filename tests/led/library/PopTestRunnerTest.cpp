// The pop test runner's list: the header, then one line per test case of
// the cabinet population workbook from row 6 to the first empty or "NULL"
// module cell; a workbook whose row 6 is empty lists the header only.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "led/freehand/library/FreehandLibraryCommands.h"
#include "led/library/LEDPopTestRunnerDlg.h"
#include "led/edition/PopTestData.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/files/XlsxWriter.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// LB_GETTEXT is given no buffer size, so a list line must fit in 255 characters plus the
// terminator.
std::vector<std::string> Lines(HWND list) {
  std::vector<std::string> out;
  const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[256] = {};
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    out.push_back(text);
  }
  return out;
}

// Row 5 is filled in both variants, so without tests the sheet still exists and row 6 is simply
// empty. The path comes back even if writing fails, since EXPECT_TRUE records the failure and
// carries on; ASSERT_TRUE would not compile in a function that returns a value.
std::string Workbook(const fs::path& folder, const char* name, bool withTests) {
  CWorkbook book;
  WorkbookSheet& sheet = book.AddSheet("Tests");
  sheet.At(5, 1) = WorkbookCell{WorkbookCell::Text, "Module"};
  if (withTests) {
    sheet.At(6, 1) = WorkbookCell{WorkbookCell::Text, "Cell 3"};
    sheet.At(6, 2) = WorkbookCell{WorkbookCell::Number, "100", 100};
    // The fraction checks the rounding: 600.4 is expected in the list as "600 mm".
    sheet.At(6, 3) = WorkbookCell{WorkbookCell::Number, "600.4", 600.4};
    sheet.At(6, 4) = WorkbookCell{WorkbookCell::Number, "400", 400};
    sheet.At(7, 1) = WorkbookCell{WorkbookCell::Text, "NULL"};
    // A filled row below "NULL" shows that reading stops there and does not just skip that one
    // row.
    sheet.At(8, 1) = WorkbookCell{WorkbookCell::Text, "after the end"};
  }
  const std::string path = (folder / name).string();
  std::string error;
  EXPECT_TRUE(XlsxWriter::Write(book, path, error)) << error;
  return path;
}

}  // namespace

// The runner's list lines with the workbook at the default path.
std::vector<std::string> RunnerLines(const std::string& workbook) {
  const fs::path target = PopTestData::DefaultWorkbookPath();
  // copy_file does not create missing parent folders.
  fs::create_directories(target.parent_path());
  // Overwriting is needed because an earlier call may have left its workbook at this path, and
  // copy_file would otherwise throw.
  fs::copy_file(workbook, target, fs::copy_options::overwrite_existing);
  // Toggle returns true when it opens the runner and false when it closes it. The workbook has to
  // be in place before the opening call, and the list has to be read before the closing one.
  // Ending closed lets the next call open the runner again on its own workbook.
  EXPECT_TRUE(CLEDPopTestRunnerDlg::Toggle());
  const std::vector<std::string> lines =
      Lines(GetDlgItem(CLEDPopTestRunnerDlg::Window(), CLEDPopTestRunnerDlg::kList));
  EXPECT_FALSE(CLEDPopTestRunnerDlg::Toggle());
  return lines;
}

TEST(PopTestRunner, ListsTheTestCasesUpToTheFirstEmptyOrNullModule) {
  const fs::path folder = FreshTestFolder("poptests");
  EXPECT_EQ(
      RunnerLines(Workbook(folder, "tests.xlsx", true)),
      (std::vector<std::string>{"Module\tDepth\tWidth\tHeight", "Cell 3\t100 mm\t600 mm\t400 mm"}));
  EXPECT_EQ(RunnerLines(Workbook(folder, "empty.xlsx", false)),
            std::vector<std::string>{"Module\tDepth\tWidth\tHeight"});
}

TEST(PopTestRunner, TheFreehandCommandOpensAndClosesTheRunner) {
  const fs::path workbook = PopTestData::DefaultWorkbookPath();
  fs::create_directories(workbook.parent_path());
  // The other test leaves its own workbook at the default path, so this one copies in the file it
  // counts on and works in either order.
  fs::copy_file(fs::path(DefaultDataFolder()) / "LED/Library/cabinet_pop_spreadsheet.xlsx",
                workbook, fs::copy_options::overwrite_existing);
  // 0 means the command was handled here, 1 that it was not.
  EXPECT_EQ(OnFreehandLibraryCommand(26532), 0);
  EXPECT_EQ(OnFreehandLibraryCommand(26533), 1) << "other ids go on";
  ASSERT_NE(CLEDPopTestRunnerDlg::Window(), nullptr);
  // The default workbook's three tests under the header.
  EXPECT_EQ(Lines(GetDlgItem(CLEDPopTestRunnerDlg::Window(), CLEDPopTestRunnerDlg::kList)).size(),
            4u);
  // The same id closes the open runner, which also leaves it closed for whichever test runs next.
  OnFreehandLibraryCommand(26532);
  EXPECT_EQ(CLEDPopTestRunnerDlg::Window(), nullptr);
}
