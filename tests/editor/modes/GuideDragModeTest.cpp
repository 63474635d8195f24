// Dragging a guide of a text-guide set: at the release every guide of the
// set takes the dragged guide's new distance from its own nearest companion,
// as the font editor's x-height guides of two rows do; a plain guide moves
// alone, and so does a guide of no set.
#include "editor/guides/GuideDragMode.h"

#include <gtest/gtest.h>

#include <vector>

#include "editor/LayoutEditor.h"
#include "editor/guides/Guideline.h"
#include "platform/windows/WinMessages.h"
#include "tests/support/HostedLayoutView.h"

namespace {

constexpr DWORD kRowGuide = 41;       // horizontal, fixed, locked
constexpr DWORD kXHeightGuide = 2056;  // fixed and companion bits

class GuideDragModeTest : public HostedLayoutViewTest {
 protected:
  Guideline* Add(float y, DWORD flags) {
    Guideline g;
    g.Set(0, y, flags | kGuideHorizontal);
    return Editor().AddGuide(g, false);
  }
  // Selects the guide at y, drags it to y + dy and lets go.
  void Drag(float y, float dy) {
    const POINT from = Editor().RealToWindow(FPOINT(5, y));
    const POINT to = Editor().RealToWindow(FPOINT(5, y + dy));
    ASSERT_TRUE(Editor().SelectGuideAt(MAKELPARAM(from.x, from.y)));
    ASSERT_TRUE(Editor().StartGuideDrag(0, 0));
    SendMessage(Editor().GetWorkWindow(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    SendMessage(Editor().GetWorkWindow(), WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    Pump();
  }
};

TEST_F(GuideDragModeTest, AnXHeightGuideDraggedTakesEveryRowsXHeightGuideWithIt) {
  // Two rows as the font editor lays them: capital line, baseline, x-height
  // (far enough apart that a click picks one).
  Add(50, kRowGuide);
  Add(0, kRowGuide);
  Guideline* first = Add(35, kXHeightGuide);
  Add(-100, kRowGuide);
  Add(-150, kRowGuide);
  Guideline* second = Add(-115, kXHeightGuide);
  Guideline* plain = Add(20, 0);
  ASSERT_TRUE(first && second && plain);
  const float step = Editor().WindowToRealLength(1);
  Drag(35, -10);
  // The dragged guide lies where it was let go, 25 below its capital line
  // at 50; the other row's x-height guide the same distance below its own
  // capital line at -100.
  const float distance = 50 - first->y;
  EXPECT_NEAR(distance, 25, 2 * step);
  EXPECT_FLOAT_EQ(second->y, -100 - distance);
  EXPECT_FLOAT_EQ(plain->y, 20);

  // A plain guide moves alone.
  Drag(20, -5);
  EXPECT_NEAR(plain->y, 15, 2 * step);
  EXPECT_FLOAT_EQ(second->y, -100 - distance);
}

TEST_F(GuideDragModeTest, ACompanionGuideOfNoSetMovesAlone) {
  // The companion bit without the fixed or green bits names no set: the
  // other guides stay where they are rather than every one being respaced.
  Guideline* capital = Add(50, kRowGuide);
  Guideline* baseline = Add(0, kRowGuide);
  Guideline* other = Add(-60, kGuideCompanion);
  Add(30, kGuideCompanion);
  ASSERT_TRUE(capital && baseline && other);
  Drag(30, -10);
  EXPECT_FLOAT_EQ(capital->y, 50);
  EXPECT_FLOAT_EQ(baseline->y, 0);
  EXPECT_FLOAT_EQ(other->y, -60);
}

}  // namespace
