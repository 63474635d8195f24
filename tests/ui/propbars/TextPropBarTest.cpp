// The text bar driven as the user drives it: keys typed into its boxes and
// Enter pressed through the message loop, a font picked in its combo, a
// cell of its anchor control clicked; on a text line and on a group of
// three, checked against the graphics and the undo history.
#include "ui/propbars/TextPropBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/settings/AppProfile.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/ProfileHelpers.h"
#include "services/resources/ResourceMenus.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "core/startup/LibInit.h"
#include "core/Units.h"
#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "editor/PartEditor.h"
#include "editor/selection/SelectionMarks.h"
#include "editor/modes/TextPlacerMode.h"
#include "editor/tools/PartEditTool.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/View.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/WindowDC.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/ToolTips.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "render/DIBRenderSurface.h"
#include "tests/support/FileBytes.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestPaths.h"
#include "tests/support/VecListCompare.h"
#include "tests/ui/UiTestSupport.h"
#include "text/TextEngine.h"
#include "text/fonts/FontManager.h"
#include "ui/controls/EditBox.h"
#include "ui/controls/InfoBarCtrl.h"
#include "ui/frame/MainFrame.h"
#include "ui/toolbars/Notifier.h"

namespace {

namespace fs = std::filesystem;

constexpr float kPi = 3.14159265f;

// What a text change may touch, with the letters' vectors.
struct LineState {
  explicit LineState(const CGraphic& g)
      : font(g.FontFileName),
        org(g.Org),
        scale(g.scale),
        xScale(g.xScale),
        italic(g.Italic),
        shear(g.Shear),
        rotation(g.Rotation),
        charSpacing(g.CharSpacing),
        wordSpacing(g.WordSpacing),
        lineSpacing(g.LineSpacing),
        vecs(g.Vecs->ScaledCopy(1.0)) {}
  std::string font;
  FPOINT org;
  float scale, xScale, italic, shear, rotation, charSpacing, wordSpacing, lineSpacing;
  std::unique_ptr<VECLIST> vecs;
};

::testing::AssertionResult Same(const LineState& a, const CGraphic& g) {
  const LineState b(g);
  if (a.font != b.font) return ::testing::AssertionFailure() << a.font << " vs " << b.font;
  const float av[] = {a.org.x, a.org.y,    a.scale,       a.xScale,      a.italic,
                      a.shear, a.rotation, a.charSpacing, a.wordSpacing, a.lineSpacing};
  const float bv[] = {b.org.x, b.org.y,    b.scale,       b.xScale,      b.italic,
                      b.shear, b.rotation, b.charSpacing, b.wordSpacing, b.lineSpacing};
  for (int i = 0; i < 10; ++i)
    if (av[i] != bv[i])
      return ::testing::AssertionFailure() << "field " << i << ": " << av[i] << " vs " << bv[i];
  return SameVectors(*a.vecs, *b.vecs);
}

// The default fonts in a font folder of the test's own, HELVM.FNT current.
void UseDefaultFonts() {
  ASSERT_TRUE(UseTestFontConfiguration());
  // In the test program's own data folder: the cases run side by side.
  const fs::path fonts = TempPath("textbar-fonts");
  fs::create_directories(fonts);
  for (const char* f : {"HELVM.FNT", "SERIFM.FNT"})
    fs::copy_file(fs::path(DefaultDataFolder()) / "Fonts" / f, fonts / f,
                  fs::copy_options::overwrite_existing);
  Globals.FontsPath = fonts.string();
  std::strcpy(Globals.CurFont, "HELVM.FNT");
  AppWriteProfileInt(kSettingsSection, "TextAlterAspect", 0);
}

// The default fonts; a layout with an
// undo history on a 600 x 300 pixel surface showing (0, 0) - (60, 30); the
// text bar made in a frame, shown, with the display unit inches.
class TextPropBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UseDefaultFonts());
    history_ = &editor_.EnableHistory();
    ASSERT_TRUE(surface_.Create(600, 300, 0, "textbar"));
    REALWNDSETUP setup;
    setup.dc = surface_.GetMemDC();
    setup.world.InitLBRT(0, 0, 60, 30);
    setup.device = RECT{0, 0, 600, 300};
    editor_.parts.Setup(setup);
    editor_.parts.SetPageSize(60, 30);

    ASSERT_TRUE(frame_.LoadFrame(0, "Frame"));
    ::MoveWindow(frame_.m_hWnd, 0, 0, 1300, 200, TRUE);
    frame_.ShowWindow(SW_SHOW);
    bar_ = std::make_unique<CTextPropBar>();
    ASSERT_EQ(bar_->Create(&frame_, 1050), 1);
    bar_->ShowWindow(SW_SHOW);
    Drain();
  }
  void TearDown() override {
    bar_.reset();
    units_.reset();
  }

  CGraphic* AddLine(const char* text, float x, float y, float height = 2) {
    SetLastTextHeight(height);
    CGraphic* line = nullptr;
    editor_.parts.BuildTextLine(x, y, text, 0, &line);
    EXPECT_NE(line, nullptr);
    history_->Clear();
    return line;
  }

  CGroup* GroupOf(const std::vector<CGraphic*>& lines) {
    CGroup* group = editor_.parts.AddNewGroup(false);
    for (CGraphic* line : lines) CBaseGraphic::SetOwner(line, group, false, false);
    group->Rebuild(true);
    group->UpdateTextGroupFlags();
    group->RecalcBounds(true, true, false, true, false);
    history_->Clear();
    return group;
  }

  // The selection notice every bar gets when the user picks a graphic.
  void Select(CBaseGraphic* graphic) {
    GetPropbarNotifier().NotifyList(reinterpret_cast<LPARAM>(graphic), nullptr, false, true);
  }

  // Runs the posted messages as the program's loop does: the frame's
  // pre-translation first.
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
  // Clicks into the box, selects its text, types the text key by key and
  // presses Enter.
  void TypeInto(int id, const std::string& text) {
    CEditBox* box = bar_->GetItem(id);
    ASSERT_NE(box, nullptr) << id;
    SetFocus(box->m_hWnd);
    box->SendMessage(EM_SETSEL, 0, -1);
    if (text.empty()) Post(box->m_hWnd, WM_CHAR, 0x08);
    for (char c : text) Post(box->m_hWnd, WM_CHAR, static_cast<WPARAM>(c));
    Post(box->m_hWnd, WM_KEYDOWN, VK_RETURN);
  }
  std::string BoxText(int id) { return bar_->GetItem(id)->GetWindowText(); }
  float BoxValue(int id) { return bar_->GetItemValue(id, 0, 0); }

  CMemoryLayoutEditor editor_;
  CActionHistory* history_ = nullptr;
  CDIBRenderSurface surface_;
  CFrameWnd frame_;
  std::unique_ptr<CTextPropBar> bar_;
  std::unique_ptr<ScopedDisplayUnits> units_ = std::make_unique<ScopedDisplayUnits>(kUnitsInches);
};

