// The import front end's tables and settings: which row a file finds, which
// files the open command imports, the dialogs' type lists and ordinals, the
// "Filters" values and the option keys, and the import flags of each option.
#include "exchange/filters/FileFilter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "services/AppSwitches.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/ProfileHelpers.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"

namespace {

namespace fs = std::filesystem;

// An import entry that is neither null nor the refusing one, so that a row which holds it counts
// as able to read files and appears in the import list.
int Accepting(CPartEditor*, CGraphic*, const char*, std::uint64_t) { return 1; }

// The code under test works on process-wide state: the current settings store, the graphics
// folder, the QD switch and the import table. The fixture swaps in its own store and folders
// before each test and puts all four back afterwards, so that no test sees what another one stored
// or replaced.
class FileFilterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    // The folder carries the test's name, so tests do not share files. LUMAFORM_DATA has to be
    // set, since the path is built straight from the pointer that getenv returns.
    root_ = fs::path(std::getenv("LUMAFORM_DATA")) /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Clears what an earlier run left behind. A folder that does not exist yet is no error here.
    fs::remove_all(root_);
    fs::create_directories(root_ / "Graphics");
    fs::create_directories(root_ / "Artwork");
    graphics_ = Globals.GraphicsPath;
    Globals.GraphicsPath = (root_ / "Graphics").string();
    // filter_ was constructed together with the fixture, before the store and the graphics folder
    // were switched. A new object gives each test a filter made under its own settings.
    filter_ = CFileFilter();
  }
  void TearDown() override {
    // Entries go back in the order in which they were replaced. That restores the table as long as
    // a test replaces a given row only once, as the tests here do.
    for (auto& [row, entry] : replaced_) ReplaceImportEntryForTest(row, entry);
    SetQDMode(false);
    Globals.GraphicsPath = graphics_;
    CurrentSettingsStore = saved_;
  }
  // ReplaceImportEntryForTest hands back the entry it displaced. Keeping it with its row number is
  // what lets TearDown undo the change.
  void Replace(int row, ImportEntry entry) {
    replaced_.emplace_back(row, ReplaceImportEntryForTest(row, entry));
  }

  CFileFilter filter_;
  CSimpleSettingsStore store_;
  // Not owned: the store that was current before the test, held only to be put back.
  CSettingsStore2* saved_ = nullptr;
  fs::path root_;
  std::string graphics_;
  std::vector<std::pair<int, ImportEntry>> replaced_;
};

// FindFilterForFile reports -1 when no offered row fits, and ResolveImporter then falls back to
// row 1; in the other cases both give the same row. The upper-case names show that case does not
// matter, and "dotted.dir/a" that a dot in a folder name does not start an extension.
TEST_F(FileFilterTest, AFileFindsTheFirstOfferedRowThatNamesItsExtension) {
  struct Case {
    const char* path;
    DWORD mode;
    bool qd;
    int found;     // FindFilterForFile
    int resolved;  // ResolveImporter(0, path)
  };
  const DWORD layout = kImportMode;
  const std::vector<Case> cases = {
      {"a.eps", layout, false, 2, 2},
      {"a.ai", layout, false, 2, 2},
      {"a.pdf", layout, false, 2, 2},
      {"a.png", layout, false, 1, 1},
      {"a.JPEG", layout, false, 1, 1},
      {"/x/a.DXF", layout, false, 17, 17},
      {"a.emf", layout, false, 20, 20},
      {"a.emf", layout, true, -1, 1},
      {"a.lyt", layout, true, -1, 1},
      {"a.kvq", layout, true, -1, 1},
      {"a.wmf", layout, false, 21, 21},
      {"a.gad", layout, false, 22, 22},
      {"a.cnr", layout, false, 30, 30},
      {"a.lm", layout, false, 23, 23},
      {"a.lmobj", layout, false, 23, 23},
      {"a.plt", layout, false, 24, 24},
      {"a.lgo", layout, false, 26, 26},
      {"a.lyt", layout, false, 27, 27},
      {"a.kvq", layout, false, 28, 28},
      {"a.tem", layout, false, 29, 29},
      {"a.txt", layout, false, 46, 46},
      {"a.lmmd", layout, false, 11, 11},
      {"a.sign", layout, false, -1, 1},
      {"no-extension", layout, false, -1, 1},
      {"dotted.dir/a", layout, false, -1, 1},
      // Without the group bit no group row is found: the program's own EPS
      // form, which is refused.
      {"a.eps", kModeBitmapRows, false, 16, 16},
      {"a.ai", kModeBitmapRows, false, -1, 1},
      // Without the bitmap bit no bitmap row is found either.
      {"a.jpg", kModeGroupRows, false, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + (c.qd ? " in QD mode" : ""));
    // Set for each case, true or false, because the switch is global and would otherwise carry
    // over from the case before. In QD mode .emf, .lyt and .kvq no longer find rows 20, 27 and 28.
    SetQDMode(c.qd);
    filter_.modeWord = c.mode;
    EXPECT_EQ(filter_.FindFilterForFile(c.path), c.found);
    // Row 0 leaves the choice to the file's extension. Any other row would be a choice by the
    // caller, as the last check shows with row 24 for an .eps file.
    EXPECT_EQ(filter_.ResolveImporter(0, c.path), c.resolved);
  }
  // A row the caller names is used as given.
  EXPECT_EQ(filter_.ResolveImporter(24, "a.eps"), 24);
}

