/*
 * Drives the mail commands of CKVDoc from start to finish without a mail program or a real layout.
 * The fixture puts a recording sender and a fake layout into the places the document asks, and
 * answers message boxes from a script. A send command checks the layout, exports or picks the
 * files to attach, hands a MailMessage to the sender and reports failures in a box. The tests then
 * look at the recorded message, often as the argument list made by XdgEmailArguments, at the
 * requests the layout received and at the box texts.
 */
#include "app/document/KVDoc.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "services/ApplicationFolders.h"
#include "core/files/DataFiles.h"
#include "core/logs/SessionLogFiles.h"
#include "core/undo/CrashArchive.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/CmdUI.h"
#include "platform/framework/View.h"
#include "raster/ExportRendering.h"
#include "tests/app/UserFoldersForTest.h"

namespace {

namespace fs = std::filesystem;

// Records each message instead of handing it to a mail program.
class RecordingSender : public MailSender {
 public:
  bool IsAvailable() override { return available; }
  // The message is recorded before the result is known, so a send that is set to fail is counted
  // too.
  int Send(const MailMessage& message, HWND) override {
    sent.push_back(message);
    return result;
  }
  // Empty both when nothing was sent and when the message was refused as unfit, so tests check the
  // number sent first.
  std::vector<std::string> LastArguments() const {
    return sent.empty() ? std::vector<std::string>{} : XdgEmailArguments(sent.back());
  }
  bool available = true;
  int result = kMailSuccess;
  std::vector<MailMessage> sent;
};

// A layout that has graphics and exports by writing a small file.
class FakeLayout : public CDocLayoutLink {
 public:
  bool HasGraphics() const override { return graphics; }
  std::string GetTitle() const override { return title; }
  // Plays the save dialog: the title afterwards is whatever the test has set. Leaving it
  // "Untitled" stands for a cancelled save.
  void Save() override {
    ++saves;
    title = titleAfterSave;
  }
  // On false the outputs are left untouched, so the caller must look at the result before using
  // them.
  bool GetCurrentObjectSize(float& w, float& h) const override {
    if (!currentObject) return false;
    w = 4, h = 2;
    return true;
  }
  void GetPageSize(float& w, float& h) const override { w = 20, h = 10; }
  HWND GetViewWindow() const override { return nullptr; }
  void DeleteAutoSaveFile() override {}
  bool CanExport() const override { return canExport; }
  bool ExportWithDriver(const std::string& path, const MailExportRequest& request) override {
    requests.push_back(request);
    // The rendering switch is a global that is back at 0 once the command returns, so its value
    // has to be caught while the export runs.
    renderingWhileExporting = GetExportRendering();
    // Really creates the file, so that tests can check that it is still there after the send.
    std::ofstream(path) << "exported";
    return true;
  }
  bool ExportJPEGSnapshot(const std::string& path, int, int) override {
    std::ofstream(path) << "jpeg";
    return true;
  }

  bool graphics = true;
  bool canExport = true;
  bool currentObject = false;
  std::string title = "/layouts/sign.lyt";
  std::string titleAfterSave = "/layouts/sign.lyt";
  int saves = 0;
  // Neither of the switch's expected values, so an export that never ran is noticed.
  int renderingWhileExporting = -1;
  std::vector<MailExportRequest> requests;
};

class KVDocMailTest : public ::testing::Test {
 protected:
  // The crash archive is registered in the test's own registry file.
  UserFoldersForTest folders_;
  // Hands out pointers to the fixture's own members and empties the box script, so that no answers
  // or records of an earlier test remain.
  void SetUp() override {
    SetMailSender(&sender);
    SetDocLayoutLink(&layout);
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    doc.SetPathName("/layouts/sign.lyt");
  }
  // The sender and the layout go with the fixture, so the global places must be cleared or the
  // next user would follow dangling pointers.
  void TearDown() override {
    SetMailSender(nullptr);
    SetDocLayoutLink(nullptr);
    MessageBoxScript::Clear();
  }
  // Texts of the boxes shown since the last Clear, in order.
  static std::vector<std::string> BoxTexts() {
    std::vector<std::string> texts;
    for (const MessageBoxRecord& box : MessageBoxScript::Shown()) texts.push_back(box.text);
    return texts;
  }
  static fs::path MailFolder() { return fs::path(ApplicationFolders::DataFolder()) / "Mail"; }

