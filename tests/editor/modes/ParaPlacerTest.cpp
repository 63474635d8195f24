// The paragraph placer: the pasted paragraph follows the mouse by its
// top-left corner, a left click adds one copy with its frame and ends the
// mode, a right click adds nothing, and a placer without a paragraph adds
// nothing either.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "editor/modes/ParaPlacer.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "platform/windows/WinMessages.h"
#include "services/settings/GlobalSettings.h"
#include "tests/editor/BareLayoutEditor.h"
#include "text/ParaText.h"
#include "text/TextEngine2.h"
#include "tests/support/TestPaths.h"

namespace {

// Feeds mouse messages straight into the placer's procedure and reads the editor's graphics
// afterwards. Set-up builds the view and a one-word paragraph, StartParaPlacer leaves its mode in
// editor.m_pMode, and Send passes that mode on with a layout point turned into pixels. A result of
// 0 keeps the mode going and 1 says it is done, but the mode object stays until DeleteMode is
// called.
class ParaPlacerTest : public BareLayoutEditorWithHistoryTest {
 protected:
  void SetUp() override {
    BareLayoutEditorWithHistoryTest::SetUp();
    Globals.FontsPath = (std::filesystem::path(DefaultDataFolder()) / "Fonts").string();
    CTextEngine2::Install();
    REALWNDSETUP view;
    // Forty units across 400 pixels make ten pixels per unit, so one pixel is 0.1 and the 0.11
    // tolerances below allow for a single pixel of rounding.
    view.world.InitLBRT(0, 0, 40, 20);
    view.device = RECT{0, 0, 400, 200};
    editor.Setup(view);
    pasted.Create(nullptr, nullptr, false);
    pasted.scale = 0.1f;
    std::strcpy(pasted.FontFileName, "HELVM.FNT");
    CParaText& p = CTextEngine2::GetOrCreateParaText(pasted);
    p.Flags &= ~PT_SIMPLE_WRAP;
    CTextEngine2::Instance().SetText(&pasted, "Paste", 0);
    CTextEngine2::Instance().RecreateText(&pasted, 1, 0);
    pasted.Org = FPOINT(3, 3);
  }
  void TearDown() override {
    // The mode is deleted while the editor it is handed still stands, so this comes before the
    // base tear-down.
    editor.m_pMode = DeleteMode(editor.m_pMode, &editor);
    BareLayoutEditorWithHistoryTest::TearDown();
  }
  LPARAM At(float x, float y) const {
    const POINT p = editor.RealToWindow(FPOINT(x, y));
    return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
  }
  std::intptr_t Send(UINT message, LPARAM at) {
    return ParaPlacerProc(editor.m_pMode, &editor, message, 0, at);
  }
  // The frame a pasted paragraph brings along.
  static std::unique_ptr<CGraphic> Frame() {
    auto frame = std::make_unique<CGraphic>();
    frame->Create(nullptr, nullptr, false);
    // Around the pasted paragraph, which stands at (3, 3).
    frame->AddRectLoop(0, 2, 8, 0);
    // With the loop 8 wide and 2 high, this origin makes the frame run from 2.5 to 10.5 across and
    // from 2 to 4 up, which takes in (3, 3).
    frame->Org = FPOINT(2.5f, 2);
    frame->CalcBoundsFromVectors();
    frame->SetName("ParaText Frame");
    return frame;
  }

  // The placer gets a pointer to this graphic and moves it, so the tests can read the outline's
  // place from it; it must outlive the mode.
  CGraphic pasted;
};

}  // namespace

TEST_F(ParaPlacerTest, TheOutlineFollowsTheMouseAndAClickPlacesOneCopyWithItsFrame) {
  ASSERT_TRUE(StartParaPlacer(editor, &pasted, Frame()));
  ASSERT_TRUE(editor.m_pMode);
  // Asking for the name needs no running mode, hence the null.
  const char* name =
      reinterpret_cast<const char*>(ParaPlacerProc(nullptr, &editor, kModeName, 0, 0));
  EXPECT_STREQ(name, "Paratext Placer");
  EXPECT_EQ(Send(WM_MOUSEMOVE, At(5, 10)), 0);
  // The second move starts from another point: the corner has to land on the pointer itself, with
  // nothing left over from the first move.
  EXPECT_EQ(Send(WM_MOUSEMOVE, At(12, 15)), 0);
  const FPOINT corner = pasted.GetTopLeft();
  EXPECT_NEAR(corner.x, 12, 0.11);
  EXPECT_NEAR(corner.y, 15, 0.11);
  EXPECT_EQ(editor.GetGraphicCount(), 0);
  EXPECT_EQ(Send(WM_LBUTTONDOWN, At(12, 15)), 1) << "one click ends the mode";
  // The paragraph and its frame are separate graphics, so one click adds two; the loop below picks
  // out the one that carries text.
  ASSERT_EQ(editor.GetGraphicCount(), 2);
  CGraphic* part = nullptr;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position))
    if (g->ParaText) part = g;
  ASSERT_TRUE(part);
  EXPECT_EQ(part->ParaText->Text, "Paste");
  EXPECT_NEAR(part->GetTopLeft().x, 12, 0.11);
  ASSERT_TRUE(part->ParaTextFrame);
  EXPECT_STREQ(part->ParaTextFrame->Name, "ParaText Frame");
}

TEST_F(ParaPlacerTest, ARightClickOrNoParagraphAddsNothing) {
  ASSERT_TRUE(StartParaPlacer(editor, &pasted, nullptr));
  Send(WM_MOUSEMOVE, At(5, 5));
  EXPECT_EQ(Send(WM_RBUTTONDOWN, At(5, 5)), 1);
  EXPECT_EQ(editor.GetGraphicCount(), 0);
  // The right click only reported the end, so the first mode is deleted here before another is
  // started.
  editor.m_pMode = DeleteMode(editor.m_pMode, &editor);
  // Without a paragraph the mode still starts, and the click ends it with 1.
  ASSERT_TRUE(StartParaPlacer(editor, nullptr, nullptr));
  EXPECT_EQ(Send(WM_LBUTTONDOWN, At(5, 5)), 1);
  EXPECT_EQ(editor.GetGraphicCount(), 0);
}
