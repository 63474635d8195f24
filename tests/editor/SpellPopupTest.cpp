// The spelling popup of a text line: the menu it offers for a misspelled
// and for a correct word, the word taken around the click, a suggestion
// replacing the word as one undo step (and nothing once the word changed),
// the dictionary commands checking the text again, and the layout tool
// taking the popup's commands for the line the popup was opened on.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/undo/Action.h"
#include "editor/tools/PartEditTool.h"
#include "editor/tools/SpellPopup.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "platform/windows/MenuScript.h"
#include "render/partdraw.h"
#include "services/settings/GlobalSettings.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/TestPaths.h"
#include "text/SpellingLink.h"
#include "text/TextEngine.h"

namespace {

// Words with a 'q' are misspelled; "teh" suggests "the" and "then".
class PopupChecker : public CWordChecker {
 public:
  int CheckWord(const char* word) override {
    if (accepted.count(word)) return 0;
    return std::strchr(word, 'q') || std::string(word) == "teh" ? 1 : 0;
  }
  int GetSuggestions(std::vector<std::string>& list, int) override {
    list = {"the", "then"};
    return 2;
  }
  void AddToPersonal(const char* word) override { accepted.insert(word), personal.push_back(word); }
  void AddIgnore(const char* word) override { accepted.insert(word), ignored.push_back(word); }
  void DeleteWord(const char* word) override { deleted.push_back(word); }
  std::set<std::string> accepted;
  std::vector<std::string> personal, ignored, deleted;
};

PopupChecker* g_checker = nullptr;
CWordChecker* Source() { return g_checker; }

const CColor6 kBlack("Black", "", 0);

class SpellPopupTest : public BareLayoutEditorWithHistoryTest {
 protected:
  void SetUp() override {
    BareLayoutEditorWithHistoryTest::SetUp();
    Globals.FontsPath = (std::filesystem::path(DefaultDataFolder()) / "Fonts").string();
    g_checker = &checker;
    SetWordCheckerSource(&Source);
    MenuScript::Enable();
    MenuScript::Clear();
    // 20 pixels per layout unit.
    REALWNDSETUP view;
    view.world.InitLBRT(-5, -5, 35, 15);
    view.device = RECT{0, 0, 800, 400};
    editor.Setup(view);
  }
  void TearDown() override {
    MenuScript::Clear();
    MenuScript::Disable();
    SetWordCheckerSource(nullptr);
    g_checker = nullptr;
    BareLayoutEditorWithHistoryTest::TearDown();
  }
  CGraphic* Text(const char* text) {
    CGraphic made(text, "HELVM.FNT", 1.0f, kBlack);
    made.Org = FPOINT(0, 0);
    made.LayerID = GetGlobalLayerList(false)->GetAt(0)->GetId();
    CGraphic* added = editor.AddPart(made, false, false, 0);
    CTextEngine::Instance().SpellCheck(added);
    return added;
  }
  // The packed window point at the middle of the text's letter.
  LPARAM At(CGraphic* text, int index) {
    const CRealWnd* window = GetDrawingWindow(*text);
    EXPECT_TRUE(window);
    float right = 0;
    VEC* letter = CTextEngine::Instance().GetLetter(text, index + 1, &right);
    EXPECT_TRUE(letter);
    const FPOINT local((letter->end.x + right) / 2, 3);
    const POINT p = window->RealToWindow(text->LocalToLayoutPoint(local.x, local.y));
    return MAKELPARAM(p.x, p.y);
  }
  std::vector<std::string> LastMenu() {
    std::vector<std::string> out;
    const auto tracked = MenuScript::Tracked();
    if (!tracked.empty())
      for (const MenuScriptItem& item : tracked.back().items) out.push_back(item.text);
    return out;
  }

  PopupChecker checker;
  ScopedGlobal live{Globals.LiveSpellCheck, 1};
};

}  // namespace

