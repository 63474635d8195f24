// The Paste Special dialog: filled with the formats on the clipboard in its
// order, the first selected; OK and a double-click choose, Cancel chooses
// nothing.
#include "ui/dialogs/PasteSpecialDlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/startup/LibInit.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/system/Clipboard.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "tests/support/TestParentWindow.h"

namespace {

// Makes a movable block holding the text and its terminating zero, 5 bytes for "data". Nothing
// here frees it, because SetClipboardData hands its ownership to the system.
HGLOBAL Bytes(const char* text) {
  HGLOBAL block = GlobalAlloc(GHND, std::strlen(text) + 1);
  std::memcpy(GlobalLock(block), text, std::strlen(text) + 1);
  GlobalUnlock(block);
  return block;
}

// A test calls Fill, then Open, because the dialog collects its formats before its window exists.
class PasteSpecialDlgTest : public ::testing::Test {
 protected:
  void SetUp() override { parent_ = MakeTestParentWindow(); }
  void TearDown() override {
    // Cancel or a double-click may already have closed the window.
    if (dialog_ && IsWindow(dialog_)) DestroyWindow(dialog_);
    DestroyWindow(parent_);
    // Empties the clipboard so that no format carries over into the next test.
    Fill({});
  }
  void Fill(const std::vector<UINT>& formats) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    // Emptying comes before setting, so just the formats given here are on offer, in the order
    // given.
    EmptyClipboard();
    for (UINT format : formats) SetClipboardData(format, Bytes("data"));
    CloseClipboard();
  }
  void Open() {
    // The clipboard is held open while the formats are read and released before the window is
    // created.
    ASSERT_TRUE(OpenClipboard(nullptr));
    dlg_.AddClipboardFormats();
    CloseClipboard();
    dialog_ = dlg_.Create();
    ASSERT_NE(dialog_, nullptr);
  }
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    const LRESULT n = SendDlgItemMessage(dialog_, kPasteSpecialList, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
      char text[300] = {};
      SendDlgItemMessage(dialog_, kPasteSpecialList, LB_GETTEXT, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(text));
      rows.emplace_back(text);
    }
    return rows;
  }
  LRESULT Selected() { return SendDlgItemMessage(dialog_, kPasteSpecialList, LB_GETCURSEL, 0, 0); }

  HWND parent_ = nullptr;
  HWND dialog_ = nullptr;
  CPasteSpecialDlg dlg_{nullptr};
};

}  // namespace

TEST_F(PasteSpecialDlgTest, OnlyTextListsUnformattedTextSelectedAndCancelChoosesNothing) {
  Fill({CF_TEXT});
  Open();
  EXPECT_EQ(Rows(), std::vector<std::string>{"Unformatted Text"});
  EXPECT_EQ(Selected(), 0);
  SendMessage(dialog_, WM_COMMAND, IDCANCEL, 0);
  EXPECT_EQ(dlg_.GetChosenFormat(), 0u);
}

TEST_F(PasteSpecialDlgTest, FormatsInTheDialogsOrderAndADoubleClickChooses) {
  // This format has no fixed number, so its id is looked up at run time.
  const UINT seven = GetLibClipboardFormat(kCfKestrova7Object);
  Fill({CF_TEXT, seven, CF_DIB});
  Open();
  EXPECT_EQ(Rows(),
            (std::vector<std::string>{"Lumaform 7 object", "DIB Bitmap", "Unformatted Text"}));
  EXPECT_EQ(Selected(), 0);
  // Row 2 is "Unformatted Text", while the third format placed on the clipboard was CF_DIB.
  // Getting CF_TEXT back shows that the choice follows the dialog's rows and not the clipboard's
  // order.
  SendDlgItemMessage(dialog_, kPasteSpecialList, LB_SETCURSEL, 2, 0);
  SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(kPasteSpecialList, LBN_DBLCLK),
              reinterpret_cast<LPARAM>(GetDlgItem(dialog_, kPasteSpecialList)));
  EXPECT_EQ(dlg_.GetChosenFormat(), static_cast<UINT>(CF_TEXT));
}
