/*
 * Runs the update check end to end against an https server on the loopback interface, with message
 * boxes scripted, program starts recorded and the credentials prompt refused. The fixture points
 * the update host setting at that server; a test then starts a check and compares the boxes shown,
 * the request counts, the files left behind and the programs started. Answers to boxes must be
 * pushed before the check starts, because they are used up while it runs. The last test calls the
 * status parser, the marker reader and the version comparison directly, without server or fixture.
 */
#include "ui/update/SoftwareUpdate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/ProgramVersion.h"
#include "core/dialogs/ProcessDialog.h"
#include "core/update/UpdateSettings.h"
#include "core/update/UpdateStatus.h"
#include "editor/BasePartEditor.h"
#include "platform/dialogs/CredentialsPrompt.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/files/ProgramFile.h"
#include "platform/net/InternetSession.h"
#include "platform/system/ShellOpen.h"
#include "platform/windows/WinMessages.h"
#include "services/FileSHA1.h"
#include "services/settings/SettingsStore2.h"
#include "tests/support/FileBytes.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/RecordingShell.h"

namespace {
using Reply = LoopbackHttpServer::Reply;
using Request = LoopbackHttpServer::Request;

constexpr const char* kPassword = "kestrelsigns7";  // 13 letters
// A well-formed SHA-1 text, 40 hex digits, that differs from the digest of the running program.
const std::string kOtherDigest(40, 'A');

Reply Body(const std::string& body, int status = 200) {
  Reply reply;
  reply.status = status;
  reply.reason = status == 200 ? "OK" : "Error";
  reply.body = body;
  return reply;
}

// The settings, timeouts, prompt handler, message script and version texts are process-wide, so
// SetUp gives them known values before each test. The TLS identity and the program digest are made
// once and shared by the suite.
class SoftwareUpdateTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Keeps a proxy configured in the environment from taking the requests meant for the loopback
    // server.
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    identity_ = std::make_unique<LoopbackTlsIdentity>(
        LoopbackTlsIdentity::Generate(TempPath("update-loopback.pem")));
    // The running program is the test executable itself, so its digest is what a status reply must
    // carry to mean "already installed".
    programDigest_ = FileSHA1Text(GetProgramFilePath());
  }
  static void TearDownTestSuite() { identity_.reset(); }

  void SetUp() override {
    // A digest that could not be computed would make the "current" cases compare against nothing
    // useful, so the test stops here.
    ASSERT_EQ(programDigest_.size(), 40u);
    UseSimpleSettings();
    CInternetSession::SetTimeouts(3, 3);
    CInternetSession::SetCertificateAuthorityFile(identity_->certificateFile);
    // Returning false acts as a user who dismisses the prompt, so a check has to get by with the
    // stored password.
    SetCredentialsPromptHandler([](const std::string&, std::string&, std::string&) { return false; });
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    SetShellRecorder(&shell_);
    // Build 500 is the reference for the replies below: 600 is newer, 400 is older.
    SetProgramVersionTexts("7.1.2.3.500", "Lumaform 7.1.2.3 build 500");
    ASSERT_TRUE(SetUpdatePassword(kPassword));
    installer_ = GetUpdateSettings().installerPath;
    // An installer left on disk can change the outcome of a check, as the "current installer" case
    // shows, so each test starts without one.
    std::filesystem::remove(installer_);
  }

  void TearDown() override {
    // The recorder is a member of this fixture, so the global pointer has to be dropped before the
    // fixture is destroyed.
    SetShellRecorder(nullptr);
    SetCredentialsPromptHandler(nullptr);
    CInternetSession::SetCertificateAuthorityFile("");
    CInternetSession::SetTimeouts(0, 0);
    MessageBoxScript::Clear();
    CurrentSettingsStore->SetString("UpdateBetaHost", "https://beta.lumaform.com");
    SetProgramVersionTexts("", "");
    std::filesystem::remove(installer_);
  }

  // A server whose status page answers the status texts in turn (the last
  // one again when they run out) and whose installer download answers the
  // installer bodies in turn; the status page wants the update credentials.
  std::unique_ptr<LoopbackHttpServer> Serve(std::vector<Reply> statuses,
                                            std::vector<Reply> installers = {}) {
    // The handler copies both reply lists but keeps a pointer to the fixture for the counters, so
    // the server must go before the fixture does. The tests hold it in a local variable, which
    // ends with the test body.
    auto server = std::make_unique<LoopbackHttpServer>(
        [this, statuses, installers](const Request& request) {
          if (request.target == "/product/gi.php?t=1") {
            // A request without the right credentials gets a 401 challenge and is not counted. A
            // client that first asks without them and then repeats the request with them still
            // adds one to statusCount_.
            auto found = request.headers.find("authorization");
            if (found == request.headers.end() ||
                found->second != BasicAuthorization("check", kPassword)) {
              Reply denied = Body("denied", 401);
              denied.headers = {{"WWW-Authenticate", "Basic realm=\"update\""}};
              return denied;
            }
            // With two replies, requests 1, 2 and 3 get index 0, 1 and 1. The list needs at least
            // one reply, since size() - 1 wraps round on an empty one.
            return statuses[std::min(statusCount_++, statuses.size() - 1)];
          }
          // With no installer bodies given, a download request falls through to the 404 and leaves
          // installerCount_ at 0.
          if (request.target == "/product/Lumaform-7-update.exe" && !installers.empty())
            return installers[std::min(installerCount_++, installers.size() - 1)];
          return Body("missing", 404);
        },
        identity_.get());
    CurrentSettingsStore->SetString("UpdateBetaHost", server->Url("https://", "").c_str());
    return server;
  }

  static std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const MessageBoxRecord& box : MessageBoxScript::Shown()) texts.push_back(box.text);
    return texts;
  }

  // Builds the four fields in the order the parser reads them. The size is fixed at 5000 although
  // the installer bodies in these tests are much shorter, so a verified download does not depend
  // on it.
  static std::string Status(const std::string& installerDigest, const std::string& version,
                            const std::string& programDigest) {
    return installerDigest + " 5000 " + version + " " + programDigest + "\n";
  }

  static std::unique_ptr<LoopbackTlsIdentity> identity_;
  static std::string programDigest_;
  RecordingShell shell_;
  std::string installer_;
  std::size_t statusCount_ = 0, installerCount_ = 0;
};

