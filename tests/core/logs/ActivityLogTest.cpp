// The binary activity log: file layout, entry texts, crash survival in a
// killed child process, rotation and the background flusher.
#include "core/logs/ActivityLog.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/undo/ActionHistory.h"
#include "core/files/DataFiles.h"
#include "core/files/FileHelpers.h"
#include "core/undo/HistoryLogging.h"
#include "tests/core/undo/UndoTestActions.h"

namespace fs = std::filesystem;

namespace {

// The casts through unsigned char keep a byte such as 0xFF from being sign-extended over the
// higher bits. All four bytes from at onwards must lie inside the string.
std::uint32_t LE32(const std::string& b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// One decoded 60-byte record: the float at offset 0, the 16-bit line at 4, the reserved word at 6
// and the text from 10, which leaves 50 bytes for the text and its terminating zero.
struct Entry {
  float mib;
  unsigned line;
  std::uint32_t reserved;
  std::string text;
};

Entry EntryAt(const std::string& b, std::size_t at) {
  Entry e;
  std::uint32_t bits = LE32(b, at);
  // Copying the bits avoids reading an integer through a float pointer, which the aliasing rules
  // forbid.
  std::memcpy(&e.mib, &bits, sizeof bits);
  e.line = static_cast<unsigned char>(b[at + 4]) | static_cast<unsigned char>(b[at + 5]) << 8;
  e.reserved = LE32(b, at + 6);
  e.text = std::string(b.c_str() + at + 10);  // up to the terminating zero
  return e;
}

// The file as the log left it: header fields, the pending slots and the body.
struct LogFile {
  std::uint32_t version = 0, reserved[3] = {}, pending = 0, appended = 0;
  std::vector<Entry> slots, body;
  std::size_t size = 0;
};

// Expects the version at offset 0, three reserved words from 4, the pending count at 16, the
// appended count at 20 and the slots from 24, so slot 2 starts at 144. For a file shorter than the
// header just the size is filled in.
LogFile ReadLog(const std::string& path) {
  std::string b = ReadFileToString(path.c_str());
  LogFile f;
  f.size = b.size();
  if (b.size() < CActivityLog::kHeaderSize) return f;
  f.version = LE32(b, 0);
  for (int i = 0; i < 3; ++i) f.reserved[i] = LE32(b, 4 + 4 * i);
  f.pending = LE32(b, 16);
  f.appended = LE32(b, 20);
  // The count comes from the file and may be wild, so the loop also stops at ten, the number of
  // slots in the header.
  for (std::uint32_t i = 0; i < f.pending && i < 10; ++i)
    f.slots.push_back(EntryAt(b, 24 + 60 * i));
  // The condition leaves out an incomplete record at the end of the file.
  for (std::size_t at = CActivityLog::kHeaderSize; at + 60 <= b.size(); at += 60)
    f.body.push_back(EntryAt(b, at));
  return f;
}

// Shortens the opening entry to its first word, so that expected lists need not know the rest of
// its text.
std::vector<std::string> Texts(const std::vector<Entry>& entries) {
  std::vector<std::string> texts;
  for (const Entry& e : entries) texts.push_back(e.text.rfind("OPEN: ", 0) == 0 ? "OPEN" : e.text);
  return texts;
}

class ActivityLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = (fs::path(GetDataFilePath("")) / "activity-test" / "llb2.dat").string();
    std::error_code ec;
    // Open continues a log that is already there, so the folder is emptied to keep entries and
    // backups of an earlier test out of this one.
    fs::remove_all(fs::path(path).parent_path(), ec);
    fs::create_directories(fs::path(path).parent_path());
  }
  std::string path;
};

