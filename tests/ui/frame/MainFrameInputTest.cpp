// The layout tool on the sample layout in the main frame, driven as a user
// would: Qt Test's mouse and key events on the work window's own widget,
// through the input translation, the application's pre-translation with its
// accelerator tables and the frame's command routing. Click, drag, arrow
// keys, Delete, Undo and Redo, Shift-click.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/KV_MFC_App.h"
#include "services/resources/ResourceCursors.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "editor/tools/PartEditTool.h"
#include "editor/modes/TextPlacerMode.h"
#include "editor/tools/TextEditTool.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/files/Archive.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/WindowDC.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/MenuScript.h"
#include "platform/windows/MessageQueue.h"
#include "tests/support/ScriptedInput.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestPaths.h"
#include "platform/windows/Window.h"
#include "services/settings/GlobalSettings.h"
#include "platform/windows/WindowInternals.h"
#include "ui/frame/MainFrame.h"

namespace fs = std::filesystem;

namespace {

const std::string& SamplePath() {
  static const std::string path = FixturesFolder() + "/../../data/samples/sample.lyt";
  return path;
}

std::string StoredRecord(CGraphic* part) {
  CArchive ar(CArchive::store);
  part->Serialize7(ar, true);
  return std::string(reinterpret_cast<const char*>(ar.Bytes().data()), ar.Bytes().size());
}

class MainFrameInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(std::getenv("LUMAFORM_DATA")) /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(root_);
    fs::create_directories(root_ / "runtime");
    setenv("XDG_RUNTIME_DIR", (root_ / "runtime").c_str(), 1);
    fs::permissions(root_ / "runtime", fs::perms::owner_all);
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    MenuScript::Clear();
    InputReset();
    // As the application's start-up does.
    InstallPartEditTool();

    frame_ = std::make_unique<CMainFrame>();
    ASSERT_TRUE(frame_->LoadFrame(kMainMenuId));
    view_ = new CLayoutView();
    ASSERT_TRUE(view_->Create(frame_->GetSafeHwnd(), AFX_IDW_PANE_FIRST));
    frame_->SetActiveView(view_);
    frame_->RecalcLayout();
    frame_->ActivateFrame(SW_SHOW);
    app_.m_pMainWnd = frame_.get();
    app_.Init2();
    app_.LayoutEditor = &Editor();
    view_->OnInitialUpdate();
    frame_->RecalcLayout();
    ASSERT_EQ(SendMessage(view_->GetSafeHwnd(), kMsgLoadLayout, 0,
                          reinterpret_cast<LPARAM>(SamplePath().c_str())),
              1);
    Pump();
    work_ = Editor().GetWorkWindow();
    widget_ = ScriptedInputWidget(work_);
    ASSERT_NE(widget_, nullptr);
  }
  void TearDown() override {
    if (frame_ && frame_->GetSafeHwnd()) MenuScript::CloseBarMenus(frame_->GetSafeHwnd());
    app_.LayoutEditor = nullptr;
    app_.m_pMainWnd = nullptr;
    frame_.reset();
    Pump();
    CurrentSettingsStore = saved_;
    MessageBoxScript::Clear();
    InputReset();
  }

  CLayoutEditor& Editor() { return view_->GetEditor(); }

  // The program's message loop: pre-translation (the tool's and the
  // editable accelerator tables), then translation and dispatch.
  void Pump() {
    MSG m;
    for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) {
      if (app_.PreTranslateMessage(&m)) continue;
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
  }

  // The widget pixel of a layout point, through the editor's mapping.
  QPoint At(const FPOINT& p) { return ScriptedInputPoint(work_, Editor().RealToWindow(p)); }
  // A point inside the letter's left stem, away from the frame handles
  // (which scale the selected letter): 15 % of its width in from the left,
  // 30 % of its height up.
  FPOINT InLetter(CGraphic* letter) {
    const FRECT b = letter->GetRWBounds(0);
    return FPOINT(b.left + b.Width() * 0.15f, b.bottom + b.Height() * 0.3f);
  }

  // A click with the modifier keys held as a user holds them: pressed
  // before the button and let go after it.
  void Click(QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    if (mods & Qt::ShiftModifier) QTest::keyPress(widget_, Qt::Key_Shift, mods);
    QTest::mousePress(widget_, Qt::LeftButton, mods, p);
    Pump();
    QTest::mouseRelease(widget_, Qt::LeftButton, mods, p);
    if (mods & Qt::ShiftModifier) QTest::keyRelease(widget_, Qt::Key_Shift);
    Pump();
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(widget_, key, mods);
    Pump();
  }

  CGraphic* Letter(int index) {
    void* position = nullptr;
    CGraphic* g = nullptr;
    for (int i = 0; i <= index; ++i) g = Editor().GetNextGraphic(position);
    return g;
  }
  std::string LastStepName() {
    CActionHistory* history = Editor().m_pHistory;
    if (!history || history->GetPosition() == 0) return "";
    CAction* a = history->GetAt(history->GetPosition() - 1);
    return a ? a->GetName() : "";
  }
  COLORREF Pixel(QPoint widgetPoint) {
    HDC dc = GetDC(work_);
    const QPoint origin = ScriptedInputPoint(work_, POINT{0, 0});
    const COLORREF c = GetPixel(dc, widgetPoint.x() - origin.x(), widgetPoint.y() - origin.y());
    ReleaseDC(work_, dc);
    return c;
  }

  fs::path root_;
  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  CKV_MFC_App app_;
  std::unique_ptr<CMainFrame> frame_;
  CLayoutView* view_ = nullptr;  // the frame's
  HWND work_ = nullptr;
  QWidget* widget_ = nullptr;
};

