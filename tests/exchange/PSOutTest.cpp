// The output-driver protocol and the EPS writer: the fixtures of
// tests/fixtures/eps byte for byte, the decision tables, depths, the file
// and progress, numbers, texts and custom colours.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/dialogs/ProcessDialog.h"
#include "exchange/KestrovaEPSOut.h"
#include "exchange/PSOut.h"
#include "exchange/PaintProgress.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/ProgressControl.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"
#include "tests/exchange/EpsScripts.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using namespace eps_scripts;

std::string Fixture(const std::string& name) {
  return ReadAll(FixturesFolder() + "/eps/" + name);
}

fs::path TempFolder() {
  // The process id keeps test programs that run at the same time out of each other's files. An
  // existing folder is no error, so a test may ask for it repeatedly.
  fs::path folder = fs::temp_directory_path() / ("lumaform-psout-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  return folder;
}

// A writer whose text goes to a string instead of a file.
class CapturePSOut : public CKestrovaEPSOut {
 public:
  // Write is the point where the writer's text leaves it, so replacing it is enough to run the
  // drawing calls without opening a file.
  int Write(const char* text) override {
    written += text;
    return 1;
  }
  std::string written;
};

// A driver that records the names of the operations the tables choose.
class RecordingPSOut : public CPSOut {
 public:
  // The path operations just record their names and return 1. They leave out the base class, so
  // they do not change the path's state. BeginGroup and EndGroup do call it, because the depth
  // that SetGroupDepth works from is counted there.
  int CloseSubPath() override { return Note("CloseSubPath"); }
  int ClosePath() override { return Note("ClosePath"); }
  int ClosePathAndFill() override { return Note("ClosePathAndFill"); }
  int ClosePathAndStroke() override { return Note("ClosePathAndStroke"); }
  int ClosePathFillAndStroke(int first) override {
    return Note("ClosePathFillAndStroke(" + std::to_string(first) + ")");
  }
  int FillAndStroke(int first) override {
    return Note("FillAndStroke(" + std::to_string(first) + ")");
  }
  int Fill() override { return Note("Fill"); }
  int Stroke(int arg) override { return Note("Stroke(" + std::to_string(arg) + ")"); }
  int BeginGroup() override {
    Note("BeginGroup");
    return CPSOut::BeginGroup();
  }
  int EndGroup() override {
    Note("EndGroup");
    return CPSOut::EndGroup();
  }
  int Write(const char*) override { return 1; }
  // Sets the closed state directly, since the recorded operations never bring it about themselves.
  void MarkClosed() { pathClosed_ = 1; }
  std::string Calls() const {
    std::string all;
    for (const std::string& c : calls) all += (all.empty() ? "" : " ") + c;
    return all;
  }
  std::vector<std::string> calls;

 private:
  int Note(const std::string& name) {
    calls.push_back(name);
    return 1;
  }
};

// A progress bar that keeps what it was told.
int g_barPosition = -1;
LPARAM g_barRange = 0;
// PBM_SETPOS carries the position in wParam, and PBM_SETRANGE packs both ends of the range into
// lParam, so the test compares the stored value with a MAKELPARAM. The messages still go on to the
// default procedure.
LRESULT BarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == PBM_SETPOS) g_barPosition = static_cast<int>(wParam);
  if (msg == PBM_SETRANGE) g_barRange = lParam;
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

HWND BarWindow() {
  WNDCLASS wc{};
  // A window class can be registered under a name once per process, so a second call finds it here
  // and just makes another window.
  if (!GetClassInfo(nullptr, "TestPaintBar", &wc)) {
    wc.lpfnWndProc = BarProc;
    wc.lpszClassName = "TestPaintBar";
    RegisterClass(&wc);
  }
  return CreateWindowEx(0, "TestPaintBar", "", WS_POPUP, 0, 0, 100, 10, nullptr, nullptr, nullptr,
                        nullptr);
}

}  // namespace

