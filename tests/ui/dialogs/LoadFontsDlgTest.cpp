/*
 * Drives the font-loading dialog as a user would, by sending window messages to its controls, and
 * checks the outcome in its lists, FONTCAT.INI, the settings store and the font manager. The
 * fixture builds a fresh folder per test, fills it with two native fonts that differ in title, and
 * points the global settings store at its own. Tests set the current category first, then call
 * Open, then use Select, ChooseCategory and Click, which stand in for the mouse. Font lists show
 * titles such as "Beta", while memberships and exclusions are keyed by file names such as
 * "BETA.FNT".
 */
#include "ui/dialogs/LoadFontsDlg.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QWidget>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "services/settings/AppProfile.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/DialogInternals.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/files/PrivateProfile.h"
#include "platform/gdi/GdiObjects.h"
#include "tests/support/ScriptedInput.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestParentWindow.h"
#include "tests/support/TestPaths.h"
#include "text/fonts/FontCategories.h"
#include "text/fonts/FontKeywordDB.h"
#include "text/fonts/FontManager.h"
#include "text/fonts/FontPreviewWindow.h"
#include "ui/controls/AutoFontCatComboBox.h"

namespace {

namespace fs = std::filesystem;

// Builds a font from the fixture by replacing its 40-byte title field at offset 18. The field is
// zeroed first so no tail of the old title is left: "Alpha" fills bytes 18 to 22 and the other 35
// stay zero. Longer titles are cut at 40 bytes, which keeps the write inside the field.
void WriteFont(const fs::path& folder, const std::string& name, const std::string& title) {
  std::string bytes = ReadFixture("fonts/v12-three.fnt");
  std::memset(&bytes[18], 0, 40);
  std::memcpy(&bytes[18], title.data(), std::min<std::size_t>(title.size(), 40));
  // The unnamed stream is closed at the end of this statement, so the file is complete on disk
  // before a caller reloads or rescans.
  std::ofstream(folder / name, std::ios::binary) << bytes;
}

// Reads a list box row by row in display order, so comparing the result with a vector checks the
// order as well as the contents. A count of zero or below gives an empty vector.
std::vector<std::string> Rows(HWND dialog, int listId) {
  std::vector<std::string> rows;
  const LRESULT n = SendDlgItemMessage(dialog, listId, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    char text[300] = {};
    SendDlgItemMessage(dialog, listId, LB_GETTEXT, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(text));
    rows.emplace_back(text);
  }
  return rows;
}

bool Has(const std::vector<std::string>& rows, const std::string& name) {
  return std::find(rows.begin(), rows.end(), name) != rows.end();
}

// Native fonts Alpha and Beta in a font folder of their own, the test
// TrueType fonts, and FONTCAT.INI with the category "Script" holding Beta;
// the dialog modeless over a test window.
class LoadFontsDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UseTestFontConfiguration());
    saved_ = CurrentSettingsStore;
    // Settings written during a test land in store_, where CategoryChangeDeleteAndClose reads them
    // back.
    CurrentSettingsStore = &store_;
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test's own name goes into the folder name, so tests do not share files. TearDown leaves
    // the folder in place, hence the removal before it is built again.
    root_ = fs::path(TempPath(std::string("lf-") + info->name()));
    fs::remove_all(root_);
    for (const char* f : {"data", "Fonts"}) fs::create_directories(root_ / f);
    WriteFont(root_ / "Fonts", "ALPHA.FNT", "Alpha");
    WriteFont(root_ / "Fonts", "BETA.FNT", "Beta");
    fonts_ = std::make_unique<CFontManager>(Data(), (root_ / "Fonts").string());
    // The manager must scan after both fonts are written; files added later stay unknown until the
    // next reload.
    fonts_->Reload(0);
    // Three categories to start with, which is why a refused deletion still counts 3 and an
    // accepted one 2.
    std::vector<std::string> cats{kAllFontsCategory, kTrueTypeCategory, "Script"};
    ASSERT_TRUE(SaveFontCategories(cats, Ini()));
    // Membership is stored under the file name, not the title the lists show.
    SetFontCategory("Script", "BETA.FNT", 1, Ini());
    SetCurrentFontCategory(kAllFontsCategory);
    parent_ = MakeTestParentWindow();
  }
  void TearDown() override {
    // The dialog goes before its parent, and both go while the test's settings store is still the
    // current one.
    if (dialog_) DestroyWindow(dialog_);
    DestroyWindow(parent_);
    MessageBoxScript::Clear();
    // store_ dies with the fixture, so the global must stop pointing at it here.
    CurrentSettingsStore = saved_;
  }
  std::string Data() const { return (root_ / "data").string(); }
  std::string Ini() const { return (root_ / "data" / "FONTCAT.INI").string(); }

  // Passes no keyword database, so these tests work with the plain category combo. The dialog is
  // modeless: Create returns at once with the window, and callers assert that it is not null.
  HWND Open() {
    dlg_ = std::make_unique<CLoadFontsDlg>(parent_, FontListSources{fonts_.get(), nullptr}, Ini());
    dialog_ = dlg_->Create();
    return dialog_;
  }
  void Click(int id) { SendMessage(GetDlgItem(dialog_, id), BM_CLICK, 0, 0); }
  // Picks a row by its exact text; the start index of -1 makes the search begin at the first row.
  // The lists allow several selected rows, so both the current row and the selected state are set.
  void Select(int listId, const std::string& name) {
    const LRESULT row =
        SendDlgItemMessage(dialog_, listId, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(name.c_str()));
    // A fatal failure here leaves only this helper, and the calling test carries on with the old
    // selection.
    ASSERT_GE(row, 0) << name;
    // As a click: the row becomes the current and only selected one, and
    // the list tells the dialog.
    SendDlgItemMessage(dialog_, listId, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendDlgItemMessage(dialog_, listId, LB_SETSEL, TRUE, row);
    // Changing a selection by message raises no notification, so the dialog would not notice
    // without this one.
    SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(listId, LBN_SELCHANGE),
                reinterpret_cast<LPARAM>(GetDlgItem(dialog_, listId)));
  }
  // Works like Select, for the combo: CB_SETCURSEL is silent too, and the CBN_SELCHANGE sent by
  // hand makes the dialog switch category. The text must match the row exactly, including the
  // leading spaces of keyword rows.
  void ChooseCategory(const std::string& name) {
    HWND combo = GetDlgItem(dialog_, kLoadFontsCombo);
    const LRESULT i = SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                  reinterpret_cast<LPARAM>(name.c_str()));
    ASSERT_GE(i, 0) << name;
    SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(kLoadFontsCombo, CBN_SELCHANGE),
                reinterpret_cast<LPARAM>(combo));
  }
  // Reads a font's entry in the category's section, for example BETA.FNT under [FontCat-Script].
  // The default "none" tells a missing entry from a stored "0".
  std::string Member(const char* category, const char* file) {
    return GetPrivateProfileString((std::string("FontCat-") + category).c_str(), file, "none",
                                   Ini().c_str());
  }
  // The caption of the IDCANCEL button shows whether anything has been changed yet: "Cancel"
  // before the first change, "Close" after it.
  std::string CancelText() {
    char text[64] = {};
    GetDlgItemText(dialog_, IDCANCEL, text, sizeof text);
    return text;
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  fs::path root_;
  std::unique_ptr<CFontManager> fonts_;
  // Declared after fonts_, so it is destroyed first and the dialog never outlives the font manager
  // it was given.
  std::unique_ptr<CLoadFontsDlg> dlg_;
  HWND parent_ = nullptr;
  HWND dialog_ = nullptr;
  // Takes effect when the fixture is constructed, so before SetUp and Open. The keyword test turns
  // the flag on with a ScopedGlobal of its own.
  ScopedGlobal keywordCats_{Globals.UseNewAutoFontCatsCombo71, 0};
};

