// The dialog helpers on a small dialog of their own: controls anchored to
// the edges as the dialog changes size, bindings copied both ways, the pane
// splitter dragged with real mouse messages, and the bug report's dialog
// and address.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Units.h"
#include "core/files/FileHelpers.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/WindowDC.h"
#include "platform/system/ShellOpen.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "render/DIBRenderSurface.h"
#include "services/settings/SettingsStore2.h"
#include "tests/platform/dialogs/TemplateFiles.h"
#include "tests/support/ModalScript.h"
#include "tests/support/RecordingShell.h"
#include "ui/dialogs/helpers/BugPersonalInfo.h"
#include "ui/dialogs/helpers/DIBBitmapWnd.h"
#include "ui/dialogs/helpers/DialogAnchors.h"
#include "ui/dialogs/helpers/DialogPaneSplitter.h"

namespace {

// The numbers written into the .ui template in SetUp, and the ones the tests look the controls up
// by. The template and the lookups must go on sharing them.
enum : int {
  kLeftEdit = 101,
  kRightEdit = 102,
  kButton = 103,
  kRadioA = 110,
  kRadioB = 111,
  kRadioC = 112,
  kCheck = 120,
  kCombo = 130,
  kLeftPane = 140,
  kSplitter = 141,
  kRightPane = 142,
};

// TRUE for WM_INITDIALOG lets the dialog manager set the initial focus. FALSE for the rest leaves
// each message to its default handling, so the helpers under test act on a dialog with no
// behaviour of its own.
INT_PTR QuietProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG ? TRUE : FALSE; }

// Dispatches what is already queued for this thread's windows and returns once the queue is empty.
// The limit of 1000 keeps a window that goes on posting messages from hanging the test.
void Pump() {
  MSG m;
  for (int i = 0; i < 1000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

// Gives each test a fresh modeless dialog, built from a template file written to the fixture's own
// folder. Being modeless, it needs no script: the test body sends messages and measures the
// controls directly.
class DialogHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string radio = UiText("x");
    // Numbers are x, y, width and height. The two panes and the splitter must touch for the
    // splitter test: the left pane covers x 10 to 110, the splitter 110 to 116 and the right pane
    // 116 to 280.
    std::string widgets = UiWidget("QLineEdit", kLeftEdit, 10, 10, 100, 24) +
                          UiWidget("QLineEdit", kRightEdit, 120, 10, 160, 24) +
                          UiWidget("QPushButton", kButton, 200, 50, 80, 26, UiText("Go")) +
                          UiWidget("QRadioButton", kRadioA, 10, 90, 60, 20, radio) +
                          UiWidget("QRadioButton", kRadioB, 80, 90, 60, 20, radio) +
                          UiWidget("QRadioButton", kRadioC, 150, 90, 60, 20, radio) +
                          UiWidget("QCheckBox", kCheck, 10, 120, 60, 20, radio) +
                          UiWidget("QComboBox", kCombo, 80, 120, 120, 24) +
                          UiWidget("QListWidget", kLeftPane, 10, 160, 100, 100) +
                          UiWidget("QPushButton", kSplitter, 110, 160, 6, 100) +
                          UiWidget("QListWidget", kRightPane, 116, 160, 164, 100);
    const std::string path =
        folder_.Write("helpers.ui", UiTemplate("HELPERS", "Helpers", 300, 280, widgets));
    dialog_ = CreateDialogParamFromFile(path.c_str(), nullptr, &QuietProc, 0);
    ASSERT_NE(dialog_, nullptr);
    // Handles the messages that creation left in the queue, so that a test measures a settled
    // dialog.
    Pump();
  }
  // Also runs when an assertion in SetUp failed, and then the handle may still be null.
  void TearDown() override {
    if (dialog_) DestroyWindow(dialog_);
  }
  // In the dialog's coordinates, not the screen's, so the results compare directly with the
  // template's numbers. It is read afresh on each call and so shows the effect of the last drag.
  RECT Rect(int id) const { return GetChildRect(dialog_, GetDlgItem(dialog_, id)); }

  TemplateFolder folder_;
  HWND dialog_ = nullptr;
};

