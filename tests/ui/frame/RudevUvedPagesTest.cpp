// The side bar's freehand pages and the bar's rotation dial: the
// RudevUved page's buttons follow the tool's start and end (the start
// button the other way, "Auto Join" only while available), its progress
// shows and hides as one, the dial snaps within 10 degrees of an axis, the
// run data page's text is appended to until it passes 30000 characters,
// and the run data text of a letter names each run and module.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "graphics/Graphic.h"
#include "led/freehand/FreehandSideTab.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/runs/RunsDump.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "tests/support/TestParentWindow.h"
#include "ui/controls/PFParallelRotationCtrl.h"
#include "ui/frame/PFTab.h"
#include "ui/frame/TabDevModDataDlg.h"

namespace {

bool Enabled(const CPFTab& tab, int id) {
  return IsWindowEnabled(GetDlgItem(tab.m_hWnd, id)) != FALSE;
}

TEST(RudevUvedPageTest, ButtonsFollowTheToolAndAutoJoinItsAvailability) {
  HWND parent = MakeTestParentWindow(240, 440);
  {
    CPFTab tab(parent);
    ASSERT_NE(tab.m_hWnd, nullptr);
    EXPECT_EQ(GetFreehandSideTab(), &tab);
    struct Case {
      bool enable, alsoRudevUved, autoJoinAvailable;
      bool start, populate, autoJoin;
    } cases[] = {
        {true, true, true, false, true, true},    // the start button stays off
        {true, false, true, false, true, true},
        {true, true, false, false, true, false},  // Auto Join unavailable
        {false, true, true, true, false, false},
    };
    for (const Case& c : cases) {
      tab.SetAutoJoinAvailable(c.autoJoinAvailable);
      tab.EnableButtons(c.enable, c.alsoRudevUved);
      EXPECT_EQ(Enabled(tab, kFreehandTabToolButton), c.start);
      for (int id : {2010, 2011, 2013, 2012, 2008, 26082, 25797, 25798})
        EXPECT_EQ(Enabled(tab, id), c.populate) << id;
      EXPECT_EQ(Enabled(tab, kPFTabAutoJoin), c.autoJoin);
    }
    for (bool show : {true, false}) {
      tab.ShowProgress(show);
      for (int id : {kPFTabProgress, kPFTabProgressText, kPFTabCancel})
        EXPECT_EQ(IsWindowVisible(GetDlgItem(tab.m_hWnd, id)) != FALSE, show) << id;
    }
  }
  EXPECT_EQ(GetFreehandSideTab(), nullptr) << "the tab leaves with its window";
  DestroyWindow(parent);
}

TEST(RudevUvedPageTest, TheDialSnapsWithinTenDegreesOfAnAxis) {
  const RECT client{0, 0, 20, 20};
  const double degrees = 3.141592654 / 180;
  struct Case {
    double pointer, stored;
  } cases[] = {{95, 90}, {100, 100}, {5, 0}, {185, 180}, {263, 270}, {45, 45}};
  for (const Case& c : cases) {
    const int x = static_cast<int>(std::lround(10 + 1000 * std::cos(c.pointer * degrees)));
    const int y = static_cast<int>(std::lround(10 - 1000 * std::sin(c.pointer * degrees)));
    EXPECT_NEAR(CPFParallelRotationCtrl::AngleOfPoint(client, x, y), c.stored * degrees, 0.01)
        << c.pointer;
  }
}

TEST(RudevUvedPageTest, TheRunDataPageShowsTheLettersRuns) {
  HWND parent = MakeTestParentWindow(240, 440);
  {
    CTabDevModDataDlg page(parent);
    ASSERT_NE(page.m_hWnd, nullptr);
    page.SetText("first\r\n");
    EXPECT_EQ(page.GetText(), "first\r\n");

    CGraphic letter;
    letter.Create(nullptr, nullptr, false);
    CLEDRuns runs;
    CLEDRun& run = runs.AddRun(nullptr);
    CLEDModule module;
    module.x = 1.5f;
    module.y = 2.25f;
    module.forward_angle = 1.570796327;
    module.flags = LED_MOD_START | LED_MOD_RECT;
    std::snprintf(module.Sort, sizeof module.Sort, "07");
    run.AddModule(module);
    letter.SetLEDRuns(&runs);
    FormatRunsDump(&letter);
    const std::string text = page.GetText();
    EXPECT_EQ(text.rfind("Run 0 with 1 Modules:\r\n"
                         "0: 1.500,2.250  RFA 90.0  FA 90.0 RA 0.0  "
                         "Flags 'LED_MOD_START LED_MOD_RECT '  Ord ",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("S-Ord 7\r\n\r\n"), std::string::npos) << text;
  }
  FormatRunsDump(nullptr);
  DestroyWindow(parent);
}

}  // namespace
