// The class-library shapes: accelerator tables and their translation, the
// dialog navigation of a message loop, the application's loop with its
// hooks, and the single-document template with its frame and view.
#include <gtest/gtest.h>

#include <vector>

#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogNavigation.h"
#include "platform/framework/Document.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/SingleDocTemplate.h"
#include "platform/framework/View.h"
#include "platform/framework/WinApp.h"
#include "platform/windows/Accelerators.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/PlatformApp.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"

namespace {

// A frame that records the commands it receives.
class RecordingFrame : public CFrameWnd {
 public:
  std::vector<WPARAM> commands;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_COMMAND) commands.push_back(wParam);
    return CFrameWnd::WindowProc(msg, wParam, lParam);
  }
};

class RecordingView : public CView {
 public:
  int initialUpdates = 0;
  void OnInitialUpdate() override { ++initialUpdates; }
};

MSG Key(HWND hwnd, UINT message, WPARAM key) {
  MSG msg{};
  msg.hwnd = hwnd;
  msg.message = message;
  msg.wParam = key;
  return msg;
}

// Posts a key message and takes it from the queue, so that the key state
// follows it.
void Press(HWND hwnd, UINT message, int key) {
  PostMessage(hwnd, message, static_cast<WPARAM>(key), 0);
  MSG msg{};
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == message && msg.wParam == static_cast<WPARAM>(key)) break;
  }
}

