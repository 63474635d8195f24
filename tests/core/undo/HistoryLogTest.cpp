// The session history log: banners, action lines, object counts, crash
// detection and the crash archive.
#include "core/undo/HistoryLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <string>

#include "services/settings/SettingsStore2.h"
#include "core/undo/ActionHistory.h"
#include "core/undo/CrashArchive.h"
#include "services/settings/Registry.h"
#include "core/files/DataFiles.h"
#include "core/files/FileHelpers.h"
#include "core/undo/HistoryLogging.h"
#include "core/logs/SessionLogFiles.h"
#include "core/undo/UndoGroups.h"
#include "platform/dialogs/MessageBox.h"
#include "tests/app/UserFoldersForTest.h"
#include "tests/core/undo/UndoTestActions.h"

namespace fs = std::filesystem;

namespace {

// Rule line of the banners. The expected texts are compared character for character, so its length
// must match what the log writes.
const std::string kDashes(38, '-');

// A failed ASSERT returns from this helper only: the test is marked as failed, but its body
// carries on after the call.
void WriteFile(const fs::path& path, const std::string& text) {
  ASSERT_TRUE(WriteStringToFile(path.string().c_str(), text));
}

// Replaces the time and the counts of each line by "T", so that whole
// lines can be compared.
std::string WithoutTimes(const std::string& log) {
  // For example "DO(12:34:56 G   117{-3} U    31{ 0}): a" becomes "DO(T): a". Padding and minus
  // signs are part of the pattern, since the counts are set in columns and a change can be
  // negative.
  static const std::regex lineTime(R"(\(\d\d:\d\d:\d\d G +-?\d+\{ *-?\d+\} U +-?\d+\{ *-?\d+\}\))");
  static const std::regex bannerTime(R"((STARTED|STOPPED): \d\d/\d\d/\d\d \d\d:\d\d:\d\d)");
  std::string s = std::regex_replace(log, lineTime, "(T)");
  return std::regex_replace(s, bannerTime, "$1: T");
}

// The session log and the settings are shared by the whole process. Each test therefore starts
// with an empty log folder and logging switched on, and leaves with the log closed and logging
// off.
class HistoryLogTest : public ::testing::Test {
 protected:
  // Crash archives are registered in the test's own registry file.
  UserFoldersForTest folders_;
  void SetUp() override {
    std::error_code ec;
    // With no earlier logs left, the first session log gets number 1, which the LogPath(1) checks
    // rely on.
    fs::remove_all(SessionLogFolder(), ec);
    CurrentSettingsStore->SetInt("Globals.LogHistory", 1);
    // Off by default, so that only the test that plants a crashed log turns on its analysis.
    CurrentSettingsStore->SetInt("Globals.AnalyzeCrashLogs", 0);
  }
  void TearDown() override {
    CloseAllActionGroups();
    GetSessionHistoryLog().Close();
    // The count source is static and would otherwise go on serving the tests that follow.
    CHistoryLog::SetObjectCountSource(nullptr);
    CurrentSettingsStore->SetInt("Globals.LogHistory", 0);
    CurrentSettingsStore->SetInt("Globals.AnalyzeCrashLogs", 0);
  }
  static std::string LogText() {
    return ReadFileToString(GetSessionHistoryLog().GetPath().c_str());
  }
  // The number is padded to four digits: 1 gives "history-sn00000-0001.log".
  static fs::path LogPath(int n) {
    char name[64];
    std::snprintf(name, sizeof name, "history-sn00000-%04d.log", n);
    return fs::path(SessionLogFolder()) / name;
  }
  // The actions hold a bare pointer to this journal. As a fixture member it outlives a history
  // that is local to a test body.
  Journal journal;
};

TEST_F(HistoryLogTest, SessionLogShowsDoneUndoneAndRedoneActionsBetweenBanners) {
  {
    // Constructing the history is what opens the session log here; the test never calls
    // OpenSessionLog itself.
    CActionHistory history;
    ASSERT_TRUE(GetSessionHistoryLog().IsOpen());
    EXPECT_EQ(fs::path(GetSessionHistoryLog().GetPath()), LogPath(1));
    AddJournalAction("Single", &journal);
    StartActionGroup("Move", 10, "cmd.cpp");
    AddAction(new JournalAction("a", &journal), 0, nullptr);
    AddAction(new JournalAction("b", &journal), 0, nullptr);
    // The 11 and the file name given here show up in the StopActionGroup line of the log; the 10
    // given at the start is in none of the expected lines.
    StopActionGroup(11, "cmd.cpp", true);
    history.Undo();
    history.Redo();
    EXPECT_TRUE(DoesLogIndicateCrash(GetSessionHistoryLog().GetPath()))
        << "a session still running has no stop banner";
  }
  GetSessionHistoryLog().Close();

  // Undoing the group logs its name and then the members backwards, b before a. Redoing it logs
  // the name alone.
  std::string expected = "\r\n" + kDashes + "\r\nSTARTED: T\r\n" + kDashes +
                         "\r\n"
                         "  DO(T): Single\r\n"
                         "  DO(T): a\r\n"
                         "  DO(T): b\r\n"
                         "  DO(T): StopActionGroup(Move) (11, cmd.cpp)\r\n"
                         "  DO(T): Move\r\n"
                         "UNDO(T): Move\r\n"
                         "UNDO(T): b\r\n"
                         "UNDO(T): a\r\n"
                         "REDO(T): Move\r\n";
  std::string log = WithoutTimes(LogText());
  // Only the beginning is compared as a whole, because clearing the history adds further lines
  // after it. It is an ASSERT since the subtraction below needs a log at least this long:
  // log.size() - stop.size() is unsigned and would wrap on a shorter one.
  ASSERT_EQ(log.substr(0, expected.size()), expected);
  // The history's clear at its end writes its texts, then the stop banner.
  EXPECT_NE(log.find("  DO(T): Deleting valid action: 'Move'\r\n"), std::string::npos);
  std::string stop = "\r\n" + kDashes + "\r\nSTOPPED: T\r\n" + kDashes + "\r\n";
  EXPECT_EQ(log.substr(log.size() - stop.size()), stop);
  EXPECT_FALSE(DoesLogIndicateCrash(GetSessionHistoryLog().GetPath()));
}

TEST_F(HistoryLogTest, LinesShowObjectCountsAndTheirChanges) {
  // Being static, the counter can be used by the lambda without a capture. It keeps its value
  // between runs in one process, hence the reset.
  static int calls = 0;
  calls = 0;
  CHistoryLog::SetObjectCountSource([](int& drawing, int& windows) {
    ++calls;
    // The first line shows the full count as its change, 120{120}. The second shows the difference
    // to the line before: 117 - 120 = -3, while the windows stay at 31 and give 0.
    drawing = calls == 1 ? 120 : 117;
    windows = 31;
  });
  ASSERT_TRUE(GetSessionHistoryLog().OpenSessionLog());
  JournalAction first("first", &journal);
  JournalAction second("second", &journal);
  GetSessionHistoryLog().LogUndo(&first);
  GetSessionHistoryLog().LogUndo(&second);
  // A null action must add no line. The second pattern below ends in $, so anything written after
  // "second" would make it fail.
  GetSessionHistoryLog().LogUndo(nullptr);
  std::string log = LogText();
  EXPECT_TRUE(std::regex_search(
      log, std::regex(R"(UNDO\(\d\d:\d\d:\d\d G   120\{120\} U    31\{31\}\): first\r\n)")));
  EXPECT_TRUE(std::regex_search(
      log, std::regex(R"(UNDO\(\d\d:\d\d:\d\d G   117\{-3\} U    31\{ 0\}\): second\r\n$)")));
}

// A session that ended normally leaves the three lines of the stop banner last: rule, STOPPED,
// rule. The second case ends in rule, a, b instead and so counts as a crash.
TEST_F(HistoryLogTest, CrashDetectionReadsTheLastThreeLines) {
  struct Case {
    const char* text;
    bool crashed;
  } cases[] = {
      {"\r\n---\r\nSTARTED: x\r\n---\r\n  DO(t): a\r\n\r\n---\r\nSTOPPED: y\r\n---\r\n", false},
      {"\r\n---\r\nSTARTED: x\r\n---\r\n  DO(t): a\r\n  DO(t): b\r\n", true},
      // Without a final line feed four lines are read, which is no crash.
      {"\r\n---\r\nSTARTED: x\r\n---\r\n  DO(t): a\r\n  DO(t): b", false},
      {"first line\r\nsecond line\r\n", false},
      {"one\r\ntwo\r\nthree\r\n", false},  // the first line of a file never counts
      {"", false},
  };
  fs::create_directories(SessionLogFolder());
  fs::path path = fs::path(SessionLogFolder()) / "probe.log";
  for (const Case& c : cases) {
    WriteFile(path, c.text);
    EXPECT_EQ(DoesLogIndicateCrash(path.string()), c.crashed) << c.text;
  }
  // A file that does not exist is no crash either.
  EXPECT_FALSE(DoesLogIndicateCrash((fs::path(SessionLogFolder()) / "missing.log").string()));
}

TEST_F(HistoryLogTest, CrashedLogIsArchivedAndEmptiedAtTheNextStart) {
  // Must be set before the log is opened, since opening is when the previous log is examined.
  CurrentSettingsStore->SetInt("Globals.AnalyzeCrashLogs", 1);
  fs::create_directories(SessionLogFolder());
  std::string crashed = "\r\n" + kDashes + "\r\nSTARTED: x\r\n" + kDashes +
                        "\r\n  DO(t): a\r\n  DO(t): b\r\n  DO(t): c\r\n";
  WriteFile(LogPath(1), crashed);

  ASSERT_TRUE(GetSessionHistoryLog().OpenSessionLog());
  fs::path archive = fs::path(SessionLogFolder()) / "crash" / "history-sn00000-0001.zip";
  ASSERT_TRUE(fs::exists(archive));
  std::string zip = ReadFileToString(archive.string().c_str());
  // A ZIP file with an entry begins with this local header signature. Entry names are stored
  // uncompressed, so the log's name can be searched for in the raw bytes.
  EXPECT_EQ(zip.substr(0, 4), std::string("PK\x03\x04", 4));
  EXPECT_NE(zip.find("history-sn00000-0001.log"), std::string::npos);
  // The file itself stays, with no bytes in it. Empty text is no crash by the rule tested above,
  // so a later start does not take it for one again.
  EXPECT_EQ(fs::file_size(LogPath(1)), 0u);
  EXPECT_EQ(fs::path(GetSessionHistoryLog().GetPath()), LogPath(2))
      << "the emptied log is not continued";
  // The archive is registered for the crash mail.
  std::string registered;
  ASSERT_TRUE(CRegistry(HKEY_LOCAL_MACHINE).ReadString(kCrashDumpKey, kCrashDumpValue, registered));
  EXPECT_EQ(registered, archive.string());
}

TEST_F(HistoryLogTest, NewestNonEmptyLogIsContinuedAcrossRuns) {
  ASSERT_TRUE(GetSessionHistoryLog().OpenSessionLog());
  GetSessionHistoryLog().Close();
  ASSERT_TRUE(GetSessionHistoryLog().OpenSessionLog());
  GetSessionHistoryLog().Close();
  // The path is still available after Close, and it is number 1 although the log was opened twice.
  EXPECT_EQ(fs::path(GetSessionHistoryLog().GetPath()), LogPath(1));
  std::string log = LogText();
  std::size_t starts = 0;
  // The ++at steps past the match just counted; without it, find would return the same position
  // forever.
  for (std::size_t at = 0; (at = log.find("STARTED: ", at)) != std::string::npos; ++at) ++starts;
  EXPECT_EQ(starts, 2u);
  EXPECT_FALSE(DoesLogIndicateCrash(GetSessionHistoryLog().GetPath()));
}

TEST_F(HistoryLogTest, LogPastFourMiBIsPackedBesideItselfAndANewOneBegun) {
  fs::create_directories(SessionLogFolder());
  // One byte over the limit. A log of exactly kMaxLogSize is not covered here.
  WriteFile(LogPath(1), std::string(CHistoryLog::kMaxLogSize + 1, 'x'));
  ASSERT_TRUE(GetSessionHistoryLog().OpenSessionLog());
  EXPECT_EQ(fs::path(GetSessionHistoryLog().GetPath()), LogPath(2));
  EXPECT_TRUE(fs::exists(fs::path(SessionLogFolder()) / "history-sn00000-0001.zip"));
  // Unlike a crashed log, one that was packed for its size keeps its contents.
  EXPECT_EQ(fs::file_size(LogPath(1)), static_cast<std::uintmax_t>(CHistoryLog::kMaxLogSize + 1));
}

TEST_F(HistoryLogTest, ArchiveThatCannotBeCreatedIsReportedAndLeavesTheLogWhereItWas) {
  MessageBoxScript::Enable();
  MessageBoxScript::Clear();
  std::string missing = (fs::path(SessionLogFolder()) / "no-such-folder" / "x.log").string();
  // The folder is missing, so no archive can be created in it. Getting the unchanged path back is
  // how the caller learns of the failure.
  EXPECT_EQ(MoveToZIP(missing, true, true), missing);
  std::vector<MessageBoxRecord> shown = MessageBoxScript::Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Unable to create ZIP file to history log archive file '" +
                               fs::path(missing).replace_extension(".zip").string() + "'");
  // The mask leaves only the icon bits, so the buttons of the box are not tested.
  EXPECT_EQ(shown[0].style & MB_ICONMASK, MB_ICONWARNING);

