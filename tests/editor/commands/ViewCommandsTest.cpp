// The layout editor's view command table, reached through the editor's
// command chain as a menu entry reaches it: the grid shown and kept with the
// layout, the colour and stroke switches with their links, stepping through
// the objects with wrap-round, and commands that are not the table's.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "document/LayoutIO.h"
#include "editor/LayoutEditor.h"
#include "editor/guides/Grid.h"
#include "graphics/Graphic.h"
#include "raster/FillDispatch.h"
#include "render/ViewFlags.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/LayoutSquare.h"
#include "tests/support/ScopedGlobal.h"

namespace {

// Sends view commands down the editor's command chain in a hosted window and reads the result back
// from the grid flags, the view flags and the current object. Send also pumps messages, so each
// check sees the state after queued work has run. The switches are toggles, which makes the order
// of calls matter: a test must know or set the state before it sends a command.
constexpr UINT kShowGrid = 143;
constexpr UINT kShowColors = 184;
constexpr UINT kNextObject = 321;
constexpr UINT kPrevObject = 322;
constexpr UINT kShowGradientBlends = 23971;
constexpr UINT kShowTransparency = 23973;

class ViewCommandsTest : public HostedLayoutViewTest {
 protected:
  // Returns the chain's answer, which is 1 when a link has taken the command.
  LRESULT Send(UINT command) {
    const LRESULT answer =
        Editor().DispatchLayoutCommand(Editor().GetWorkWindow(), command, 0);
    Pump();
    return answer;
  }
  bool GridShown() { return (Editor().GetGrid().flags & kGridShown) != 0; }
  // The qualified name calls CPartEditor's own version, even if the function is virtual and
  // overridden further down.
  WORD View() { return Editor().CPartEditor::GetViewFlags(); }
  // No selection reads as an empty string, so a wrong step fails the name comparison instead of
  // dereferencing null.
  std::string Current() {
    CBaseGraphic* current = Editor().GetCurrentObject();
    return current ? current->Name : "";
  }
};

TEST_F(ViewCommandsTest, GridShowsAndGoesAndIsKeptWithTheLayout) {
  ASSERT_FALSE(GridShown());
  EXPECT_EQ(Send(kShowGrid), 1);
  EXPECT_TRUE(GridShown());
  // The snap switch is the grid's other bit and stays as it was.
  EXPECT_EQ(Editor().GetGrid().flags & kGridSnap, 0u);

  const std::string path = (root_ / "grid.lm").string();
  AddSquare(Editor(), "Square", 1, 1, 2);
  ASSERT_EQ(SaveLayout(Editor(), path.c_str(), 7, 1, 0, 0, 1, 0, ""), 1);
  // The grid is switched off after saving, so only the loaded file can bring it back.
  EXPECT_EQ(Send(kShowGrid), 1);
  EXPECT_FALSE(GridShown());
  ASSERT_TRUE(Editor().LoadLayout(path.c_str(), 0, 0));
  EXPECT_TRUE(GridShown()) << "the saved layout showed its grid";

  // A layout saved with the grid off opens with it off.
  EXPECT_EQ(Send(kShowGrid), 1);
  ASSERT_EQ(SaveLayout(Editor(), path.c_str(), 7, 1, 0, 0, 1, 0, ""), 1);
  // Now the reverse: the grid is on when the file is opened, so the load must actively clear it.
  EXPECT_EQ(Send(kShowGrid), 1);
  ASSERT_TRUE(Editor().LoadLayout(path.c_str(), 0, 0));
  EXPECT_FALSE(GridShown());
}

TEST_F(ViewCommandsTest, ColourAndStrokeSwitchesFollowTheirLinks) {
  struct Case {
    const char* what;
    UINT command;
    WORD before;
    int linkStrokes;
    WORD after;
  };
  // The hide bits work inversely: a set bit means hidden. Toggling kViewHideGradients clears it
  // and turns colours on, while toggling from 0 only sets it. Strokes do not come along in those
  // cases although the link is 1; they follow only the colour switch.
  const Case cases[] = {
      {"colours off, strokes linked", kShowColors, kViewShowColors | kViewShowStrokes, 1, 0},
      {"colours on, strokes linked", kShowColors, 0, 1, kViewShowColors | kViewShowStrokes},
      {"colours off, strokes apart", kShowColors, kViewShowColors | kViewShowStrokes, 0,
       kViewShowStrokes},
      {"gradients shown again turn colours on", kShowGradientBlends, kViewHideGradients, 1,
       kViewShowColors},
      {"gradients hidden leave colours", kShowGradientBlends, 0, 1, kViewHideGradients},
      {"transparency shown again turns colours on", kShowTransparency, kViewHideTransparency, 1,
       kViewShowColors},
  };
  // One mask serves for clearing and for comparing, so view bits outside these four cannot affect
  // a case.
  constexpr WORD kBits =
      kViewShowColors | kViewShowStrokes | kViewHideGradients | kViewHideTransparency;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedGlobal link(Globals.LinkToShowStrokes, c.linkStrokes);
    // All four bits are cleared first and then the case's own are set; in the other order the
    // starting state would be wiped.
    Editor().SetViewFlags(kBits, false);
    Editor().SetViewFlags(c.before, true);
    EXPECT_EQ(Send(c.command), 1);
    EXPECT_EQ(View() & kBits, c.after);
  }
}

TEST_F(ViewCommandsTest, NextAndPreviousObjectWrapRoundTheLayout) {
  AddSquare(Editor(), "A", 0, 0, 1);
  AddSquare(Editor(), "B", 2, 0, 1);
  AddSquare(Editor(), "C", 4, 0, 1);
  // With nothing selected, the first step forward has to land on the first object.
  Editor().DeselectObj(false);
  const struct {
    UINT command;
    // Each step continues from the selection the last one left: the fourth wraps from C to A, and
    // the fifth goes back from A to C.
    const char* selected;
  } steps[] = {{kNextObject, "A"}, {kNextObject, "B"}, {kNextObject, "C"},
               {kNextObject, "A"}, {kPrevObject, "C"}, {kPrevObject, "B"}};
  for (const auto& step : steps) {
    EXPECT_EQ(Send(step.command), 1);
    EXPECT_EQ(Current(), step.selected);
  }
}

TEST_F(ViewCommandsTest, OtherCommandsAreNotTheTables) {
  // Called directly and not through the chain, where another link might answer. 0 means the
  // command was not taken, and the number just after the grid's shows that numbers are matched
  // exactly.
  EXPECT_EQ(Editor().OnViewCommand(99), 0);
  EXPECT_EQ(Editor().OnViewCommand(kShowGrid + 1), 0);
}

}  // namespace
