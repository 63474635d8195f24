// The picker's component sliders and colour ramp against a parent that
// records what it hears: the slider's track geometry and clamping, the
// flag words of press, drag and release through the slider array, the
// blank fourth row of a three-component colour, and the ramp's gestures
// with the pick converted to the first slider's model.
#include <gtest/gtest.h>

#include <vector>

#include "bitmaps/Color6.h"
#include "platform/framework/Wnd.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "ui/colour/ColorRamp.h"
#include "ui/colour/ColorSlider.h"
#include "ui/colour/ColorSliderArray.h"

namespace {

class Recorder : public CWnd {
 public:
  struct Heard {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
  };
  Recorder() {
    EXPECT_TRUE(CreateEx(0, nullptr, "Recorder", WS_POPUP, RECT{0, 0, 400, 400}, nullptr, 0));
  }
  std::vector<Heard> heard;
  // The flag words of "KV6_UPDATEDLGCALLBACK" with the given lParam.
  std::vector<WPARAM> Words(LPARAM lParam) const {
    std::vector<WPARAM> words;
    for (const Heard& h : heard)
      if (h.msg == CColorSliderArray::Message() && h.lParam == lParam) words.push_back(h.wParam);
    return words;
  }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == CColorSliderArray::Message() || msg == WM_COMMAND)
      heard.push_back({msg, wParam, lParam});
    return CWnd::WindowProc(msg, wParam, lParam);
  }
};

CColor6 Rgb(int r, int g, int b) {
  CColor6 c;
  c.InitFromCOLORREF(RGB(r, g, b));
  return c;
}

class SliderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 4; ++i) {
      sliders[i] = std::make_unique<CColorSlider>(&array);
      // 127 wide: the track is 100 pixels from x = 20.
      ASSERT_TRUE(sliders[i]->CreateSlider(RECT{0, 30 * i, 127, 30 * i + 24}, owner.m_hWnd,
                                           static_cast<UINT>(8000 + i)));
      sliders[i]->SetComponentIndex(i);
      sliders[i]->SetColor(Rgb(0, 0, 255), 0);
    }
  }
  void TearDown() override {
    for (auto& s : sliders) s->DestroyWindow();
  }
  void Mouse(int i, UINT msg, WPARAM keys, int x) {
    sliders[i]->SendMessage(msg, keys, MAKELPARAM(x, 5));
  }

  Recorder owner;
  CColorSliderArray array{owner.m_hWnd};
  std::unique_ptr<CColorSlider> sliders[4];
};

