#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/framework/SpinButtonCtrl.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/controls/EditBox.h"
#include "ui/controls/FloatEditBox.h"
#include "ui/controls/InfoBarCtrl.h"
#include "ui/controls/IntegerEditBox.h"
#include "ui/controls/MeasureComboBox.h"
#include "ui/controls/MeasureEditBox.h"
#include "ui/controls/PercentEditBox.h"
#include "ui/controls/RadianEditBox.h"

namespace {

class EditBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetInfoBarHoldForTest();
    SetInfoBarText("", 0, 0);
  }

  // Creates the box in the bar as its owner's box.
  template <typename Box>
  Box& Make(std::unique_ptr<Box> box) {
    RECT r{0, 0, 100, 22};
    EXPECT_TRUE(box->Create(WS_CHILD, r, bar.m_hWnd, 100));
    box->SetOwnerBar(&bar);
    Box& b = *box;
    keep.push_back(std::move(box));
    return b;
  }

  static void Type(CEditBox& box, const char* text) { SetWindowText(box.m_hWnd, text); }
  static std::string InfoText() {
    return CInfoBarCtrl::Get().GetAreaText(CInfoBarCtrl::Get().GetCurrentArea());
  }

  FakeBar bar;
  std::vector<std::unique_ptr<CEditBox>> keep;
};

