// The family buttons of the classic toolbox: the stored default of
// families 0 to 199 only, the margins, the out-of-range default and the
// family marker as drawn.
#include <gtest/gtest.h>

#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "ui/toolbox/ToolButton.h"

namespace {

class ToolButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
  }
  void TearDown() override { CurrentSettingsStore = saved_; }
  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
};

TEST_F(ToolButtonTest, OnlyFamiliesZeroTo199ReadAndWriteTheirDefault) {
  struct Case {
    int family;
    bool kept;
  } cases[] = {{-1, false}, {0, true}, {57, true}, {199, true}, {200, false}, {250, false}};
  for (const Case& c : cases) {
    char key[40];
    std::snprintf(key, sizeof key, "ToolBoxDefaults[%d]", c.family);
    store_.SetInt(key, 2);
    CToolButton button;
    button.Reset(c.family);
    for (int tool = 0; tool < 3; ++tool) button.AddTool(100 + tool, tool);
    EXPECT_EQ(button.GetCurrentTool(), c.kept ? 102 : 100) << c.family;
    button.SetCurrentTool(1);
    EXPECT_EQ(store_.GetIntDefault(key, -7), c.kept ? 1 : 2) << c.family;
  }
}

TEST_F(ToolButtonTest, AStoredDefaultBeyondTheFamilyShowsTheFirstTool) {
  store_.SetInt("ToolBoxDefaults[4]", 5);
  CToolButton button;
  button.Reset(4);
  for (int tool = 0; tool < 3; ++tool) button.AddTool(200 + tool, 10 + tool);
  EXPECT_EQ(button.GetCurrentTool(), 200);
  EXPECT_EQ(button.GetCurrentIndex(), 0);

  // A command that is no tool: image 0 and the missing flag.
  bool missing = false;
  EXPECT_EQ(button.GetToolImage(201, &missing), 11);
  EXPECT_FALSE(missing);
  EXPECT_EQ(button.GetToolImage(999, &missing), 0);
  EXPECT_TRUE(missing);
  // No more than 40 tools.
  for (int tool = 3; tool < 40; ++tool) EXPECT_TRUE(button.AddTool(200 + tool, 0));
  EXPECT_FALSE(button.AddTool(999, 0));
  EXPECT_EQ(button.GetCount(), 40);
}

TEST_F(ToolButtonTest, TheMarginIsHalfWhatTheWidthLeavesRoundTheImage) {
  struct Case {
    int width, margin, outer;
  } cases[] = {{22, 3, 22}, {26, 5, 26}, {27, 5, 26}, {16, 0, 16}};
  for (const Case& c : cases) {
    CToolButton button;
    button.SetSize(c.width, c.width);
    button.SetPosition(10, 20);
    EXPECT_EQ(button.GetMargin(), c.margin) << c.width;
    const RECT r = button.GetRect();
    EXPECT_EQ(r.right - r.left, c.outer) << c.width;
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
  }
}

// Draws the button into a fresh 40 x 40 bitmap and reads one pixel.
class Canvas {
 public:
  Canvas() {
    bitmap_ = CreateDIBSection32(40, 40, nullptr);
    dc_ = CreateCompatibleDC(nullptr);
    old_ = SelectObject(dc_, bitmap_);
    const RECT all{0, 0, 40, 40};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc_, &all, white);
    DeleteObject(white);
  }
  ~Canvas() {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
  }
  HDC dc() const { return dc_; }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y) & 0xFFFFFF; }

 private:
  HBITMAP bitmap_ = nullptr;
  HDC dc_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

TEST_F(ToolButtonTest, OnlyAFamilyOfSeveralToolsShowsTheMarkerAndPushingShiftsTheLook) {
  CToolButton::SetImageStrips(nullptr, nullptr, 0);
  for (int tools = 1; tools <= 2; ++tools) {
    CToolButton button;
    button.SetPosition(4, 4);
    for (int t = 0; t < tools; ++t) button.AddTool(300 + t, 0);
    Canvas canvas;
    button.Draw(canvas.dc(), 0);
    // The marker's corner: 3 pixels in from the lower right.
    EXPECT_EQ(canvas.At(4 + 26 - 3, 4 + 26 - 3) == 0, tools > 1) << tools;
    EXPECT_EQ(canvas.At(4 + 26 - 3 - 2, 4 + 26 - 3) == 0, tools > 1) << tools;
  }

  // Pushed with the newer look: the checked background, the shadow one
  // pixel above and the highlight one pixel right of the button.
  CToolButton button;
  button.SetPosition(4, 4);
  button.AddTool(300, 0);
  button.SetToolState(0, kToolChecked);
  EXPECT_FALSE(button.IsPushed(0));
  EXPECT_TRUE(button.IsPushed(2));
  Canvas canvas;
  button.Draw(canvas.dc(), 2);
  EXPECT_EQ(canvas.At(10, 10), GetSysColor(COLOR_BTNHIGHLIGHT) & 0xFFFFFF);
  EXPECT_EQ(canvas.At(10, 3), GetSysColor(COLOR_BTNSHADOW) & 0xFFFFFF);
  EXPECT_EQ(canvas.At(4 + 26, 10), GetSysColor(COLOR_BTNHIGHLIGHT) & 0xFFFFFF);
  // A fly-out button is pushed for any type but 0, without the checked
  // background.
  CToolButton flyout;
  flyout.SetFlyout(true);
  flyout.AddTool(300, 0);
  EXPECT_TRUE(flyout.IsPushed(1));
  EXPECT_FALSE(flyout.IsPushed(0));
}

}  // namespace