TEST_F(LoadFontsDlgTest, ListsSelectSeveralRows) {
  ASSERT_TRUE(Open());
  ASSERT_GE(SendDlgItemMessage(dialog_, kLoadFontsAll, LB_GETCOUNT, 0, 0), 3);
  // Rows 0 and 2 leave a gap at row 1, so a list that replaced the selection or extended it as a
  // range would fail the checks below.
  SendDlgItemMessage(dialog_, kLoadFontsAll, LB_SETSEL, TRUE, 0);
  SendDlgItemMessage(dialog_, kLoadFontsAll, LB_SETSEL, TRUE, 2);
  EXPECT_EQ(SendDlgItemMessage(dialog_, kLoadFontsAll, LB_GETSELCOUNT, 0, 0), 2);
  EXPECT_EQ(SendDlgItemMessage(dialog_, kLoadFontsAll, LB_GETSEL, 2, 0), 1);
  EXPECT_EQ(SendDlgItemMessage(dialog_, kLoadFontsAll, LB_GETSEL, 1, 0), 0);
  // Both slots start at -1, so a slot the list did not write can be recognised. Room for one item
  // is offered while two are selected.
  int rows[2] = {-1, -1};
  EXPECT_EQ(
      SendDlgItemMessage(dialog_, kLoadFontsAll, LB_GETSELITEMS, 1, reinterpret_cast<LPARAM>(rows)),
      1);
  EXPECT_EQ(rows[0], 0);
  EXPECT_EQ(rows[1], -1);  // no more than asked
  EXPECT_EQ(SendDlgItemMessage(dialog_, kLoadFontsAll, LB_SETSEL, TRUE, 9999), LB_ERR);
  // Row -1 addresses the whole list, so this clears both selections at once.
  SendDlgItemMessage(dialog_, kLoadFontsAll, LB_SETSEL, FALSE, -1);
  EXPECT_EQ(SendDlgItemMessage(dialog_, kLoadFontsAll, LB_GETSELCOUNT, 0, 0), 0);
}

