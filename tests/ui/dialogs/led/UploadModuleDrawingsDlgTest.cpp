// "Upload Module Drawings" against a loopback HTTPS service, worked as a
// user would: the supplier folders of "LED/Drawings" and a supplier's
// "*.lmmd" files by base name (its own folder only); each missing or wrong
// login detail stops with its message before anything is sent; a file the
// user deselected stays out of the body; the answer's lines give the
// summary; the body's length is announced; the password reaches no log or
// trace.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/logs/Trace.h"
#include "led/database/LEDDatabaseService.h"
#include "led/library/LibraryUpload.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/DialogActor.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/LoopbackTlsClient.h"
#include "ui/dialogs/led/UploadLibraryFilesDlg.h"

namespace fs = std::filesystem;

namespace {

using Reply = LoopbackHttpServer::Reply;
using Request = LoopbackHttpServer::Request;
using Dlg = CUploadModuleDrawingsDlg;

// Binary mode keeps line ends as given, which matters because the upload body is compared byte for
// byte. The stream is a temporary, so the file is flushed and closed when the statement ends.
void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string Text(HWND dialog, int id) {
  char text[4096] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

// Gives each test its own settings store, data folder and HTTPS server, so the dialog finds its
// supplier folders and its service address without touching the user's. The TLS identity is shared
// by the whole suite.
class UploadModuleDrawingsDlgTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { tls_ = MakeLoopbackTlsIdentity("drawing-upload"); }
  static void TearDownTestSuite() { tls_.reset(); }

  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    // LUMAFORM_DATA must be set already, since null cannot be assigned to the string. The test
    // folder lies below it and is emptied first, so files from an earlier run cannot show up in
    // the lists.
    savedData_ = std::getenv("LUMAFORM_DATA");
    data_ = fs::path(savedData_) / "drawing-upload";
    fs::remove_all(data_);
    // The drawings differ on purpose: A-1 has blanks and a newline around its text, so trimming
    // can be seen, and B-2 has an upper-case extension that must still be found. The text file and
    // the drawing in the "old" subfolder must stay out of the list.
    Write(data_ / "LED/Drawings/Acme/A-1.lmmd", "  <drawing>a</drawing>\n");
    Write(data_ / "LED/Drawings/Acme/B-2.LMMD", "<drawing>b</drawing>");
    Write(data_ / "LED/Drawings/Acme/notes.txt", "no drawing");
    Write(data_ / "LED/Drawings/Acme/old/C-3.lmmd", "<drawing>c</drawing>");
    Write(data_ / "LED/Drawings/Other/x.lmmd", "<drawing/>");
    setenv("LUMAFORM_DATA", data_.c_str(), 1);
    client_ = std::make_unique<LoopbackTlsClientScope>(*tls_);
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    // The remembered login and password outlive a dialog, so they are emptied to keep one test's
    // login out of the next one's fields.
    RememberedUploadLogin().clear();
    RememberedUploadPassword().clear();
    // The service: "/mapuser.php" names the login's supplier ("other" maps
    // to another one), the upload page answers one good and one bad line.
    server_ = std::make_unique<LoopbackHttpServer>(
        [](const Request& request) {
          Reply reply;
          // A request without credentials finds no header, so both flags stay false and it gets
          // the 401 with its challenge. The two accounts share a password, which leaves the user
          // name alone to decide the supplier.
          const auto auth = request.headers.find("authorization");
          const bool acme = auth != request.headers.end() &&
                            auth->second == BasicAuthorization("acme", "s3cret-pw");
          const bool other = auth != request.headers.end() &&
                             auth->second == BasicAuthorization("other", "s3cret-pw");
          if (!acme && !other) {
            reply.status = 401;
            reply.reason = "Unauthorized";
            reply.headers = {{"WWW-Authenticate", "Basic realm=\"leddb\""}};
          } else if (request.target == "/mapuser.php") {
            // The answer ends in a newline, so the dialog has to match "Acme" despite it;
            // otherwise the good login would be refused as well.
            reply.body = acme ? "Acme\n" : "Other\n";
          } else if (request.target == "/drawings/uploadfiles.php") {
            // The answer is the same whatever was sent. The summary of one uploaded and one failed
            // is therefore counted from these lines, not from the files in the body.
            reply.body = "OK: a\nbad\n";
          } else {
            reply.status = 404;
          }
          return reply;
        },
        tls_.get());
    // The address is known only once the server is running, so the setting is written last. The
    // dialog reads it through CurrentSettingsStore, which already points to store_.
    store_.SetString(kLEDServerURLSetting, server_->Url("https://", "").c_str());
  }
  void TearDown() override {
    // The server holds a pointer to the suite's TLS identity and so ends with each test, before
    // TearDownTestSuite releases that identity.
    server_.reset();
    client_.reset();
    MessageBoxScript::Clear();
    setenv("LUMAFORM_DATA", savedData_.c_str(), 1);
    CurrentSettingsStore = saved_;
  }

