// The printed LED summary: pagination into columns and pages, and a PDF
// printed through the printer layer, read back with pdftotext and checked
// with qpdf.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "core/files/FileHelpers.h"
#include "graphics/Graphic.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/LEDSummary.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/text/GdiText.h"
#include "tests/led/stats/LEDLayoutFixture.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "tests/support/ScopedGlobal.h"

namespace fs = std::filesystem;

namespace {

// A layout of letters with two outlines each, every letter with a module
// name of its own, so that the summary lines are told apart.
void AddLetters(CMemoryLayoutEditor& layout, int letters) {
  static std::vector<std::string> names;
  names.reserve(400);
  for (int i = 0; i < letters; ++i) {
    names.push_back("Cell " + std::to_string(i));
    const ledtest::ModuleFields module{"P-1", 0.5f, names.back().c_str()};
    CGraphic& g = *layout.parts.EmplaceGraphic<CGraphic>();
    // Ten letters a row.
    const int column = i % 10;
    const int row = i / 10;
    ledtest::FillLetter(g, "A", 2.0f * static_cast<float>(column), 2.0f * static_cast<float>(row),
                        {3 + i % 4, 2}, &module);
    g.LEDParams.Runs->GetAt(0)->SourceLoopNum = 1;
    g.LEDParams.Runs->GetAt(1)->SourceLoopNum = 2;
  }
}

std::string Collapse(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\f') {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

int Shell(const std::string& command) { return std::system(command.c_str()); }

class LEDSummaryPrintTest : public ::testing::Test {
 protected:
  ScopedGlobal inches_{Globals.Metric, 0};
};

TEST_F(LEDSummaryPrintTest, ColumnsNeverRunPastThePageAndHoldALineAtLeast) {
  CMemoryLayoutEditor layout;
  AddLetters(layout, 12);
  CLEDSummary& summary = GetLEDSummary();
  summary.BuildLEDSummary(false);
  ASSERT_GT(summary.GetLineCount(), 30);
  HDC dc = CreateCompatibleDC(nullptr);
  const int lineHeight = 20;
  struct Case {
    int width, height;
    int maxLinesPerColumn;  // below the header and the empty line
  };
  // A column of 12 lines of room (2 for the title), and one too low for any.
  for (const Case& c : {Case{2000, 14 * lineHeight + 5, 10}, Case{600, 3 * lineHeight, 1}}) {
    const RECT page{0, 0, c.width, c.height};
    const int pages = summary.Paginate(dc, "Courier New", lineHeight, page, 30, "Title");
    ASSERT_GT(pages, 0);
    int next = 2;
    for (const auto& columns : summary.GetPages()) {
      ASSERT_FALSE(columns.empty());
      for (const LEDSummaryColumn& column : columns) {
        std::vector<std::string> lines = SplitLines(column.Text);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[0], summary.GetLine(0) + "\r");
        EXPECT_EQ(lines[1], summary.GetLine(1) + "\r");
        const int held = static_cast<int>(lines.size()) - 2;
        EXPECT_GE(held, 1);
        EXPECT_LE(held, c.maxLinesPerColumn);
        for (int k = 0; k < held; ++k) EXPECT_EQ(lines[2 + k], summary.GetLine(next++) + "\r");
        // Full columns but the last: the next line would not have fitted.
        if (next < summary.GetLineCount()) {
          EXPECT_EQ(held, c.maxLinesPerColumn);
        }
        if (c.maxLinesPerColumn > 1) {
          EXPECT_LE(column.Rect.bottom - column.Rect.top, c.height - 2 * lineHeight);
        }
      }
    }
    EXPECT_EQ(next, summary.GetLineCount());
  }
  // Wide enough for two columns side by side.
  summary.Paginate(dc, "Courier New", lineHeight, RECT{0, 0, 2000, 14 * lineHeight + 5}, 30, "T");
  const auto& first = summary.GetPages().front();
  ASSERT_GE(first.size(), 2u);
  EXPECT_EQ(first[0].X, 0);
  EXPECT_GE(first[1].X, first[0].Rect.right + 30 - 1);
  EXPECT_EQ(first[1].Rect.top, first[0].Rect.top);
  DeleteDC(dc);
}

TEST_F(LEDSummaryPrintTest, APrintedPdfHoldsEveryLineOnceInOrder) {
  if (Shell("command -v pdftotext >/dev/null && command -v qpdf >/dev/null") != 0)
    GTEST_SKIP() << "pdftotext or qpdf missing";
  CMemoryLayoutEditor layout;
  AddLetters(layout, 60);
  const fs::path dir = fs::temp_directory_path() / ("lumaform-summary-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string pdf = (dir / "summary.pdf").string();
  std::string error;
  // Landscape letter paper: the summary's columns fit twice across it.
  DEVMODE landscape;
  landscape.dmOrientation = DMORIENT_LANDSCAPE;
  ASSERT_TRUE(
      PrintLEDSummary(nullptr, pdf.c_str(), "LED Summary of the test layout", error, &landscape))
      << error;
  const CLEDSummary& summary = GetLEDSummary();
  ASSERT_GE(summary.GetPageCount(), 2);
  ASSERT_GE(summary.GetPages().front().size(), 2u) << "two columns side by side";

  EXPECT_EQ(Shell("qpdf --check '" + pdf + "' >/dev/null 2>&1"), 0);
  const std::string txt = (dir / "summary.txt").string();
  ASSERT_EQ(Shell("pdftotext -raw '" + pdf + "' '" + txt + "'"), 0);
  std::vector<std::string> printed;
  for (const std::string& line : SplitLines(ReadFileToString(txt.c_str())))
    if (!Collapse(line).empty()) printed.push_back(Collapse(line));

  // What should come out: the title on every page, each column's header,
  // and every other line once, in order.
  int columns = 0;
  for (const auto& page : summary.GetPages()) columns += static_cast<int>(page.size());
  const std::string header = Collapse(summary.GetLine(0));
  std::vector<std::string> expected;
  for (int i = 2; i < summary.GetLineCount(); ++i)
    if (!Collapse(summary.GetLine(i)).empty()) expected.push_back(Collapse(summary.GetLine(i)));
  std::map<std::string, int> want, got;
  for (const std::string& line : expected) ++want[line];
  for (const std::string& line : printed) ++got[line];
  EXPECT_EQ(got[header], columns);
  EXPECT_EQ(got["LED Summary of the test layout"], summary.GetPageCount());
  for (const auto& [line, count] : want) EXPECT_EQ(got[line], count) << line;
  // In order: the expected lines are a subsequence of the printed ones.
  std::size_t at = 0;
  for (const std::string& line : printed)
    if (at < expected.size() && line == expected[at]) ++at;
  EXPECT_EQ(at, expected.size());
  fs::remove_all(dir);
}

// The print takes the paper of the device mode it is given (the layout
// print's), keeps half an inch free on every side and heads each page with
// the title given.
TEST_F(LEDSummaryPrintTest, ThePrintTakesTheGivenPaperInsideAMargin) {
  if (Shell("command -v pdfinfo >/dev/null && command -v pdftotext >/dev/null") != 0)
    GTEST_SKIP() << "pdfinfo or pdftotext missing";
  CMemoryLayoutEditor layout;
  AddLetters(layout, 4);
  const fs::path dir = fs::temp_directory_path() / ("lumaform-paper-" + std::to_string(getpid()));
  fs::create_directories(dir);
  struct Case {
    short paper;
    const char* size;
  };
  for (const Case& c : {Case{DMPAPER_LETTER, "612 x 792 pts"}, Case{DMPAPER_A4, "595"}}) {
    SCOPED_TRACE(c.size);
    DEVMODE mode;
    mode.dmPaperSize = c.paper;
    mode.dmPrintQuality = 300;
    const std::string pdf = (dir / "summary.pdf").string();
    std::string error;
    ASSERT_TRUE(PrintLEDSummary(nullptr, pdf.c_str(), "Sign.lm", error, &mode)) << error;
    const std::string info = (dir / "info.txt").string();
    ASSERT_EQ(Shell("pdfinfo '" + pdf + "' > '" + info + "'"), 0);
    EXPECT_NE(ReadFileToString(info.c_str()).find(c.size), std::string::npos)
        << ReadFileToString(info.c_str());
    const CLEDSummary& summary = GetLEDSummary();
    EXPECT_EQ(summary.PrintTitle, "Sign.lm");
    ASSERT_FALSE(summary.GetPages().empty());
    for (const LEDSummaryColumn& column : summary.GetPages().front()) {
      EXPECT_GE(column.Rect.left, 150) << "half an inch at 300 dpi";
      EXPECT_GE(column.Rect.top, 150 + 50);
    }
    EXPECT_GE(summary.PrintPageRect.left, 150);
    EXPECT_GE(summary.PrintPageRect.top, 150);
  }
  fs::remove_all(dir);
}

}  // namespace
