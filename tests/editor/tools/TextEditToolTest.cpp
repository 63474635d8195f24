// The text tool in the program's own frame with its bars and a layout view:
// started by its command over a picked line, driven by keys and clicks sent
// to the layout window, with the text bar following it and every change
// checked against the undo history.
#include "editor/tools/TextEditTool.h"

#include <gtest/gtest.h>

#include <cmath>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "services/settings/AppProfile.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/ProfileHelpers.h"
#include "services/resources/ResourceMenus.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "core/Units.h"
#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "editor/modes/TextPlacerMode.h"
#include "editor/tools/PartEditTool.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/devicedata/PointList.h"
#include "platform/framework/FrameWnd.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/WindowDC.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/Timers.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestPaths.h"
#include "tests/ui/UiTestSupport.h"
#include "text/TextEngine.h"
#include "text/fonts/FontBase.h"
#include "text/fonts/FontManager.h"
#include "ui/controls/FontComboBox.h"
#include "ui/frame/MainFrame.h"
#include "ui/propbars/TextPropBar.h"

namespace {

namespace fs = std::filesystem;

class TextEditToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UseTestFontConfiguration());
    const fs::path fonts = TempPath("texttool-fonts");
    fs::create_directories(fonts);
    for (const char* f : {"HELVM.FNT", "SERIFM.FNT"})
      fs::copy_file(fs::path(DefaultDataFolder()) / "Fonts" / f, fonts / f,
                    fs::copy_options::overwrite_existing);
    Globals.FontsPath = fonts.string();
    std::strcpy(Globals.CurFont, "HELVM.FNT");
    InstallPartEditTool();
    InstallTextEditTool();
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    AppWriteProfileInt(kSettingsSection, "TextAlterAspect", 0);
    frame_ = std::make_unique<CMainFrame>();
    ASSERT_TRUE(frame_->LoadFrame(kMainMenuId));
    ::SetWindowPos(frame_->GetSafeHwnd(), nullptr, 0, 0, 1400, 700, SWP_NOZORDER);
    view_ = new CLayoutView();
    ASSERT_TRUE(view_->Create(frame_->GetSafeHwnd(), AFX_IDW_PANE_FIRST));
    frame_->SetActiveView(view_);
    ASSERT_EQ(frame_->CreateToolbars(), 1);
    frame_->ActivateFrame(SW_SHOW);
    view_->OnInitialUpdate();
    Pump();
  }
  void TearDown() override {
    frame_.reset();
    Pump();
    CurrentSettingsStore = saved_;
    SetLastTextHeight(0);
  }
  static void Pump() {
    MSG m;
    for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) {
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
  }
  CLayoutEditor& Editor() { return view_->GetEditor(); }
  HWND Work() { return Editor().GetWorkWindow(); }
  CGraphic* PickLine(const char* text, float x, float y) {
    SetLastTextHeight(2);
    CGraphic* line = nullptr;
    Editor().BuildTextLine(x, y, text, 0, &line);
    if (line) Editor().SelectGraphic(line, true, true, 0, 0, 1, false, true);
    Pump();
    return line;
  }
  CTextEditTool* StartTool() {
    SendMessage(Work(), WM_COMMAND, kTextEditToolCommand, 0);
    Pump();
    return dynamic_cast<CTextEditTool*>(Editor().GetTool());
  }
  void Type(int code) {
    SendMessage(Work(), WM_CHAR, static_cast<WPARAM>(code), 0);
    Pump();
  }
  void Key(int key) {
    SendMessage(Work(), WM_KEYDOWN, static_cast<WPARAM>(key), 0);
    Pump();
  }
  // The pixel nearest to the point, so that a click there lands within
  // half a pixel of it.
  LPARAM PixelOf(const FPOINT& p) {
    const FPOINT w = Editor().RealToWindowF(p);
    return MAKELPARAM(std::lround(w.x), std::lround(w.y));
  }
  int Steps() { return Editor().m_pHistory->GetSize(); }
  std::string LastStep() {
    CAction* action = Editor().m_pHistory->GetCurrentAction();
    return action ? action->GetName() : std::string();
  }

  ScopedDisplayUnits units_{kUnitsInches};
  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::unique_ptr<CMainFrame> frame_;
  CLayoutView* view_ = nullptr;  // the frame's
};

