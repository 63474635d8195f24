// The ruler windows: the spacing rule and labels in each unit, what a
// short ruler paints, and the marker line drawn by XOR.
#include "ui/RulerWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "editor/guides/Guideline.h"
#include "tests/editor/BareLayoutEditor.h"

#include "platform/framework/Wnd.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/WindowDC.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "tests/ui/UiTestSupport.h"

namespace {

TEST(RulerSpacingTest, ChoosesTheSpacingAndTickTableByUnit) {
  struct Case {
    int unit;
    float w;
    float spacing;
    int kind;
  };
  const Case cases[] = {
      // 0.1 mm per pixel: 5 mm over 50 pixels, ten subdivisions.
      {kUnitsMillimetres, 5, 5, 1},
      {kUnitsMillimetres, 0.004f, 0.01f, 1},
      {kUnitsMillimetres, 0.03f, 0.05f, 1},
      {kUnitsMillimetres, 11, 100, 1},
      {kUnitsCentimetres, 400000, 1000000, 1},
      {kUnitsInches, 0.05f, 1.0f / 16, 3},
      {kUnitsInches, 0.3f, 0.5f, 3},
      {kUnitsInches, 1, 1, 2},
      // The next multiple of 2, 4 or 10 strictly above w.
      {kUnitsInches, 1.5f, 2, 2},
      {kUnitsInches, 2, 4, 2},
      {kUnitsInches, 8, 12, 2},
      {kUnitsInches, 25, 30, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "unit " << c.unit << " w " << c.w);
    ScopedDisplayUnits units(c.unit);
    int kind = -1;
    EXPECT_FLOAT_EQ(ChooseRulerSpacing(c.w, &kind), c.spacing);
    EXPECT_EQ(kind, c.kind);
  }
}

TEST(RulerSpacingTest, LabelsFractionsOfTheInchAndWholeSteps) {
  EXPECT_STREQ(FormatRulerFraction(8, 16), "1/2");
  EXPECT_STREQ(FormatRulerFraction(12, 16), "3/4");
  EXPECT_STREQ(FormatRulerFraction(3, 16), "3/16");
  // Half-inch steps with sixteenths: 2.5 reads 1/2, whole inches their number.
  EXPECT_EQ(FormatRulerLabel(2.5, 0.5f, 3), "1/2");
  EXPECT_EQ(FormatRulerLabel(3.0, 0.5f, 3), "3");
  EXPECT_EQ(FormatRulerLabel(12.0, 4, 2), "12");
  EXPECT_EQ(FormatRulerLabel(0.05, 0.01f, 1), "0.05");
}

class RulerWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(RegisterRulerClass(nullptr), 0);
    ASSERT_TRUE(host_.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 100},
                               nullptr, 0));
  }
  void TearDown() override {
    if (ruler_) DestroyWindow(ruler_);
    host_.DestroyWindow();
  }
  // A horizontal ruler of the size at (20, 0) in the host, over 0 .. 10
  // inches on 500 pixels from pixel 20.
  HWND MakeRuler(int width, int height) {
    ruler_ = CreateWindowEx(0, kRulerClass, "", WS_CHILD | WS_VISIBLE | kRulerHorizontal, 20, 0,
                            width, height, host_.m_hWnd, nullptr, nullptr, nullptr);
    EXPECT_NE(ruler_, nullptr);
    SendMessage(ruler_, kRulerSetOffset, 19, 0);
    EXPECT_EQ(SendMessage(ruler_, kRulerSetSpan, 500, 0), 1);
    EXPECT_EQ(SendMessage(ruler_, kRulerSetSpan, 500, 0), 0);
    SendMessage(ruler_, kRulerSetFirst, 0, reinterpret_cast<LPARAM>(&first_));
    SendMessage(ruler_, kRulerSetSecond, 0, reinterpret_cast<LPARAM>(&second_));
    InvalidateRect(ruler_, nullptr, TRUE);
    UpdateWindow(ruler_);
    return ruler_;
  }
  int CountOtherThanFace(int x0, int x1, int y0, int y1) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE) & 0xFFFFFF;
    HDC dc = GetDC(ruler_);
    int count = 0;
    for (int x = x0; x < x1; ++x)
      for (int y = y0; y < y1; ++y) count += (GetPixel(dc, x, y) & 0xFFFFFF) != face;
    ReleaseDC(ruler_, dc);
    return count;
  }

  CWnd host_;
  HWND ruler_ = nullptr;
  float first_ = 0;
  float second_ = 10;
  ScopedDisplayUnits units_{kUnitsInches};
};

