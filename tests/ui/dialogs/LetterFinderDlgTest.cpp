// The letter finder: masks of outlines compared, a dot merged into the stem
// below it, Find waiting for the left-most letter, and the letters of a word
// set in a native font found, corrected and given to the shapes.
#include "ui/dialogs/LetterFinderDlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/TextRing.h"
#include "editor/LayoutEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/host/GraphicHost.h"
#include "layers/LayerList.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/dialogs/ProgressControl.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ShapeNotation.h"
#include "tests/support/ShapePart.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestParentWindow.h"
#include "tests/support/TestPaths.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"
#include "text/fonts/FontBitmap.h"
#include "text/fonts/FontManager.h"

namespace {

namespace fs = std::filesystem;

// Draws the notation's outline into a mask 60 pixels high, the height the checks below count in.
// The result of FromOutline is dropped here, so the shape given must have a height; a flat one
// makes FromOutline return false.
CFontBitmap Mask(const std::string& shape) {
  VECLIST list;
  AddShape(list, shape);
  CFontBitmap mask;
  mask.FromOutline(list, 60);
  return mask;
}

// Compares three pairs by score and reason, then probes single pixels of the framed mask. A square
// against itself must reach 0.99 or more, while a difference in proportions gives a score of
// exactly 0 and the reason 'a' in place of 'o'.
TEST(FontBitmapTest, MasksCompareByTheirSharedPixelsUnlessTheirProportionsDiffer) {
  const std::string square = "S 0,0 L 0,2 L 2,2 L 2,0 L 0,0 E";
  // The inner loop covers 1 by 1 of the 2 by 2 square, so 3 of 4 units stay filled. That puts the
  // expected score near 0.75, and the case's band of 0.7 to 0.8 leaves room for pixels on the
  // edges.
  const std::string framed = square + " S 0.5,0.5 L 1.5,0.5 L 1.5,1.5 L 0.5,1.5 L 0.5,0.5 E";
  const std::string wide = "S 0,0 L 0,1 L 4,1 L 4,0 L 0,0 E";
  struct Case {
    std::string a, b;
    double low, high;
    char reason;
  };
  for (const Case& c : {Case{square, square, 0.99, 1.0, 'o'},
                        // The hole, a quarter of the square, is not covered.
                        Case{square, framed, 0.7, 0.8, 'o'}, Case{square, wide, 0, 0, 'a'}}) {
    SCOPED_TRACE(c.b);
    const FONTMATCH match = CFontBitmap::Compare(Mask(c.a), Mask(c.b));
    EXPECT_GE(match.score, c.low);
    EXPECT_LE(match.score, c.high);
    EXPECT_EQ(match.reason, c.reason);
  }
  CFontBitmap mask = Mask(framed);
  // Two units over 60 pixels make 30 pixels a unit, in both directions. The hole therefore spans
  // about 15 to 45: pixel 5,5 lies in the frame and 30,30 in the middle of the hole.
  EXPECT_EQ(mask.Height(), 60);
  EXPECT_EQ(mask.Width(), 60);
  EXPECT_TRUE(mask.At(5, 5));
  EXPECT_FALSE(mask.At(30, 30));
  VECLIST flat;
  AddShape(flat, "S 0,0 L 4,0 E");
  EXPECT_FALSE(mask.FromOutline(flat, 60));
}

class LetterFinderDlgTest : public ::testing::Test {
 protected:
  // Gives each test its own settings store, font folder and editor, and points the program's
  // globals at them. The fonts are loaded before the text engine gets their manager, so that Word
  // can set text at once.
  void SetUp() override {
    ASSERT_TRUE(UseTestFontConfiguration());
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    root_ = fs::path(TempPath("letter-finder-dlg"));
    fs::remove_all(root_);
    for (const char* f : {"data", "Fonts"}) fs::create_directories(root_ / f);
    // Just these two native fonts are copied. The font bar's end position of 2 in the word test
    // depends on it, so another font here changes that number.
    for (const char* font : {"HELVM.FNT", "SERIFM.FNT"})
      fs::copy_file(fs::path(DefaultDataFolder()) / "Fonts" / font, root_ / "Fonts" / font);
    fonts_ = std::make_unique<CFontManager>((root_ / "data").string(), (root_ / "Fonts").string());
    fonts_->Reload(0);
    CTextEngine::Instance().SetFontManager(fonts_.get());
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    GetGlobalLayerList(true);
    editor_.CreateLists();
    editor_.SetLayerList(GetGlobalLayerList(false));
    CPartEditor::SetCurrent(&editor_);
    CGraphicHost::SetCurrent(&editor_);
    g_LayoutEditor = &editor_;
    parent_ = MakeTestParentWindow();
  }
  // Takes down in the order of use: the dialog goes first because it works on the editor, then the
  // globals let go of the editor before it is closed. The text engine drops the font manager here
  // too, since fonts_ is destroyed with the fixture.
  void TearDown() override {
    if (dialog_) DestroyWindow(dialog_);
    DestroyWindow(parent_);
    g_LayoutEditor = nullptr;
    CGraphicHost::SetCurrent(nullptr);
    CPartEditor::SetCurrent(nullptr);
    editor_.Close();
    GetGlobalLayerList(true);
    MessageBoxScript::Clear();
    CTextEngine::Instance().SetFontManager(nullptr);
    CurrentSettingsStore = saved_;
    fs::remove_all(root_);
  }
  // The word set in the font as a text line of the editor.
  CGraphic* Word(const char* text, const char* font) {
    TEXTDEF definition;
    CopyText(definition.Text, sizeof definition.Text, text);
    CopyText(definition.FontName, sizeof definition.FontName, font);
    definition.Origin = FPOINT(1, 1);
    definition.Height = 2;
    definition.XScale = 1;
    definition.WordSpacing = 100;
    definition.TypeBits = EO_PART | EO_TEXTLINE;
    CGraphic line;
    // The text is built in a local graphic and then added to the editor. Callers get the part
    // AddPart returned, not the local one, which ends with this function; they get null if no text
    // could be made.
    if (!CTextEngine::Instance().CreateText(&line, definition, nullptr, 1)) return nullptr;
    CGraphic* added = editor_.AddPart(line, false, false, 0);
    line.Delete();
    return added;
  }
  HWND Open(CBaseGraphic* graphic) {
    dlg_ = std::make_unique<CLetterFinderDlg>(parent_, &editor_, graphic);
    dialog_ = dlg_->Create();
    return dialog_;
  }
  bool FindEnabled() const { return IsWindowEnabled(GetDlgItem(dialog_, IDOK)) != FALSE; }
  // Sets the text and sends the change notice itself, so the dialog's handler has run by the time
  // this returns and the state of Find can be checked on the next line.
  void Type(int id, const char* text) {
    SetDlgItemText(dialog_, id, text);
    SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), 0);
  }
  std::string Text(int id) const {
    char buffer[200] = {};
    GetDlgItemText(dialog_, id, buffer, sizeof buffer);
    return buffer;
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  fs::path root_;
  std::unique_ptr<CFontManager> fonts_;
  CLayoutEditor editor_;
  // Declared after editor_ and so destroyed before it, as the dialog object is built with a
  // pointer to the editor. It outlives its window, which lets a test read shapes after closing.
  std::unique_ptr<CLetterFinderDlg> dlg_;
  HWND parent_ = nullptr;
  HWND dialog_ = nullptr;
};

