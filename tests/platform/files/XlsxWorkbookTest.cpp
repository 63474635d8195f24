// The .xlsx reader and writer of the workbook model: a small package read
// cell by cell, a workbook written and read back the same, and damaged or
// oversized packages refused with a clear reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/files/Workbook.h"
#include "platform/files/XlsxReader.h"
#include "platform/files/XlsxWriter.h"
#include "platform/files/ZipMemoryReader.h"
#include "platform/files/ZipWriter.h"
#include "tests/support/FileBytes.h"

namespace fs = std::filesystem;

namespace {

using Parts = std::map<std::string, std::string>;

// A ZIP package of the parts; its bytes.
std::string Package(const Parts& parts) {
  const std::string folder = TempPath("parts");
  // Parts of an earlier call are dropped here; the loop makes the folder again.
  fs::remove_all(folder);
  ZipWriter zip;
  const std::string path = TempPath("package.zip");
  EXPECT_TRUE(zip.Create(path));
  int n = 0;
  for (const auto& [name, content] : parts) {
    // The staged files are numbered because part names hold slashes; the real name is given only
    // to the ZIP entry.
    const std::string file = folder + "/" + std::to_string(n++);
    fs::create_directories(folder);
    std::ofstream(file, std::ios::binary) << content;
    EXPECT_EQ(zip.AddFile(file, name), ZipWriter::kOk);
  }
  // The ZIP directory is written at the end of the archive, so the bytes are complete only after
  // Close.
  EXPECT_EQ(zip.Close(), ZipWriter::kOk);
  return ReadBytes(path);
}

const char* kNs =
    "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

// A one-sheet workbook whose sheet data, shared strings and styles the
// test gives.
Parts Workbook(const std::string& sheetData, const std::string& strings = "",
               const std::string& xfs = "<xf/>") {
  // Every relationship type below starts with this prefix, and the last word tells the reader what
  // the target is.
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  // The fixed styles hold two fonts, two fills and one border, and by default one xf. The "of 2"
  // and "of 1" in the expected reasons of the damaged packages come from these counts, so adding
  // an entry here changes those texts.
  return {
      {"_rels/.rels", "<Relationships><Relationship Id=\"rId1\" Type=\"" + rel +
                          "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
      {"xl/workbook.xml", std::string("<workbook ") + kNs +
                              "><sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/>"
                              "</sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships><Relationship Id=\"rId1\" Type=\"" + rel +
           "worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" + rel +
           "sharedStrings\" Target=\"sharedStrings.xml\"/><Relationship Id=\"rId3\" Type=\"" + rel +
           "styles\" Target=\"styles.xml\"/></Relationships>"},
      {"xl/worksheets/sheet1.xml",
       std::string("<worksheet ") + kNs + "><sheetData>" + sheetData + "</sheetData></worksheet>"},
      {"xl/sharedStrings.xml", std::string("<sst ") + kNs + ">" + strings + "</sst>"},
      {"xl/styles.xml", std::string("<styleSheet ") + kNs +
                            "><fonts><font/><font><b/></font></fonts><fills><fill/><fill>"
                            "<patternFill patternType=\"solid\"><fgColor rgb=\"FF112233\"/>"
                            "</patternFill></fill></fills><borders><border/></borders><cellXfs>" +
                            xfs + "</cellXfs></styleSheet>"}};
}

TEST(XlsxWorkbookTest, ReadsValuesAndStylesOfAPackage) {
  CWorkbook book;
  std::string reason;
  // Indexes count from 0. Cell A2 has string 1, whose two runs "o" and "ne" join to "one", and
  // style 1, which leads to font 1 (bold) and fill 1. The fill's FF112233 loses its leading alpha
  // byte and becomes 0x112233.
  ASSERT_TRUE(XlsxReader::ReadBytes(
      Package(
          Workbook("<row r=\"2\"><c r=\"A2\" t=\"s\" s=\"1\"><v>1</v></c>"
                   "<c r=\"B2\"><v>2.5</v></c><c r=\"C2\" t=\"inlineStr\"><is><t>in</t></is></c>"
                   "<c r=\"D2\" t=\"e\"><v>#N/A</v></c><c r=\"E2\" t=\"b\"><v>1</v></c></row>",
                   "<si><t>zero</t></si><si><r><t>o</t></r><r><t>ne</t></r></si>",
                   "<xf/><xf fontId=\"1\" fillId=\"1\" borderId=\"0\"/>")),
      book, reason))
      << reason;
  ASSERT_EQ(book.sheets.size(), 1u);
  const WorkbookSheet& s = book.sheets[0];
  EXPECT_EQ(s.name, "Sheet1");
  // Find takes the row first and both numbers count from 1, so (2, 1) is A2 and (2, 5) is E2.
  ASSERT_NE(s.Find(2, 1), nullptr);
  EXPECT_EQ(s.Find(2, 1)->text, "one");
  EXPECT_TRUE(s.Find(2, 1)->bold);
  EXPECT_EQ(s.Find(2, 1)->fill, 0x112233);
  EXPECT_EQ(s.Find(2, 2)->kind, WorkbookCell::Number);
  EXPECT_DOUBLE_EQ(s.Find(2, 2)->number, 2.5);
  EXPECT_EQ(s.Find(2, 3)->text, "in");
  EXPECT_EQ(s.Find(2, 4)->kind, WorkbookCell::Error);
  EXPECT_DOUBLE_EQ(s.Find(2, 5)->number, 1);
  EXPECT_TRUE(book.foreignParts.empty());
}

TEST(XlsxWorkbookTest, DamagedPackagesFailWithTheirReason) {
  // Each package is turned into bytes while this array is built, so it does not matter that the
  // next call to Package writes over the same file.
  const struct {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"no zip", "PK but not really a zip file", "not a ZIP package"},
      {"shared string",
       Package(Workbook("<row><c r=\"A1\" t=\"s\"><v>5</v></c></row>", "<si><t>only</t></si>")),
       "shared string 5 of 1"},
      {"style", Package(Workbook("<row><c r=\"A1\" s=\"3\"><v>1</v></c></row>")), "style 3 of 1"},
      {"font", Package(Workbook("", "", "<xf fontId=\"9\"/>")), "font 9 of 2"},
      {"cell", Package(Workbook("<row><c r=\"A0\"><v>1</v></c></row>")), "the cell \"A0\""},
      {"negative index", Package(Workbook("<row><c r=\"A1\" t=\"s\"><v>-1</v></c></row>")),
       "shared string -1"},
      {"bad xml", Package([] {
         // The part stays in the package but its elements are never closed, unlike the last case,
         // where the relationship points to a part that is gone.
         Parts p = Workbook("");
         p["xl/worksheets/sheet1.xml"] = "<worksheet><sheetData>";
         return p;
       }()),
       "\"xl/worksheets/sheet1.xml\" is not well-formed XML"},
      {"sheet part", Package([] {
         Parts p = Workbook("");
         p.erase("xl/worksheets/sheet1.xml");
         return p;
       }()),
       "\"xl/worksheets/sheet1.xml\" is missing"},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    CWorkbook book;
    std::string reason;
    EXPECT_FALSE(XlsxReader::ReadBytes(t.bytes, book, reason));
    // Only a piece of the reason is compared, which leaves the reader free to word the rest.
    EXPECT_NE(reason.find(t.reason), std::string::npos) << reason;
    // A failed read must not hand over a half-filled workbook.
    EXPECT_TRUE(book.sheets.empty());
  }
}

TEST(XlsxWorkbookTest, PartsTheModelDoesNotKeepAreListed) {
  Parts parts = Workbook("<row><c r=\"A1\"><f>1+1</f><v>2</v></c></row>");
  parts["xl/vbaProject.bin"] = "macro";
  // The merged cells go in just before the closing tag, after the sheet data, which keeps the part
  // well-formed.
  parts["xl/worksheets/sheet1.xml"].insert(parts["xl/worksheets/sheet1.xml"].find("</worksheet>"),
                                           "<mergeCells><mergeCell ref=\"A1:B1\"/></mergeCells>");
  CWorkbook book;
  std::string reason;
  // Content the model cannot hold does not fail the read; it is only listed.
  ASSERT_TRUE(XlsxReader::ReadBytes(Package(parts), book, reason)) << reason;
  EXPECT_EQ(book.foreignParts, (std::vector<std::string>{"macros", "formulas", "merged cells"}));
}

TEST(XlsxWorkbookTest, InflatedSizesAndEntryCountsAreBounded) {
  const std::string package = Package({{"a", std::string(5000, 'x')}, {"b", "small"}});
  ZipMemoryReader::Limits limits;
  // Entry "a" inflates to 5000 bytes and "b" to 5, so this limit stops the first alone. Opening
  // still succeeds, since the size is enforced on Read, and the refusal of "a" must leave the
  // reader usable for "b".
  limits.maxEntrySize = 1000;
  ZipMemoryReader zip;
  ASSERT_TRUE(zip.Open(package, limits));
  std::string content;
  EXPECT_FALSE(zip.Read("a", content));
  EXPECT_NE(zip.Error().find("too large"), std::string::npos);
  EXPECT_TRUE(zip.Read("b", content));
  EXPECT_EQ(content, "small");

  limits = ZipMemoryReader::Limits{};
  // The entry limit is back at its default here, and the 5000 bytes of "a" exceed the total by
  // themselves.
  limits.maxTotalSize = 4000;
  ZipMemoryReader total;
  ASSERT_TRUE(total.Open(package, limits));
  EXPECT_FALSE(total.Read("a", content));

  limits = ZipMemoryReader::Limits{};
  // Two entries against a limit of one are refused by Open already, before anything is inflated.
  limits.maxEntries = 1;
  ZipMemoryReader many;
  EXPECT_FALSE(many.Open(package, limits));
  EXPECT_NE(many.Error().find("more than 1 parts"), std::string::npos);
}

TEST(XlsxWorkbookTest, WrittenWorkbookReadsBackTheSame) {
  CWorkbook book;
  book.AddSheet("Report");
  book.AddSheet("Pictures");
  // The reference is taken after both sheets are added, as a growing container may move its
  // elements.
  WorkbookSheet& report = book.sheets[0];
  WorkbookCell heading;
  heading.kind = WorkbookCell::Text;
  heading.text = "Heading";
  heading.bold = true;
  report.At(1, 1) = heading;
  WorkbookCell number;
  number.kind = WorkbookCell::Number;
  // The text is set beside the number because whole cells are compared at the end, so the text
  // must match what the reader fills in.
  number.text = "12.5";
  number.number = 12.5;
  number.fill = 0xFFFF00;
  number.borders[3] = WorkbookBorder{1, 0x000000};
  // Column 28 is "AB" (26 + 2), so the round trip also covers a reference with two letters.
  report.At(3, 28) = number;
  report.widths[2] = 20;
  WorkbookCell formatted;
  formatted.fill = 0x00FF00;
  // This cell has a fill and no value, and must survive the round trip all the same.
  report.At(4, 1) = formatted;
  const std::string path = TempPath("written.xlsx");
  std::string error;
  ASSERT_TRUE(XlsxWriter::Write(book, path, error)) << error;
  CWorkbook back;
  ASSERT_TRUE(XlsxReader::Read(path, back, error)) << error;
  ASSERT_EQ(back.sheets.size(), 2u);
  EXPECT_EQ(back.sheets[0].name, "Report");
  EXPECT_EQ(back.sheets[1].name, "Pictures");
  EXPECT_EQ(back.sheets[0].cells, report.cells);
  EXPECT_DOUBLE_EQ(back.sheets[0].widths.at(2), 20);
  // The first entry is streamed only when the check fails, which means the list is not empty then.
  EXPECT_TRUE(back.foreignParts.empty()) << back.foreignParts[0];
  // Nothing but the workbook is left in the folder.
  for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();

  // A workbook that cannot be written leaves the file as it was.
  const std::string before = ReadBytes(path);
  CWorkbook bad;
  // Slashes and square brackets are not allowed in Excel sheet names. The writer must refuse, name
  // the sheet in its error and leave the earlier file byte for byte.
  bad.AddSheet("no/slashes[]");
  EXPECT_FALSE(XlsxWriter::Write(bad, path, error));
  EXPECT_NE(error.find("no/slashes[]"), std::string::npos) << error;
  EXPECT_EQ(ReadBytes(path), before);
}

TEST(XlsxWorkbookTest, CellReferencesAndColumnLetters) {
  const struct {
    const char* reference;
    bool ok;
    // Letters count in base 26 with A as 1: "AA" is 26 + 1 = 27, and "XFD" is 24 * 676 + 6 * 26 +
    // 4 = 16384, the last column. "XFE" and row 1048577 are each one past the end. Dollar signs
    // and lower case are accepted.
    int row, column;
  } cases[] = {{"A1", true, 1, 1},
               {"Z108", true, 108, 26},
               {"AA7", true, 7, 27},
               {"$B$2", true, 2, 2},
               {"xfd1048576", true, 1048576, 16384},
               {"XFE1", false, 0, 0},
               {"A1048577", false, 0, 0},
               {"A", false, 0, 0},
               {"1", false, 0, 0},
               {"A1B", false, 0, 0},
               {"", false, 0, 0}};
  for (const auto& t : cases) {
    SCOPED_TRACE(t.reference);
    int row = 0, column = 0;
    EXPECT_EQ(ParseCellReference(t.reference, row, column), t.ok);
    // What a refused reference leaves in row and column is not checked.
    if (t.ok) {
      EXPECT_EQ(row, t.row);
      EXPECT_EQ(column, t.column);
      // Starting from the number, the letters must lead back to it, whatever case or dollar signs
      // the reference had.
      EXPECT_EQ(WorkbookColumnNumber(WorkbookColumnLetters(column)), column);
    }
  }
}

}  // namespace
