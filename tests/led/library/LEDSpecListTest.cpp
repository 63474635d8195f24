// The LED spec list on spec sheets made by the test: the reading rules of
// the sheet as a table of cases, and a second file replacing the first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "led/library/LEDSpecList.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// Spec sheets are put together as spreadsheet XML from small string helpers and given to
// CLEDSpecList, either as text or through a file. Cells are joined into rows, and Sheet wraps the
// rows in a workbook with two styles; Head has to come before the Pop rows because it sets the
// font, series and sizes they refer to. Values are pasted in without escaping, so they must hold
// no markup characters. The specs read back are compared by position, which makes their order part
// of what is tested.
std::string Cell(const std::string& value, int index = 0, const char* style = nullptr) {
  std::string cell = "<Cell";
  // Index 0 stands for no ss:Index, so the cell simply follows the one before it; spreadsheet
  // columns count from 1, which leaves 0 free.
  if (index) cell += " ss:Index=\"" + std::to_string(index) + "\"";
  if (style) cell += std::string(" ss:StyleID=\"") + style + "\"";
  return cell + "><Data ss:Type=\"String\">" + value + "</Data></Cell>";
}

std::string Row(const std::vector<std::string>& cells) {
  std::string row = "<Row>";
  for (const std::string& c : cells) row += c;
  return row + "</Row>\n";
}

// The two styles spell the same red in different letter case. Only a cell with the upper-case
// spelling is left out by the reader, so both are needed to show the difference.
std::string Sheet(const std::string& rows) {
  return "<?xml version=\"1.0\"?>\n<Workbook "
         "xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
         "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n<Styles>\n"
         "<Style ss:ID=\"red\"><Font ss:FontName=\"Arial\" ss:Color=\"#FF0000\"/></Style>\n"
         "<Style ss:ID=\"lower\"><Font ss:FontName=\"Arial\" ss:Color=\"#ff0000\"/></Style>\n"
         "</Styles>\n<Worksheet ss:Name=\"S\"><Table>\n" +
         rows + "</Table></Worksheet>\n</Workbook>\n";
}

// Font A, series S1, sizes 12 and 18, then the pop rows given.
std::string Head(const char* font = "A") {
  // Size 12 is placed in column 3 and 18 follows in column 4; a density belongs to the size in its
  // own column.
  return Row({Cell("Font:"), Cell(font)}) + Row({Cell("Series:"), Cell("S1")}) +
         Row({Cell("Letter Sizes:"), Cell("12", 3), Cell("18")});
}

// The depth fills column 2 and the densities columns 3 and 4, in line with Head. Without mpf18
// there is no cell for size 18 and so no spec for it; the style applies to the first density only.
std::string Pop(const char* depth, const char* mpf12, const char* mpf18 = nullptr,
                const char* style = nullptr) {
  std::vector<std::string> cells{Cell("Pop:"), Cell(depth), Cell(mpf12, 0, style)};
  if (mpf18) cells.push_back(Cell(mpf18));
  return Row(cells);
}

struct Expected {
  std::string font;
  float size, mpf, start, stop;
};

// The specs are the complete result in list order, since the test compares the count and then each
// index.
struct Case {
  const char* name;
  std::string sheet;
  std::vector<Expected> specs;
};

}  // namespace

TEST(LEDSpecList, ReadsTheSheetByItsRules) {
  std::string thousand = Head();
  // Head takes rows 1 to 3 and the loop adds rows 4 to 998, so the two Pop rows that follow are
  // 999 and 1000.
  for (int i = 4; i < 999; ++i) thousand += Row({Cell("Note"), Cell("x")});
  thousand += Pop("3-4", "3");  // row 999, still read
  thousand += Pop("6-7", "5");  // row 1000, ignored
  // Ranges merge only when a row starts where the earlier one with the same density stops: 3-4
  // then 4-5 gives 3-5. In the reverse order both stay, and the list returns them by rising start.
  // Two Font rows in a row share the Pop rows below them. A density in column 7 has no size above
  // it, as sizes end at column 4.
  const std::vector<Case> cases = {
      {"END mid-row",
       Head() + Pop("3-4", "3") + Row({Cell("END"), Cell("3-4"), Cell("9", 3)}) + Pop("5-6", "7"),
       {{"A", 12, 3, 3, 4}}},
      {"row 1000 ignored", thousand, {{"A", 12, 3, 3, 4}}},
      {"red cell excluded, lower case kept",
       Head() + Pop("3-4", "3", nullptr, "red") + Pop("5-6", "4", nullptr, "lower"),
       {{"A", 12, 4, 5, 6}}},
      {"depth without or with two dashes",
       Head() + Pop("34", "3") + Pop("3-4-5", "4"),
       {{"A", 12, 3, 0, 0}, {"A", 12, 4, 0, 0}}},
      {"3-4 then 4-5 merge", Head() + Pop("3-4", "3") + Pop("4-5", "3"), {{"A", 12, 3, 3, 5}}},
      {"4-5 then 3-4 stay two",
       Head() + Pop("4-5", "3") + Pop("3-4", "3"),
       {{"A", 12, 3, 3, 4}, {"A", 12, 3, 4, 5}}},
      {"two fonts, A's copy first",
       Head() + Row({Cell("Font:"), Cell("B")}) + Pop("3-4", "3", "2"),
       {{"A", 12, 3, 3, 4}, {"A", 18, 2, 3, 4}, {"B", 12, 3, 3, 4}, {"B", 18, 2, 3, 4}}},
      {"a density beyond the sizes is skipped",
       Head() + Row({Cell("Pop:"), Cell("3-4"), Cell("3", 3), Cell("9", 7)}),
       {{"A", 12, 3, 3, 4}}},
  };
  for (const Case& c : cases) {
    CLEDSpecList list;
    ASSERT_TRUE(list.LoadText(Sheet(c.sheet))) << c.name;
    // A wrong count must stop the test here, because the loop indexes the expected specs by the
    // list's own count.
    ASSERT_EQ(list.Count(), static_cast<int>(c.specs.size())) << c.name;
    for (int i = 0; i < list.Count(); ++i) {
      CLEDSpec spec;
      ASSERT_TRUE(list.GetSpec(i, spec));
      const Expected& e = c.specs[static_cast<std::size_t>(i)];
      EXPECT_EQ(spec.font, e.font) << c.name << " " << i;
      EXPECT_EQ(spec.size, e.size) << c.name << " " << i;
      EXPECT_EQ(spec.mpf, e.mpf) << c.name << " " << i;
      EXPECT_EQ(spec.depthStart, e.start) << c.name << " " << i;
      EXPECT_EQ(spec.depthStop, e.stop) << c.name << " " << i;
      EXPECT_EQ(spec.series, "S1") << c.name;
    }
  }
  CLEDSpec none;
  CLEDSpecList empty;
  EXPECT_FALSE(empty.GetSpec(-1, none));
  EXPECT_FALSE(empty.GetSpec(0, none));
}

