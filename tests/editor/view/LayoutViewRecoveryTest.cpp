// The layout editor's active store in a hosted view: an edited layout that
// a killed run left behind comes back at the next start, so does the crash
// backup of a quit signal, and a normal close or a clear leaves nothing to
// offer; with the store switched off, the autosave file of a run that did
// not end is offered instead.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/undo/UndoGroups.h"
#include "editor/BasePartEditor.h"
#include "editor/view/AutoSave.h"
#include "editor/view/LayoutView.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/stores/ActiveStore.h"
#include "bitmaps/blends/AutoSaveBitmaps.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/files/FileLock.h"
#include "services/settings/GlobalSettings.h"
#include "exchange/filters/FileFilter.h"
#include "exchange/filters/FilterTable.h"
#include "led/LEDInfoNote.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/LEDLetters.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/TestPaths.h"
#include "ui/frame/AppLink.h"

namespace {

namespace fs = std::filesystem;

const std::string& SampleLm() {
  static const std::string path = FixturesFolder() + "/../../data/layouts/Sample.lm";
  return path;
}

struct Shape {
  std::string name;
  float x, y;
  bool operator==(const Shape& o) const { return name == o.name && x == o.x && y == o.y; }
};

std::vector<Shape> Shapes(CLayoutEditor& editor) {
  std::vector<Shape> out;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) out.push_back({g->Name, g->Org.x, g->Org.y});
  return out;
}

std::vector<fs::path> StoreFolders() {
  std::vector<fs::path> out;
  std::error_code error;
  for (const auto& e : fs::directory_iterator(CActiveStore::RootFolder(), error))
    if (e.path().extension() == ".layout") out.push_back(e.path());
  return out;
}

class LayoutViewRecoveryTest : public HostedLayoutViewTest {
 protected:
  void SetUp() override {
    std::error_code error;
    fs::remove_all(CActiveStore::RootFolder(), error);
    HostedLayoutViewTest::SetUp();
  }
  // The sample opened and its first graphic renamed and moved as one
  // command; answers the layout's graphics after it.
  std::vector<Shape> OpenAndEdit() {
    if (!Editor().LoadLayout(SampleLm().c_str(), 1, 0)) return {};
    Pump();
    void* position = nullptr;
    CGraphic* first = Editor().GetNextGraphic(position);
    if (!first) return {};
    StartActionGroup("Move", __LINE__, __FILE__);
    auto* action = new COVDeepAction("Move", first, false, 0, __LINE__, __FILE__);
    first->SetName("Moved");
    first->Org.x += 3;
    first->Org.y -= 2;
    action->Commit();
    StopActionGroup(__LINE__, __FILE__, false);
    return Shapes(Editor());
  }
  // The next start, which answers Yes to the recovery question.
  void RestartAndRecover() {
    PrepareHost();
    ASSERT_NO_FATAL_FAILURE(HostView());
    MessageBoxScript::Push(IDYES);
    ASSERT_TRUE(RestoreActiveStore(Editor()));
    Pump();
    const std::vector<MessageBoxRecord> boxes = MessageBoxScript::Shown();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Recover unsaved layout data?");
  }
};

TEST_F(LayoutViewRecoveryTest, AnEditLeftByAKilledRunIsRestoredAtTheNextStart) {
  const std::vector<Shape> edited = OpenAndEdit();
  ASSERT_GT(edited.size(), 1u);

  // The run is killed: its store stays as it was, its lock free.
  ASSERT_NE(Editor().GetActiveStore(), nullptr);
  const fs::path running = Editor().GetActiveStore()->GetFolder();
  ASSERT_TRUE(fs::exists(running / "layout.as")) << "nothing was written for recovery";
  const fs::path killed = fs::path(CActiveStore::RootFolder()) / "99999-1.layout";
  fs::copy(running, killed, fs::copy_options::recursive);
  fs::remove(killed / "layout.lock");
  CloseHost();
  EXPECT_FALSE(fs::exists(running)) << "a closed editor leaves no store";

  ASSERT_NO_FATAL_FAILURE(RestartAndRecover());
  EXPECT_EQ(Shapes(Editor()), edited);
  EXPECT_FALSE(fs::exists(killed)) << "a restore consumes the store";
  EXPECT_FALSE(Editor().QueryHistoryState()) << "closing must offer to save the restored layout";
  // The restored layout is safe again at once, in the new run's own store.
  EXPECT_TRUE(fs::exists(fs::path(Editor().GetActiveStore()->GetFolder()) / "layout.as"));
  CloseHost();
  EXPECT_TRUE(StoreFolders().empty());
}

