// The window, dialog, message and drawing helpers, on the "SETTING" dialog
// template: prompt 215, value 1007, note 600, OK and Cancel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/resources/LanguageResources.h"
#include "services/settings/ProfileHelpers.h"
#include "services/resources/ResourceStrings.h"
#include "services/resources/StringTableData.h"
#include "core/dialogs/DialogHelpers.h"
#include "core/DrawingHelpers.h"
#include "core/MessagePump.h"
#include "core/WindowHelpers.h"
#include "platform/gdi/Gdi.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/gdi/WindowDC.h"
#include "platform/windows/WindowPosition.h"

namespace {

constexpr int kPrompt = 215;
constexpr int kValue = 1007;
constexpr int kNote = 600;

// Returning FALSE leaves each message to the default handling of the dialog.
INT_PTR PlainProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Shared by all windows of the test class, so a test that counts has to set it to 0 first.
int g_received = 0;
LRESULT CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER) ++g_received;
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

HWND MakeWindow(int x, int y, int width, int height) {
  // A class name can be registered only once in a process, so later calls reuse the first
  // registration.
  static bool registered = false;
  if (!registered) {
    WNDCLASS wc{};
    wc.lpfnWndProc = CountingProc;
    wc.lpszClassName = "HelpersTestWindow";
    registered = RegisterClass(&wc) != 0;
  }
  return CreateWindowEx(0, "HelpersTestWindow", "", WS_POPUP, x, y, width, height, nullptr, nullptr,
                        nullptr, nullptr);
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Each test gets its own modeless dialog, so a moved window or a hidden control does not carry
// over.
class SettingDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog = CreateDialogParam(nullptr, "SETTING", nullptr, PlainProc, 0);
    ASSERT_NE(dialog, nullptr);
  }
  void TearDown() override { DestroyWindow(dialog); }
  HWND dialog = nullptr;
};

TEST_F(SettingDialog, CentringOnAParentKeepsTheDialogInsideIt) {
  // For the large parent, left is 100 + (800 - 320) / 2 = 340 and top is 100 + (600 - 164) / 2 =
  // 318. In the small one, centring would put the left edge at 50 + (200 - 320) / 2 = -10, outside
  // the parent, so the corner is used instead.
  struct Case {
    RECT parent;
    POINT expected;
  };
  // A larger parent centres the dialog (320 x 164); a smaller one gets its
  // top-left corner.
  for (const Case& c :
       {Case{{100, 100, 900, 700}, {340, 318}}, Case{{50, 60, 250, 160}, {50, 60}}}) {
    HWND parent = MakeWindow(c.parent.left, c.parent.top, c.parent.right - c.parent.left,
                             c.parent.bottom - c.parent.top);
    CenterWindowOnParent(dialog, parent);
    RECT r;
    GetWindowRect(dialog, &r);
    EXPECT_EQ(r.left, c.expected.x);
    EXPECT_EQ(r.top, c.expected.y);
    // Centring moves the dialog but must not resize it.
    EXPECT_EQ(r.right - r.left, 320);
    DestroyWindow(parent);
  }
}

TEST_F(SettingDialog, TheHelpButton) {
  HideHelpButton(dialog);  // English: help exists
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, kNote)));
  TheLanguageResources().SetLanguageCode("de");
  HideHelpButton(dialog);
  // The language code belongs to the whole program, so it is put back before the check.
  TheLanguageResources().SetLanguageCode("");
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, kNote)));
  HideDlgItem(dialog, 4711);  // no such control: nothing happens
  HideDlgItem(nullptr, kValue);
}

TEST(WindowHelpers, CommandNames) {
  // The part after the line break is the short name. Without one, the second argument decides
  // between the number in angle brackets and an empty text.
  BuiltInString table[] = {{22000, "Align the bottoms of the selected objects\nAlign Bottom"},
                           {22001, "No short name"}};
  SetResStringTableForTest(table, 2);
  EXPECT_EQ(GetCommandName(0, true), "Separator");
  EXPECT_EQ(GetCommandName(22000, false), "Align Bottom");
  EXPECT_EQ(GetCommandName(22001, true), "<22001>");
  EXPECT_EQ(GetCommandName(22001, false), "");
  EXPECT_EQ(GetCommandName(22999, true), "<22999>");
  // The table is a local array, so the program must stop using it before the test returns.
  SetResStringTableForTest(nullptr, 0);
}

