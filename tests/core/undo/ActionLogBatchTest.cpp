// The added actions' log lines, one open and close of the log each, or
// through one open log while a batch lives: the same lines in the same
// order either way, on disk once the outermost batch ends.
#include "core/undo/ActionLogBatch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/files/DataFiles.h"
#include "core/files/FileHelpers.h"
#include "core/undo/UndoGroups.h"
#include "tests/core/undo/UndoTestActions.h"

namespace {

std::string ActionLog() {
  return ReadFileToString((std::string(GetDataFilePath("logs")) + "/" + kAddActionLogName).c_str());
}

TEST(ActionLogBatchTest, ActionsInABatchWriteTheirLinesInOrderThroughOneLog) {
  std::filesystem::remove(std::string(GetDataFilePath("logs")) + "/" + kAddActionLogName);
  Journal journal;
  // No history is open, so each action is logged and let go.
  const auto add = [&](const char* name) {
    AddAction(new JournalAction(name, &journal), __LINE__, __FILE__);
  };
  add("before");
  EXPECT_EQ(CActionLogBatch::Current(), nullptr);
  {
    CActionLogBatch batch;
    ASSERT_NE(CActionLogBatch::Current(), nullptr);
    add("first");
    {
      CActionLogBatch inner;
      add("inner");
    }
    EXPECT_NE(CActionLogBatch::Current(), nullptr);
    add("last");
  }
  EXPECT_EQ(CActionLogBatch::Current(), nullptr);
  EXPECT_EQ(ActionLog(),
            "AddAction(before)\nAddAction(first)\nAddAction(inner)\nAddAction(last)\n");
  add("after");
  EXPECT_EQ(ActionLog(), "AddAction(before)\nAddAction(first)\nAddAction(inner)\n"
                         "AddAction(last)\nAddAction(after)\n");
}

}  // namespace
