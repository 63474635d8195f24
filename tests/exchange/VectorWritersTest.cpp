// The GAD and Illustrator writers: GAD's colours, path brackets and page
// trailer; the Illustrator driver's operators, header placeholders, text
// escaping and raster line breaks, and its files rendered by Ghostscript.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bitmaps/LeadBitmap.h"
#include "core/files/DataFiles.h"
#include "exchange/AIOut.h"
#include "exchange/GADOut.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tests/exchange/PeerPicture.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// The names built here lie in one folder of this test process, so a test can write and read back
// its files without a fixture.
std::string Temp(const std::string& name) {
  return (ProcessTestFolder("vectorwriters") / name).string();
}

// A GAD writer whose text goes to a string.
class CaptureGAD : public CGADOut {
 public:
  // Replaces the output call, so the drawing methods can be checked with no file open. Text is
  // appended in call order, and a test that wants just the later output has to clear the string
  // first.
  int Write(const char* text) override {
    written += text;
    return 1;
  }
  std::string written;
};

TEST(GADOutTest, ColoursAreCMYKWithTheBlackFirstTakenOut) {
  // The inks are one minus the colour's share: 128 gives 1 - 128/255 = 0.498 for cyan and magenta,
  // and 255 gives 0 for yellow. The smallest of the three is the black, here 0. Pure black is
  // expected with all four inks at 1, not as black ink alone. Trailing zeros are dropped, so a
  // whole number is written without a decimal point.
  struct Case {
    COLORREF color;
    const char* line;
  } cases[] = {
      {RGB(255, 255, 255), "0 0 0 0 k\r\n"},
      {RGB(255, 0, 0), "0 1 1 0 k\r\n"},
      {RGB(0, 0, 0), "1 1 1 1 k\r\n"},
      {RGB(128, 128, 255), "0.498 0.498 0 0 k\r\n"},
  };
  for (const Case& c : cases) {
    CaptureGAD out;
    out.SetRGBColor(c.color);
    EXPECT_EQ(out.written, c.line) << std::hex << c.color;
  }
}

TEST(GADOutTest, AClosedPathIsBracketedAndAnOpenOneIsNot) {
  CaptureGAD out;
  // Coordinates are thousandths of a point, so this scale turns 72000 into 72. The bounds must be
  // set as well, because y is turned over against them: the path's start at y 0 comes out as 72
  // and its last point at y 72000 as 0.
  out.SetOutputScale(0.001f);
  out.SetBounds(0, 0, 72000, 72000);
  out.BeginPath();
  out.MoveTo(0, 0);
  out.LineTo(72000, 0);
  out.LineTo(72000, 72000);
  out.ClosePath();
  out.Fill();
  // BeginPath writes the opening u. ClosePath leaves no text before the f, but it makes the
  // painting end with the closing U.
  EXPECT_EQ(out.written, "u\r0 72 m\r\n72 72 l\r\n72 0 l\r\nf\rU\r");
  // Painting clears the closed flag. If it stayed set, the second path, which has no ClosePath,
  // would get a closing U too.
  EXPECT_FALSE(out.IsClosedFlagSet());
  out.written.clear();
  out.BeginPath();
  out.MoveTo(0, 0);
  out.LineTo(72000, 0);
  out.Stroke(1);
  EXPECT_EQ(out.written, "u\r0 72 m\r\n72 72 l\r\ns\r");
}

