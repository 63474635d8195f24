// The "Glow" bar and the LED tube tool in the main frame over a tube
// letter: the items greyed without a graphic, the dark default glow colour
// made white when the bar opens, the bar's values read within their ranges,
// the wheel's clamped steps, and the glow's removal undone and redone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <memory>
#include <utility>

#include "bitmaps/Color6.h"
#include "core/undo/ActionHistory.h"
#include "document/LayoutIO.h"
#include "editor/LayoutEditor.h"
#include "editor/tools/EditTool.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/LEDData.h"
#include "led/LEDTubeBuild.h"
#include "led/LEDTubeDraw.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/edit/LEDTubeTool.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/MessageQueue.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/MainFrameWithBar.h"
#include "tests/support/TestPaths.h"
#include "ui/propbars/led/LEDTubePropBar.h"

namespace {

// Dispatches what is waiting in the message queue and returns once it is empty. The limit of 10000
// keeps a window that goes on posting messages from hanging the test.
void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

// Hosts the real main frame with the bar in it. A test adds a letter with `AddTubeLetter`, which
// also selects it, opens the tool on it with `StartTool`, then acts through `bar_` or the tool and
// reads the result from the letter's own fields. `view_` and `bar_` are plain pointers set by the
// hosting helper and must not be used once `frame_` is reset.
class LEDTubePropBarTest : public ::testing::Test {
 public:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    // A failed ASSERT inside the helper only leaves the helper. The wrapper makes it end SetUp
    // too, before `bar_` is used.
    ASSERT_NO_FATAL_FAILURE(HostMainFrameWithBar(frame_, view_, bar_, 1195));
    Pump();
    if (!bar_->AreItemsBuilt()) bar_->CreateItems();
  }
  void TearDown() override {
    // The tool is ended first because `EndTool` reaches the editor through `view_`. The old store
    // comes back last, so settings written while the windows close still go to `store_`.
    EndTool();
    frame_.reset();
    Pump();
    MessageBoxScript::Clear();
    CurrentSettingsStore = saved_;
  }
  CLayoutEditor& Editor() { return view_->GetEditor(); }
  CActionHistory& History() { return *Editor().m_pHistory; }
  void EndTool() {
    if (CEditTool* tool = Editor().GetTool()) {
      // The editor lets go of the tool before it is destroyed, so it never holds a pointer to a
      // dead tool.
      Editor().SetEditTool(nullptr);
      DestroyEditTool(tool, &Editor());
    }
    Pump();
  }
  // A letter laid freehand with one run of tube modules and a glow.
  CGraphic* AddTubeLetter(COLORREF glowColour) {
    // `g` only serves as the pattern for `AddPart`. The runs, the module type and the glow are set
    // on the graphic it returns, which is the one in the layout.
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.SetName("T");
    g.AddRectLoop(0, 4, 8, 0);
    g.CalcBoundsFromVectors();
    g.SetFlag(3, PF3_LED, true);
    CGraphic* part = Editor().AddPart(g, false, false, 0);
    part->LEDParams.Runs = new CLEDRuns;
    CLEDRun& run = part->LEDParams.Runs->AddRun(std::make_unique<CLEDRun>());
    // A module of the shipped database, so that the layout opens quietly.
    CLEDModule type;
    std::strcpy(type.Brand, "SIGNLED");
    std::strcpy(type.Module_Name, "1-LED Blue");
    std::strcpy(type.Part_Number, "SL-1B");
    // The tube's look follows from this module: the tests expect a glow softness of 5 * 0.45 =
    // 2.25 from the width and a tube colour equal to the module's colour.
    type.Length = 1.1f;
    type.Width = 0.45f;
    type.Color = RGB(0, 80, 255);
    std::strcpy(type.Codes, "TUBE");
    part->AssignLEDModule(&type);
    // The modules sit at x = 1, 3, 5 and 7, halfway up the rectangle 8 wide and 4 high.
    for (int i = 0; i < 4; ++i) {
      CLEDModule m(type);
      m.x = 1 + 2.0f * static_cast<float>(i);
      m.y = 2;
      run.AddModule(m);
    }
    // Comes after the modules are in the run, since the outlines are built from the runs.
    UpdateLEDTube(part, false);
    // The opacity lies just below 1 and the inset just above 0, so a single wheel step of 0.08
    // carries the first past its limit and the second below zero.
    part->SoftShadow.Opacity = 0.98f;
    part->SoftShadow.Softness = 0.5f;
    part->SoftShadow.Inset = 0.02f;
    part->SoftShadow.Color.SetRGB(glowColour);
    // This flag marks the glow as present; `RemoveGlow` clears it and undo sets it again.
    part->Flags3 |= PF3_SOFTSHADOW_SOURCE;
    Editor().SelectGraphic(part);
    return part;
  }
  // Gives null when no tool was started or the editor's tool is of another type, so callers check
  // the result before using it.
  CLEDTubeTool* StartTool() {
    StartLEDTubeToolCommand(Editor());
    Pump();
    return dynamic_cast<CLEDTubeTool*>(Editor().GetTool());
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::unique_ptr<CMainFrame> frame_;
  CLayoutView* view_ = nullptr;
  CLEDTubePropBar* bar_ = nullptr;
};

TEST_F(LEDTubePropBarTest, WithoutAGraphicTheItemsAreGreyedAndNothingHappens) {
  bar_->OnInitialUpdate();
  EXPECT_EQ(bar_->Edited(), nullptr);
  for (int id : {kTubeGlowOpacity, kTubeInnerFeather, kTubeInnerOpacity}) {
    CWnd* item = bar_->FindItemControl(id);
    ASSERT_NE(item, nullptr) << id;
    EXPECT_FALSE(item->IsWindowEnabled()) << id;
  }
  // Each of these is called with nothing to edit. They must return quietly and leave no undo step.
  bar_->OnPreview();
  bar_->OnDone();
  bar_->RemoveGlow();
  EXPECT_FALSE(History().CanUndo());
}

TEST_F(LEDTubePropBarTest, ADarkGreyGlowBecomesWhiteWhenTheBarOpens) {
  struct Case {
    COLORREF colour;
    COLORREF after;
  };
  // Only a grey with three equal channels of at most 50 turns white: 50, 50, 50 does, 51, 51, 51
  // is just too light, and 50, 50, 40 is dark but not grey.
  const Case cases[] = {{RGB(50, 50, 50), RGB(255, 255, 255)},
                        {RGB(0, 0, 0), RGB(255, 255, 255)},
                        {RGB(51, 51, 51), RGB(51, 51, 51)},
                        {RGB(50, 50, 40), RGB(50, 50, 40)}};
  for (const Case& c : cases) {
    // Letters of earlier rounds stay in the layout, so the check of `Edited` also shows that the
    // bar took the newest one.
    CGraphic* letter = AddTubeLetter(c.colour);
    ASSERT_NE(StartTool(), nullptr);
    EXPECT_EQ(bar_->Edited(), letter);
    // The mask drops the top byte of the COLORREF, leaving just red, green and blue to compare.
    EXPECT_EQ(letter->SoftShadow.Color.ToCOLORREF() & 0xFFFFFF, c.after) << std::hex << c.colour;
    EXPECT_TRUE(letter->Flags6 & PF6_GLOW);
    EndTool();
  }
}

TEST_F(LEDTubePropBarTest, ValuesAreShownAndReadBackWithinTheirRanges) {
  CGraphic* letter = AddTubeLetter(RGB(255, 255, 255));
  ASSERT_NE(StartTool(), nullptr);
  CWnd* opacity = bar_->FindItemControl(kTubeOuterOpacity);
  ASSERT_NE(opacity, nullptr);
  EXPECT_TRUE(opacity->IsWindowEnabled());
  // The tool's start shows the tube's look.
  EXPECT_FLOAT_EQ(bar_->GetItemValue(kTubeOuterOpacity, 0, 1), 0.9f);
  EXPECT_NEAR(bar_->GetItemValue(kTubeGlowSoftness, 0, 100), 5 * 0.45f, 1e-3);
  // An opacity above 1 is limited by the item's range.
  bar_->ShowItemValue(kTubeOuterOpacity, 1.5f, 1, 0, 10, 0);
  bar_->ShowItemValue(kTubeGlowThickness, 0.75f, 1, 0, 10, 0);
  // `ShowItemValue` changes only what the bar shows; the letter gets the values here. 1.5 arrives
  // as 1.0, while 0.75 lies within its range and arrives unchanged.
  bar_->ReadControls();
  EXPECT_FLOAT_EQ(letter->LEDParams.TubeLook.OuterOpacity, 1.0f);
  EXPECT_FLOAT_EQ(letter->LEDParams.TubeLook.OuterGlowThickness, 0.75f);
  // A picked colour needs both flags.
  CColor6 green;
  green.SetRGB(RGB(0, 200, 0));
  // The record is passed as an untyped view of a `CColor6`. With 0x1 alone the tube keeps the
  // module's blue; 0x11, which adds 0x10, lets the green through.
  bar_->SetPickedColor(0x1, reinterpret_cast<const TOOLCOLORRECORD*>(&green));
  EXPECT_EQ(letter->LEDParams.TubeLook.TubeColor, static_cast<DWORD>(RGB(0, 80, 255)));
  bar_->SetPickedColor(0x11, reinterpret_cast<const TOOLCOLORRECORD*>(&green));
  EXPECT_EQ(letter->LEDParams.TubeLook.TubeColor, static_cast<DWORD>(RGB(0, 200, 0)));
}

TEST_F(LEDTubePropBarTest, TheWheelStepsTheGlowWithinItsLimits) {
  CGraphic* letter = AddTubeLetter(RGB(255, 255, 255));
  CLEDTubeTool* tool = StartTool();
  ASSERT_NE(tool, nullptr);
  // 120 is one wheel notch. The two flags choose the value: the first alone steps the opacity, the
  // second alone the softness, and neither the inset.
  tool->StepGlow(120, true, false);
  EXPECT_FLOAT_EQ(letter->SoftShadow.Opacity, 1.0f) << "0.98 + 0.08 is kept at 1";
  // Ten notches down are enough to bring the softness from 0.5 to its lower limit of 0, where it
  // stays.
  tool->StepGlow(-120 * 10, false, true);
  EXPECT_FLOAT_EQ(letter->SoftShadow.Softness, 0.0f);
  // A notch up lowers the inset, 0.02 - 0.08 = -0.06, and it may go negative.
  tool->StepGlow(120, false, false);
  EXPECT_NEAR(letter->SoftShadow.Inset, -0.06f, 1e-6) << "the size is not clamped";
}

TEST_F(LEDTubePropBarTest, RemovingTheGlowIsUndoneWithTheSameSettingsAndRedoneAgain) {
  CGraphic* letter = AddTubeLetter(RGB(255, 255, 255));
  ASSERT_NE(StartTool(), nullptr);
  // A copy, not a reference: the letter's own settings are what removal and undo may change.
  const SOFTSHADOW before = letter->SoftShadow;
  bar_->RemoveGlow();
  Pump();
  EXPECT_FALSE(letter->Flags3 & PF3_SOFTSHADOW_SOURCE);
  ASSERT_TRUE(History().CanUndo());
  History().Undo();
  EXPECT_TRUE(letter->Flags3 & PF3_SOFTSHADOW_SOURCE);
  EXPECT_FLOAT_EQ(letter->SoftShadow.Opacity, before.Opacity);
  EXPECT_FLOAT_EQ(letter->SoftShadow.Softness, before.Softness);
  EXPECT_FLOAT_EQ(letter->SoftShadow.Inset, before.Inset);
  EXPECT_EQ(letter->SoftShadow.Color.ToCOLORREF(), before.Color.ToCOLORREF());
  History().Redo();
  EXPECT_FALSE(letter->Flags3 & PF3_SOFTSHADOW_SOURCE);
  // The tube's outlines stay.
  EXPECT_NE(letter->LEDParams.TubeOutlines, nullptr);
}

// Sends a press, moves and a release straight to the tool. The line runs from the nearest point of
// the outline to the cursor, so its start has to be worked out again on each move.
TEST_F(LEDTubePropBarTest, ADragShowsALineFromTheOutlineOnlyOutsideItAndChangesNothing) {
  CGraphic* letter = AddTubeLetter(RGB(255, 255, 255));
  CLEDTubeTool* tool = StartTool();
  ASSERT_NE(tool, nullptr);
  const SOFTSHADOW glow = letter->SoftShadow;
  const LEDTUBE look = letter->LEDParams.TubeLook;
  // Points in the letter's own units (a rectangle 8 by 4).
  auto at = [this, letter](float x, float y) {
    // Goes from the letter's units to the layout's and then to window pixels. The casts keep the
    // low 16 bits of each coordinate, as a mouse message packs them.
    const POINT p = Editor().RealToWindow(letter->LocalToLayoutPoint(x, y));
    return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
  };
  // Within two window pixels: the cursor comes in whole pixels.
  const double pixel = 1.0 / Editor().RealToWindowLengthF(1);
  // Compares in layout units. `RealToWindowLengthF(1)` is the number of pixels in one layout unit,
  // so its inverse is the size of one pixel there.
  auto nearTo = [letter, pixel](const FPOINT& p, float x, float y) {
    const FPOINT q = letter->LocalToLayoutPoint(x, y);
    return std::fabs(p.x - q.x) < 2 * pixel && std::fabs(p.y - q.y) < 2 * pixel;
  };
  // The press just outside the right side: the line starts on that side.
  tool->OnLButtonDown(MK_LBUTTON, at(8.2f, 2));
  ASSERT_TRUE(tool->IsLineShown());
  EXPECT_TRUE(nearTo(tool->FeedbackLine().start, 8, 2));
  // Dragged further out, the line follows the cursor.
  tool->OnMouseMove(MK_LBUTTON, at(10, 2.5f));
  ASSERT_TRUE(tool->IsLineShown());
  // The nearest point of the right side x = 8 keeps the cursor's height, so the start slides from
  // (8, 2) to (8, 2.5).
  EXPECT_TRUE(nearTo(tool->FeedbackLine().start, 8, 2.5f));
  EXPECT_TRUE(nearTo(tool->FeedbackLine().end, 10, 2.5f));
  // Inside the outline no line is drawn.
  tool->OnMouseMove(MK_LBUTTON, at(7, 2));
  EXPECT_FALSE(tool->IsLineShown());
  FPOINT nearest;
  double distance = 0;
  ASSERT_TRUE(tool->NearestOutlinePoint(letter->LocalToLayoutPoint(7, 2), nearest, distance));
  // The point (7, 2) is 1 from the right side and 2 from the top and bottom, so the nearest
  // distance is one letter unit. `unit` is that length in layout units, in which
  // `NearestOutlinePoint` answers.
  const double unit = letter->LocalToLayoutPoint(8, 2).DistanceTo(letter->LocalToLayoutPoint(7, 2));
  EXPECT_NEAR(distance, -unit, 0.01) << "negative inside";
  // Going inside only hid the line: the same drag shows it again outside, and the release ends it.
  tool->OnMouseMove(MK_LBUTTON, at(9, 1));
  EXPECT_TRUE(tool->IsLineShown());
  tool->OnLButtonUp(0, at(9, 1));
  EXPECT_FALSE(tool->IsLineShown());
  // No setting changed.
  EXPECT_FLOAT_EQ(letter->SoftShadow.Opacity, glow.Opacity);
  EXPECT_FLOAT_EQ(letter->SoftShadow.Inset, glow.Inset);
  EXPECT_FLOAT_EQ(letter->LEDParams.TubeLook.OuterGlowThickness, look.OuterGlowThickness);
  EXPECT_FALSE(History().CanUndo());
}

// A tube letter is stored with its tube's look; it opens with the same tube,
// rebuilt from its runs.
TEST_F(LEDTubePropBarTest, ASavedTubeLetterReopensWithTheSameTube) {
  CGraphic* letter = AddTubeLetter(RGB(255, 255, 255));
  ASSERT_TRUE(HasLEDTube(*letter));
  // The outlines are copied because the letter does not outlast `BlankLayout`; `letter` is fetched
  // again after loading.
  const LEDTUBEOUTLINES before = *letter->LEDParams.TubeOutlines;
  const std::string path = ::testing::TempDir() + "tube-reopen.lm";
  ASSERT_EQ(SaveLayout(Editor(), path.c_str(), 7, 1, 1, 0, 1, 0, ""), 1);
  Editor().BlankLayout(1);
  ASSERT_TRUE(Editor().LoadLayout(path.c_str(), 0, 0));
  // A null position starts the walk at the first graphic.
  void* position = nullptr;
  letter = Editor().GetNextGraphic(position);
  ASSERT_NE(letter, nullptr);
  ASSERT_TRUE(HasLEDTube(*letter));
  const LEDTUBEOUTLINES& after = *letter->LEDParams.TubeOutlines;
  // Pairs of pointers spare a copy of the outlines. The sizes are asserted equal first, so that
  // the index is valid in both.
  for (const auto& [was, is] : {std::pair{&before.Inner, &after.Inner},
                                std::pair{&before.Outer, &after.Outer}}) {
    ASSERT_EQ(is->size(), was->size());
    for (std::size_t i = 0; i < was->size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR((*is)[i].x, (*was)[i].x, 1e-4);
      EXPECT_NEAR((*is)[i].y, (*was)[i].y, 1e-4);
      EXPECT_EQ((*is)[i].kind, (*was)[i].kind);
    }
  }
  std::remove(path.c_str());
}

// The layout the Glow scenario opens: a letter laid freehand that never had
// a tube (no tube look stored), so it opens without one until the "LT"
// command builds it.
TEST_F(LEDTubePropBarTest, TheTubeLetterLayoutOpensReadyForItsTube) {
  const std::string fixture = FixturesFolder() + "/led/tube-letter.lm";
  // With this variable set, the test first writes the fixture anew. The checks below run on the
  // loaded file either way.
  if (std::getenv("LUMAFORM_WRITE_FIXTURES")) {
    Editor().SetLayoutSizeAndGrid(10, 6, 0.5f, 0.5f);
    Editor().GetLayoutPage().DisplayOptions |= 0x2;
    CGraphic* letter = AddTubeLetter(RGB(255, 255, 255));
    // Moves the 8 by 4 letter to 1..9 by 1..5, which centres it on the 10 by 6 page.
    letter->Translate(1, 1, 0);
    CColor6 grey;
    grey.SetRGB(RGB(200, 200, 200));
    letter->SetFillColor(grey, 0);
    // `AddTubeLetter` has already built a tube, so its outlines are freed and its look is set back
    // to the default before saving. The pointer must be nulled as well, or the letter would keep
    // the address of freed outlines.
    delete letter->LEDParams.TubeOutlines;
    letter->LEDParams.TubeOutlines = nullptr;
    letter->LEDParams.TubeLook = LEDTUBE();
    ASSERT_EQ(SaveLayout(Editor(), fixture.c_str(), 7, 1, 1, 0, 1, 0, ""), 1);
    // Empties the editor, so the letter found below can only come from the file.
    Editor().BlankLayout(1);
  }
  ASSERT_TRUE(Editor().LoadLayout(fixture.c_str(), 0, 0));
  void* position = nullptr;
  CGraphic* letter = Editor().GetNextGraphic(position);
  ASSERT_NE(letter, nullptr);
  ASSERT_NE(letter->LEDParams.Runs, nullptr);
  EXPECT_EQ(letter->LEDParams.Runs->GetCount(), 1);
  EXPECT_FALSE(HasLEDTube(*letter));
  // Builds the missing outlines from the loaded run; the result of 1 matches the one letter given.
  EXPECT_EQ(UpdateLEDTubesOfGroup(letter), 1);
  EXPECT_TRUE(HasLEDTube(*letter));
}

}  // namespace
