// The upload of a supplier's library files against a loopback HTTPS
// service: the files listed (".xml" paths only, sub-folders included, no
// folder outside the library for an unplain supplier), the sections sent
// in one body with the login, the answer's lines counted, a file outside
// the supplier's name logged and left out, and the login's supplier.
#include "led/library/LibraryUpload.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "led/database/LEDDatabaseService.h"
#include "platform/dialogs/CredentialsPrompt.h"
#include "platform/net/InternetSession.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/LoopbackHttpServer.h"

namespace fs = std::filesystem;

namespace {

using Reply = LoopbackHttpServer::Reply;
using Request = LoopbackHttpServer::Request;

// Library files in a made-up data folder are uploaded to an HTTPS server on the loopback address,
// and the tests compare what the server received with what the client reported. One TLS identity
// serves the whole suite, while the data folder, settings store, timeouts and trusted certificate
// are set for each test and put back afterwards. Serve must run before any request, because it
// starts the server and stores its address in the settings the client reads.
void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

class LibraryUploadTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Keeps requests to the loopback server from being sent through a proxy named in the
    // environment.
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    // LUMAFORM_DATA must already be set when the suite starts. The certificate lies beside the
    // library-upload folder, not in it, so the clean-up in SetUp leaves it alone.
    const std::string pem =
        (fs::path(std::getenv("LUMAFORM_DATA")) / "library-upload-trusted.pem").string();
    tls_ = std::make_unique<LoopbackTlsIdentity>(LoopbackTlsIdentity::Generate(pem));
  }
  static void TearDownTestSuite() { tls_.reset(); }

  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    savedData_ = std::getenv("LUMAFORM_DATA");
    data_ = fs::path(savedData_) / "library-upload";
    fs::remove_all(data_);
    // The leading blanks and trailing line ends are deliberate: the expected upload body holds
    // only "<font>A</font>" for this file.
    Write(data_ / "Library/Acme/_Block.fnt/12.0/4.0-6.0/S1.xml", "  <font>A</font>\n\n");
    Write(data_ / "Library/Acme/_Block.fnt/18.0/4.0-6.0/S1.xml", "<font>B</font>");
    Write(data_ / "Library/Acme/notes.txt", "not a library file");
    Write(data_ / "Library/Other/x.xml", "<font/>");
    setenv("LUMAFORM_DATA", data_.c_str(), 1);
    CInternetSession::SetTimeouts(3, 3);
    CInternetSession::SetCertificateAuthorityFile(tls_->certificateFile);
    // A refused login is never asked for again here.
    SetCredentialsPromptHandler(
        [](const std::string&, std::string&, std::string&) { return false; });
  }
  void TearDown() override {
    // The server was given a bare pointer to the TLS identity, so it has to be gone before the
    // suite releases that.
    server_.reset();
    SetCredentialsPromptHandler(nullptr);
    CInternetSession::SetCertificateAuthorityFile("");
    CInternetSession::SetTimeouts(0, 0);
    setenv("LUMAFORM_DATA", savedData_.c_str(), 1);
    CurrentSettingsStore = saved_;
  }
  // The service: "/mapuser.php" names the login's supplier, the upload
  // page answers the given lines; a request without the login gets 401.
  void Serve(const std::string& supplier, const std::string& uploadAnswer) {
    // The handler runs after Serve has returned, so it captures both answers by value.
    server_ = std::make_unique<LoopbackHttpServer>(
        [=](const Request& request) {
          Reply reply;
          // The count is tested first because at() throws when the header is missing.
          if (request.headers.count("authorization") == 0 ||
              request.headers.at("authorization") != BasicAuthorization("acme", "pw")) {
            reply.status = 401;
            reply.reason = "Unauthorized";
            reply.headers = {{"WWW-Authenticate", "Basic realm=\"leddb\""}};
            return reply;
          }
          if (request.target == "/mapuser.php")
            reply.body = supplier + "\n";
          else if (request.target == "/sl/library/uploadfiles.php")
            reply.body = uploadAnswer;
          else
            reply.status = 404;
          return reply;
        },
        tls_.get());
    // The address is known only once the server exists, so this has to follow its construction.
    store_.SetString(kLEDServerURLSetting, server_->Url("https://", "").c_str());
  }

  static std::unique_ptr<LoopbackTlsIdentity> tls_;
  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::string savedData_;
  fs::path data_;
  std::unique_ptr<LoopbackHttpServer> server_;
};