TEST_F(ActivityLogTest, HeaderAndEntriesAreLaidOutAsStored) {
  CActivityLog log(path);
  log.SetEnabled(true);
  ASSERT_TRUE(log.Open());
  EXPECT_EQ(log.GetBufferSize(), 1);
  log.AddEntry(4, "CLayoutEditor::SaveLayout", 812, "x");

  // With one slot, the first entry ("OPEN") went to the body when the
  // second was written; the second waits in the header.
  LogFile f = ReadLog(path);
  EXPECT_EQ(f.version, 2u);
  EXPECT_EQ(f.reserved[0] | f.reserved[1] | f.reserved[2], 0u);
  EXPECT_EQ(f.pending, 1u);
  EXPECT_EQ(f.appended, 1u);
  ASSERT_EQ(f.body.size(), 1u);
  EXPECT_EQ(f.body[0].text.rfind("OPEN: ", 0), 0u);
  ASSERT_EQ(f.slots.size(), 1u);
  EXPECT_EQ(f.slots[0].text, "CLayoutEditor::SaveLayout(): x");
  EXPECT_EQ(f.slots[0].line, 812u);
  EXPECT_EQ(f.slots[0].reserved, 0u);
  EXPECT_GT(f.slots[0].mib, 1.0f);

  // Flush moves the waiting entry from the header to the body: pending goes from 1 to 0, appended
  // from 1 to 2, and the file grows to two entries behind the header.
  EXPECT_EQ(log.Flush(), 1);
  f = ReadLog(path);
  EXPECT_EQ(f.pending, 0u);
  EXPECT_EQ(f.appended, 2u);
  EXPECT_EQ(f.size, CActivityLog::kHeaderSize + 2 * CActivityLog::kEntrySize);

  // Close writes its own entry and then switches the log off, so the text added afterwards is
  // dropped and CLOSE stays last.
  log.Close(true);
  EXPECT_FALSE(log.IsEnabled());
  log.AddText("dropped");
  f = ReadLog(path);
  EXPECT_EQ(Texts(f.body),
            (std::vector<std::string>{"OPEN", "CLayoutEditor::SaveLayout(): x", "CLOSE"}));
  EXPECT_EQ(f.pending, 0u);
}