  // A log that cannot be read fails when it is added.
  MessageBoxScript::Clear();
  fs::create_directories(SessionLogFolder());
  std::string absent = (fs::path(SessionLogFolder()) / "absent.log").string();
  EXPECT_EQ(MoveToZIP(absent, false, false), absent);
  shown = MessageBoxScript::Shown();
  ASSERT_EQ(shown.size(), 1u);
  // rfind from position 0 tests for a prefix; the rest of the message is left open.
  EXPECT_EQ(shown[0].text.rfind("Creating ZIP file: ", 0), 0u);
  // This time the folder exists, so the archive could be begun. No partial file may remain after
  // the failure.
  EXPECT_FALSE(fs::exists(fs::path(absent).replace_extension(".zip")));
  MessageBoxScript::Clear();
}

TEST_F(HistoryLogTest, SessionLogNames) {
  EXPECT_TRUE(IsSessionLogName("history-sn00000-0001.log"));
  // Letter case does not matter, and the last number may have more than four digits. The names
  // below fail for one digit too few in either number, or for another extension.
  EXPECT_TRUE(IsSessionLogName("HISTORY-SN00000-12345.LOG"));
  EXPECT_FALSE(IsSessionLogName("history-sn00000-001.log"));
  EXPECT_FALSE(IsSessionLogName("history-sn0000-0001.log"));
  EXPECT_FALSE(IsSessionLogName("history-sn00000-0001.zip"));
  EXPECT_FALSE(IsSessionLogName("PRINT.LOG"));
}

TEST_F(HistoryLogTest, PrintLogHasItsOwnBannerAndSteps) {
  CHistoryLog& print = GetPrintLog();
  // The print log is a separate object that the fixture's TearDown does not touch, so this test
  // closes it and removes its file itself.
  ASSERT_TRUE(print.OpenPrintLog());
  EXPECT_EQ(fs::path(print.GetPath()).filename(), "PRINT.LOG");
  LogPrintStep("StartDoc");
  print.Close(false);
  std::string log = WithoutTimes(ReadFileToString(print.GetPath().c_str()));
  // In the print log's banner a comma and more text follow the time; in the session log the line
  // ends there.
  EXPECT_NE(log.find("STARTED: T, "), std::string::npos);
  EXPECT_NE(log.find("  DO(T): API Error: Context: StartDoc"), std::string::npos);
  EXPECT_EQ(log.find("STOPPED"), std::string::npos) << "closed without a banner after a job";
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing.
  fs::remove(print.GetPath(), ec);
}

}  // namespace
