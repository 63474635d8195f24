// Autosave: the robust store's early answer, the size limit, the file and
// backup names, a written autosave with its backup, the settings guard on
// a throw, and the bitmap side files named by digest.
#include "editor/view/AutoSave.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "bitmaps/BitmapPool.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/LeadBitmap.h"
#include "document/LayoutIO.h"
#include "editor/LayoutEditor.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tests/support/ScopedGlobal.h"

namespace {

namespace fs = std::filesystem;

// An editor whose estimated size the test sets.
class SizedEditor : public CLayoutEditor {
 public:
  std::int64_t EstimateStoredSize() override { return size; }
  std::int64_t size = 1000;
};

// Binary mode keeps the bytes exact for comparing layouts and pixels. A missing file reads as an
// empty string.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// Points the process-wide settings store, the backup folder, the instance number and the message
// boxes at values of the test's own, and puts back the store and the folder afterwards. Tests that
// change further globals do so through ScopedGlobal.
class AutoSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    SetAutoSaveInstanceNumber(1234);
    // Files left by an earlier run would spoil the checks for absent files and the count of side
    // files, so both folders are emptied first.
    fs::remove_all(AutoSaveFolder());
    backups_ = fs::path(std::getenv("LUMAFORM_DATA")) / "AutoSaveTestBackups";
    fs::remove_all(backups_);
    savedBackupPath_ = Globals.BackupPath;
    Globals.BackupPath = backups_.string();
  }
  void TearDown() override {
    Globals.BackupPath = savedBackupPath_;
    SetAutoSaveInstanceNumber(0);
    // The global points at a member of this fixture, so it has to be put back before the fixture
    // is destroyed.
    CurrentSettingsStore = saved_;
    MessageBoxScript::Clear();
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  fs::path backups_;
  std::string savedBackupPath_;
};

TEST_F(AutoSaveTest, NamesCarryTheLayoutsNameAndTheInstanceNumber) {
  const std::string folder = AutoSaveFolder();
  struct Case {
    std::string layout;
    std::string name;
  };
  // The folder is dropped, and so is the last extension only: Shop.Front.lm becomes Shop.Front. A
  // layout without a path is called Untitled, and a name without an extension is kept whole.
  for (const Case& c : {Case{"/signs/Sign.lyt", "Sign(1234).ASL"}, Case{"", "Untitled(1234).ASL"},
                        Case{"/signs/Shop.Front.lm", "Shop.Front(1234).ASL"},
                        Case{"/signs/Plain", "Plain(1234).ASL"}}) {
    SCOPED_TRACE(c.layout);
    EXPECT_EQ(GetAutoSaveFileName(c.layout, ".ASL"), folder + "/" + c.name);
  }
  // The backup goes to the folder in Globals.BackupPath, gets the prefix and carries .lyt in place
  // of .ASL. The instance number stays in the name.
  EXPECT_EQ(GetAutoSaveBackupName(folder + "/Sign(1234).ASL"),
            backups_.string() + "/Backup of Sign(1234).lyt");
}

TEST_F(AutoSaveTest, TheRobustStoreAndTheSizeLimitWriteNothing) {
  SizedEditor editor;
  editor.InitLayoutEditor();
  const std::string path = GetAutoSaveFileName("", ".ASL");
  // "Globals.UseRobustAS" at its default.
  ASSERT_NE(Globals.UseRobustAS, 0);
  // While the robust store is on, AutoSave answers that there is nothing to do and creates no
  // file, even for a small layout.
  EXPECT_EQ(AutoSave(&editor, true, true), kAutoSaveNothing);
  EXPECT_FALSE(fs::exists(path));

  // Turns the robust store off until the end of the test; the calls below would otherwise return
  // before the size is looked at.
  ScopedGlobal robust(Globals.UseRobustAS, 0);
  // 6,000,000 bytes is above the default 5 MB (5,242,880 bytes).
  editor.size = 6000000;
  EXPECT_EQ(AutoSave(&editor, false, true), kAutoSaveTooLarge);
  EXPECT_FALSE(fs::exists(path));
  // With the flags true and false the same 6,000,000 bytes are written, this time without a
  // backup.
  EXPECT_EQ(AutoSave(&editor, true, false), kAutoSaveWritten);
  EXPECT_TRUE(fs::exists(path));
  EXPECT_FALSE(fs::exists(GetAutoSaveBackupName(path)));
}

