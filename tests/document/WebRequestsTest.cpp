#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/LoopbackHttpServer.h"
#include "document/web/WebLineProgress.h"
#include "document/web/WebRequests.h"
#include "platform/dialogs/CredentialsPrompt.h"
#include "platform/net/InternetSession.h"

namespace {
using Reply = LoopbackHttpServer::Reply;
using Request = LoopbackHttpServer::Request;

std::string DataPath(const std::string& name) {
  return std::string(std::getenv("LUMAFORM_DATA")) + "/" + name;
}

std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

Reply Ok(const std::string& body) {
  Reply reply;
  reply.body = body;
  return reply;
}

// A server that wants Basic credentials "dump" / "secret".
Reply RequireCredentials(const Request& request, const std::string& body) {
  auto found = request.headers.find("authorization");
  if (found != request.headers.end() && found->second == BasicAuthorization("dump", "secret")) {
    return Ok(body);
  }
  Reply reply;
  reply.status = 401;
  reply.reason = "Unauthorized";
  reply.headers = {{"WWW-Authenticate", "Basic realm=\"modules\""}};
  reply.body = "denied";
  return reply;
}

// Records what a request reports and cancels after a given number of
// positions.
class RecordingProgress : public CWebProgressTarget {
 public:
  explicit RecordingProgress(int cancelAfter = -1) : cancelAfter_(cancelAfter) {}
  void SetRange(int total) override { ranges.push_back(total); }
  void SetPos(int position) override { positions.push_back(position); }
  bool IsCancelled() override {
    ++asked;
    return cancelAfter_ >= 0 && asked > cancelAfter_;
  }
  std::vector<int> ranges, positions;
  int asked = 0;

 private:
  int cancelAfter_;
};

class WebRequestsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    trusted_ = std::make_unique<LoopbackTlsIdentity>(
        LoopbackTlsIdentity::Generate(DataPath("loopback-trusted.pem")));
    untrusted_ = std::make_unique<LoopbackTlsIdentity>(
        LoopbackTlsIdentity::Generate(DataPath("loopback-untrusted.pem")));
  }
  static void TearDownTestSuite() {
    trusted_.reset();
    untrusted_.reset();
  }

  void SetUp() override {
    CInternetSession::SetTimeouts(3, 3);
    CInternetSession::SetCertificateAuthorityFile(trusted_->certificateFile);
    SetCredentialsPromptHandler(
        [this](const std::string& address, std::string& user, std::string& password) {
          ++prompts_;
          promptedFor_ = address;
          if (!promptAnswer_) return false;
          user = "dump";
          password = "secret";
          return true;
        });
  }

  void TearDown() override {
    SetCredentialsPromptHandler(nullptr);
    CInternetSession::SetCertificateAuthorityFile("");
    CInternetSession::SetTimeouts(0, 0);
  }

  static std::unique_ptr<LoopbackTlsIdentity> trusted_;
  static std::unique_ptr<LoopbackTlsIdentity> untrusted_;
  int prompts_ = 0;
  bool promptAnswer_ = true;
  std::string promptedFor_;
};

std::unique_ptr<LoopbackTlsIdentity> WebRequestsTest::trusted_;
std::unique_ptr<LoopbackTlsIdentity> WebRequestsTest::untrusted_;
}  // namespace

