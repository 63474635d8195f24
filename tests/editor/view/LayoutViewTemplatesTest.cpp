// The template-text and title-block commands of a hosted view: a new
// variable text takes its height from the page and sits at its centre,
// Edit opens a plain text with its visible text, Remove clears the
// template, marking a group marks only its parts; each is one undo step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/undo/ActionHistory.h"
#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "led/stats/RealTimeStats.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/CmdUI.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestPaths.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"
#include "text/fonts/FontManager.h"
#include "ui/dialogs/EditTemplateTextDlg.h"

namespace {

// The buffer starts zeroed, so an empty control gives "". Text of 400 characters or more comes
// back cut to 399, since the last byte holds the terminator.
std::string DialogText(HWND dialog, int id) {
  char buffer[400] = {};
  GetDlgItemText(dialog, id, buffer, sizeof buffer);
  return buffer;
}

// Sends the dialog the notification a clicked button sends its parent, so no mouse input or focus
// is needed. SendMessage returns only after the dialog's handler has run.
void Press(HWND dialog, int id) {
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
              reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// The tests send commands to the view's window by number and then compare the graphics and the
// undo position with what they were before. Text needs a real font, so the fixture gives each test
// its own font folder and manager.
class LayoutViewTemplatesTest : public HostedLayoutViewTest {
 protected:
  void SetUp() override {
    HostedLayoutViewTest::SetUp();
    ASSERT_TRUE(UseTestFontConfiguration());
    // The font file has to be in place before the font manager is built on this folder.
    std::filesystem::create_directories(root_ / "Fonts");
    std::filesystem::copy_file(std::filesystem::path(DefaultDataFolder()) / "Fonts" / "HELVM.FNT",
                               root_ / "Fonts" / "HELVM.FNT",
                               std::filesystem::copy_options::overwrite_existing);
    fonts_ = std::make_unique<CFontManager>(root_.string(), (root_ / "Fonts").string());
    // The engine is a single shared instance and gets a plain pointer, while the fixture keeps
    // ownership of the manager.
    CTextEngine::Instance().SetFontManager(fonts_.get());
  }
  void TearDown() override {
    // The engine outlives the fixture, so it must let go of the manager before fonts_ is destroyed
    // with the test object.
    CTextEngine::Instance().SetFontManager(nullptr);
    HostedLayoutViewTest::TearDown();
  }
  // SendMessage runs the handler to its end, including any modal dialog it opens. A ModalScript
  // must therefore exist before this call, or nothing would answer the dialog.
  void Command(UINT id) {
    SendMessage(view_->GetSafeHwnd(), WM_COMMAND, id, 0);
    Pump();
  }
  CActionHistory& History() { return *Editor().m_pHistory; }
  // Builds a text straight through the text engine, without a command, and leaves TemplateText
  // unset. That makes it the plain text the Edit test starts from.
  CGraphic* Text(const char* content, float x, float y) {
    CGraphic* g = Editor().EmplaceGraphic<CGraphic>();
    g->Create(nullptr, &Editor(), false);
    TEXTDEF def;
    std::strcpy(def.FontName, "HELVM.FNT");
    std::strcpy(def.Text, content);
    def.Height = 2;
    EXPECT_EQ(CTextEngine::Instance().CreateText(g, def, nullptr, 1), 1);
    g->Org = FPOINT(x, y);
    g->LayerID = GetGlobalLayerList(false)->GetAt(0)->GetId();
    return g;
  }
  // A unit square with its origin at (x, 0). Callers place squares at least 2 apart, so they don't
  // overlap.
  CGraphic* Square(const char* name, float x) {
    CGraphic* g = Editor().EmplaceGraphic<CGraphic>();
    g->Create(nullptr, &Editor(), false);
    g->SetName(name);
    g->AddRectLoop(0, 1, 1, 0);
    g->CalcBoundsFromVectors();
    g->Org = FPOINT(x, 0);
    g->Type |= EO_PART;
    g->LayerID = GetGlobalLayerList(false)->GetAt(0)->GetId();
    return g;
  }
  // Rebuild comes last because the group has to own all its members before it is rebuilt from
  // them.
  CGroup* GroupOf(std::initializer_list<CGraphic*> members) {
    CGroup* group = Editor().AddNewGroup(false);
    for (CGraphic* g : members) CBaseGraphic::SetOwner(g, group, false, false);
    group->Rebuild(true);
    return group;
  }

  std::unique_ptr<CFontManager> fonts_;
};

TEST_F(LayoutViewTemplatesTest, AddVariableTextTakesItsHeightFromThePageAndSitsAtItsCentre) {
  float width = 0, height = 0, gridX = 0, gridY = 0;
  Editor().GetLayoutSizeAndGrid(width, height, gridX, gridY);
  // Only the size changes, as the grid values just read are passed back. A page of 2000 x 1000
  // puts the expected centre at (1000, 500).
  Editor().SetLayoutSizeAndGrid(2000, 1000, gridX, gridY);
  // Read after the page is resized, so the difference counts only the command's own steps.
  const int before = History().GetPosition();
  std::string shown;
  {
    ModalScript script([&](HWND dialog) {
      shown = DialogText(dialog, kTemplateTextEdit);
      SetDlgItemText(dialog, kTemplateTextEdit, "Sign 12");
      Press(dialog, IDOK);
    });
    Command(26526);
  }
  EXPECT_EQ(shown, "") << "the new text starts without a template";
  EXPECT_EQ(History().GetPosition(), before + 1) << "one undo step";
  CGraphic* text = Editor().GetCurPart();
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text->TemplateText, "Sign 12");
  EXPECT_STREQ(text->FontFileName, "HELVM.FNT");
  EXPECT_NEAR(CTextEngine::Instance().GetTextHeight(text), 30, 1e-3);
  // The centre is taken from the bounds, (left + right) / 2 and (top + bottom) / 2, so the check
  // doesn't depend on where the text's origin lies.
  const FRECT r = text->GetRotatedBounds();
  EXPECT_NEAR((r.left + r.right) / 2, 1000, 1e-2);
  EXPECT_NEAR((r.top + r.bottom) / 2, 500, 1e-2);
  Editor().UndoUntil(0);
  EXPECT_EQ(History().GetPosition(), before);
}

TEST_F(LayoutViewTemplatesTest, EditOpensAPlainTextWithItsTextAndCancelKeepsItPlain) {
  CGraphic* text = Text("OPEN", 0, 0);
  Editor().SelectGraphic(text);
  const int before = History().GetPosition();
  std::string shown;
  {
    ModalScript script([&](HWND dialog) {
      shown = DialogText(dialog, kTemplateTextEdit);
      // Text is typed before Cancel so that a handler storing the field regardless of the answer
      // would be caught.
      SetDlgItemText(dialog, kTemplateTextEdit, "changed");
      Press(dialog, IDCANCEL);
    });
    Command(26528);
  }
  EXPECT_EQ(shown, "OPEN");
  EXPECT_STREQ(text->TemplateText, "") << "Cancel leaves the template as it was";
  EXPECT_EQ(History().GetPosition(), before);

  {
    ModalScript script([&](HWND dialog) {
      SetDlgItemText(dialog, kTemplateTextEdit, "CLOSED");
      Press(dialog, IDOK);
    });
    Command(26528);
  }
  EXPECT_STREQ(text->TemplateText, "CLOSED");
  // OK also renames the graphic to the typed text.
  EXPECT_STREQ(text->Name, "CLOSED");
  EXPECT_EQ(History().GetPosition(), before + 1);

  Command(26552);
  EXPECT_STREQ(text->TemplateText, "");
  EXPECT_EQ(History().GetPosition(), before + 2);
  // This takes back only the latest step, the removal. Had it undone the edit too, the template
  // would be empty again instead of "CLOSED".
  Editor().UndoUntil(0);
  EXPECT_STREQ(text->TemplateText, "CLOSED");
}

TEST_F(LayoutViewTemplatesTest, MarkingAGroupMarksItsPartsAndClearsEarlierMarks) {
  CGraphic* old = Square("old", 10);
  // The mark is set directly, so it adds no undo step and is already there when the command runs.
  old->Flags7 |= kPF7TitleBlock;
  CGraphic* a = Square("a", 0);
  CGraphic* b = Square("b", 2);
  CGraphic* c = Square("c", 4);
  CGroup* group = GroupOf({a, b, c});
  Editor().SelectGraphic(group);
  CCmdUI ui(26539);
  // Asks the view for the command's state without running it; the answer is left in ui.
  view_->OnCmdMsg(26539, CN_UPDATE_COMMAND_UI, &ui, nullptr);
  EXPECT_TRUE(ui.IsEnabled());
  // Drops messages recorded earlier, so the count below covers this command alone.
  MessageBoxScript::Clear();
  const int before = History().GetPosition();
  Command(26539);
  const auto shown = MessageBoxScript::Shown();
  // This has to stop the test on failure, because shown[0] is read next.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text,
            "3 objects marked as title block objects. These will scale to fill the layout.");
  for (CGraphic* g : {a, b, c}) EXPECT_NE(g->Flags7 & kPF7TitleBlock, 0u) << g->Name;
  EXPECT_EQ(old->Flags7 & kPF7TitleBlock, 0u);
  EXPECT_EQ(History().GetPosition(), before + 1) << "one undo step";
  Editor().UndoUntil(0);
  // One undo both restores the mark the command cleared and removes the ones it set.
  EXPECT_NE(old->Flags7 & kPF7TitleBlock, 0u);
  EXPECT_EQ(a->Flags7 & kPF7TitleBlock, 0u);

  // Without a current group the command is greyed and only clears.
  Editor().SelectGraphic(a);
  // The selected square still belongs to the group, which shows that a selected member doesn't
  // count as a current group. A fresh object is used because the first one already holds an
  // enabled answer.
  CCmdUI greyed(26539);
  view_->OnCmdMsg(26539, CN_UPDATE_COMMAND_UI, &greyed, nullptr);
  EXPECT_FALSE(greyed.IsEnabled());
}

}  // namespace