  RecordingSender sender;
  FakeLayout layout;
  CKVDoc doc;
};

TEST_F(KVDocMailTest, ExportSendsAttachTheLayoutUnderTheFormatsExtension) {
  struct Case {
    unsigned command;
    const char* attachment;
    MailExportDriver driver;
    int version;
  };
  // The attachment is named after the layout's title, with its extension replaced:
  // "/layouts/sign.lyt" becomes "sign.eps" in the mail folder.
  const Case cases[] = {
      {ID_SEND_EPS, "sign.eps", MailExportDriver::EPS, 0},
      {ID_SEND_PDF, "sign.pdf", MailExportDriver::PDF, 14},
      {ID_SEND_AI, "sign.ai", MailExportDriver::AI, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attachment);
    // Both records are emptied on each pass, so the checks on one message and one request hold for
    // the current format alone.
    sender.sent.clear();
    layout.requests.clear();
    // SendAI is called directly because the document does not take this command from OnCommand, as
    // the view test below shows for the same id.
    if (c.command == ID_SEND_AI)
      doc.SendAI();
    else
      ASSERT_TRUE(doc.OnCommand(c.command));
    ASSERT_EQ(sender.sent.size(), 1u);
    std::string path = (MailFolder() / c.attachment).string();
    // No subject and no recipient are passed; these are left for the mail program.
    EXPECT_EQ(sender.LastArguments(), (std::vector<std::string>{"--utf8", "--attach", path}));
    EXPECT_TRUE(fs::exists(path)) << "kept for the mail program";
    ASSERT_EQ(layout.requests.size(), 1u);
    EXPECT_EQ(layout.requests[0].driver, c.driver);
    EXPECT_EQ(layout.requests[0].version, c.version);
    EXPECT_EQ(layout.renderingWhileExporting, 1);
    // The switch must be off again after the export, as it is shared by the whole program.
    EXPECT_EQ(GetExportRendering(), 0);
  }
  layout.currentObject = true;
  float size[2] = {8.5f, 11};
  doc.SendPDF(size);
  // One request is left from the last pass of the loop, so the PDF request is the second one.
  ASSERT_EQ(layout.requests.size(), 2u);
  // The flag follows from the layout reporting a current object, which it did not during the loop.
  EXPECT_EQ(layout.requests[1].flags, kExportCurrentObjectFlag);
  EXPECT_TRUE(layout.requests[1].emailImages);
  EXPECT_TRUE(layout.requests[1].hasPageSize);
  EXPECT_EQ(layout.requests[1].pageHeight, 11);
  // A saved layout and successful sends raise no boxes.
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(KVDocMailTest, AnUntitledLayoutAsksToBeSavedFirst) {
  struct Case {
    const char* name;
    int answer;
    const char* titleAfterSave;
    size_t sent;
    int saves;
  };
  // The title after the save decides. With No, Save is not called; with Yes and a title still
  // "Untitled", it is called once but nothing is sent; only a real path leads to a message.
  const Case cases[] = {
      {"No sends nothing", IDNO, "", 0, 0},
      {"Yes and a cancelled save send nothing", IDYES, "Untitled", 0, 1},
      {"Yes and a save send", IDYES, "/layouts/new.lyt", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sender.sent.clear();
    MessageBoxScript::Clear();
    // Set anew on each pass, since the fake's Save overwrites the title.
    layout.title = "Untitled";
    layout.titleAfterSave = c.titleAfterSave;
    layout.saves = 0;
    // The answer must be waiting before the command runs, because the box is shown and answered
    // inside it.
    MessageBoxScript::Push(c.answer);
    doc.OnCommand(ID_SEND_EPS);
    EXPECT_EQ(sender.sent.size(), c.sent);
    EXPECT_EQ(layout.saves, c.saves);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0],
              "This file needs to be saved before it can be e-mailed. Do you want to save it now?");
  }
}

TEST_F(KVDocMailTest, SupportMailsNameTheirSubjectsAndMailboxes) {
  std::ofstream(GetDataFilePath("HISTORY.LOG")) << "history";
  doc.SendHistoryLog();
  ASSERT_EQ(sender.sent.size(), 1u);
  // The log is attached as a copy in the mail folder, not from its place in the data folder.
  EXPECT_EQ(sender.LastArguments(),
            (std::vector<std::string>{"--utf8", "--subject", "History Log", "--attach",
                                      (MailFolder() / "HISTORY.LOG").string(),
                                      "history-log@example.com"}));

  // The crash dump: without a registered archive only the message.
  fs::path crash = fs::path(SessionLogFolder()) / "crash";
  // No archive has been registered in the test's fresh registry file, and with the crash folder
  // gone there is no file to find either.
  fs::remove_all(crash);
  sender.sent.clear();
  doc.SendCrashDump();
  EXPECT_TRUE(sender.sent.empty());
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Unable to retrieve dump filename from registry"}));

  // The archive the crash archiver registered goes, not the newest file.
  fs::create_directories(SessionLogFolder());
  const fs::path log = fs::path(SessionLogFolder()) / "session-7.log";
  std::ofstream(log) << "the crashed session";
  // Archives the log into the crash folder and registers the result: "session-7.log" becomes
  // "crash/session-7.zip". The crash dump command depends on that registration.
  ASSERT_EQ(MoveToZIP(log.string(), false, true), (crash / "session-7.zip").string());
  std::ofstream(crash / "later.zip") << "later";
  // Makes the other archive clearly the newest, so a search by time would pick the wrong one.
  fs::last_write_time(crash / "later.zip", fs::file_time_type::clock::now() + std::chrono::hours(2));
  MessageBoxScript::Clear();
  // Answers the question whether to delete the history log, which is attached along with the
  // archive.
  MessageBoxScript::Push(IDYES);
  doc.SendCrashDump();
  ASSERT_EQ(sender.sent.size(), 1u);
  const MailMessage& m = sender.sent[0];
  // Only the beginning is compared, since the rest of the subject holds the date and time.
  EXPECT_EQ(m.subject.rfind("Crash Dump File: ", 0), 0u) << m.subject;
  EXPECT_EQ(m.note, "Crash notes:\n\n");
  ASSERT_EQ(m.attachments.size(), 2u);
  EXPECT_EQ(m.attachments[0].path, (MailFolder() / "session-7.zip").string());
  EXPECT_EQ(m.attachments[1].path, (MailFolder() / "history.log").string());
  EXPECT_EQ(sender.LastArguments().back(), "support@example.com");
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Delete history.log file?"}));
  // After Yes the original goes, so the copy in the mail folder has to be made before the
  // deletion.
  EXPECT_FALSE(fs::exists(GetDataFilePath("HISTORY.LOG")));
  EXPECT_TRUE(fs::exists(MailFolder() / "history.log")) << "the copy sent stays";
  fs::remove_all(crash);
}

TEST_F(KVDocMailTest, CrashDumpSubjectUsesTheTwelveHourClock) {
  struct Case {
    int hour, minute;
    const char* subject;
  };
  // Midnight and noon both show 12 and differ by AM and PM; 23 becomes 11 PM. Minutes are not
  // padded, so 12:05 reads "12:5".
  const Case cases[] = {
      {12, 5, "Crash Dump File: 3-7-2024 12:5 PM"},
      {0, 7, "Crash Dump File: 3-7-2024 12:7 AM"},
      {9, 30, "Crash Dump File: 3-7-2024 9:30 AM"},
      {23, 59, "Crash Dump File: 3-7-2024 11:59 PM"},
  };
  for (const Case& c : cases) {
    std::tm time{};
    // Years count from 1900 and months from 0, so 124 and 2 make March 2024.
    time.tm_year = 124;
    time.tm_mon = 2;
    time.tm_mday = 7;
    time.tm_hour = c.hour;
    time.tm_min = c.minute;
    EXPECT_EQ(CrashDumpSubject(time), c.subject);
  }
}

TEST_F(KVDocMailTest, SendResultsAndAMissingMailProgram) {
  struct Case {
    const char* name;
    bool available;
    int result;
    std::vector<std::string> boxes;
  };
  // A message closed by the user is no error and stays silent. In the last case the result is set
  // to success but plays no part, because the document asks for the mail program first and sends
  // nothing.
  const Case cases[] = {
      {"sent", true, kMailSuccess, {}},
      {"closed by the user", true, kMailUserAbort, {}},
      {"failed", true, kMailFailure, {"Send Mail failed to send message."}},
      {"no xdg-email", false, kMailSuccess, {"xdg-email is not installed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageBoxScript::Clear();
    sender.sent.clear();
    sender.available = c.available;
    sender.result = c.result;
    doc.SendLayoutFile();
    EXPECT_EQ(sender.sent.size(), c.available ? 1u : 0u);
    EXPECT_EQ(BoxTexts(), c.boxes);
    if (c.available) {
      // Sending the layout itself attaches it from its own path, without an export or a copy in
      // the mail folder.
      EXPECT_EQ(sender.LastArguments(),
                (std::vector<std::string>{"--utf8", "--attach", "/layouts/sign.lyt"}));
    }
  }
}

TEST_F(KVDocMailTest, TheUpdateHandlerEnablesWhatCanBeSent) {
  const unsigned exporting[] = {ID_SEND_JPEG, ID_SEND_EPS, ID_SEND_PDF, ID_SEND_AI};
  EXPECT_TRUE(doc.IsCommandEnabled(ID_FILE_SEND_MAIL));
  for (unsigned id : exporting) EXPECT_TRUE(doc.IsCommandEnabled(id)) << id;
  // Only the exporting commands depend on the drivers; mailing the layout file needs none.
  layout.canExport = false;  // no output drivers yet
  EXPECT_TRUE(doc.IsCommandEnabled(ID_FILE_SEND_MAIL));
  for (unsigned id : exporting) EXPECT_FALSE(doc.IsCommandEnabled(id)) << id;
  layout.graphics = false;
  EXPECT_FALSE(doc.IsCommandEnabled(ID_FILE_SEND_MAIL));
  // Without a layout the update request must answer "disabled" instead of reaching through the
  // null link.
  SetDocLayoutLink(nullptr);
  EXPECT_FALSE(doc.IsCommandEnabled(ID_FILE_SEND_MAIL));
}

// The view leaves the document's own commands to it: Send Layout sent to
// the view mails the layout file, and the update request asks the document.
TEST_F(KVDocMailTest, TheViewLeavesTheSendCommandsToTheDocument) {
  CView view;
  view.SetDocument(&doc);
  // The view has no handler of its own for the command, so a true result here means the document
  // took it.
  ASSERT_TRUE(view.OnCmdMsg(ID_FILE_SEND_MAIL, CN_COMMAND, nullptr, nullptr));
  ASSERT_EQ(sender.sent.size(), 1u);
  EXPECT_EQ(sender.LastArguments(),
            (std::vector<std::string>{"--utf8", "--attach", "/layouts/sign.lyt"}));
  layout.graphics = false;
  CCmdUI update(ID_SEND_JPEG);
  ASSERT_TRUE(view.OnCmdMsg(ID_SEND_JPEG, CN_UPDATE_COMMAND_UI, &update, nullptr));
  // Tells a handler that set the state from an update request that nobody answered.
  EXPECT_TRUE(update.EnableChanged());
  EXPECT_FALSE(update.IsEnabled());
  // A command that is not the document's is left alone.
  EXPECT_FALSE(view.OnCmdMsg(ID_SEND_AI, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(sender.sent.size(), 1u);
  // The document belongs to the fixture and outlives this local view, so the two are parted before
  // the view goes.
  view.SetDocument(nullptr);
}

TEST_F(KVDocMailTest, OldMailFilesGoAtTheNextSend) {
  fs::create_directories(MailFolder());
  std::ofstream(MailFolder() / "stale.eps") << "x";
  std::ofstream(MailFolder() / "recent.eps") << "x";
  // A day and an hour is past the age limit. The file just written must stay, because a mail
  // program may still need the attachment of a recent send.
  fs::last_write_time(MailFolder() / "stale.eps",
                      fs::file_time_type::clock::now() - std::chrono::hours(25));
  // There is no separate cleaning call: the send itself clears out old files before or after its
  // own work.
  doc.SendEPS();
  EXPECT_FALSE(fs::exists(MailFolder() / "stale.eps"));
  EXPECT_TRUE(fs::exists(MailFolder() / "recent.eps"));
}

TEST(XdgEmailArgumentsTest, RefusesRecipientsThatCouldBeOptions) {
  MailMessage message;
  // An address that starts with a hyphen would be read as an option of xdg-email. The empty list
  // means that the message is refused as a whole, not sent without the recipient.
  message.recipients.push_back({"x", "--help"});
  EXPECT_TRUE(XdgEmailArguments(message).empty());
  // A line break in an address could add a header line of its own, here a second recipient.
  message.recipients[0].address = "a@example.com\nBcc: b@example.com";
  EXPECT_TRUE(XdgEmailArguments(message).empty());
  // The "SMTP:" prefix is accepted and dropped from the argument.
  message.recipients[0].address = "SMTP:a@example.com";
  EXPECT_EQ(XdgEmailArguments(message), (std::vector<std::string>{"--utf8", "a@example.com"}));
  // The recipient is still the valid one, so the refusal comes from the relative attachment path
  // alone.
  message.attachments.push_back({"relative.lyt", "relative.lyt"});
  EXPECT_TRUE(XdgEmailArguments(message).empty());
}

}  // namespace