TEST_F(AutoSaveTest, AnAutoSaveWritesTheFileAndItsBackupAndPutsTheSettingsBack) {
  ScopedGlobal robust(Globals.UseRobustAS, 0);
  // These two start at values other than the ones used during an autosave, 2 and 1, so the checks
  // at the end can tell a restored setting from one left behind.
  ScopedGlobal format(Globals.EmbeddedBitmapFormat, -1);
  ScopedGlobal tiled(Globals.EmbedTiledImages, 0);
  SizedEditor editor;
  editor.InitLayoutEditor();
  editor.SetDocumentPath("/signs/Sign.lyt");
  // A layout read from a legacy file: no refusal of legacy saves.
  ASSERT_FALSE(editor.GetLayoutFormat().Xml);
  ASSERT_EQ(AutoSave(&editor, false, true), kAutoSaveWritten);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  const std::string path = GetAutoSaveFileName("/signs/Sign.lyt", ".ASL");
  ASSERT_TRUE(fs::exists(path));
  // A version-7 binary layout: its version word is 74.
  const std::string written = Read(path);
  ASSERT_GE(written.size(), 74u);
  // 74 is hexadecimal 4A, stored with the low byte first.
  EXPECT_EQ(written.substr(0, 2), std::string("\x4a\x00", 2));
  EXPECT_EQ(Read(GetAutoSaveBackupName(path)), written);
  // The layout keeps its own file; the settings are as they were.
  EXPECT_EQ(editor.GetWindowPath(), "/signs/Sign.lyt");
  EXPECT_EQ(Globals.EmbeddedBitmapFormat, -1);
  EXPECT_EQ(Globals.EmbedTiledImages, 0);
  // The temporary format must not stay in the settings store either. An absent entry would read as
  // the empty default, so the -1 has to come from the store itself.
  EXPECT_EQ(store_.GetString("Globals.EmbeddedBitmapFormat", ""), "-1");
}