TEST(GADOutTest, TheFileHasTheHeaderAndEndsWithEOF) {
  const std::string path = Temp("plain.gad");
  CGADOut out;
  out.SetOutputScale(0.001f);
  ASSERT_EQ(out.OpenFile(path.c_str(), 0), 1);
  ASSERT_EQ(out.WriteHeader(0, 0, 144000, 72000, 1000, 2000, 143000, 71000, "ignored"), 1);
  out.SetRGBColor(RGB(0, 0, 0));
  out.EndPage();
  out.CloseFile();
  const std::string text = peer::ReadText(path);
  // Searching backwards from position 0 tests for a prefix. The boxes are scaled to points, 144000
  // to 144 and 1000 to 1, and the title is the path given to OpenFile, not the last argument of
  // WriteHeader. The comparison stops before the date, which differs from run to run.
  EXPECT_EQ(text.rfind("%%Creator: Orvanta\r\n%%BoundingBox: 0 0 144 72\r\n%%ArtBox: 1 2 143 71\r\n"
                       "%%Title: " + path + "\r\n%%CreationDate: ",
                       0),
            0u)
      << text;
  EXPECT_NE(text.find("%%EndComments\r\n1.0 ver\r\nin\r\n1 1 1 1 k\r\n"), std::string::npos);
  // The colour set before EndPage stands directly in front of the trailer, and no line end follows
  // the EOF mark, so the tail is compared up to the last byte.
  const std::string tail = "1 1 1 1 k\r\n%%PageTrailer\r\n%%Trailer\r\n%%EOF";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  // A folder that does not exist makes OpenFile throw instead of returning something other than 1,
  // so callers need a handler as well as a check of the result.
  EXPECT_THROW(out.OpenFile((Temp("missing") + "/x.gad").c_str(), 0), CPSOutError);
}

// ---- Illustrator -------------------------------------------------------

class AIOutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    // The templates have to be in the data folder before a test constructs its CAIOut. Overwriting
    // lets the copy succeed when an earlier test has already put them there.
    for (const char* name : {"AI3.et", "AI6.et"})
      fs::copy_file(fs::path(DefaultDataFolder()) / name, GetDataFilePath(name),
                    fs::copy_options::overwrite_existing);
  }
  void TearDown() override { MessageBoxScript::Clear(); }
};

TEST_F(AIOutTest, OperatorsFollowTheClipAndTheGroupDepth) {
  // The expected body shows which calls are silent: EndGroup without a group, BeginClip and
  // EndClip add no text of their own. The clip state changes what ClosePathAndFill writes, "h W n"
  // inside the clip and "f" after it.
  CAIOut out(3);
  ASSERT_FALSE(out.GetTemplate().empty());
  out.SetRGBColor(RGB(0, 0, 0));
  out.SetRGBColor(RGB(255, 255, 255));
  out.EndGroup();  // without a group: nothing
  out.BeginClip();
  out.ClosePathAndFill();
  out.EndClip();
  out.ClosePathAndFill();
  // An RGB colour is written as its process conversion; a process one
  // as it stands.
  CColor6 black(nullptr, nullptr, RGB(0, 0, 0));
  out.SetFillColor(black);
  CColor6 cyan;
  // Process colours are given in percent, so 100 is written as 1.000. The fill colour uses the
  // lower-case k and the stroke colour the upper-case K.
  cyan.SetProcess(100, 0, 0, 0, "Cyan");
  out.SetStrokeColor(cyan);
  EXPECT_EQ(out.GetBody(),
            "1 1 1 1 k\r\n0 0 0 0 k\r\nh W n\r\nf\r\n1.000 1.000 1.000 1.000 k\r\n0 R\r\n"
            "1.000 0.000 0.000 0.000 K\r\n");
}

TEST_F(AIOutTest, TheHeaderNamesTheFontsKnownAtItsTime) {
  CAIOut out(3);
  out.SetOutputScale(0.001f);
  // Fonts become known through the text drawn with them, so these calls must come before
  // WriteHeader. The text drawn after it is in a font the finished header cannot name.
  out.ShowTextLines(0, 0, "ArialMT", 12000, "a");
  out.ShowTextLines(0, 0, "Courier", 12000, "b");
  out.ShowTextLines(0, 0, "Courier", 12000, "c");
  out.WriteHeader(0, 0, 72000, 36000, 0, 0, 0, 0, "");
  out.ShowTextLines(0, 0, "Times-Roman", 12000, "d");
  const std::string& head = out.GetWorking();
  EXPECT_NE(head.find("%%DocumentFonts: ArialMT\r\n%%DocumentFonts: Courier\r\n"),
            std::string::npos);
  EXPECT_NE(head.find("%%IncludeFont: ArialMT\r\n%%IncludeFont: Courier\r\n"), std::string::npos);
  EXPECT_EQ(head.find("Times-Roman"), std::string::npos);
  EXPECT_NE(head.find("%%BoundingBox: 0 0 72 36\r\n"), std::string::npos);
  EXPECT_NE(head.find("Adobe Illustrator (TM) 3.0 exported from "), std::string::npos);
  for (const char* key : {"{creator}", "{date}", "{title}", "{bbox}", "{fonts}", "{doc-fonts}"})
    EXPECT_EQ(head.find(key), std::string::npos) << key;
  // The placeholder for the drawing is still open after WriteHeader, since the body goes on
  // growing. It is gone from the finished file once the page has been ended and the file closed.
  EXPECT_NE(head.find("{paths}"), std::string::npos);
}

