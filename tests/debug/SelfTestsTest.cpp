// The developers' self-tests: the creation timings' messages, the store
// walks, the layout's drawing order reversed as one undo step, and the
// layout written to and read back from "test.db".
#include "debug/SelfTests.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/files/DataFiles.h"
#include "core/logs/Trace.h"
#include "geometry/veclist.h"
#include "platform/dialogs/MessageBox.h"
#include "tests/core/logs/TraceCapture.h"
#include "tests/editor/BareLayoutEditor.h"

namespace {

// Checks the self-tests by what they leave behind: message boxes, trace lines, the drawing order,
// the undo history and a database file. Commands that ask first take their answer from a queue
// filled just before the call, and both the declined and the accepted path are run. Layouts are
// compared through names or a text line per graphic, taken before and after. The database is also
// examined from outside, by a shell command whose output is collected here.
std::string RunShell(const std::string& command) {
  std::string out;
  // If the command cannot be started the result stays empty, which fails the caller's comparison.
  // Lines longer than the buffer arrive in pieces and are joined again.
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  return out;
}

class SelfTestsTest : public BareLayoutEditorWithHistoryTest {
 protected:
  void SetUp() override {
    BareLayoutEditorWithHistoryTest::SetUp();
    // An earlier run that broke off may have left the file. Removing one that does not exist is no
    // error.
    std::filesystem::remove(TestDatabasePath());
  }
  void TearDown() override {
    std::filesystem::remove(TestDatabasePath());
    BareLayoutEditorWithHistoryTest::TearDown();
  }
  // Name, element count and bounds of each graphic in drawing order.
  std::vector<std::string> Outline() {
    std::vector<std::string> out;
    // A null position starts the walk, and the loop ends when no graphic comes back.
    void* position = nullptr;
    while (CGraphic* g = editor.GetNextGraphic(position)) {
      char line[160];
      // Four decimals absorb tiny rounding differences in the bounds, so the texts can be compared
      // for equality after a round trip through the file.
      std::snprintf(line, sizeof line, "%s %d %.4f %.4f %.4f %.4f", g->Name,
                    g->Vecs ? g->Vecs->GetCount() : 0, g->GetBoundsLowerLeft().x,
                    g->GetBoundsLowerLeft().y, g->GetBoundsWidth(), g->GetBoundsHeight());
      out.push_back(line);
    }
    return out;
  }
};

TEST_F(SelfTestsTest, CreationTimingsCountEveryGraphicAndElement) {
  const struct {
    GraphicsBenchContainer container;
    const char* prefix;
  } cases[] = {
      {GraphicsBenchContainer::VectorList, "PROD: Created 1000 graphics in "},
      {GraphicsBenchContainer::PointerVector, "RAW PTR ARRAY: Created 1000 graphics in "},
      {GraphicsBenchContainer::ValueVector, "RAW PTR ARRAY: Created 1000 graphics in "},
  };
  for (const auto& c : cases) {
    MessageBoxScript::Clear();
    const std::string text = TimeGraphicsCreation(c.container);
    EXPECT_EQ(text.rfind(c.prefix, 0), 0u) << text;
    // A million elements over 1000 graphics is 1000 for each.
    EXPECT_NE(text.find("seconds (1000000 vecs, e 1000), "), std::string::npos) << text;
    // The text returned is also the one message shown. The boxes are cleared at the start of each
    // case so that older ones do not count.
    EXPECT_EQ(Boxes(), std::vector<std::string>{text});
  }
}

TEST_F(SelfTestsTest, TheStoreWalksVisitEveryGraphicThreeTimes) {
  TraceCapture capture;
  // With no graphics the walks visit nothing, and the line for the middle graphic is left out.
  EXPECT_EQ(TimeGraphicStore(editor), 0);
  EXPECT_EQ(TraceCapture::Connection().find("Parts find mid"), std::string::npos);
  for (int i = 0; i < 5; ++i) Square(("s" + std::to_string(i)).c_str(), 2.0f * i);
  // Drops the lines of the empty run, which could otherwise satisfy the search below.
  TraceCapture::Clear();
  // Three walks over five graphics make 15 visits.
  EXPECT_EQ(TimeGraphicStore(editor), 15);
  const std::string trace = TraceCapture::Connection();
  for (const char* line : {"Time to add 5 objects to store", "Parts enum time: 5 objects",
                           "Store [] enum time: 5 objects", "Store find mid", "final count: 15"})
    EXPECT_NE(trace.find(line), std::string::npos) << line;
}

TEST_F(SelfTestsTest, TheListTestReversesTheLayoutAsOneUndoStep) {
  for (const char* name : {"a", "b", "c"}) Square(name);
  const std::vector<std::string> order = Names();
  const std::vector<std::string> reversed(order.rbegin(), order.rend());
  {
    TraceCapture capture;
    SetAllowDebugOutput(1);
    // Cancel keeps the layout's order, yet the array part of the test still runs and leaves its
    // trace.
    MessageBoxScript::Push(IDCANCEL);
    EXPECT_FALSE(RunListArrayTest(editor));
    EXPECT_EQ(Names(), order);
    EXPECT_NE(TraceCapture::Connection().find("range swap - 2,3 with 0,1"), std::string::npos);
    const std::string trace = TraceCapture::Connection();
    const std::string last = trace.substr(trace.find("range swap"));
    // Each search starts where the last one matched, so the items have to appear in this order.
    // Swapping positions 2,3 with 0,1 turns 0 1 2 3 4 into 2 3 0 1 4, and the rest stays.
    std::size_t at = 0;
    for (const char* item : {"[0] = 2", "[1] = 3", "[2] = 0", "[3] = 1", "[4] = 4", "[9] = 9"}) {
      at = last.find(item, at);
      EXPECT_NE(at, std::string::npos) << item;
    }
  }
  MessageBoxScript::Push(IDOK);
  EXPECT_TRUE(RunListArrayTest(editor));
  EXPECT_EQ(Names(), reversed);
  EXPECT_EQ(history.Undo(), 1);
  EXPECT_EQ(Names(), order);
  // The reversal was the single step in the history; placing the squares had added none.
  EXPECT_FALSE(history.CanUndo());
  // Two reversals, each with its own answer, bring back the first order.
  MessageBoxScript::Push(IDOK);
  MessageBoxScript::Push(IDOK);
  RunListArrayTest(editor);
  RunListArrayTest(editor);
  EXPECT_EQ(Names(), order);
}

TEST_F(SelfTestsTest, TheDatabaseWriteAndReadGiveBackTheLayout) {
  // The squares differ in name, place and size, so a mix-up between them would show in the
  // outline.
  Square("left", 0, 0, 1);
  Square("right", 3, 1, 2);
  Square("top", 1, 5, 0.5f);
  const std::vector<std::string> written = Outline();
  ASSERT_TRUE(WriteTestDatabase(editor));
  // A separate program opens the file, so the check does not depend on the code that wrote it.
  // "ok" is SQLite's answer for a sound database.
  EXPECT_EQ(RunShell("sqlite3 '" + TestDatabasePath() + "' 'PRAGMA integrity_check'"), "ok\n");

  // Declined: the layout stays.
  MessageBoxScript::Push(IDCANCEL);
  EXPECT_FALSE(ReadTestDatabase(editor));
  EXPECT_EQ(Outline(), written);

  // This square is not in the file, so it has to vanish: reading replaces the layout and does not
  // add to it.
  Square("extra", 9, 9);
  MessageBoxScript::Push(IDOK);
  ASSERT_TRUE(ReadTestDatabase(editor));
  EXPECT_EQ(Outline(), written);
  EXPECT_FALSE(history.CanUndo());
  EXPECT_TRUE(std::filesystem::exists(TestDatabasePath()));

  // No file: an empty layout.
  std::filesystem::remove(TestDatabasePath());
  MessageBoxScript::Push(IDOK);
  // False has two outcomes: after Cancel the layout is kept, but after OK with no file it is
  // emptied.
  EXPECT_FALSE(ReadTestDatabase(editor));
  EXPECT_TRUE(Outline().empty());
}

}  // namespace
