/*
 * Checks where data files and logs are placed and how log lines are written. Paths come from a
 * ring of reused buffers, so a returned pointer holds its text only until the ring comes round
 * again, and tests that need a path for longer copy it into a string. The limited user mode and
 * the files under the data folder outlast a test, so tests set the mode or remove old files before
 * relying on them.
 */
#include "core/files/DataFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "services/ApplicationFolders.h"
#include "core/files/FileHelpers.h"
#include "core/logs/LogFile.h"

namespace fs = std::filesystem;

namespace {

// LUMAFORM_DATA must be set before these tests run, since a std::string cannot be made from the
// null that getenv returns otherwise.
std::string DataFolder() { return std::getenv("LUMAFORM_DATA"); }

TEST(DataFiles, PathRingAndFolderChoice) {
  ApplicationFolders::SetLimitedUserMode(true);
  std::string user = GetDataFilePath("Options.dat", false);
  EXPECT_EQ(user, DataFolder() + "/Options.dat");
  std::string program = GetDataFilePath("Options.dat", true);
  EXPECT_EQ(program, ApplicationFolders::ProgramFolder() + "/Options.dat");
  // With limited user mode off, a request for the user's file also gives the program folder.
  ApplicationFolders::SetLimitedUserMode(false);
  EXPECT_EQ(std::string(GetDataFilePath("Options.dat", false)), program);
  ApplicationFolders::SetLimitedUserMode(true);

  const char* first = GetDataFilePath("file0", false);
  // This uses up the rest of the ring, so the first path is still intact. One more call wraps
  // round and overwrites it in place.
  for (int i = 1; i < kDataFilePathRingSize; ++i) GetDataFilePath("other", false);
  EXPECT_EQ(std::string(first), DataFolder() + "/file0");
  const char* eleventh = GetDataFilePath("file10", false);
  EXPECT_EQ(eleventh, first);
  EXPECT_EQ(std::string(first), DataFolder() + "/file10");
}

// The outline's worker threads write their logs at once: each thread's
// paths stay its own while it uses them, and no thread writes outside the
// ring (the address sanitizer saw one write past it before).
TEST(DataFiles, PathsMadeOnSeveralThreadsAtOnceStayEachThreadsOwn) {
  ApplicationFolders::SetLimitedUserMode(true);
  const std::string folder = DataFolder();
  // Each thread counts in its own element, so no lock is needed. The counts are read only after
  // all threads have joined.
  std::vector<int> wrong(8, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t, &folder, &wrong] {
      const std::string name = "thread" + std::to_string(t) + ".log";
      const std::string expected = folder + "/" + name;
      for (int i = 0; i < 5000; ++i) {
        const char* path = GetDataFilePath(name.c_str(), false);
        if (expected != path) ++wrong[static_cast<std::size_t>(t)];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(wrong[static_cast<std::size_t>(t)], 0) << "thread " << t;
}

TEST(DataFiles, MixedCaseNamesFindTheFilesOnDisk) {
  // The lookup follows the names found on disk, so the folders and the file must exist before the
  // path is asked for.
  fs::create_directories(DataFolder() + "/LED/Modules");
  ASSERT_TRUE(WriteStringToFile((DataFolder() + "/LED/Modules/Nichia.xml").c_str(), "x"));
  EXPECT_EQ(std::string(GetDataFilePath("led\\modules\\NICHIA.XML")),
            DataFolder() + "/LED/Modules/Nichia.xml");
  // A file that does not exist yet keeps the found folders and its own name.
  EXPECT_EQ(std::string(GetDataFilePath("led/new/Thing.xml")), DataFolder() + "/LED/new/Thing.xml");
}

TEST(DataFiles, StartupLogModes) {
  const std::string log = GetStartupLogPath();
  EXPECT_EQ(log, DataFolder() + "/startup.log");
  fs::remove(log);

  // Mode 0 adds to a log that already exists but never creates one, mode 1 creates it, and -1
  // leaves no log behind.
  WriteStartupLog("not written", 0);
  EXPECT_FALSE(fs::exists(log));
  WriteStartupLog("first", 1);
  WriteStartupLog("second", 0);
  std::string text = ReadFileToString(log.c_str());
  // The time varies, so only the length and fixed characters are compared. The first line is 17
  // characters long, which puts the closing bracket of the second at 17 + 9 = 26.
  ASSERT_EQ(text.size(), std::string("[hh:mm:ss] first\n[hh:mm:ss] second\n").size()) << text;
  EXPECT_EQ(text[0], '[');
  EXPECT_EQ(text[3], ':');
  EXPECT_EQ(text.substr(9, 8), "] first\n");
  EXPECT_EQ(text.substr(26), "] second\n");

  WriteStartupLog("last", -1);
  EXPECT_FALSE(fs::exists(log));
  WriteStartupLog("gone", -1);  // no log: nothing written, nothing made
  EXPECT_FALSE(fs::exists(log));
}

TEST(LogFile, AppendToLogMakesTheFolderAndBanner) {
  fs::remove_all(DataFolder() + "/logs");
  AppendToLog("pc.log", "hello", "at", true);
  std::string text = ReadFileToString((DataFolder() + "/logs/pc.log").c_str());
  // The start time in the banner changes from run to run, so only the text before and after it is
  // checked.
  ASSERT_EQ(text.rfind("-------\nStarting at ", 0), 0u) << text;
  EXPECT_NE(text.find("\n-------\nhello\n"), std::string::npos) << text;
  EXPECT_EQ(text.substr(text.size() - 6), "hello\n");

  AppendToLog("pc.log", "again");
  text = ReadFileToString((DataFolder() + "/logs/pc.log").c_str());
  EXPECT_EQ(text.substr(text.size() - 12), "hello\nagain\n");

  AppendToLog("loadlm.log", "one", "wt", false);
  AppendToLog("loadlm.log", "two", "wt", false);
  // Mode "wt" starts the file afresh on each call, so only the last message remains.
  EXPECT_EQ(ReadFileToString((DataFolder() + "/logs/loadlm.log").c_str()), "two\n");
}

TEST(LogFile, ClosedLogIgnoresWrites) {
  CLogFile closed(nullptr);
  EXPECT_FALSE(closed.IsOpen());
  // Write can be chained even on a log that did not open, so callers need no check of their own.
  closed.Write("nothing").Write("at all");

  CLogFile log("chain.log", "at", false, true);
  ASSERT_TRUE(log.IsOpen());
  EXPECT_EQ(log.GetPath(), DataFolder() + "/logs/chain.log");
  log.Write("a").Write("b");  // flushed at once
  EXPECT_EQ(ReadFileToString(log.GetPath().c_str()), "a\nb\n");

  CLogFile missing("no-such-folder/x.log");
  // Unlike the log folder in the test above, a missing folder in the given name is not created,
  // and the log stays closed.
  EXPECT_FALSE(missing.IsOpen());
}

}  // namespace