// Mouse positions are sent in the splitter's own coordinates, while the expected results are in
// the dialog's. The bar's rectangle is taken before the drag because the release point counts from
// where the bar stood then.
TEST_F(DialogHelpersTest, DraggingTheSplitterResizesBothPanes) {
  CDialogPaneSplitter splitter;
  ASSERT_TRUE(splitter.SubclassWindow(GetDlgItem(dialog_, kSplitter)));
  splitter.SetPanes(GetDlgItem(dialog_, kLeftPane), GetDlgItem(dialog_, kRightPane));
  const RECT right = Rect(kRightPane);
  const RECT bar = Rect(kSplitter);
  HWND window = splitter.GetSafeHwnd();
  // Down in the splitter at its own x 3 (dialog x 113), up 60 pixels
  // further right (dialog x 173).
  SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 10));
  EXPECT_TRUE(splitter.IsDragging());
  // An intermediate position, different from the release point. The expected rectangles below
  // follow from the release at 63 alone, so this move must leave no trace in them.
  SendMessage(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, 10));
  SendMessage(window, WM_LBUTTONUP, 0, MAKELPARAM(63, 10));
  EXPECT_FALSE(splitter.IsDragging());
  // 110 + 63 = 173 is the new centre of the bar. With 3 pixels on either side the bar covers 170
  // to 176, the left pane 10 to 170 and the right pane 176 to 280.
  const int x = bar.left + 63;
  EXPECT_EQ(Rect(kLeftPane).left, 10);
  EXPECT_EQ(Rect(kLeftPane).right, x - 3);
  EXPECT_EQ(Rect(kRightPane).left, x + 3);
  EXPECT_EQ(Rect(kRightPane).right, right.right);
  EXPECT_EQ(Rect(kSplitter).left, x - 3);
  EXPECT_EQ(Rect(kSplitter).right - Rect(kSplitter).left, 6);
  EXPECT_EQ(Rect(kSplitter).bottom - Rect(kSplitter).top, bar.bottom - bar.top);

  // Released far beyond either pane's outer edge: that pane keeps one
  // pixel and its left edge.
  for (const bool leftward : {true, false}) {
    // Each pass starts from the layout the previous one left, so the second drag begins with a
    // left pane one pixel wide.
    SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 10));
    // The cast keeps the low 16 bits: -500 travels as 0xFE0C and has to be read back as a signed
    // value, or it would become 65036, far to the right. The expected left pane is then 10 to 11,
    // and in the second pass the right pane is 279 to 280.
    SendMessage(window, WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(leftward ? -500 : 2000), 10));
    const RECT pane = Rect(leftward ? kLeftPane : kRightPane);
    EXPECT_EQ(pane.right - pane.left, 1) << leftward;
    EXPECT_EQ(Rect(kLeftPane).left, 10);
    EXPECT_EQ(Rect(kRightPane).right, right.right);
  }
}

TEST(DIBBitmapWndTest, PaintsItsSurfaceAtItsCorner) {
  CDIBRenderSurface surface;
  ASSERT_TRUE(surface.Create(20, 10, 8, "bitmap window"));
  DWORD* bits = surface.GetBitsInt();
  ASSERT_NE(bits, nullptr);
  // One DWORD per pixel with red in the third byte. GetPixel returns a COLORREF, which has red in
  // the lowest byte, so the same colour is compared as RGB(255, 0, 0) below.
  for (int i = 0; i < 20 * 10; ++i) bits[i] = 0x00FF0000;  // red
  CDIBBitmapWnd window(&surface);
  // Larger than the 20 x 10 surface on purpose: (19, 9) is the surface's last pixel, and (40, 20)
  // would turn red if the surface were stretched or tiled over the window.
  RECT r{0, 0, 60, 30};
  ASSERT_TRUE(window.CreateEx(0, nullptr, "Bitmap", WS_POPUP | WS_VISIBLE, r, nullptr, 0));
  InvalidateRect(window.GetSafeHwnd(), nullptr, TRUE);
  // Sends WM_PAINT at once instead of waiting for a message loop, so the pixels can be read on the
  // next lines.
  UpdateWindow(window.GetSafeHwnd());
  HDC dc = GetDC(window.GetSafeHwnd());
  EXPECT_EQ(GetPixel(dc, 5, 5) & 0xFFFFFF, RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 19, 9) & 0xFFFFFF, RGB(255, 0, 0));
  EXPECT_NE(GetPixel(dc, 40, 20) & 0xFFFFFF, RGB(255, 0, 0));
  ReleaseDC(window.GetSafeHwnd(), dc);
  // Without a surface nothing is painted and nothing breaks.
  window.SetSurface(nullptr);
  UpdateWindow(window.GetSafeHwnd());
  window.DestroyWindow();
}

