// The node edit tool's registered command list holds exactly what its
// hook takes: every listed id is taken by a fresh tool (the neon settings'
// options sheet closed at once by the list's own guard, not left waiting).
#include <gtest/gtest.h>

#include <memory>

#include "editor/LayoutCommandChain.h"
#include "tests/editor/BareLayoutEditor.h"

namespace {

using VecEditCommandListTest = BareLayoutEditorTest;

TEST_F(VecEditCommandListTest, EveryListedIdIsTakenByTheHook) {
  const LayoutSwitchCommands* list = nullptr;
  for (const LayoutSwitchCommands& each : GetLayoutSwitchCommands())
    if (std::string(each.dispatcher) == "CVecEditTool::OnCommand") list = &each;
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->prepare);
  const std::shared_ptr<void> prepared = list->prepare(editor);
  for (UINT id : list->commands) EXPECT_EQ(list->run(editor, id), 1) << id;
  for (UINT id : list->inert) EXPECT_EQ(list->run(editor, id), 1) << id;
}

}  // namespace