TEST_F(TextPropBarTest, SelectingALineShowsItsValuesAndNothingEmptiesTheBoxes) {
  CGraphic* line = AddLine("LUMAFORM", 5, 10, 2);
  line->Italic = 0.25f;
  Select(line);
  EXPECT_EQ(bar_->GetTextLine(), line);
  EXPECT_NEAR(BoxValue(kTpbHeight), 2, 1e-4);
  EXPECT_NEAR(GetLastTextHeight(), 2, 1e-6);
  EXPECT_NEAR(BoxValue(kTpbLength), line->GetWidth(), 1e-3);
  EXPECT_GT(BoxValue(kTpbLength), 2);
  EXPECT_NEAR(BoxValue(kTpbX), 5, 1e-4);
  EXPECT_NEAR(BoxValue(kTpbY), 10, 1e-4);
  EXPECT_NEAR(BoxValue(kTpbSlant), 0.25f, 1e-3);
  EXPECT_EQ(BoxValue(kTpbScale), 1);
  EXPECT_NEAR(BoxValue(kTpbExtend), 1, 1e-6);
  EXPECT_NEAR(BoxValue(kTpbLineSpacing), line->LineSpacing, 1e-4);
  EXPECT_EQ(bar_->GetFontCombo().GetPickedFontFile(), "HELVM.FNT");
  EXPECT_NE(bar_->GetLineFont(), nullptr);

  // The selection cleared (notice kind 1) empties every box.
  GetPropbarNotifier().SetToNull(nullptr);
  EXPECT_EQ(bar_->GetTextLine(), nullptr);
  EXPECT_EQ(BoxText(kTpbHeight), "");
  EXPECT_EQ(BoxText(kTpbX), "");
  // A graphic that is no text leaves the bar without a current text.
  CGraphic* square = editor_.AddSquare("square", 0, 1, 1);
  Select(square);
  EXPECT_EQ(bar_->GetTextLine(), nullptr);
  EXPECT_EQ(bar_->GetTextGroup(), nullptr);
}

