// The image style dialog over stored styles: it opens folded on the
// current style and unfolds for editing; Save stores the shown values
// (corners off, values below a row's minimum raised to it); Add lists a new
// style and makes it current; Delete of the last row selects the one before
// it, and Cancel gives a deletion back; the rows' bars follow typing and
// step the values; OK keeps the current style as "CurStyle".
#include "ui/dialogs/bitmap/ImageStylesDlg.h"

#include <gtest/gtest.h>

#include <string>

#include "bitmaps/vectorize/ImageStyles.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/ScrollBars.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/TestParentWindow.h"

namespace {

class ImageStylesDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    store_.SetInt("ImageStyleCount", 3);
    store_.SetString("ImageStyle0", "{Normal} 1 8 1 1 4 5 1");
    store_.SetString("ImageStyle1", "{Fine} 2 4 0.5 2 3 6 1");
    store_.SetString("ImageStyle2", "{Coarse} 3 9 1.5 5 6 12 1");
    store_.SetString("CurStyle", "Fine");
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    parent_ = MakeTestParentWindow();
    dialog_ = dlg_.Create();
    ASSERT_NE(dialog_, nullptr);
  }
  void TearDown() override {
    CImageStylesDlg::SetAddNameAnswer(nullptr, false);
    if (dialog_ && IsWindow(dialog_)) DestroyWindow(dialog_);
    DestroyWindow(parent_);
    MessageBoxScript::Clear();
    theImageStyles.RemoveAll();
    CurrentSettingsStore = saved_;
  }
  void Click(int id) { SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  void Pick(int row) {
    SendDlgItemMessage(dialog_, kIsList, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(kIsList, LBN_SELCHANGE), 0);
  }
  int Rows() { return static_cast<int>(SendDlgItemMessage(dialog_, kIsList, LB_GETCOUNT, 0, 0)); }
  int Selected() {
    return static_cast<int>(SendDlgItemMessage(dialog_, kIsList, LB_GETCURSEL, 0, 0));
  }
  std::string Text(int id) {
    char text[128] = {};
    GetDlgItemText(dialog_, id, text, sizeof text);
    return text;
  }
  int Height() {
    RECT r{};
    GetWindowRect(dialog_, &r);
    return r.bottom - r.top;
  }
  void Scroll(int row, WORD code) {
    HWND bar = GetDlgItem(dialog_, CImageStylesDlg::kRows[row].bar);
    SendMessage(dialog_, WM_HSCROLL, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(bar));
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  HWND parent_ = nullptr;
  CImageStylesDlg dlg_{nullptr};
  HWND dialog_ = nullptr;
};

TEST_F(ImageStylesDlgTest, OpensFoldedOnTheCurrentStyleAndSaveStoresTheShownValues) {
  EXPECT_EQ(Rows(), 3);
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(Text(kIsName), "Fine");
  EXPECT_EQ(Text(CImageStylesDlg::kRows[0].edit), "2");      // sampling
  EXPECT_EQ(Text(CImageStylesDlg::kRows[2].edit), "2.000");  // arc tracking
  EXPECT_FALSE(dlg_.IsUnfolded());
  const int folded = Height();

  Click(kIsEdit);
  EXPECT_TRUE(dlg_.IsUnfolded());
  EXPECT_GT(Height(), folded);
  EXPECT_EQ(Text(kIsEdit), "&Save");
  dlg_.TypeRowValue(1, "6");    // smoothing
  dlg_.TypeRowValue(3, "-1");   // line tracking below its minimum 0
  dlg_.TypeRowValue(5, "7.9");  // speck size, an integer row
  Click(kIsEdit);
  EXPECT_FALSE(dlg_.IsUnfolded());
  EXPECT_EQ(Text(kIsEdit), "&Edit >>");
  EXPECT_EQ(store_.GetString("ImageStyle1", ""), "{Fine} 2 6 0 2 3 7 0");
  EXPECT_EQ(Rows(), 3);
}

TEST_F(ImageStylesDlgTest, AddListsTheNewStyleAndMakesItCurrent) {
  CImageStylesDlg::SetAddNameAnswer("Bold", true);
  Click(kIsAdd);
  EXPECT_EQ(Rows(), 4);
  EXPECT_EQ(Selected(), 3);
  EXPECT_TRUE(dlg_.IsUnfolded());
  EXPECT_STREQ(dlg_.Current().m_szName, "Bold");
  EXPECT_EQ(store_.GetInt(nullptr, "ImageStyleCount", "0"), 4);
  EXPECT_EQ(store_.GetString("ImageStyle3", ""), "{Bold} 2 4 0.5 2 3 6 0");
  // Cancelled: nothing changes. Adding a listed name replaces it in place.
  CImageStylesDlg::SetAddNameAnswer("Other", false);
  Click(kIsAdd);
  EXPECT_EQ(Rows(), 4);
  CImageStylesDlg::SetAddNameAnswer("Normal", true);
  Click(kIsAdd);
  EXPECT_EQ(Rows(), 4);
  EXPECT_EQ(Selected(), 0);
  Click(IDOK);
  EXPECT_EQ(store_.GetString("CurStyle", ""), "Normal");
}

TEST_F(ImageStylesDlgTest, DeletingTheLastRowSelectsTheOneBeforeAndCancelGivesItBack) {
  Pick(2);
  EXPECT_EQ(Text(kIsName), "Coarse");
  MessageBoxScript::Push(IDNO);
  Click(kIsDelete);
  EXPECT_EQ(Rows(), 3);
  MessageBoxScript::Push(IDYES);
  Click(kIsDelete);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 2u);
  EXPECT_NE(MessageBoxScript::Shown()[1].text.find("Coarse"), std::string::npos);
  EXPECT_EQ(Rows(), 2);
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(Text(kIsName), "Fine");
  Click(IDCANCEL);
  EXPECT_EQ(InitImageStyle(theImageStyles, nullptr, 0, true).m_szName, std::string("Fine"));
  EXPECT_EQ(theImageStyles.GetSize(), 3);
}

TEST_F(ImageStylesDlgTest, TheBarsFollowTypingAndStepTheValues) {
  // Smoothing 1 to 10 over positions 0 to 100, in whole passes: 5.5
  // typed stands at 5, the text left as typed.
  dlg_.TypeRowValue(1, "5.5");
  EXPECT_EQ(Text(CImageStylesDlg::kRows[1].edit), "5.5");
  EXPECT_EQ(dlg_.RowPosition(1), 44);
  Scroll(1, SB_LINERIGHT);
  EXPECT_EQ(Text(CImageStylesDlg::kRows[1].edit), "6");
  Scroll(1, SB_PAGELEFT);
  Scroll(1, SB_PAGELEFT);
  EXPECT_EQ(Text(CImageStylesDlg::kRows[1].edit), "1");  // raised to the minimum
  EXPECT_EQ(dlg_.RowPosition(1), 0);
  // Arc/line threshold 1 to 8 with three decimals.
  Scroll(4, SB_LINERIGHT);
  EXPECT_EQ(Text(CImageStylesDlg::kRows[4].edit), "3.500");
}

}  // namespace
