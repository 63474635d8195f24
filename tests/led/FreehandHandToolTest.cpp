// The freehand LED tool worked by hand through the editor's mouse
// messages on the fixture layout's LEDized letters.
#include <gtest/gtest.h>

#include "led/runs/LEDRun.h"
#include "tests/support/LEDizedLetterFixture.h"

namespace {

// Drives the freehand tool on one LEDized letter with window messages and prints the tool's state
// along the way. StartOn selects the letter and starts the tool on it, which has to happen before
// a test reads the tool or sends it mouse input through Mouse.
class HandToolTest : public CLEDizedLetterFixture {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(SetUpLetters()); }
  void TearDown() override { TearDownLetters(); }
  // The first LEDized graphic in the editor's order whose name begins with the character, or null.
  CGraphic* Letter(char name) {
    void* position = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(position))
      if (g->Name[0] == name && g->IsLED()) return g;
    return nullptr;
  }
  // The selection comes first, as the tool takes the selected graphic for its letter. ASSERT
  // macros need a void function, so callers check the result for null themselves.
  CRudevUvedTool* StartOn(char name) {
    CGraphic* letter = Letter(name);
    EXPECT_NE(letter, nullptr);
    Editor().SelectGraphic(letter, false, false, 1, 1, 1, true, true);
    CRudevUvedTool* tool = StartTool();
    EXPECT_NE(tool, nullptr);
    if (tool) EXPECT_EQ(tool->m_pLetter, letter);
    return tool;
  }
  void Mouse(UINT message, const FPOINT& at, WPARAM keys = 0) {
    // Layout units become window pixels here. Pump then handles what the message left in the
    // queue.
    const POINT p = Editor().RealToWindow(at);
    SendMessage(Editor().GetWorkWindow(), message, keys, MAKELPARAM(p.x, p.y));
    Pump();
  }
};

TEST_F(HandToolTest, Explore) {
  CRudevUvedTool* tool = StartOn('O');
  ASSERT_NE(tool, nullptr);
  for (CLEDModule* m : tool->m_pLetter->LEDParams.Runs->GetModuleList())
    std::printf("module %f %f a %f\n", m->x, m->y, m->GetAngle());
  std::printf("work vecs %p src %s radar letter %p work %p\n", (void*)tool->m_WorkGraphic.Vecs,
              tool->m_pSourceGraphic ? tool->m_pSourceGraphic->Name : "-",
              (void*)tool->m_Radar.m_pLetter, (void*)&tool->m_WorkGraphic);
  std::printf("nodes %d bounds %f %f %f %f\n", (int)tool->m_Radar.m_SourceNodes.size(),
              tool->m_LetterBounds.left, tool->m_LetterBounds.bottom, tool->m_LetterBounds.right,
              tool->m_LetterBounds.top);
  // The cursor point is set directly, without a mouse message, to look at the centre search alone
  // at four places 0.1 apart.
  for (float x : {15.1f, 15.2f, 15.3f, 15.4f}) {
    tool->m_CursorPoint = FPOINT(x, 4.0f);
    bool ok = tool->FindCenterPathPoint(false, nullptr, true, 20000, false, 2.0943951026666667, 30);
    std::printf("x %f ok %d centre %f %f snap %f %f angle %f width %f\n", x, ok,
                tool->m_StrokeCenter.x, tool->m_StrokeCenter.y, tool->m_SnapPoint.x,
                tool->m_SnapPoint.y, tool->m_StrokeAngle,
                tool->m_StrokeCrossLine.start.DistanceTo(tool->m_StrokeCrossLine.end));
  }
  Mouse(WM_MOUSEMOVE, FPOINT(15.2f, 4.1f));
  std::printf("preview %f %f\n", tool->m_Module.x, tool->m_Module.y);
  const int before = tool->m_pLetter->LEDParams.Runs->GetModuleCount();
  // The held button is passed with the press and left out on release, as Windows reports it.
  Mouse(WM_LBUTTONDOWN, FPOINT(15.2f, 4.1f), MK_LBUTTON);
  Mouse(WM_LBUTTONUP, FPOINT(15.2f, 4.1f));
  std::printf("count %d -> %d\n", before, tool->m_pLetter->LEDParams.Runs->GetModuleCount());
}

}  // namespace