// Each item typed and entered changes the line as one undo step, which
// undoes and redoes to the same vectors and values.
TEST_F(TextPropBarTest, EachEditedItemIsOneUndoStepOnALine) {
  struct Case {
    int id;
    const char* typed;
    std::function<void(const LineState& before, const CGraphic& after)> check;
  };
  const Case cases[] = {
      {kTpbHeight, "4",
       [](const LineState& b, const CGraphic& a) {
         EXPECT_NEAR(a.scale, 0.4f, 1e-6);
         // The line spacing follows the height.
         EXPECT_NEAR(a.LineSpacing, b.lineSpacing * 2, 1e-5);
       }},
      {kTpbLength, "20",
       [](const LineState& b, const CGraphic& a) {
         EXPECT_NEAR(a.GetWidth(), 20, 1e-3);
         EXPECT_FLOAT_EQ(a.xScale, b.xScale);  // the height follows instead
         EXPECT_GT(a.scale, b.scale);
       }},
      {kTpbLetterSpacing, "150",
       [](const LineState&, const CGraphic& a) { EXPECT_NEAR(a.CharSpacing, 1.5f, 1e-6); }},
      {kTpbWordSpacing, "200",
       [](const LineState&, const CGraphic& a) { EXPECT_NEAR(a.WordSpacing, 200, 1e-4); }},
      {kTpbLineSpacing, "3",
       [](const LineState&, const CGraphic& a) { EXPECT_NEAR(a.LineSpacing, 3, 1e-5); }},
      {kTpbExtend, "80",
       [](const LineState&, const CGraphic& a) { EXPECT_NEAR(a.xScale, 0.8f, 1e-6); }},
      {kTpbSlant, "10",
       [](const LineState&, const CGraphic& a) { EXPECT_NEAR(a.Italic, 10 * kPi / 180, 1e-4); }},
      {kTpbRotation, "90",
       [](const LineState& b, const CGraphic& a) {
         EXPECT_NEAR(a.Rotation, kPi / 2, 1e-4);
         EXPECT_EQ(a.Org.x, b.org.x);
       }},
      {kTpbX, "7.5",
       [](const LineState& b, const CGraphic& a) {
         EXPECT_NEAR(a.Org.x, 7.5f, 1e-5);
         EXPECT_EQ(a.Org.y, b.org.y);
       }},
      {kTpbY, "12",
       [](const LineState& b, const CGraphic& a) {
         EXPECT_NEAR(a.Org.y, 12, 1e-5);
         EXPECT_EQ(a.Org.x, b.org.x);
       }},
      {kTpbScale, "2",
       [](const LineState& b, const CGraphic& a) { EXPECT_FLOAT_EQ(a.scale, b.scale * 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    editor_.parts.DeleteAllData();
    CGraphic* line = AddLine("LUMA FORM", 5, 10, 2);
    Select(line);
    const LineState before(*line);
    TypeInto(c.id, c.typed);
    ASSERT_EQ(history_->GetSize(), 1);
    EXPECT_EQ(history_->GetCurrentAction()->GetName(), std::string("Text Change"));
    c.check(before, *line);
    if (c.id == kTpbScale) {
      EXPECT_EQ(BoxValue(kTpbScale), 1);
    }
    const LineState after(*line);
    // Leaving the box after Enter records nothing more.
    SetFocus(bar_->GetItem(kTpbWordSpacing == c.id ? kTpbHeight : kTpbWordSpacing)->m_hWnd);
    Drain();
    EXPECT_EQ(history_->GetSize(), 1);

    history_->Undo();
    EXPECT_TRUE(Same(before, *line));
    history_->Redo();
    EXPECT_TRUE(Same(after, *line));
  }
}

TEST_F(TextPropBarTest, AlterAspectKeepsTheLengthWhenTheHeightChanges) {
  CGraphic* line = AddLine("LUMAFORM", 5, 10, 2);
  Select(line);
  const float length = BoxValue(kTpbLength);
  const float spacing = line->LineSpacing;
  // Command 23487 from its button, through the frame as a bar command.
  ASSERT_TRUE(bar_->OnBarCommand(kTpbAlterAspect));
  EXPECT_TRUE(bar_->IsAlterAspect());
  EXPECT_EQ(AppGetProfileInt(kSettingsSection, "TextAlterAspect", 0), 1);

  TypeInto(kTpbHeight, "4");
  EXPECT_NEAR(line->scale, 0.4f, 1e-6);
  EXPECT_NEAR(line->GetWidth(), length, 1e-3);
  EXPECT_NEAR(line->xScale, 0.5f, 1e-4);
  EXPECT_NEAR(BoxValue(kTpbExtend), 0.5f, 1e-4);
  EXPECT_EQ(line->LineSpacing, spacing);
  // With the switch on a new length stretches the letters.
  TypeInto(kTpbLength, "30");
  EXPECT_NEAR(line->GetWidth(), 30, 1e-3);
  EXPECT_NEAR(line->scale, 0.4f, 1e-6);
  EXPECT_EQ(history_->GetSize(), 2);
  ASSERT_TRUE(bar_->OnBarCommand(kTpbAlterAspect));
  EXPECT_FALSE(bar_->IsAlterAspect());
}

TEST_F(TextPropBarTest, APickedFontIsOneChangeFontStepAndARecentFont) {
  CGraphic* line = AddLine("LUMAFORM", 5, 10, 2);
  Select(line);
  const LineState before(*line);
  CFontComboBox& combo = bar_->GetFontCombo();
  int serif = -1;
  for (int i = 0; i < combo.GetCount() && serif < 0; ++i) {
    combo.SetCurSel(i);
    if (combo.GetPickedFontFile() == "SERIFM.FNT") serif = i;
  }
  ASSERT_GE(serif, 0);
  SendMessage(bar_->m_hWnd, WM_COMMAND, MAKEWPARAM(kTpbFonts, CBN_SELENDOK),
              reinterpret_cast<LPARAM>(combo.m_hWnd));
  EXPECT_STREQ(line->FontFileName, "SERIFM.FNT");
  EXPECT_STREQ(Globals.CurFont, "SERIFM.FNT");
  ASSERT_EQ(history_->GetSize(), 1);
  EXPECT_EQ(history_->GetCurrentAction()->GetName(), std::string("Change Font"));
  const auto& recent = CFontManager::Instance().GetRecentFonts();
  ASSERT_FALSE(recent.empty());
  EXPECT_EQ(recent.back(), CFontManager::Instance().FindByFileName("SERIFM.FNT")->DisplayName);
  EXPECT_FALSE(SameVectors(*before.vecs, *line->Vecs));
  history_->Undo();
  EXPECT_TRUE(Same(before, *line));
}

TEST_F(TextPropBarTest, TheAnchorCellMovesWhereXAndYPlaceTheLine) {
  CGraphic* line = AddLine("LUMAFORM", 5, 10, 2);
  Select(line);
  // The upper right cell: the bar shows that corner's position.
  CAnchorCtrl& anchor = bar_->GetAnchorCtrl();
  const RECT r = CAnchorCtrl::CellRect(4);
  SendMessage(anchor.m_hWnd, WM_LBUTTONDOWN, 0, MAKELPARAM(r.right - 1, r.top + 1));
  EXPECT_EQ(line->GetAnchorIndex(), 4);
  EXPECT_NEAR(BoxValue(kTpbX), line->GetAnchorPoint().x, 1e-3);
  TypeInto(kTpbX, "40");
  EXPECT_NEAR(line->GetAnchorPoint().x, 40, 1e-3);
  EXPECT_NEAR(line->Org.y, 10, 1e-5);
}

// A group of three lines: one group step per edited item, only that item
// applied, and the common values shown.
TEST_F(TextPropBarTest, AnEditedItemOfAGroupIsOneGroupStepForItsLines) {
  CGraphic* a = AddLine("ONE", 5, 20, 2);
  CGraphic* b = AddLine("TWO", 5, 16, 2);
  CGraphic* c = AddLine("THREE", 5, 12, 3);
  CGroup* group = GroupOf({a, b, c});
  Select(group);
  EXPECT_EQ(bar_->GetTextGroup(), group);
  // Heights differ: no common height; one font: selected.
  EXPECT_EQ(BoxText(kTpbHeight), "");
  EXPECT_EQ(BoxText(kTpbLength), "");
  EXPECT_EQ(BoxText(kTpbRotation), "");
  EXPECT_EQ(bar_->GetFontCombo().GetPickedFontFile(), "HELVM.FNT");
  EXPECT_NEAR(BoxValue(kTpbWordSpacing), a->WordSpacing, 1e-4);

  const LineState beforeA(*a), beforeB(*b), beforeC(*c);
  TypeInto(kTpbWordSpacing, "250");
  ASSERT_EQ(history_->GetSize(), 1);
  EXPECT_EQ(history_->GetCurrentAction()->GetName(), std::string("Text Group Change"));
  // Only word spacing was applied: the other boxes held values too.
  for (CGraphic* line : {a, b, c}) EXPECT_NEAR(line->WordSpacing, 250, 1e-3);
  EXPECT_EQ(a->scale, beforeA.scale);
  EXPECT_EQ(c->scale, beforeC.scale);
  EXPECT_EQ(b->CharSpacing, beforeB.charSpacing);
  EXPECT_EQ(b->Org.y, beforeB.org.y);
  const LineState afterB(*b);
  history_->Undo();
  EXPECT_TRUE(Same(beforeA, *a));
  EXPECT_TRUE(Same(beforeB, *b));
  EXPECT_TRUE(Same(beforeC, *c));
  history_->Redo();
  EXPECT_TRUE(Same(afterB, *b));

  // A common height typed in: every line takes it, in a second step.
  Select(group);
  TypeInto(kTpbHeight, "1");
  EXPECT_EQ(history_->GetSize(), 2);
  for (CGraphic* line : {a, b, c})
    EXPECT_NEAR(CTextEngine::Instance().GetTextHeight(line), 1, 1e-5);
  EXPECT_NEAR(BoxValue(kTpbHeight), 1, 1e-4);
  // Line spacing restacks the lines under the first.
  TypeInto(kTpbLineSpacing, "0.5");
  EXPECT_EQ(history_->GetSize(), 3);
  EXPECT_NEAR(a->Org.y - b->Org.y, 1.5f, 1e-4);
  EXPECT_NEAR(b->Org.y - c->Org.y, 1.5f, 1e-4);
  // An emptied box applies nothing.
  TypeInto(kTpbSlant, "");
  EXPECT_EQ(history_->GetSize(), 3);
}

TEST_F(TextPropBarTest, AGroupOfTwoFontsShowsNoFont) {
  CGraphic* a = AddLine("ONE", 5, 20, 2);
  std::strcpy(Globals.CurFont, "SERIFM.FNT");
  CGraphic* b = AddLine("TWO", 5, 16, 2);
  CGroup* group = GroupOf({a, b});
  Select(a);
  EXPECT_EQ(bar_->GetFontCombo().GetPickedFontFile(), "HELVM.FNT");
  Select(group);
  EXPECT_EQ(bar_->GetFontCombo().GetCurSel(), -1);
  EXPECT_NEAR(BoxValue(kTpbHeight), 2, 1e-4);
}

// A group grown past the view by a height edit: the view stays without
// "Globals.TextAutoZoomOut" and widens to the group with it, never zooming
// in.
TEST_F(TextPropBarTest, AGroupGrownPastTheViewIsZoomedToWhenTheSettingAsks) {
  CGraphic* a = AddLine("ONE", 5, 20, 2);
  CGraphic* b = AddLine("TWO", 5, 16, 2);
  CGroup* group = GroupOf({a, b});
  const FRECT shown = editor_.parts.GetWorld();
  Select(group);
  TypeInto(kTpbHeight, "12");
  EXPECT_TRUE(editor_.parts.GetWorld() == shown);
  EXPECT_FALSE(editor_.parts.ViewEnclosesGraphic(group, 1.0f));

  ScopedGlobal zoom(Globals.TextAutoZoomOut, 1);
  Select(group);
  TypeInto(kTpbHeight, "14");
  const FRECT view = editor_.parts.GetWorld();
  const FRECT bounds = group->GetRotatedBounds();
  EXPECT_TRUE(editor_.parts.ViewEnclosesGraphic(group, 1.0f));
  EXPECT_LE(view.left, shown.left);
  EXPECT_LE(view.bottom, shown.bottom);
  EXPECT_GE(view.right, shown.right);
  EXPECT_GT(view.top, bounds.top);
  // Lines back inside the view leave it as it is.
  Select(group);
  TypeInto(kTpbHeight, "1");
  EXPECT_TRUE(editor_.parts.GetWorld() == view);
}

// The second notifier hands the bar a line and a graphic whose placement
// the bar shows through it; the line keeps its own.
TEST_F(TextPropBarTest, TheSecondNotifierShowsAPlacementThroughTheLine) {
  CGraphic* line = AddLine("LUMA", 5, 10, 2);
  CGraphic* other = AddLine("FORM", 20, 3, 4);
  const LineState before(*line);
  CPropbarNotifier& second = GetSecondPropbarNotifier();
  second.NotifyList2(reinterpret_cast<LPARAM>(line), reinterpret_cast<WPARAM>(other), nullptr,
                     false);
  EXPECT_EQ(bar_->GetTextLine(), line);
  EXPECT_NEAR(BoxValue(kTpbX), 20, 1e-3);
  EXPECT_NEAR(BoxValue(kTpbY), 3, 1e-3);
  EXPECT_NEAR(BoxValue(kTpbHeight), 4, 1e-3);
  EXPECT_TRUE(Same(before, *line));
  // Without a second graphic the line shows its own values.
  second.NotifyList2(reinterpret_cast<LPARAM>(line), 0, nullptr, false);
  EXPECT_NEAR(BoxValue(kTpbX), 5, 1e-3);

  CGroup* group = GroupOf({AddLine("ONE", 5, 20, 2), AddLine("TWO", 5, 16, 2)});
  second.NotifyList2(reinterpret_cast<LPARAM>(group), 0, nullptr, false);
  EXPECT_EQ(bar_->GetTextGroup(), group);
  second.SetToNull(nullptr);
  EXPECT_EQ(bar_->GetTextGroup(), nullptr);
  // The first notifier's selection notices still reach the bar once.
  Select(other);
  EXPECT_EQ(bar_->GetTextLine(), other);
  EXPECT_EQ(history_->GetSize(), 0);
}

// Each box, combo and the anchor control carries its tooltip name while
// its label shows the short one; a button shows its tip under the mouse.
TEST_F(TextPropBarTest, ItemsCarryTheirTooltipNames) {
  const struct {
    int id;
    const char* label;
    const char* tip;
  } boxes[] = {
      {kTpbHeight, "Height", "Text Height"},           {kTpbLength, "Length", "Text Length"},
      {kTpbLetterSpacing, "Letter", "Letter Spacing"}, {kTpbExtend, "Ext/Cond", "Extend/Condense"},
      {kTpbVerticalShear, "Shear", "Vertical Shear"},  {kTpbY, "Y", "Y Position"}};
  for (const auto& box : boxes) {
    CWnd* control = bar_->FindItemControl(box.id);
    ASSERT_NE(control, nullptr) << box.id;
    EXPECT_EQ(GetControlToolTip(control->m_hWnd), box.tip) << box.id;
    std::string label;
    for (HWND c = GetWindow(bar_->m_hWnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
      if (GetDlgCtrlID(c) == box.id && c != control->m_hWnd) {
        char text[64] = {};
        GetWindowText(c, text, sizeof text);
        label = text;
      }
    EXPECT_EQ(label, box.label) << box.id;
  }
  EXPECT_EQ(GetControlToolTip(bar_->GetFontCombo().m_hWnd), "Fonts");
  EXPECT_EQ(GetControlToolTip(bar_->GetAnchorCtrl().m_hWnd), "Anchor Point");
  const RECT aspect = bar_->GetItemRect(bar_->CommandToIndex(kTpbAlterAspect));
  SendMessage(bar_->m_hWnd, WM_MOUSEMOVE, 0,
              MAKELPARAM((aspect.left + aspect.right) / 2, (aspect.top + aspect.bottom) / 2));
  EXPECT_EQ(CurrentToolTipText(), "Alter Aspect Ratio");
  HideToolTip();
}

// A line moved past the page's right edge grows a page of free size; a
// fixed page keeps its size.
TEST_F(TextPropBarTest, ALineBeyondThePageGrowsAPageOfFreeSizeOnly) {
  CGraphic* line = AddLine("LUMAFORM", 5, 10, 2);
  Select(line);
  editor_.parts.SetLayoutFlags(kLayoutFixedPageSize, true);
  TypeInto(kTpbX, "70");
  EXPECT_EQ(editor_.parts.GetPageWidth(), 60);
  editor_.parts.SetLayoutFlags(kLayoutFixedPageSize, false);
  TypeInto(kTpbX, "75");
  EXPECT_GE(editor_.parts.GetPageWidth(), line->GetRotatedBounds().right);
  EXPECT_EQ(editor_.parts.GetPageHeight(), 30);
}

}  // namespace

namespace {

// The program's own frame with its bars and a layout view: a text line
// picked with the layout tool brings the text bar up with its values, and
// a height typed into it and applied with the bar's Apply button is one
// step of the view's undo history.
class TextBarInFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UseDefaultFonts());
    // The layout tool's selection marks and selection notices, as the
    // application installs them at start.
    InstallPartEditTool();
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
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
  }
  static void Pump() {
    MSG m;
    for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) {
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
  }
  // A left click on the button of the bar with the command.
  void SetFrameWidth(int width) {
    ::SetWindowPos(frame_->GetSafeHwnd(), nullptr, 0, 0, width, 700, SWP_NOZORDER);
    Pump();
  }
  // A line of text picked with the layout tool, which shows the text bar.
  CGraphic* PickLine() {
    SetLastTextHeight(2);
    CGraphic* line = nullptr;
    view_->GetEditor().BuildTextLine(2, 5, "LUMAFORM", 0, &line);
    if (line) view_->GetEditor().SelectGraphic(line, true, true, 0, 0, 1, false, true);
    Pump();
    return line;
  }
  // Types the text into the bar's box and clicks the bar's Apply button.
  void TypeAndApply(CTextPropBar& bar, int id, const char* text) {
    CEditBox* box = bar.GetItem(id);
    SetFocus(box->m_hWnd);
    box->SendMessage(EM_SETSEL, 0, -1);
    for (const char* c = text; *c; ++c) SendMessage(box->m_hWnd, WM_CHAR, *c, 0);
    ClickButton(bar, kPropBarApplyCommand);
    Pump();
  }
  static void ClickButton(CTextPropBar& bar, int command) {
    const RECT r = bar.GetItemRect(bar.CommandToIndex(command));
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendMessage(bar.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessage(bar.m_hWnd, WM_LBUTTONUP, 0, at);
  }

  ScopedDisplayUnits units_{kUnitsInches};
  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::unique_ptr<CMainFrame> frame_;
  CLayoutView* view_ = nullptr;  // the frame's
};

TEST_F(TextBarInFrameTest, APickedLineShowsTheBarAndItsApplyButtonMakesOneStep) {
  CLayoutEditor& editor = view_->GetEditor();
  ASSERT_NE(editor.GetTool(), nullptr);
  CTextPropBar* bar = GetTextPropBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->IsVisible());
  SetLastTextHeight(2);
  CGraphic* line = nullptr;
  editor.BuildTextLine(2, 5, "LUMAFORM", 0, &line);
  ASSERT_NE(line, nullptr);
  const int steps = editor.m_pHistory->GetSize();

  editor.SelectGraphic(line, true, true, 0, 0, 1, false, true);
  Pump();
  EXPECT_TRUE(bar->IsVisible());
  EXPECT_EQ(frame_->GetCurrentPropBar(), bar);
  EXPECT_EQ(bar->GetTextLine(), line);
  EXPECT_NEAR(bar->GetItemValue(kTpbHeight, 0, 0), 2, 1e-4);
  // Each box sits right of its own label, in its own row: Height on the
  // first, the value boxes on the second.
  auto childRects = [&](int id) {
    std::vector<RECT> rects;
    for (HWND c = GetWindow(bar->m_hWnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      if (GetDlgCtrlID(c) != id) continue;
      RECT r{};
      GetWindowRect(c, &r);
      rects.push_back(r);
    }
    return rects;
  };
  for (int id : {kTpbHeight, kTpbScale, kTpbY, kTpbRotation}) {
    const std::vector<RECT> labelAndBox = childRects(id);
    ASSERT_EQ(labelAndBox.size(), 2u) << id;
    EXPECT_LE(labelAndBox[0].right, labelAndBox[1].left) << id;
    EXPECT_EQ(labelAndBox[0].top, labelAndBox[1].top) << id;
  }
  EXPECT_GT(childRects(kTpbScale)[1].top, childRects(kTpbHeight)[1].bottom - 2);
  // Buttons without images are as wide as their captions.
  const RECT apply = bar->GetItemRect(bar->CommandToIndex(kPropBarApplyCommand));
  EXPECT_GT(apply.right - apply.left, bar->GetButtonSize().cx);

  CEditBox* height = bar->GetItem(kTpbHeight);
  SetFocus(height->m_hWnd);
  height->SendMessage(EM_SETSEL, 0, -1);
  SendMessage(height->m_hWnd, WM_CHAR, '3', 0);
  const int before = editor.m_pHistory->GetSize();
  ClickButton(*bar, kPropBarApplyCommand);
  Pump();
  EXPECT_NEAR(line->scale, 0.3f, 1e-6);
  EXPECT_EQ(editor.m_pHistory->GetSize(), before + 1);
  EXPECT_GE(before, steps);
  // Undo from the menu's command restores the height and the bar shows it.
  SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, kCmdUndo, 0);
  Pump();
  EXPECT_NEAR(line->scale, 0.2f, 1e-6);
  EXPECT_NEAR(bar->GetItemValue(kTpbHeight, 0, 0), 2, 1e-4);
}

TEST_F(TextBarInFrameTest, AtTheDefaultWidthTheBarWrapsSoEveryItemIsInReach) {
  SetFrameWidth(1050);
  CGraphic* line = PickLine();
  ASSERT_NE(line, nullptr);
  CTextPropBar* bar = GetTextPropBar();
  ASSERT_TRUE(bar && bar->IsVisible());
  RECT frameClient{};
  ::GetClientRect(frame_->GetSafeHwnd(), &frameClient);
  RECT barRect{};
  ::GetWindowRect(bar->m_hWnd, &barRect);
  const int barWidth = static_cast<int>(frameClient.right);
  // Every button and control slot lies inside the frame and the bar.
  for (int i = 0; i < bar->GetButtonCount(); ++i) {
    TBBUTTON b{};
    bar->GetButton(i, &b);
    if ((b.fsState & TBSTATE_HIDDEN) || b.idCommand == 0) continue;
    const RECT r = bar->GetItemRect(i);
    EXPECT_LE(r.right, barWidth) << b.idCommand;
    EXPECT_LE(r.bottom, barRect.bottom - barRect.top) << b.idCommand;
  }
  // So does every box and label, each beside its own.
  for (HWND c = GetWindow(bar->m_hWnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (!IsWindowVisible(c)) continue;
    RECT r{};
    GetWindowRect(c, &r);
    EXPECT_LE(r.right, barRect.left + barWidth) << GetDlgCtrlID(c);
    EXPECT_LE(r.bottom, barRect.bottom) << GetDlgCtrlID(c);
  }
  EXPECT_GT(bar->CountRows(), 2);
  // The view starts below the bar's last row.
  RECT viewRect{};
  ::GetWindowRect(view_->GetSafeHwnd(), &viewRect);
  EXPECT_GE(viewRect.top, barRect.bottom);

  // The Apply button on its wrapped row is clicked as anywhere else.
  const int before = view_->GetEditor().m_pHistory->GetSize();
  TypeAndApply(*bar, kTpbHeight, "3");
  EXPECT_NEAR(line->scale, 0.3f, 1e-6);
  EXPECT_EQ(view_->GetEditor().m_pHistory->GetSize(), before + 1);

  // A wide window takes the wraps back: two rows again.
  SetFrameWidth(1400);
  EXPECT_EQ(bar->CountRows(), 2);
}

// Line spacing typed for the lines of a text selected together (Select
// All) restacks them below the first, which stays where it stood; Enter
// hands the keyboard back to the layout, where Ctrl+Z takes the step back
// (in the box it was the box's own, empty, typing undo) and Ctrl+Y does it
// again.
TEST_F(TextBarInFrameTest, LineSpacingRestacksSeveralLinesAndEnterGivesTheLayoutTheKeys) {
  CLayoutEditor& editor = view_->GetEditor();
  SetLastTextHeight(2);
  std::vector<CGraphic*> lines;
  for (const char* word : {"OPEN", "LATE", "NOW"}) {
    CGraphic* line = nullptr;
    editor.BuildTextLine(2, 12 - 3 * static_cast<float>(lines.size()), word, 0, &line);
    ASSERT_NE(line, nullptr);
    lines.push_back(line);
  }
  SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, 23754, 0);  // Edit | Select All
  Pump();
  CTextPropBar* bar = GetTextPropBar();
  ASSERT_NE(bar, nullptr);
  CGroup* selection = bar->GetTextGroup();
  ASSERT_NE(selection, nullptr);
  std::vector<FPOINT> before;
  for (CGraphic* line : lines) before.push_back(line->Org);
  const FRECT startFrame = selection->InitPart;
  CEditBox* box = bar->GetItem(kTpbLineSpacing);
  SetFocus(box->m_hWnd);
  box->SendMessage(EM_SETSEL, 0, -1);
  for (char c : std::string("1.5")) SendMessage(box->m_hWnd, WM_CHAR, c, 0);
  MSG enter{box->m_hWnd, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
  ASSERT_TRUE(frame_->PreTranslateMessage(&enter));
  Pump();
  const float height = CTextEngine::Instance().GetTextHeight(lines[0]);
  const auto expectSpaced = [&] {
    EXPECT_NEAR(lines[0]->Org.x, before[0].x, 1e-4);
    EXPECT_NEAR(lines[0]->Org.y, before[0].y, 1e-4);
    EXPECT_NEAR(lines[0]->Org.y - lines[1]->Org.y, 1.5f + height, 1e-4);
    EXPECT_NEAR(lines[1]->Org.y - lines[2]->Org.y, 1.5f + height, 1e-4);
  };
  expectSpaced();
  const FRECT spacedFrame = selection->InitPart;
  EXPECT_EQ(GetFocus(), view_->GetSafeHwnd());
  SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, kCmdUndo, 0);
  Pump();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_NEAR(lines[i]->Org.x, before[i].x, 1e-4) << i;
    EXPECT_NEAR(lines[i]->Org.y, before[i].y, 1e-4) << i;
  }
  // The undo kept the selection (still a group the editor lists) and
  // recorded nothing that would throw the redo away.
  EXPECT_EQ(editor.GetCurrentObject(), selection);
  EXPECT_EQ(editor.FindGroupByID(selection->ID), selection);
  EXPECT_TRUE(editor.m_pHistory->CanRedo());
  EXPECT_NEAR(selection->InitPart.bottom, startFrame.bottom, 1e-4);
  EXPECT_NEAR(selection->InitPart.top, startFrame.top, 1e-4);
  SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, kCmdRedo, 0);
  Pump();
  expectSpaced();
  // The selection is framed round the spaced lines again.
  EXPECT_NEAR(selection->InitPart.bottom, spacedFrame.bottom, 1e-4);
  EXPECT_NEAR(selection->InitPart.top, spacedFrame.top, 1e-4);
}