TEST(EpsWriterTest, ScriptsWriteTheirFixturesByteForByte) {
  struct Case {
    const char* name;
    void (*script)(CPSOut&, const std::string&);
  };
  const Case cases[] = {
      {"paths", Paths}, {"clip-text", ClipText}, {"images", Images}, {"hpgl", Hpgl}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (TempFolder() / (std::string(c.name) + ".eps")).string();
    CKestrovaEPSOut out;
    c.script(out, path);
    const std::string written = ReadAll(path);
    // If stripping the date changes nothing, the file has no date in the expected form. Without
    // this check the comparison with the fixture could not tell.
    EXPECT_NE(written, WithoutDate(written)) << "no creation date MM/DD/YY";
    EXPECT_EQ(WithoutDate(written), Fixture(std::string(c.name) + ".eps"));
  }
}

TEST(EpsWriterTest, EndLoopChoosesByTheTable) {
  struct Case {
    int closed, flags;
    bool fill, stroke;
    const char* expected;
  };
  // The flags add up from 1 for the stroke, 2 for the fill and 4 for the end of the path. A closed
  // loop without the 4 just closes its subpath, while an open one paints at once. An operation
  // without its colour is dropped: 7 with a fill alone gives ClosePathAndFill, and 6 without a
  // fill colour gives plain ClosePath.
  const Case cases[] = {
      {1, 3, true, true, "CloseSubPath"},
      {1, 7, true, true, "ClosePathFillAndStroke(0)"},
      {1, 6, true, true, "ClosePathAndFill"},
      {1, 7, true, false, "ClosePathAndFill"},
      {1, 5, false, true, "ClosePathAndStroke"},
      {1, 5, false, false, "ClosePath"},
      {1, 6, false, true, "ClosePath"},
      {0, 3, true, true, "FillAndStroke(0)"},
      {0, 2, true, true, "Fill"},
      {0, 1, true, true, "Stroke(1)"},
      {0, 3, false, false, ""},
      {0, 2, false, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.closed) + "/" + std::to_string(c.flags) +
                 (c.fill ? " fill" : "") + (c.stroke ? " stroke" : ""));
    RecordingPSOut out;
    if (c.fill) out.SetFillColor(Rgb(0));
    if (c.stroke) out.SetStrokeColor(Rgb(0));
    // Each case starts from a closed path, so that the last check can see an open loop reset the
    // state.
    out.MarkClosed();
    out.EndLoop(c.closed, c.flags);
    EXPECT_EQ(out.Calls(), c.expected);
    // An open loop ends the path's closed state; a closed one keeps it.
    EXPECT_EQ(out.IsPathClosed(), c.closed == 1);
  }
}

TEST(EpsWriterTest, EndGraphicChoosesByClosedStateAndColours) {
  struct Case {
    bool closed;
    int close;
    bool fill, stroke;
    const char* expected;
  };
  // The argument chooses between the closing and the plain operations, but only for a path that is
  // already closed. On an open path the stroke is the one thing that can be drawn, and the result
  // is 1 even if nothing is.
  const Case cases[] = {
      {true, 1, true, true, "ClosePathFillAndStroke(0)"},
      {true, 1, false, true, "ClosePathAndStroke"},
      {true, 1, true, false, "ClosePathAndFill"},
      {true, 0, true, true, "FillAndStroke(0)"},
      {true, 0, false, true, "Stroke(1)"},
      {true, 0, true, false, "Fill"},
      {false, 1, true, false, ""},  // an open fill-only path draws nothing
      {false, 1, true, true, "Stroke(1)"},
  };
  for (const Case& c : cases) {
    RecordingPSOut out;
    if (c.fill) out.SetFillColor(Rgb(0));
    if (c.stroke) out.SetStrokeColor(Rgb(0));
    if (c.closed) out.MarkClosed();
    EXPECT_EQ(out.EndGraphic(c.close), 1);
    EXPECT_EQ(out.Calls(), c.expected);
  }
}