std::unique_ptr<LoopbackTlsIdentity> SoftwareUpdateTest::identity_;
std::string SoftwareUpdateTest::programDigest_;

// FileSHA1Text takes a path, so the bytes go through a temporary file; each call overwrites the
// one before.
std::string DigestOf(const std::string& bytes) {
  return FileSHA1Text(WriteTemp("digest-of.bin", bytes));
}

// Lists partial downloads by the ".part-" in their names. It looks through the whole directory of
// the installer, so a piece left there under another installer's name is found as well.
std::vector<std::string> PartFiles(const std::string& installer) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(installer).parent_path()))
    if (entry.path().filename().string().find(".part-") != std::string::npos)
      found.push_back(entry.path().string());
  return found;
}
}  // namespace

TEST_F(SoftwareUpdateTest, AnswersThatEndTheCheckBeforeAnyDownload) {
  // An installer left by an earlier download, made for the running program.
  const std::string leftInstaller = "MZ...[EXE_HASH: " + programDigest_ + "]...";
  // The box is the exact text expected. In "five fields" the status text already ends in a line
  // feed, so the added X becomes a field of its own. "current program" matches on the fourth
  // field, which outweighs the newer version 600. "current installer" matches the first field
  // against the file on disk, whose marker names the running program.
  struct Case {
    const char* name;
    Reply status;
    bool leaveInstaller;
    std::string box;
  } cases[] = {
      {"lower case", Body("ok"), false, "Error:\n\nok\r\n"},
      {"one field", Body("ABCDEF"), false, "Unable to retrieve update stats"},
      {"five fields", Body(Status(kOtherDigest, "7.1.2.3.600", kOtherDigest) + "X"), false,
       "Unable to retrieve update stats"},
      {"size not a number",
       Body(kOtherDigest + " 5K 7.1.2.3.600 " + kOtherDigest), false,
       "Unable to retrieve update stats"},
      {"current program", Body(Status(kOtherDigest, "7.1.2.3.600", programDigest_)), false,
       "Your software is current."},
      {"current installer", Body(Status(DigestOf(leftInstaller), "7.1.2.3.600", kOtherDigest)),
       true, "Your software is current."},
      {"server error", Body("broken", 500), false, "Web server returned HTTP code 500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageBoxScript::Clear();
    // All cases share one fixture, so the counter has to start again for the check below to see
    // exactly one request.
    statusCount_ = 0;
    // Just the file name is passed on, so this case relies on the installer path lying in the
    // directory WriteTemp writes to.
    if (c.leaveInstaller) WriteTemp(std::filesystem::path(installer_).filename().string(), leftInstaller);
    auto server = Serve({c.status});
    CheckForSoftwareUpdate();
    EXPECT_EQ(Texts(), std::vector<std::string>{c.box});
    EXPECT_EQ(statusCount_, 1u);
    EXPECT_EQ(installerCount_, 0u);
    std::filesystem::remove(installer_);
  }
  EXPECT_TRUE(shell_.started.empty());
}

TEST_F(SoftwareUpdateTest, AMismatchOffersToTryAgainAndOnlyAVerifiedInstallerStarts) {
  const std::string good = "MZ good installer [EXE_HASH: " + kOtherDigest + "]";
  // The single status reply is repeated for the second attempt, while the installer replies
  // differ: the first body fails the digest, the second is the one the digest was taken from.
  auto server = Serve({Body(Status(DigestOf(good), "7.1.2.3.600", kOtherDigest))},
                      {Body("MZ tampered installer"), Body(good)});
  MessageBoxScript::Push(IDYES);  // try again
  MessageBoxScript::Push(IDYES);  // launch
  CheckForSoftwareUpdate();
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "Update did not download successfully. \n\nTry again?",
                         "Download complete and verified. \n\nLaunch installer now?"}));
  // Two status requests show that trying again repeats the whole check, not just the download.
  EXPECT_EQ(statusCount_, 2u);
  EXPECT_EQ(installerCount_, 2u);
  EXPECT_EQ(ReadBytes(installer_), good);
  EXPECT_TRUE(PartFiles(installer_).empty());
  ASSERT_EQ(shell_.started.size(), 1u);
  EXPECT_EQ(shell_.started[0], installer_);
  EXPECT_TRUE(shell_.startedArgs[0].empty());
}

