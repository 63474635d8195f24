// The job-server login against a loopback HTTPS server: the designer's
// account goes as the request's credentials (never in the address), the
// answer's job number and designer (as returned) become the layout's, an
// empty user name still asks, and a refused login or an answer without a
// job number says why and stores nothing.
#include "led/edition/KradoLoginDlg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/LayoutFileEditor.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WindowPosition.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/LoopbackTlsClient.h"

namespace fs = std::filesystem;

namespace {

using Reply = LoopbackHttpServer::Reply;
using Request = LoopbackHttpServer::Request;

constexpr const char* kPassword = "J0bPass!";

// Each test calls Serve first, which stores the loopback server's address in store_, and then
// Login, which drives the dialog and leaves its window in hwnd_ for the checks and for TearDown.
class KradoLoginDlgTest : public BareLayoutEditorTest {
 protected:
  // One identity serves the whole suite: the client scope and each server take it from tls_, so it
  // has to outlive every test's fixture.
  static void SetUpTestSuite() { tls_ = MakeLoopbackTlsIdentity("krado"); }
  static void TearDownTestSuite() { tls_.reset(); }
  void SetUp() override {
    BareLayoutEditorTest::SetUp();
    saved_ = CurrentSettingsStore;
    // From here until TearDown the current settings are store_, so the server address written by
    // Serve never reaches the store that was current before.
    CurrentSettingsStore = &store_;
    client_ = std::make_unique<LoopbackTlsClientScope>(*tls_);
  }
  void TearDown() override {
    // The window goes first, while the server, the client scope and the test's settings are still
    // in place. A test that destroys the window itself must set hwnd_ to null.
    if (hwnd_) DestroyWindow(hwnd_);
    server_.reset();
    client_.reset();
    CurrentSettingsStore = saved_;
    BareLayoutEditorTest::TearDown();
  }
  // The server wants the user's account with the password and answers the
  // body.
  void Serve(const std::string& user, const std::string& body) {
    // The handler runs after Serve has returned, so it captures user and body by value.
    server_ = std::make_unique<LoopbackHttpServer>(
        [user, body](const Request& request) {
          Reply reply;
          auto auth = request.headers.find("authorization");
          if (auth == request.headers.end() || auth->second != BasicAuthorization(user, kPassword)) {
            reply.status = 401;
            reply.reason = "Unauthorized";
            // The Basic challenge prompts a client that first asks without credentials to ask
            // again with them.
            reply.headers = {{"WWW-Authenticate", "Basic realm=\"jobs\""}};
            return reply;
          }
          reply.body = body;
          return reply;
        },
        tls_.get());
    store_.SetString(kKradoServerSetting, server_->Url("https://", "/").c_str());
  }
  void Login(const char* user, const char* password) {
    hwnd_ = dialog_.Create();
    ASSERT_NE(hwnd_, nullptr);
    SetDlgItemText(hwnd_, kKradoUserName, user);
    SetDlgItemText(hwnd_, kKradoPassword, password);
    SendMessage(hwnd_, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }
  // Only requests that carry credentials count, so a bare first request answered with 401 doesn't
  // upset the tests that expect exactly one.
  std::vector<Request> Sent() const {
    std::vector<Request> sent;
    for (const Request& r : server_->Requests())
      if (r.headers.count("authorization")) sent.push_back(r);
    return sent;
  }

  static std::unique_ptr<LoopbackTlsIdentity> tls_;
  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::unique_ptr<LoopbackTlsClientScope> client_;
  std::unique_ptr<LoopbackHttpServer> server_;
  // Built with the fixture, before SetUp swaps the settings store; the base class's editor already
  // exists by then.
  CKradoLoginDlg dialog_{nullptr, editor.GetLayoutPage()};
  HWND hwnd_ = nullptr;
};

std::unique_ptr<LoopbackTlsIdentity> KradoLoginDlgTest::tls_;

TEST_F(KradoLoginDlgTest, TheAnswersJobAndDesignerBecomeTheLayouts) {
  // The returned designer differs from the typed user name, so the checks below can tell which of
  // the two was stored.
  Serve("Ann Lee", R"({"designer": "A. Lee", "job_number": 4711})");
  Login("Ann Lee", kPassword);
  EXPECT_EQ(editor.GetLayoutPage().JobNumber, "4711");
  EXPECT_EQ(editor.GetLayoutPage().JobDesigner, "A. Lee") << "as returned";
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "New job 4711 begun");
  const std::vector<Request> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // The space in the user name is percent-encoded: "Ann Lee" becomes "Ann%20Lee".
  EXPECT_EQ(sent[0].target, "/api/newjob?designer=Ann%20Lee");
  EXPECT_EQ(sent[0].target.find(kPassword), std::string::npos);
}

TEST_F(KradoLoginDlgTest, CancelAsksNothingAndStoresNothing) {
  Serve("dana", R"({"job_number": 5})");
  editor.GetLayoutPage().JobNumber = "old";
  hwnd_ = dialog_.Create();
  ASSERT_NE(hwnd_, nullptr);
  SetDlgItemText(hwnd_, kKradoUserName, "dana");
  SetDlgItemText(hwnd_, kKradoPassword, kPassword);
  SendMessage(hwnd_, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  // Checks all requests rather than Sent(), so even one without credentials would fail the test.
  EXPECT_TRUE(server_->Requests().empty());
  EXPECT_EQ(editor.GetLayoutPage().JobNumber, "old");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(KradoLoginDlgTest, AnEmptyUserNameStillAsks) {
  Serve("", R"({"job_number": 12})");
  Login("", kPassword);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].target, "/api/newjob?designer=");
  EXPECT_EQ(editor.GetLayoutPage().JobNumber, "12");
  // The answer names no designer, and the field ends up empty.
  EXPECT_EQ(editor.GetLayoutPage().JobDesigner, "");
}

TEST_F(KradoLoginDlgTest, FailuresSayWhyAndStoreNothing) {
  // Nesting this deep used up the reader's stack.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // The first case has a valid body but the wrong password, so the server's 401 decides it. The
  // third is a proper JSON object whose "7a" doesn't count as a job number.
  struct Case {
    const char* body;
    const char* password;
    const char* why;
  } cases[] = {
      {R"({"job_number": 1})", "wrong", "refused"},
      {"<html>busy</html>", kPassword, "not a JSON object"},
      {R"({"designer": "X", "job_number": "7a"})", kPassword, "no job number"},
      {deep.c_str(), kPassword, "not a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Drops the previous case's box, so the count of one below holds for this case alone.
    MessageBoxScript::Clear();
    editor.GetLayoutPage().JobNumber = "old";
    // Replaces the previous case's server and overwrites the stored address with the new one.
    Serve("dana", c.body);
    Login("dana", c.password);
    EXPECT_EQ(editor.GetLayoutPage().JobNumber, "old");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find(c.why), std::string::npos) << Boxes()[0];
    EXPECT_TRUE(IsWindowVisible(hwnd_)) << "the dialog stays open";
    DestroyWindow(hwnd_);
    // Login creates the window anew for the next case, and after the last one TearDown finds
    // nothing left to destroy.
    hwnd_ = nullptr;
  }
}

}  // namespace