TEST_F(TextBarInFrameTest, TheInfoBarFollowsABarEditAndAResize) {
  CGraphic* line = PickLine();
  ASSERT_NE(line, nullptr);
  CTextPropBar* bar = GetTextPropBar();
  CInfoBar* info = CInfoBar::GetViewBar();
  ASSERT_TRUE(bar && info && info->GetWindow());
  const std::string before = info->GetLeftText();
  EXPECT_EQ(before, SelectionSummary(line, line));
  EXPECT_NE(info->GetRightText().find("Stroke:"), std::string::npos);

  // The size in the summary follows a height applied from the bar.
  TypeAndApply(*bar, kTpbHeight, "3");
  EXPECT_NE(info->GetLeftText(), before);
  EXPECT_EQ(info->GetLeftText(), SelectionSummary(line, line));

  // After the window narrows and widens again, the strip looks as when it
  // is painted whole: the colour text is drawn once, at the right edge.
  SetFrameWidth(1050);
  const HWND strip = info->GetWindow();
  RECT client{};
  GetClientRect(strip, &client);
  InvalidateRect(strip, nullptr, FALSE);
  UpdateWindow(strip);
  // The strip widened by its own move, as the view lays it out.
  RECT place{};
  GetWindowRect(strip, &place);
  POINT origin{place.left, place.top};
  ScreenToClient(GetParent(strip), &origin);
  MoveWindow(strip, origin.x, origin.y, client.right + 300, client.bottom, TRUE);
  UpdateWindow(strip);
  GetClientRect(strip, &client);
  auto pixels = [&] {
    std::vector<COLORREF> p;
    HDC dc = GetDC(strip);
    for (int y = 0; y < client.bottom; ++y)
      for (int x = 0; x < client.right; ++x) p.push_back(GetPixel(dc, x, y));
    ReleaseDC(strip, dc);
    return p;
  };
  const std::vector<COLORREF> resized = pixels();
  InvalidateRect(strip, nullptr, FALSE);
  UpdateWindow(strip);
  EXPECT_TRUE(resized == pixels());
}

