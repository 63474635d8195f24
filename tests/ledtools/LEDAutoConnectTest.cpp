// Auto-connect of an LED letter's runs on letters of open straight paths,
// one run each: which joins are made, which are refused, the loop splices
// and the one undo step of the command.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/LEDAutoConnect.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/FrameWnd.h"
#include "platform/windows/WinMessages.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/LEDLetters.h"

namespace {

constexpr UINT kCmdUndo = 23694;

struct Path {
  FPOINT from;
  FPOINT to;
};

class LEDAutoConnectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    ResetLayoutCommandHandlers();
    onDemand_ = Globals.DrawLEDModulesOnDemand;
    Globals.DrawLEDModulesOnDemand = 1;
    ASSERT_NO_FATAL_FAILURE(HostLayoutView(frame_, view_, 800, 500));
  }
  void TearDown() override {
    frame_.reset();
    DispatchQueuedMessages();
    Globals.DrawLEDModulesOnDemand = onDemand_;
  }
  CLayoutEditor& Editor() { return view_->GetEditor(); }
  // A graphic of open straight paths; an LED letter with its runs built
  // when asked, else a plain outline.
  CGraphic* AddPaths(const std::vector<Path>& paths, bool led, bool closed = false) {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    for (const Path& p : paths) {
      g.Vecs->AddVec(VEC(VT_START, p.from.x, p.from.y));
      if (closed) {
        g.Vecs->AddVec(VEC(VT_LINE, p.to.x, p.from.y));
        g.Vecs->AddVec(VEC(VT_LINE, p.to.x, p.to.y));
        g.Vecs->AddVec(VEC(VT_LINE, p.from.x, p.to.y));
        g.Vecs->AddVec(VEC(VT_LINE | VT_END, p.from.x, p.from.y));
      } else {
        g.Vecs->AddVec(VEC(VT_LINE | VT_END, p.to.x, p.to.y));
      }
    }
    std::snprintf(g.Name, sizeof g.Name, "%s", led ? "L" : "outline");
    if (led) {
      g.SetFlag(3, PF3_LED, true);
      const CLEDModule module = LetterModule();
      g.AssignLEDModule(&module);
      g.LEDParams.Flags = LEDF_FULLAUTO;
    }
    g.RecalcBoundsDefault();
    CGraphic* added = Editor().AddPart(g, false, false, 0);
    if (led) added->CreateLED(nullptr, nullptr);
    return added;
  }
  static int Runs(const CGraphic* g) {
    int count = 0;
    if (g->LEDParams.Runs)
      for (int i = 0; i < g->LEDParams.Runs->GetCount(); ++i)
        count += g->LEDParams.Runs->GetAt(i)->GetModuleCount() > 0 ? 1 : 0;
    return count;
  }
  // The end points of the graphic's elements, in list order, with a mark
  // for each loop start.
  static std::string Points(const CGraphic* g) {
    std::string out;
    for (VEC* v = g->Vecs->GetFirst(); v; v = g->Vecs->GetNext(v)) {
      char text[48];
      std::snprintf(text, sizeof text, "%s(%g,%g)", v->IsStart() ? " S" : " ", v->end.x, v->end.y);
      out += text;
    }
    return out;
  }
  static std::string Bytes(const CGraphic* g) {
    std::string out;
    for (VEC* v = g->Vecs->GetFirst(); v; v = g->Vecs->GetNext(v))
      out.append(reinterpret_cast<const char*>(v), sizeof(VEC));
    return out;
  }

  int onDemand_ = 1;
  std::unique_ptr<CFrameWnd> frame_;
  CLayoutView* view_ = nullptr;
};

TEST_F(LEDAutoConnectTest, TwoFacingRunsBecomeOneJoinedByAStraightLine) {
  CGraphic* letter = AddPaths({{{0, 0}, {2, 0}}, {{3, 0}, {5, 0}}}, true);
  ASSERT_EQ(Runs(letter), 2);
  EXPECT_EQ(AutoConnectLEDRuns(Editor(), letter, false), 0);
  EXPECT_EQ(Points(letter), " S(0,0) (2,0) (3,0) (5,0)");
  EXPECT_EQ(Runs(letter), 1);
}

