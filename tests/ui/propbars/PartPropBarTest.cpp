// The Object bar driven as the user drives it: a part selected through the
// property-bar notifier, keys typed into its boxes and Enter pressed
// through the message loop, checked against the graphic and the undo
// history; and the bar in the main frame following the arrow keys' nudges
// and their undo and redo steps.
#include "ui/propbars/PartPropBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Units.h"
#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "editor/selection/SelectionHooks.h"
#include "editor/selection/SelectionMarks.h"
#include "editor/tools/EditTool.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/files/Archive.h"
#include "platform/framework/FrameWnd.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "render/DIBRenderSurface.h"
#include "services/settings/AppProfile.h"
#include "services/settings/ProfileHelpers.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/MainFrameWithBar.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/controls/EditBox.h"
#include "ui/controls/InfoBarCtrl.h"
#include "ui/toolbars/Notifier.h"

namespace {

constexpr float kPi = 3.14159265f;

// The stored record once the layout has been painted: the paint clears the
// pending-draw bit (0x8) that every update sets.
std::string StoredRecord(CGraphic* part) {
  part->Type &= ~static_cast<DWORD>(0x8);
  CArchive ar(CArchive::store);
  part->Serialize7(ar, true);
  return std::string(reinterpret_cast<const char*>(ar.Bytes().data()), ar.Bytes().size());
}

// A rectangle (4 x 1 unless told) at (10, 5), added to the editor's layout.
CGraphic* AddRectangle(CPartEditor& editor, float width = 4, float height = 1) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.SetName("letter");
  g.AddRectLoop(0, height, width, 0);
  g.CalcBoundsFromVectors();
  g.Org = FPOINT(10, 5);
  CGraphic* part = editor.AddPart(g, false, false, 0);
  part->Type |= EO_PART;
  return part;
}

class PartPropBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppWriteProfileInt(kSettingsSection, kPartAlterAspectKey, 0);
    history_ = &editor_.EnableHistory();
    ASSERT_TRUE(surface_.Create(600, 300, 0, "objectbar"));
    REALWNDSETUP setup;
    setup.dc = surface_.GetMemDC();
    setup.world.InitLBRT(0, 0, 60, 30);
    setup.device = RECT{0, 0, 600, 300};
    editor_.parts.Setup(setup);
    editor_.parts.SetPageSize(60, 30);
    ASSERT_TRUE(frame_.LoadFrame(0, "Frame"));
    ::MoveWindow(frame_.m_hWnd, 0, 0, 1500, 200, TRUE);
    frame_.ShowWindow(SW_SHOW);
    bar_ = std::make_unique<CPartPropBar>();
    ASSERT_EQ(bar_->CreatePropBar(&frame_, 1051, "Object", false, false), 1);
    bar_->ShowWindow(SW_SHOW);
    Drain();
  }
  void TearDown() override {
    bar_.reset();
    AppWriteProfileInt(kSettingsSection, kPartAlterAspectKey, 0);
  }

  CGraphic* AddPart() {
    CGraphic* part = AddRectangle(editor_.parts);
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
  // Clicks into the box, selects its text and types the text key by key.
  void Type(int id, const std::string& text) {
    CEditBox* box = bar_->GetItem(id);
    ASSERT_NE(box, nullptr) << id;
    SetFocus(box->m_hWnd);
    box->SendMessage(EM_SETSEL, 0, -1);
    for (char c : text) Post(box->m_hWnd, WM_CHAR, static_cast<WPARAM>(c));
  }
  void Enter(int id) { Post(bar_->GetItem(id)->m_hWnd, WM_KEYDOWN, VK_RETURN); }
  float Value(int id) { return bar_->GetItemValue(id, 0, 0); }

  CMemoryLayoutEditor editor_;
  CActionHistory* history_ = nullptr;
  CDIBRenderSurface surface_;
  CFrameWnd frame_;
  std::unique_ptr<CPartPropBar> bar_;
  ScopedDisplayUnits units_{kUnitsInches};
};

