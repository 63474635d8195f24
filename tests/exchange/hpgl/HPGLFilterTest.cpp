// HPGL and HPGL/2 plot files: the commands the reader knows (as one table
// of plot texts and the elements they give), the cut and damaged files it
// reports, and the writers' text read back by the reader.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/HPGLNumbers.h"
#include "exchange/filters/FilterTable.h"
#include "exchange/hpgl/HPGLFilter.h"
#include "geometry/curves/arc.h"
#include "geometry/curves/arcpoly.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

// An expected element carries only type bits and an end point, so the sweep of an arc has to be
// checked outside the table.
struct Element {
  DWORD type;  // VT_START, VT_LINE or VT_ARC (VT_END ignored)
  float x, y;  // inches
};

// The filters take their resolution from Globals and not from an argument, so the fixture saves
// both settings and puts them back, and no test depends on the one before it.
class HPGLFilterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = FreshTestFolder("hpgl");
    MessageBoxScript::Enable();
    // The tests compare exact counts of shown messages, so the record has to start empty.
    MessageBoxScript::Clear();
    oldImport = Globals.HPGL1016;
    oldExport = Globals.HPGLExp1016;
  }
  void TearDown() override {
    // Restored here and not at the end of a test body, because a failed ASSERT leaves the body
    // early while TearDown still runs.
    Globals.HPGL1016 = oldImport;
    Globals.HPGLExp1016 = oldExport;
    MessageBoxScript::Clear();
  }
  // Binary mode puts the bytes on disk exactly as given. The stream is a temporary that closes at
  // the end of its statement, so the file is complete before the path is returned.
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (folder / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // Imports the file into a fresh graphic; the elements in layout inches.
  int ImportFile(const std::string& path, std::vector<VEC>& out) {
    // A new graphic for each call, so elements of an earlier import cannot be counted again.
    CGraphic target;
    target.Create(nullptr, nullptr, false);
    const int result = HPGLImportFilter(nullptr, &target, path.c_str(), 0);
    // Emptied on failure too, so an empty list after a refused file is the result of this call and
    // not left from the last.
    out.clear();
    if (target.Vecs) {
      VECLIST placed("VEC");
      target.CopyNormalizedVectors(placed, false);
      // Copies the elements out by value, because the placed list ends with this block and the
      // graphic is deleted below.
      for (VEC* v = placed.GetFirst(); v; v = placed.GetNext(v)) out.push_back(*v);
    }
    target.Delete();
    return result;
  }
  // Each call overwrites the same in.plt; the test of cut files looks for that name in the
  // message.
  int Import(const std::string& text, std::vector<VEC>& out) {
    return ImportFile(Write("in.plt", text), out);
  }
  std::string ReadText(const std::string& path) {
    // Binary mode keeps the "\r\n" line ends that the writer test compares.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path folder;
  int oldImport = 1;
  int oldExport = 1;
};

TEST_F(HPGLFilterTest, CommandsGiveTheirElements) {
  const float u = 1 / 1016.0f;  // one plotter unit at 1016 an inch
  struct Case {
    const char* name;
    const char* text;
    std::vector<Element> expected;
  };
  // In the frame advance rows the pen stands at 100 units when the advance comes, so the absolute
  // 10 after it lands at 110. In the relative row the two moves of 100 add up to 200.
  const std::vector<Case> cases = {
      {"start and line at 1016", "IN;SP1;PU0,0;PD1016,0;", {{VT_START, 0, 0}, {VT_LINE, 1, 0}}},
      {"further pen-down pairs",
       "PU0,0;PD10,10,20,20;",
       {{VT_START, 0, 0}, {VT_LINE, 10 * u, 10 * u}, {VT_LINE, 20 * u, 20 * u}}},
      {"pen-up pairs after the first are drawn",
       "PU10,10,20,20;",
       {{VT_START, 10 * u, 10 * u}, {VT_LINE, 20 * u, 20 * u}}},
      {"a digit after another command draws",
       "PU0,0;LT1;",
       {{VT_START, 0, 0}, {VT_LINE, 1 * u, 0}}},
      {"relative mode",
       "PU0,0;PR;PD100,0;PD100,0;",
       {{VT_START, 0, 0}, {VT_LINE, 100 * u, 0}, {VT_LINE, 200 * u, 0}}},
      {"frame advance",
       "PU0,0;PD100,0;FR;PA;PD10,0;",
       {{VT_START, 0, 0}, {VT_LINE, 100 * u, 0}, {VT_LINE, 110 * u, 0}}},
      {"!PG0 advances too",
       "PU0,0;PD100,0;!PG0;PA;PD10,0;",
       {{VT_START, 0, 0}, {VT_LINE, 100 * u, 0}, {VT_LINE, 110 * u, 0}}},
      {"pen and speed numbers are read over",
       "SP12;VS30;PU0,0;PD1016,0;",
       {{VT_START, 0, 0}, {VT_LINE, 1, 0}}},
      {"absolute arc from (1, 0)", "PU1016,0;AA0,0,90;", {{VT_START, 1, 0}, {VT_ARC, 0, 1}}},
      {"the chord tolerance is skipped",
       "PU1016,0;AA0,0,90,5;PD0,0;",
       {{VT_START, 1, 0}, {VT_ARC, 0, 1}, {VT_LINE, 0, 0}}},
      {"relative arc centre", "PU1016,0;AR-1016,0,90;", {{VT_START, 1, 0}, {VT_ARC, 0, 1}}},
      {"lower case commands", "pu0,0;pd1016,0;", {{VT_START, 0, 0}, {VT_LINE, 1, 0}}},
      {"a trailing pen-up at the origin goes",
       "PU1016,0;AA0,0,90;PU0,0;",
       {{VT_START, 1, 0}, {VT_ARC, 0, 1}}},
  };
  // The table's inches hold at 1016 units an inch only, so this must be set before the first
  // import.
  Globals.HPGL1016 = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<VEC> got;
    ASSERT_EQ(Import(c.text, got), kImportIntoTarget);
    // Must stop the test on a mismatch, since the loop below indexes the expected elements by the
    // imported count.
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      // The end bit is masked off because the table leaves it out; it is checked once, on the last
      // element, after the loop.
      EXPECT_EQ(got[i].flags & ~VT_END, c.expected[i].type) << i;
      // A unit is about 0.00098 inch, so this tolerance still catches a coordinate that is wrong
      // by one unit.
      EXPECT_NEAR(got[i].end.x, c.expected[i].x, 1e-5) << i;
      EXPECT_NEAR(got[i].end.y, c.expected[i].y, 1e-5) << i;
    }
    EXPECT_TRUE(got.back().flags & VT_END);
  }
  // The quarter arc's sweep.
  std::vector<VEC> arc;
  ASSERT_EQ(Import("PU1016,0;AA0,0,90;", arc), kImportIntoTarget);
  EXPECT_NEAR(arc[1].GetSweep(), M_PI / 2, 1e-6);
  // 1000 units an inch.
  Globals.HPGL1016 = 0;
  std::vector<VEC> metric;
  ASSERT_EQ(Import("PU0,0;PD1000,0;", metric), kImportIntoTarget);
  // The same 1000 units would give about 0.984 inch at the other resolution, so this shows that
  // the setting is read.
  EXPECT_NEAR(metric[1].end.x, 1, 1e-6);
  // The record is not cleared within this test, so a message from any import above would fail
  // here.
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(HPGLFilterTest, CutAndDamagedFilesAreReported) {
  Globals.HPGL1016 = 1;
  std::vector<VEC> got;
  // More than 500 characters of commands without a coordinate: what came
  // before stays, and the user hears that the file was cut.
  const std::string cut = "PU0,0;PD1016,0;" + std::string(600, ';') + "PD0,1016;";
  ASSERT_EQ(Import(cut, got), kImportIntoTarget);
  // The start and the first line remain. The line to 0,1016 behind the semicolons would have been
  // a third element.
  EXPECT_EQ(got.size(), 2u);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("in.plt"), std::string::npos);
  MessageBoxScript::Clear();
  // A number of 40 digits is a damaged file: nothing is imported.
  ASSERT_EQ(Import("PU0,0;PD" + std::string(40, '1') + ",0;", got), kImportNothing);
  // The valid pen-up before the long number is not kept either, unlike with the cut file above.
  EXPECT_TRUE(got.empty());
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("damaged"), std::string::npos);
  MessageBoxScript::Clear();
  // A missing file.
  CGraphic target;
  target.Create(nullptr, nullptr, false);
  EXPECT_EQ(HPGLImportFilter(nullptr, &target, (folder / "none.plt").c_str(), 0), kImportNothing);
  target.Delete();
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("Cannot open file"), std::string::npos);
}

