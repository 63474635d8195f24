// The PDF writer: the operators its drawing calls write into the content,
// the objects and their numbers, and the file it writes when closed, which
// qpdf checks and pdftoppm renders.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <functional>
#include <string>

#include "exchange/pdf/PDFOut.h"
#include "tests/exchange/PdfTools.h"
#include "tests/support/TestFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace pdf_tools;

// 72000 device units an inch; the export's output scale gives points.
constexpr LONG kInch = 72000;

// A driver over a page of the size in inches, as the export sets it up.
void SetUpPage(CPDFOut& out, double widthInches, double heightInches) {
  // Sizes in inches become device units and then points: 8.5 inches are 612000 units, which the
  // scale of 0.001 turns into the 612 points of the page box.
  out.SetOutputScale(0.001f);
  out.WriteHeader(0, 0, static_cast<LONG>(widthInches * kInch),
                  static_cast<LONG>(heightInches * kInch), 0, 0, 0, 0, "");
}

// A COLORREF holds red in its lowest byte, so 0x0000FF is red and 0xFF0000 is blue.
CColor6 Rgb(COLORREF c) { return CColor6(nullptr, nullptr, c); }

// The content written by a few calls on a fresh driver of a 2 x 1 inch
// page (mirrored y: device y 0 is the page's top, 72 points).
std::string ContentOf(const std::function<void(CPDFOut&)>& draw) {
  // Works without a file, because the content is kept in memory. Cutting at the earlier length
  // drops whatever the header wrote, so the expected texts hold just the operators of the calls
  // under test.
  CPDFOut out;
  SetUpPage(out, 2, 1);
  const std::size_t before = out.GetContent().size();
  draw(out);
  return out.GetContent().substr(before);
}