TEST_F(PartPropBarTest, SelectingAPartShowsItsValues) {
  CGraphic* g = AddPart();
  g->Italic = 0.25f;
  Select(g);
  EXPECT_EQ(bar_->GetGraphic(), g);
  EXPECT_NEAR(Value(kPpbWidth), 4, 1e-4);
  EXPECT_NEAR(Value(kPpbHeight), 1, 1e-4);
  EXPECT_EQ(Value(kPpbScale), 1);
  EXPECT_NEAR(Value(kPpbX), g->GetAnchorPoint().x, 1e-4);
  EXPECT_NEAR(Value(kPpbSlant), 0.25f, 1e-3);
  EXPECT_EQ(bar_->GetItem(kPpbName)->GetWindowText(), "letter");
  GetPropbarNotifier().SetToNull(nullptr);
  EXPECT_EQ(bar_->GetGraphic(), nullptr);
  EXPECT_EQ(bar_->GetItem(kPpbWidth)->GetWindowText(), "");
}

// What typing shows before Enter, and what Enter leaves on the graphic.
TEST_F(PartPropBarTest, SizeCouplingCases) {
  struct Case {
    const char* name;
    bool alterAspect;
    int id;
    const char* typed;
    float width, height, extend;    // the fields before Enter
    float afterWidth, afterHeight;  // the graphic after Enter
  };
  const Case cases[] = {
      {"height keeps the aspect", false, kPpbHeight, "2", 8, 2, 1, 8, 2},
      {"height with alter aspect keeps the width", true, kPpbHeight, "2", 4, 2, 0.5f, 4, 2},
      {"width keeps the aspect", false, kPpbWidth, "8", 8, 2, 1, 8, 2},
      {"width with alter aspect stretches", true, kPpbWidth, "8", 8, 1, 2, 8, 1},
      {"scale doubles both fields", false, kPpbScale, "2", 8, 2, 1, 8, 2},
      {"a height of 0 changes nothing", false, kPpbHeight, "0", 4, 0, 1, 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor_.parts.DeleteAllData();
    CGraphic* g = AddPart();
    Select(g);
    if (bar_->IsAlterAspect() != c.alterAspect) ASSERT_TRUE(bar_->OnBarCommand(kPpbAlterAspect));
    EXPECT_EQ(AppGetProfileInt(kSettingsSection, kPartAlterAspectKey, 0) != 0, c.alterAspect);
    Type(c.id, c.typed);
    EXPECT_NEAR(Value(kPpbWidth), c.width, 1e-3);
    EXPECT_NEAR(Value(kPpbHeight), c.height, 1e-3);
    EXPECT_NEAR(Value(kPpbExtend), c.extend, 1e-3);
    // Typing changed only the fields.
    EXPECT_NEAR(g->GetWidth(), 4, 1e-4);
    EXPECT_EQ(history_->GetSize(), 0);
    Enter(c.id);
    ASSERT_EQ(history_->GetSize(), 1);
    EXPECT_EQ(history_->GetCurrentAction()->GetName(), std::string("Graphic Change"));
    EXPECT_NEAR(g->GetWidth(), c.afterWidth, 1e-3);
    EXPECT_NEAR(g->GetHeight(), c.afterHeight, 1e-3);
    EXPECT_EQ(Value(kPpbScale), 1);
  }
}

TEST_F(PartPropBarTest, OneUndoRestoresTheRecordByteForByte) {
  CGraphic* g = AddPart();
  Select(g);
  const std::string before = StoredRecord(g);
  Type(kPpbRotation, "90");
  Type(kPpbX, "20");
  Type(kPpbName, "renamed");
  Type(kPpbWidth, "6");
  Enter(kPpbWidth);
  ASSERT_EQ(history_->GetSize(), 1);
  EXPECT_NEAR(g->Rotation, kPi / 2, 1e-4);
  EXPECT_NEAR(g->GetAnchorPoint().x, 20, 1e-3);
  EXPECT_EQ(std::string(g->Name), "renamed");
  const std::string after = StoredRecord(g);
  EXPECT_NE(after, before);
  history_->Undo();
  EXPECT_EQ(StoredRecord(g), before);
  history_->Redo();
  EXPECT_EQ(StoredRecord(g), after);
}

TEST_F(PartPropBarTest, AGraphicThatCannotDistortKeepsItsShapeValues) {
  CGraphic* g = AddPart();
  g->Type2 |= 0x40;  // EO2_NODISTORT
  Select(g);
  EXPECT_FALSE(bar_->GetItem(kPpbSlant)->IsWindowEnabled());
  for (int id : {kPpbSlant, kPpbVerticalShear, kPpbRotation}) bar_->SetItemWindowText(id, "10");
  bar_->SetItemWindowText(kPpbExtend, "50");
  Type(kPpbScale, "2");
  Enter(kPpbScale);
  EXPECT_EQ(g->Italic, 0);
  EXPECT_EQ(g->Shear, 0);
  EXPECT_EQ(g->Rotation, 0);
  EXPECT_EQ(g->xScale, 1);
  EXPECT_NEAR(g->GetWidth(), 8, 1e-3);
}

TEST_F(PartPropBarTest, ApplyWithoutASelectionOrWithTextThatIsNoNumberKeepsValues) {
  bar_->OnBarCommand(kPropBarApplyCommand);
  EXPECT_EQ(history_->GetSize(), 0);
  CGraphic* g = AddPart();
  Select(g);
  // A box holding no number leaves its value as it was, never 0.
  bar_->SetItemWindowText(kPpbY, "abc");
  Type(kPpbX, "12");
  Enter(kPpbX);
  EXPECT_NEAR(g->GetAnchorPoint().x, 12, 1e-3);
  EXPECT_NEAR(g->GetAnchorPoint().y, 5, 1e-3);
}

// The bar of the program's main frame over its layout editor.
class PartPropBarInFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The program's info-bar texts of the selection.
    savedHooks_ = GetSelectionHooks();
    InstallSelectionDisplay();
    ASSERT_NO_FATAL_FAILURE(HostMainFrameWithBar(frame_, view_, bar_, kPartPropBarId));
    bar_->ShowWindow(SW_SHOW);
    Pump();
  }
  void TearDown() override {
    frame_.reset();
    Pump();
    GetSelectionHooks() = savedHooks_;
  }
  static void Pump() { DispatchQueuedMessages(); }
  CLayoutEditor& Editor() { return view_->GetEditor(); }
  // The view's info bar line of the selection and the bar's X.
  std::string InfoLine() {
    CInfoBar* bar = CInfoBar::GetViewBar();
    return bar ? bar->GetLeftText() : std::string();
  }
  float X() { return bar_->GetItemValue(kPpbX, 0, 0); }

  SelectionHooks savedHooks_;
  std::unique_ptr<CMainFrame> frame_;
  CLayoutView* view_ = nullptr;
  CPartPropBar* bar_ = nullptr;
  ScopedDisplayUnits units_{kUnitsInches};
};

