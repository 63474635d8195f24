/*
 * Puts the batch-update and state-save-pause counters through the same checks, using a table of
 * their begin, end and count functions. The undo hooks are replaced by lambdas that report a
 * chosen layout size and count the refreshes. Hooks and counters outlive a test, so the fixture
 * drains both counters before each test and puts the saved hooks back after it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/undo/UndoGroups.h"
#include "core/undo/UndoHooks.h"

namespace {

// Counts the refreshes of the active store for a layout of a given size.
class BatchUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = GetUndoHooks();
    GetUndoHooks().layoutGraphicCount = [this] { return graphics; };
    GetUndoHooks().storeLayoutToActiveStore = [this](bool) { ++refreshes; };
    while (GetBatchNestingCount() > 0) EndBatchUpdate();
    while (GetStateSavePauseCount() > 0) EndStateSavePause();
    // Zeroed last, because the draining ends above can themselves call the counting hook.
    refreshes = 0;
  }
  void TearDown() override { GetUndoHooks() = saved_; }

  int graphics = 10;
  int refreshes = 0;

 private:
  UndoHooks saved_;
};

struct Counter {
  const char* name;
  std::function<void()> begin;
  std::function<void()> end;
  std::function<int()> count;
};

const Counter kCounters[] = {
    {"batch", BeginBatchUpdate, EndBatchUpdate, GetBatchNestingCount},
    {"state-save pause", BeginStateSavePause, EndStateSavePause, GetStateSavePauseCount},
};

TEST_F(BatchUpdateTest, EndsClampAtZeroAndRefreshOnlyAtTheOutermostEnd) {
  for (const Counter& c : kCounters) {
    SCOPED_TRACE(c.name);
    refreshes = 0;
    c.end();  // unbalanced: absorbed
    EXPECT_EQ(c.count(), 0);
    // An end at depth zero closes nothing, yet it still refreshes once.
    EXPECT_EQ(refreshes, 1);

    refreshes = 0;
    c.begin();
    c.begin();
    c.end();
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(c.count(), 1);
    c.end();
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(c.count(), 0);
  }
}

TEST_F(BatchUpdateTest, LargeLayoutsAreNotRefreshed) {
  for (const Counter& c : kCounters) {
    SCOPED_TRACE(c.name);
    // 499 graphics are still refreshed; 500 is the first size that is not.
    for (int size : {499, 500}) {
      graphics = size;
      refreshes = 0;
      c.begin();
      c.end();
      EXPECT_EQ(refreshes, size < 500 ? 1 : 0) << size;
    }
  }
  // Without an editor nothing is refreshed, and nothing fails.
  GetUndoHooks().storeLayoutToActiveStore = nullptr;
  // Both counters are at zero here, so each end takes the outermost path and meets the empty hook.
  EndBatchUpdate();
  EndStateSavePause();
  EXPECT_EQ(GetBatchNestingCount(), 0);
}

}  // namespace
