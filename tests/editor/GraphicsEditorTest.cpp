#include "editor/BasePartEditor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/BottomProgress.h"
#include "services/settings/AppProfile.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/Registry.h"
#include "core/files/DataFiles.h"
#include "document/xmllayout/BitmapCompanionFile.h"
#include "editor/modes/EditorMode.h"
#include "editor/view/LayoutWindowProc.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/files/RegistryFile.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/WindowDC.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/ScrollBars.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"
#include "platform/windows/WindowPosition.h"
#include "tests/app/UserFoldersForTest.h"
#include "ui/BottomProgressBar.h"
#include "ui/ProgramProgressSink.h"
#include "ui/controls/InfoBarCtrl.h"
#include "ui/RulerWindow.h"
#include "core/DrawingHelpers.h"
#include "tests/ui/UiTestSupport.h"

namespace {

// An editor that refits its view on every redraw, as the layout editor's
// redraw does, and counts the redraws.
class TestEditor : public CGraphicsEditor {
 public:
  void DBUpdate(UINT, const RECT*) override {
    ++redraws;
    RecalcView();
  }
  bool QueryHistoryState() override { return saved; }
  int redraws = 0;
  bool saved = false;
};

std::vector<std::pair<HWND, UINT>>& HostMessages() {
  static std::vector<std::pair<HWND, UINT>> log;
  return log;
}

// The host window stands for the main view: it hands its messages to the
// editor's procedure and does the default handling when the editor answers
// 100.
LRESULT HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  HostMessages().push_back({hwnd, msg});
  CGraphicsEditor* editor = CGraphicsEditor::GetCurrentEditor();
  if (editor && msg != WM_NCCREATE && msg != WM_CREATE) {
    LRESULT r = editor->CallWindowProcedure(hwnd, msg, wParam, lParam);
    if (r != kNotHandledByEditor) return r;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

const char* HostClass() {
  static bool registered = false;
  if (!registered) {
    WNDCLASS wc{};
    wc.lpfnWndProc = HostProc;
    wc.lpszClassName = "EditorTestHost";
    registered = RegisterClass(&wc) != 0;
  }
  return "EditorTestHost";
}

class GraphicsEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEditorWindowStateForTest();
    HostMessages().clear();
    host_ = CreateWindowEx(0, HostClass(), "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1012,
                           412, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(host_, nullptr);
    SetEditorHostWindow(host_);
  }
  void TearDown() override {
    editor_.reset();
    SetEditorHostWindow(nullptr);
    DestroyWindow(host_);
    MSG m;
    for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) {
    }
  }

  // An editor with a page in the host, its work window made and sized.
  TestEditor& MakeEditor(float width, float height) {
    editor_ = std::make_unique<TestEditor>();
    editor_->m_PageWidth = width;
    editor_->m_PageHeight = height;
    EXPECT_TRUE(editor_->CreateWorkWindow(kWorkspaceClassName));
    editor_->m_pWndProc = &CGraphicsEditor::DefaultWindowProc;
    SendMessage(host_, WM_SIZE, 0, 0);
    return *editor_;
  }

  HWND host_ = nullptr;
  std::unique_ptr<TestEditor> editor_;
};

FRECT Rect(float l, float b, float r, float t) {
  FRECT f;
  f.InitLBRT(l, b, r, t);
  return f;
}

void ExpectNear(const FRECT& a, const FRECT& b) {
  EXPECT_NEAR(a.left, b.left, 1e-5);
  EXPECT_NEAR(a.right, b.right, 1e-5);
  EXPECT_NEAR(a.top, b.top, 1e-5);
  EXPECT_NEAR(a.bottom, b.bottom, 1e-5);
}

}  // namespace