// The crash store's form of a graphic holds no LED record: an LED note of
// a killed run came back as "Letter", "Modules 0" and "Power 0.00 w". It
// takes its figures again from the letter it hangs under.
TEST_F(LayoutViewRecoveryTest, AnLEDNoteOfAKilledRunShowsItsLettersFigures) {
  ScopedGlobal paragraph(Globals.ParaTextNotes, 1);
  ASSERT_TRUE(Editor().LoadLayout(SampleLm().c_str(), 1, 0));
  Pump();
  StartActionGroup("Note", __LINE__, __FILE__);
  CGraphic* letter = AddRectLEDLetter(Editor(), "E", 12, 0.75f);
  letter->Org = FPOINT(40, 40);
  letter->Update(0, 0);
  ASSERT_NE(CreateLEDInfoNote(Editor(), *letter), nullptr);
  StopActionGroup(__LINE__, __FILE__, false);
  const std::string shown = LastNoteShown(Editor());
  ASSERT_NE(shown.find("Modules 12"), std::string::npos) << shown;

  const fs::path running = Editor().GetActiveStore()->GetFolder();
  const fs::path killed = fs::path(CActiveStore::RootFolder()) / "99999-1.layout";
  fs::copy(running, killed, fs::copy_options::recursive);
  fs::remove(killed / "layout.lock");
  CloseHost();
  ASSERT_NO_FATAL_FAILURE(RestartAndRecover());
  EXPECT_EQ(LastNoteShown(Editor()), shown);
  CloseHost();
}

TEST_F(LayoutViewRecoveryTest, TheCrashBackupOfAQuitSignalOutlivesTheClose) {
  const std::vector<Shape> edited = OpenAndEdit();
  ASSERT_GT(edited.size(), 1u);
  EXPECT_EQ(WriteCrashBackup(&Editor()), kAutoSaveWritten);
  // The quit signal closes the frame after the backup.
  CloseHost();
  ASSERT_EQ(StoreFolders().size(), 1u) << "the close removed the crash backup";
  ASSERT_NO_FATAL_FAILURE(RestartAndRecover());
  EXPECT_EQ(Shapes(Editor()), edited);
}

TEST_F(LayoutViewRecoveryTest, AClearedLayoutLeavesNoStore) {
  ASSERT_TRUE(Editor().LoadLayout(SampleLm().c_str(), 1, 0));
  Pump();
  const fs::path store = Editor().GetActiveStore()->GetFolder();
  ASSERT_TRUE(fs::exists(store / "layout.as"));
  SendMessage(view_->GetSafeHwnd(), kMsgClearEditor, 0, 0);
  EXPECT_FALSE(fs::exists(store));
}

// The store's write counters from its status text.
std::pair<int, int> StoreWrites() {
  int graphics = -1, layouts = -1;
  std::sscanf(CActiveStore::GetStatusText().c_str(), "AS G %d L %d", &graphics, &layouts);
  return {graphics, layouts};
}