// Catches the pages the bug report opens in a recorder. The recorder is a member, so TearDown has
// to detach it before the fixture is destroyed.
class BugReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetShellRecorder(&recorder_);
    // ReportBug stores what was typed, and the store outlives a single test. Blank values keep an
    // e-mail saved by one test from filling the dialog of the next.
    for (const char* key : {"BugCompany", "BugContact", "BugEmail", "BugPhone"})
      CurrentSettingsStore->SetString(key, "");
    CurrentSettingsStore->SetString("BugReportHost", "https://bugs.example.org");
  }
  void TearDown() override { SetShellRecorder(nullptr); }
  RecordingShell recorder_;
};

TEST_F(BugReportTest, ValuesReachTheAddressAsTyped) {
  // The host ends in a slash here, yet one slash is expected before "bugs". A plus sign must
  // become %2B, since a query may read a bare "+" as a space; spaces become %20.
  const std::string address = BugReportAddress("https://bugs.example.org/", "A&B #1", "Jo Ann",
                                               "jo+1@example.org", "+1 555", "7.1.1");
  EXPECT_EQ(address,
            "https://bugs.example.org/bugs/?company=A%26B%20%231&contact=Jo%20Ann"
            "&email=jo%2B1%40example.org&phone=%2B1%20555&ver=7.1.1&release=Alpha");
  // A host that is no address yields an empty string rather than a broken link.
  EXPECT_EQ(BugReportAddress("not an address", "", "", "", "", ""), "");
}

TEST_F(BugReportTest, TheDialogComesBackWhileTheEmailIsEmpty) {
  int rounds = 0;
  // Declared before it is assigned so that the lambda can capture it by reference and pass itself
  // on to the next round's script.
  std::function<void(HWND)> fill;
  // The next script is added while the current one is still running. The unique_ptrs keep the
  // running object in place when the vector grows.
  std::vector<std::unique_ptr<ModalScript>> scripts;
  fill = [&](HWND dialog) {
    ++rounds;
    SetDlgItemText(dialog, kBugCompany, "A&B #1");
    // The first two rounds leave the e-mail empty.
    if (rounds == 3) SetDlgItemText(dialog, kBugEmail, "jo@example.org");
    // Has to be set up before OK is sent: the next dialog opens inside the same ReportBug call,
    // and without a waiting script nothing would answer it.
    if (rounds < 3) scripts.push_back(std::make_unique<ModalScript>(fill));
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  };
  scripts.push_back(std::make_unique<ModalScript>(fill));
  EXPECT_TRUE(ReportBug(nullptr));
  EXPECT_EQ(rounds, 3);
  // The "?" default tells a value that was never stored from one stored as empty.
  EXPECT_EQ(CurrentSettingsStore->GetString("BugCompany", "?"), "A&B #1");
  EXPECT_EQ(CurrentSettingsStore->GetString("BugEmail", "?"), "jo@example.org");
  // One page for three rounds: the two with an empty e-mail opened nothing.
  ASSERT_EQ(recorder_.opened.size(), 1u);
  EXPECT_NE(recorder_.opened[0].find("company=A%26B%20%231&"), std::string::npos);
  EXPECT_EQ(recorder_.opened[0].rfind("https://bugs.example.org/bugs/?", 0), 0u);
}

TEST_F(BugReportTest, CancelEndsTheCommandWithoutOpeningThePage) {
  ModalScript cancel([](HWND dialog) {
    SetDlgItemText(dialog, kBugEmail, "jo@example.org");
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  });
  EXPECT_FALSE(ReportBug(nullptr));
  EXPECT_TRUE(recorder_.opened.empty());
  // The typed e-mail is dropped on Cancel, so the blank that SetUp stored is still there.
  EXPECT_EQ(CurrentSettingsStore->GetString("BugEmail", "?"), "");
}

}  // namespace