TEST_F(TextEditToolTest, TheToolTypesIntoThePickedLineWithTheBarFollowing) {
  CGraphic* line = PickLine("LUMAFORM", 2, 5);
  ASSERT_NE(line, nullptr);
  CTextEditTool* tool = StartTool();
  ASSERT_NE(tool, nullptr);
  CTextPropBar* bar = GetTextPropBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(GetRunningTextEditTool(), tool);
  EXPECT_TRUE(IsTextBeingEdited(line));
  EXPECT_EQ(tool->GetCaretIndex(), 8);
  EXPECT_EQ(bar->GetTool(), tool);
  EXPECT_TRUE(bar->IsVisible());
  EXPECT_EQ(frame_->GetCurrentPropBar(), bar);
  EXPECT_EQ(bar->GetTextLine(), line);

  // The caret stands at the end of the line: an inverted line over the
  // layout that a suspension takes away and a resume puts back.
  POINT bottom{}, top{};
  ASSERT_TRUE(tool->GetCaretLine(bottom, top));
  const FRECT bounds = line->GetRotatedBounds();
  EXPECT_NEAR(bottom.x, Editor().RealToWindow(FPOINT(bounds.right, bounds.bottom)).x, 8);
  // As high as the letters' height of 2.
  const int high = Editor().RealToWindow(FPOINT(0, 0)).y - Editor().RealToWindow(FPOINT(0, 2)).y;
  EXPECT_GT(high, 4);
  EXPECT_NEAR(bottom.y - top.y, high, 1);
  EXPECT_TRUE(tool->IsCaretDrawn());
  auto pixel = [&] {
    HDC dc = GetDC(Work());
    const COLORREF c = GetPixel(dc, (bottom.x + top.x) / 2, (bottom.y + top.y) / 2);
    ReleaseDC(Work(), dc);
    return c;
  };
  const COLORREF shown = pixel();
  tool->NotifyTool(1);
  EXPECT_FALSE(tool->IsCaretDrawn());
  EXPECT_NE(pixel(), shown);
  tool->NotifyTool(2);
  EXPECT_TRUE(tool->IsCaretDrawn());
  EXPECT_EQ(pixel(), shown);

  // Each character is one step, and the bar's length follows the text.
  const float length = bar->GetItemValue(kTpbLength, 0, 0);
  const int steps = Steps();
  Type('S');
  EXPECT_STREQ(line->Name, "LUMAFORMS");
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(LastStep(), "Add 'S'");
  EXPECT_GT(bar->GetItemValue(kTpbLength, 0, 0), length);
  EXPECT_NEAR(bar->GetItemValue(kTpbLength, 0, 0), line->GetWidth(), 0.01);
  Key(VK_LEFT);
  Type('X');
  EXPECT_STREQ(line->Name, "LUMAFORMXS");
  EXPECT_EQ(tool->GetCaretIndex(), 9);

  // Refused without a step: a space at the start, a character the font
  // lacks, a control code.
  CFontBase* font = tool->GetFont();
  ASSERT_NE(font, nullptr);
  int missing = 0;
  for (int c = 33; c < 256 && !missing; ++c)
    if (!font->HasChar(c)) missing = c;
  Key(VK_HOME);
  Type(' ');
  if (missing) Type(missing);
  Type(0x07);
  EXPECT_STREQ(line->Name, "LUMAFORMXS");
  EXPECT_EQ(Steps(), steps + 2);

  // Undo puts the caret back before the character, redo after it.
  Key(VK_END);
  SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, kCmdUndo, 0);
  Pump();
  ASSERT_EQ(Editor().GetTool(), tool);
  EXPECT_STREQ(line->Name, "LUMAFORMS");
  EXPECT_EQ(tool->GetCaretIndex(), 8);
  SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, kCmdRedo, 0);
  Pump();
  EXPECT_STREQ(line->Name, "LUMAFORMXS");
  EXPECT_EQ(tool->GetCaretIndex(), 9);

  // Backspace removes the character before the caret, Delete the one after
  // it; each is a step, and nothing left to remove makes none.
  Type(8);
  EXPECT_STREQ(line->Name, "LUMAFORMS");
  EXPECT_EQ(LastStep(), "Delete Prior");
  EXPECT_EQ(tool->GetCaretIndex(), 8);
  Key(VK_HOME);
  Key(VK_DELETE);
  EXPECT_STREQ(line->Name, "UMAFORMS");
  EXPECT_EQ(LastStep(), "Delete");
  const int afterDeletes = Steps();
  Type(8);
  Key(VK_END);
  Key(VK_DELETE);
  EXPECT_EQ(Steps(), afterDeletes);
  EXPECT_NEAR(bar->GetItemValue(kTpbLength, 0, 0), line->GetWidth(), 0.01);

  // Escape ends the tool; the layout tool takes over.
  Type(27);
  EXPECT_EQ(GetRunningTextEditTool(), nullptr);
  EXPECT_NE(dynamic_cast<CPartEditTool*>(Editor().GetTool()), nullptr);
  EXPECT_EQ(bar->GetTool(), nullptr);
}