TEST_F(LayoutViewRecoveryTest, AnImportWritesTheStoreOnceAtItsEnd) {
  ASSERT_NE(Editor().GetActiveStore(), nullptr);
  const std::pair<int, int> before = StoreWrites();
  ASSERT_GE(before.first, 0) << CActiveStore::GetStatusText();
  // The sample read as one group of its graphics.
  g_FileFilter = CFileFilter();
  g_FileFilter.targetEditor = &Editor();
  CBaseGraphic* group = Editor().Import(SampleLm().c_str(), 0, kImportMode, FLT_NOPLACE);
  g_FileFilter = CFileFilter();
  ASSERT_NE(group, nullptr);
  Pump();
  const std::pair<int, int> after = StoreWrites();
  const std::vector<Shape> imported = Shapes(Editor());
  ASSERT_GT(imported.size(), 5u);
  EXPECT_EQ(after.second - before.second, 1) << "layout.as written once a graphic";
  EXPECT_EQ(after.first - before.first, static_cast<int>(imported.size()))
      << "each graphic written once";
  // What the store holds restores to the imported layout.
  const fs::path killed = fs::path(CActiveStore::RootFolder()) / "99999-1.layout";
  fs::copy(Editor().GetActiveStore()->GetFolder(), killed, fs::copy_options::recursive);
  fs::remove(killed / "layout.lock");
  CloseHost();
  ASSERT_NO_FATAL_FAILURE(RestartAndRecover());
  EXPECT_EQ(Shapes(Editor()), imported);
}

TEST_F(LayoutViewRecoveryTest, ALoadWritesTheStoreOnceTheLayoutIsIn) {
  const std::pair<int, int> before = StoreWrites();
  ASSERT_TRUE(Editor().LoadLayout(SampleLm().c_str(), 1, 0));
  Pump();
  const std::pair<int, int> after = StoreWrites();
  const std::size_t graphics = Shapes(Editor()).size();
  ASSERT_GT(graphics, 5u);
  // A few writes once the layout is read whole (its end, the refresh after
  // the load, the redraw's), not one a graphic read.
  EXPECT_LE(after.second - before.second, 3) << CActiveStore::GetStatusText();
  EXPECT_LE(after.first - before.first, static_cast<int>(2 * graphics));
  EXPECT_TRUE(fs::exists(fs::path(Editor().GetActiveStore()->GetFolder()) / "layout.as"));
}

// With "Globals.UseRobustAS" off the older autosave keeps the layout: the
// file a killed run left is offered at the next start, by the crash-recovery
// command the first idle pass runs.
class AutoSaveRecoveryTest : public LayoutViewRecoveryTest {
 protected:
  void SetUp() override {
    std::error_code error;
    for (const auto& e : fs::directory_iterator(AutoSaveFolder(), error)) fs::remove(e.path(), error);
    Globals.UseRobustAS = 0;
    LayoutViewRecoveryTest::SetUp();
  }
  void TearDown() override {
    LayoutViewRecoveryTest::TearDown();
    Globals.UseRobustAS = robust_;
    SetAutoSaveInstanceNumber(0);
  }
  // The sample edited and autosaved by the run 4242, which is then killed:
  // its autosave file stays. Answers the edited graphics.
  std::vector<Shape> EditAutoSaveAndDie() {
    SetAutoSaveInstanceNumber(4242);
    const std::vector<Shape> edited = OpenAndEdit();
    if (edited.empty()) return {};
    // The layout's own name, so that the restored file is told from it.
    const std::string file = GetAutoSaveFileName(Editor().GetWindowPath(), ".ASL");
    EXPECT_EQ(AutoSave(&Editor(), false, false), kAutoSaveWritten);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_TRUE(StoreFolders().empty()) << "the active store wrote with its setting off";
    const fs::path kept = root_ / "kept.ASL";
    fs::copy_file(file, kept);
    CloseHost();
    // A killed run never deletes its file, as the close just did.
    fs::rename(kept, file);
    autoSaveFile_ = file;
    SetAutoSaveInstanceNumber(4243);
    PrepareHost();
    HostView();
    return edited;
  }
  std::vector<MessageBoxRecord> Offers() {
    std::vector<MessageBoxRecord> offers;
    for (const MessageBoxRecord& box : MessageBoxScript::Shown())
      if (box.text.find("did not end normally") != std::string::npos) offers.push_back(box);
    return offers;
  }
  fs::path autoSaveFile_;
  int robust_ = Globals.UseRobustAS;
};