// CanImportFile also has a side effect on the global g_FileFilter: an accepted file sets its
// modeWord, a refused one leaves it alone.
TEST_F(FileFilterTest, TheOpenCommandImportsEverythingButLayouts) {
  for (const char* path : {"a.kvq", "a.LM", "b.Lyt", "c.asl", "/x/y.lyt"}) {
    SCOPED_TRACE(path);
    // Reset before each call, so that the check below sees the effect of this path and not of the
    // one before.
    g_FileFilter.modeWord = 0;
    EXPECT_FALSE(CanImportFile(path));
    EXPECT_EQ(g_FileFilter.modeWord, 0u);
  }
  // The answer does not depend on a working reader. A name without an extension passes, and so
  // does sample.gad, although row 22, which .gad finds, refuses imports.
  for (const char* path : {"artwork.pdf", "no-extension", "sample.gad"}) {
    SCOPED_TRACE(path);
    g_FileFilter.modeWord = 0;
    EXPECT_TRUE(CanImportFile(path));
    EXPECT_EQ(g_FileFilter.modeWord, 0x10209000u);
  }
}

// A list is a run of "name (patterns)|patterns|" pairs, and an ordinal is the 1-based position of
// a pair in it. Ordinals therefore depend on the direction, on modeWord and on which rows can
// import, and have to be translated under the same settings that built the list.
TEST_F(FileFilterTest, TypeListsFollowTheTableAndOrdinalsCountTheirRows) {
  filter_.modeWord = kImportMode;
  // Only rows whose filter reads files are listed, the refusing rows
  // never: the image rows read pictures, the two kit rows and the
  // Illustrator row artwork, the module drawing row drawing files, the DXF
  // row drawings, the two HPGL rows plot files.
  const std::string pdfi = "Interpreted Postscript / PDF (*.eps;*.ai;*.pdf)|*.eps;*.ai;*.pdf|";
  const std::string artwork = "Adobe Illustrator (All Versions) (*.ai)|*.ai|EPS (*.eps)|*.eps|";
  const std::string kits = pdfi + artwork;
  const std::string drawings = "LED Module Drawing (*.lmmd)|*.lmmd|";
  const std::string plots = "HPGL (*.plt)|*.plt|HPGL/2 (*.plt)|*.plt|";
  const std::string dxf = "AutoCAD DXF (*.dxf)|*.dxf|";
  const std::string metafiles = "Enhanced Metafile (*.emf)|*.emf|Windows Metafile (*.wmf)|*.wmf|";
  // The argument picks the direction: true for the import list, false for the export list.
  const std::string images = filter_.BuildFilterString(true);
  // rfind with position 0 can match only at the start, so this tests a prefix.
  EXPECT_EQ(images.rfind("All Files (*.*)|*.*|Bitmaps (", 0), 0u) << images;
  EXPECT_NE(images.find("|PNG (*.png)|*.png|"), std::string::npos);
  EXPECT_NE(images.find(pdfi + drawings + artwork + dxf), std::string::npos) << images;
  // The text row's name has a second part after a line break: the list
  // shows the first part only.
  EXPECT_NE(images.find("|Plain Text Files (*.txt)|*.txt|"), std::string::npos) << images;
  EXPECT_EQ(images.find('\n'), std::string::npos);
  EXPECT_NE(images.find("|Lumaform 7 (*.lm;*.lmobj)|*.lm;*.lmobj|" + plots +
                        "Lumaform .LGO (*.lgo)|*.lgo|"),
            std::string::npos);
  // With the image, layout, record-file and text rows refused the artwork
  // and plot rows stay.
  for (int row : {1, 31, 33, 34, 38, 39, 40, 41, 42, 43, 44, 45}) Replace(row, &RefuseImport);
  for (int row : {11, 23, 26, 27, 28, 29, 46}) Replace(row, &RefuseImport);
  EXPECT_EQ(filter_.BuildFilterString(true),
            "All Files (*.*)|*.*|" + kits + dxf + metafiles + plots);
  // Only row 22 is new to the list. Rows 17 and 24 were already listed with their own entries, and
  // changing the entry does not move them.
  Replace(24, &Accepting);
  Replace(17, &Accepting);
  Replace(22, &Accepting);
  const std::string list = filter_.BuildFilterString(true);
  EXPECT_EQ(list, "All Files (*.*)|*.*|" + kits + "AutoCAD DXF (*.dxf)|*.dxf|" + metafiles +
                      "GAD (*.gad)|*.gad|" + plots);
  // Refusing rows take no ordinal. The list runs through rows 0, 2, 12, 15, 17, 20, 21, 22 and 24,
  // so row 24 has ordinal 9; the second plot row is 10, and 11 is past the end.
  EXPECT_EQ(filter_.FilterFromOrdinal(1, true), 0);
  EXPECT_EQ(filter_.FilterFromOrdinal(2, true), 2);
  EXPECT_EQ(filter_.FilterFromOrdinal(3, true), 12);
  EXPECT_EQ(filter_.FilterFromOrdinal(4, true), 15);
  EXPECT_EQ(filter_.FilterFromOrdinal(5, true), 17);
  EXPECT_EQ(filter_.FilterFromOrdinal(6, true), 20);
  EXPECT_EQ(filter_.FilterFromOrdinal(7, true), 21);
  EXPECT_EQ(filter_.FilterFromOrdinal(9, true), 24);
  EXPECT_EQ(filter_.FilterFromOrdinal(11, true), 0);  // past the end
  EXPECT_EQ(filter_.OrdinalFromFilter(24, true), 9);
  // Both directions fall back to "All Files" when nothing fits: an ordinal past the end gives row
  // 0, and a row that is not listed gives ordinal 1.
  EXPECT_EQ(filter_.OrdinalFromFilter(5, true), 1);  // not in the list
  // Without the bitmap bit "All Files" (a bitmap row) goes.
  filter_.modeWord = kModeGroupRows;
  // With the first entry gone each later ordinal drops by one: row 17 goes from 5 to 4 and row 24
  // from 9 to 8.
  EXPECT_EQ(filter_.OrdinalFromFilter(17, true), 4);
  EXPECT_EQ(filter_.OrdinalFromFilter(24, true), 8);
  // The export list holds the rows with an export entry: the eight
  // fit-to-page PDF flavours, the two Illustrator rows, the EPS, the three
  // DXF writers, the enhanced metafile, GAD, the XML layout, the two plot
  // writers, the two record files, the border corner and the bitmap
  // formats the program writes.
  std::string pdfs;
  for (const char* page : {"US Letter Portrait", "US Letter Landscape", "A4 Portrait",
                           "A4 Landscape", "A3 Portrait", "A3 Landscape", "Tabloid Portrait",
                           "Tabloid Landscape"})
    pdfs += std::string("PDF - Fit to Page, ") + page + " (*.pdf)|*.pdf|";
  // modeWord still lacks the bitmap bit here, yet the bitmap formats are listed: the export list
  // depends on the export entries. It has no "All Files" pair at its head.
  EXPECT_EQ(filter_.BuildFilterString(false),
            pdfs +
                "Adobe Illustrator 3.x (*.ai)|*.ai|"
                "Adobe Illustrator 3.x - Fit to US Letter/A4 (*.ai)|*.ai|"
                "Lumaform EPS (*.eps)|*.eps|" +
                dxf +
                "AutoCAD DXF - Polylines (no arcs) (*.dxf)|*.dxf|"
                "AutoCAD DXF - Polylines (with arcs) (*.dxf)|*.dxf|"
                "Enhanced Metafile (*.emf)|*.emf|GAD (*.gad)|*.gad|"
                "Lumaform 7 (*.lm;*.lmobj)|*.lm;*.lmobj|" +
                plots +
                "Lumaform .LGO (*.lgo)|*.lgo|Cutting Template (*.tem)|*.tem|"
                "Border Corner (*.cnr)|*.cnr|JPEG (JFIF) (*.jpg)|*.jpg|"
                "TIFF (PackBits compressed) (*.tif)|*.tif|TIFF (LZW Compressed) (*.tif)|*.tif|"
                "TIFF (Uncompressed) (*.tif)|*.tif|PNG (*.png)|*.png|"
                "Windows Bitmap (*.bmp)|*.bmp|GIF (*.gif)|*.gif|");
  // The eight PDF flavours take ordinals 1 to 8, so 9 is the first Illustrator row, 13. Row 16
  // refuses imports but has an export entry, which gives it ordinal 11.
  EXPECT_EQ(filter_.FilterFromOrdinal(1, false), 3);
  EXPECT_EQ(filter_.FilterFromOrdinal(9, false), 13);
  EXPECT_EQ(filter_.FilterFromOrdinal(11, false), 16);
  EXPECT_EQ(filter_.FilterFromOrdinal(12, false), 17);
  EXPECT_EQ(filter_.FilterFromOrdinal(16, false), 22);
  EXPECT_EQ(filter_.OrdinalFromFilter(30, false), 22);
  // The argument is not a row index. It selects one export type, and the result is a list of that
  // single pair.
  EXPECT_EQ(filter_.BuildExportFilterString(7155), "Border Corner (*.cnr)|*.cnr|");
  EXPECT_EQ(filter_.BuildExportFilterString(7146), "AutoCAD DXF (*.dxf)|*.dxf|");
}