TEST_F(ActivityLogTest, EntryTexts) {
  // Kind 24 puts a tilde in front, a null or empty detail drops the colon, and without a source
  // the detail stands alone. The 64-character detail is cut to 49, which leaves room for the
  // terminating zero in the 50-byte text field.
  struct Case {
    int kind;
    const char* source;
    const char* detail;
    std::string text;
  } cases[] = {
      {4, "CLayoutEditor::SaveLayout", "x", "CLayoutEditor::SaveLayout(): x"},
      {24, "CLayoutEditor::SaveLayout", nullptr, "~CLayoutEditor::SaveLayout()"},
      {23, "Op", "", "Op()"},
      {0, "", "plain", "plain"},
      {0, nullptr, nullptr, ""},
      {0, nullptr, "0123456789012345678901234567890123456789012345678901234567890123",
       "0123456789012345678901234567890123456789012345678"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CActivityLog::EntryText(c.kind, c.source, c.detail), c.text) << c.text;
}

TEST_F(ActivityLogTest, EntriesSurviveAProcessKilledBetweenEntries) {
  for (int bufferSize : {1, 10}) {
    SCOPED_TRACE(bufferSize);
    std::error_code ec;
    fs::remove(path, ec);
    // The child logs in a process of its own because SIGKILL ends it without destructors or a
    // final flush. The parent therefore sees just what had reached the file while the entries were
    // added.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      CActivityLog log(path);
      log.SetEnabled(true);
      log.Open();
      log.SetBufferSize(bufferSize);
      for (const char* text : {"one", "two", "three", "four"}) log.AddText(text);
      ::kill(::getpid(), SIGKILL);  // between entries: no flush, no close
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Makes sure that the child died by the signal and did not leave earlier in some other way.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    LogFile f = ReadLog(path);
    // Body entries are older than those in the slots, so reading the body first gives the order of
    // writing for both sizes: 4 + 1 entries with one slot, 0 + 5 with ten.
    std::vector<std::string> all = Texts(f.body);
    for (const std::string& t : Texts(f.slots)) all.push_back(t);
    EXPECT_EQ(all, (std::vector<std::string>{"OPEN", "one", "two", "three", "four"}));
    EXPECT_EQ(f.pending, bufferSize == 1 ? 1u : 5u) << "ten slots hold all five";

    // The next session appends what the crash left in the header before its
    // own "OPEN".
    CActivityLog next(path);
    next.SetEnabled(true);
    ASSERT_TRUE(next.Open());
    next.AddText("after");
    next.Close(true);
    EXPECT_EQ(Texts(ReadLog(path).body),
              (std::vector<std::string>{"OPEN", "one", "two", "three", "four", "OPEN", "after",
                                        "CLOSE"}));
  }
}

TEST_F(ActivityLogTest, FileLargerThanTheLimitIsKeptAsBackupAndANewOneBegun) {
  ASSERT_TRUE(WriteStringToFile(path.c_str(), std::string(2000, 'o')));
  ASSERT_TRUE(WriteStringToFile((path + ".bak").c_str(), "older backup"));
  CActivityLog log(path);
  log.SetRotationSize(1000);
  log.SetEnabled(true);
  ASSERT_TRUE(log.Open());
  // 2000 bytes exceed the limit of 1000, so Open turns the old log into the backup, replacing the
  // 12-byte backup that was already there.
  EXPECT_EQ(fs::file_size(path + ".bak"), 2000u);
  LogFile f = ReadLog(path);
  EXPECT_EQ(f.version, 2u);
  EXPECT_EQ(f.size, CActivityLog::kHeaderSize);
  EXPECT_TRUE(f.body.empty());
  log.Close(true);
}

TEST_F(ActivityLogTest, WildPendingCountInAHeaderReadsOnlyItsSlots) {
  std::string header(CActivityLog::kHeaderSize, '\0');
  header[0] = 2;
  header[16] = header[17] = header[18] = '\x7f';  // 0x007f7f7f pending entries
  ASSERT_TRUE(WriteStringToFile(path.c_str(), header));
  CActivityLog log(path);
  log.SetEnabled(true);
  ASSERT_TRUE(log.Open());
  LogFile f = ReadLog(path);
  // Open has moved ten slots to the body and reset the count. The opening entry is not in the file
  // yet; the other tests find it once a further entry is added.
  EXPECT_EQ(f.pending, 0u);
  EXPECT_EQ(f.body.size(), 10u);
  log.Close(true);
}

TEST_F(ActivityLogTest, BackgroundFlusherAppendsPendingEntries) {
  CActivityLog log(path);
  log.SetFlushInterval(std::chrono::milliseconds(10));
  log.SetEnabled(true);
  ASSERT_TRUE(log.Open());
  // With ten slots, two entries do not push each other out, so it takes the flusher to move them
  // to the body.
  log.SetBufferSize(10);
  log.LogCommand("IDM_WELD");
  // Polling with a deadline gives a slow machine time, while a flusher that does nothing fails the
  // check below after five seconds instead of hanging the test.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (ReadLog(path).pending != 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(Texts(ReadLog(path).body), (std::vector<std::string>{"OPEN", "C> IDM_WELD"}));
  log.Close(true);
}

TEST_F(ActivityLogTest, ActionsAndHistoryTextsReachTheProgramLog) {
  CActivityLog& global = CActivityLog::Global();
  global.SetEnabled(true);
  ASSERT_TRUE(global.Open());
  {
    // The block destroys the history while the log is still open, so nothing it logs on the way
    // out can follow the CLOSE entry.
    CActionHistory history;
    Journal journal;
    AddJournalAction("Nudge", &journal);
    LogHistoryText("text line");
  }
  global.Close(true);
  LogFile f = ReadLog(global.GetPath());
  std::vector<std::string> texts = Texts(f.body);
  // Four is the least this test itself produces: the opening entry, the action, the text line and
  // the closing entry.
  ASSERT_GE(texts.size(), 4u);
  // The program's log may hold entries of earlier tests in this process
  // before this test's own.
  const auto at = std::find(texts.begin(), texts.end(), "AddAction(): Nudge");
  ASSERT_NE(at, texts.end());
  // Texts keeps one string per entry in the same order, so this index also fits f.body.
  const std::size_t i = static_cast<std::size_t>(at - texts.begin());
  EXPECT_EQ(texts[0], "OPEN");
  EXPECT_EQ(f.body[i].line, 1148u);
  ASSERT_LT(i + 1, texts.size());
  EXPECT_EQ(texts[i + 1], "text line");
  EXPECT_EQ(texts.back(), "CLOSE");
}

}  // namespace