TEST_F(WebRequestsTest, TextModeLinesHeadersAndLog) {
  LoopbackHttpServer server([](const Request&) { return Ok("first\r\nsecond\n\nlast"); });
  std::string result;
  int status = -1;
  std::string url = server.Url("http://", "/list.php?brand=A&x=1");
  EXPECT_EQ(GetWebResponse(result, url, status, false, nullptr, nullptr, nullptr, false),
            "first\r\r\nsecond\r\n\r\nlast\r\n");
  EXPECT_EQ(result, "first\r\r\nsecond\r\n\r\nlast\r\n");
  EXPECT_EQ(status, 200);
  auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].target, "/list.php?brand=A&x=1");
  EXPECT_EQ(requests[0].headers["user-agent"], "Virev");
  EXPECT_EQ(requests[0].headers["cache-control"], "no-cache");
  EXPECT_EQ(requests[0].headers.count("authorization"), 0u);
  std::string log = ReadText(DataPath("logs/update-led-database.log"));
  EXPECT_NE(log.find("GetWebResponse(): " + url + ", return code 200"), std::string::npos);

  // An empty body in every mode.
  LoopbackHttpServer empty([](const Request&) { return Ok(""); });
  EXPECT_EQ(GetWebResponse(result, empty.Url("http://", "/"), status, false, nullptr, nullptr,
                           nullptr, false),
            "");
  std::vector<std::uint8_t> bytes;
  EXPECT_EQ(GetWebResponse(result, empty.Url("http://", "/"), status, true, nullptr, nullptr,
                           nullptr, false, &bytes),
            "0 bytes");
  EXPECT_EQ(GetWebResponse(result, empty.Url("http://", "/"), status, true, nullptr, nullptr,
                           nullptr, false),
            "");
  std::vector<std::string> lines;
  EXPECT_EQ(GetWebResponseLines(lines, empty.Url("http://", "/"), nullptr, nullptr, false, nullptr,
                                true, true, false, &status),
            0);
  EXPECT_EQ(status, 200);
}

TEST_F(WebRequestsTest, StatusFailuresAndRedirects) {
  LoopbackHttpServer server([](const Request& request) {
    Reply reply;
    if (request.target == "/moved") {
      reply.status = 302;
      reply.reason = "Found";
      reply.headers = {{"Location", "/elsewhere"}};
    } else {
      reply.status = 404;
      reply.reason = "Not Found";
    }
    reply.body = "ignored body";
    return reply;
  });
  std::string result;
  int status = 0;
  GetWebResponse(result, server.Url("http://", "/moved"), status, false, nullptr, nullptr, nullptr,
                 false);
  EXPECT_EQ(result, "Web server returned HTTP code 302");
  EXPECT_EQ(status, 302);
  EXPECT_EQ(server.Requests().size(), 1u);  // not followed

  std::vector<std::string> lines = {"kept"};
  int lineStatus = 0;
  EXPECT_EQ(GetWebResponseLines(lines, server.Url("http://", "/none"), nullptr, nullptr, false,
                                nullptr, true, true, false, &lineStatus),
            0);
  EXPECT_EQ(lineStatus, 404);
  EXPECT_EQ(lines, std::vector<std::string>{"kept"});
  lines.clear();
  EXPECT_EQ(GetWebResponseLinesQuiet(lines, server.Url("http://", "/none"), lineStatus, nullptr,
                                     nullptr, false),
            0);
  EXPECT_EQ(lineStatus, 404);

  // Addresses that cannot be requested.
  for (const char* bad : {"ftp://127.0.0.1/x", "http://", "http://127.0.0.1:99999/",
                          "http://127.0.0.1:80x/", "http://a b/"}) {
    status = -1;
    GetWebResponse(result, bad, status, false, nullptr, nullptr, nullptr, false);
    EXPECT_EQ(status, 0) << bad;
    EXPECT_NE(result, "") << bad;
  }
}

TEST_F(WebRequestsTest, BinaryModeProgressAndCancel) {
  std::string body;
  for (int i = 0; i < 2500; ++i) body += static_cast<char>(i % 251);
  LoopbackHttpServer server([&](const Request& request) {
    Reply reply = Ok(body);
    reply.chunked = request.target == "/chunked";
    reply.pieces = 3;
    return reply;
  });
  std::string result;
  int status = 0;
  std::vector<std::uint8_t> bytes = {1, 2, 3};
  RecordingProgress progress;
  EXPECT_EQ(GetWebResponse(result, server.Url("http://", "/file"), status, true, nullptr, nullptr,
                           &progress, false, &bytes),
            "2503 bytes");
  EXPECT_EQ(std::string(bytes.begin() + 3, bytes.end()), body);
  EXPECT_EQ(progress.ranges, std::vector<int>{2500});
  ASSERT_FALSE(progress.positions.empty());
  EXPECT_EQ(progress.positions.back(), 2500);
  for (std::size_t i = 1; i < progress.positions.size(); ++i) {
    EXPECT_LE(progress.positions[i] - progress.positions[i - 1], 1000);
  }

  // Without a byte array the bytes are the result; without Content-Length
  // the range is 0.
  RecordingProgress chunked;
  EXPECT_EQ(GetWebResponse(result, server.Url("http://", "/chunked"), status, true, nullptr,
                           nullptr, &chunked, false),
            body);
  EXPECT_EQ(chunked.ranges, std::vector<int>{0});

  RecordingProgress cancelling(1);
  bytes.clear();
  EXPECT_EQ(GetWebResponse(result, server.Url("http://", "/file"), status, true, nullptr, nullptr,
                           &cancelling, false, &bytes),
            "-- Cancelled --");
  EXPECT_EQ(status, 200);
  // The transfer stops at the piece the cancel was seen after.
  EXPECT_EQ(cancelling.asked, 2);
  ASSERT_EQ(cancelling.positions.size(), 2u);
  EXPECT_EQ(bytes.size(), static_cast<std::size_t>(cancelling.positions.back()));
  EXPECT_LT(bytes.size(), body.size());
}