TEST(LEDSpecList, ASecondFileReplacesSpecsAndStylesAndTheSheetsAreXML) {
  const fs::path folder = FreshTestFolder("ledspecs");
  const fs::path first = folder / "first.xml";
  const fs::path second = folder / "second.xml";
  std::ofstream(first) << Sheet(Head() + Pop("3-4", "3") + Pop("5-6", "4"));
  // Written out by hand because Sheet would add the "red" style, whose absence after the second
  // load is checked below. It also has no Series row.
  std::ofstream(second)
      << "<?xml version=\"1.0\"?>\n<Workbook "
         "xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
         "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"><Styles><Style "
         "ss:ID=\"only\"/></Styles><Worksheet><Table>"
      << Row({Cell("Font:"), Cell("Z")}) << Row({Cell("Letter Sizes:"), Cell("24", 3)})
      << Pop("2-3", "1") << "</Table></Worksheet></Workbook>\n";
  for (const fs::path& file : {first, second})
    EXPECT_EQ(std::system(("xmllint --noout '" + file.string() + "'").c_str()), 0) << file;

  CLEDSpecList list;
  ASSERT_TRUE(list.LoadSpreadsheet(first.string()));
  EXPECT_EQ(list.Count(), 2);
  CSpreadsheetStyle style;
  EXPECT_TRUE(list.FindStyle("red", style));
  EXPECT_EQ(style.Color, "#FF0000");
  ASSERT_TRUE(list.LoadSpreadsheet(second.string()));
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Specs()[0].font, "Z");
  EXPECT_FALSE(list.FindStyle("red", style));
  EXPECT_TRUE(list.FindStyle("only", style));
  // With no series read, nothing stands between the last dash and the extension.
  EXPECT_EQ(list.Specs()[0].GetPopSourceName(), "Z-24-1.0-2.0-3.0-.lm");

  // The fixture sheet of the rules (also a seed of the reader's fuzz
  // target): two fonts, a merge, a red and a lower-case cell, a depth
  // without "-", a density beyond the sizes and "END" mid-row.
  const fs::path rules = fs::path(FixturesFolder()) / "led/ledspecs-rules.xml";
  EXPECT_EQ(std::system(("xmllint --noout '" + rules.string() + "'").c_str()), 0);
  ASSERT_TRUE(list.LoadSpreadsheet(rules.string()));
  ASSERT_EQ(list.Count(), 6);
  // Both fonts carry the same three specs, so i % 3 picks the row and i < 3 tells font A from B.
  const float want[][4] = {{12, 3, 3, 5}, {12, 5, 0, 0}, {18, 2, 4, 5}};
  for (int i = 0; i < 6; ++i) {
    const CLEDSpec& spec = list.Specs()[static_cast<std::size_t>(i)];
    EXPECT_EQ(spec.font, i < 3 ? "A" : "B") << i;
    EXPECT_EQ(spec.size, want[i % 3][0]) << i;
    EXPECT_EQ(spec.mpf, want[i % 3][1]) << i;
    EXPECT_EQ(spec.depthStart, want[i % 3][2]) << i;
    EXPECT_EQ(spec.depthStop, want[i % 3][3]) << i;
  }
}

TEST(LEDSpec, NamesItsPopSourceAndLibraryFileAndRefusesUnplainNames) {
  CLEDSpec spec("3-5", "Arial", "3", 12, "GS");
  // "3-5" is split into 3.0 and 5.0. Density and depths are written with one decimal, the size of
  // 12 without any.
  EXPECT_EQ(spec.GetPopSourceName(), "Arial-12-3.0-3.0-5.0-GS.lm");
  const std::string path = spec.GetLibraryFilePath("Acme");
  EXPECT_NE(path.find("Library/Acme/Arial/12/3.0 - 5.0/GS.xml"), std::string::npos) << path;
  // Each bad name is tried as the brand and then as the font; an empty path is how a refusal is
  // reported.
  for (const char* bad : {"..", "a/b", "", "c:\\x"}) {
    EXPECT_TRUE(spec.GetLibraryFilePath(bad).empty()) << bad;
    CLEDSpec named("3-5", bad, "3", 12, "GS");
    EXPECT_TRUE(named.GetLibraryFilePath("Acme").empty()) << bad;
    EXPECT_FALSE(named.IsPopSourcePresent("/tmp")) << bad;
  }
}