TEST(AcceleratorTest, EntriesMatchTheirKeyAndModifiers) {
  RecordingFrame frame;
  ASSERT_TRUE(frame.LoadFrame(51, "Frame"));
  HWND hwnd = frame.GetSafeHwnd();
  const ACCEL entries[] = {
      {FVIRTKEY, VK_DELETE, 100},
      {FVIRTKEY | FCONTROL, 'S', 101},
      {0, 'a', 102},
  };
  HACCEL table = CreateAcceleratorTable(entries, 3);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(CopyAcceleratorTable(table, nullptr, 0), 3);

  struct Case {
    const char* name;
    UINT message;
    WPARAM key;
    bool control;
    int command;  // 0: not translated
  } cases[] = {
      {"plain virtual key", WM_KEYDOWN, VK_DELETE, false, 100},
      {"key up is no accelerator", WM_KEYUP, VK_DELETE, false, 0},
      {"control missing", WM_KEYDOWN, 'S', false, 0},
      {"control down", WM_KEYDOWN, 'S', true, 101},
      {"extra modifier refuses the plain entry", WM_KEYDOWN, VK_DELETE, true, 0},
      {"character entry", WM_CHAR, 'a', false, 102},
      {"character differs", WM_CHAR, 'b', false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame.commands.clear();
    if (c.control) Press(hwnd, WM_KEYDOWN, VK_CONTROL);
    MSG msg = Key(hwnd, c.message, c.key);
    EXPECT_EQ(TranslateAccelerator(hwnd, table, &msg) != 0, c.command != 0);
    if (c.control) Press(hwnd, WM_KEYUP, VK_CONTROL);
    if (c.command) {
      ASSERT_EQ(frame.commands.size(), 1u);
      EXPECT_EQ(frame.commands[0], MAKEWPARAM(static_cast<WORD>(c.command), 1));
    } else {
      EXPECT_TRUE(frame.commands.empty());
    }
  }
  EXPECT_TRUE(DestroyAcceleratorTable(table));
  MSG msg = Key(hwnd, WM_KEYDOWN, VK_DELETE);
  EXPECT_FALSE(TranslateAccelerator(hwnd, table, &msg));  // a destroyed table takes nothing
  EXPECT_EQ(CreateAcceleratorTable(entries, 0), nullptr);
}

INT_PTR PlainDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(dialog, LOWORD(wParam));
    SetWindowLongPtr(dialog, DWLP_USER, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

TEST(DialogNavigationTest, TakesOnlyMessagesOfItsDialog) {
  HWND dialog = CreateDialogParam(nullptr, "SETTING", nullptr, &PlainDialogProc, 0);
  ASSERT_NE(dialog, nullptr);
  RecordingFrame frame;
  ASSERT_TRUE(frame.LoadFrame(51));

  MSG other = Key(frame.GetSafeHwnd(), WM_KEYDOWN, 'A');
  EXPECT_FALSE(IsDialogMessage(dialog, &other));
  EXPECT_FALSE(IsDialogMessage(nullptr, &other));

  MSG escape = Key(GetDlgItem(dialog, 1007), WM_KEYDOWN, VK_ESCAPE);
  EXPECT_TRUE(IsDialogMessage(dialog, &escape));
  EXPECT_EQ(GetWindowLongPtr(dialog, DWLP_USER), IDCANCEL);

  DestroyWindow(dialog);
  // A handle the dialog left behind takes nothing.
  MSG stale = Key(dialog, WM_KEYDOWN, VK_RETURN);
  EXPECT_FALSE(IsDialogMessage(dialog, &stale));
}

// An application whose hooks record what the loop does. Its second idle
// pass posts a message; the first pass after that message asks to quit.
class LoopApp : public CWinApp {
 public:
  std::vector<long> idleCounts;
  int preTranslated = 0;
  int exits = 0;

  bool OnIdle(long count) override {
    idleCounts.push_back(count);
    if (count == 1 && preTranslated == 0) PostMessage(nullptr, WM_APP + 7, 0, 0);
    if (preTranslated == 1) PostQuitMessage(5);
    return CWinApp::OnIdle(count);
  }
  bool PreTranslateMessage(MSG* msg) override {
    if (msg->message == WM_APP + 7) {
      ++preTranslated;
      return true;
    }
    return CWinApp::PreTranslateMessage(msg);
  }
  int ExitInstance() override {
    ++exits;
    return CWinApp::ExitInstance();
  }
};

TEST(WinAppTest, LoopRunsIdlePassesAndPreTranslationUntilQuit) {
  LoopApp app;
  EXPECT_EQ(AfxGetApp(), &app);
  EXPECT_EQ(app.Run(), 5);
  EXPECT_EQ(app.exits, 1);
  EXPECT_EQ(app.preTranslated, 1);
  // The base wants one more pass after the first: counts 0 and 1 run, then
  // idle work waits for an idle message, which starts it again at 0.
  EXPECT_EQ(app.idleCounts, (std::vector<long>{0, 1, 0}));

  MSG paint{};
  paint.message = WM_PAINT;
  EXPECT_FALSE(app.IsIdleMessage(&paint));
  MSG key = Key(nullptr, WM_KEYDOWN, 'A');
  EXPECT_TRUE(app.IsIdleMessage(&key));
}

TEST(WinAppTest, FailedInstanceStillExits) {
  class Failing : public LoopApp {
   public:
    bool InitInstance() override { return false; }
  } app;
  EXPECT_EQ(AfxWinMain(app), 1);
  EXPECT_EQ(app.exits, 1);
}

TEST(SingleDocTemplateTest, MakesDocumentFrameAndView) {
  RecordingView* made = nullptr;
  CSingleDocTemplate docTemplate(
      51, [] { return new CDocument(); }, [] { return new RecordingFrame(); },
      [&made] { return made = new RecordingView(); });
  CDocument* document = docTemplate.CreateNewDocument();
  ASSERT_NE(document, nullptr);
  std::unique_ptr<CFrameWnd> frame(docTemplate.CreateNewFrame(document, nullptr));
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(frame->GetActiveView(), made);
  EXPECT_EQ(made->GetDocument(), document);
  EXPECT_EQ(GetParent(made->GetSafeHwnd()), frame->GetSafeHwnd());
  EXPECT_EQ(CWnd::FromHandle(made->GetSafeHwnd()), made);
  docTemplate.InitialUpdateFrame(frame.get(), document);
  EXPECT_EQ(made->initialUpdates, 1);

  frame->SetTitle("Lumaform 7.1");
  char title[64];
  GetWindowText(frame->GetSafeHwnd(), title, sizeof title);
  EXPECT_STREQ(title, "Lumaform 7.1");

  HWND view = made->GetSafeHwnd();
  frame.reset();  // the window goes, and the view with it
  EXPECT_FALSE(IsWindow(view));
  EXPECT_EQ(CWnd::FromHandle(view), nullptr);
}

// The idle update titles the frame after its document: the document's
// name, "*" while it is modified, then the frame's own title.
TEST(SingleDocTemplateTest, TheIdleUpdateTitlesTheFrameAfterItsDocument) {
  CSingleDocTemplate docTemplate(
      51, [] { return new CDocument(); }, [] { return new RecordingFrame(); },
      [] { return new RecordingView(); });
  CDocument* document = docTemplate.CreateNewDocument();
  std::unique_ptr<CFrameWnd> frame(docTemplate.CreateNewFrame(document, nullptr));
  ASSERT_NE(frame, nullptr);
  frame->SetTitle("Lumaform 7.1");
  struct Case {
    const char* path;
    bool modified;
    const char* title;
  };
  const Case cases[] = {
      {"", false, "Untitled - Lumaform 7.1"},
      {"/signs/Shop front.lm", false, "Shop front.lm - Lumaform 7.1"},
      {"/signs/Shop front.lm", true, "Shop front.lm* - Lumaform 7.1"},
      {"C:\\signs\\Sample.lyt", false, "Sample.lyt - Lumaform 7.1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    document->SetPathName(c.path);
    document->SetModifiedFlag(c.modified);
    SendMessage(frame->GetSafeHwnd(), WM_IDLEUPDATECMDUI, TRUE, 0);
    char title[128];
    GetWindowText(frame->GetSafeHwnd(), title, sizeof title);
    EXPECT_STREQ(title, c.title);
  }
}

// A click in a view takes the keyboard focus from a window elsewhere in
// the frame (a bar's box), as a sign maker expects after typing a value:
// the next shortcut reaches the view. A click keeps the focus where it is
// when it is on the view already.
TEST(SingleDocTemplateTest, AClickInTheViewTakesTheFocus) {
  RecordingView* made = nullptr;
  CSingleDocTemplate docTemplate(
      51, [] { return new CDocument(); }, [] { return new RecordingFrame(); },
      [&made] { return made = new RecordingView(); });
  CDocument* document = docTemplate.CreateNewDocument();
  std::unique_ptr<CFrameWnd> frame(docTemplate.CreateNewFrame(document, nullptr));
  ASSERT_NE(made, nullptr);
  HWND frameWnd = frame->GetSafeHwnd();
  CWnd boxWnd;
  ASSERT_TRUE(boxWnd.CreateEx(0, "", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, frameWnd, 7));
  HWND box = boxWnd.GetSafeHwnd();
  SetFocus(box);
  ASSERT_EQ(GetFocus(), box);
  const LPARAM where = MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN);
  HWND view = made->GetSafeHwnd();
  const LRESULT answer =
      SendMessage(view, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(frameWnd), where);
  EXPECT_EQ(answer, MA_ACTIVATE);
  EXPECT_EQ(GetFocus(), view);
  SendMessage(view, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(frameWnd), where);
  EXPECT_EQ(GetFocus(), view);
}

}  // namespace
