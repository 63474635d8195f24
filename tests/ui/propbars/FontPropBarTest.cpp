// The font editor's bar on an opened font: it shows the font's name and the
// selected character's code, renames and recodes from its boxes, and a new
// height standard rescales every character so that the standard's top is
// 10 units, as one undo step; a standard the font lacks scales by 1 and
// boxes left empty or holding more than one character change nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "core/undo/ActionHistory.h"
#include "document/LayoutIO.h"
#include "editor/FontEditing.h"
#include "editor/view/LayoutView.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/windows/Window.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/HostedLayoutView.h"
#include "ui/controls/EditBox.h"
#include "ui/propbars/font/FontPropBar.h"

namespace {

namespace fs = std::filesystem;

// A system font that need not be installed; SetUp skips the tests when it is absent.
const char kSans[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontPropBarTest : public HostedLayoutViewTest {
 protected:
  void SetUp() override {
    if (!fs::exists(kSans)) GTEST_SKIP() << "fonts-dejavu-core";
    PrepareHost();
    fs::create_directories(root_ / "Fonts");
    savedFonts_ = Globals.FontsPath;
    Globals.FontsPath = (root_ / "Fonts").string();
    // A fatal failure inside a helper only leaves that helper, so the wrapper is needed to stop
    // SetUp as well.
    ASSERT_NO_FATAL_FAILURE(HostView());
    ASSERT_NO_FATAL_FAILURE(OpenOnly("HIOx"));
    bar_ = std::make_unique<CFontPropBar>();
    ASSERT_EQ(bar_->CreatePropBar(frame_.get(), 1268, "", true, false), 1);
    // The bar is registered through a plain pointer, which TearDown clears before it destroys the
    // bar.
    CPropBar::SetCurrentPropBar(bar_.get());
    bar_->UpdateBar();
  }
  void TearDown() override {
    // TearDown runs after a skip too. Then nothing was hosted and savedFonts_ is still empty, and
    // going on would write that empty path into Globals.
    if (!frame_) return;
    CPropBar::SetCurrentPropBar(nullptr);
    bar_.reset();
    CPartEditor::SetFontEditingEditor(nullptr);
    CloseHost();
    Globals.FontsPath = savedFonts_;
  }
  // Imports the whole font, deletes every character not in keep, and takes the rest through a
  // file, so that the tests work on an opened font with few characters.
  void OpenOnly(const std::string& keep) {
    FontImportRequest request;
    request.path = kSans;
    request.save = false;
    ASSERT_EQ(Editor().ImportFontFile(request), 1);
    for (CGraphic* part : Editor().GetCharacters())
      if (keep.find(part->Name[0]) == std::string::npos) Editor().DeleteGraphic(part, false, false);
    // The map is renumbered after the deletions and before FindChar looks up a character by its
    // code.
    Editor().RenumberCharacterMap();
    // The "H" 8 units tall: a height standard of "H" scales by 1.25.
    const float top = Editor().FindChar('H')->Vecs->GetBounds().top;
    // All characters get the same factor, so their proportions stay. With H at 8, a standard of
    // "H" gives 10 / 8 = 1.25.
    CPartEditor::ScaleAllGraphics(&Editor(), 8 / top);
    const fs::path path = root_ / "Fonts" / "Kept.fnt";
    // Saving and loading again gives the font a path, which the bar reports as its font path, and
    // leaves the editor in font mode.
    ASSERT_EQ(Editor().SaveFont(path.string().c_str(), nullptr), 1);
    ASSERT_EQ(LoadLayout(Editor(), path.string().c_str(), 0, 0), 1);
    ASSERT_TRUE(Editor().IsFontMode());
    Pump();
  }
  std::string Text(int id) { return bar_->GetItem(id)->GetWindowText(); }
  // Only fills the box; nothing reaches the font before Apply.
  void Type(int id, const char* text) { bar_->SetItemWindowText(id, text); }
  // The top of each character's outline, by code.
  std::map<int, float> Tops() {
    // Codes are read as unsigned char, because 0xC9 would turn into -55 where char is signed.
    std::map<int, float> tops;
    for (CGraphic* part : Editor().GetCharacters())
      tops[static_cast<unsigned char>(part->Name[0])] = part->Vecs->GetBounds().top;
    return tops;
  }

  std::string savedFonts_;
  std::unique_ptr<CFontPropBar> bar_;
};

TEST_F(FontPropBarTest, TheNameAndTheCurrentCodeFollowTheSelection) {
  const std::string name = Editor().GetFontState().fontName;
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(Text(kFpbFontName), name);
  EXPECT_EQ(Text(kFpbLetter), "");
  // The box shows "X" as the standard although OpenOnly did not keep an X.
  EXPECT_EQ(Text(kFpbHeightStd), "X");
  EXPECT_EQ(bar_->GetFontPath(), (root_ / "Fonts" / "Kept.fnt").string());
  Editor().SelectGraphic(Editor().FindChar('O'));
  Pump();
  EXPECT_EQ(bar_->GetCurrentCharacter(), Editor().FindChar('O'));
  EXPECT_EQ(Text(kFpbLetter), "O");
  Editor().SelectGraphic(Editor().FindChar('x'));
  Pump();
  EXPECT_EQ(Text(kFpbLetter), "x");
  Editor().DeselectObj(false);
  Pump();
  EXPECT_EQ(bar_->GetCurrentCharacter(), nullptr);
  EXPECT_EQ(Text(kFpbLetter), "");
}

TEST_F(FontPropBarTest, AHeightStandardRescalesEveryCharacterAsOneUndoStep) {
  const std::map<int, float> before = Tops();
  ASSERT_NEAR(before.at('H'), 8.0f, 1e-3f);
  // Steps are counted from here, so whatever the history already holds does not matter.
  const int steps = Editor().m_pHistory->GetSize();
  Type(kFpbHeightStd, "H");
  bar_->Apply(nullptr, 1);
  EXPECT_EQ(bar_->GetHeightStandard(), 'H');
  EXPECT_EQ(Editor().m_pHistory->GetSize(), steps + 1);
  const std::map<int, float> after = Tops();
  ASSERT_EQ(after.size(), before.size());
  // Every character takes the factor of H, not one of its own: H goes from 8 to 10, and the others
  // grow by the same quarter.
  for (const auto& [code, top] : before) EXPECT_NEAR(after.at(code), top * 1.25f, 1e-3f) << code;
  // The same standard again scales nothing.
  bar_->Apply(nullptr, 1);
  // H now stands at 10, the factor is 10 / 10 = 1, and no further undo step is recorded.
  EXPECT_EQ(Editor().m_pHistory->GetSize(), steps + 1);
  Editor().m_pHistory->Undo();
  for (const auto& [code, top] : Tops()) EXPECT_NEAR(top, before.at(code), 1e-3f) << code;
}

TEST_F(FontPropBarTest, TheBoxesApplyOneCharacterAndLeaveEmptyOrLongerTextsAlone) {
  const std::map<int, float> before = Tops();
  const std::string name = Editor().GetFontState().fontName;
  struct Case {
    const char* letter;
    const char* standard;
    bool recoded;
  };
  // A standard the font lacks scales by 1; an empty or longer box is left.
  const Case cases[] = {{"", "Q", false},
                        {"", "", false},
                        {"ab", "", false},
                        {"", "HI", false},
                        {"\xC3\x89", "", true}};
  // The same character serves all cases. The one that recodes it must come last, as the others
  // expect its code still to be 'O'.
  CGraphic* o = Editor().FindChar('O');
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.letter) + "|" + c.standard);
    Editor().SelectGraphic(o);
    Pump();
    Type(kFpbFontName, "");
    Type(kFpbLetter, c.letter);
    Type(kFpbHeightStd, c.standard);
    bar_->Apply(nullptr, 8);
    // The bytes C3 89 are one UTF-8 character: 3 * 64 + 9 = 201, or 0xC9. "ab" is two bytes as
    // well but two characters, so the box has to count characters and not bytes.
    EXPECT_EQ(static_cast<unsigned char>(o->Name[0]), c.recoded ? 0xC9 : 'O');
    EXPECT_EQ(Editor().GetFontState().fontName, name);
    // Once recoded, the character is listed under 0xC9, so its top is compared with the one noted
    // for 'O'.
    for (const auto& [code, top] : Tops())
      EXPECT_NEAR(top, before.at(code == 0xC9 ? 'O' : code), 1e-3f) << code;
  }
  // The same object is found under the new code, so the character was recoded in place and not
  // replaced.
  EXPECT_EQ(Editor().FindChar(0xC9), o);
  EXPECT_EQ(Text(kFpbLetter), "\xC3\x89");
  Type(kFpbFontName, "Signs Bold");
  bar_->Apply(nullptr, 1);
  EXPECT_EQ(Editor().GetFontState().fontName, "Signs Bold");
}

}  // namespace