// Place Sample Text after the bar showed a line of height 2: the sample
// comes at that height, and once placed the info bar counts it.
TEST_F(TextBarInFrameTest, ASampleLineComesAtTheBarsHeightAndIsCountedWhenPlaced) {
  ASSERT_NE(PickLine(), nullptr);
  CLayoutEditor& editor = view_->GetEditor();
  editor.DeselectObj(nullptr, true);
  Pump();
  const int count = editor.GetGraphicCount();
  const HWND work = editor.GetWorkWindow();
  SendMessage(work, WM_COMMAND, 909, 0);
  Pump();
  ASSERT_EQ(editor.GetGraphicCount(), count + 1);
  const POINT at = editor.RealToWindow(FPOINT(5, 10));
  SendMessage(work, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
  SendMessage(work, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  SendMessage(work, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  Pump();
  CGraphic* sample = nullptr;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position))
    if (std::strcmp(g->Name, "Text") == 0) sample = g;
  ASSERT_NE(sample, nullptr);
  EXPECT_FALSE(sample->Type & EO_NODRAW);
  EXPECT_NEAR(CTextEngine::Instance().GetTextHeight(sample), 2, 1e-4);
  CInfoBar* info = CInfoBar::GetViewBar();
  ASSERT_NE(info, nullptr);
  EXPECT_NE(info->GetLeftText().find(std::to_string(count + 1) + " Objects"), std::string::npos)
      << info->GetLeftText();
}

// The bar's Spell button turns live spelling on and off and stores it.
TEST_F(TextBarInFrameTest, TheSpellButtonSwitchesLiveSpelling) {
  ASSERT_NE(PickLine(), nullptr);
  CTextPropBar* bar = GetTextPropBar();
  ASSERT_TRUE(bar && bar->IsVisible());
  ScopedGlobal spell(Globals.LiveSpellCheck, 0);
  ClickButton(*bar, kTpbLiveSpell);
  Pump();
  EXPECT_EQ(Globals.LiveSpellCheck, 1);
  EXPECT_EQ(store_.GetInt(nullptr, "Globals.LiveSpellCheck", "0"), 1);
  ClickButton(*bar, kTpbLiveSpell);
  Pump();
  EXPECT_EQ(Globals.LiveSpellCheck, 0);
}

// The three alignment buttons set the picked line's alignment as one
// "Align Text" step each, the letters keeping their place on the layout,
// and undo and redo walk back and forth through the steps.
TEST_F(TextBarInFrameTest, TheAlignmentButtonsJustifyThePickedLine) {
  CGraphic* line = PickLine();
  ASSERT_NE(line, nullptr);
  CTextPropBar* bar = GetTextPropBar();
  ASSERT_TRUE(bar && bar->IsVisible());
  CLayoutEditor& editor = view_->GetEditor();
  const FRECT placed = line->GetRotatedBounds();
  const int steps = editor.m_pHistory->GetSize();
  const std::pair<int, int> cases[] = {
      {kTpbAlignCenter, 1}, {kTpbAlignRight, 2}, {kTpbAlignLeft, 0}};
  for (const auto& [button, alignment] : cases) {
    ClickButton(*bar, button);
    Pump();
    EXPECT_EQ(CBaseGraphic::GetTextAlignment(line), alignment) << button;
    ASSERT_NE(editor.m_pHistory->GetCurrentAction(), nullptr);
    EXPECT_STREQ(editor.m_pHistory->GetCurrentAction()->GetName(), "Align Text") << button;
    const FRECT now = line->GetRotatedBounds();
    EXPECT_NEAR(now.left, placed.left, 1e-3) << button;
    EXPECT_NEAR(now.right, placed.right, 1e-3) << button;
  }
  EXPECT_EQ(editor.m_pHistory->GetSize(), steps + 3);
  SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, kCmdUndo, 0);
  Pump();
  EXPECT_EQ(CBaseGraphic::GetTextAlignment(line), 2);
  SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, kCmdUndo, 0);
  SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, kCmdUndo, 0);
  Pump();
  EXPECT_EQ(CBaseGraphic::GetTextAlignment(line), 0);
  EXPECT_NEAR(line->GetRotatedBounds().left, placed.left, 1e-3);
  SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, kCmdRedo, 0);
  Pump();
  EXPECT_EQ(CBaseGraphic::GetTextAlignment(line), 1);
}

