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

INT_PTR PlainProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

int g_received = 0;
LRESULT CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER) ++g_received;
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

HWND MakeWindow(int x, int y, int width, int height) {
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
  struct Case {
    RECT parent;
    POINT expected;
  };
  // A larger parent centres the dialog; a smaller one gets its top-left corner.
  for (const Case& c :
       {Case{{100, 100, 900, 700}, {340, 330}}, Case{{50, 60, 250, 160}, {50, 60}}}) {
    HWND parent = MakeWindow(c.parent.left, c.parent.top, c.parent.right - c.parent.left,
                             c.parent.bottom - c.parent.top);
    CenterWindowOnParent(dialog, parent);
    RECT r;
    GetWindowRect(dialog, &r);
    EXPECT_EQ(r.left, c.expected.x);
    EXPECT_EQ(r.top, c.expected.y);
    EXPECT_EQ(r.right - r.left, 320);
    DestroyWindow(parent);
  }
}

TEST_F(SettingDialog, ControlRectanglesAndShrinking) {
  EXPECT_TRUE(SameRect(GetDlgItemClientRect(dialog, kValue), RECT{12, 34, 308, 58}));
  EXPECT_TRUE(SameRect(GetDlgItemClientRect(dialog, 4711), RECT{0, 0, 0, 0}));
  SetWindowPos(dialog, nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ShrinkWindowToItem(dialog, IDOK, false);
  RECT r;
  GetWindowRect(dialog, &r);
  EXPECT_EQ(r.top, 40);
  EXPECT_EQ(r.bottom - r.top, 100);  // the OK button begins 100 pixels down
}

TEST_F(SettingDialog, GroupsOfControlsAndTheHelpButton) {
  const int ids[] = {kPrompt, kValue, 0};
  EnableDlgItems(dialog, ids, false);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kValue)));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kNote)));
  EnableDlgItems(dialog, ids, true);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kPrompt)));
  ShowDlgItems(dialog, ids, false);
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, kPrompt)));
  ShowDlgItems(dialog, ids, true);
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, kValue)));

  HideHelpButton(dialog);  // English: help exists
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, kNote)));
  TheLanguageResources().SetLanguageCode("de");
  HideHelpButton(dialog);
  TheLanguageResources().SetLanguageCode("");
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, kNote)));
  HideDlgItem(dialog, 4711);  // no such control: nothing happens
  HideDlgItem(nullptr, kValue);
}

INT_PTR AnswerOk(HWND, UINT, WPARAM, LPARAM) { return 11; }
INT_PTR AnswerValue(HWND, UINT, WPARAM, LPARAM) { return 12; }
INT_PTR AnswerTimer(HWND, UINT, WPARAM, LPARAM) { return 13; }
INT_PTR AnswerLate(HWND, UINT, WPARAM, LPARAM) { return 14; }

TEST_F(SettingDialog, MessageTablesDispatchByMessageAndCommand) {
  const DLGMSGROW table[] = {{WM_COMMAND, IDOK, AnswerOk},
                             {WM_COMMAND, kValue, AnswerValue},
                             {WM_TIMER, 0, AnswerTimer},
                             {WM_COMMAND, 77, AnswerLate},  // after the first run: never seen
                             {0, 0, nullptr}};
  auto Dispatch = [&](UINT msg, WORD id) {
    return DispatchDlgMessage(table, dialog, msg, MAKEWPARAM(id, 0), 0, nullptr);
  };
  EXPECT_EQ(Dispatch(WM_COMMAND, IDOK), 11);
  EXPECT_EQ(Dispatch(WM_COMMAND, kValue), 12);
  EXPECT_EQ(Dispatch(WM_TIMER, 5), 13);
  EXPECT_EQ(Dispatch(WM_COMMAND, 77), 0);
  EXPECT_EQ(Dispatch(WM_PAINT, 0), 0);
  EXPECT_TRUE(IsWindowVisible(dialog));
  EXPECT_EQ(Dispatch(WM_COMMAND, IDCANCEL), 1);  // unhandled Cancel ends the dialog
  EXPECT_FALSE(IsWindowVisible(dialog));
  EXPECT_EQ(DefaultDlgProc(dialog, WM_COMMAND, IDOK, 0), 0);
}

TEST(WindowHelpers, WindowTextAndCommandNames) {
  HWND window = MakeWindow(0, 0, 10, 10);
  SetWindowText(window, std::string(250, 'w').c_str());
  EXPECT_EQ(GetWindowTextString(window), std::string(199, 'w'));
  DestroyWindow(window);

  BuiltInString table[] = {{7511, "Break"},
                           {7519, "Overrun"},
                           {7900, "Unknown error 0x%X"},
                           {22000, "Align the bottoms of the selected objects\nAlign Bottom"},
                           {22001, "No short name"}};
  SetResStringTableForTest(table, 5);
  EXPECT_EQ(GetCommandName(0, true), "Separator");
  EXPECT_EQ(GetCommandName(22000, false), "Align Bottom");
  EXPECT_EQ(GetCommandName(22001, true), "<22001>");
  EXPECT_EQ(GetCommandName(22001, false), "");
  EXPECT_EQ(GetCommandName(22999, true), "<22999>");
  EXPECT_STREQ(DescribeCommErrors(0x2 | 0x10), "Break\r\nOverrun\r\n");
  EXPECT_STREQ(DescribeCommErrors(0x20000), "Unknown error 0x20000");
  SetResStringTableForTest(nullptr, 0);
  EXPECT_GE(GetProcessorCount(), 1);
}

