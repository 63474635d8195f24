// Breaking texts into letters (a text line per character, in place; plain
// parts for vertical text; one undo step in an editor).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/undo/ActionHistory.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tests/support/FileBytes.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestPaths.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"
#include "text/fonts/FontManager.h"
#include "text/fonts/KestrovaFont.h"

namespace {

namespace fs = std::filesystem;

// Counts the elements flagged VT_START that are not part markers, so each loop counts once however
// many lines it has. A graphic without a vector list gives 0.
int CountLoops(const CGraphic& g) {
  int loops = 0;
  if (g.Vecs)
    for (VEC* v = g.Vecs->GetFirst(); v; v = g.Vecs->GetNext(v))
      if (!v->IsNewPart() && (v->flags & VT_START)) ++loops;
  return loops;
}

// Every test runs on its own font folders and its own font manager. The engine is one shared
// instance, so the manager is put into it before a test and taken out after it.
class TextCoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UseTestFontConfiguration());
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::path(TempPath(std::string("tc-") + info->name()));
    // A folder left by an earlier run of the same test is cleared first, so that the test sees
    // just the font copied below.
    fs::remove_all(root_);
    fs::create_directories(root_ / "data");
    fs::create_directories(root_ / "Fonts");
    fs::copy_file(fs::path(DefaultDataFolder()) / "Fonts" / "HELVM.FNT",
                  root_ / "Fonts" / "HELVM.FNT");
    manager_ =
        std::make_unique<CFontManager>((root_ / "data").string(), (root_ / "Fonts").string());
    engine().SetFontManager(manager_.get());
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
  }
  void TearDown() override {
    MessageBoxScript::Clear();
    // manager_ is destroyed after TearDown, while the engine lives on. Without this line the
    // engine would keep a pointer to a destroyed manager.
    engine().SetFontManager(nullptr);
  }
  static CTextEngine& engine() { return CTextEngine::Instance(); }

  // Builds a text in HELVM.FNT at height 10 with no extra letter spacing. A failed ASSERT here
  // leaves just this helper, and the calling test goes on.
  void Make(CGraphic& g, const char* text, DWORD flags2 = 0) {
    TEXTDEF def;
    std::strcpy(def.FontName, "HELVM.FNT");
    std::strcpy(def.Text, text);
    def.Height = 10;
    def.CharSpacing = 0;
    def.FlagBits = PF_NEWSPACING;
    def.Flags2Bits = flags2;
    ASSERT_GT(engine().CreateText(&g, def, nullptr, 1), 0);
  }

  fs::path root_;
  std::unique_ptr<CFontManager> manager_;
};

// Where each letter's first loop starts on the layout.
std::vector<FPOINT> LoopStartsOnLayout(CGraphic& g, bool perSection) {
  std::vector<FPOINT> out;
  // Starts as true so that a graphic whose outline comes without a leading part marker still gives
  // its first loop.
  bool pending = true;
  for (VEC* v = g.Vecs->GetFirst(); v; v = g.Vecs->GetNext(v)) {
    if (v->IsNewPart()) {
      pending = true;
      continue;
    }
    if (pending && (v->flags & VT_START)) {
      out.push_back(g.LocalToLayoutPoint(v->end.x, v->end.y));
      // With perSection, further loops are passed over until the next marker, so the "i" with its
      // two loops gives one point. Without it the first loop ends the search.
      pending = !perSection;
      if (!perSection) break;
    }
  }
  return out;
}

