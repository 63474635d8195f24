/*
 * Checks that CActivityLogScope logs an enter entry when built and a leave entry when destroyed,
 * even while an exception unwinds the stack, and nothing when the log is disabled. An observer set
 * on the log copies each entry into the fixture's vector, so the tests compare entries without
 * reading the file.
 */
#include "core/logs/ActivityLogScope.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Entry {
  int kind;
  std::string source;
  int line;
  std::string detail;
};

class ActivityLogScopeTest : public testing::Test {
 protected:
  void SetUp() override {
    path_ = fs::temp_directory_path() / ("lumaform-scope-" + std::to_string(::getpid()) + ".dat");
    log_ = std::make_unique<CActivityLog>(path_.string());
    // Source and detail may be null, and a std::string must not be built from null, so both become
    // empty texts.
    log_->SetEntryObserver([this](int kind, const char* source, int line, const char* detail) {
      entries_.push_back(Entry{kind, source ? source : "", line, detail ? detail : ""});
    });
  }
  void TearDown() override {
    // The log goes first, so it no longer uses the file when that is removed.
    log_.reset();
    std::error_code ignored;
    fs::remove(path_, ignored);
  }

  fs::path path_;
  std::unique_ptr<CActivityLog> log_;
  std::vector<Entry> entries_;
};

void Throwing(CActivityLog& log, const char* name) {
  CActivityLogScope scope(name, "detail", log);
  throw std::runtime_error("failed");
}

}  // namespace

TEST_F(ActivityLogScopeTest, LeaveIsWrittenWhenTheScopeThrowsAndNamesKeep99Characters) {
  log_->SetEnabled(true);
  const std::string name(150, 'n');
  EXPECT_THROW(Throwing(*log_, name.c_str()), std::runtime_error);
  ASSERT_EQ(entries_.size(), 2u);
  EXPECT_EQ(entries_[0].kind, CActivityLogScope::kEnter);
  EXPECT_EQ(entries_[0].source, name.substr(0, 99));
  EXPECT_EQ(entries_[0].detail, "detail");
  EXPECT_EQ(entries_[0].line, 0);
  EXPECT_EQ(entries_[1].kind, CActivityLogScope::kLeave);
  EXPECT_EQ(entries_[1].source, name.substr(0, 99));
  EXPECT_EQ(entries_[1].detail, "");
}

TEST_F(ActivityLogScopeTest, DisabledLogGetsNothing) {
  log_->SetEnabled(false);
  { CActivityLogScope scope("Export", "", *log_); }
  EXPECT_TRUE(entries_.empty());
}