TEST_F(LetterFinderDlgTest, FindsTheLettersOfAWordAndNamesTheShapesAfterTheCorrectedText) {
  CGraphic* word = Word("CAB", "HELVM.FNT");
  ASSERT_NE(word, nullptr);
  ASSERT_NE(Open(word), nullptr);
  // Find waits for the left-most letter.
  EXPECT_FALSE(FindEnabled());
  Type(kLetterFinderLetter, "C");
  EXPECT_TRUE(FindEnabled());
  Type(kLetterFinderLetter, "");
  EXPECT_FALSE(FindEnabled());
  Type(kLetterFinderLetter, "C");
  // Only the native fonts are searched.
  CheckDlgButton(dialog_, kLetterFinderTrueTypes, BST_UNCHECKED);
  // CheckDlgButton changes the mark without notifying the dialog, so the click is sent by hand.
  // The read below uses a default of 1, so it passes only if a 0 was really stored.
  SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(kLetterFinderTrueTypes, BN_CLICKED), 0);
  EXPECT_EQ(store_.GetIntDefault("DetectLetterUseTrueTypes", 1), 0);
  // The whole search has to finish inside this call: the results are checked right after it, with
  // no messages pumped between.
  SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);

  EXPECT_TRUE(dlg_->done);
  EXPECT_EQ(Text(kLetterFinderFound), "CAB");
  const FONTDESC* helvetica = fonts_->FindByFileName("HELVM.FNT");
  ASSERT_NE(helvetica, nullptr);
  EXPECT_EQ(Text(kLetterFinderFontName), helvetica->DisplayName);
  EXPECT_FALSE(FindEnabled());
  EXPECT_EQ(Text(IDCANCEL), "Close");
  // Both bars went to their end: the font bar over the two native fonts,
  // the letters bar over 62 characters for each of the two other shapes
  // (setting a position answers the one before).
  HWND fontBar = GetDlgItem(dialog_, kLetterFinderFontProgress);
  HWND letterBar = GetDlgItem(dialog_, kLetterFinderLetterProgress);
  ASSERT_NE(fontBar, nullptr);
  ASSERT_NE(letterBar, nullptr);
  EXPECT_EQ(SendMessage(fontBar, PBM_SETPOS, 0, 0), 2);
  // The first letter was given as "C", which leaves "A" and "B" to be looked for: 2 times 62 is
  // 124. Each read also sets its bar to 0, so a second read would answer 0.
  EXPECT_EQ(SendMessage(letterBar, PBM_SETPOS, 0, 0), 124);
  // The analysed text gave way to one shape per letter, left to right.
  ASSERT_EQ(dlg_->shapes.size(), 3u);
  EXPECT_STREQ(dlg_->shapes[0]->Name, "C");
  EXPECT_STREQ(dlg_->shapes[2]->Name, "B");
  EXPECT_LT(dlg_->shapes[0]->GetRotatedBounds().left, dlg_->shapes[1]->GetRotatedBounds().left);

  // A corrected letter renames its shape; a shorter text leaves the rest.
  Type(kLetterFinderFound, "G");
  // Closing ends the window but not dlg_. The handle is cleared next, so that TearDown does not
  // destroy the window again.
  SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  dialog_ = nullptr;
  EXPECT_STREQ(dlg_->shapes[0]->Name, "G");
  EXPECT_STREQ(dlg_->shapes[1]->Name, "A");
  EXPECT_EQ(store_.GetString("sLFFontCat", ""), "(All Fonts)");
}

