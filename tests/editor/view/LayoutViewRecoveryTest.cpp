// The layout editor's active store in a hosted view: an edited layout that
// a killed run left behind comes back at the next start, so does the crash
// backup of a quit signal, and a normal close or a clear leaves nothing to
// offer.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/undo/UndoGroups.h"
#include "editor/view/AutoSave.h"
#include "editor/view/LayoutView.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/stores/ActiveStore.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/TestPaths.h"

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

}  // namespace