TEST_F(SliderTest, TrackGeometryAndClampingFollowTheComponentsMaximum) {
  EXPECT_EQ(array.sliders[2], sliders[2].get());
  struct Case {
    int x;
    float value;
  } cases[] = {{20, 0}, {70, 127.5f}, {120, 255}, {5, 0}, {126, 255}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(sliders[0]->ValueAt(c.x), c.value) << c.x;
  EXPECT_EQ(sliders[0]->PositionOf(255), 120);
  sliders[0]->SetComponent(0, 300);
  EXPECT_FLOAT_EQ(sliders[0]->GetColor().GetComponent(0), 255);
  sliders[0]->SetComponent(0, -5);
  EXPECT_FLOAT_EQ(sliders[0]->GetColor().GetComponent(0), 0);
  // The fourth row is blank for RGB and HSV, not for Process.
  EXPECT_TRUE(sliders[3]->IsBlank());
  CColor6 process = Rgb(0, 0, 255);
  process.ConvertToProcess();
  sliders[3]->SetColor(process, 0);
  EXPECT_FALSE(sliders[3]->IsBlank());
  EXPECT_EQ(sliders[3]->GetMaximum(), 100);
  CColor6 hsv = Rgb(0, 0, 255);
  hsv.ConvertToHSV();
  sliders[0]->SetColor(hsv, 0);
  EXPECT_EQ(sliders[0]->GetMaximum(), 360);
}

TEST_F(SliderTest, PressDragAndReleaseGiveEverySliderTheColourWithTheirFlagWords) {
  Mouse(0, WM_LBUTTONDOWN, MK_LBUTTON, 70);
  Mouse(0, WM_MOUSEMOVE, MK_LBUTTON, 500);  // past the end: the maximum
  Mouse(0, WM_LBUTTONUP, 0, 500);
  EXPECT_EQ(owner.Words(0), (std::vector<WPARAM>{0x20, 0x21, 0x821}));
  for (auto& s : sliders) EXPECT_EQ(s->GetColor().ToCOLORREF(), RGB(255, 0, 255));
  EXPECT_EQ(array.color.ToCOLORREF(), RGB(255, 0, 255));
  // A release that no press began changes nothing.
  owner.heard.clear();
  Mouse(1, WM_LBUTTONUP, 0, 120);
  EXPECT_TRUE(owner.heard.empty());
}

class RampTest : public SliderTest {
 protected:
  void SetUp() override {
    SliderTest::SetUp();
    ASSERT_TRUE(ramp.CreateRamp(RECT{150, 0, 310, 160}, owner.m_hWnd, 202));
    ramp.SetSliderArray(&array);
    ramp.SetColor(Rgb(0, 0, 255));
    owner.ShowWindow(SW_SHOW);
    UpdateWindow(ramp.m_hWnd);
    const RECT& area = ramp.GetModel().GetFieldRect();
    inside = MAKELPARAM((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    ring = MAKELPARAM(79, 2);
  }
  void TearDown() override {
    ramp.DestroyWindow();
    SliderTest::TearDown();
  }
  CColorRamp ramp;
  LPARAM inside = 0;
  LPARAM ring = 0;
};

TEST_F(RampTest, GesturesSendTheirFlagWordsAndThePickTakesTheFirstSlidersModel) {
  struct Case {
    UINT down, up;
    WPARAM keys;
    WPARAM press, drag, release;
  } cases[] = {
      {WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, 0x20A0821, 0xA0021, 0x40C0801},
      {WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON | MK_CONTROL, 0x20A1820, 0xA1020, 0x40C1800},
      {WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, 0x20A0822, 0xA0022, 0x40C0802},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.press);
    owner.heard.clear();
    ramp.SendMessage(c.down, c.keys, inside);
    ramp.SendMessage(WM_MOUSEMOVE, c.keys, inside + 1);
    ramp.SendMessage(c.up, c.keys & MK_CONTROL, inside + 1);
    // Through the array (lParam 0): the words that refresh the sliders
    // (0x20: press and drag); to the parent from the ramp (lParam 1): the
    // press without the drag-start bit and the release.
    EXPECT_EQ(owner.Words(0), (std::vector<WPARAM>{c.press, c.drag}));
    EXPECT_EQ(owner.Words(1), (std::vector<WPARAM>{c.press & ~0x2000000u, c.release}));
    EXPECT_TRUE(array.color.IsRGB());
    EXPECT_TRUE(ramp.GetColor().IsHSV());
  }
  // A Spot colour in the first slider takes the pick as Process.
  CColor6 spot = Rgb(0, 0, 255);
  spot.ConvertToSpot();
  sliders[0]->SetColor(spot, 0);
  ramp.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ring);
  ramp.SendMessage(WM_LBUTTONUP, 0, ring);
  EXPECT_TRUE(array.color.IsProcess());
  // A left double click is the picker's Close.
  owner.heard.clear();
  ramp.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, inside);
  ASSERT_EQ(owner.heard.size(), 1u);
  EXPECT_EQ(owner.heard[0].msg, static_cast<UINT>(WM_COMMAND));
  EXPECT_EQ(owner.heard[0].wParam, static_cast<WPARAM>(CColorRamp::kCloseCommand));
}

}  // namespace