// Adding writes memberships only in a named category but always shows the
// font; removing from the category list under "(All Fonts)" hides it.
TEST_F(LoadFontsDlgTest, AddAndRemoveWriteMembershipsAndExclusions) {
  SetCurrentFontCategory("Script");
  ASSERT_TRUE(Open());
  EXPECT_EQ(Rows(dialog_, kLoadFontsCategory), std::vector<std::string>{"Beta"});
  EXPECT_EQ(CancelText(), "Cancel");
  Select(kLoadFontsAll, "Alpha");
  Click(kLoadFontsAdd);
  EXPECT_EQ(Member("Script", "ALPHA.FNT"), "1");
  // Despite the function's name, 1 means the font is shown and 0 that it is hidden. The second
  // argument comes back when there is no entry, so -1 tells "never written" from both.
  EXPECT_EQ(GetFontExcluded("ALPHA.FNT", -1), 1);
  EXPECT_EQ(Rows(dialog_, kLoadFontsCategory), (std::vector<std::string>{"Alpha", "Beta"}));
  EXPECT_EQ(CancelText(), "Close");

  Select(kLoadFontsCategory, "Beta");
  Click(kLoadFontsRemove);
  // Removing stores a "0" rather than deleting the entry, or "none" would come back.
  EXPECT_EQ(Member("Script", "BETA.FNT"), "0");
  EXPECT_EQ(GetFontExcluded("BETA.FNT", -1), -1);  // only "(All Fonts)" hides
  EXPECT_EQ(Rows(dialog_, kLoadFontsCategory), std::vector<std::string>{"Alpha"});
  // The window has to go before Open assigns a new object to dlg_, which deletes the first dialog.
  // Clearing the handle keeps TearDown from destroying it again.
  DestroyWindow(dialog_);
  dialog_ = nullptr;

  SetCurrentFontCategory(kAllFontsCategory);
  ASSERT_TRUE(Open());
  Select(kLoadFontsAll, "Beta");
  Click(kLoadFontsAdd);
  // "(All Fonts)" has no membership entries: adding there touches the exclusion value alone, which
  // goes from -1 to 1 and then to 0 on removal.
  EXPECT_EQ(Member(kAllFontsCategory, "BETA.FNT"), "none");
  EXPECT_EQ(GetFontExcluded("BETA.FNT", -1), 1);
  Select(kLoadFontsCategory, "Beta");
  Click(kLoadFontsRemove);
  EXPECT_EQ(GetFontExcluded("BETA.FNT", -1), 0);
  EXPECT_EQ(Member(kAllFontsCategory, "BETA.FNT"), "none");
}