// The dot spans 0 to 1 across, like the stem, and begins one unit above the stem's top at 3. The
// far square has the dot's height but spans 3 to 4, so it shares no width with the stem.
TEST_F(LetterFinderDlgTest, ADotAboveAStemJoinsItAndOneBesideItStaysApart) {
  CGraphic* stem = AddShapePart(editor_, "stem", "S 0,0 L 0,3 L 1,3 L 1,0 L 0,0 E");
  CGraphic* dot = AddShapePart(editor_, "dot", "S 0,4 L 0,5 L 1,5 L 1,4 L 0,4 E");
  CGraphic* far = AddShapePart(editor_, "far", "S 3,4 L 3,5 L 4,5 L 4,4 L 3,4 E");
  CLetterFinderDlg finder(parent_, &editor_, stem);
  // The shapes are handed over directly and no window is created. The dot stands before the stem
  // in the list, yet it is the stem that must remain, in first place.
  finder.shapes = {dot, stem, far};
  EXPECT_EQ(finder.MergeStackedShapes(), 1);
  ASSERT_EQ(finder.shapes.size(), 2u);
  EXPECT_EQ(finder.shapes[0], stem);
  EXPECT_EQ(finder.shapes[1], far);
  // The stem holds the dot's loop now.
  int loops = 0;
  // Each loop begins with one start vector, so counting those counts loops: the stem's own and the
  // dot's make 2.
  for (VEC* v = stem->Vecs->GetFirst(); v; v = stem->Vecs->GetNext(v))
    if (v->IsStart()) ++loops;
  EXPECT_EQ(loops, 2);
}

TEST_F(LetterFinderDlgTest, APartWithNoLettersIsReportedAndNothingChanges) {
  CGraphic* empty = AddShapePart(editor_, "empty", "S 0,0 L 1,0 E");
  // Emptying the list leaves a part that exists but has no outline to analyse.
  empty->Vecs->RemoveAll();
  ASSERT_NE(Open(empty), nullptr);
  // With a letter typed, the absent outline is the only thing left for the search to report.
  Type(kLetterFinderLetter, "A");
  SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  ASSERT_FALSE(MessageBoxScript::Shown().empty());
  EXPECT_EQ(MessageBoxScript::Shown().back().text, "No graphics present.");
  EXPECT_TRUE(dlg_->shapes.empty());
}

}  // namespace
