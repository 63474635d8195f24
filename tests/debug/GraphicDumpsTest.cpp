// The trace dumps of a group's member tree and of a graphic's flag words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "services/settings/GlobalSettings.h"
#include "tests/core/logs/TraceCapture.h"
#include "tests/editor/BareLayoutEditor.h"

namespace {

// Tests the text that groups and graphics write to the trace. The fixture builds nested groups in
// a bare editor and saves the global dump switch, which the group dump obeys, to put it back after
// each test. A test builds its objects first, then starts the capture and calls the dump, so that
// the captured text holds just the dump. Lines splits that text for comparison line by line.
class GraphicDumpsTest : public BareLayoutEditorTest {
 protected:
  void SetUp() override {
    BareLayoutEditorTest::SetUp();
    saved_ = Globals.VectorDumps;
  }
  // The switch is global, so a value left behind would change what later tests write.
  void TearDown() override {
    Globals.VectorDumps = saved_;
    BareLayoutEditorTest::TearDown();
  }
  // All members are given their owner first, and the group is rebuilt once afterwards with the
  // full set.
  CGroup* GroupOf(const char* name, std::vector<CBaseGraphic*> members) {
    CGroup* group = editor.AddNewGroup(false);
    group->SetName(name);
    for (CBaseGraphic* member : members) CBaseGraphic::SetOwner(member, group, false, false);
    group->Rebuild(true);
    return group;
  }
  // Outer holds a square and Middle; Middle holds a square and Inner;
  // Inner holds one square.
  CGroup* NestedTwoDeep() {
    // Built from the inside out, because a group has to exist before it can be made a member of
    // another.
    CGroup* inner = GroupOf("Inner", {Square("c")});
    CGroup* middle = GroupOf("Middle", {Square("b"), inner});
    return GroupOf("Outer", {Square("a"), middle});
  }
  // Carriage returns and empty lines are dropped, and a last line without a line break is kept:
  // "a\r\n\r\nb" gives "a" and "b".
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
      if (c == '\n') {
        if (!line.empty()) lines.push_back(line);
        line.clear();
      } else if (c != '\r') {
        line += c;
      }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
  }

  int saved_ = 0;
};

TEST_F(GraphicDumpsTest, GroupNestedTwoDeepGivesThreeNestedStartStopPairs) {
  CGroup* outer = NestedTwoDeep();
  TraceCapture trace;
  Globals.VectorDumps = 1;
  // The answer is the deepest group level reached, counting from the 0 passed in: Outer 0, Middle
  // 1, Inner 2.
  EXPECT_EQ(outer->DumpGroup(0), 2);
  // Object lines are indented by one space per level, while the start and stop markers keep the
  // same indent at any depth. The three stops come together because each inner group is the last
  // member of the one around it.
  const std::vector<std::string> expected = {
      "-",
      " -- GROUP DUMP START: Outer",
      "CGroup: Outer",
      " CAtomicGraphic: a",
      "-",
      " -- GROUP DUMP START: Middle",
      " CGroup: Middle",
      "  CAtomicGraphic: b",
      "-",
      " -- GROUP DUMP START: Inner",
      "  CGroup: Inner",
      "   CAtomicGraphic: c",
      "-- GROUP DUMP STOP",
      "-- GROUP DUMP STOP",
      "-- GROUP DUMP STOP",
  };
  EXPECT_EQ(Lines(TraceCapture::Connection()), expected) << TraceCapture::Connection();
}

TEST_F(GraphicDumpsTest, SwitchedOffWritesNothing) {
  CGroup* outer = NestedTwoDeep();
  TraceCapture trace;
  Globals.VectorDumps = 0;
  // 0 is also what a group without nested groups would be expected to give, so the empty trace
  // below is the real proof.
  EXPECT_EQ(outer->DumpGroup(0), 0);
  EXPECT_EQ(TraceCapture::Connection(), "");
}

TEST_F(GraphicDumpsTest, FlagDumpNamesEveryWord) {
  CGraphic* part = Square("Panel");
  // Sets a flag with a known name, so the Flags2 line has a word to look for.
  part->Flags2 |= PF2_SMALLCAPS;
  TraceCapture trace;
  part->DumpFlags();
  const std::vector<std::string> lines = Lines(TraceCapture::Connection());
  // A title line with the graphic's name, followed by six lines of flag words.
  ASSERT_EQ(lines.size(), 7u) << TraceCapture::Connection();
  EXPECT_EQ(lines[0], "[Panel] Flags");
  EXPECT_EQ(lines[1], std::string("Type: ") + TypeText(part->Type));
  EXPECT_EQ(lines[4], std::string("Flags2: ") + Flags2Text(part->Flags2));
  EXPECT_NE(lines[4].find("SMALLCAPS"), std::string::npos);
  EXPECT_EQ(lines[6].rfind("Flags4: [0x", 0), 0u);
}

}  // namespace