// The editor's Download Update command runs the whole check.
TEST_F(SoftwareUpdateTest, TheEditorsDownloadUpdateCommandRunsTheCheck) {
  // The fourth field names the running program, so the command ends after one request and one box,
  // with no download to serve.
  auto server = Serve({Body(Status(kOtherDigest, "7.1.2.3.600", programDigest_))});
  CGraphicsEditor editor;
  EXPECT_EQ(CGraphicsEditor::DefaultWindowProc(&editor, nullptr, WM_COMMAND, 24758, 0), 0);
  EXPECT_EQ(statusCount_, 1u);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Your software is current."});
}

TEST_F(SoftwareUpdateTest, AMismatchAnsweredNoKeepsNothing) {
  // The digest of forty A's does not match the body served, so the download fails verification and
  // the answer No must remove it.
  auto server = Serve({Body(Status(kOtherDigest, "7.1.2.3.600", kOtherDigest))},
                      {Body("MZ tampered installer")});
  MessageBoxScript::Push(IDNO);
  CheckForSoftwareUpdate();
  EXPECT_EQ(Texts().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(installer_));
  EXPECT_TRUE(PartFiles(installer_).empty());
  EXPECT_TRUE(shell_.started.empty());
}

TEST_F(SoftwareUpdateTest, AnOlderUpdateIsOfferedOnlyOnRequest) {
  // Build 400 against the running 500 brings up the question before any download; answering No has
  // to end the check there.
  auto server = Serve({Body(Status(kOtherDigest, "7.1.2.3.400", kOtherDigest))});
  MessageBoxScript::Push(IDNO);
  CheckForSoftwareUpdate();
  EXPECT_EQ(Texts(), std::vector<std::string>{"The available update is not newer than your "
                                              "installed version. \n\nDo you want to continue?"});
  EXPECT_EQ(installerCount_, 0u);
}

TEST_F(SoftwareUpdateTest, ACancelledDownloadStopsQuietly) {
  Reply slow = Body(std::string(20000, 'x'));
  // The 20000 bytes go out in 10 pieces with pauses of 20 ms, so the transfer lasts long enough
  // for the cancellation to be noticed while it is under way.
  slow.pieces = 10;
  slow.pauseMilliseconds = 20;
  // Serve is not used because this handler has to act at the moment the download is requested. It
  // holds slow by reference, which works because slow is declared before the server and so
  // outlives it.
  auto server = std::make_unique<LoopbackHttpServer>(
      [&](const Request& request) {
        if (request.target == "/product/gi.php?t=1")
          return Body(Status(kOtherDigest, "7.1.2.3.600", kOtherDigest));
        ++installerCount_;
        ProcessDialogSetCancelled(true);  // the user presses Cancel
        return slow;
      },
      identity_.get());
  CurrentSettingsStore->SetString("UpdateBetaHost", server->Url("https://", "").c_str());
  CheckForSoftwareUpdate();
  EXPECT_EQ(installerCount_, 1u);
  // A cancelled download must not be taken for a failed one, which would show the "Try again?"
  // box.
  EXPECT_TRUE(Texts().empty());
  EXPECT_FALSE(std::filesystem::exists(installer_));
  EXPECT_TRUE(shell_.started.empty());
}