TEST_F(MainFrameInputTest, ClickDragUndoRedoNudgeAndDeleteOnTheSample) {
  ASSERT_NE(Editor().GetTool(), nullptr) << "the load leaves the layout tool current";
  CGraphic* letter = Letter(0);
  ASSERT_NE(letter, nullptr);
  // The upper-middle handle lies over the page, clear of the letter's stem.
  FPOINT frame[8];
  letter->GetFramePoints(frame);
  const QPoint handle = At(frame[3]);
  const COLORREF pageColour = Pixel(handle);

  // A click selects the letter and shows its handles.
  const QPoint press = At(InLetter(letter));
  Click(press);
  ASSERT_EQ(Editor().GetCurrentObject(), letter);

  EXPECT_NE(Pixel(handle), pageColour);

  // A drag of 40 pixels right and 20 down, leaving the widget on the way:
  // the capture holds, the letter moves by the mapped distance in one step.
  const std::string before = StoredRecord(letter);
  const FPOINT origin = letter->Org;
  const QPoint to = press + QPoint(40, 20);
  const QPoint band = ScriptedInputPoint(work_, POINT{0, 0});
  const FPOINT shift = Editor().WindowToReal(to.x(), to.y() - band.y()) -
                       Editor().WindowToReal(press.x(), press.y() - band.y());
  const FPOINT moved(origin.x + shift.x, origin.y + shift.y);
  QTest::mousePress(widget_, Qt::LeftButton, Qt::NoModifier, press);
  Pump();
  QTest::mouseMove(widget_, press + QPoint(10, 5));
  Pump();
  QTest::mouseMove(widget_, QPoint(widget_->width() + 30, -40));
  Pump();
  EXPECT_EQ(GetCapture(), work_);
  QTest::mouseMove(widget_, to);
  Pump();
  QTest::mouseRelease(widget_, Qt::LeftButton, Qt::NoModifier, to);
  Pump();
  EXPECT_NEAR(letter->Org.x, moved.x, 1e-4);
  EXPECT_NEAR(letter->Org.y, moved.y, 1e-4);
  EXPECT_EQ(LastStepName(), std::string("Move '") + letter->Name + "'");
  EXPECT_EQ(GetCapture(), nullptr);

  // Ctrl+Z takes the move back byte for byte; Ctrl+Y makes it again.
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(StoredRecord(letter), before);
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_NEAR(letter->Org.x, moved.x, 1e-4);
  EXPECT_NEAR(letter->Org.y, moved.y, 1e-4);

  // The arrow keys nudge by five pixels, with Shift by 25.
  const float pixel = Editor().WindowToRealLength(1.0f);
  Key(Qt::Key_Right);
  EXPECT_NEAR(letter->Org.x, moved.x + 5 * pixel, 1e-4);
  Key(Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_NEAR(letter->Org.y, moved.y + 25 * pixel, 1e-4);
  EXPECT_EQ(LastStepName(), "Nudge");

  // Delete removes it; Undo brings it back.
  const int count = Editor().GetGraphicCount();
  Key(Qt::Key_Delete);
  EXPECT_EQ(Editor().GetGraphicCount(), count - 1);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Editor().GetGraphicCount(), count);
}