std::unique_ptr<LoopbackTlsIdentity> LibraryUploadTest::tls_;

}  // namespace

TEST_F(LibraryUploadTest, ListsTheSuppliersAndTheirLibraryFilesOnly) {
  EXPECT_EQ(ListLibrarySuppliers(), (std::vector<std::string>{"Acme", "Other"}));
  const std::vector<std::string> files = FindLibraryUploadFiles("Acme");
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(fs::path(files[0]), data_ / "Library/Acme/_Block.fnt/12.0/4.0-6.0/S1.xml");
  // A supplier that is no plain folder name lists nothing.
  for (const char* name : {"..", "", "Acme/..", "../Library"})
    EXPECT_TRUE(FindLibraryUploadFiles(name).empty()) << name;
}

TEST_F(LibraryUploadTest, SendsTheSectionsInOneBodyAndCountsTheAnswerLines) {
  Serve("Acme", "OK: 12.0\nERROR: 18.0 refused\n");
  EXPECT_EQ(GetMappedSupplier("acme", "pw"), "Acme");
  // A wrong password gets 401 and the prompt handler declines to ask again, which ends in an empty
  // supplier.
  EXPECT_EQ(GetMappedSupplier("acme", "wrong"), "");

  std::vector<std::string> files = FindLibraryUploadFiles("Acme");
  // This becomes files[2], a real library file that belongs to another supplier.
  files.push_back((data_ / "Library/Other/x.xml").string());
  std::string log;
  std::vector<std::pair<int, int>> steps;
  const LibraryUploadCounts counts = UploadLibraryFiles(
      "Acme", files, "acme", "pw", [&](const std::string& line) { log += line; },
      [&](int position, int count) { steps.emplace_back(position, count); });
  // The counts come from the answer's lines, one beginning with OK and one with ERROR, and the
  // file left out adds to neither.
  EXPECT_EQ(counts.uploaded, 1);
  EXPECT_EQ(counts.failed, 1);

  const std::vector<Request> requests = server_->Requests();
  const Request* upload = nullptr;
  // A POST without the login may come first and be answered with 401, so only one that carries it
  // is taken. The pointer stays valid because the vector is not changed afterwards.
  for (const Request& r : requests)
    if (r.method == "POST" && r.headers.count("authorization")) upload = &r;
  ASSERT_NE(upload, nullptr);
  EXPECT_EQ(upload->target, "/sl/library/uploadfiles.php");
  EXPECT_EQ(upload->headers.at("content-type"), "text/plain");
  // Each section is a header with the path below Library, then the trimmed text, both ended by CR
  // LF.
  EXPECT_EQ(upload->body,
            "---- FILE BEGIN: Acme/_Block.fnt/12.0/4.0-6.0/S1.xml\r\n<font>A</font>\r\n"
            "---- FILE BEGIN: Acme/_Block.fnt/18.0/4.0-6.0/S1.xml\r\n<font>B</font>\r\n");
  // The file outside the supplier's folder name is left out and logged.
  EXPECT_NE(log.find("Could not find supplier in filename: " + files[2]), std::string::npos);
  EXPECT_NE(log.find("Uploading file: Acme/_Block.fnt/18.0/4.0-6.0/S1.xml\n"), std::string::npos);
  EXPECT_NE(log.find("OK: 12.0\r\nERROR: 18.0 refused\r\n"), std::string::npos) << log;
  // Positions count from 0, and the total of 2 does not include the file left out.
  EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{0, 2}, {1, 2}}));
}

TEST_F(LibraryUploadTest, AServiceThatCannotBeReachedMapsNoSupplier) {
  Serve("Acme", "");
  // The settings still hold the address, but nothing listens there now. The result is the same
  // empty string as for a refused login.
  server_.reset();
  EXPECT_EQ(GetMappedSupplier("acme", "pw"), "");
}