TEST_F(LEDAutoConnectTest, StartToStartAndEndToEndReverseTheRightLoop) {
  struct Case {
    Path a;
    Path b;
    const char* joined;
  } cases[] = {
      // Start to start: the other run's loop reversed, this one after it.
      {{{2, 0}, {0, 0}}, {{3, 0}, {5, 0}}, " S(5,0) (3,0) (2,0) (0,0)"},
      // End to end: this run's loop reversed and moved after the other's.
      {{{0, 0}, {2, 0}}, {{5, 0}, {3, 0}}, " S(5,0) (3,0) (2,0) (0,0)"},
  };
  for (const Case& c : cases) {
    CGraphic* letter = AddPaths({c.a, c.b}, true);
    int count = -1;
    EXPECT_EQ(AutoConnectPass(Editor(), letter, count), 1);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(Points(letter), c.joined);
    Editor().DeleteGraphic(letter, false, false, 0, false, false);
  }
}

TEST_F(LEDAutoConnectTest, AConnectionCrossingAThirdRunIsNotMade) {
  // The gap between the two horizontal runs is crossed by a vertical one.
  CGraphic* letter =
      AddPaths({{{0, 0}, {2, 0}}, {{3, 0}, {5, 0}}, {{2.5f, -1}, {2.5f, 1}}}, true);
  ASSERT_EQ(Runs(letter), 3);
  int count = 0;
  ASSERT_EQ(AutoConnectPass(Editor(), letter, count), 1);
  // The nearest clear join: the first run's end to the vertical's start.
  EXPECT_EQ(Points(letter), " S(0,0) (2,0) (2.5,-1) (2.5,1) S(3,0) (5,0)");
}

TEST_F(LEDAutoConnectTest, ANeighbourOutlineBlocksAndANeighbourLEDLetterDoesNot) {
  CGraphic* letter = AddPaths({{{0, 0}, {2, 0}}, {{3, 0}, {5, 0}}}, true);
  // A thin closed bar standing across the whole letter's gap.
  CGraphic* bar = AddPaths({{{2.4f, -3}, {2.6f, 3}}}, false, true);
  EXPECT_FALSE(CollectObstacleSegments(letter, Editor()).empty());
  EXPECT_EQ(AutoConnectLEDRuns(Editor(), letter, false), 0);
  EXPECT_EQ(Runs(letter), 2);
  // The same bar as an LED letter is no obstacle.
  Editor().DeleteGraphic(bar, false, false, 0, false, false);
  CGraphic* ledBar = AddPaths({{{2.4f, -3}, {2.6f, 3}}}, true, true);
  ASSERT_TRUE(ledBar->IsLED());
  EXPECT_TRUE(CollectObstacleSegments(letter, Editor()).empty());
  AutoConnectLEDRuns(Editor(), letter, false);
  EXPECT_EQ(Runs(letter), 1);
}

TEST_F(LEDAutoConnectTest, ThirtyRunsEndWithinTheBoundAndOneUndoRestoresTheLetter) {
  // Thirty short runs in a row.
  std::vector<Path> paths;
  for (int k = 0; k < 30; ++k) paths.push_back({{3.0f * k, 0}, {3.0f * k + 2, 0}});
  CGraphic* letter = AddPaths(paths, true);
  ASSERT_EQ(Runs(letter), 30);
  Editor().SelectGraphic(letter);
  const std::string before = Bytes(letter);
  CActionHistory* history = CActionHistory::GetCurrent();
  ASSERT_NE(history, nullptr);
  const int steps = history->GetPosition();
  SendMessage(Editor().GetWorkWindow(), WM_COMMAND, IDM_LED_AUTOCONNECT, 0);
  DispatchQueuedMessages();
  EXPECT_EQ(Runs(letter), 1);
  EXPECT_EQ(letter->Vecs->CountLoops(), 1);
  ASSERT_EQ(history->GetPosition(), steps + 1) << "one undo step";
  EXPECT_STREQ(history->GetCurrentAction()->GetName(), "Auto Connect LED Runs");
  SendMessage(view_->GetSafeHwnd(), WM_COMMAND, kCmdUndo, 0);
  DispatchQueuedMessages();
  CGraphic* restored = Editor().GetCurPart();
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(Bytes(restored), before);
  EXPECT_EQ(Runs(restored), 30);
}

TEST(LEDConnectionKind, Names) {
  EXPECT_STREQ(LEDConnectionKindName(kConnectNone), "None");
  EXPECT_STREQ(LEDConnectionKindName(kConnectStartToStart), "ClearStartToStart");
  EXPECT_STREQ(LEDConnectionKindName(kConnectEndToStart), "ClearEndToStart");
  EXPECT_STREQ(LEDConnectionKindName(kConnectStartToEnd), "ClearStartToEnd");
  EXPECT_STREQ(LEDConnectionKindName(kConnectEndToEnd), "ClearEndToEnd");
  EXPECT_STREQ(LEDConnectionKindName(9), "Unknown");
}

}  // namespace