TEST(PDFOutTest, PathOperatorsFollowTheClosingAndClipRules) {
  struct Case {
    const char* name;
    std::function<void(CPDFOut&)> draw;
    const char* expected;
  };
  const Case cases[] = {
      {"closed rectangle filled and stroked, closed twice",
       [](CPDFOut& o) {
         // Device y 0 and 36000 come out as 72 and 36. The first call closes the path with h; the
         // second finds it closed and writes the painting operator alone.
         o.Rectangle(0, 0, kInch, kInch / 2);
         o.ClosePathFillAndStroke(0);
         o.ClosePathFillAndStroke(0);
       },
       "0 72 m\r\n72 72 l\r\n72 36 l\r\n0 36 l\r\n0 72 l\r\nh\r\nb*\r\nb*\r\n"},
      {"open loop, stroke wanted, no stroke colour",
       [](CPDFOut& o) {
         // The flags ask for a stroke, but no stroke colour was set, so the path is written and no
         // painting operator follows.
         o.BeginPath();
         o.MoveTo(0, 0);
         o.LineTo(1000, 0);
         o.EndLoop(0, PSLOOP_STROKE | PSLOOP_END);
       },
       "0 72 m\r\n1 72 l\r\n"},
      {"closed filled loop inside a clip",
       [](CPDFOut& o) {
         // Inside the clip the closed loop writes h but no fill, and EndClip turns the path into
         // the clip with W* and n. After that the same EndLoop call does paint, with f*.
         o.BeginPath();
         o.SetFillColor(Rgb(0x0000FF));
         o.BeginClip();
         o.MoveTo(0, 0);
         o.LineTo(1000, 0);
         o.EndLoop(1, PSLOOP_FILL | PSLOOP_END);
         o.EndClip();
         o.LineTo(0, 500);
         o.EndLoop(1, PSLOOP_FILL | PSLOOP_END);
       },
       "1 0 0 rg\r\n0 72 m\r\n1 72 l\r\nh\r\nW*\r\nn\r\n0 71.5 l\r\nh\r\nf*\r\n"},
      {"open fill uses the non-zero rule and closes once",
       [](CPDFOut& o) {
         // CloseSubPath has written h, so the first Fill adds F alone. The next LineTo opens the
         // path again, and the second Fill has to close it itself.
         o.MoveTo(125, 0);
         o.LineTo(-3000, 0);
         o.CloseSubPath();
         o.Fill();
         o.LineTo(0, 0);
         o.Fill();
       },
       "0.125 72 m\r\n-3 72 l\r\nh\r\nF\r\n0 72 l\r\nh\r\nF\r\n"},
      {"end of a graphic: stroke alone when the path is open",
       [](CPDFOut& o) {
         // Both colours are set and the argument asks for closing, yet the path was left open, so
         // S is written without a fill or an h.
         o.BeginPath();
         o.SetStrokeColor(Rgb(0x00FF00));
         o.SetFillColor(Rgb(0xFFFFFF));
         o.CurveTo(0, 0, 1000, 1000, 2000, 0);
         o.EndGraphic(1);
       },
       "0 1 0 RG\r\n1 1 1 rg\r\n0 72 1 71 2 72 c\r\nS\r\n"},
      {"polygons close each ring; a polyline leaves the path open",
       [](CPDFOut& o) {
         // The counts split the six points into two rings of three, each with its own m and h.
         // Polyline takes the first two points and writes no h.
         const POINT p[] = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 0}, {2000, 0}, {0, 2000}};
         const int counts[] = {3, 3};
         o.PolyPolygon(p, counts, 2);
         o.Polyline(p, 2);
         o.EndPath();
       },
       "0 72 m\r\n1 72 l\r\n1 71 l\r\nh\r\n0 72 m\r\n2 72 l\r\n0 70 l\r\nh\r\n0 72 m\r\n1 72 "
       "l\r\nn\r\n"},
      {"line state, states, matrix and comment",
       [](CPDFOut& o) {
         o.SetLineCap(1);
         o.SetLineJoin(2);
         o.SetLineWidth(0.5);
         o.GSave();
         o.WriteMatrix(1, 0, 0, 1, 12.5f, -3);
         o.GRestore();
         o.Comment("Begin Object: 'A'");
       },
       "1 J\r\n2 j\r\n0.5000 w\r\nq\r\n1.0000 0.0000 0.0000 1.0000 12.5000 -3.0000 cm\r\nQ\r\n"
       "%Begin Object: 'A'\r\n"},
      {"text: an empty line moves nothing, brackets and backslashes escaped",
       [](CPDFOut& o) {
         // The text position is one font size below the given y: 72 - 12 = 60. The empty middle
         // line writes neither a Tj nor a T*, so the third line directly follows the first.
         std::string name;
         o.SetFontName(name, "Helvetica");
         o.ShowTextLines(kInch, 0, name.c_str(), 12000, "a(b)\n\r\nc\\d");
       },
       "BT\r\n/F1 12 Tf\r\n72 60 TD\r\n12 TL\r\n(a\\(b\\)) Tj\r\nT*\r\n(c\\\\d) "
       "Tj\r\nT*\r\nET\r\n"},
      {"colours: CMYK of screen colours, spot and process by their RGB",
       [](CPDFOut& o) {
         // SetRGBColor writes CMYK fills, and black comes out as all four inks at 1. The stroke
         // and fill calls write RGB instead, for the process black and for the spot colour alike.
         o.SetRGBColor(0x000000);
         o.SetRGBColor(0xFFFFFF);
         o.SetRGBColor(0x0000FF);
         CColor6 black;
         black.SetProcess(0, 0, 0, 100);
         o.SetStrokeColor(black);
         CColor6 spot;
         spot.SetProcess(0, 100, 100, 0, "Red");
         spot.ConvertToSpot();
         o.SetFillColor(spot);
       },
       "1 1 1 1 k\r\n0 0 0 0 k\r\n0 1 1 0 k\r\n0 0 0 RG\r\n1 0 0 rg\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(ContentOf(c.draw), c.expected) << c.name;
}