TEST_F(AutoSaveRecoveryTest, YesOpensTheFileOfAKilledRunAsALayoutFile) {
  const std::vector<Shape> edited = EditAutoSaveAndDie();
  ASSERT_GT(edited.size(), 1u);
  ASSERT_TRUE(Shapes(Editor()).empty());
  MessageBoxScript::Push(IDYES);
  RecoverCrashedLayout(&Editor());
  Pump();
  const std::vector<MessageBoxRecord> offers = Offers();
  ASSERT_EQ(offers.size(), 1u);
  EXPECT_NE(offers[0].text.find(autoSaveFile_.filename().string()), std::string::npos)
      << offers[0].text;
  EXPECT_EQ(Shapes(Editor()), edited);
  const fs::path restored = fs::path(autoSaveFile_).replace_extension(".lyt");
  EXPECT_EQ(Editor().GetWindowPath(), restored.string());
  EXPECT_TRUE(fs::exists(restored));
  EXPECT_FALSE(fs::exists(autoSaveFile_));
  // Asked again, nothing is left to offer.
  MessageBoxScript::Clear();
  EXPECT_EQ(RecoverCrashedLayout(&Editor()), 0);
  EXPECT_TRUE(Offers().empty());
}

TEST_F(AutoSaveRecoveryTest, TheCrashBackupOfAQuitSignalOutlivesTheClose) {
  SetAutoSaveInstanceNumber(4242);
  const std::vector<Shape> edited = OpenAndEdit();
  ASSERT_GT(edited.size(), 1u);
  const std::string file = GetAutoSaveFileName(Editor().GetWindowPath(), ".ASL");
  EXPECT_EQ(WriteCrashBackup(&Editor()), kAutoSaveWritten);
  ASSERT_TRUE(fs::exists(file));
  // The quit signal closes the frame after the backup, which tells the
  // editor it closes.
  SendMessage(view_->GetSafeHwnd(), kMsgEndModes, 0, 0);
  CloseHost();
  ASSERT_TRUE(fs::exists(file)) << "the close deleted the crash backup";
  SetAutoSaveInstanceNumber(4243);
  PrepareHost();
  ASSERT_NO_FATAL_FAILURE(HostView());
  MessageBoxScript::Push(IDYES);
  EXPECT_EQ(RecoverCrashedLayout(&Editor()), 1);
  EXPECT_EQ(Shapes(Editor()), edited);
}

TEST_F(AutoSaveRecoveryTest, TheFileOfAnInstanceThatRunsIsNotOffered) {
  ASSERT_GT(EditAutoSaveAndDie().size(), 1u);
  // The instance 4242 runs on: its lock is held.
  const fs::path lockPath = fs::path(AutoSaveFolder()) / "4242.lock";
  auto running = std::make_unique<FileLock>();
  ASSERT_TRUE(running->Acquire(lockPath.string()));
  EXPECT_EQ(RecoverCrashedLayout(&Editor()), 0);
  EXPECT_TRUE(Offers().empty());
  EXPECT_TRUE(fs::exists(autoSaveFile_));
  // Once it ended, its file is a lost run's and its lock goes.
  running.reset();
  MessageBoxScript::Push(IDYES);
  EXPECT_EQ(RecoverCrashedLayout(&Editor()), 1);
  EXPECT_EQ(Offers().size(), 1u);
  EXPECT_FALSE(fs::exists(lockPath));
}

TEST_F(AutoSaveRecoveryTest, NoLeavesTheLayoutEmptyAndTheFileGone) {
  ASSERT_GT(EditAutoSaveAndDie().size(), 1u);
  // This run's own file is its work, never offered.
  const std::string own = GetAutoSaveFileName("", ".ASL");
  { std::ofstream(own) << "x"; }
  MessageBoxScript::Push(IDNO);
  EXPECT_EQ(RecoverCrashedLayout(&Editor()), 0);
  EXPECT_EQ(Offers().size(), 1u);
  EXPECT_TRUE(Shapes(Editor()).empty());
  EXPECT_TRUE(Editor().GetWindowPath().empty());
  EXPECT_FALSE(fs::exists(autoSaveFile_));
  EXPECT_TRUE(fs::exists(own));
}

}  // namespace