TEST_F(AIOutTest, RasterRowsBreakAfterSeventyOneDigitsAcrossRows) {
  struct Case {
    int width;
    int pixelsPerLine;
  } cases[] = {{12, 12}, {5, 12}};
  // A pixel is six digits, so the first line end after more than 71 digits comes at 72, or 12
  // pixels. With 5 pixels a row, a line takes two rows and two pixels of the third; the last 3 of
  // the 15 pixels stay on a short line.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    CLeadBitmap bitmap;
    ASSERT_EQ(bitmap.Create(c.width, 3, 32), LEAD_SUCCESS);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < c.width; ++x) bitmap.SetPixel(x, y, 0xFF102030u);
    CAIOut out(6);
    out.SetOutputScale(0.001f);
    out.SetBounds(0, 0, 72000, 72000);
    ASSERT_EQ(out.DrawBitmap(0, 0, 72000, 36000, &bitmap, 0, "", "", 0, 0, 0, 0), 1);
    const std::string& body = out.GetBody();
    const std::size_t data = body.find("XI\r\n%");
    ASSERT_NE(data, std::string::npos) << body;
    // The end is searched with its line break. At width 12 the third full line is followed by a
    // break and a lone percent sign before this mark, so three breaks are counted for 36 pixels;
    // at width 5 there is one for 15.
    const std::size_t end = body.find("\r\n%AI5_EndRaster");
    // Every full line holds the digits of 12 pixels.
    std::string digits = body.substr(data + 5, end - data - 5);
    std::size_t at = 0;
    int lines = 0;
    for (std::size_t next; (next = digits.find("\r\n%", at)) != std::string::npos;
         at = next + 3, ++lines)
      EXPECT_EQ(next - at, static_cast<std::size_t>(c.pixelsPerLine * 6));
    EXPECT_EQ(lines, c.width * 3 / 12);
    // The pixel 0xFF102030 is written as red, green, blue, and its top byte is dropped.
    EXPECT_EQ(digits.substr(0, 6), "102030");
    // Version 3 has no rasters: one filled cell for each row of one colour.
    CAIOut v3(3);
    v3.SetOutputScale(0.001f);
    v3.SetBounds(0, 0, 72000, 72000);
    EXPECT_EQ(v3.DrawBitmap(0, 0, 72000, 36000, &bitmap, 0, "", "", 0, 0, 0, 0), 1);
    const std::string& cells = v3.GetBody();
    EXPECT_EQ(cells.find("XI"), std::string::npos);
    int filled = 0;
    for (std::size_t at = 0; (at = cells.find("\r\nf\r\n", at)) != std::string::npos; ++at) ++filled;
    EXPECT_EQ(filled, 3);
  }
}

