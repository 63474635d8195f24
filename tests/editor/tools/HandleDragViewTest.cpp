// The handle operators in a hosted layout view: the shipped sample opened,
// a letter selected, and presses, moves, releases and keys sent to the work
// window through the platform layer at the view's own zoom.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/undo/ActionHistory.h"
#include "editor/LayoutEditor.h"
#include "graphics/Graphic.h"
#include "platform/windows/VirtualKeys.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/TestPaths.h"

namespace {

// The string is a function-local static, so the pointer SetUp passes inside an LPARAM stays valid
// after this function returns.
const std::string& SamplePath() {
  static const std::string path = DefaultDataFolder() + "/layouts/Sample.lm";
  return path;
}

class HandleDragViewTest : public HostedLayoutViewTest {
 protected:
  void SetUp() override {
    HostedLayoutViewTest::SetUp();
    ASSERT_EQ(SendMessage(view_->GetSafeHwnd(), kMsgLoadLayout, 0,
                          reinterpret_cast<LPARAM>(SamplePath().c_str())),
              1);
    Pump();
    void* position = nullptr;
    // A null position starts the walk and a null graphic ends it. If several graphics were named
    // "L", the last one would be kept.
    while (CGraphic* g = Editor().GetNextGraphic(position))
      if (std::string(g->Name) == "L") letter = g;
    ASSERT_NE(letter, nullptr);
    Editor().SelectGraphic(letter, false, false, 0, 0, 0, false, true);
  }
  LPARAM At(const FPOINT& p) {
    // The point is converted at the zoom the view has at the moment of the call and lands on a
    // whole pixel, so the anchors are compared within 0.05 and not exactly.
    const POINT w = Editor().RealToWindow(p);
    return MAKELPARAM(static_cast<WORD>(w.x), static_cast<WORD>(w.y));
  }
  void Send(UINT message, WPARAM wParam, LPARAM lParam) {
    SendMessage(Editor().GetWorkWindow(), message, wParam, lParam);
  }
  CActionHistory* History() { return Editor().m_pHistory; }

  CGraphic* letter = nullptr;
};

}  // namespace

TEST_F(HandleDragViewTest, ACornerDragAndAQuarterTurnAreOneStepEachThatUndoTakesBack) {
  ASSERT_NE(History(), nullptr);
  // Counted after loading, so that steps recorded before the drags do not matter.
  const int steps = History()->GetSize();
  const FPOINT lowerLeft = letter->GetAnchorLL();
  const FPOINT upperRight = letter->GetAnchorUR();
  const FPOINT to(upperRight.x + 2, upperRight.y + 2 * 14.0f / 8);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(upperRight));
  Send(WM_MOUSEMOVE, MK_LBUTTON, At(to));
  Send(WM_LBUTTONUP, 0, At(to));
  EXPECT_GT(letter->scale, 1.2f);
  EXPECT_NEAR(letter->GetAnchorLL().x, lowerLeft.x, 0.05);
  EXPECT_NEAR(letter->GetAnchorLL().y, lowerLeft.y, 0.05);
  EXPECT_EQ(History()->GetSize(), steps + 1);

  // The lower middle turned a quarter counter-clockwise about the centre.
  const FPOINT centre = letter->GetAnchorMM();
  const FPOINT lower = letter->GetAnchorLM();
  const float r = centre.y - lower.y;
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(lower));
  Send(WM_MOUSEMOVE, MK_LBUTTON, At(FPOINT(centre.x + r * 0.7f, centre.y - r * 0.7f)));
  Send(WM_MOUSEMOVE, MK_LBUTTON, At(FPOINT(centre.x + r, centre.y)));
  // Ctrl snaps the turn to the quarter.
  Send(WM_KEYDOWN, VK_CONTROL, 0);
  Send(WM_LBUTTONUP, 0, At(FPOINT(centre.x + r, centre.y)));
  EXPECT_NEAR(letter->Rotation, 1.570796327, 1e-4);
  EXPECT_EQ(History()->GetSize(), steps + 2);

  // Undo runs newest first: the turn goes back, then the scale. The checks count on the letter
  // starting at rotation 0 and scale 1 with its origin at its lower left.
  History()->Undo();
  EXPECT_EQ(letter->Rotation, 0.0f);
  History()->Undo();
  EXPECT_EQ(letter->scale, 1.0f);
  EXPECT_EQ(letter->Org, lowerLeft);
}