// The table ends in a row that answers IsEnd and has a null name. That row can still be fetched at
// index kFilterRowCount, while the index after it gives a null pointer.
TEST_F(FileFilterTest, TheTableKeepsItsRowsNamesAndFlags) {
  ASSERT_TRUE(GetFilterSpec(kFilterRowCount)->IsEnd());
  EXPECT_EQ(GetFilterSpec(kFilterRowCount)->GetName(), nullptr);
  EXPECT_EQ(GetFilterSpec(kFilterRowCount + 1), nullptr);
  EXPECT_EQ(GetFilterSpec(2)->Name(), "Interpreted Postscript / PDF");
  // Two rows may share a name, so a name alone does not identify a row.
  EXPECT_EQ(GetFilterSpec(27)->Name(), GetFilterSpec(28)->Name());
  EXPECT_EQ(GetFilterSpec(46)->Name(), "Plain Text Files\nPan");
  EXPECT_EQ(GetFilterSpec(43)->GetFormat(), 0x106u);
  EXPECT_EQ(GetFilterSpec(39)->depthMask, 0x37u);
  EXPECT_TRUE(GetFilterSpec(3)->DrawsWholeLayout());
  EXPECT_TRUE(GetFilterSpec(23)->extraFlags & FSX_KEEPMEMBERNAMES);
  EXPECT_TRUE(GetFilterSpec(30)->flags & FS_GRAPHICSFOLDER);
  // A refusing entry still counts as an importer, so HasImporter alone does not say that a row can
  // read files; CanImport does. Row 3 has no import entry at all.
  for (int row : {16, 22, 30}) {
    SCOPED_TRACE(row);
    EXPECT_TRUE(GetFilterSpec(row)->HasImporter());
    EXPECT_FALSE(GetFilterSpec(row)->CanImport());
  }
  EXPECT_FALSE(GetFilterSpec(3)->HasImporter());
}