  // The dialog run with the acts of a user inside it.
  void Run(const std::function<void(HWND)>& acts) {
    // The acts are registered before the dialog is started, because the call that runs it returns
    // only after it has closed. The Cancel sent after the acts is what closes it. Acted() then
    // catches a dialog that never appeared, in which case none of the expectations inside the acts
    // would have run.
    DialogActor actor;
    actor.OnNext("Upload Module Drawings", [&](HWND dialog) {
      acts(dialog);
      SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    RunUploadModuleDrawingsDlg(nullptr);
    ASSERT_TRUE(actor.Acted());
  }
  // The supplier row chosen as a click would.
  static void ChooseSupplier(HWND dialog, int row) {
    // Setting the selection by message sends no LBN_SELCHANGE, unlike a real click. The
    // notification is sent by hand so that the dialog fills the file list for the supplier.
    SendDlgItemMessage(dialog, Dlg::kSupplierList, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(Dlg::kSupplierList, LBN_SELCHANGE),
                reinterpret_cast<LPARAM>(GetDlgItem(dialog, Dlg::kSupplierList)));
  }
  static std::vector<std::string> Rows(HWND dialog, int id) {
    std::vector<std::string> rows;
    // An error answer is negative, so the loop does not run and the result is an empty list.
    const auto count = SendDlgItemMessage(dialog, id, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      char text[512] = {};
      SendDlgItemMessage(dialog, id, LB_GETTEXT, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(text));
      rows.push_back(text);
    }
    return rows;
  }
  // Lookups on "/mapuser.php" are left out, so a login check does not count as an upload.
  int Uploads() const {
    int count = 0;
    for (const Request& r : server_->Requests())
      if (r.target == "/drawings/uploadfiles.php") ++count;
    return count;
  }

  static std::unique_ptr<LoopbackTlsIdentity> tls_;
  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::string savedData_;
  fs::path data_;
  std::unique_ptr<LoopbackHttpServer> server_;
  std::unique_ptr<LoopbackTlsClientScope> client_;
};

std::unique_ptr<LoopbackTlsIdentity> UploadModuleDrawingsDlgTest::tls_;

}  // namespace

TEST_F(UploadModuleDrawingsDlgTest, EachMissingOrWrongLoginDetailStopsBeforeAnythingIsSent) {
  // Each case spoils one detail and keeps the others good, so the message shows which check fired.
  // The login and password are blanks rather than empty, which proves that blanks count as
  // missing.
  struct Case {
    const char* what;
    const char* login;
    const char* password;
    bool supplier;
    const char* message;
  } cases[] = {
      {"no login", "  ", "s3cret-pw", true, "Please specify a filename"},
      {"no password", "acme", " ", true, "Please specify a password"},
      {"no supplier", "acme", "s3cret-pw", false, "Please select a supplier"},
      {"another supplier's login", "other", "s3cret-pw", true,
       "Incorrect username for selected supplier."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MessageBoxScript::Clear();
    std::string log;
    Run([&](HWND dialog) {
      if (c.supplier)
        ChooseSupplier(dialog, 0);
      else
        SendDlgItemMessage(dialog, Dlg::kSupplierList, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
      SetDlgItemText(dialog, Dlg::kLogin, c.login);
      SetDlgItemText(dialog, Dlg::kPassword, c.password);
      SendMessage(dialog, WM_COMMAND, Dlg::kUpload, 0);
      // Read inside the acts, because the dialog and its controls are gone once Run returns.
      log = Text(dialog, Dlg::kLog);
    });
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::Shown()[0].text, c.message);
    EXPECT_EQ(log, "");
  }
  // The last case has a valid login whose supplier must first be looked up on the service, so
  // requests as such may occur. What must not occur is a request to the upload page.
  EXPECT_EQ(Uploads(), 0);
}

TEST_F(UploadModuleDrawingsDlgTest, OnlyTheSelectedDrawingsAreSentAndTheAnswerIsSummed) {
  // Traces go to standard error, where the test reads them.
  SetDebugLevel(1);
  testing::internal::CaptureStderr();
  std::vector<std::string> suppliers, files;
  std::string log;
  Run([&](HWND dialog) {
    suppliers = Rows(dialog, Dlg::kSupplierList);
    ChooseSupplier(dialog, 0);
    files = Rows(dialog, Dlg::kFileList);
    // All start selected; the user deselects the second drawing.
    EXPECT_EQ(SendDlgItemMessage(dialog, Dlg::kFileList, LB_GETSELCOUNT, 0, 0), 2);
    // The index goes in the last parameter, so this clears row 1, which is "B-2", and leaves "A-1"
    // as the single file to send.
    SendDlgItemMessage(dialog, Dlg::kFileList, LB_SETSEL, FALSE, 1);
    // The blanks around the login must be trimmed before use: the field, the credentials and the
    // remembered login are all expected to be plain "acme".
    SetDlgItemText(dialog, Dlg::kLogin, " acme ");
    SetDlgItemText(dialog, Dlg::kPassword, "s3cret-pw");
    SendMessage(dialog, WM_COMMAND, Dlg::kUpload, 0);
    log = Text(dialog, Dlg::kLog);
    EXPECT_EQ(Text(dialog, Dlg::kLogin), "acme");
    EXPECT_EQ(Text(dialog, IDCANCEL), "Close");
  });
  const std::string traced = testing::internal::GetCapturedStderr();
  SetDebugLevel(0);

  EXPECT_EQ(suppliers, (std::vector<std::string>{"Acme", "Other"}));
  EXPECT_EQ(files, (std::vector<std::string>{"A-1", "B-2"}));
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  // The server answers a copy of its requests: kept here, so that the
  // pointer stays good.
  const std::vector<Request> requests = server_->Requests();
  const Request* upload = nullptr;
  for (const Request& r : requests)
    if (r.target == "/drawings/uploadfiles.php") upload = &r;
  ASSERT_NE(upload, nullptr);
  // A section is a header line with supplier and full file name, then the trimmed text, each ended
  // by CR LF. The two leading blanks and the newline of A-1 are gone, and B-2 does not appear.
  const std::string body = "---- FILE BEGIN: Acme/A-1.lmmd\r\n<drawing>a</drawing>\r\n";
  EXPECT_EQ(upload->body, body);
  EXPECT_EQ(upload->headers.at("content-type"), "text/plain");
  EXPECT_EQ(upload->headers.at("content-length"), std::to_string(body.size()));
  // The newlines of the answer come out as CR LF in the log. One file was sent, yet two answer
  // lines are summed.
  EXPECT_EQ(log, "Uploading 1 files for Acme\r\nOK: a\r\nbad\r\nDone: 1 uploaded, 1 failed\r\n");
  EXPECT_EQ(RememberedUploadLogin(), "acme");
  // The upload was accepted with this password, so it was really in use while the log and the
  // trace were written.
  for (const std::string& text : {log, traced})
    EXPECT_EQ(text.find("s3cret-pw"), std::string::npos);
}

TEST_F(UploadModuleDrawingsDlgTest, TheBodyHasOneSectionPerDrawingAndUnplainSuppliersListNothing) {
  const std::vector<std::string> files = FindModuleDrawingFiles("Acme");
  ASSERT_EQ(files.size(), 2u);
  // Calls the builder directly to cover several sections, which the dialog test with its single
  // file does not. The extension keeps the case it has on disk.
  EXPECT_EQ(BuildModuleDrawingsBody("Acme", files),
            "---- FILE BEGIN: Acme/A-1.lmmd\r\n<drawing>a</drawing>\r\n"
            "---- FILE BEGIN: Acme/B-2.LMMD\r\n<drawing>b</drawing>\r\n");
  // An unreadable file still sends its header line.
  EXPECT_EQ(BuildModuleDrawingsBody("Acme", {(data_ / "gone.lmmd").string()}),
            "---- FILE BEGIN: Acme/gone.lmmd\r\n\r\n");
  for (const char* name : {"..", "", "Acme/..", "../Drawings"})
    EXPECT_TRUE(FindModuleDrawingFiles(name).empty()) << name;
}