TEST_F(RulerWindowTest, KnowsWhetherItsRangeChanged) {
  MakeRuler(300, 20);
  EXPECT_FALSE(RulerNeedsUpdate(ruler_, 0, 10));
  EXPECT_TRUE(RulerNeedsUpdate(ruler_, 0, 12));
  EXPECT_TRUE(RulerNeedsUpdate(host_.m_hWnd, 0, 10));  // no ruler there
}

TEST_F(RulerWindowTest, AShortRulerPaintsOnlyItsBackground) {
  MakeRuler(10, 20);
  EXPECT_EQ(CountOtherThanFace(0, 10, 0, 20), 0);
  DestroyWindow(ruler_);
  // One pixel longer it draws its frame and ticks.
  MakeRuler(11, 20);
  EXPECT_GT(CountOtherThanFace(0, 11, 0, 20), 0);
}

TEST_F(RulerWindowTest, TheMarkerIsOneLineThatMovesWithThePointer) {
  MakeRuler(300, 20);
  // 50 pixels to the inch from the ruler's pixel 0: 3.1 inches lies at
  // pixel 155, between two eighth-inch ticks.
  float at = 3.1f;
  const int x = 155;
  const int before = CountOtherThanFace(x, x + 1, 0, 20);
  SendMessage(ruler_, kRulerSetMarker, 1, reinterpret_cast<LPARAM>(&at));
  SendMessage(ruler_, kRulerSetMarker, 1, reinterpret_cast<LPARAM>(&at));
  EXPECT_FLOAT_EQ(GetRulerMarker(ruler_), 3.1f);
  // The second message erased the first line and drew it again: one line
  // across the whole thickness.
  EXPECT_EQ(CountOtherThanFace(x, x + 1, 0, 20), 20);
  float other = 5.1f;
  SendMessage(ruler_, kRulerSetMarker, 1, reinterpret_cast<LPARAM>(&other));
  EXPECT_EQ(CountOtherThanFace(x, x + 1, 0, 20), before);
  EXPECT_EQ(CountOtherThanFace(255, 256, 0, 20), 20);
}

}  // namespace

namespace {

// The flagged-guide helpers on the guide list of a bare layout editor.
class FlaggedGuideTest : public BareLayoutEditorTest {
 protected:
  std::vector<std::pair<DWORD, float>> Guides() {
    std::vector<std::pair<DWORD, float>> out;
    void* position = nullptr;
    while (const Guideline* g = editor.GetNextGuide(position))
      out.emplace_back(g->flags, g->IsHorizontal() ? g->y : g->x);
    return out;
  }
};

TEST_F(FlaggedGuideTest, SetFlaggedGuideReplacesTheFirstFlaggedOneElseAddsIt) {
  editor.AddGuide(Guideline::FromPosition(kGuideHorizontal, 1), false);
  editor.AddGuide(Guideline::FromPosition(kGuideVertical | kGuideGreen1, 2), false);
  editor.AddGuide(Guideline::FromPosition(kGuideVertical | kGuideGreen1, 3), false);
  const Guideline record = Guideline::FromPosition(kGuideVertical | kGuideGreen1, 7);
  EXPECT_TRUE(SetFlaggedGuide(editor, record, kGuideGreen1));
  using G = std::vector<std::pair<DWORD, float>>;
  EXPECT_EQ(Guides(), (G{{kGuideHorizontal, 1},
                         {kGuideVertical | kGuideGreen1, 7},
                         {kGuideVertical | kGuideGreen1, 3}}));
  // No guide with the flag: the record becomes a new guide.
  const Guideline other = Guideline::FromPosition(kGuideHorizontal | kGuideGreen2, 4);
  EXPECT_FALSE(SetFlaggedGuide(editor, other, kGuideGreen2));
  EXPECT_EQ(Guides().size(), 4u);
  EXPECT_EQ(Guides().back(), (std::pair<DWORD, float>{kGuideHorizontal | kGuideGreen2, 4}));

  editor.DeleteGuidesOfKind(kGuideGreen1);
  editor.DeleteGuidesOfKind(kGuideGreen2);
  EXPECT_EQ(Guides(), (G{{kGuideHorizontal, 1}}));
}

}  // namespace