TEST_F(LoadFontsDlgTest, CategoryChangeDeleteAndClose) {
  ASSERT_TRUE(Open());
  EXPECT_TRUE(Has(Rows(dialog_, kLoadFontsCategory), "Alpha"));
  ChooseCategory("Script");
  // Stored at once, and the category's fonts listed.
  EXPECT_EQ(store_.GetString("Globals.CurFontCat", ""), "Script");
  EXPECT_EQ(Rows(dialog_, kLoadFontsCategory), std::vector<std::string>{"Beta"});

  // The answer must be queued before the click, because the question is asked and answered while
  // the click is being handled.
  MessageBoxScript::Push(IDNO);
  Click(kLoadFontsDeleteCategory);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text,
            "Are you sure you want to delete the selected font category?");
  EXPECT_EQ(dlg_->Categories().size(), 3u);

  MessageBoxScript::Push(IDYES);
  Click(kLoadFontsDeleteCategory);
  EXPECT_EQ(dlg_->Categories(), (std::vector<std::string>{kAllFontsCategory, kTrueTypeCategory}));
  // The stored list ends every name with a bar, the last one too, and the key is spelled
  // "FontCatagories". Deleting the current category also makes "(All Fonts)" current and drops the
  // row from the combo.
  EXPECT_EQ(GetPrivateProfileString("General", "FontCatagories", "", Ini().c_str()),
            "(All Fonts)|(TrueType)|");
  EXPECT_EQ(GetCurrentFontCategory(), kAllFontsCategory);
  EXPECT_EQ(SendDlgItemMessage(dialog_, kLoadFontsCombo, CB_GETCOUNT, 0, 0), 2);

  // Close saves and reloads the font list, which then knows a font added
  // to the folder meanwhile.
  WriteFont(root_ / "Fonts", "GAMMA.FNT", "Gamma");
  Click(IDCANCEL);
  EXPECT_NE(fonts_->FindEntry("Gamma", nullptr), nullptr);
}

TEST_F(LoadFontsDlgTest, RescanAndExclusionButtons) {
  ASSERT_TRUE(Open());
  // Written after the dialog has listed its fonts, so Gamma must stay absent until Rescan is
  // clicked.
  WriteFont(root_ / "Fonts", "GAMMA.FNT", "Gamma");
  EXPECT_FALSE(Has(Rows(dialog_, kLoadFontsAll), "Gamma"));
  Click(kLoadFontsRescan);
  EXPECT_TRUE(Has(Rows(dialog_, kLoadFontsAll), "Gamma"));

  Click(kLoadFontsExcludeAll);
  for (const FONTDESC& e : fonts_->GetEntries())
    EXPECT_EQ(GetFontExcluded(e.FileName, -1), 0) << e.FileName;
  // The -1 default does not come back here, so clearing leaves a stored value for each font: 1 for
  // ALPHA.FNT, 0 for a name that starts with an underscore.
  Click(kLoadFontsClearExcluded);
  // Back to what a font without an entry counts as.
  for (const FONTDESC& e : fonts_->GetEntries())
    EXPECT_EQ(GetFontExcluded(e.FileName, -1), e.FileName[0] == '_' ? 0 : 1) << e.FileName;

  // TrueType only limits both lists.
  CheckDlgButton(dialog_, kLoadFontsTrueType, BST_CHECKED);
  // CheckDlgButton changes the mark without notifying the dialog, so the click is sent separately,
  // after the new state is set.
  SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(kLoadFontsTrueType, BN_CLICKED),
              reinterpret_cast<LPARAM>(GetDlgItem(dialog_, kLoadFontsTrueType)));
  EXPECT_FALSE(Has(Rows(dialog_, kLoadFontsAll), "Alpha"));
  EXPECT_FALSE(Has(Rows(dialog_, kLoadFontsCategory), "Alpha"));
  CheckDlgButton(dialog_, kLoadFontsTrueType, BST_UNCHECKED);
  SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(kLoadFontsTrueType, BN_CLICKED),
              reinterpret_cast<LPARAM>(GetDlgItem(dialog_, kLoadFontsTrueType)));
  EXPECT_TRUE(Has(Rows(dialog_, kLoadFontsAll), "Alpha"));
}