TEST(SpellPopupWord, TheWordAroundAnIndex) {
  const struct {
    const char* text;
    int index;
    const char* word;
    int start;
  } cases[] = {
      {"don't stop", 2, "don't", 0},  // an apostrophe inside is taken whole
      {"well-known", 6, "known", 5},  // a hyphen ends the word
      {"well-known", 4, "", 4},      {"abc", -1, "", -1}, {"abc", 3, "", 3}, {"a1 b", 1, "a1", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int start = 0, length = 0;
    EXPECT_EQ(GetWordAt(c.text, c.index, &start, &length), c.word);
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(length, static_cast<int>(std::strlen(c.word)));
  }
}

TEST_F(SpellPopupTest, AMisspelledWordOffersSuggestionsAndOneUndoRestoresIt) {
  CGraphic* text = Text("a teh cat");
  ASSERT_TRUE(text);
  CSpellPopup& popup = GetSpellPopup();
  popup.MispelledWord(text, At(text, 3));
  EXPECT_EQ(LastMenu(),
            (std::vector<std::string>{"the", "then", "", "Ignore All", "Add to Dictionary"}));
  EXPECT_EQ(popup.GetWord(), "teh");
  ASSERT_TRUE(popup.Owns(kSpellCmdFirstSuggestion + 1));
  EXPECT_FALSE(popup.Owns(kSpellCmdRemoveFromDictionary));
  // A longer suggestion shifts the rest of the text.
  EXPECT_TRUE(popup.OnCommand(text, kSpellCmdFirstSuggestion + 1));
  EXPECT_STREQ(text->Name, "a then cat");
  EXPECT_FALSE(popup.IsOpen());
  ASSERT_EQ(history.GetSize(), 1);
  EXPECT_STREQ(history.GetAt(0)->GetName(), "Replace Word");
  history.Undo();
  EXPECT_STREQ(text->Name, "a teh cat");
}

TEST_F(SpellPopupTest, ASuggestionForAWordChangedSinceDoesNothing) {
  CGraphic* text = Text("a teh cat");
  CSpellPopup& popup = GetSpellPopup();
  popup.MispelledWord(text, At(text, 2));
  ASSERT_TRUE(popup.IsOpen());
  text->SetName("a tex cat");
  popup.OnCommand(text, kSpellCmdFirstSuggestion);
  EXPECT_STREQ(text->Name, "a tex cat");
  EXPECT_EQ(history.GetSize(), 0);
  // A suggestion beyond the list changes nothing either.
  text->SetName("a teh cat");
  popup.MispelledWord(text, At(text, 2));
  popup.OnCommand(text, kSpellCmdFirstSuggestion + 5);
  EXPECT_STREQ(text->Name, "a teh cat");
  EXPECT_FALSE(popup.IsOpen());
}

TEST_F(SpellPopupTest, DictionaryCommandsAndACorrectWord) {
  CGraphic* text = Text("qat dog");
  CSpellPopup& popup = GetSpellPopup();
  ASSERT_TRUE(CTextEngine::IsMisspelled(text, 0));
  popup.MispelledWord(text, At(text, 1));
  popup.OnCommand(text, kSpellCmdAddToDictionary);
  EXPECT_EQ(checker.personal, std::vector<std::string>{"qat"});
  EXPECT_FALSE(CTextEngine::IsMisspelled(text, 0)) << "the marks go once the word is accepted";
  // A correct word offers only its removal from the dictionary.
  popup.MispelledWord(text, At(text, 5));
  EXPECT_EQ(LastMenu(), std::vector<std::string>{"Remove 'dog' from Dictionary"});
  EXPECT_TRUE(popup.Owns(kSpellCmdRemoveFromDictionary));
  popup.OnCommand(text, kSpellCmdRemoveFromDictionary);
  EXPECT_EQ(checker.deleted, std::vector<std::string>{"dog"});
  // A click beside the letters opens nothing.
  const std::size_t before = MenuScript::Tracked().size();
  popup.MispelledWord(text, MAKELPARAM(5000, 5000));
  EXPECT_EQ(MenuScript::Tracked().size(), before);
  EXPECT_FALSE(popup.IsOpen());
}

TEST_F(SpellPopupTest, TheLayoutToolTakesASuggestionForTheGroupMemberThePopupWasOpenedOn) {
  CGraphic* text = Text("a teh cat");
  CGraphic* other = Text("dog");
  other->Org = FPOINT(0, 8);
  CGroup* group = editor.AddNewGroup(false);
  CBaseGraphic::SetOwner(text, group, false, false);
  CBaseGraphic::SetOwner(other, group, false, false);
  group->Rebuild(true);
  editor.SetTool(CreateEditTool(&PartEditToolProc, &editor, 0, 0));
  CEditTool* tool = editor.GetTool();
  ASSERT_NE(tool, nullptr);
  editor.SelectGraphic(group, false, false, 0, 0, 1, false, true);
  ASSERT_EQ(tool->GetGraphic(), group);

  CSpellPopup& popup = GetSpellPopup();
  popup.MispelledWord(text, At(text, 3));
  ASSERT_TRUE(popup.IsOpen());
  // A command the popup did not offer goes on to the tool's other handlers
  // and leaves the popup open.
  EXPECT_NE(tool->OnCommand(kSpellCmdFirstSuggestion + kSpellPopupMaxSuggestions, 0), 0);
  EXPECT_TRUE(popup.IsOpen());
  EXPECT_EQ(tool->OnCommand(kSpellCmdFirstSuggestion, 0), 0);
  EXPECT_STREQ(text->Name, "a the cat");
  EXPECT_STREQ(other->Name, "dog");
  EXPECT_FALSE(popup.IsOpen());

  DestroyEditTool(tool, &editor);
  editor.SetTool(nullptr);
}
