// The Job Palette bar driven as the user drives it: a part selected through
// the property-bar notifier, the join, cap and stroke-behind buttons
// pressed, a width typed and a width dragged; each change is one undo step
// that takes the part back.
#include "ui/propbars/colour/ColorPropBar.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/DeveloperMode.h"
#include "core/Units.h"
#include "core/files/DataFiles.h"
#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "editor/PartEditor.h"
#include "effects/PenWidths.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "graphics/stores/ActiveStore.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/files/PlatformFiles.h"
#include "platform/framework/FrameWnd.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "render/DIBRenderSurface.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/colour/ColorPickCtrl.h"
#include "ui/controls/EditBox.h"
#include "ui/controls/StrokeWidthComboBox.h"
#include "ui/toolbars/Notifier.h"

namespace {

class ColorPropBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    history_ = &editor_.EnableHistory();
    ASSERT_TRUE(surface_.Create(600, 300, 0, "colorbar"));
    REALWNDSETUP setup;
    setup.dc = surface_.GetMemDC();
    setup.world.InitLBRT(0, 0, 60, 30);
    setup.device = RECT{0, 0, 600, 300};
    editor_.parts.Setup(setup);
    editor_.parts.SetPageSize(60, 30);
    ASSERT_TRUE(frame_.LoadFrame(0, "Frame"));
    ::MoveWindow(frame_.m_hWnd, 0, 0, 1500, 200, TRUE);
    frame_.ShowWindow(SW_SHOW);
    bar_ = std::make_unique<CColorPropBar>();
    ASSERT_EQ(bar_->CreatePropBar(&frame_, CColorPropBar::kCreationId, nullptr, true, false), 1);
    bar_->ShowWindow(SW_SHOW);
    Drain();
  }
  void TearDown() override { bar_.reset(); }

  // A 4 x 1 rectangle, red, stroked black 0.05 wide.
  CGraphic* AddPart(float x = 10) {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.AddRectLoop(0, 1, 4, 0);
    g.CalcBoundsFromVectors();
    g.Org = FPOINT(x, 5);
    g.FillColor.InitFromCOLORREF(RGB(255, 0, 0));
    CGraphic* part = editor_.parts.AddPart(g, false, false, 0);
    part->Type |= EO_PART;
    part->Stroke.Color.InitFromCOLORREF(0);
    part->SetStrokeWidth(0.05f, true, false);
    // New parts may take the stroke-behind default; these start in front.
    part->ClearPF3Flags(PF3_STROKEFIRST);
    history_->Clear();
    return part;
  }
  void Select(CBaseGraphic* graphic) {
    GetPropbarNotifier().NotifyList(reinterpret_cast<LPARAM>(graphic), nullptr, false, true);
  }
  void Drain() {
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (!frame_.PreTranslateMessage(&m)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
      }
    }
  }
  void Post(HWND window, UINT msg, WPARAM wParam) {
    PostMessage(window, msg, wParam, 0);
    Drain();
  }

  CMemoryLayoutEditor editor_;
  CActionHistory* history_ = nullptr;
  CDIBRenderSurface surface_;
  CFrameWnd frame_;
  std::unique_ptr<CColorPropBar> bar_;
  ScopedDisplayUnits units_{kUnitsInches};
};

}  // namespace

TEST_F(ColorPropBarTest, SelectionShowsItsColorsAndWidth) {
  CGraphic* g = AddPart();
  Select(g);
  EXPECT_EQ(bar_->GetShownGraphic(), g);
  EXPECT_EQ(bar_->GetFillWell()->GetColor().ToCOLORREF(), RGB(255, 0, 0));
  EXPECT_FALSE(bar_->GetStrokeWell()->HasNoColor());
  EXPECT_EQ(bar_->GetWidthList()->GetWindowText(), FormatLengthWithUnit(0.05f, -1, true));
  GetPropbarNotifier().SetToNull(nullptr);
  EXPECT_EQ(bar_->GetShownGraphic(), nullptr);
  EXPECT_TRUE(bar_->GetFillWell()->HasNoColor());
  EXPECT_EQ(bar_->GetWidthList()->GetWindowText(), "");
}