TEST_F(WebRequestsTest, CredentialsAndThe401Retry) {
  int accepted = 0;
  LoopbackHttpServer server([&](const Request& request) {
    Reply reply = RequireCredentials(request, "modules\n");
    if (reply.status == 200) ++accepted;
    return reply;
  }, trusted_.get());
  std::string result;
  int status = 0;
  std::string url = server.Url("https://", "/list");
  WebCredentialsPrompt prompt = WebCredentialsPrompt::Dismissed;
  EXPECT_EQ(GetWebResponse(result, url, status, false, "dump", "secret", nullptr, false, nullptr,
                           &prompt),
            "modules\r\n");
  EXPECT_EQ(prompt, WebCredentialsPrompt::NotShown);
  EXPECT_EQ(prompts_, 0);

  // Wrong credentials: the prompt gives the right ones and the request is
  // sent once more.
  EXPECT_EQ(
      GetWebResponse(result, url, status, false, "dump", "wrong", nullptr, false, nullptr, &prompt),
      "modules\r\n");
  EXPECT_EQ(prompt, WebCredentialsPrompt::Confirmed);
  EXPECT_EQ(prompts_, 1);
  EXPECT_EQ(promptedFor_, url);

  // Dismissed: sent once more as it was; a second 401 is a plain failure and
  // no second prompt is shown.
  promptAnswer_ = false;
  EXPECT_EQ(
      GetWebResponse(result, url, status, false, "dump", "wrong", nullptr, false, nullptr, &prompt),
      "Web server returned HTTP code 401");
  EXPECT_EQ(prompt, WebCredentialsPrompt::Dismissed);
  EXPECT_EQ(status, 401);
  EXPECT_EQ(prompts_, 2);

  std::vector<std::string> lines;
  int lineStatus = -5;
  EXPECT_EQ(GetWebResponseLines(lines, url, "dump", "wrong", false, nullptr, true, false, false,
                                &lineStatus),
            0);
  EXPECT_EQ(lineStatus, -5);  // left alone
  EXPECT_EQ(prompts_, 2);
  EXPECT_EQ(GetWebResponseLines(lines, url, "dump", "wrong", false, nullptr, true, true, true,
                                &lineStatus),
            0);
  EXPECT_EQ(lineStatus, -5);
  EXPECT_EQ(prompts_, 2);
  promptAnswer_ = true;
  EXPECT_EQ(GetWebResponseLines(lines, url, "dump", "wrong", false, nullptr, true, true, false,
                                &lineStatus),
            1);
  EXPECT_EQ(lines, std::vector<std::string>{"modules"});
  EXPECT_EQ(lineStatus, 200);
  lines.clear();
  EXPECT_EQ(GetWebResponseLinesQuiet(lines, url, lineStatus, nullptr, nullptr, false), 1);
  EXPECT_EQ(prompts_, 4);
}

