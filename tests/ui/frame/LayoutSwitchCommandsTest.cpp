// Each dispatcher that takes its commands in a switch takes no id outside
// the lists the dispatchers register beside their switches, so the command
// reachability test, which reads the lists, sees every id they handle.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <set>

#include "editor/LayoutCommandChain.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tools/distort/Distorter.h"
#include "tools/distort/DistortionTool.h"

namespace {

using LayoutSwitchCommandsTest = BareLayoutEditorTest;

TEST_F(LayoutSwitchCommandsTest, NoSwitchTakesAnIdOffTheLists) {
  const std::vector<LayoutSwitchCommands>& lists = GetLayoutSwitchCommands();
  ASSERT_FALSE(lists.empty());
  // A dispatcher may hand an id on to another one (the edit commands to the
  // weld commands), and the mode commands start the tool table's tools: an
  // id on any list is left out of every probe.
  std::set<UINT> listed;
  for (const LayoutSwitchCommands& list : lists) {
    // A tool may take ids only to stop them, doing nothing (its inert ids).
    EXPECT_FALSE(list.commands.empty() && list.inert.empty()) << list.dispatcher;
    listed.insert(list.commands.begin(), list.commands.end());
    listed.insert(list.inert.begin(), list.inert.end());
    for (UINT id = list.familyFirst; list.familyLast && id <= list.familyLast; ++id)
      listed.insert(id);
  }
  for (const auto& [id, name] : GetLayoutToolCommands()) listed.insert(id);
  for (const LayoutSwitchCommands& list : lists) {
    // What the dispatcher needs for the sweep (a tool's bar) stays with it.
    const std::shared_ptr<void> prepared = list.prepare ? list.prepare(editor) : nullptr;
    for (UINT id = 1; id <= 0xFFFF; ++id)
      if (!listed.count(id))
        EXPECT_LE(list.run(editor, id), 0) << list.dispatcher << " takes " << id;
  }
}

// The distorters' hooks set up the distortion tool of their kind on a part
// of the editor: each id on a distorter's list is taken there.
TEST_F(LayoutSwitchCommandsTest, EachDistorterTakesTheIdsOnItsList) {
  using Hook = int (*)(CLayoutEditor&, UINT);
  const Hook kHooks[] = {
      &RunDistorterCommandHook<kDistortSphere>,      &RunDistorterCommandHook<kDistortWarp>,
      &RunDistorterCommandHook<kDistortPerspective>, &RunDistorterCommandHook<kDistortOutline>,
      &RunDistorterCommandHook<kDistortShadow>,      &RunDistorterCommandHook<kDistortTextOnPath>};
  int distorters = 0;
  for (const LayoutSwitchCommands& list : GetLayoutSwitchCommands()) {
    const Hook* hook = list.run.target<Hook>();
    if (!hook || std::find(std::begin(kHooks), std::end(kHooks), *hook) == std::end(kHooks))
      continue;
    ++distorters;
    for (UINT id : list.commands)
      EXPECT_EQ(list.run(editor, id), 1) << list.dispatcher << " does not take " << id;
  }
  EXPECT_EQ(distorters, 6);
}

}  // namespace