// Each button, pressed as a command of the bar, changes every part of the
// shown group as one step named after the command; undo takes it back.
TEST_F(ColorPropBarTest, JoinCapAndStrokeBehindAreOneUndoStepEach) {
  struct Case {
    int command;
    const char* step;
    std::function<bool(CGraphic*)> changed;
  } cases[] = {
      {CColorPropBar::kJoinMiter, "Stroke Join Type: Miter",
       [](CGraphic* p) { return p->GetLineJoin() == 0x2000; }},
      {CColorPropBar::kJoinBevel, "Stroke Join Type: Bevel",
       [](CGraphic* p) { return p->GetLineJoin() == 0x1000; }},
      {CColorPropBar::kCapFlat, "Stroke End Cap Type: Flat",
       [](CGraphic* p) { return p->GetLineCap() == 0x200; }},
      {CColorPropBar::kCapSquare, "Stroke End Cap Type: Square",
       [](CGraphic* p) { return p->GetLineCap() == 0x100; }},
      {CColorPropBar::kStrokeBehind, "Stroke Behind",
       [](CGraphic* p) { return (p->Flags3 & PF3_STROKEFIRST) != 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    editor_.parts.DeleteAllData();
    CGraphic* a = AddPart(10);
    CGraphic* b = AddPart(20);
    CGroup* group = editor_.parts.AddNewGroup(false);
    for (CGraphic* member : {a, b}) CBaseGraphic::SetOwner(member, group, false, false);
    group->Rebuild(true);
    history_->Clear();
    Select(group);
    ASSERT_EQ(bar_->GetShownGraphic(), group);
    Post(bar_->m_hWnd, WM_COMMAND, static_cast<WPARAM>(c.command));
    EXPECT_TRUE(c.changed(a));
    EXPECT_TRUE(c.changed(b));
    ASSERT_EQ(history_->GetSize(), 1);
    EXPECT_EQ(history_->GetCurrentAction()->GetName(), std::string(c.step));
    history_->Undo();
    EXPECT_FALSE(c.changed(a));
    EXPECT_FALSE(c.changed(b));
  }
}

TEST_F(ColorPropBarTest, TypedWidthIsOneStepAndUndoRestoresTheOldWidth) {
  CGraphic* g = AddPart();
  Select(g);
  CStrokeWidthComboBox* box = bar_->GetWidthList();
  ASSERT_NE(box, nullptr);
  SetFocus(box->m_hWnd);
  // Enter on an empty list changes nothing.
  box->SetWindowText("");
  Post(box->m_hWnd, WM_KEYDOWN, VK_RETURN);
  EXPECT_NEAR(g->GetStrokeWidth(), 0.05f, 1e-4);
  EXPECT_EQ(history_->GetSize(), 0);
  box->SetWindowText("0.25");
  Post(box->m_hWnd, WM_KEYDOWN, VK_RETURN);
  EXPECT_NEAR(g->GetStrokeWidth(), 0.25f, 1e-4);
  ASSERT_EQ(history_->GetSize(), 1);
  EXPECT_EQ(history_->GetCurrentAction()->GetName(), std::string("Set Stroke Width"));
  history_->Undo();
  EXPECT_NEAR(g->GetStrokeWidth(), 0.05f, 1e-4);
}

TEST_F(ColorPropBarTest, WidthDragIsOneStepFromThePressAndStopsAtZero) {
  CGraphic* g = AddPart();
  Select(g);
  bar_->OnStrokeWidthChange(0, 3);
  bar_->OnStrokeWidthChange(5, 0);
  const float grown = g->GetStrokeWidth();
  EXPECT_GT(grown, 0.05f);
  bar_->OnStrokeWidthChange(-100000, 0);
  EXPECT_EQ(g->GetStrokeWidth(), 0.0f);
  bar_->OnStrokeWidthChange(3, 1);
  bar_->OnStrokeWidthChange(0, 2);
  ASSERT_EQ(history_->GetSize(), 1);
  history_->Undo();
  EXPECT_NEAR(g->GetStrokeWidth(), 0.05f, 1e-4);
}

TEST_F(ColorPropBarTest, DragOnAnUnstrokedPartStartsAtAHundredthOfItsHeight) {
  CGraphic* g = AddPart();
  g->Stroke.Color.Clear();
  g->FillColor.InitFromCOLORREF(0);
  g->SetStrokeWidth(0, true, false);
  Select(g);
  bar_->OnStrokeWidthChange(0, 3);
  bar_->OnStrokeWidthChange(0, 0);
  EXPECT_NEAR(g->GetStrokeWidth(), g->GetHeight() * 0.01f, 1e-5);
  // Grey on a black fill.
  EXPECT_EQ(g->Stroke.Color.ToCOLORREF(), 0x808080u);
  bar_->OnStrokeWidthChange(0, 2);
}

// The typed width joins the pen widths and the shown one leaves them; each
// time "PENWIDTH.DAT" is written with six decimals a line and the list is
// read back from it, ascending.
TEST_F(ColorPropBarTest, PenWidthButtonsWriteTheFileAndRefillTheList) {
  CStrokeWidthComboBox* box = bar_->GetWidthList();
  ASSERT_NE(box, nullptr);
  const std::string path = GetDataFilePath(kPenWidthsFile);
  std::remove(path.c_str());
  const auto fileText = [&path] {
    std::string text;
    PlatformReadFile(path, text);
    return text;
  };
  box->SetWindowText("0.5");
  Post(bar_->m_hWnd, WM_COMMAND, static_cast<WPARAM>(CColorPropBar::kAddPenWidth));
  box->SetWindowText("0.125");
  Post(bar_->m_hWnd, WM_COMMAND, static_cast<WPARAM>(CColorPropBar::kAddPenWidth));
  EXPECT_EQ(fileText(), "0.500000\r\n0.125000\r\n");
  ASSERT_EQ(box->GetCount(), 2);
  EXPECT_EQ(box->GetLBText(0), FormatLengthWithUnit(0.125f, -1, true));
  EXPECT_EQ(bar_->GetPenWidths(), (std::vector<float>{0.125f, 0.5f}));
  // An empty text adds nothing; a width not in the list deletes nothing.
  box->SetWindowText("");
  Post(bar_->m_hWnd, WM_COMMAND, static_cast<WPARAM>(CColorPropBar::kAddPenWidth));
  box->SetWindowText("0.3");
  Post(bar_->m_hWnd, WM_COMMAND, static_cast<WPARAM>(CColorPropBar::kDeletePenWidth));
  EXPECT_EQ(box->GetCount(), 2);
  box->SetWindowText(FormatLengthWithUnit(0.5f, -1, true));
  Post(bar_->m_hWnd, WM_COMMAND, static_cast<WPARAM>(CColorPropBar::kDeletePenWidth));
  EXPECT_EQ(fileText(), "0.125000\r\n");
  EXPECT_EQ(box->GetCount(), 1);
  std::remove(path.c_str());
}

// A width chosen from the list is one "Set Stroke Width" step.
TEST_F(ColorPropBarTest, AWidthChosenFromTheListIsApplied) {
  CGraphic* g = AddPart();
  Select(g);
  CStrokeWidthComboBox* box = bar_->GetWidthList();
  std::vector<float> widths{0.01f, 0.2f};
  box->FillList(widths);
  box->SetCurSel(1);
  bar_->SendMessage(WM_COMMAND, MAKEWPARAM(CColorPropBar::kStrokeWidth, CBN_SELENDOK),
                    reinterpret_cast<LPARAM>(box->m_hWnd));
  EXPECT_NEAR(g->GetStrokeWidth(), 0.2f, 1e-4);
  ASSERT_EQ(history_->GetSize(), 1);
  EXPECT_EQ(history_->GetCurrentAction()->GetName(), std::string("Set Stroke Width"));
}

// In the diagnostic mode alone the bar has the status box, which shows the
// active store's counters after each write and no longer once the bar went.
TEST_F(ColorPropBarTest, TheDiagnosticStatusBoxFollowsTheStoresWrites) {
  EXPECT_EQ(bar_->GetStatusBox(), nullptr) << "the box outside the diagnostic mode";
  bar_.reset();
  SetDeveloperModeForTest(true);
  bar_ = std::make_unique<CColorPropBar>();
  ASSERT_EQ(bar_->CreatePropBar(&frame_, CColorPropBar::kCreationId, nullptr, true, false), 1);
  IsDeveloperMode(true);
  CEditBox* box = bar_->GetStatusBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetDlgCtrlID(), CColorPropBar::kStatusBox);
  CActiveStore::CountGraphicWrite();
  const std::string text = CActiveStore::GetStatusText();
  EXPECT_EQ(text.rfind("AS G ", 0), 0u) << text;
  EXPECT_EQ(TextOf(*box), text);
  bar_.reset();
  CActiveStore::CountGraphicWrite();  // no window left to write to
}