TEST_F(GraphicsEditorTest, RecalcViewCentresThePageInTheFreeArea) {
  struct Case {
    const char* what;
    int hostWidth, hostHeight;
    RECT margins;
    float pageWidth, pageHeight;
    LONG left, top;
    DWORD width, height;
    bool fitted;
  };
  const Case cases[] = {
      // The free area is 1006 x 406: the aspect 0.5 is not below 406 / 1006.
      {"10 x 5", 1012, 412, {0, 0, 0, 0}, 10, 5, 103, 6, 807, 401, true},
      {"10 x 5 with margins", 1042, 442, {20, 30, 10, 0}, 10, 5, 123, 36, 807, 401, true},
      {"tall page", 1012, 412, {0, 0, 0, 0}, 5, 10, 407, 6, 198, 401, true},
      {"wide strip", 1012, 412, {0, 0, 0, 0}, 100, 1, 6, 204, 1001, 5, true},
      {"no page", 1012, 412, {0, 0, 0, 0}, 0, 5, 0, 0, 0, 0, false},
      {"host too small", 8, 8, {0, 0, 0, 0}, 10, 5, 4, 4, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MoveWindow(host_, 0, 0, c.hostWidth, c.hostHeight, FALSE);
    TestEditor editor;
    editor.m_Margins = c.margins;
    editor.m_PageWidth = c.pageWidth;
    editor.m_PageHeight = c.pageHeight;
    bool changed = editor.RecalcView();
    EXPECT_EQ(changed, c.fitted);
    EXPECT_EQ(editor.m_DevWidth, c.width);
    EXPECT_EQ(editor.m_DevHeight, c.height);
    if (c.fitted) {
      EXPECT_EQ(editor.m_DevLeft, c.left);
      EXPECT_EQ(editor.m_DevTop, c.top);
    }
  }
}

TEST_F(GraphicsEditorTest, TheWorkWindowShowsInTheHostAtTheFittedSize) {
  TestEditor& editor = MakeEditor(10, 5);
  HWND work = editor.GetWorkWindow();
  ASSERT_NE(work, nullptr);
  EXPECT_EQ(GetParent(work), host_);
  EXPECT_TRUE(IsWindowVisible(work));
  char cls[32] = {};
  GetClassName(work, cls, sizeof cls);
  EXPECT_STREQ(cls, "kvworkspace");
  WNDCLASS wc{};
  ASSERT_TRUE(GetClassInfo(nullptr, "kvworkspace", &wc));
  EXPECT_EQ(wc.style & (CS_OWNDC | CS_DBLCLKS), CS_OWNDC | CS_DBLCLKS);
  RECT client{};
  GetClientRect(work, &client);
  EXPECT_EQ(client.right, 1012);
  EXPECT_EQ(client.bottom, 412);
  EXPECT_EQ(editor.m_DevWidth, 807u);
  EXPECT_EQ(editor.m_DevLeft, 103);

  // The kept device context draws into the window's picture outside any
  // paint message.
  EXPECT_EQ(GetDC(work), editor.m_hDC);
  HGDIOBJ old = SelectObject(editor.m_hDC, GetStockObject(BLACK_BRUSH));
  editor.PatBltSquare(FPOINT(5, 2.5f), 6, PATCOPY, true);
  SelectObject(editor.m_hDC, old);
  POINT centre = editor.RealToWindow(FPOINT(5, 2.5f));
  EXPECT_EQ(GetPixel(editor.m_hDC, centre.x, centre.y), RGB(0, 0, 0));
}

TEST_F(GraphicsEditorTest, SetViewKeepsEachViewOnceAndZoomOutGoesBack) {
  TestEditor& editor = MakeEditor(10, 5);
  const FRECT zoomed = Rect(2, 1, 6, 3);
  editor.SetView(zoomed);
  editor.SetView(zoomed);
  EXPECT_EQ(editor.GetZoomHistory().GetCount(), 1);
  EXPECT_TRUE(editor.GetViewRect() == zoomed);
  editor.ZoomOut(false, false);
  // Back to the whole page, with the world following.
  EXPECT_TRUE(editor.GetViewRect() == Rect(0, 0, 10, 5));
  EXPECT_TRUE(editor.GetWorld() == Rect(0, 0, 10, 5));
  EXPECT_TRUE(editor.GetZoomHistory().IsEmpty());

  // With nothing to go back to and a fixed layout size, nothing changes,
  // but the redraw still comes.
  editor.SetView(zoomed);
  editor.ZoomOut(false, false);
  int redraws = editor.redraws;
  editor.ZoomOut(false, false);
  EXPECT_TRUE(editor.GetViewRect() == Rect(0, 0, 10, 5));
  EXPECT_EQ(editor.redraws, redraws + 1);
  // Forced, a set view grows by a twentieth of its width on every side.
  editor.SetView(zoomed);
  editor.ZoomOut(true, false);
  editor.m_View = zoomed;
  editor.ZoomOut(false, true);
  ExpectNear(editor.GetViewRect(), Rect(1.8f, 0.8f, 6.2f, 3.2f));

  editor.ZoomInByPct(0.25f);
  EXPECT_NEAR(editor.GetViewRect().Width(), 4.4f * 0.5f, 1e-4);
}

TEST_F(GraphicsEditorTest, TheWheelWidensTheViewAboutTheCursor) {
  TestEditor& editor = MakeEditor(10, 5);
  editor.SetView(Rect(2, 1, 6, 3));
  const POINT pixel{300, 150};
  const FPOINT before = editor.WindowToReal(pixel.x, pixel.y);
  POINT screen = pixel;
  ClientToScreen(editor.GetWorkWindow(), &screen);
  const float width = editor.GetViewRect().Width();
  // A turn toward the user: negative delta.
  LRESULT r = SendMessage(editor.GetWorkWindow(), WM_MOUSEWHEEL,
                          MAKEWPARAM(0, static_cast<WORD>(-120)),
                          MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
  EXPECT_EQ(r, 0);
  EXPECT_NEAR(editor.GetViewRect().Width(), width * 1.25f, 1e-4);
  const FPOINT after = editor.WindowToReal(pixel.x, pixel.y);
  const float pixelSize = editor.WindowToRealLength(1);
  EXPECT_NEAR(after.x, before.x, pixelSize);
  EXPECT_NEAR(after.y, before.y, pixelSize);
  // The wheel keeps no history entry.
  EXPECT_EQ(editor.GetZoomHistory().GetCount(), 1);
}

TEST_F(GraphicsEditorTest, ScrollingStopsAtThePageEdges) {
  TestEditor& editor = MakeEditor(10, 5);
  struct Case {
    const char* what;
    FRECT view;
    bool vertical;
    WORD code;
    SHORT pos;
    FRECT expected;
  };
  const Case cases[] = {
      {"line up at the page top", Rect(0, 2.5f, 5, 5), true, SB_LINEUP, 0, Rect(0, 2.5f, 5, 5)},
      {"line right at the right edge", Rect(5, 0, 10, 2.5f), false, SB_LINERIGHT, 0,
       Rect(5, 0, 10, 2.5f)},
      {"line down", Rect(0, 2.5f, 5, 5), true, SB_LINEDOWN, 0, Rect(0, 2.25f, 5, 4.75f)},
      {"page left", Rect(5, 0, 9, 2), false, SB_PAGELEFT, 0, Rect(2, 0, 6, 2)},
      {"thumb", Rect(5, 0, 9, 2), false, SB_THUMBPOSITION, 15, Rect(1.5f, 0, 5.5f, 2)},
      {"thumb vertical", Rect(0, 0, 4, 2), true, SB_THUMBPOSITION, 10, Rect(0, 2, 4, 4)},
      {"end scroll", Rect(5, 0, 9, 2), false, SB_ENDSCROLL, 0, Rect(5, 0, 9, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    editor.m_View = c.view;
    SendMessage(host_, c.vertical ? WM_VSCROLL : WM_HSCROLL,
                MAKEWPARAM(c.code, static_cast<WORD>(c.pos)), 0);
    ExpectNear(editor.GetViewRect(), c.expected);
  }
}

TEST_F(GraphicsEditorTest, ScrollRangesCountStepsPerUnit) {
  TestEditor& editor = MakeEditor(10, 5);
  struct Case {
    const char* what;
    float pageWidth, pageHeight;
    FRECT view;
    int hMax, vMax, hPos, vPos;
  };
  const Case cases[] = {
      {"whole page", 10, 5, FRECT(), 10, 10, 0, 0},
      {"zoomed", 10, 5, Rect(2, 1, 6, 3), 100, 50, 20, 20},
      {"narrow page", 0.05f, 3, Rect(0, 1, 0.05f, 2), 5, 300, 0, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    editor.m_PageWidth = c.pageWidth;
    editor.m_PageHeight = c.pageHeight;
    editor.m_View = c.view;
    editor.UpdateScrollBars(true);
    int minimum = -1, maximum = -1;
    ASSERT_TRUE(GetScrollRange(host_, SB_HORZ, &minimum, &maximum));
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, c.hMax);
    ASSERT_TRUE(GetScrollRange(host_, SB_VERT, &minimum, &maximum));
    EXPECT_EQ(maximum, c.vMax);
    EXPECT_EQ(GetScrollPos(host_, SB_HORZ), c.hPos);
    EXPECT_EQ(GetScrollPos(host_, SB_VERT), c.vPos);
  }
}

TEST_F(GraphicsEditorTest, HitPageEdgeFindsCornersFirstAndEdgesOnlyBesideThePage) {
  TestEditor& editor = MakeEditor(10, 5);
  struct Case {
    const char* what;
    FPOINT at;
    int kind;
  };
  // 5 pixels are about 0.062 inch at this zoom.
  const Case cases[] = {
      {"bottom-left corner, outside", FPOINT(-0.03f, -0.03f), kEdgeBottomLeft},
      {"top-left corner", FPOINT(0.02f, 4.98f), kEdgeTopLeft},
      {"bottom-right corner", FPOINT(10.02f, 0.02f), kEdgeBottomRight},
      {"top-right corner, outside", FPOINT(10.03f, 5.03f), kEdgeTopRight},
      {"right edge", FPOINT(9.98f, 2), kEdgeRight},
      {"top edge", FPOINT(5, 4.98f), kEdgeTop},
      {"bottom edge", FPOINT(5, 0.02f), kEdgeBottom},
      {"left edge", FPOINT(0.02f, 2.5f), kEdgeLeft},
      {"left edge, above the page", FPOINT(0.02f, 6), kEdgeNone},
      {"left edge, just outside the page", FPOINT(-0.02f, 2.5f), kEdgeNone},
      {"middle", FPOINT(5, 2.5f), kEdgeNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    POINT p = editor.RealToWindow(c.at);
    int stored = -1;
    EXPECT_EQ(editor.HitPageEdge(p.x, p.y, 5, &stored), c.kind);
    EXPECT_EQ(stored, c.kind);
  }
}

TEST_F(GraphicsEditorTest, HintsShowOnceUnlessNegatedAndWaitForAHold) {
  TestEditor& editor = MakeEditor(10, 5);
  CInfoBarCtrl& bar = CInfoBarCtrl::Get();
  EXPECT_EQ(editor.ShowHint(7020), 1);
  EXPECT_EQ(bar.GetAreaText(bar.GetCurrentArea()), "Save current changes to %s ?");
  bar.SetText("");
  EXPECT_EQ(editor.ShowHint(7020), 0);
  EXPECT_EQ(bar.GetAreaText(bar.GetCurrentArea()), "");
  EXPECT_EQ(editor.ShowHint(-7020), 1);
  EXPECT_EQ(editor.ShowHint(-7020), 1);
  EXPECT_EQ(editor.ShowHint(0), 0);
  // Only the first line of a text is shown.
  EXPECT_EQ(editor.ShowHint(7433), 1);
  EXPECT_EQ(bar.GetAreaText(bar.GetCurrentArea()),
            "The registry settings have been cleared. You must restart the program to "
            "complete the process. ");

  editor.HoldHint(60000);
  EXPECT_EQ(editor.ShowHint(105), 0);
  EXPECT_NE(bar.GetAreaText(bar.GetCurrentArea()), "Untitled");
  editor.HoldHint(0);
  EXPECT_EQ(editor.ShowHint(105), 1);
  EXPECT_EQ(bar.GetAreaText(bar.GetCurrentArea()), "Untitled");
}

TEST_F(GraphicsEditorTest, AHostMessageTheEditorLeavesAloneAnswers100) {
  TestEditor& editor = MakeEditor(10, 5);
  // The default procedure leaves the host's text alone: 100 tells the view
  // to do its own handling, which here sets the text.
  EXPECT_EQ(CGraphicsEditor::DefaultWindowProc(&editor, host_, WM_SETTEXT, 0,
                                               reinterpret_cast<LPARAM>("Changed")),
            kNotHandledByEditor);
  char text[32] = {};
  GetWindowText(host_, text, sizeof text);
  EXPECT_STREQ(text, "Host");
  // Through the host, the message is not lost.
  SetWindowText(host_, "Layout 1.lyt");
  GetWindowText(host_, text, sizeof text);
  EXPECT_STREQ(text, "Layout 1.lyt");
  EXPECT_EQ(editor.GetLayoutName(), "Layout 1.lyt");
  // Another window gets the system's default handling.
  HWND other = CreateWindowEx(0, HostClass(), "Other", 0, 0, 0, 10, 10, nullptr, nullptr,
                              nullptr, nullptr);
  CGraphicsEditor::DefaultWindowProc(&editor, other, WM_SETTEXT, 0,
                                     reinterpret_cast<LPARAM>("Changed"));
  GetWindowText(other, text, sizeof text);
  EXPECT_STREQ(text, "Changed");
  DestroyWindow(other);
  // An unknown command is reported as not handled.
  EXPECT_EQ(CGraphicsEditor::DefaultWindowProc(&editor, host_, WM_COMMAND, 31147, 0), 1);
  EXPECT_EQ(GetLastEditorSeen(), &editor);
  SetWindowText(host_, "");
  EXPECT_EQ(editor.GetLayoutName(), "(Untitled)");
}

TEST_F(GraphicsEditorTest, QuerySaveAsksUnlessSaved) {
  TestEditor& editor = MakeEditor(10, 5);
  MessageBoxScript::Enable();
  MessageBoxScript::Clear();
  editor.saved = true;
  EXPECT_TRUE(editor.QuerySave());
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  editor.saved = false;
  SetWindowText(host_, "Sign.lyt");
  MessageBoxScript::Push(IDNO);
  EXPECT_TRUE(editor.QuerySave());
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, "Save current changes to Sign.lyt ?");
  MessageBoxScript::Push(IDCANCEL);
  EXPECT_FALSE(editor.QuerySave());
  // Yes saves through the command window; the answer is whether that took.
  MessageBoxScript::Push(IDYES);
  HostMessages().clear();
  EXPECT_FALSE(editor.QuerySave());
  bool saveSent = false;
  for (auto& [window, msg] : HostMessages()) saveSent |= window == host_ && msg == WM_COMMAND;
  EXPECT_TRUE(saveSent);
  MessageBoxScript::Clear();
}

// The program writes its settings under its own branch, named by the
// edition and the language ("Lumaform 7ZUMAL "): clearing the registry
// clears that branch too, not only the one named by the product title.
TEST_F(GraphicsEditorTest, ClearingTheRegistryClearsTheProgramsOwnBranch) {
  UserFoldersForTest folders;
  TestEditor& editor = MakeEditor(10, 5);
  SetAppRegistryBranch("Orvanta", "Lumaform 7ZUMAL ");
  CRegistry registry(HKEY_CURRENT_USER);
  ASSERT_TRUE(registry.WriteString(AppRegistryBranch() + "\\Settings", "Globals.KestrovaPath", "x"));
  ASSERT_TRUE(registry.WriteString("Software\\Orvanta\\Other", "b", "2"));
  MessageBoxScript::Enable();
  MessageBoxScript::Clear();
  MessageBoxScript::Push(IDNO);
  const int savedFlag = SettingsCleared;

  EXPECT_EQ(CGraphicsEditor::DefaultWindowProc(&editor, host_, WM_COMMAND, 23673, 0), 0);
  EXPECT_FALSE(RegistryFileKeyExists("HKEY_CURRENT_USER", "Software\\Orvanta\\Lumaform 7ZUMAL "));
  EXPECT_TRUE(RegistryFileKeyExists("HKEY_CURRENT_USER", "Software\\Orvanta\\Other"));
  SetAppRegistryBranch("Orvanta", "Lumaform 7");
  SettingsCleared = savedFlag;
  MessageBoxScript::Clear();
}

TEST_F(GraphicsEditorTest, ClearingTheRegistryAlsoKeepsTheSettingsFromBeingSaved) {
  UserFoldersForTest folders;
  TestEditor& editor = MakeEditor(10, 5);
  CRegistry registry(HKEY_CURRENT_USER);
  ASSERT_TRUE(registry.WriteString("Software\\Orvanta\\Lumaform 7\\Settings", "a", "1"));
  ASSERT_TRUE(registry.WriteString("Software\\Orvanta\\Other", "b", "2"));
  const std::filesystem::path options = GetDataFilePath("Options.dat");
  std::filesystem::remove(options);
  MessageBoxScript::Enable();
  MessageBoxScript::Clear();
  MessageBoxScript::Push(IDNO);
  const int savedFlag = SettingsCleared;

  EXPECT_EQ(CGraphicsEditor::DefaultWindowProc(&editor, host_, WM_COMMAND, 23673, 0), 0);
  EXPECT_FALSE(RegistryFileKeyExists("HKEY_CURRENT_USER", "Software\\Orvanta\\Lumaform 7"));
  EXPECT_TRUE(RegistryFileKeyExists("HKEY_CURRENT_USER", "Software\\Orvanta\\Other"));
  EXPECT_EQ(SettingsCleared, 1);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text.rfind("The registry settings have been cleared.", 0),
            0u);
  // The exit's save writes nothing back.
  EXPECT_TRUE(SaveGlobals());
  EXPECT_FALSE(std::filesystem::exists(options));
  SettingsCleared = savedFlag;
  MessageBoxScript::Clear();
}

TEST_F(GraphicsEditorTest, TheDiagnosticCommandTogglesTheBitmapCompanionMode) {
  TestEditor& editor = MakeEditor(10, 5);
  MessageBoxScript::Enable();
  MessageBoxScript::Clear();
  ASSERT_FALSE(GetBitmapCompanionMode());
  for (bool on : {true, false}) {
    EXPECT_EQ(CGraphicsEditor::DefaultWindowProc(&editor, host_, WM_COMMAND, 23257, 0), 0);
    EXPECT_EQ(GetBitmapCompanionMode(), on);
  }
  ASSERT_EQ(MessageBoxScript::Shown().size(), 2u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, "Bitmap companion file mode Enabled");
  EXPECT_EQ(MessageBoxScript::Shown()[1].text, "Bitmap companion file mode Disabled");
  MessageBoxScript::Clear();
}

TEST_F(GraphicsEditorTest, ProgressWithoutABar) {
  InstallProgramProgress();  // the meters show themselves in the program's strips
  TestEditor& editor = MakeEditor(10, 5);
  // Without an info bar window the meter exists but shows no control.
  EXPECT_EQ(editor.BeginProgress(0, "Working", 40), nullptr);
  ASSERT_NE(editor.GetProgress(), nullptr);
  editor.SetProgressPos(12);
  EXPECT_EQ(editor.GetProgress()->GetPos2(), 12);
  editor.ShowProgressText("%d of %d", 1, 2);
  editor.EndProgress();
  EXPECT_EQ(editor.GetProgress(), nullptr);
  // A meter still open goes with its editor.
  editor.BeginProgress(1, "Again", 0);
  EXPECT_EQ(CBottomProgressBar::GetLiveCount(), 1);
  editor_.reset();
  EXPECT_EQ(CBottomProgressBar::GetLiveCount(), 0);
}

// A zoom to a view of another shape fits the page's place in the window
// anew: the rulers are laid along that place, not the one before the
// zoom (after Zoom Object on a round letter they read the letter's width
// over the whole window, about twice too wide).
TEST_F(GraphicsEditorTest, TheRulersFollowTheFittedPlaceOfAZoomedView) {
  ASSERT_NE(RegisterRulerClass(nullptr), 0);
  TestEditor& editor = MakeEditor(10, 5);
  editor.ToggleRulers();
  HWND vertical = GetVerticalRulerHwnd();
  HWND horizontal = GetHorizontalRulerHwnd();
  ASSERT_NE(horizontal, nullptr);
  // Whether a ruler already holds the place the editor's mapping gives
  // (the ruler answers 1 to a place it did not hold).
  auto rulersHoldTheMapping = [&] {
    const bool h =
        SendMessage(horizontal, kRulerSetOffset, static_cast<WPARAM>(editor.m_DevLeft - 1), 0) ==
            0 &&
        SendMessage(horizontal, kRulerSetSpan, static_cast<WPARAM>(editor.m_DevWidth), 0) == 0;
    const bool v = SendMessage(vertical, kRulerSetOffset,
                               static_cast<WPARAM>(editor.m_DevTop + editor.m_DevHeight - 1),
                               0) == 0 &&
                   SendMessage(vertical, kRulerSetSpan,
                               static_cast<WPARAM>(-static_cast<int>(editor.m_DevHeight)), 0) == 0;
    return h && v;
  };
  struct Step {
    const char* name;
    std::function<void()> zoom;
  };
  const Step steps[] = {
      {"a square view", [&] { editor.SetView(Rect(2, 1, 4, 3)); }},
      {"back to the page", [&] { editor.ZoomOut(true, false); }},
      {"a tall view", [&] { editor.SetView(Rect(1, 0, 2, 5)); }},
      {"the wheel", [&] { editor.WheelZoom(120, POINT{200, 100}); }},
      {"back to the page again", [&] { editor.ZoomOut(true, false); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.zoom();
    EXPECT_TRUE(rulersHoldTheMapping());
  }
}

TEST_F(GraphicsEditorTest, RulersToggleAlongTheWorkAreaAndMarkThePointer) {
  ASSERT_NE(RegisterRulerClass(nullptr), 0);
  TestEditor& editor = MakeEditor(10, 5);
  const int t = GetRulerThickness(false);
  const int top = editor.GetRulerTop(0);
  EXPECT_EQ(top, IsInfoBarShown() ? t : 0);
  EXPECT_FALSE(editor.HasRulerWindows());
  editor.ToggleRulers();
  HWND vertical = GetVerticalRulerHwnd();
  HWND horizontal = GetHorizontalRulerHwnd();
  ASSERT_NE(vertical, nullptr);
  ASSERT_NE(horizontal, nullptr);
  EXPECT_EQ(GetParent(vertical), host_);
  EXPECT_EQ(GetDlgCtrlID(vertical), kVerticalRulerId);
  EXPECT_EQ(GetDlgCtrlID(horizontal), kHorizontalRulerId);
  EXPECT_EQ(editor.m_Margins.left, t);
  EXPECT_EQ(editor.m_Margins.top, t + top);
  // The horizontal ruler runs along the top from the corner, the vertical
  // one down the left, and both take the view's range.
  RECT r{};
  GetWindowRect(horizontal, &r);
  POINT corner{r.left, r.top};
  ScreenToClient(host_, &corner);
  EXPECT_EQ(corner.x, t);
  EXPECT_EQ(corner.y, top);
  EXPECT_EQ(r.right - r.left, 1012 - t);
  EXPECT_EQ(r.bottom - r.top, t);
  EXPECT_TRUE(IsWindowVisible(vertical));
  EXPECT_FALSE(RulerNeedsUpdate(horizontal, editor.GetWorld().left, editor.GetWorld().right));
  EXPECT_FALSE(RulerNeedsUpdate(vertical, editor.GetWorld().bottom, editor.GetWorld().top));

  // The pointer over the layout: each ruler marks its coordinate.
  ScopedDisplayUnits inches(kUnitsInches);
  const POINT at = editor.RealToWindow(FPOINT(4, 2));
  editor.ShowRulerMarkers(editor.GetWorkWindow(), MAKELPARAM(at.x, at.y));
  EXPECT_NEAR(GetRulerMarker(horizontal), 4, 0.05);
  EXPECT_NEAR(GetRulerMarker(vertical), 2, 0.05);
  // Another window's point is not the editor's.
  editor.ShowRulerMarkers(host_, MAKELPARAM(0, 0));
  EXPECT_NEAR(GetRulerMarker(horizontal), 4, 0.05);

  editor.ToggleRulers();
  EXPECT_EQ(GetVerticalRulerHwnd(), nullptr);
  EXPECT_EQ(GetHorizontalRulerHwnd(), nullptr);
  EXPECT_FALSE(IsWindow(vertical));
  EXPECT_EQ(editor.m_Margins.left, 0);
}

TEST_F(GraphicsEditorTest, ABarTakingTheHostsTopKeepsTheLayoutInItsPlaceOnceTheUserWorks) {
  TestEditor& editor = MakeEditor(10, 5);
  editor.RecalcView();
  // The screen places of layout points over the view.
  const FPOINT points[] = {FPOINT(2, 4), FPOINT(5, 2.5f), FPOINT(8, 1)};
  auto onScreen = [&editor, this](const FPOINT& p) {
    RECT host{};
    GetWindowRect(host_, &host);
    const POINT w = editor.RealToWindow(p);
    return POINT{w.x + host.left, w.y + host.top};
  };
  // While the program starts, a bar that comes above the page shown whole
  // fits the page anew: it moves.
  const POINT first = onScreen(points[1]);
  MoveWindow(host_, 0, 30, 1012, 382, FALSE);
  editor.RecalcView();
  EXPECT_NE(onScreen(points[1]).y, first.y);
  MoveWindow(host_, 0, 0, 1012, 412, FALSE);
  editor.RecalcView();

  editor.NoteUserWorkedInView();
  std::vector<POINT> before;
  for (const FPOINT& p : points) before.push_back(onScreen(p));
  // A bar of 30 pixels shows above the view, then goes again.
  for (const int top : {30, 0}) {
    SCOPED_TRACE(top);
    MoveWindow(host_, 0, top, 1012, 412 - top, FALSE);
    editor.RecalcView();
    for (size_t i = 0; i < before.size(); ++i) {
      const POINT now = onScreen(points[i]);
      EXPECT_NEAR(now.x, before[i].x, 1);
      EXPECT_NEAR(now.y, before[i].y, 1);
    }
  }
  // A host that changes its size otherwise fits the same view anew.
  const FRECT world = editor.GetWorld();
  MoveWindow(host_, 0, 0, 1012, 812, FALSE);
  editor.RecalcView();
  ExpectNear(editor.GetWorld(), world);
}

TEST_F(GraphicsEditorTest, ABarTakingTheHostsTopRefitsTheViewWhileSomethingHoldsThePointer) {
  TestEditor& editor = MakeEditor(10, 5);
  editor.RecalcView();
  editor.NoteUserWorkedInView();
  CEditorMode mode;
  struct Holder {
    const char* name;
    std::function<void()> take;
    std::function<void()> release;
  };
  const Holder holders[] = {
      {"a window has the mouse", [this] { SetCapture(host_); }, [] { ReleaseCapture(); }},
      {"a mode runs", [&editor, &mode] { editor.SetMode(&mode); },
       [&editor] { editor.SetMode(nullptr); }},
  };
  for (const Holder& holder : holders) {
    SCOPED_TRACE(holder.name);
    const FRECT world = editor.GetWorld();
    holder.take();
    MoveWindow(host_, 0, 30, 1012, 382, FALSE);
    editor.RecalcView();
    holder.release();
    // The same world, fitted into the smaller free area: what the pointer
    // holds is placed by window pixels, which a kept view would shift.
    ExpectNear(editor.GetWorld(), world);
    MoveWindow(host_, 0, 0, 1012, 412, FALSE);
    editor.RecalcView();
  }
  // A bar's button that holds the mouse holds nothing of the layout: the
  // view is kept, so the world takes the new free area's shape.
  HWND button = CreateWindowEx(0, HostClass(), "Button", 0, 0, 0, 10, 10, nullptr, nullptr,
                               nullptr, nullptr);
  const FRECT world = editor.GetWorld();
  SetCapture(button);
  MoveWindow(host_, 0, 30, 1012, 382, FALSE);
  editor.RecalcView();
  ReleaseCapture();
  DestroyWindow(button);
  EXPECT_LT(editor.GetWorld().Height(), world.Height() * 0.95f);
}