TEST(PDFOutTest, HpglModeWritesCommentsAndFlattensCurves) {
  const std::string content = ContentOf([](CPDFOut& o) {
    o.BeginHPGL();
    o.MoveTo(0, 0);
    o.CurveTo(0, 16000, 16000, 16000, 16000, 0);
    o.ShowTextLines(0, 0, "F1", 1000, "hidden");
    o.EndHPGL();
  });
  EXPECT_EQ(content.rfind("%%BeginHPGL\r%%PA;\r\n%%PU0,72\r\n%%PD0,72\r\n", 0), 0u) << content;
  std::size_t lines = 0;
  // Each search starts one character past the previous hit. The total of 17 is the pen-down at the
  // start point plus 16 more along the curve, the last at 16,72. The text "hidden" leaves no trace
  // between that point and the end mark.
  for (std::size_t at = 0; (at = content.find("%%PD", at)) != std::string::npos; ++at) ++lines;
  EXPECT_EQ(lines, 17u);
  EXPECT_NE(content.find("%%PD16,72\r\n%%EndHPGL\r\n"), std::string::npos) << content;
  EXPECT_EQ(content.find("BT"), std::string::npos);
}

TEST(PDFOutTest, FontsAreMadeOnceAndFormsAreFoundByName) {
  CPDFOut out;
  std::string first, again, second;
  out.SetFontName(first, "Helvetica");
  out.SetFontName(again, "Helvetica");
  out.SetFontName(second, "Times-Roman");
  EXPECT_EQ(first, "F1");
  EXPECT_EQ(again, "F1");
  EXPECT_EQ(second, "F2");
  EXPECT_EQ(out.GetFonts().GetCount(), 2);

  EXPECT_EQ(out.HasFont("Module"), 0);
  // During a capture the operators go to the capture text, so the content is still empty at the
  // end. No page was set up here, so y 0 stays 0. HasFont also answers for the name of a form.
  out.BeginCapture();
  out.MoveTo(0, 0);
  out.EndCapture();
  const int box[4] = {0, 0, 10, 10};
  out.AddFormObject("Module", out.GetCapture(), box);
  EXPECT_EQ(out.HasFont("Module"), 1);
  EXPECT_EQ(out.GetCapture(), "0 0 m\r\n");
  EXPECT_TRUE(out.GetContent().empty());
}

class PDFFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = FreshTestFolder("pdfout");
    path = (folder / "out.pdf").string();
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path folder;
  std::string path;
};

TEST_F(PDFFileTest, AnEmptyPageHasTheFourObjectsAndAnExactCrossReference) {
  {
    CPDFOut out;
    ASSERT_EQ(out.OpenFile(path.c_str(), 0), 1);
    SetUpPage(out, 11, 8.5);
    EXPECT_EQ(out.CloseFile(), 1);
  }
  const std::string file = ReadAll(path);
  // Passing position 0 to rfind makes this a test of how the file starts. The four bytes above 127
  // in the second line mark the file as binary for programs that transfer it.
  EXPECT_EQ(file.rfind("%PDF-1.4\r\n%\xE2\xE3\xCF\xD3\r\n1 0 obj\r\n", 0), 0u);
  EXPECT_NE(file.find("/Kids [3 0 R]"), std::string::npos);
  EXPECT_NE(file.find("3 0 obj\r\n<<\r\n/Type /Page\r\n/Parent 2 0 R\r\n/MediaBox [0 0 792 612]"
                      "\r\n/Contents 4 0 R\r\n/Resources << /ProcSet   [/PDF ]\r\n >>\r\n>>"),
            std::string::npos)
      << file;
  // The four objects and the free entry 0 of the cross-reference table make the size 5.
  EXPECT_NE(file.find("/Size 5\r\n"), std::string::npos);
  EXPECT_EQ(file.find("UserUnit"), std::string::npos);
  ExpectExactCrossReference(file, 4);
  EXPECT_EQ(QpdfCheck(path), "");
}