TEST_F(WebRequestsTest, DismissedPromptThenSuccessKeepsTheBody) {
  // The server lets the third request through whatever it carries.
  int count = 0;
  LoopbackHttpServer server([&](const Request& request) {
    if (++count >= 3) return Ok("body as sent\n");
    return RequireCredentials(request, "");
  }, trusted_.get());
  promptAnswer_ = false;
  std::string result;
  int status = 0;
  WebCredentialsPrompt prompt = WebCredentialsPrompt::NotShown;
  EXPECT_EQ(GetWebResponse(result, server.Url("https://", "/"), status, false, "dump", "wrong",
                           nullptr, false, nullptr, &prompt),
            "body as sent\r\n");
  EXPECT_EQ(prompt, WebCredentialsPrompt::Dismissed);
  EXPECT_EQ(status, 200);

  // The line reader reports the refused prompt as a failure.
  count = 0;
  std::vector<std::string> lines;
  int lineStatus = 0;
  EXPECT_EQ(GetWebResponseLines(lines, server.Url("https://", "/"), "dump", "wrong", false, nullptr,
                                true, true, false, &lineStatus),
            0);
  EXPECT_EQ(lineStatus, 200);
}

TEST_F(WebRequestsTest, TlsFollowsTheSchemeAndTheFlag) {
  LoopbackHttpServer secure(
      [](const Request& request) { return RequireCredentials(request, "tls"); }, trusted_.get());
  std::string result;
  int status = 0;
  // "https://" uses TLS even when the caller does not ask for it.
  EXPECT_EQ(GetWebResponse(result, secure.Url("https://", "/"), status, false, "dump", "secret",
                           nullptr, false),
            "tls\r\n");
  // The flag puts TLS on an "http://" address, at the address's port.
  EXPECT_EQ(GetWebResponse(result, secure.Url("http://", "/"), status, false, "dump", "secret",
                           nullptr, true),
            "tls\r\n");
  // An address without scheme goes over TLS when asked, with credentials.
  EXPECT_EQ(
      GetWebResponse(result, secure.Url("", "/"), status, false, "dump", "secret", nullptr, true),
      "tls\r\n");

  // A certificate nobody vouches for is refused: no answer, no log line.
  LoopbackHttpServer stranger([](const Request&) { return Ok("never"); }, untrusted_.get());
  status = -1;
  GetWebResponse(result, stranger.Url("https://", "/"), status, false, nullptr, nullptr, nullptr,
                 false);
  EXPECT_EQ(status, 0);
  EXPECT_NE(result, "");
  EXPECT_EQ(result.find("never"), std::string::npos);
  EXPECT_TRUE(stranger.Requests().empty());
  std::string log = ReadText(DataPath("logs/update-led-database.log"));
  EXPECT_EQ(log.find(stranger.Url("https://", "/")), std::string::npos);

  // TLS asked of a plain server fails instead of falling back.
  LoopbackHttpServer plain([](const Request&) { return Ok("plain"); });
  GetWebResponse(result, plain.Url("http://", "/"), status, false, nullptr, nullptr, nullptr, true);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(result.find("plain"), std::string::npos);
}

TEST_F(WebRequestsTest, NoCredentialsAndNoPromptOverPlainHttp) {
  LoopbackHttpServer server(
      [](const Request& request) { return RequireCredentials(request, "x"); });
  for (const char* scheme : {"http://", ""}) {
    SCOPED_TRACE(scheme);
    const std::string url = server.Url(scheme, "/");
    std::string result;
    int status = 0;
    EXPECT_EQ(GetWebResponse(result, url, status, false, "dump", "secret", nullptr, false),
              "Web server returned HTTP code 401");
    EXPECT_EQ(status, 401);
    std::vector<std::string> lines;
    int lineStatus = 0;
    EXPECT_EQ(GetWebResponseLines(lines, url, "dump", "secret", false, nullptr, true, true, false,
                                  &lineStatus),
              0);
    EXPECT_EQ(lineStatus, 401);
    EXPECT_EQ(GetWebResponseLinesQuiet(lines, url, lineStatus, "dump", "secret", false), 0);
    EXPECT_EQ(lineStatus, 401);
  }
  EXPECT_EQ(prompts_, 0) << "a password typed in would go in the clear";
  ASSERT_EQ(server.Requests().size(), 6u);
  for (const Request& request : server.Requests())
    EXPECT_EQ(request.headers.count("authorization"), 0u);
}

