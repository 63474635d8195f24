// Command routing of the class-library shapes: the command map's entries
// and ranges in table order, its inert entries, update requests, and a view's commands going
// to its map and then its document.
#include "platform/framework/CommandMap.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/framework/Document.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/View.h"
#include "platform/windows/MessageQueue.h"

namespace {

// The first entry that matches takes the command, and later ones are not tried. Id 120 lies in the
// range 100 to 200 too, but its own entry was added before the range; 150 goes to the range
// because its own entry comes after. Both ends of a range count, so 200 matches and 201 does not.
TEST(CommandMapTest, EntriesMatchInTableOrder) {
  CCommandMap map;
  std::vector<std::pair<char, UINT>> log;
  map.AddCommand(120, [&](UINT id) { log.push_back({'a', id}); });
  map.AddCommandRange(100, 200, [&](UINT id) { log.push_back({'r', id}); });
  map.AddCommand(150, [&](UINT id) { log.push_back({'b', id}); });  // behind the range: never
  EXPECT_TRUE(map.Dispatch(120, CN_COMMAND, nullptr));
  EXPECT_TRUE(map.Dispatch(150, CN_COMMAND, nullptr));
  EXPECT_TRUE(map.Dispatch(200, CN_COMMAND, nullptr));
  EXPECT_FALSE(map.Dispatch(201, CN_COMMAND, nullptr));
  EXPECT_EQ(log, (std::vector<std::pair<char, UINT>>{{'a', 120}, {'r', 150}, {'r', 200}}));
  // Commands are not update requests, and a notification code is neither.
  EXPECT_FALSE(map.Dispatch(120, CN_UPDATE_COMMAND_UI, nullptr));
  EXPECT_FALSE(map.Dispatch(120, 5, nullptr));
}

// An inert entry answers true like a real one and so keeps its ids from the catch-all behind it;
// the optional callback just hears the id. Ids 8 and 9 are taken with nothing recorded.
TEST(CommandMapTest, InertEntriesTakeTheirIdsAndAreListedAsInert) {
  CCommandMap map;
  std::vector<UINT> traced;
  map.AddInertCommand(7, [&](UINT id) { traced.push_back(id); });
  map.AddInertCommandRange(8, 9);
  map.AddCommandRange(0, 100, [&](UINT) { ADD_FAILURE() << "reached the catch-all"; });
  for (UINT id : {7u, 8u, 9u}) EXPECT_TRUE(map.Dispatch(id, CN_COMMAND, nullptr)) << id;
  EXPECT_EQ(traced, std::vector<UINT>{7});
  const std::vector<CCommandMap::CommandRange> ranges = map.GetCommandRanges();
  ASSERT_EQ(ranges.size(), 3u);
  EXPECT_TRUE(ranges[0].inert && ranges[0].first == 7 && ranges[0].last == 7);
  EXPECT_TRUE(ranges[1].inert && ranges[1].first == 8 && ranges[1].last == 9);
  EXPECT_FALSE(ranges[2].inert);
  EXPECT_EQ(ranges[2].last, 100u);
  // Each entry names the place that added it.
  EXPECT_STREQ(ranges[0].file, __FILE__);
  // Holds because the entry for 7 is added higher up in this test than the 0 to 100 range;
  // reordering those calls changes the result.
  EXPECT_LT(ranges[0].line, ranges[2].line);
}

TEST(CommandMapTest, UpdateHandlersFillTheRecord) {
  CCommandMap map;
  // One handler serves ids 10 to 20 and tells them apart by the record's m_nID: 12 comes out
  // enabled and checked, 15 disabled.
  map.AddUpdateRange(10, 20, [](CCmdUI* ui) {
    ui->Enable(ui->m_nID != 15);
    ui->SetCheck(ui->m_nID == 12 ? 1 : 0);
  });
  CCmdUI twelve(12), fifteen(15), other(30);
  EXPECT_TRUE(map.Dispatch(12, CN_UPDATE_COMMAND_UI, &twelve));
  EXPECT_TRUE(map.Dispatch(15, CN_UPDATE_COMMAND_UI, &fifteen));
  EXPECT_FALSE(map.Dispatch(30, CN_UPDATE_COMMAND_UI, &other));
  EXPECT_TRUE(twelve.IsEnabled());
  EXPECT_EQ(twelve.GetCheck(), 1);
  EXPECT_FALSE(fifteen.IsEnabled());
  EXPECT_FALSE(other.EnableChanged());
  EXPECT_FALSE(map.Dispatch(12, CN_UPDATE_COMMAND_UI, nullptr)) << "no record, no update";
}

class MapView : public CView {
 public:
  MapView() {
    GetCommandMap().AddCommand(7, [this](UINT) { ++mine; });
  }
  int mine = 0;
};

class CountingDocument : public CDocument {
 public:
  bool OnCmdMsg(UINT id, int code, void*, void*) override {
    if (code != CN_COMMAND || id != 8) return false;
    ++taken;
    return true;
  }
  int taken = 0;
};

TEST(CommandMapTest, AViewOffersItsMapThenItsDocument) {
  CFrameWnd frame;
  ASSERT_TRUE(frame.LoadFrame(0, "Frame"));
  MapView view;
  CountingDocument document;
  view.SetDocument(&document);
  ASSERT_TRUE(view.Create(frame.GetSafeHwnd(), AFX_IDW_PANE_FIRST));
  // Menu commands (code 0) and accelerators (code 1) are commands.
  SendMessage(view.GetSafeHwnd(), WM_COMMAND, 7, 0);
  // The low word 8 is the id, the high word 1 the code. The view's map has no entry for 8, so the
  // document is asked, and it counts nothing but CN_COMMAND.
  SendMessage(view.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(8, 1), 0);
  SendMessage(view.GetSafeHwnd(), WM_COMMAND, 9, 0);
  EXPECT_EQ(view.mine, 1);
  EXPECT_EQ(document.taken, 1);
  // Locals are destroyed in reverse order, so the document goes before the view; detaching it here
  // keeps the view from holding a pointer to a dead object.
  view.SetDocument(nullptr);
}

}  // namespace