TEST_F(EditBoxTest, FloatBoxShowsItsDecimalsWithoutTrailingZeros) {
  struct Case {
    int decimals;
    float value;
    const char* shown;
  } cases[] = {{3, 2.5f, "2.5"},
               {3, 3.0f, "3"},
               {1, 2.26f, "2.3"},
               {0, 1.23456f, "1.235"},
               {3, -0.5f, "-0.5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    auto& box = Make(std::make_unique<CFloatEditBox>(0, c.decimals));
    box.SetValue(&c.value);
    EXPECT_EQ(TextOf(box), c.shown);
  }
}

TEST_F(EditBoxTest, FloatBoxRefusesBrokenRulesAndKeepsTheLastGoodValue) {
  struct Case {
    const char* name;
    DWORD flags;
    float maximum;
    const char* typed;
    float expected;
    const char* message;
  } cases[] = {
      {"zero", EBF_NOZERO, kEditBoxNoLimit, "0", 1.5f, "Zero is not permitted in this field."},
      {"negative", EBF_NONEGATIVE, kEditBoxNoLimit, "-2", 1.5f,
       "Only positive values are permitted in this field."},
      {"positive", EBF_NOPOSITIVE, kEditBoxNoLimit, "2", 1.5f,
       "Only negative values are permitted in this field."},
      {"limit", 0, 100, "500", 1.5f, ""},
      {"not a number", 0, kEditBoxNoLimit, "abc", 1.5f, "Please enter a number."},
      {"empty", 0, kEditBoxNoLimit, "", 1.5f, "Please enter a number."},
      {"leading number", 0, kEditBoxNoLimit, "12.5 units", 12.5f, ""},
      {"passes", EBF_NONEGATIVE, 100, "7.25", 7.25f, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    auto& box = Make(std::make_unique<CFloatEditBox>(c.flags, 3));
    box.SetRange(kEditBoxNoLimit, c.maximum);
    // The last good value: 1.5, or -1.5 where positives are refused.
    float good = (c.flags & EBF_NOPOSITIVE) ? -1.5f : 1.5f;
    box.SetValue(&good);
    Type(box, c.typed);
    float read = 99;
    box.GetValue(&read);
    EXPECT_FLOAT_EQ(read, (c.flags & EBF_NOPOSITIVE) && c.expected == 1.5f ? good : c.expected);
    EXPECT_EQ(InfoText(), c.message);
    if (*c.message) {
      EXPECT_EQ(CInfoBarCtrl::Get().GetTextColor(), 255u);
    }
  }
}

// "-5" typed key by key: the "-" alone is no number and shows the rule,
// the "5" after it makes one, and the rule goes from the info bar; another
// message shown meanwhile is left alone.
TEST_F(EditBoxTest, TheNumberRuleGoesOnceTheBoxHoldsANumberAgain) {
  auto& box = Make(std::make_unique<CFloatEditBox>(0, 3));
  float value = 1.5f;
  box.SetValue(&value);
  Type(box, "-");
  box.GetValue(&value);
  EXPECT_EQ(InfoText(), "Please enter a number.");
  Type(box, "-5");
  box.GetValue(&value);
  EXPECT_FLOAT_EQ(value, -5.0f);
  EXPECT_EQ(InfoText(), "");
  Type(box, "-");
  box.GetValue(&value);
  SetInfoBarText("OUTLINE: drag it in or out", 0, 0);
  Type(box, "-2");
  box.GetValue(&value);
  EXPECT_EQ(InfoText(), "OUTLINE: drag it in or out");
}

TEST_F(EditBoxTest, SteppingClampsToTheLimitsAndHonoursRelativeStepsAndCtrl) {
  struct Case {
    const char* name;
    float start;
    int direction;
    float step;
    bool relative;
    float minimum;
    float maximum;
    bool ctrl;
    float expected;
  } cases[] = {
      {"up to the maximum", 9.5f, 1, 1, false, kEditBoxNoLimit, 10, false, 10},
      {"down to the minimum", 0.5f, -1, 1, false, 0, kEditBoxNoLimit, false, 0},
      {"relative from 50", 50, 1, 0.1f, true, kEditBoxNoLimit, kEditBoxNoLimit, false, 55},
      {"relative from 0", 0, 1, 0.1f, true, kEditBoxNoLimit, kEditBoxNoLimit, false, 0.1f},
      {"ctrl doubles", 1, 1, 0.5f, false, kEditBoxNoLimit, kEditBoxNoLimit, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& box = Make(std::make_unique<CFloatEditBox>(0, 3));
    box.SetRange(c.minimum, c.maximum);
    box.SetStep(c.step);
    box.SetRelativeStep(c.relative);
    box.SetValue(&c.start);
    if (c.ctrl) {
      ScopedCtrlKey ctrl(bar.m_hWnd);
      box.Step(c.direction);
    } else {
      box.Step(c.direction);
    }
    float read = 0;
    box.GetValue(&read);
    EXPECT_NEAR(read, c.expected, 1e-5);
  }
}

TEST_F(EditBoxTest, WheelAndArrowKeysSpinTheBox) {
  auto& box = Make(std::make_unique<CFloatEditBox>(0, 3));
  box.SetStep(0.5f);
  float v = 1;
  box.SetValue(&v);
  {
    ScopedCtrlKey ctrl(bar.m_hWnd);
    SendMessage(box.m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WHEEL_DELTA), 0);
  }
  EXPECT_EQ(TextOf(box), "2");
  SendMessage(box.m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
  EXPECT_EQ(TextOf(box), "1.5");
  SendMessage(box.m_hWnd, WM_KEYDOWN, static_cast<WPARAM>(VK_UP), 0);
  EXPECT_EQ(TextOf(box), "2");
  SendMessage(box.m_hWnd, WM_KEYDOWN, static_cast<WPARAM>(VK_DOWN), 0);
  EXPECT_EQ(TextOf(box), "1.5");
}

TEST_F(EditBoxTest, IntegerBoxMovesByAtLeastOneAndTruncates) {
  struct Case {
    float step;
    int start;
    int direction;
    int expected;
  } cases[] = {{0.25f, 3, 1, 4}, {0.25f, 3, -1, 2}, {2.5f, 3, 1, 5}, {1, 7, -1, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    auto& box = Make(std::make_unique<CIntegerEditBox>());
    box.SetStep(c.step);
    box.SetValue(&c.start);
    box.Step(c.direction);
    int read = 0;
    box.GetValue(&read);
    EXPECT_EQ(read, c.expected);
  }
  auto& box = Make(std::make_unique<CIntegerEditBox>(EBF_NOZERO));
  int good = 4;
  box.SetValue(&good);
  Type(box, "x");
  int read = 0;
  box.GetValue(&read);
  EXPECT_EQ(read, 4);
  EXPECT_EQ(InfoText(), "Please enter a number.");
  EXPECT_TRUE(box.IsIntegerBox());
}

TEST_F(EditBoxTest, RadianBoxShowsDegrees) {
  auto& box = Make(std::make_unique<CRadianEditBox>());
  float right = 1.5707963f;
  box.SetValue(&right);
  EXPECT_EQ(TextOf(box), "90");
  box.SetValue(nullptr);  // leaves the field alone
  EXPECT_EQ(TextOf(box), "90");
  Type(box, "45");
  float read = 0;
  box.GetValue(&read);
  EXPECT_NEAR(read, 0.785398, 1e-6);
  box.Step(1);
  EXPECT_EQ(TextOf(box), "46");
  int lower = 0;
  int upper = 0;
  box.GetSpinRange(lower, upper);
  EXPECT_EQ(lower, -360);
  EXPECT_EQ(upper, 360);
}

TEST_F(EditBoxTest, MeasureBoxShowsAndReadsLengthsInTheDisplayUnit) {
  {
    ScopedDisplayUnits inches(kUnitsInches);
    auto& box = Make(std::make_unique<CMeasureEditBox>(false, EBF_BLANKZERO));
    float v = 2.5f;
    box.SetValue(&v);
    EXPECT_EQ(TextOf(box), "2.5");
    float zero = 0;
    box.SetValue(&zero);
    EXPECT_EQ(TextOf(box), "");
    Type(box, "25.4mm");
    float read = 0;
    box.GetValue(&read);
    EXPECT_NEAR(read, 1.0, 1e-5);
  }
  {
    ScopedDisplayUnits millimetres(kUnitsMillimetres);
    auto& box = Make(std::make_unique<CMeasureEditBox>(false, 0));
    float v = 1;
    box.SetValue(&v);
    EXPECT_EQ(TextOf(box), "25.4");
    box.SetRange(0, 2);
    Type(box, "100");  // 3.94 inches: beyond the maximum of 2
    float read = 0;
    box.GetValue(&read);
    EXPECT_FLOAT_EQ(read, 2);
    Type(box, "what");
    read = 7;
    box.GetValue(&read);
    EXPECT_FLOAT_EQ(read, 7);  // unchanged
    EXPECT_EQ(InfoText(), "Please enter a number.");
    float pair[2] = {1, 2};
    box.SetValuePair(pair);
    EXPECT_EQ(TextOf(box), "25.4,50.8");
    Type(box, "12.7,38.1");
    float back[2] = {0, 0};
    box.GetValuePair(back);
    EXPECT_NEAR(back[0], 0.5, 1e-5);
    EXPECT_NEAR(back[1], 1.5, 1e-5);
  }
  auto& passive = Make(std::make_unique<CMeasureEditBox>(true, 0));
  float v = 3;
  passive.SetValue(&v);
  EXPECT_EQ(TextOf(passive), "");
}

TEST_F(EditBoxTest, MeasurePairWithoutASecondNumberKeepsTheOldSecondAndFails) {
  ScopedDisplayUnits millimetres(kUnitsMillimetres);
  auto& box = Make(std::make_unique<CMeasureEditBox>(false, 0));
  box.SetPair(1, 2);
  EXPECT_EQ(TextOf(box), "25.4,50.8");
  struct Case {
    const char* text;
    bool good;
    float first, second;
  };
  const Case cases[] = {
      {"12.7,38.1", true, 0.5f, 1.5f},
      {"25.4,", false, 1.0f, 1.5f},  // the second kept from the read before
      {"50.8", true, 2.0f, 2.0f},    // one number for both
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Type(box, c.text);
    float pair[2] = {0, 0};
    EXPECT_EQ(box.GetPair(pair), c.good);
    EXPECT_NEAR(pair[0], c.first, 1e-5);
    EXPECT_NEAR(pair[1], c.second, 1e-5);
  }
}

TEST_F(EditBoxTest, AMeasureBoxReadsTheDisplayUnitAndRefusesANewLengthOfZeroOrLess) {
  ScopedDisplayUnits millimetres(kUnitsMillimetres);
  auto& box = Make(std::make_unique<CMeasureEditBox>(false, EBF_NOZERO | EBF_NONEGATIVE));
  Type(box, "1.5");
  float read = 0;
  box.GetValue(&read);
  EXPECT_NEAR(read, 1.5 / 25.4, 1e-6);
  for (const char* refused : {"0", "-3"}) {
    Type(box, refused);
    float kept = read;
    box.GetValue(&kept);
    EXPECT_FLOAT_EQ(kept, read) << refused;
  }
  // A step is an inch from the last good length.
  box.StepValue(1);
  EXPECT_EQ(TextOf(box), "26.9");
}

TEST_F(EditBoxTest, PercentBoxStepsByOnePercent) {
  auto& box = Make(std::make_unique<CPercentEditBox>(100, 1, 0));
  float half = 0.5f;
  box.SetValue(&half);
  EXPECT_EQ(TextOf(box), "50%");
  box.Step(1);
  EXPECT_EQ(TextOf(box), "51%");
  Type(box, "25%");
  float read = 0;
  box.GetValue(&read);
  EXPECT_FLOAT_EQ(read, 0.25f);
  Type(box, "%");
  box.GetValue(&read);
  EXPECT_FLOAT_EQ(read, 0.51f);  // the last good value
}

TEST_F(EditBoxTest, PercentBoxInLengthModeShowsAndStepsALength) {
  ScopedDisplayUnits inches(kUnitsInches);
  for (DWORD flags : {DWORD{0}, EBF_BLANKZERO}) {
    SCOPED_TRACE(flags);
    auto& box = Make(std::make_unique<CPercentEditBox>(100, 1, flags));
    box.SetStepMode(true, 0.5f, 1);
    EXPECT_TRUE(box.IsScaled());
    float zero = 0;
    box.SetValue(&zero);
    EXPECT_EQ(TextOf(box), flags ? "" : "0");
    float two = 2;
    box.SetValue(&two);
    EXPECT_EQ(TextOf(box), "2");
    box.Step(1);
    EXPECT_EQ(TextOf(box), "2.5");
    EXPECT_FLOAT_EQ(box.GetStep(-1, 2), -0.5f);
    // Back in percent mode the base step (1 %) holds again.
    box.SetStepMode(false, 1, 1);
    EXPECT_FLOAT_EQ(box.GetStep(1, 0.3f), 1.0f);
  }
}

TEST_F(EditBoxTest, TypedMinusIsDroppedWhereNegativesAreForbidden) {
  auto& box = Make(std::make_unique<CFloatEditBox>(EBF_NONEGATIVE, 3));
  Type(box, "");
  SendMessage(box.m_hWnd, WM_CHAR, '-', 0);
  SendMessage(box.m_hWnd, WM_CHAR, '4', 0);
  EXPECT_EQ(TextOf(box), "4");
  EXPECT_EQ(InfoText(), "Negative values are not permitted in this field");
}

TEST_F(EditBoxTest, SpinAppliesOnceThroughABarThatAppliesImmediately) {
  auto& box = Make(std::make_unique<CFloatEditBox>(0, 3));
  box.SetNotifyWindow(bar.m_hWnd);
  bar.applyImmediately = true;
  SendMessage(box.m_hWnd, WM_KEYDOWN, static_cast<WPARAM>(VK_UP), 0);
  ASSERT_EQ(bar.applies.size(), 1u);
  EXPECT_EQ(bar.applies[0].code, kApplyAfterSpin);
  EXPECT_EQ(bar.applies[0].control, &box);
  EXPECT_TRUE(bar.messages.empty());

  bar.applyImmediately = false;
  SendMessage(box.m_hWnd, WM_KEYDOWN, static_cast<WPARAM>(VK_UP), 0);
  EXPECT_EQ(bar.applies.size(), 1u);
  ASSERT_EQ(bar.messages.size(), 1u);
  EXPECT_EQ(bar.messages[0].msg, CEditBox::GetSpinnerMessage());
  EXPECT_EQ(bar.messages[0].lParam, reinterpret_cast<LPARAM>(box.m_hWnd));
  // Every text change reaches the bar's Setting.
  EXPECT_GE(bar.settings, 2);
}

TEST_F(EditBoxTest, BoxesAnswerTheirQueriesAndGiveTheSpinnerTheirRange) {
  auto& box = Make(std::make_unique<CIntegerEditBox>());
  EXPECT_EQ(SendMessage(box.m_hWnd, CEditBox::GetIsEditBoxMessage(), 0, 0), 1);
  EXPECT_EQ(SendMessage(box.m_hWnd, kTakesCharsMessage, 0, 0), 1);
  CSpinButtonCtrl spin;
  RECT r{100, 0, 110, 22};
  ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE, r, bar.m_hWnd, 24000));
  box.SetSpinControl(&spin);
  box.ApplySpinRange();
  int lower = -1;
  int upper = -1;
  spin.GetRange(lower, upper);
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(upper, 10000);
  box.SetSpinControl(nullptr);
}

TEST(InfoBar, KeepsItsColourAndHeldTextAndCutsLongTexts) {
  CInfoBarCtrl& bar = CInfoBarCtrl::Get();
  ResetInfoBarHoldForTest();
  std::string longText(400, 'x');
  SetInfoBarText(longText.c_str(), 255, 0);
  EXPECT_EQ(bar.GetAreaText(bar.GetCurrentArea()).size(), 299u);
  bar.SetText("later");
  EXPECT_EQ(bar.GetTextColor(), 255u);  // the red stays for later texts
  bar.SetAreaText(bar.GetAreaCount(), "nowhere");
  EXPECT_EQ(bar.GetAreaText(bar.GetAreaCount()), "");

  EXPECT_TRUE(SetInfoBarText("held", 0, 60000));
  EXPECT_FALSE(SetInfoBarText("too soon", 255, 0));
  EXPECT_EQ(bar.GetAreaText(bar.GetCurrentArea()), "held");
  ResetInfoBarHoldForTest();
  EXPECT_TRUE(SetInfoBarText("after", 0, 0));
  EXPECT_EQ(bar.GetAreaText(bar.GetCurrentArea()), "after");
}

TEST(InfoBar, ViewBarFieldsAreSetByWhich) {
  FakeBar parent;
  CInfoBar view;
  RECT r{0, 0, 300, 22};
  ASSERT_TRUE(view.Create(parent.m_hWnd, r, 1091));
  CInfoBar::SetViewBar(&view);
  static const int right = 1;
  SetInfoBarField(nullptr, "left text");
  SetInfoBarField(&right, "right text");
  EXPECT_EQ(view.GetLeftText(), "left text");
  EXPECT_EQ(view.GetRightText(), "right text");
  CInfoBar::SetViewBar(nullptr);
  SetInfoBarField(nullptr, "no bar");  // nothing happens
  EXPECT_EQ(view.GetLeftText(), "left text");
}

TEST(InfoBar, DoubleClickMovesTheBarToTheOtherSide) {
  FakeBar parent;
  CInfoBarCtrl& bar = CInfoBarCtrl::Get();
  ASSERT_TRUE(bar.Create(parent.m_hWnd, WS_CHILD | WS_VISIBLE, "Info"));
  bool dockedTop = false;
  bar.SetDockHandler([&](bool top) { dockedTop = top; });
  bool before = bar.LoadStatusBarTop();
  SendMessage(bar.GetWindow(), WM_LBUTTONDBLCLK, 0, 0);
  EXPECT_EQ(dockedTop, !before);
  EXPECT_EQ(bar.LoadStatusBarTop(), !before);
  SendMessage(bar.GetWindow(), WM_LBUTTONDBLCLK, 0, 0);
  EXPECT_EQ(bar.LoadStatusBarTop(), before);
  bar.SetMode(3);
  EXPECT_EQ(bar.CalcFixedLayout().cx, 403);
  EXPECT_EQ(bar.CalcFixedLayout().cy, 2 * bar.GetLineHeight());
  bar.SetMode(1);
  bar.SetDockHandler(nullptr);
  bar.Destroy();
}

}  // namespace

namespace {

TEST(MeasureComboBox, TheWheelAndTheArrowKeysStepTheLengthInTheDisplayUnit) {
  ScopedDisplayUnits millimetres(kUnitsMillimetres);
  FakeBar bar;
  CMeasureComboBox combo(nullptr, 0.5f);
  RECT r{0, 0, 100, 22};
  ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWN, r, bar.m_hWnd, 101));
  combo.SetWindowText("10");
  // Half an inch up: 10 mm + 12.7 mm.
  combo.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  EXPECT_EQ(combo.GetWindowText(), "22.7 mm");
  combo.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(combo.GetWindowText(), "10 mm");
  EXPECT_EQ(combo.SendMessage(2653, 0, 0), 1);
}