TEST_F(AutoSaveTest, TheSettingsGuardRestoresOnAThrow) {
  // 5 differs from the guard's own 2, which makes both the change and the return visible.
  ScopedGlobal format(Globals.EmbeddedBitmapFormat, 5);
  ScopedGlobal tiled(Globals.EmbedTiledImages, 0);
  ScopedGlobal idle(Globals.IdleTimeAutoSaving, 1);
  // Leaving the block by the exception destroys the guard before the handler runs, so the settings
  // are back by the time they are checked below.
  try {
    AutoSaveSettingsGuard guard;
    EXPECT_EQ(Globals.EmbeddedBitmapFormat, 2);
    EXPECT_EQ(Globals.EmbedTiledImages, 1);
    EXPECT_TRUE(AutoSaveBitmapsActive());
    throw std::runtime_error("save failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(Globals.EmbeddedBitmapFormat, 5);
  EXPECT_EQ(Globals.EmbedTiledImages, 0);
  EXPECT_FALSE(AutoSaveBitmapsActive());
}

TEST_F(AutoSaveTest, AnUnchangedBitmapIsWrittenOnceAndAForeignFileIsReplaced) {
  const std::string pixels(4096, '\x7f');
  std::int64_t size = 0;
  const std::string path = AutoSaveBitmapFile(pixels, &size);
  ASSERT_FALSE(path.empty());
  // size receives the bytes written by this call and not the file's size: 4096 the first time, 0
  // when the existing file is used again.
  EXPECT_EQ(size, 4096);
  // Searching backwards from position 0 can match only at the start, so this checks that the path
  // begins with the autosave folder.
  EXPECT_EQ(path.rfind(AutoSaveFolder(), 0), 0u);
  // An old time stamp shows whether the second call writes again.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(path, old);
  EXPECT_EQ(AutoSaveBitmapFile(pixels, &size), path);
  EXPECT_EQ(fs::last_write_time(path), old);
  EXPECT_EQ(size, 0) << "nothing written now";

  // A file of that name with other bytes of the same size is not reused.
  std::string other = pixels;
  // One byte differs and the length stays 4096, so comparing sizes would not notice it; the
  // content has to be checked before a file is used again.
  other[0] = 'X';
  { std::ofstream(path, std::ios::binary | std::ios::trunc) << other; }
  EXPECT_EQ(AutoSaveBitmapFile(pixels, &size), path);
  EXPECT_EQ(Read(path), pixels);
  // Other pixels: another file.
  EXPECT_NE(AutoSaveBitmapFile(other, &size), path);
  // An empty text gets no file: the path comes back empty and the size is 0.
  EXPECT_TRUE(AutoSaveBitmapFile("", &size).empty());
  EXPECT_EQ(size, 0);
}

}  // namespace

namespace {

// A layout editor holding one graphic "Photo" with a 32-bit bitmap.
void AddPhoto(CLayoutEditor& editor) {
  editor.CreateLists();
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  std::strcpy(g.Name, "Photo");
  g.AddRectLoop(0, 2, 3, 0);
  CLeadBitmap* bitmap = CBitmapPool::Get().NewBitmap();
  bitmap->Create(5, 4, 32);
  // Each pixel gets a value of its own, so swapped rows or columns would show. The largest, at (4,
  // 3), is 200 in the top byte and 180 in the next, both within a byte; the unsigned factors keep
  // the shift by 24 from overflowing an int.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) bitmap->SetPixel(x, y, (50u * x) << 24 | (60u * y) << 16 | 0x33u);
  g.Blender->SetBitmap(bitmap);
  editor.AppendGraphic(g);
  // The local graphic is deleted once it is appended. The tests go on reading the bitmap through
  // the editor's own graphic.
  g.Delete();
}

CGraphic* FirstGraphic(CLayoutEditor& editor) {
  // A null position starts the walk from the beginning.
  void* position = nullptr;
  return editor.GetNextGraphic(position);
}

// Call this after an autosave, because the iterator throws when the folder does not exist. The
// order of the entries is not fixed, which does not matter to the tests here, as they expect a
// single file.
std::vector<fs::path> SideFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(AutoSaveFolder()))
    if (entry.path().string().ends_with("-kv7-bitmap.tmp")) files.push_back(entry.path());
  return files;
}

}  // namespace

TEST_F(AutoSaveTest, BitmapsGoToSideFilesWrittenOnceThatTheReopenedLayoutReadsBack) {
  ScopedGlobal robust(Globals.UseRobustAS, 0);
  // The bitmaps go to side files in the two tests that set this to 1 with the robust store off.
  ScopedGlobal idle(Globals.IdleTimeAutoSaving, 1);
  SizedEditor editor;
  editor.InitLayoutEditor();
  editor.SetDocumentPath("/signs/Sign.lyt");
  AddPhoto(editor);
  ASSERT_EQ(AutoSave(&editor, false, false), kAutoSaveWritten);
  const std::string path = GetAutoSaveFileName("/signs/Sign.lyt", ".ASL");
  auto files = SideFiles();
  ASSERT_EQ(files.size(), 1u);
  const std::string layout = Read(path);
  EXPECT_NE(layout.find(files[0].string()), std::string::npos) << "the layout names its side file";
  // An empty side file would be found at position 0, so this check also shows that the file has
  // content.
  EXPECT_EQ(layout.find(Read(files[0])), std::string::npos) << "the pixels are not in the layout";

  // Unchanged: the side file is not written again.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(files[0], old);
  ASSERT_EQ(AutoSave(&editor, false, false), kAutoSaveWritten);
  // The same path again means that the name follows from the pixels, so repeated autosaves of an
  // unchanged bitmap do not pile up files.
  ASSERT_EQ(SideFiles(), files);
  EXPECT_EQ(fs::last_write_time(files[0]), old);
  EXPECT_FALSE(AutoSaveBitmapsActive());

  SizedEditor reopened;
  reopened.InitLayoutEditor();
  // The lists have to exist before a layout is loaded into the editor.
  reopened.CreateLists();
  ASSERT_EQ(LoadLayout(reopened, path.c_str(), 0, 0), 1);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  CGraphic* source = FirstGraphic(editor);
  CGraphic* read = FirstGraphic(reopened);
  ASSERT_TRUE(read && read->Blender);
  EXPECT_EQ(read->Blender->Kind, BLEND_KIND_BITMAP);
  const CLeadBitmap* pixels = read->Blender->GetLeadBitmap();
  ASSERT_TRUE(pixels && pixels->IsAllocated());
  ASSERT_EQ(pixels->GetWidth(), 5);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(pixels->GetPixel(x, y), source->Blender->GetLeadBitmap()->GetPixel(x, y));
}