TEST(WindowHelpers, WindowRectanglesKeptInTheProfile) {
  RECT unknown = LoadWindowRect("NeverSaved");
  EXPECT_TRUE(SameRect(unknown, RECT{kWindowRectNotStored, kWindowRectNotStored,
                                     kWindowRectNotStored, kWindowRectNotStored}));
  HWND window = MakeWindow(30, 40, 200, 100);
  ShowWindow(window, SW_SHOW);
  RECT saved = SaveWindowRect(window, "Tool");
  EXPECT_TRUE(SameRect(saved, RECT{30, 40, 230, 140}));
  EXPECT_TRUE(SameRect(LoadWindowRect("Tool"), saved));
  // Each edge is stored under its own key: right is 30 + 200 = 230.
  EXPECT_EQ(RegistryGetInt("Tool-Right", 0), 230);
  // Minimised or maximised windows keep what was stored.
  MoveWindow(window, 0, 0, 50, 50, FALSE);
  LONG style = GetWindowLong(window, GWL_STYLE);
  for (DWORD state : {WS_MINIMIZE, WS_MAXIMIZE}) {
    // Setting the style bits directly changes the state and not the rectangle. The window is
    // already 50 x 50 here, so a save that went through would replace the stored rectangle and be
    // noticed.
    SetWindowLong(window, GWL_STYLE, style | static_cast<LONG>(state));
    ASSERT_TRUE(IsIconic(window) || IsZoomed(window));
    // An all-zero rectangle reports that nothing was saved; a destroyed window gives the same
    // answer at the end.
    EXPECT_TRUE(SameRect(SaveWindowRect(window, "Tool"), RECT{}));
    EXPECT_TRUE(SameRect(LoadWindowRect("Tool"), saved));
  }
  SetWindowLong(window, GWL_STYLE, style);
  EXPECT_TRUE(SameRect(SaveWindowRect(window, "Tool"), RECT{0, 0, 50, 50}));
  DestroyWindow(window);
  EXPECT_TRUE(SameRect(SaveWindowRect(window, "Tool"), RECT{}));
}

TEST(MessagePump, CountsAndTheQuitMessage) {
  HWND window = MakeWindow(0, 0, 10, 10);
  g_received = 0;
  for (int i = 0; i < 3; ++i) PostMessage(window, WM_USER, 0, 0);
  PumpMessages(window, 1);  // count 1 sends nothing
  EXPECT_EQ(g_received, 0);
  // With three messages waiting, a count of 3 delivers two and leaves the third in the queue for
  // the flush.
  PumpMessages(window, 3);
  EXPECT_EQ(g_received, 2);
  FlushMessageQueue(5);  // removes the third without dispatching it
  EXPECT_EQ(g_received, 2);
  // The result is the number of messages handled, so 0 shows that the flush emptied the queue.
  EXPECT_EQ(PumpOneMessage(10), 0);

  PostMessage(window, WM_USER, 0, 0);
  // A limit of 0 leaves the message waiting, and the next call delivers it.
  EXPECT_EQ(PumpOneMessage(0), 0);
  EXPECT_EQ(PumpOneMessage(10), 1);
  EXPECT_EQ(g_received, 3);

  // A quit message met by any pump stays for the program's own loop.
  PostQuitMessage(4);
  EXPECT_EQ(PumpOneMessage(1), 0);
  FlushMessageQueue(10);
  PumpMessages(nullptr, 10);
  MSG msg;
  // Taking the quit message out also keeps it from reaching the pumps of later tests. Its wParam
  // still carries the exit code 4.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 4u);
  DestroyWindow(window);
}

TEST(DrawingHelpers, PackedPointsAndScreenScale) {
  // The low word holds -20 as 65516 and has to be read as signed, as happens with points left of
  // the main screen.
  POINT p = PointFromLParam(MAKELPARAM(static_cast<WORD>(-20), 300));
  EXPECT_EQ(p.x, -20);
  EXPECT_EQ(p.y, 300);
  // At 96 dpi the scale is 1 whatever the factor. Above that the factor counts: 120 / 96 * 0.9 =
  // 1.125.
  EXPECT_FLOAT_EQ(ComputeScreenScale(96, 0.9f), 1.0f);
  EXPECT_FLOAT_EQ(ComputeScreenScale(96, 2.0f), 1.0f);
  EXPECT_FLOAT_EQ(ComputeScreenScale(120, 0.9f), 1.125f);
}

}  // namespace
