// The "Smooth Vectors" dialog driven through its procedure with the
// messages of its controls: the stored tolerance it opens with, what the
// thumb and the value text show, what OK stores, and scroll messages that
// keep text, value and thumb in agreement.
#include <gtest/gtest.h>

#include <string>

#include "geometry/smooth/ForceTangency.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/TrackbarControl.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "ui/dialogs/SmoothToleranceDialog.h"

namespace {

// Runs the dialog procedure against a private settings store. The dialog is modeless and stays up
// after OK, so a test destroys it before opening the next.
class TangencySliderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    // The limits kept in memory outlast a test, so they are zeroed to keep an earlier test's angle
    // from carrying over.
    SetTangencyLimitsInMemory(0, 0);
  }
  void TearDown() override {
    if (dialog_) DestroyWindow(dialog_);
    CurrentSettingsStore = saved_;
  }

  void Open() {
    dialog_ = CreateDialogParam(nullptr, "SmoothVectors", nullptr, SmoothToleranceProc, 0);
    ASSERT_NE(dialog_, nullptr);
  }
  int Thumb() const {
    return static_cast<int>(SendDlgItemMessage(dialog_, kSmoothSliderId, TBM_GETPOS, 0, 0));
  }
  std::string Text() const {
    char text[32] = {};
    GetDlgItemText(dialog_, kSmoothValueId, text, sizeof text);
    return text;
  }
  // The user moves the thumb: the trackbar reports a scroll whose own
  // position may differ from the thumb's.
  void Scroll(int thumb, WORD code, WORD carried) {
    // Moving the thumb by message sends no scroll notification, so WM_HSCROLL follows by hand with
    // the trackbar as its sender. The carried position sits in the high word and can be made to
    // disagree with the thumb.
    SendDlgItemMessage(dialog_, kSmoothSliderId, TBM_SETPOS, TRUE, thumb);
    SendMessage(dialog_, WM_HSCROLL, MAKEWPARAM(code, carried),
                reinterpret_cast<LPARAM>(GetDlgItem(dialog_, kSmoothSliderId)));
  }
  void Ok() { SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0); }
  std::string Stored(const char* key) { return store_.GetString(key, ""); }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  HWND dialog_ = nullptr;
};

TEST_F(TangencySliderTest, OpensWithTheStoredAngleAndOkWithoutAScrollStoresItAgain) {
  struct Case {
    const char* stored;  // "nMaxTanAllowed"; null: no setting
    const char* text;
    int thumb;
    const char* storedByOk;
  };
  // Settings are in radians and the text in whole degrees. 0.5 is about 28.65 degrees: the text
  // shows 29, the thumb stops at its end of 10, and OK still stores 0.5000. Likewise 0.04 shows as
  // 2 but is not rounded to 2 degrees when stored.
  for (const Case& c : {Case{nullptr, "3", 3, "0.0524"}, Case{"0.5", "29", 10, "0.5000"},
                        Case{"0.04", "2", 2, "0.0400"}, Case{"0.0698", "4", 4, "0.0698"}}) {
    SCOPED_TRACE(c.stored ? c.stored : "no setting");
    // Assigned in place, so the address held by CurrentSettingsStore stays valid while the
    // contents start empty.
    store_ = CSimpleSettingsStore();
    if (c.stored) store_.SetString("nMaxTanAllowed", c.stored);
    Open();
    EXPECT_EQ(Text(), c.text);
    EXPECT_EQ(Thumb(), c.thumb);
    Ok();
    EXPECT_EQ(Stored("nMaxTanAllowed"), c.storedByOk);
    DestroyWindow(dialog_);
    dialog_ = nullptr;
  }
}

TEST_F(TangencySliderTest, ThumbMovedToSevenStoresSevenDegreesAndSixTimesThat) {
  store_.SetString("nMaxTanAllowed", "0.04");
  Open();
  Scroll(7, TB_THUMBPOSITION, 7);
  EXPECT_EQ(Text(), "7");
  EXPECT_FLOAT_EQ(CTangencySlider::Get().GetValue(), 7);
  Ok();
  // 7 degrees are 0.12217 radians, stored with four decimals as 0.1222. The second limit is six
  // times the unrounded value, 0.73304, stored as 0.7330.
  EXPECT_EQ(Stored("nMaxTanAllowed"), "0.1222");
  EXPECT_EQ(Stored("nMaxTanToCorrect"), "0.7330");
}

TEST_F(TangencySliderTest, ConfirmedWholeDegreesReopenAsThemselves) {
  for (int degrees = 1; degrees <= 10; ++degrees) {
    SCOPED_TRACE(degrees);
    Open();
    Scroll(degrees, TB_THUMBPOSITION, static_cast<WORD>(degrees));
    Ok();
    DestroyWindow(dialog_);
    Open();
    // Four decimals lose at most 0.00005 radians, about 0.003 degrees, so rounding brings back the
    // same whole degree. For example, 1 degree is stored as 0.0175 and read as 1.003.
    EXPECT_EQ(Text(), std::to_string(degrees));
    EXPECT_EQ(Thumb(), degrees);
    DestroyWindow(dialog_);
    dialog_ = nullptr;
  }
}

TEST_F(TangencySliderTest, EveryScrollMessageFollowsTheThumbNotTheCarriedPosition) {
  Open();
  int thumb = 1;
  for (WORD code : {TB_LINEUP, TB_LINEDOWN, TB_PAGEUP, TB_PAGEDOWN, TB_THUMBPOSITION, TB_THUMBTRACK,
                    TB_TOP, TB_BOTTOM, TB_ENDTRACK}) {
    SCOPED_TRACE(code);
    // Steps through 2 to 10 over the nine codes, so the position differs from the previous one
    // every time and a message that was ignored would show. The carried 99 lies outside the
    // slider's range.
    thumb = thumb % 10 + 1;
    Scroll(thumb, code, 99);
    EXPECT_EQ(Thumb(), thumb);
    EXPECT_EQ(Text(), std::to_string(thumb));
    EXPECT_FLOAT_EQ(CTangencySlider::Get().GetValue(), static_cast<float>(thumb));
  }
}

TEST(TangencySliderPosition, RoundsHalvesAwayFromZero) {
  struct Case {
    float degrees;
    int position;
  };
  // The halves rule out other roundings: half to even would turn 2.5 into 2, and adding 0.5 and
  // taking the floor would turn -2.5 into -2.
  for (const Case& c :
       {Case{2.5f, 3}, Case{2.49f, 2}, Case{-2.5f, -3}, Case{28.64789f, 29}, Case{0.0f, 0}}) {
    EXPECT_EQ(CTangencySlider::ToPosition(c.degrees), c.position) << c.degrees;
  }
}

}  // namespace
