/*
 * Drives a value-drag control with synthetic mouse and timer messages and checks what its owner is
 * told, then checks a combo box that fills itself. The fixture puts the control on a fake bar that
 * records messages, and each expected list holds (step, phase) pairs. Phase 3 opens a press, 1 is
 * a timer repeat, 0 a drag and 2 the release. The messages are sent rather than posted, so each
 * has been handled before the next line runs.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "editor/objects/TemplateTextFields.h"
#include "layers/LayerListRefresh.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/WindowPaint.h"
#include "raster/renderers/NonZeroFillMode.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/controls/FloatEditBox.h"
#include "ui/toolbars/ValueDragCtrl.h"
#include "ui/toolbars/VariableComboBox.h"

namespace {

// The control is 10 x 22: presses above y 10 are on the upper half.
class ValueDragTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RECT r{200, 0, 210, 22};
    ASSERT_TRUE(drag.Create(WS_CHILD | WS_VISIBLE, r, bar.m_hWnd, 28000));
    drag.SetOwner(&bar);
    drag.SetOnToolbar(true);
  }

  void Press(int y, WPARAM keys = 0) {
    SendMessage(drag.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(5, y));
  }
  void Move(int y, WPARAM keys = 0) {
    SendMessage(drag.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON | keys, MAKELPARAM(5, y));
  }
  // One 50 ms tick of the repeat timer.
  void Tick() { SendMessage(drag.m_hWnd, WM_TIMER, static_cast<WPARAM>(drag.GetTimerId()), 0); }
  void Release() { SendMessage(drag.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(5, 5)); }

  // The (wParam, phase) pairs of one message the owner received.
  std::vector<std::pair<int, int>> Received(UINT msg) const {
    std::vector<std::pair<int, int>> out;
    for (const auto& m : bar.messages) {
      if (m.msg == msg) {
        // The step travels in an unsigned WPARAM, so it goes through LONG_PTR to come back signed:
        // a downward repeat reads as -3.
        out.emplace_back(static_cast<int>(static_cast<LONG_PTR>(m.wParam)),
                         static_cast<int>(m.lParam));
      }
    }
    return out;
  }

  // Declared before the control, so the control is destroyed first, while its parent window still
  // exists.
  FakeBar bar;
  CValueDragCtrl drag;
};

using Phases = std::vector<std::pair<int, int>>;

TEST_F(ValueDragTest, ShortClickOnTheUpperHalfStepsOnceAtRelease) {
  Press(3);
  EXPECT_TRUE(IsValueDragInProgress());
  // The fill mode and the layer-list posting are program-wide switches that the press flips. The
  // same three checks after the release prove they are put back.
  EXPECT_TRUE(IsNonZeroFillMode());
  EXPECT_FALSE(IsLayerListRefreshPostingEnabled());
  Release();
  EXPECT_EQ(Received(CValueDragCtrl::GetChangeMessage()), (Phases{{0, 3}, {1, 2}}));
  EXPECT_FALSE(IsValueDragInProgress());
  EXPECT_FALSE(IsNonZeroFillMode());
  EXPECT_TRUE(IsLayerListRefreshPostingEnabled());
  EXPECT_EQ(drag.GetTimerId(), 0);
}

TEST_F(ValueDragTest, HoldingStillRepeatsByTheFactorAndDraggingPausesIt) {
  Press(18, MK_CONTROL);  // lower half, Ctrl: factor 3
  EXPECT_FLOAT_EQ(CValueDragCtrl::GetRepeatFactor(), 3.0f);
  for (int i = 0; i < 4; ++i) Tick();
  Move(14);  // four pixels away: the timer steps stop
  Tick();
  Move(18);  // back: dragging sends its own change
  // The pointer is at the press point again, so the repeat resumes. With four earlier ticks that
  // makes the repeat count 5, as the tick at y 14 is not counted.
  Tick();
  Release();
  EXPECT_EQ(Received(CValueDragCtrl::GetChangeMessage()),
            (Phases{{0, 3}, {-3, 1}, {-3, 1}, {-3, 1}, {-3, 1}, {4, 0}, {-4, 0}, {-3, 1}, {0, 2}}));
  EXPECT_EQ(drag.GetRepeatCount(), 5);

  bar.messages.clear();
  Press(3);
  EXPECT_FLOAT_EQ(CValueDragCtrl::GetRepeatFactor(), 1.5f);
  Tick();
  Release();
  // The factor 1.5 is truncated to a step of 1. The release carries 0 because a repeat already
  // stepped; only an untouched click steps at release.
  EXPECT_EQ(Received(CValueDragCtrl::GetChangeMessage()), (Phases{{0, 3}, {1, 1}, {0, 2}}));
}

TEST_F(ValueDragTest, DraggingOverAnEditBoxSpinsItWithTheDragStep) {
  CFloatEditBox box(0, 3);
  RECT r{0, 0, 100, 22};
  ASSERT_TRUE(box.Create(WS_CHILD, r, bar.m_hWnd, 100));
  float v = 1;
  box.SetValue(&v);
  box.SetStep(0.5f);
  drag.SetEditBox(&box);
  Press(10);
  Move(0);  // ten pixels up
  float read = 0;
  box.GetValue(&read);
  // Ten pixels added 0.3, so a drag moves 0.03 a pixel, apart from the box's own step, which stays
  // 0.5.
  EXPECT_NEAR(read, 1.3f, 1e-5);
  EXPECT_FLOAT_EQ(box.GetStepSize(), 0.5f);
  Tick();  // not at the press point: no step
  Move(10);
  Tick();  // back at the press point: one step of 0.5 down (factor 1.5 truncated)
  box.GetValue(&read);
  EXPECT_NEAR(read, 0.5f, 1e-5);
  Release();
  EXPECT_EQ(Received(CValueDragCtrl::GetUpdatedMessage()), (Phases{{0, 0}, {0, 0}, {0, 1}}));
  EXPECT_EQ(Received(CValueDragCtrl::GetChangeMessage()), (Phases{{0, 3}, {0, 2}}));
  // The box is a local and dies before the fixture's control, so the control must let go of it
  // here.
  drag.SetEditBox(nullptr);
}

TEST_F(ValueDragTest, GlyphMadeWhileDisabledStaysFaint) {
  drag.EnableWindow(false);
  SendMessage(drag.m_hWnd, WM_PAINT, 0, 0);
  ASSERT_TRUE(drag.GetGlyph().IsCreated());
  EXPECT_EQ(drag.GetGlyph().GetWidth(), 8);
  EXPECT_EQ(drag.GetGlyph().GetPixels()[6 * 8] >> 24, 127u);
  drag.EnableWindow(true);
  SendMessage(drag.m_hWnd, WM_PAINT, 0, 0);
  // Enabling and repainting does not rebuild the glyph: the alpha of row 6, column 0 is still 127.
  EXPECT_EQ(drag.GetGlyph().GetPixels()[6 * 8] >> 24, 127u);
  EXPECT_EQ(drag.GetGlyph().GetPixels()[0 * 8 + 3] >> 24, 75u);
}

TEST(VariableComboBox, FillsItselfWithTheTemplateTextFieldsWhenMade) {
  FakeBar bar;
  CVariableComboBox combo;
  RECT r{0, 0, 200, 22};
  ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST, r, bar.m_hWnd, 7100));
  ASSERT_EQ(combo.GetCount(), 21);
  EXPECT_EQ(combo.GetLBText(0), "$MODULE_COUNT_AND_PART_NUMBERS");
  EXPECT_EQ(combo.GetLBText(16), "$DATE");
  EXPECT_EQ(combo.GetLBText(20), "$LETTER_CDM2");
  // Filling again empties the list first.
  FillTemplateTextFieldsCombo(combo);
  EXPECT_EQ(combo.GetCount(), 21);
}

}  // namespace