// A page of 4 x 2 inches drawn straight through the driver: a black
// square, a red square clipped to its left half, a text with parentheses
// and (from version 6) two images.
std::string WriteSample(int version, const std::string& path) {
  CAIOut out(version);
  out.SetOutputScale(0.001f);
  // A fatal assertion returns without a value and cannot be used in a function that returns a
  // string, hence the non-fatal check.
  EXPECT_EQ(out.OpenFile(path.c_str(), 0), 1);
  out.WriteHeader(0, 0, 288000, 144000, 0, 0, 288000, 144000, "");
  CColor6 black(nullptr, nullptr, RGB(0, 0, 0));
  CColor6 red(nullptr, nullptr, RGB(255, 0, 0));
  out.BeginPath();
  out.SetFillColor(black);
  out.Rectangle(18000, 18000, 90000, 90000);
  out.EndLoop(1, PSLOOP_FILL | PSLOOP_END);
  // The clip, as the drawing of a clipped graphic brackets it: the left
  // half of the second square.
  out.GSave();
  out.BeginMask();
  out.BeginPathElement();
  out.BeginPath();
  out.Rectangle(108000, 18000, 144000, 90000);
  // Without PSLOOP_FILL the rectangle is not painted; it serves as the clip's outline.
  out.EndLoop(1, PSLOOP_END);
  out.EndPathElement();
  out.BeginGroup();
  // Ends the collecting of the clip outline before the red square is drawn. While a clip is open,
  // a closed path is written as a clip and not as a fill. The group, the mask and the saved state
  // are then closed in the reverse of the order in which they were opened.
  out.EndClip();
  out.BeginPath();
  out.SetFillColor(red);
  out.Rectangle(108000, 18000, 180000, 90000);
  out.EndLoop(1, PSLOOP_FILL | PSLOOP_END);
  out.EndGroup();
  out.EndMask();
  out.GRestore();
  out.BeginPath();
  out.SetFillColor(black);
  out.ShowTextLines(18000, 100000, "Courier", 18000, "Sign (A) \\ done");
  CLeadBitmap wide, narrow;
  // The two widths cover both ways raster lines break: 12 pixels fill a line with one row, while 5
  // make lines run across rows.
  wide.Create(12, 4, 32);
  narrow.Create(5, 4, 32);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 12; ++x) wide.SetPixel(x, y, 0xFF0000FFu);
    for (int x = 0; x < 5; ++x) narrow.SetPixel(x, y, 0xFF00FF00u);
  }
  out.DrawBitmap(198000, 18000, 270000, 42000, &wide, 0, "", "", 0, 0, 0, 0);
  out.DrawBitmap(198000, 60000, 243000, 96000, &narrow, 0, "", "", 0, 0, 0, 0);
  out.EndPage();
  out.CloseFile();
  return peer::ReadText(path);
}

TEST_F(AIOutTest, GhostscriptDrawsVersionThreeAndSixAndKeepsTheText) {
  for (int version : {3, 6}) {
    SCOPED_TRACE(version);
    const std::string path = Temp("sample" + std::to_string(version) + ".ai");
    const std::string text = WriteSample(version, path);
    EXPECT_NE(text.find("(Sign \\(A\\) \\\\ done) Tx"), std::string::npos);
    EXPECT_EQ(text.find("{paths}"), std::string::npos);
    const QImage picture = peer::RenderEps(path, path + ".png");
    ASSERT_FALSE(picture.isNull());
    // Takes points measured from the lower left corner, while the picture's rows count from the
    // top, hence 144 - y. The drawing calls measure y from the top as well: the square from 18 to
    // 90 lies between 54 and 126 here, so (50, 90) is inside it.
    const auto at = [&](double xPt, double yPt) {
      return picture.pixel(static_cast<int>(xPt * peer::kScale),
                           static_cast<int>((144 - yPt) * peer::kScale));
    };
    EXPECT_EQ(at(50, 90) & 0xFFFFFF, 0x000000u);      // the black square
    EXPECT_EQ(at(130, 90) & 0xFFFFFF, 0xFF0000u);     // the red square's left half
    EXPECT_EQ(at(170, 90) & 0xFFFFFF, 0xFFFFFFu);     // clipped away
    EXPECT_EQ(at(5, 5) & 0xFFFFFF, 0xFFFFFFu);
    const QRgb image = at(250, 110);                   // the 12-pixel image
    // Both versions show the images: version 3 as cells of their colours.
    EXPECT_EQ(image & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(at(220, 66) & 0xFFFFFF, 0x00FF00u);
    // Ghostscript's text device gives back the string as a PostScript interpreter reads it, which
    // shows that the escapes resolve to the original parentheses and backslash.
    const peer::Run words =
        peer::Command("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite -sOutputFile=" + path +
                          ".txt " + path,
                      path + ".txt.err");
    EXPECT_EQ(words.status, 0) << words.err;
    EXPECT_NE(peer::ReadText(path + ".txt").find("Sign (A) \\ done"), std::string::npos);
  }
}

}  // namespace