// Font files of the folder, else of its "Fonts" subfolder, by extension in
// any letter case; a read-only target only when overwriting is allowed.
TEST_F(LoadFontsDlgTest, CopyFontFilesTakesFontFilesOnly) {
  // Only the last extension counts: "THREE.fnt.bak" contains ".fnt" but ends in ".bak" and is left
  // out. Of the four files, two are copied.
  const fs::path from = root_ / "from";
  fs::create_directories(from);
  for (const char* name : {"ONE.FNT", "two.fns", "notes.txt", "THREE.fnt.bak"})
    std::ofstream(from / name) << name;
  const fs::path target = root_ / "Fonts";
  FontCopyResult r = CLoadFontsDlg::CopyFontFiles(parent_, from.string(), target.string(), false);
  EXPECT_EQ(r.copied, 2);
  EXPECT_TRUE(fs::exists(target / "ONE.FNT"));
  EXPECT_TRUE(fs::exists(target / "two.fns"));
  EXPECT_FALSE(fs::exists(target / "notes.txt"));
  EXPECT_FALSE(fs::exists(target / "THREE.fnt.bak"));

  // The outer folder holds no font file itself, just a text file, which sends the search into its
  // "Fonts" subfolder.
  const fs::path outer = root_ / "outer";
  fs::create_directories(outer / "Fonts");
  std::ofstream(outer / "readme.txt") << "x";
  std::ofstream(outer / "Fonts" / "FOUR.FNT") << "four";
  r = CLoadFontsDlg::CopyFontFiles(parent_, outer.string(), target.string(), false);
  EXPECT_EQ(r.copied, 1);
  EXPECT_EQ(ReadBytes((target / "FOUR.FNT").string()), "four");

  // A read-only target stays unless overwriting it is on.
  std::ofstream(outer / "Fonts" / "FOUR.FNT") << "new";
  // The source now says "new" and the target still "four", so the contents tell whether the copy
  // took place.
  fs::permissions(target / "FOUR.FNT", fs::perms::owner_write, fs::perm_options::remove);
  r = CLoadFontsDlg::CopyFontFiles(parent_, outer.string(), target.string(), false);
  EXPECT_EQ(r.copied, 0);
  EXPECT_EQ(ReadBytes((target / "FOUR.FNT").string()), "four");
  r = CLoadFontsDlg::CopyFontFiles(parent_, outer.string(), target.string(), true);
  EXPECT_EQ(r.copied, 1);
  EXPECT_EQ(ReadBytes((target / "FOUR.FNT").string()), "new");
  // An overwritten target ends up writable again.
  EXPECT_NE(fs::status(target / "FOUR.FNT").permissions() & fs::perms::owner_write,
            fs::perms::none);

  // A source folder that does not exist counts as nothing copied.
  EXPECT_EQ(CLoadFontsDlg::CopyFontFiles(parent_, (root_ / "none").string(), target.string(), false)
                .copied,
            0);
}

// The last clicked font shows in the preview control 165.
TEST_F(LoadFontsDlgTest, TheClickedFontShowsInThePreviewControl) {
  fs::copy_file(fs::path(DefaultDataFolder()) / "Fonts" / "HELVM.FNT",
                root_ / "Fonts" / "HELVM.FNT");
  // The manager scanned the folder in SetUp, before this font was copied in, so it has to scan
  // again before the dialog opens.
  fonts_->Reload(0);
  // Snapshots are drawn through the text engine, which finds its fonts in
  // the program's font folder.
  const std::string savedFonts = Globals.FontsPath;
  Globals.FontsPath = (root_ / "Fonts").string();
  // Puts the path back when the test returns early from a failed assertion as well. It refers to
  // savedFonts, which is declared before it and so outlives it.
  struct Restore {
    const std::string& path;
    ~Restore() { Globals.FontsPath = path; }
  } restore{savedFonts};
  ASSERT_TRUE(Open());
  HWND preview = GetDlgItem(dialog_, kFontPreviewControl);
  ASSERT_TRUE(CFontPreviewWindow::IsPreviewWindow(preview));
  // Until a font is clicked there is no picture.
  EXPECT_EQ(CFontPreviewWindow::GetPicture(preview), nullptr);
  Select(kLoadFontsAll, "Luma Sans");
  HBITMAP picture = CFontPreviewWindow::GetPicture(preview);
  ASSERT_NE(picture, nullptr);
  BITMAP bm{};
  ASSERT_TRUE(GetObject(picture, sizeof bm, &bm));
  EXPECT_GT(bm.bmWidth, bm.bmHeight);
  // What the window paints.
  UpdateWindow(preview);
  QWidget* shown = ScriptedInputWidget(preview);
  ASSERT_NE(shown, nullptr);
  const QImage image = shown->grab().toImage();
  // The sample is drawn at half its size, so its strokes blend with the
  // face: ink is what is clearly darker than the face, all of it where the
  // window places the sample.
  const RECT place = CFontPreviewWindow::PicturePlace(image.width(), image.height(), bm.bmWidth,
                                                      bm.bmHeight);
  int ink = 0, stray = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      // Grey values from 160 up count as face or blended edge and are skipped. The darker pixels
      // are split by whether they fall inside the placed sample, whose right and bottom edges are
      // exclusive.
      if (qGray(image.pixel(x, y)) >= 160) continue;
      const bool inside = x >= place.left && x < place.right && y >= place.top && y < place.bottom;
      ++(inside ? ink : stray);
    }
  EXPECT_GT(ink, 20);
  EXPECT_EQ(stray, 0);
}