TEST(WindowHelpers, DiskSpaceWarningNamesTheFolderAndTheReason) {
  MessageBoxScript::Enable();
  MessageBoxScript::Clear();
  MessageBoxScript::Push(IDCANCEL);
  EXPECT_FALSE(AskDiskSpace("/data/layouts/sign.lmx", "Saving layout"));
  MessageBoxScript::Push(IDOK);
  EXPECT_TRUE(AskDiskSpace("/data/layouts/sign.lmx", "Saving layout"));
  std::vector<MessageBoxRecord> shown = MessageBoxScript::Shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "Drive /data/layouts/ has no more space available (Saving layout).");
  EXPECT_EQ(shown[0].style & MB_TYPEMASK, MB_OKCANCEL);
  EXPECT_EQ(shown[0].style & MB_ICONMASK, MB_ICONWARNING);
  MessageBoxScript::Clear();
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
  EXPECT_EQ(RegistryGetInt("Tool-Right", 0), 230);
  // Minimised or maximised windows keep what was stored.
  MoveWindow(window, 0, 0, 50, 50, FALSE);
  LONG style = GetWindowLong(window, GWL_STYLE);
  for (DWORD state : {WS_MINIMIZE, WS_MAXIMIZE}) {
    SetWindowLong(window, GWL_STYLE, style | static_cast<LONG>(state));
    ASSERT_TRUE(IsIconic(window) || IsZoomed(window));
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
  PumpMessages(window, 3);
  EXPECT_EQ(g_received, 2);
  FlushMessageQueue(5);  // removes the third without dispatching it
  EXPECT_EQ(g_received, 2);
  EXPECT_EQ(PumpOneMessage(10), 0);

  PostMessage(window, WM_USER, 0, 0);
  EXPECT_EQ(PumpOneMessage(0), 0);
  EXPECT_EQ(PumpOneMessageLong(), 1);
  EXPECT_EQ(g_received, 3);

  // A quit message met by any pump stays for the program's own loop.
  PostQuitMessage(4);
  EXPECT_EQ(PumpOneMessage(1), 0);
  FlushMessageQueue(10);
  PumpMessages(nullptr, 10);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 4u);
  DestroyWindow(window);
}

TEST(DrawingHelpers, PointsBoundsPackedPointsAndScreenScale) {
  EXPECT_TRUE(SameRect(GetPointsBounds(nullptr, 0), RECT{100000, 100000, -100000, -100000}));
  const POINT points[] = {{5, -3}, {-7, 9}, {2, 2}};
  EXPECT_TRUE(SameRect(GetPointsBounds(points, 3), RECT{-7, -3, 5, 9}));
  POINT p = PointFromLParam(MAKELPARAM(static_cast<WORD>(-20), 300));
  EXPECT_EQ(p.x, -20);
  EXPECT_EQ(p.y, 300);
  EXPECT_FLOAT_EQ(ComputeScreenScale(96, 0.9f), 1.0f);
  EXPECT_FLOAT_EQ(ComputeScreenScale(96, 2.0f), 1.0f);
  EXPECT_FLOAT_EQ(ComputeScreenScale(120, 0.9f), 1.125f);
  EXPECT_EQ(GetPreviewBackgroundColorIndex(), 15);
  EXPECT_GT(GetBarThickness(), GetRulerThickness(false));
}

TEST(DrawingHelpers, DuplicatedBitmapsAndInvertedDrawing) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP canvas = CreateCompatibleBitmap(screen, 20, 20);
  HGDIOBJ oldCanvas = SelectObject(dc, canvas);
  PatBlt(dc, 0, 0, 20, 20, WHITENESS);
  SetPixel(dc, 3, 4, RGB(10, 20, 30));

  EXPECT_EQ(DupBitmap(canvas), nullptr);  // still selected into dc
  SelectObject(dc, oldCanvas);            // a bitmap is in one device context at a time
  RECT part{2, 3, 6, 8};
  HBITMAP copy = DupBitmap(canvas, &part);
  ASSERT_NE(copy, nullptr);
  BITMAP info{};
  GetObject(copy, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 4);
  EXPECT_EQ(info.bmHeight, 5);
  EXPECT_EQ(DupBitmap(nullptr), nullptr);

  HBITMAP target = CreateCompatibleBitmap(screen, 20, 20);
  SelectObject(dc, target);
  PatBlt(dc, 0, 0, 20, 20, WHITENESS);
  DrawBitmapAt(dc, copy, 10, 10);
  EXPECT_EQ(GetPixel(dc, 11, 11), RGB(10, 20, 30));
  PatBlt(dc, 0, 0, 20, 20, BLACKNESS);
  DrawBitmapInverted(dc, copy, 0, 0);
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(10, 20, 30));
  DrawBitmapInverted(dc, copy, 0, 0);
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 0, 0));
  GdiMoveTo(dc, 7, 8);
  POINT at;
  GetCurrentPositionEx(dc, &at);
  EXPECT_EQ(at.x, 7);

  SelectObject(dc, oldCanvas);
  DeleteObject(copy);
  DeleteObject(canvas);
  DeleteObject(target);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

}  // namespace