// The layout tool's cursors are the program's own images: the pointer over
// a letter shows the selectable pointer, away from the letters the plain one.
TEST_F(MainFrameInputTest, ThePointerShowsTheLayoutToolsOwnCursors) {
  CGraphic* letter = Letter(0);
  ASSERT_NE(letter, nullptr);
  QTest::mouseMove(widget_, At(InLetter(letter)));
  Pump();
  EXPECT_EQ(GetCursor(), LoadResCursor(23230));
  EXPECT_EQ(widget_->cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(widget_->cursor().hotSpot(), QPoint(1, 1));
  // Just below the letter's stem.
  const FRECT b = letter->GetRWBounds(0);
  const QPoint below = At(FPOINT(InLetter(letter).x, b.bottom - b.Height() * 0.1f));
  ASSERT_TRUE(widget_->rect().contains(below));
  QTest::mouseMove(widget_, below);
  Pump();
  EXPECT_EQ(GetCursor(), LoadResCursor(22));
  EXPECT_EQ(widget_->cursor().shape(), Qt::BitmapCursor);
}

TEST_F(MainFrameInputTest, ShiftClickMakesASelectionGroupThatUndoTakesBack) {
  CGraphic* first = Letter(0);
  CGraphic* second = Letter(1);
  ASSERT_NE(second, nullptr);
  Click(At(InLetter(first)));
  ASSERT_EQ(Editor().GetCurrentObject(), first);
  Click(At(InLetter(second)), Qt::ShiftModifier);
  CBaseGraphic* current = Editor().GetCurrentObject();
  ASSERT_NE(current, nullptr);
  CGroup* group = current->GetAsGroup();
  ASSERT_NE(group, nullptr);

  EXPECT_EQ(CBaseGraphic::GetTopGroup(first), group);
  EXPECT_EQ(CBaseGraphic::GetTopGroup(second), group);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(CBaseGraphic::GetTopGroup(first), nullptr);
  EXPECT_EQ(CBaseGraphic::GetTopGroup(second), nullptr);
  // The taken-back group is no longer the selection.
  EXPECT_NE(Editor().GetCurrentObject(), static_cast<CBaseGraphic*>(group));
}

// The text tool's keys as the keyboard gives them: a letter goes into the
// line, Ctrl+Z and Ctrl+Y take it back and make it again (the letters
// alone never reach the program's tables, so the tool carries its own), and
// the caret keys move the caret; Ctrl+X cuts the line.
TEST_F(MainFrameInputTest, TheTextToolTakesUndoRedoAndTheCaretKeysFromTheKeyboard) {
  ASSERT_TRUE(UseTestFontConfiguration());
  const fs::path fonts = root_ / "fonts";
  fs::create_directories(fonts);
  fs::copy_file(fs::path(DefaultDataFolder()) / "Fonts" / "HELVM.FNT", fonts / "HELVM.FNT",
                fs::copy_options::overwrite_existing);
  ScopedGlobalOf<std::string> fontsPath(Globals.FontsPath, fonts.string());
  std::strcpy(Globals.CurFont, "HELVM.FNT");
  SetLastTextHeight(2);
  InstallTextEditTool();
  CGraphic* line = nullptr;
  Editor().BuildTextLine(2, 5, "SIGN", 0, &line);
  ASSERT_NE(line, nullptr);
  Editor().SelectGraphic(line, true, true, 0, 0, 1, false, true);
  SendMessage(work_, WM_COMMAND, kTextEditToolCommand, 0);
  Pump();
  CTextEditTool* tool = GetRunningTextEditTool();
  ASSERT_NE(tool, nullptr);
  ASSERT_EQ(tool->GetText(), line);
  ASSERT_EQ(tool->GetCaretIndex(), 4);

  Key(Qt::Key_S);
  EXPECT_STREQ(line->Name, "SIGNs");
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_STREQ(line->Name, "SIGN");
  EXPECT_EQ(tool->GetCaretIndex(), 4);
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_STREQ(line->Name, "SIGNs");
  EXPECT_EQ(tool->GetCaretIndex(), 5);

  Key(Qt::Key_Left);
  Key(Qt::Key_Left);
  EXPECT_EQ(tool->GetCaretIndex(), 3);
  Key(Qt::Key_Right);
  EXPECT_EQ(tool->GetCaretIndex(), 4);
  Key(Qt::Key_Delete);
  EXPECT_STREQ(line->Name, "SIGN");
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_STREQ(line->Name, "SIGNs");
  EXPECT_EQ(GetRunningTextEditTool(), tool);

  // Ctrl+X cuts the edited line, not one of its letters, and Ctrl+Z puts
  // it back whole.
  const int count = Editor().GetGraphicCount();
  Key(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(Editor().GetGraphicCount(), count - 1);
  EXPECT_EQ(GetRunningTextEditTool(), nullptr);
  Key(Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(Editor().GetGraphicCount(), count);
  EXPECT_STREQ(Letter(count - 1)->Name, "SIGNs");
  SetLastTextHeight(0);
}

}  // namespace