TEST_F(PDFFileTest, ObjectsAreNumberedInFileOrderAndDrawnAsAsked) {
  {
    CPDFOut out;
    ASSERT_EQ(out.OpenFile(path.c_str(), 0), 1);
    SetUpPage(out, 2, 2);
    std::string f1, f2;
    out.SetFontName(f1, "Helvetica");
    out.SetFontName(f2, "Times-Roman");
    const int box[4] = {0, 0, 36, 36};
    // The form sets no colour of its own, so its square takes the fill colour in effect where it
    // is drawn.
    out.AddFormObject("Dot", "0 0 36 36 re\r\nf\r\n", box);
    // A red square with a square hole (even-odd), and a blue stroke.
    out.BeginPath();
    out.SetFillColor(Rgb(0x0000FF));
    // Without PSLOOP_END the first loop stays part of the path unpainted. The second loop's flags
    // then paint both at once, and the even-odd rule leaves the inner square, from 18 to 54
    // points, as a hole.
    out.Rectangle(0, 0, kInch, kInch);
    out.EndLoop(1, PSLOOP_FILL);
    out.Rectangle(kInch / 4, kInch / 4, 3 * kInch / 4, 3 * kInch / 4);
    out.EndLoop(1, PSLOOP_FILL | PSLOOP_END);
    out.BeginPath();
    out.SetStrokeColor(Rgb(0xFF0000));
    out.SetLineWidth(6);
    // Device y 108000 is 108 points below the top, so the stroke, 6 points wide, covers rows 105
    // to 110 of the rendered page, from column 72 on.
    out.MoveTo(kInch, 3 * kInch / 2);
    out.LineTo(2 * kInch, 3 * kInch / 2);
    out.EndLoop(0, PSLOOP_STROKE | PSLOOP_END);
    out.ShowTextLines(0, kInch, f1.c_str(), 12000, "Sign");
    // PDF counts y from the bottom, so the 36-point dot at 108, 108 ends at the page's upper right
    // corner, in rows 0 to 35 of the picture.
    out.Write("q\r\n1 0 0 1 108 108 cm\r\n/Dot Do\r\nQ\r\n");
    out.CloseFile();
  }
  const std::string file = ReadAll(path);
  // Fonts 3 and 4, the form 5, the page 6 with the content 7.
  EXPECT_NE(file.find("3 0 obj\r\n<<\r\n  /Type /Font\r\n  /Subtype /Type1\r\n  /BaseFont "
                      "/Helvetica"),
            std::string::npos);
  EXPECT_NE(file.find("4 0 obj\r\n<<\r\n  /Type /Font\r\n  /Subtype /Type1\r\n  /BaseFont "
                      "/Times-Roman"),
            std::string::npos);
  EXPECT_NE(file.find("5 0 obj\r\n<<\r\n  /Type /XObject"), std::string::npos);
  EXPECT_NE(file.find("6 0 obj\r\n<<\r\n/Type /Page\r\n/Parent 2 0 R\r\n/MediaBox [0 0 144 144]"
                      "\r\n/Contents 7 0 R\r\n/Resources << /ProcSet   [/PDF  /Text ]\r\n"
                      "/XObject << /Dot 5 0 R\r\n>>\r\n\r\n/Font <<   /F1 3 0 R\r\n  /F2 4 0 R\r\n"
                      " >>\r\n \r\n >>"),
            std::string::npos)
      << file;
  EXPECT_NE(file.find("/Kids [6 0 R]"), std::string::npos);
  ExpectExactCrossReference(file, 7);
  EXPECT_EQ(QpdfCheck(path), "");

  const QImage page = Render(path, folder, 72);
  ASSERT_EQ(page.size(), QSize(144, 144));
  // The square fills the upper left inch, the stroke runs across the
  // right half half an inch above the bottom, the dot is at the upper right.
  EXPECT_EQ(page.pixelColor(9, 36), QColor(255, 0, 0));       // in the band
  EXPECT_EQ(page.pixelColor(36, 36), QColor(255, 255, 255));  // in the hole
  EXPECT_EQ(page.pixelColor(108, 108), QColor(0, 0, 255));    // on the stroke
  // The form's dot, painted in the fill colour in effect.
  EXPECT_EQ(page.pixelColor(126, 18), QColor(255, 0, 0));
  EXPECT_EQ(page.pixelColor(100, 60), QColor(255, 255, 255));  // nothing
}