TEST(EpsWriterTest, DepthsNeverFallBelowZeroAndMasksSuppressPainting) {
  CapturePSOut out;
  out.EndClip();
  out.EndMask();
  EXPECT_EQ(out.GetClipDepth(), 0);
  out.BeginMask();
  out.SetFillColor(Rgb(0x0000FF));
  out.SetStrokeColor(Rgb(0));
  // The colour operators are cleared away first. Under the mask, Fill, Stroke and FillAndStroke
  // write nothing, while the two closing operations still write closepath without painting.
  out.written.clear();
  out.Fill();
  out.Stroke(1);
  out.FillAndStroke(0);
  out.ClosePathAndFill();
  out.ClosePathFillAndStroke(1);
  EXPECT_EQ(out.written, "closepath\r\nclosepath\r\n");
  out.EndMask();
  out.EndMask();
  EXPECT_EQ(out.GetClipDepth(), 0);

  RecordingPSOut groups;
  groups.BeginGroup();
  groups.BeginGroup();
  groups.BeginGroup();
  groups.calls.clear();
  // Lowering the depth goes through EndGroup, once for each open group. The further EndGroup at
  // depth 0 leaves it there, and a higher target opens groups until it is reached.
  groups.SetGroupDepth(0);
  EXPECT_EQ(groups.Calls(), "EndGroup EndGroup EndGroup");
  groups.EndGroup();
  EXPECT_EQ(groups.GetGroupDepth(), 0);
  groups.SetGroupDepth(2);
  EXPECT_EQ(groups.GetGroupDepth(), 2);
}

TEST(EpsWriterTest, YIsMirroredInsideTheBounds) {
  CPSOut out;
  EXPECT_EQ(out.GetFlipYSwitch(), 1);
  // With bounds from 0 to 200, y becomes 200 - y: 0 turns into 200 and 50 into 150, and FlipY(150)
  // gives 50 back. Once the switch is off, the end point of the curve keeps its 6.
  out.SetBounds(0, 0, 100, 200);
  out.MoveTo(0, 0);
  EXPECT_EQ(out.GetCurrentPoint().x, 0);
  EXPECT_EQ(out.GetCurrentPoint().y, 200);
  out.LineTo(10, 50);
  EXPECT_EQ(out.GetCurrentPoint().y, 150);
  EXPECT_EQ(out.FlipY(150), 50);
  out.SetFlipY(0);
  out.CurveTo(1, 2, 3, 4, 5, 6);
  EXPECT_EQ(out.GetCurrentPoint().y, 6);
}