TEST_F(PartPropBarInFrameTest, TheBarsFollowNudgesAndTheirUndoAndRedoSteps) {
  CGraphic* part = AddRectangle(Editor());
  Editor().ZoomToGraphics(false, 0.5f, false);
  Editor().SelectGraphic(part);
  Editor().m_pHistory->Clear();
  Pump();
  ASSERT_EQ(bar_->GetGraphic(), part);
  const float x0 = part->GetAnchorPoint().x;
  ASSERT_NEAR(X(), x0, 1e-3);
  // Each press moves the part by the default nudge of five window pixels.
  const float step = 5 * Editor().WindowToRealLength(1.0f);
  const auto expectShown = [&](float x, const char* when) {
    EXPECT_NEAR(part->GetAnchorPoint().x, x, 1e-3) << when;
    EXPECT_NEAR(X(), x, 1e-3) << when;
    EXPECT_EQ(InfoLine(), SelectionSummary(part, part)) << when;
  };
  for (int i = 0; i < 5; ++i) Editor().Nudge(VK_RIGHT);
  Pump();
  expectShown(x0 + 5 * step, "after five nudges");
  for (int i = 0; i < 5; ++i) Editor().UndoUntil(0);
  Pump();
  expectShown(x0, "after five undo steps");
  for (int i = 0; i < 5; ++i) Editor().RedoSteps();
  Pump();
  expectShown(x0 + 5 * step, "after five redo steps");
}

