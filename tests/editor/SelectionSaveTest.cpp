// What is selected is no part of the layout: Edit | Select All makes a
// temporary selection group that no save writes, in any format, and
// selecting (Select All, a click, their undo) leaves the layout as saved,
// while a real change still does not. The shipped sample in a hosted view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "core/undo/ActionHistory.h"
#include "document/LayoutIO.h"
#include "editor/LayoutEditor.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/TestPaths.h"

namespace {

constexpr UINT kCmdSelectAll = 23754;

class SelectionSaveTest : public HostedLayoutViewTest {
 protected:
  void SetUp() override {
    HostedLayoutViewTest::SetUp();
    const std::string sample = FixturesFolder() + "/../../data/layouts/Sample.lm";
    ASSERT_EQ(Editor().OpenFile(sample.c_str(), 0), 1);
    ASSERT_GT(Editor().GetGraphicCount(), 2);
  }
  void Command(UINT id) {
    SendMessage(Editor().GetWorkWindow(), WM_COMMAND, id, 0);
    Pump();
  }
  // The owner id of every graphic and the ids of the groups, in list order.
  std::vector<DWORD> Owners() {
    std::vector<DWORD> out;
    void* position = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(position)) out.push_back(g->dwOwnerID);
    position = nullptr;
    while (CGroup* group = Editor().GetNextGroup(position)) out.push_back(1000000 + group->ID);
    return out;
  }
  CGroup* Selection() {
    CGroup* group = CBaseGraphic::GetAsGroupSafe(Editor().GetCurrentObject());
    return group && (group->Type2 & EO2_SELECTION) ? group : nullptr;
  }
  bool Saved() { return Editor().QueryHistoryState(); }
};

TEST_F(SelectionSaveTest, TheSelectionOfSelectAllIsWrittenByNoFormat) {
  ScopedGlobal legacy(Globals.AllowLYTSaveLM7, 1);
  const std::vector<DWORD> before = Owners();
  Command(kCmdSelectAll);
  CGroup* selection = Selection();
  ASSERT_NE(selection, nullptr) << "Select All makes a temporary selection";
  EXPECT_EQ(selection->GetMemberCount(), Editor().GetGraphicCount());
  EXPECT_TRUE(Saved()) << "selecting changes nothing the user must save";

  struct Format {
    const char* name;
    float version;
    BYTE database, xml;
  };
  const Format formats[] = {{"all.lm", 7, 0, 1}, {"all.kvq", 7, 1, 0}, {"all.lyt", 7, 0, 0}};
  for (const Format& f : formats) {
    SCOPED_TRACE(f.name);
    const std::string path = (root_ / f.name).string();
    ASSERT_EQ(SaveLayout(Editor(), path.c_str(), f.version, 1, 1, f.database, f.xml, 0, ""), 1);
    // The selection is still there after the save, holding every graphic.
    ASSERT_EQ(Selection(), selection);
    void* position = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(position)) EXPECT_EQ(g->OwnerGroup, selection);
  }
  for (const Format& f : formats) {
    SCOPED_TRACE(f.name);
    ASSERT_EQ(Editor().OpenFile((root_ / f.name).string().c_str(), 0), 1);
    EXPECT_EQ(Owners(), before) << "the graphics come back as they were, in no group";
  }
}

TEST_F(SelectionSaveTest, SelectingAndItsUndoLeaveTheLayoutAsSaved) {
  CActionHistory* history = CActionHistory::GetCurrent();
  ASSERT_NE(history, nullptr);
  CGraphic* first = nullptr;
  void* position = nullptr;
  first = Editor().GetNextGraphic(position);

  Command(kCmdSelectAll);
  ASSERT_NE(Selection(), nullptr);
  // Select All again holds the graphics once, not the selection before.
  Command(kCmdSelectAll);
  ASSERT_NE(Selection(), nullptr);
  EXPECT_EQ(Selection()->OwnerGroup, nullptr);
  EXPECT_EQ(Selection()->GetMemberCount(), Editor().GetGraphicCount());
  // A click on one graphic is an undo step of its own, and no change.
  const int steps = history->GetSize();
  Editor().SelectGraphic(first, true, true, 0, 0, 0, false, true);
  EXPECT_EQ(history->GetSize(), steps + 1);
  EXPECT_TRUE(Saved());
  history->Undo();
  EXPECT_TRUE(Saved());
  // A new selection drops the one undone; the saved state stays.
  Editor().SelectGraphic(first, true, true, 0, 0, 0, false, true);
  history->PurgeDiscarded();
  EXPECT_TRUE(Saved());
  Editor().DeselectObj(nullptr, true);
  EXPECT_TRUE(Saved());

  // A real change still counts, and its undo brings the saved state back.
  float width = 0, height = 0, gridX = 0, gridY = 0;
  Editor().GetLayoutSizeAndGrid(width, height, gridX, gridY);
  ASSERT_TRUE(Editor().SetLayoutSize(width + 1, height));
  EXPECT_FALSE(Saved());
  Editor().UndoUntil(0);
  EXPECT_TRUE(Saved());
}

}  // namespace