// With keyword categories on, 1182 is the keyword combo: picking a keyword
// lists its fonts, and the combo draws its own rows.
TEST_F(LoadFontsDlgTest, KeywordCategoriesPutTheKeywordComboOnTheCategoryControl) {
  // Must be on before the dialog is created, since that is when the keyword combo takes the place
  // of the plain one.
  ScopedGlobal keywords(Globals.UseNewAutoFontCatsCombo71, 1);
  fs::create_directories(root_ / "FontKeywords");
  CFontKeywordDB db((root_ / "FontKeywords").string(), fonts_.get());
  ASSERT_TRUE(db.Open(true));
  const std::int64_t script = db.AddKeyword("Script", 0);
  const std::int64_t sans = db.AddKeyword("Sans Serif", 0);
  db.AssignFont("BETA.FNT", FontKeywordNode("Script", script, 0));
  db.AssignFont("ALPHA.FNT", FontKeywordNode("Sans Serif", sans, 0));
  dlg_ = std::make_unique<CLoadFontsDlg>(parent_, FontListSources{fonts_.get(), &db}, Ini());
  dialog_ = dlg_->Create();
  ASSERT_TRUE(dialog_);
  CAutoFontCatComboBox* combo = dlg_->KeywordCombo();
  ASSERT_NE(combo, nullptr);
  // The keyword combo answers to the category control's id, which lets ChooseCategory drive it
  // unchanged.
  EXPECT_EQ(GetDlgItem(dialog_, kLoadFontsCombo), combo->m_hWnd);
  EXPECT_EQ(combo->GetCurSel(), 0);
  ASSERT_GE(combo->GetCount(), 4);
  EXPECT_EQ(combo->GetLBText(0), "(All Fonts)");
  // The row text carries three leading spaces, but the category stored is the bare "Script".
  ChooseCategory("   Script");
  EXPECT_EQ(GetCurrentFontCategory(), "Script");
  EXPECT_EQ(Rows(dialog_, kLoadFontsCategory), std::vector<std::string>{"Beta"});

  // The keyword's row as the list draws it: its text from 17 pixels in.
  auto* box = qobject_cast<QComboBox*>(DialogControlWidget(combo->m_hWnd));
  ASSERT_NE(box, nullptr);
  QImage row(160, 20, QImage::Format_ARGB32);
  row.fill(Qt::white);
  {
    // The delegate paints straight into the image, so the drop-down need not be open. The block
    // ends the painter before the pixels are read.
    QPainter painter(&row);
    QStyleOptionViewItem option;
    option.rect = row.rect();
    option.state = QStyle::State_Enabled;
    box->view()->itemDelegate()->paint(&painter, option, box->model()->index(2, 0));
  }
  // Dark pixels are counted on either side of x = 17: the text must leave some to the right, and
  // the margin must stay empty.
  int ink = 0, left = 0;
  for (int y = 0; y < row.height(); ++y)
    for (int x = 0; x < row.width(); ++x)
      if (qGray(row.pixel(x, y)) < 128) (x < 17 ? left : ink)++;
  EXPECT_GT(ink, 10);
  EXPECT_EQ(left, 0);
}

}  // namespace