TEST(EpsWriterTest, NumbersAreWrittenInTheirForms) {
  CPSOut out;
  out.SetOutputScale(0.001f);
  struct Case {
    LONG value;
    const char* coord;
    const char* whole;
  };
  // The product is a 32-bit float: the largest device value comes out as
  // the float nearest to it.
  const Case cases[] = {{1500, "1.5", "2"},         {72000, "72", "72"},
                        {-250, "-0.25", "0"},       {0, "0", "0"},
                        {2000, "2", "2"},           {250, "0.25", "0"},
                        {123456, "123.456", "123"}, {-72000, "-72", "-72"},
                        {1, "0.001", "0"},          {2147483647, "2147483.75", "2147484"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(out.FormatCoord(c.value), c.coord);
    EXPECT_EQ(out.FormatWhole(c.value), c.whole);
  }
  // The divisor divides, and the float product is what the PDF writer gets.
  out.SetOutputDivisor(2.0f);
  // 1500 x 0.001 / 2 = 0.75.
  EXPECT_EQ(out.FormatCoord(1500), "0.75");
  EXPECT_FLOAT_EQ(out.ToOutputUnits(1500), 0.75f);
}

TEST(EpsWriterTest, ColoursTextsAndFontNames) {
  CapturePSOut out;
  out.SetOutputScale(0.001f);
  CColor6 hsv;
  hsv.SetHSV(120, 100, 100);  // pure green
  out.SetColor(hsv);
  // A colour that was never set is written as white.
  out.SetColor(CColor6());
  out.SetColor(Gold());
  EXPECT_EQ(out.written,
            "0 1 0 setrgbcolor\r\n"
            "1 1 1 setrgbcolor\r\n"
            "0 0.2 1 0.05 (Gold) findcmykcustomcolor 1.00 setcustomcolor\r\n");

  out.written.clear();
  // The CR LF pair in the text becomes a single \n escape inside the PostScript string.
  out.ShowText(1000, 2000, "Arial", 10000, "x\r\ny");
  EXPECT_EQ(out.written,
            "/Arial findfont\r\n10 scalefont setfont\r\n1 2 moveto\r\n(x\\ny) show\r\n");
  // A font name that would end the name token early goes in as a string.
  struct Font {
    const char* name;
    const char* line;
  };
  // Blanks, brackets, slashes, percent signs and braces end a PostScript name, so such a font name
  // is written as a string that cvn turns into a name. Inside the string round brackets and
  // backslashes are escaped, while braces stay as they are.
  const Font fonts[] = {{"ArialMT", "/ArialMT findfont\r\n"},
                        {"Times New Roman", "(Times New Roman) cvn findfont\r\n"},
                        {"x) pop (y", "(x\\) pop \\(y) cvn findfont\r\n"},
                        {"a/b", "(a/b) cvn findfont\r\n"},
                        {"50%", "(50%) cvn findfont\r\n"},
                        {"c:\\f{}", "(c:\\\\f{}) cvn findfont\r\n"}};
  for (const Font& f : fonts) EXPECT_EQ(CPSOut::FindFontLine(f.name), f.line);
}

TEST(EpsWriterTest, OpenFileAppendsAfterAHeaderAndReportsFailures) {
  const fs::path path = TempFolder() / "append.eps";
  // Thirty bytes that are not text stand at the front of the file. Opening with 1 must keep them
  // and add to the end; opening with 0 replaces the content.
  const std::string binaryHeader(30, '\xC5');
  { std::ofstream(path, std::ios::binary) << binaryHeader << "old text"; }
  {
    CPSOut out;
    out.OpenFile(path.string().c_str(), 1);
    out.Write("new");
    out.CloseFile();
  }
  EXPECT_EQ(ReadAll(path.string()), binaryHeader + "old textnew");
  {
    CPSOut out;
    out.OpenFile(path.string().c_str(), 0);
    out.Write("fresh");
    EXPECT_EQ(out.GetFileName(), path.string());
    out.CloseFile();
    EXPECT_FALSE(out.IsFileOpen());
  }
  EXPECT_EQ(ReadAll(path.string()), "fresh");

  CPSOut out;
  const std::string bad = (TempFolder() / "missing-folder" / "x.eps").string();
  try {
    out.OpenFile(bad.c_str(), 0);
    FAIL() << "no exception";
  } catch (const CPSOutError& e) {
    EXPECT_EQ(std::string(e.what()), "Export Postscript: No such file or directory");
  }
  // The name is kept although opening failed, so a caller can still say which file it was.
  EXPECT_EQ(out.GetFileName(), bad);
  EXPECT_FALSE(out.IsFileOpen());
}

TEST(EpsWriterTest, ProgressGoesToTheOwnWindowOrTheAttachedBar) {
  const fs::path path = TempFolder() / "progress.eps";
  {
    CPSOut out;
    // Opening the file also brings up the driver's progress window, and CloseFile takes it down,
    // which is why no process dialog may be open after the block.
    out.OpenFile(path.string().c_str(), 0);
    ASSERT_NE(out.GetProgressWindow(), nullptr);
    ASSERT_TRUE(out.GetProgressWindow()->IsOpen());
    out.ProgressSetRange(1000);
    out.ProgressStep100();
    EXPECT_EQ(out.GetProgressWindow()->GetPos(), 100);
    EXPECT_EQ(out.ProgressStage("Generating..."), 0);
    out.CloseFile();
  }
  EXPECT_EQ(GetOpenProcessDialog(), nullptr);

  // Without a window and without a bar the progress operations do nothing.
  CPSOut quiet;
  EXPECT_EQ(quiet.ProgressText("x"), 0);
  quiet.ProgressSetRange(10);
  quiet.ProgressStep();
  EXPECT_TRUE(quiet.GetProgress().GetStages().empty());
}

TEST(EpsWriterTest, CustomColoursHeaderListsEverySpotColour) {
  CMemoryLayoutEditor layout;
  CapturePSOut out;
  // The starting "x" shows that the text is replaced, not added to, even when there is no spot
  // colour to list.
  std::string header = "x";
  out.GetCustomColorsHeader(header, &layout.parts);
  EXPECT_EQ(header, "");

  CColor6 red = Process(0, 100, 100, 0, "Signal Red");
  red.ConvertToSpot();
  // The green fill is no spot colour and is not listed. The stroke added to the second graphic
  // puts Signal Red between the two Golds, and Gold appears twice because repeats are not merged.
  // Percentages are written as fractions, 20 as 0.2000.
  const CColor6 fills[] = {Gold(), Rgb(0x00FF00), Gold()};
  for (const CColor6& fill : fills) {
    CGraphic* g = layout.parts.EmplaceGraphic<CGraphic>();
    g->Create(nullptr, nullptr, false);
    g->AddRectLoop(0, 1, 1, 0);
    g->SetFillColor(fill, 0);
  }
  layout.Graphics()[1]->SetStroke(red, false, 1);
  out.GetCustomColorsHeader(header, &layout.parts);
  EXPECT_EQ(header,
            "%%DocumentCustomColors: (Gold)\r\n"
            "%%+ (Signal Red)\r\n"
            "%%+ (Gold)\r\n"
            "%%CMYKCustomColor: 0.0000 0.2000 1.0000 0.0500 (Gold)\r\n"
            "%%+ 0.0000 1.0000 1.0000 0.0000 (Signal Red)\r\n"
            "%%+ 0.0000 0.2000 1.0000 0.0500 (Gold)\r\n");
  EXPECT_EQ(out.IsEPSWriter(), 1);
  EXPECT_EQ(CPSOut().IsEPSWriter(), 0);

  // The header carries the text between its comment lines.
  out.written.clear();
  out.WriteHeader(0, 0, 72000, 72000, 0, 0, 0, 0, header.c_str());
  EXPECT_NE(out.written.find("%%BeginComments\r\n" + header + "%%EndComments\r\n"),
            std::string::npos);
}

TEST(PaintProgressTest, StagesAreWeightedIntoTheFixedTotal) {
  PaintProgress progress;
  progress.AddStage(10, 1.0f);
  progress.Step(1);  // no bar: nothing
  EXPECT_EQ(progress.GetStages()[0].done, 0);

  HWND bar = BarWindow();
  ASSERT_NE(bar, nullptr);
  PaintProgress staged;
  staged.SetBarWindow(bar);
  staged.AddStage(10, 100.0f);
  staged.AddStages(10, 100.0f, 1);
  // Two stages of ten steps with equal weight share a total of 1000, so one step is worth 50 and
  // five make 250. Ten more fill the first stage and carry five over into the second: 15 x 50 =
  // 750.
  for (int i = 0; i < 5; ++i) staged.Step(1);
  EXPECT_EQ(staged.GetPosition(), 250);
  for (int i = 0; i < 10; ++i) staged.Step(1);  // the first stage fills, the second takes five
  EXPECT_EQ(staged.GetStages()[0].done, 10);
  EXPECT_EQ(staged.GetStages()[1].done, 5);
  EXPECT_EQ(staged.GetPosition(), 750);
  // Just five steps are left to take, so the other 25 must not push the position past the total.
  for (int i = 0; i < 30; ++i) staged.Step(1);
  EXPECT_EQ(staged.GetPosition(), PaintProgress::kTotal);
  EXPECT_EQ(g_barPosition, PaintProgress::kTotal);
  staged.SetRange();
  EXPECT_EQ(g_barRange, MAKELPARAM(0, PaintProgress::kTotal));

  // A driver without a window of its own reports into the attached bar.
  CPSOut out;
  // No file is opened, so the driver has no window and uses the bar. A range of 4 becomes one
  // stage, and two steps of it are half of the total, 500.
  out.AttachProgressBar(bar);
  out.ProgressSetRange(4);
  out.ProgressStep();
  out.ProgressStep();
  ASSERT_EQ(out.GetProgress().GetStages().size(), 1u);
  EXPECT_EQ(out.GetProgress().GetPosition(), 500);
  DestroyWindow(bar);
}