TEST_F(PDFFileTest, APageAbove14400PointsUsesAUserUnit) {
  {
    CPDFOut out;
    ASSERT_EQ(out.OpenFile(path.c_str(), 0), 1);
    // 20000 points wide, 100 high.
    out.SetOutputScale(0.001f);
    // The 20000 points exceed the 14400 allowed for a page side, so a user unit of 2 halves what
    // is written: the box becomes 10000 x 50, x 10000 becomes 5000 and the line width 4 becomes 2.
    // UserUnit came with PDF 1.6, hence the higher version in the file's first line.
    out.WriteHeader(0, 0, 20000000, 100000, 0, 0, 0, 0, "");
    out.MoveTo(10000000, 100000);
    out.SetLineWidth(4);
    out.CloseFile();
  }
  const std::string file = ReadAll(path);
  EXPECT_EQ(file.rfind("%PDF-1.6\r\n", 0), 0u);
  EXPECT_NE(file.find("/MediaBox [0 0 10000 50]\r\n/Contents 4 0 R\r\n/UserUnit 2.00000\r\n"),
            std::string::npos)
      << file;
  EXPECT_NE(file.find("5000 0 m\r\n"), std::string::npos);
  EXPECT_NE(file.find("2.0000 w\r\n"), std::string::npos);
  ExpectExactCrossReference(file, 4);
  EXPECT_EQ(QpdfCheck(path), "");
}

// Bounds that do not start at the origin, nor on whole points: the page
// box takes in the whole drawing there, every edge rounded outwards, and
// the square drawn over the bounds fills the rendered page.
TEST_F(PDFFileTest, BoundsOffTheOriginLieWhollyInsideThePageBox) {
  // In points the bounds are 457.2 to 466.344 across and 396.828 to 401.4 down. Rounded outwards
  // they give 457 to 467 and 396 to 402, a page of 10 x 6 points, or 100 x 60 pixels at 720 dpi.
  const LONG left = 457200, top = 396828, right = 466344, bottom = 401400;
  {
    CPDFOut out;
    ASSERT_EQ(out.OpenFile(path.c_str(), 0), 1);
    out.SetOutputScale(0.001f);
    out.WriteHeader(left, top, right, bottom, 0, 0, 0, 0, "");
    out.BeginPath();
    out.SetFillColor(Rgb(0x000000));
    out.Rectangle(left, top, right, bottom);
    out.EndLoop(1, PSLOOP_FILL | PSLOOP_END);
    out.CloseFile();
  }
  const std::string file = ReadAll(path);
  EXPECT_NE(file.find("/MediaBox [457 396 467 402]"), std::string::npos) << file;
  EXPECT_EQ(QpdfCheck(path), "");
  const QImage page = Render(path, folder, 720);
  ASSERT_EQ(page.size(), QSize(100, 60));
  int black = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) black += qGray(page.pixel(x, y)) < 128;
  // 9.144 x 4.572 points of 10 x 6 are black.
  EXPECT_NEAR(black, 91.44 * 45.72, 200);
}

TEST_F(PDFFileTest, AFileThatCannotBeOpenedIsRefused) {
  CPDFOut out;
  EXPECT_THROW(out.OpenFile((folder / "missing" / "out.pdf").string().c_str(), 0), CPSOutError);
  // Closing a driver whose file failed to open still returns 1 and does not throw.
  EXPECT_EQ(out.CloseFile(), 1);
}

}  // namespace