// The frame's idle update reaches the bar's own update handler: Spell is
// checked by the setting, Alter Aspect and the anchor control are enabled
// only while the bar holds a text line.
TEST_F(TextBarInFrameTest, TheIdleUpdateRunsTheBarsUpdateHandler) {
  ASSERT_NE(PickLine(), nullptr);
  CTextPropBar* bar = GetTextPropBar();
  ASSERT_TRUE(bar && bar->IsVisible());
  auto state = [&](int command) {
    TBBUTTON b{};
    EXPECT_TRUE(bar->GetButton(bar->CommandToIndex(command), &b)) << command;
    return b.fsState;
  };
  auto idle = [&] {
    SendMessage(frame_->GetSafeHwnd(), WM_IDLEUPDATECMDUI, 1, 0);
    Pump();
  };
  for (int spell : {1, 0}) {
    ScopedGlobal setting(Globals.LiveSpellCheck, spell);
    idle();
    EXPECT_EQ((state(kTpbLiveSpell) & TBSTATE_CHECKED) != 0, spell != 0);
  }
  idle();
  EXPECT_TRUE(state(kTpbAlterAspect) & TBSTATE_ENABLED);
  EXPECT_TRUE(IsWindowEnabled(bar->GetAnchorCtrl().m_hWnd));

  bar->SetObject(nullptr, false);
  ASSERT_EQ(bar->GetTextLine(), nullptr);
  idle();
  EXPECT_FALSE(state(kTpbAlterAspect) & TBSTATE_ENABLED);
  EXPECT_FALSE(IsWindowEnabled(bar->GetAnchorCtrl().m_hWnd));
}

TEST_F(TextBarInFrameTest, TheViewMakesItsEditorTheBarsEditor) {
  EXPECT_EQ(GetCurrentEditor(), &view_->GetEditor());
  CGraphic* line = PickLine();
  ASSERT_NE(line, nullptr);
  CTextPropBar* bar = GetTextPropBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetObject(), line);
  // A bar shown after the pick takes the picked line from its editor.
  bar->SetObject(nullptr, false);
  bar->OnInitialUpdate();
  EXPECT_EQ(bar->GetTextLine(), line);
}

}  // namespace