// One stream is read from front to back, so each check relies on the position the last one left:
// blanks and -12.5, then x, then a blank and 7, then the semicolon, then the long number.
TEST_F(HPGLFilterTest, NumberTokens) {
  const std::string path = Write("n.txt", "  -12.5x 7;  123456789012345678901234567890123");
  std::FILE* f = std::fopen(path.c_str(), "r");
  ASSERT_NE(f, nullptr);
  EXPECT_FLOAT_EQ(ReadHPGLFloat(f), -12.5f);
  EXPECT_EQ(std::fgetc(f), 'x');  // the first other character was pushed back
  EXPECT_EQ(ReadHPGLInt(f), 7);
  EXPECT_EQ(std::fgetc(f), ';');
  EXPECT_THROW(ReadHPGLInt(f), std::exception);  // 33 digits
  std::fclose(f);
}

// A quarter circle of radius 1 inch about the origin, from (1, 0) to (0, 1).
void QuarterCircle(VECLIST& list) {
  list.AddVec(VEC(VT_START, 1, 0));
  VEC arc;
  // The arguments are the end point, the centre, the sweep in radians and the type; the start is
  // the end of the element before.
  arc.SetArc(FPOINT(0, 1), FPOINT(0, 0), M_PI / 2, VT_ARC);
  arc.flags |= VT_END;
  list.AddVec(arc);
}