// A corner drag of the layout tool: the bar shows the size the drag left,
// not the size at the press.
TEST_F(PartPropBarInFrameTest, TheBarShowsTheSizeACornerDragLeft) {
  CGraphic* part = AddRectangle(Editor(), 4, 2);
  Editor().ZoomToGraphics(false, 0.5f, false);
  Editor().SelectGraphic(part);
  Pump();
  ASSERT_EQ(bar_->GetGraphic(), part);
  const FRECT r = part->GetRotatedBounds();
  ASSERT_NEAR(bar_->GetItemValue(kPpbWidth, 0, 0), 4, 1e-3);
  const auto at = [&](float x, float y) {
    const POINT w = Editor().RealToWindow(FPOINT(x, y));
    return MAKELPARAM(static_cast<WORD>(w.x), static_cast<WORD>(w.y));
  };
  CEditTool* tool = Editor().GetTool();
  ASSERT_NE(tool, nullptr);
  // The upper right corner to 1.5 times the size, about the lower left.
  tool->SendToCallback(WM_LBUTTONDOWN, MK_LBUTTON, at(r.right, r.top));
  tool->SendToCallback(WM_MOUSEMOVE, MK_LBUTTON, at(r.left + 5, r.bottom + 2.5f));
  tool->SendToCallback(WM_MOUSEMOVE, MK_LBUTTON, at(r.left + 6, r.bottom + 3));
  tool->SendToCallback(WM_LBUTTONUP, 0, at(r.left + 6, r.bottom + 3));
  Pump();
  const FRECT after = part->GetRotatedBounds();
  ASSERT_NEAR(after.right - after.left, 6, 0.02);
  ASSERT_NEAR(after.top - after.bottom, 3, 0.02);
  EXPECT_NEAR(bar_->GetItemValue(kPpbWidth, 0, 0), after.right - after.left, 1e-3);
  EXPECT_NEAR(bar_->GetItemValue(kPpbHeight, 0, 0), after.top - after.bottom, 1e-3);
}

}  // namespace

namespace {

// A part whose outline lies away from its origin, stretched and slanted, as
// a letter read from a layout file is, selected in the bar.
CGraphic* AddLetterAwayFromItsOrigin(CPartEditor& editor) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.SetName("O");
  g.AddRectLoop(6, 4.5f, 8, 2.5f);
  g.CalcBoundsFromVectors();
  g.Org = FPOINT(0, 0);
  g.xScale = 1.5f;
  g.Italic = 0.2f;
  CGraphic* part = editor.AddPart(g, false, false, 0);
  part->Type |= EO_PART;
  return part;
}

// Each of the bar's angle boxes turns
// or slants it where it stands, about the centre of its bounds.
TEST_F(PartPropBarTest, AnAngleTypedIntoTheBarKeepsThePartWhereItStands) {
  struct Case {
    int box;
    const char* text;
  };
  for (const Case& c :
       {Case{kPpbRotation, "30"}, Case{kPpbSlant, "20"}, Case{kPpbVerticalShear, "15"}}) {
    SCOPED_TRACE(c.text);
    CGraphic* part = AddLetterAwayFromItsOrigin(editor_.parts);
    history_->Clear();
    Select(part);
    const FRECT before = part->GetRotatedBounds();
    Type(c.box, c.text);
    Enter(c.box);
    const FRECT after = part->GetRotatedBounds();
    EXPECT_NEAR((after.left + after.right) / 2, (before.left + before.right) / 2, 1e-3);
    EXPECT_NEAR((after.top + after.bottom) / 2, (before.top + before.bottom) / 2, 1e-3);
    EXPECT_NEAR(Value(kPpbX), part->GetAnchorPoint().x, 1e-3);
    EXPECT_NEAR(Value(kPpbY), part->GetAnchorPoint().y, 1e-3);
    history_->Undo();
    EXPECT_NEAR(part->GetRotatedBounds().left, before.left, 1e-4);
    editor_.parts.DeleteGraphic(part, false, false);
  }
}

// The size boxes keep the lower left where it stands, and a position typed
// with an angle puts the turned part's lower left there.
TEST_F(PartPropBarTest, SizeKeepsTheAnchorPointAndATypedPositionIsWhereTheTurnedPartLands) {
  CGraphic* part = AddLetterAwayFromItsOrigin(editor_.parts);
  Select(part);
  const FPOINT stood = part->GetAnchorPoint();
  Type(kPpbScale, "2");
  Enter(kPpbScale);
  EXPECT_NEAR(part->GetHeight(), 4, 1e-3);
  EXPECT_NEAR(part->GetAnchorPoint().x, stood.x, 1e-3);
  EXPECT_NEAR(part->GetAnchorPoint().y, stood.y, 1e-3);
  Type(kPpbRotation, "45");
  Type(kPpbX, "3");
  Enter(kPpbX);
  EXPECT_NEAR(part->Rotation, kPi / 4, 1e-4);
  EXPECT_NEAR(part->GetAnchorPoint().x, 3, 1e-3);
  EXPECT_NEAR(part->GetAnchorPoint().y, Value(kPpbY), 1e-2);
}

}  // namespace