TEST_F(TextCoreTest, BreakingGivesOneLetterPerVisibleCharacterInPlace) {
  struct Case {
    const char* text;
    DWORD flags2;
    bool centred;
    std::vector<std::string> names;
    std::vector<int> loops;  // outline loops per letter
    bool textLines;
  };
  const Case cases[] = {
      // The dot of the i stays with its stem.
      {"Hi", 0, false, {"H", "i"}, {1, 2}, true},
      // A centred text is made left-aligned first; spaces give no letter.
      {"L  O", 0, true, {"L", "O"}, {1, 2}, true},
      {"OL", PF2_VERTICALTEXT, false, {"O", "L"}, {2, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CGraphic text;
    Make(text, c.text, c.flags2);
    if (c.centred) text.SetAlign(1, true, false);
    // A turned text shows whether each letter's own origin and rotation together bring it back to
    // its place; unturned, a mistake in the rotation would not show.
    text.Rotation = 0.3f;
    // Taken before the break, because the break may realign the text itself.
    const std::vector<FPOINT> before = LoopStartsOnLayout(text, true);

    std::vector<std::unique_ptr<CGraphic>> letters;
    CGraphic* first = CGraphic::BreakTextIntoLetters(&text, false, &letters);
    // These checks must stop the test on a mismatch: the loop below uses one index for letters,
    // names, loops and before.
    ASSERT_EQ(letters.size(), c.names.size());
    ASSERT_EQ(before.size(), c.names.size());
    EXPECT_EQ(first, letters.front().get());
    for (std::size_t i = 0; i < letters.size(); ++i) {
      SCOPED_TRACE(i);
      CGraphic& letter = *letters[i];
      EXPECT_EQ(std::string(letter.Name), c.names[i]);
      EXPECT_STREQ(letter.FontFileName, "HELVM.FNT");
      EXPECT_EQ(CountLoops(letter), c.loops[i]);
      // Letters of horizontal text are text lines themselves; letters of vertical text are plain
      // parts without the flag.
      EXPECT_EQ((letter.Type & EO_TEXTLINE) != 0, c.textLines);
      EXPECT_TRUE(letter.FillColor.Equals(text.FillColor));
      // The letter lies where it lay in the text.
      const FPOINT at = LoopStartsOnLayout(letter, false).front();
      EXPECT_NEAR(at.x, before[i].x, 1e-3);
      EXPECT_NEAR(at.y, before[i].y, 1e-3);
    }
  }
}

// Removing the text and adding its letters must be recorded as a single action, so that one Undo
// brings the whole text back.
TEST_F(TextCoreTest, BreakingInAnEditorIsOneUndoStep) {
  CMemoryLayoutEditor layout;
  CActionHistory& history = layout.EnableHistory();
  CGraphic source;
  Make(source, "Hi");
  // Breaking a centred text involves realigning it, so Undo has to restore the alignment and the
  // origin as well as the string.
  source.SetAlign(1, true, false);
  // AddPart returns the graphic in the layout. That one is broken up, not the local source.
  CGraphic* text = layout.parts.AddPart(source, false, false, 0);
  ASSERT_NE(text, nullptr);
  const FPOINT origin = text->Org;
  const int before = history.GetSize();

  ASSERT_NE(CGraphic::BreakTextIntoLetters(text, true, nullptr), nullptr);
  EXPECT_EQ(history.GetSize(), before + 1);
  std::vector<CGraphic*> now = layout.Graphics();
  ASSERT_EQ(now.size(), 2u);
  EXPECT_STREQ(now[0]->Name, "H");
  EXPECT_STREQ(now[1]->Name, "i");

  history.Undo();
  // The list is fetched again because the pointers in it were those of the letters, which the undo
  // took out of the layout.
  now = layout.Graphics();
  ASSERT_EQ(now.size(), 1u);
  EXPECT_STREQ(now[0]->Name, "Hi");
  EXPECT_TRUE(now[0]->Type & EO_CENTERED);
  EXPECT_NEAR(now[0]->Org.x, origin.x, 1e-4);
}

TEST_F(TextCoreTest, ToggleVerticalTwiceRestoresRotationAndFlag) {
  CMemoryLayoutEditor layout;
  CGraphic text;
  Make(text, "OL");
  const float rotation = text.Rotation;
  text.ToggleVerticalText();
  EXPECT_TRUE(text.Flags2 & PF2_VERTICALTEXT);
  // Switching to vertical turns the text back by a quarter turn, pi / 2 in radians. Switching
  // again must add the same amount, or repeated toggling would turn the text further and further.
  EXPECT_NEAR(text.Rotation, rotation - 1.5707963f, 1e-5);
  text.ToggleVerticalText();
  EXPECT_FALSE(text.Flags2 & PF2_VERTICALTEXT);
  EXPECT_NEAR(text.Rotation, rotation, 1e-5);
}

}  // namespace