TEST_F(TextEditToolTest, AClickEditsTheLineUnderItOrStartsANewLineThere) {
  CGraphic* line = PickLine("LUMA", 2, 5);
  ASSERT_NE(line, nullptr);
  Editor().DeselectObj(nullptr, true);
  Pump();
  CTextEditTool* tool = StartTool();
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->GetText(), nullptr);

  const FRECT bounds = line->GetRotatedBounds();
  const FPOINT inside((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
  SendMessage(Work(), WM_LBUTTONDOWN, MK_LBUTTON, PixelOf(inside));
  SendMessage(Work(), WM_LBUTTONUP, 0, PixelOf(inside));
  Pump();
  EXPECT_EQ(tool->GetText(), line);
  EXPECT_EQ(GetTextPropBar()->GetTextLine(), line);

  // A click into empty space, then a character: a new line at the click,
  // made and typed as two steps.
  const int graphics = Editor().GetGraphicCount();
  const int steps = Steps();
  const FPOINT empty(10, 2);
  SendMessage(Work(), WM_LBUTTONDOWN, MK_LBUTTON, PixelOf(empty));
  SendMessage(Work(), WM_LBUTTONUP, 0, PixelOf(empty));
  Pump();
  EXPECT_EQ(tool->GetText(), nullptr);
  Type('A');
  ASSERT_NE(tool->GetText(), nullptr);
  CGraphic* made = tool->GetText();
  EXPECT_NE(made, line);
  EXPECT_STREQ(made->Name, "A");
  EXPECT_STREQ(made->FontFileName, "HELVM.FNT");
  EXPECT_NEAR(CTextEngine::Instance().GetTextHeight(made), 2, 1e-4);
  EXPECT_NEAR(made->Org.x, tool->GetMousePoint().x, 1e-4);
  EXPECT_NEAR(made->Org.y, tool->GetMousePoint().y, 1e-4);
  EXPECT_NEAR(made->Org.x, empty.x, 0.2);
  EXPECT_NEAR(made->Org.y, empty.y, 0.2);
  EXPECT_EQ(Editor().GetGraphicCount(), graphics + 1);
  EXPECT_EQ(Steps(), steps + 2);
  EXPECT_EQ(LastStep(), "Add 'A'");
}

// A click on a line puts the caret at the caret stop nearest to it: before
// a letter, or after the last one. The caret then blinks on the tool's
// timer, up for two steps and off for one.
TEST_F(TextEditToolTest, AClickPutsTheCaretAtTheNearestLetterAndTheCaretBlinks) {
  CGraphic* line = PickLine("LUMA", 2, 5);
  ASSERT_NE(line, nullptr);
  CTextEditTool* tool = StartTool();
  ASSERT_NE(tool, nullptr);
  CTextEngine::Instance().RebuildLetterPositions(line);
  ASSERT_NE(line->PointList, nullptr);
  const std::vector<FPOINT> origins = line->PointList->Points;
  ASSERT_EQ(origins.size(), 4u);
  // Between two letters' origins, nearer one of them, or just before the
  // end of the text; three units up into the letters.
  const float end = line->Actual.right - 0.5f;
  const std::pair<float, int> clicks[] = {
      {origins[0].x + (origins[1].x - origins[0].x) * 0.25f, 0},
      {origins[1].x + (origins[2].x - origins[1].x) * 0.3f, 1},
      {origins[2].x + (origins[3].x - origins[2].x) * 0.7f, 3},
      {end, 4},
  };
  for (const auto& [x, index] : clicks) {
    const LPARAM at = PixelOf(line->LocalToLayoutPoint(x, 3));
    SendMessage(Work(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessage(Work(), WM_LBUTTONUP, 0, at);
    Pump();
    EXPECT_EQ(tool->GetText(), line) << x;
    EXPECT_EQ(tool->GetCaretIndex(), index) << x;
  }

  SendMessage(Work(), WM_LBUTTONDOWN, MK_LBUTTON,
              PixelOf(line->LocalToLayoutPoint(origins[1].x, 3)));
  Pump();
  ASSERT_EQ(tool->GetCaretIndex(), 1);
  POINT bottom{}, top{};
  ASSERT_TRUE(tool->GetCaretLine(bottom, top));
  auto pixel = [&] {
    HDC dc = GetDC(Work());
    const COLORREF c = GetPixel(dc, (bottom.x + top.x) / 2, (bottom.y + top.y) / 2);
    ReleaseDC(Work(), dc);
    return c;
  };
  ASSERT_TRUE(tool->IsCaretDrawn());
  const COLORREF shown = pixel();
  const bool pattern[] = {true, false, true, true, false};  // after each step
  for (bool drawn : pattern) {
    tool->BlinkTick();
    EXPECT_EQ(tool->IsCaretDrawn(), drawn);
    EXPECT_EQ(pixel() == shown, drawn);
  }
  // A suspended tool's caret stays off.
  tool->NotifyTool(1);
  for (int i = 0; i < 3; ++i) tool->BlinkTick();
  EXPECT_FALSE(tool->IsCaretDrawn());
  tool->NotifyTool(2);
  EXPECT_TRUE(tool->IsCaretDrawn());
  // The tool's own timer blinks it: the caret goes off and comes back.
  auto waitFor = [&](bool drawn) {
    const DWORD start = GetTickCount();
    while (tool->IsCaretDrawn() != drawn && GetTickCount() - start < 5000) {
      Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return tool->IsCaretDrawn() == drawn;
  };
  EXPECT_TRUE(waitFor(false));
  EXPECT_TRUE(waitFor(true));
  EXPECT_EQ(CTextEditTool::kCaretBlinkMs, 200u);
}

// Up and Down move editing to the text line before or after in the list;
// at either end of the list the edited line stays.
TEST_F(TextEditToolTest, UpAndDownMoveBetweenTheLines) {
  CGraphic* first = PickLine("ONE", 2, 8);
  CGraphic* second = PickLine("TWO", 2, 5);
  ASSERT_TRUE(first && second);
  CTextEditTool* tool = StartTool();
  ASSERT_NE(tool, nullptr);
  ASSERT_EQ(tool->GetText(), second);
  const int steps = Steps();
  const struct {
    int key;
    CGraphic* edited;
  } keys[] = {{VK_DOWN, second}, {VK_UP, first}, {VK_UP, first}, {VK_DOWN, second}};
  for (const auto& k : keys) {
    Key(k.key);
    EXPECT_EQ(tool->GetText(), k.edited) << k.key;
    EXPECT_EQ(GetTextPropBar()->GetTextLine(), k.edited) << k.key;
  }
  EXPECT_EQ(Steps(), steps);
}

// Enter is one step "Break Line": in the middle the rest goes to a new
// line one line below, at the end the new line is empty, at the start the
// whole line moves down.
TEST_F(TextEditToolTest, EnterBreaksTheLineInOneStep) {
  CGraphic* line = PickLine("LUMAFORM", 2, 10);
  ASSERT_NE(line, nullptr);
  CTextEditTool* tool = StartTool();
  ASSERT_NE(tool, nullptr);
  const float down = CTextEngine::Instance().GetTextHeight(line) + line->LineSpacing;
  const int graphics = Editor().GetGraphicCount();
  const int steps = Steps();
  Key(VK_HOME);
  for (int i = 0; i < 4; ++i) Key(VK_RIGHT);
  Type(13);
  EXPECT_STREQ(line->Name, "LUMA");
  CGraphic* below = tool->GetText();
  ASSERT_NE(below, nullptr);
  ASSERT_NE(below, line);
  EXPECT_STREQ(below->Name, "FORM");
  EXPECT_NEAR(below->Org.x, 2, 1e-4);
  EXPECT_NEAR(below->Org.y, 10 - down, 1e-4);
  EXPECT_EQ(tool->GetCaretIndex(), 0);
  EXPECT_EQ(Editor().GetGraphicCount(), graphics + 1);
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(LastStep(), "Break Line");
  SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, kCmdUndo, 0);
  Pump();
  EXPECT_STREQ(line->Name, "LUMAFORM");
  EXPECT_EQ(Editor().GetGraphicCount(), graphics);
  // The keys go on into the line given back, at the break, not into the
  // line the undo took away.
  ASSERT_EQ(Editor().GetTool(), tool);
  EXPECT_EQ(tool->GetText(), line);
  EXPECT_EQ(tool->GetCaretIndex(), 4);
  Type('X');
  EXPECT_STREQ(line->Name, "LUMAXFORM");
  SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, kCmdUndo, 0);
  Pump();
  EXPECT_STREQ(line->Name, "LUMAFORM");

  // At the start the whole line moves; at the end an empty line follows.
  tool->SelectText(line, 0);
  Type(13);
  EXPECT_STREQ(line->Name, "LUMAFORM");
  EXPECT_NEAR(line->Org.y, 10 - down, 1e-4);
  EXPECT_EQ(Editor().GetGraphicCount(), graphics);
  EXPECT_EQ(tool->GetText(), line);
  Key(VK_END);
  Type(13);
  ASSERT_NE(tool->GetText(), line);
  EXPECT_STREQ(tool->GetText()->Name, "");
  EXPECT_NEAR(tool->GetText()->Org.y, 10 - 2 * down, 1e-4);
  EXPECT_EQ(Editor().GetGraphicCount(), graphics + 1);
  Type('A');
  EXPECT_STREQ(tool->GetText()->Name, "A");
}

TEST_F(TextEditToolTest, AFontPickedOnTheBarGivesTheLineBackToTheTool) {
  CGraphic* line = PickLine("LUMA", 2, 5);
  ASSERT_NE(line, nullptr);
  CTextEditTool* tool = StartTool();
  ASSERT_NE(tool, nullptr);
  CTextPropBar* bar = GetTextPropBar();
  CFontComboBox& combo = bar->GetFontCombo();
  int serif = -1;
  for (int i = 0; i < combo.GetCount() && serif < 0; ++i) {
    combo.SetCurSel(i);
    if (combo.GetPickedFontFile() == "SERIFM.FNT") serif = i;
  }
  ASSERT_GE(serif, 0);
  const int steps = Steps();
  SendMessage(bar->m_hWnd, WM_COMMAND, MAKEWPARAM(kTpbFonts, CBN_SELENDOK),
              reinterpret_cast<LPARAM>(combo.m_hWnd));
  Pump();
  EXPECT_STREQ(line->FontFileName, "SERIFM.FNT");
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(LastStep(), "Change Font");
  ASSERT_EQ(Editor().GetTool(), tool);
  EXPECT_EQ(tool->GetText(), line);
  EXPECT_FALSE(tool->IsSuspended());
  EXPECT_EQ(tool->GetFont(), CFontManager::Instance().GetFont("SERIFM.FNT", true));
  // Typing goes on in the new font.
  Type('S');
  EXPECT_STREQ(line->Name, "LUMAS");
  EXPECT_EQ(LastStep(), "Add 'S'");
}

TEST_F(TextEditToolTest, TabMovesToTheTextBarAndTypesNothing) {
  CGraphic* line = PickLine("LUMA", 2, 5);
  ASSERT_NE(line, nullptr);
  CTextEditTool* tool = StartTool();
  ASSERT_NE(tool, nullptr);
  CTextPropBar* bar = GetTextPropBar();
  ASSERT_NE(bar, nullptr);
  const int steps = Steps();
  SetFocus(Work());
  Type(VK_TAB);
  EXPECT_STREQ(line->Name, "LUMA");
  EXPECT_EQ(Steps(), steps);
  ASSERT_EQ(Editor().GetTool(), tool);
  HWND focus = GetFocus();
  ASSERT_NE(focus, nullptr);
  EXPECT_TRUE(focus == bar->m_hWnd || IsChild(bar->m_hWnd, focus));
}

}  // namespace
