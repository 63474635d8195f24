// The freehand LED tool's light preview (Alt+Ctrl+Shift+H) and the
// cursors its mouse moves show, on the fixture layout's LEDized letters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "platform/gdi/Gdi.h"
#include "platform/windows/Cursors.h"
#include "services/resources/ResourceCursors.h"
#include "tests/support/FakeFreehandBar.h"
#include "tests/support/LEDizedLetterFixture.h"

namespace {

constexpr UINT kCmdLightPreview = 26006;

class FreehandLightPreviewTest : public CLEDizedLetterFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SetUpLetters());
    SetFreehandLEDBar(&bar_);
  }
  void TearDown() override {
    TearDownLetters();
    SetFreehandLEDBar(nullptr);
  }
  // The tool on the "L" with two modules down its stem.
  bool StartOnLWithTwoModules() {
    void* position = nullptr;
    CGraphic* letter = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(position))
      if (g->Name[0] == 'L' && g->IsLED()) letter = g;
    if (!letter) return false;
    Editor().SelectGraphic(letter, false, false, 1, 1, 1, true, true);
    tool_ = StartTool();
    if (!tool_) return false;
    tool_->ClearModules(false, false, nullptr);
    // Up the stem, above the foot.
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < tool_->m_OutlineElements.GetCount(); ++i) {
      low = std::min(low, tool_->m_OutlineElements[i].end.y);
      high = std::max(high, tool_->m_OutlineElements[i].end.y);
    }
    CLEDRun* run = nullptr;
    for (const float y : {low + 0.5f * (high - low), low + 0.85f * (high - low)})
      run = tool_->AddModuleAtPoint(tool_->m_Module, 1.8f, y, run, false, true, false, nullptr);
    while (IsActionGroupOpen()) CloseActionGroup(__LINE__, __FILE__, false);
    return Modules().size() == 2;
  }
  std::vector<CLEDModule*> Modules() {
    return tool_->m_pLetter->LEDParams.Runs->GetModuleList();
  }
  POINT Pixel(const FPOINT& at) { return Editor().RealToWindow(at); }
  COLORREF At(const POINT& p) { return GetPixel(Editor().GetDeviceContext(), p.x, p.y) & 0xFFFFFF; }
  static int Distance(COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
           std::abs(GetBValue(a) - GetBValue(b));
  }
  void Move(const POINT& p, WPARAM keys = 0) {
    SendMessage(Editor().GetWorkWindow(), WM_MOUSEMOVE, keys, MAKELPARAM(p.x, p.y));
    Pump();
  }

  CFakeFreehandBar bar_;
  CRudevUvedTool* tool_ = nullptr;
};

TEST_F(FreehandLightPreviewTest, TheKeyLightsTheFaceAroundEachModuleForOnePaint) {
  ASSERT_TRUE(StartOnLWithTwoModules());
  Editor().DBUpdate(kRedrawAll, nullptr);
  Pump();
  std::vector<POINT> centres;
  for (CLEDModule* m : Modules()) centres.push_back(Pixel(tool_->LetterToLayout(m->GetCenter())));
  // Left of the stem, outside the letter, well within a glow's reach.
  float left = 1e9f;
  for (int i = 0; i < tool_->m_OutlineElements.GetCount(); ++i)
    left = std::min(left, tool_->m_OutlineElements[i].end.x);
  POINT outside = Pixel(tool_->LetterToLayout(FPOINT(left, Modules().front()->GetCenter().y)));
  outside.x -= 10;
  std::vector<COLORREF> before;
  for (const POINT& c : centres) before.push_back(At(c));
  const COLORREF page = At(outside);

  SendMessage(view_->GetSafeHwnd(), WM_COMMAND, kCmdLightPreview, 0);
  Pump();
  EXPECT_EQ(tool_->m_LightPreviewCount, 1);
  EXPECT_EQ(tool_->m_LightPreviewRequest, 0);
  // The face takes the modules' colour (their LED marks' blue) at each
  // centre; the page beside the letter stays as it was.
  const COLORREF light = Modules().front()->Color & 0xFFFFFF;
  for (std::size_t i = 0; i < centres.size(); ++i)
    EXPECT_LT(Distance(At(centres[i]), light), Distance(before[i], light) / 2) << i;
  EXPECT_EQ(At(outside), page);

  // The next paint shows the tool's drawing again, without the lights.
  Editor().DBUpdate(kRedrawAll, nullptr);
  Pump();
  EXPECT_EQ(tool_->m_LightPreviewCount, 1);
  for (std::size_t i = 0; i < centres.size(); ++i) EXPECT_EQ(At(centres[i]), before[i]) << i;
  EXPECT_EQ(At(outside), page);
}

TEST_F(FreehandLightPreviewTest, TheMoveShowsTurningInsertingMeasuringAndNamingCursors) {
  ASSERT_TRUE(StartOnLWithTwoModules());
  CLEDModule* upper = Modules().front();
  const POINT centre = Pixel(tool_->LetterToLayout(upper->GetCenter()));

  tool_->m_Rotating = 1;
  Move(centre);
  EXPECT_EQ(GetCursor(), LoadResCursor(31021));
  tool_->m_Rotating = 0;

  tool_->m_MeasureState = 2;
  Move(POINT{centre.x + 5, centre.y});
  EXPECT_EQ(GetCursor(), LoadResCursor(31024));
  tool_->m_MeasureState = 0;

  // Beside a module, near enough that a click inserts one there.
  bool green = false;
  for (int dx = 1; dx < 80 && !green; ++dx) {
    Move(POINT{centre.x + dx, centre.y});
    green = tool_->m_pGreenModule != nullptr;
  }
  ASSERT_TRUE(green);
  EXPECT_EQ(GetCursor(), LoadResCursor(31022));

  // Over the letter's name label with the button up: the I-beam.
  tool_->m_pLetter->LEDLabelRect = RECT{600, 20, 700, 40};
  Move(POINT{650, 30});
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_IBEAM));
}

}  // namespace