// A stored value holds the folder, previewOn, the preview limit in MB, then the show, spare and
// reorder options, separated by commas. Values with fewer fields have to work too.
TEST_F(FileFilterTest, FiltersValuesGiveTheFolderAndOptionsOfTheRow) {
  const std::string artwork = (root_ / "Artwork").string();
  const std::string graphics = Globals.GraphicsPath;
  struct Case {
    const char* name;
    std::string value;  // empty: none stored
    std::string folder;
    int previewOn;
    float maxMB;
    int show, spare, reorder;  // the options before: 0, 1, 1
  };
  // In the first case 250 MB comes back as 100. With three fields the last three options keep what
  // they had before the call. A folder alone turns the preview off, whereas no stored value at all
  // leaves it on. When the folder no longer exists only the folder is replaced, by the graphics
  // folder; the other fields still count.
  const std::vector<Case> cases = {
      {"six fields", artwork + ",0,250,1,1,0", artwork, 0, 100, 1, 1, 0},
      {"three fields", artwork + ",1,50", artwork, 1, 50, 0, 1, 1},
      {"one field", artwork, artwork, 0, 100, 0, 1, 1},
      {"missing", "", graphics, 1, 100, 0, 1, 1},
      {"a folder gone", (root_ / "Gone").string() + ",1,20,1,0,0", graphics, 1, 20, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty store for each case, so that "missing" does not find the value written by the case
    // before it.
    CSimpleSettingsStore fresh;
    CurrentSettingsStore = &fresh;
    if (!c.value.empty()) WriteAppProfileString("Filters", "AutoCAD DXF", c.value.c_str());
    CFileFilter f;
    f.showFilterOptions = 0;
    f.spareFlag = 1;
    f.reorderLoops = 1;
    f.fileName = "/elsewhere/logo.dxf";
    EXPECT_EQ(f.GetFilterSettings(17), c.folder);
    EXPECT_EQ(f.previewOn, c.previewOn);
    EXPECT_FLOAT_EQ(f.maxPreviewMB, c.maxMB);
    EXPECT_EQ(f.showFilterOptions, c.show);
    EXPECT_EQ(f.spareFlag, c.spare);
    EXPECT_EQ(f.reorderLoops, c.reorder);
    // GetFilterSettings also makes the folder the current directory of the process.
    EXPECT_EQ(fs::current_path(), fs::path(c.folder));
    // Has to happen before the end of the loop body, where fresh is destroyed and the global
    // pointer would be left dangling.
    CurrentSettingsStore = &store_;
  }
  // The file name moves into a remembered folder.
  WriteAppProfileString("Filters", "AutoCAD DXF", artwork.c_str());
  CFileFilter f;
  f.fileName = "/elsewhere/logo.dxf";
  f.GetFilterSettings(17);
  EXPECT_EQ(f.fileName, artwork + "/logo.dxf");
  // The corner row always uses the graphics folder.
  WriteAppProfileString("Filters", "Border Corner", artwork.c_str());
  // Row 30 carries FS_GRAPHICSFOLDER, and the folder just stored under its name does not override
  // that.
  EXPECT_EQ(f.GetFilterSettings(30), graphics);
}

TEST_F(FileFilterTest, SavedFiltersValuesReadBackAndLongFoldersAreCutOnACharacter) {
  CFileFilter f;
  f.previewOn = 0;
  f.maxPreviewMB = 42;
  f.showFilterOptions = 1;
  f.spareFlag = 0;
  f.reorderLoops = 1;
  const std::string artwork = (root_ / "Artwork").string();
  // The return value is the row's name, which is also the key the value is stored under. The
  // fields are written in the order in which they are read: 0, 42, 1, 0, 1 after the folder.
  EXPECT_EQ(f.SaveFilterSettings(24, artwork.c_str()), "HPGL");
  EXPECT_EQ(GetAppProfileCString("Filters", "HPGL", ""), artwork + ",0,42,1,0,1");
  fs::current_path(root_ / "Graphics");
  // A null folder stands for the current directory, which is why that is set first.
  f.SaveFilterSettings(17, nullptr);
  EXPECT_EQ(GetAppProfileCString("Filters", "AutoCAD DXF", ""),
            Globals.GraphicsPath + ",0,42,1,0,1");

  // 258 bytes, then a two-byte character that would pass 259.
  FilterSettingsFields fields;
  // 258 + 2 = 260 bytes is one too many, and the character is dropped whole instead of being
  // split. The fields behind the shortened folder are still read, so the limit is 5.
  ParseFilterSettingsValue(std::string(258, 'a') + "\xC3\xA9" + ",1,5", fields);
  EXPECT_EQ(fields.folder, std::string(258, 'a'));
  EXPECT_FLOAT_EQ(fields.maxPreviewMB, 5);
}

// The fixture's store starts empty, so the first load shows the defaults.
TEST_F(FileFilterTest, OptionKeysLoadWithTheirDefaultsAndSaveBack) {
  CFileFilter f;
  f.LoadOptions();
  EXPECT_EQ(f.skipBitmaps, 1);
  EXPECT_EQ(f.skipGradients, 1);
  EXPECT_EQ(f.skipClipPaths, 1);
  EXPECT_EQ(f.convertExplodedVectorPaths, 1);
  EXPECT_EQ(f.previewOn, 1);
  EXPECT_EQ(f.importerIndex, 0);
  // The values saved differ from the defaults checked above, so the second object can only have
  // them from the store.
  f.skipGradients = 0;
  f.importerIndex = 17;
  f.exporterIndex = 24;
  f.SaveOptions();
  CFileFilter g;
  g.LoadOptions();
  EXPECT_EQ(g.skipGradients, 0);
  EXPECT_EQ(g.importerIndex, 17);
  EXPECT_EQ(g.exporterIndex, 24);
}

TEST_F(FileFilterTest, TheImportFlagsCarryEachOption) {
  struct Case {
    int show, reorder, bitmaps, clips, gradients;
    // 64 bits wide because the flags for clip paths and gradients lie above the low 32 bits.
    std::uint64_t extra, flags;
  };
  const std::vector<Case> cases = {
      {0, 0, 0, 0, 0, 0, 0},
      {1, 0, 0, 0, 0, 0, 0x40000},
      {0, 1, 0, 0, 0, 0, 0x40000000},
      {0, 0, 1, 0, 0, 0, 0x100000},
      {0, 0, 0, 1, 0, 0, 0x100000000},
      {0, 0, 0, 0, 1, 0, 0x200000000},
      {1, 1, 1, 1, 1, FLT_NOPLACE, 0x340140008},
      {0, 0, 0, 0, 0, 0x200000, 0x200000},
  };
  // Each option adds one bit of its own, and the extra flags pass through unchanged. With
  // everything on, 0x40000 + 0x40000000 + 0x100000 + 0x100000000 + 0x200000000 is 0x340140000, and
  // FLT_NOPLACE adds the final 8.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    CFileFilter f;
    f.showFilterOptions = c.show;
    f.reorderLoops = c.reorder;
    f.skipBitmaps = c.bitmaps;
    f.skipClipPaths = c.clips;
    f.skipGradients = c.gradients;
    EXPECT_EQ(f.ImportFlags(c.extra), c.flags);
  }
}

}  // namespace