TEST_F(AutoSaveTest, AMissingOrCutSideFileGivesTheGraphicWithoutItsBitmap) {
  ScopedGlobal robust(Globals.UseRobustAS, 0);
  ScopedGlobal idle(Globals.IdleTimeAutoSaving, 1);
  SizedEditor editor;
  editor.InitLayoutEditor();
  AddPhoto(editor);
  const std::string path = GetAutoSaveFileName("", ".ASL");
  // The second round starts with the cut file still in place, so its autosave has to write the
  // side file whole again before the test removes it.
  for (bool cut : {true, false}) {
    SCOPED_TRACE(cut ? "cut" : "missing");
    ASSERT_EQ(AutoSave(&editor, false, false), kAutoSaveWritten);
    const auto files = SideFiles();
    ASSERT_EQ(files.size(), 1u);
    const std::string bytes = Read(files[0]);
    if (cut)
      std::ofstream(files[0], std::ios::binary | std::ios::trunc)
          << bytes.substr(0, bytes.size() / 2);
    else
      fs::remove(files[0]);
    // Drops earlier messages, so the single one expected below comes from loading.
    MessageBoxScript::Clear();
    SizedEditor reopened;
    reopened.InitLayoutEditor();
    reopened.CreateLists();
    // The load still succeeds: a lost side file costs the graphic its bitmap and gives one message
    // that names it, while the graphic and its blender remain.
    ASSERT_EQ(LoadLayout(reopened, path.c_str(), 0, 0), 1);
    const auto shown = MessageBoxScript::Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("The bitmap of 'Photo' could not be read"), std::string::npos)
        << shown[0].text;
    CGraphic* read = FirstGraphic(reopened);
    ASSERT_TRUE(read && read->Blender);
    EXPECT_FALSE(read->Blender->HasBitmap());
  }
}

TEST_F(AutoSaveTest, ASideFileIsOnlyReadFromTheAutosaveFolderUnderItsOwnName) {
  const std::string pixels(100, '\x11');
  std::int64_t size = 0;
  const std::string path = AutoSaveBitmapFile(pixels, &size);
  std::string error;
  EXPECT_EQ(ReadAutoSaveBitmapFile(path, 100, &error), pixels);
  // The folder of the stored path does not count, only the name.
  const std::string name = fs::path(path).filename().string();
  // The stored path may come from another system, so the name is taken after a backslash too. The
  // expected size 0 matches a file of any length, while 99 is refused for 100 bytes.
  EXPECT_EQ(ReadAutoSaveBitmapFile("C:\\Other\\" + name, 0, &error), pixels);
  EXPECT_TRUE(ReadAutoSaveBitmapFile(path, 99, &error).empty()) << "another size";
  // None of these ends in a name of the expected form: the first is another file altogether, the
  // second has an x after the ending, and the third has the ending but no digest before it.
  for (const std::string& other : {std::string("/etc/passwd"), std::string("../") + name + "x",
                                   std::string("notadigest-kv7-bitmap.tmp")}) {
    // Cleared each time, so a message left by the case before cannot satisfy the check.
    error.clear();
    EXPECT_TRUE(ReadAutoSaveBitmapFile(other, 0, &error).empty()) << other;
    EXPECT_FALSE(error.empty());
  }
}