TEST_F(HPGLFilterTest, WritersAndTheirTextReadBack) {
  // Writing and reading must use the same resolution: 1016 units read at 1000 an inch would come
  // back as 1.016 inches, outside the tolerance below.
  Globals.HPGLExp1016 = 1;
  Globals.HPGL1016 = 1;
  VECLIST quarter("VEC");
  QuarterCircle(quarter);
  const std::string hpgl = (folder / "q.plt").string();
  const std::string hpgl2 = (folder / "q2.plt").string();
  ASSERT_EQ(HPGLExportFilter(nullptr, &quarter, 0, 1, 1, 0, hpgl.c_str(), "q", 0, 0), 1);
  ASSERT_EQ(
      HPGL2ExportFilter(nullptr, &quarter, 0, 1, 1, 0, hpgl2.c_str(), "q", HPGL_EXPORT_TRAILER, 0),
      1);

  // HPGL: one "PD" line per chord end of 4 degrees.
  ARC reference;
  reference.InitFromPoints(FPOINT(1, 0), FPOINT(0, 1), FPOINT(0, 0), M_PI / 2);
  // The expected number of lines comes from the same chord constant and not from a literal, so a
  // changed step needs no change here.
  const ARCPOLY chords(reference, kHPGLChordStep, false);
  const std::string text = ReadText(hpgl);
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  EXPECT_EQ(text.rfind("IN;\r\nPA;\r\nSP1;\r\nPU 1016,0\r\n", 0), 0u) << text;
  std::size_t pdLines = 0;
  for (std::size_t at = text.find("PD "); at != std::string::npos; at = text.find("PD ", at + 1))
    ++pdLines;
  EXPECT_EQ(pdLines, static_cast<std::size_t>(chords.count));
  // The first export was called without the trailer flag.
  EXPECT_EQ(text.find("PU0,0;SP0;"), std::string::npos);

  // HPGL/2: one arc with its sweep in degrees, and the trailer.
  EXPECT_EQ(ReadText(hpgl2),
            "IN;\r\nPA;\r\nSP1;\r\nPU1016,0;\r\nPDAA0,0,90.0000;\r\nPU0,0;SP0;\r\n");

  // Both read back within a thousandth of an inch.
  for (const std::string& path : {hpgl, hpgl2}) {
    SCOPED_TRACE(path);
    std::vector<VEC> back;
    ASSERT_EQ(ImportFile(path, back), kImportIntoTarget);
    // The trailer's pen-up at the origin is dropped.
    ASSERT_GE(back.size(), 2u);
    EXPECT_NEAR(back.front().end.x, 1, 1e-3);
    EXPECT_NEAR(back.front().end.y, 0, 1e-3);
    EXPECT_NEAR(back.back().end.x, 0, 1e-3);
    EXPECT_NEAR(back.back().end.y, 1, 1e-3);
    // Truncation can move each coordinate by almost one unit, 1/1016 inch. Both together change
    // the radius by at most about 0.00139, which the tolerance of 0.0015 covers.
    for (const VEC& v : back) EXPECT_NEAR(std::hypot(v.end.x, v.end.y), 1, 1.5e-3);
  }

  // Negative coordinates are truncated towards zero.
  VECLIST small("VEC");
  small.AddVec(VEC(VT_START, -0.0005f, -1.5f));
  // At 1000 units an inch -0.0005 becomes -0.5 and is written as 0, where rounding down would give
  // -1; -1.5 becomes -1500.
  Globals.HPGLExp1016 = 0;
  const std::string neg = (folder / "neg.plt").string();
  ASSERT_EQ(HPGLExportFilter(nullptr, &small, 0, 0, 0, 0, neg.c_str(), "n", 0, 0), 1);
  EXPECT_NE(ReadText(neg).find("PU 0,-1500\r\n"), std::string::npos);

  // A Bezier goes out as 16 pen-down lines ending at its end, in both.
  VECLIST curve("VEC");
  curve.AddVec(VEC(VT_START, 0, 0));
  VEC bezier;
  // Two control points come first and the end point last, so the curve ends at (1, 0).
  bezier.SetBezier(FPOINT(0, 1), FPOINT(1, 1), FPOINT(1, 0));
  curve.AddVec(bezier);
  Globals.HPGLExp1016 = 1;
  for (auto entry : {&HPGLExportFilter, &HPGL2ExportFilter}) {
    const std::string out = (folder / "curve.plt").string();
    ASSERT_EQ(entry(nullptr, &curve, 0, 0, 0, 0, out.c_str(), "c", 0, 0), 1);
    const std::string text = ReadText(out);
    std::size_t lines = 0;
    // Searched without a blank, so that it counts the lines of either writer.
    for (std::size_t at = text.find("PD"); at != std::string::npos; at = text.find("PD", at + 1))
      ++lines;
    EXPECT_EQ(lines, static_cast<std::size_t>(kHPGLBezierSteps)) << text;
    std::vector<VEC> back;
    ASSERT_EQ(ImportFile(out, back), kImportIntoTarget);
    // The start and one line for each step.
    ASSERT_EQ(back.size(), 1u + kHPGLBezierSteps);
    EXPECT_NEAR(back.back().end.x, 1, 1e-3);
    EXPECT_NEAR(back.back().end.y, 0, 1e-3);
  }
  Globals.HPGLExp1016 = 0;

  // A file that cannot be created.
  const std::string bad = (folder / "missing" / "x.plt").string();
  // The folder "missing" was never made, so the file cannot be opened for writing.
  EXPECT_EQ(HPGLExportFilter(nullptr, &small, 0, 0, 0, 0, bad.c_str(), "n", 0, 0), 0);
  // Nothing was cleared in this test, so a count of one also shows that the exports and imports
  // above ran without a message.
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("Cannot create file"), std::string::npos);
}

TEST_F(HPGLFilterTest, RowsOfTheFilterTable) {
  for (int row : {24, 25}) {
    const FILTERSPEC* spec = GetFilterSpec(row);
    ASSERT_TRUE(spec);
    EXPECT_EQ(spec->importEntry, &HPGLImportFilter);
    EXPECT_TRUE(spec->CanImport());
  }
  // The two rows share their reader and differ in the writer alone, so swapped entries would show
  // only here.
  EXPECT_EQ(GetFilterSpec(24)->exportEntry, &HPGLExportFilter);
  EXPECT_EQ(GetFilterSpec(25)->exportEntry, &HPGL2ExportFilter);
}

}  // namespace