TEST_F(WebRequestsTest, CredentialsInTheAddressAreNeverLoggedOrShown) {
  LoopbackHttpServer secure(
      [](const Request& request) { return RequireCredentials(request, "tls"); }, trusted_.get());
  std::string url = secure.Url("https://", "/list");
  url.insert(url.find("://") + 3, "someone:hidden-word@");
  std::string result;
  int status = 0;
  EXPECT_EQ(GetWebResponse(result, url, status, false, nullptr, nullptr, nullptr, false),
            "tls\r\n");
  EXPECT_EQ(prompts_, 1);
  EXPECT_EQ(promptedFor_, secure.Url("https://", "/list"));
  std::vector<std::string> lines;
  GetWebResponseLines(lines, url, "dump", "secret", false, nullptr, true, true, false, nullptr);
  const std::string log = ReadText(DataPath("logs/update-led-database.log"));
  EXPECT_NE(log.find(secure.Url("https://", "/list")), std::string::npos);
  EXPECT_EQ(log.find("hidden-word"), std::string::npos);
  EXPECT_EQ(log.find("secret"), std::string::npos);
}

TEST_F(WebRequestsTest, SlowChunkedBodiesAndDeadServers) {
  LoopbackHttpServer server([](const Request& request) {
    if (request.target == "/dead") {
      Reply reply;
      reply.silent = true;
      return reply;
    }
    Reply reply = Ok("one\ntwo\nthree\nfour\nfive\n");
    reply.chunked = true;
    reply.pieces = 5;
    reply.pauseMilliseconds = 150;
    return reply;
  });
  std::vector<std::string> lines;
  CWebLineProgress progress;
  int status = 0;
  EXPECT_EQ(GetWebResponseLines(lines, server.Url("http://", "/slow"), nullptr, nullptr, false,
                                &progress, true, true, false, &status),
            5);
  EXPECT_EQ(lines.back(), "five");
  EXPECT_EQ(progress.GetExpected(), 0);
  EXPECT_EQ(progress.GetReceived(), 19);

  CInternetSession::SetTimeouts(2, 1);
  auto start = std::chrono::steady_clock::now();
  std::string result;
  GetWebResponse(result, server.Url("http://", "/dead"), status, false, nullptr, nullptr, nullptr,
                 false);
  auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(status, 0);
  EXPECT_NE(result, "");
  EXPECT_LT(waited, std::chrono::seconds(10));

  lines.clear();
  EXPECT_EQ(GetWebResponseLinesQuiet(lines, server.Url("http://", "/dead"), status, nullptr,
                                     nullptr, false),
            1);  // the failure's message
  EXPECT_EQ(status, 0);

  // Nothing listens on a closed port: the request fails at once.
  int closedPort;
  {
    LoopbackHttpServer gone([](const Request&) { return Ok(""); });
    closedPort = gone.Port();
  }
  lines.clear();
  EXPECT_EQ(GetWebResponseLines(lines, "http://127.0.0.1:" + std::to_string(closedPort) + "/",
                                nullptr, nullptr, false, nullptr, false, true, false, &status),
            0);
  EXPECT_EQ(status, 0);
}

TEST_F(WebRequestsTest, LineProgressAndCancel) {
  LoopbackHttpServer server([](const Request&) { return Ok("aa\nbbbb\ncc\n"); });
  RecordingProgress link;
  CWebLineProgress progress(&link);
  std::vector<std::string> lines;
  int status = 0;
  EXPECT_EQ(GetWebResponseLines(lines, server.Url("http://", "/"), nullptr, nullptr, false,
                                &progress, true, true, false, &status),
            3);
  EXPECT_EQ(link.ranges, std::vector<int>{11});
  EXPECT_EQ(link.positions, (std::vector<int>{2, 6, 8}));

  RecordingProgress cancelling(1);
  CWebLineProgress stopped(&cancelling);
  lines.clear();
  status = -3;
  EXPECT_EQ(GetWebResponseLines(lines, server.Url("http://", "/"), nullptr, nullptr, false,
                                &stopped, true, true, false, &status),
            0);
  EXPECT_EQ(lines, std::vector<std::string>{"aa"});  // what came before stays
  EXPECT_EQ(status, -3);

  CWebLineProgress unlinked;
  EXPECT_FALSE(unlinked.IsCancelled());
  unlinked.SetExpected(5);
  unlinked.AddLine("abc");
  EXPECT_EQ(unlinked.GetReceived(), 3);
}