TEST_F(SoftwareUpdateTest, PlainHttpIsRefusedAndThePasswordIsNeverStoredInTheClear) {
  auto server = Serve({Body("unused")});
  CurrentSettingsStore->SetString("UpdateBetaHost", server->Url("http://", "").c_str());
  CheckForSoftwareUpdate();
  // The refusal has to come before anything is sent, so that the credentials do not leave in plain
  // text.
  EXPECT_TRUE(server->Requests().empty());
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_NE(Texts()[0].find("https://"), std::string::npos);

  // The setting must hold something other than the readable password, yet GetUpdateSettings has to
  // give the original back, so the stored form is reversible.
  const std::string stored = CurrentSettingsStore->GetString("UpdatePassword", "");
  EXPECT_FALSE(stored.empty());
  EXPECT_EQ(stored.find(kPassword), std::string::npos);
  EXPECT_EQ(GetUpdateSettings().password, kPassword);
}

TEST(UpdateStatus, FieldsMarkersAndVersions) {
  UpdateStatus status;
  // A leading space, a tab and a CR LF pair all count as field separators.
  ASSERT_TRUE(ParseUpdateStatus(" " + kOtherDigest + "\t123456\r\n7.1.2.3.77 " + kOtherDigest, status));
  EXPECT_EQ(status.installerSize, 123456u);
  EXPECT_EQ(status.version, "7.1.2.3.77");
  // These are an empty text, too few fields, an overlong digest, size and version, a size of 20
  // nines that exceeds the 64-bit maximum of 18446744073709551615, and a negative size.
  for (const std::string& bad :
       std::vector<std::string>{"", kOtherDigest + " 1 2", std::string(100, 'A') + " 1 V D",
        "D " + std::string(21, '1') + " V D", "D 1 " + std::string(50, 'V') + " D",
        "D 99999999999999999999 V D", "D -1 V D"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseUpdateStatus(bad, status));
  }

  // The digest is the text after the marker up to white space, a zero byte or 40 characters. A
  // closing bracket is not a stop, so a short digest keeps it.
  struct Marker {
    std::string bytes;
    std::string digest;
  } markers[] = {
      {"abc[EXE_HASH: " + kOtherDigest + "]", kOtherDigest},
      {"[EXE_HASH:   0123456789]", "0123456789]"},  // as "%40s" reads it
      {"[EXEC] then [EXE_HASH: " + kOtherDigest + "]", ""},  // only the first "[EXE" counts
      {"[EXE_HASH: ", ""},
      {"no marker", ""},
      {std::string("[EXE_HASH: AB\0CD", 16), "AB"},
  };
  for (const Marker& m : markers) {
    SCOPED_TRACE(m.bytes);
    EXPECT_EQ(ReadInstallerMarker(m.bytes.data(), m.bytes.size()), m.digest);
  }
  // A marker past the first piece of a large installer.
  std::string large(200000, 'Z');
  // The marker covers offsets 65530 to 65580 and so lies across the 65536 boundary; a reader that
  // searches each 64 KiB piece alone would miss it.
  large.replace(65530, 11 + 40, "[EXE_HASH: " + kOtherDigest);
  EXPECT_EQ(GetInstallerExeHash(WriteTemp("large-installer.exe", large)), kOtherDigest);
  EXPECT_EQ(GetInstallerExeHash(TempPath("no-installer.exe")), "");

  EXPECT_TRUE(IsVersionOlder("7.1.2.3.500", "7.1.2.3.600"));
  EXPECT_FALSE(IsVersionOlder("7.1.2.3.600", "7.1.2.3.600"));
  // The parts compare as numbers; as text, "1000" would sort before "999".
  EXPECT_FALSE(IsVersionOlder("7.1.2.3.1000", "7.1.2.3.999"));
  EXPECT_TRUE(IsVersionOlder("", "7.1.2.3.1"));
}