TEST(MeasureComboBox, GainingAndLosingFocusSelectsAllItsText) {
  FakeBar bar;
  CMeasureComboBox combo(nullptr, 0.5f);
  RECT r{0, 0, 100, 22};
  ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWN, r, bar.m_hWnd, 101));
  combo.SetWindowText("12.5 mm");
  ASSERT_NE(combo.SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(2, 2)), CB_ERR);
  DWORD first = 9, end = 9;
  combo.SendMessage(CB_GETEDITSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(first, 2u);
  EXPECT_EQ(end, 2u);
  combo.SendMessage(WM_SETFOCUS, 0, 0);
  EXPECT_EQ(combo.SendMessage(CB_GETEDITSEL, 0, 0), MAKELONG(0, 7));
  combo.SetEditSel(-1, 0);
  combo.SendMessage(WM_KILLFOCUS, 0, 0);
  EXPECT_EQ(combo.SendMessage(CB_GETEDITSEL, 0, 0), MAKELONG(0, 7));

  // A combo without an edit field has no edit selection.
  CComboBox list;
  ASSERT_TRUE(list.Create(WS_CHILD | CBS_DROPDOWNLIST, r, bar.m_hWnd, 102));
  EXPECT_EQ(list.SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(0, 0xFFFF)), CB_ERR);
  EXPECT_FALSE(list.SetEditSel(0, -1));
}

}  // namespace
