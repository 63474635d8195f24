// The program's web requests in a test against a loopback HTTPS server: the
// server's self-signed identity, its certificate file in the data folder
// under the name given, and a scope in which the requests trust it, give up
// after three seconds and never prompt for credentials; the defaults come
// back when the scope ends. Requests to 127.0.0.1 never go by a proxy.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/dialogs/CredentialsPrompt.h"
#include "platform/net/InternetSession.h"
#include "tests/support/LoopbackHttpServer.h"

inline std::unique_ptr<LoopbackTlsIdentity> MakeLoopbackTlsIdentity(const std::string& name) {
  setenv("no_proxy", "127.0.0.1,localhost", 1);
  const std::string pem =
      (std::filesystem::path(std::getenv("LUMAFORM_DATA")) / (name + "-trusted.pem")).string();
  return std::make_unique<LoopbackTlsIdentity>(LoopbackTlsIdentity::Generate(pem));
}

class LoopbackTlsClientScope {
 public:
  explicit LoopbackTlsClientScope(const LoopbackTlsIdentity& tls) {
    CInternetSession::SetTimeouts(3, 3);
    CInternetSession::SetCertificateAuthorityFile(tls.certificateFile);
    SetCredentialsPromptHandler(
        [](const std::string&, std::string&, std::string&) { return false; });
  }
  ~LoopbackTlsClientScope() {
    SetCredentialsPromptHandler(nullptr);
    CInternetSession::SetCertificateAuthorityFile("");
    CInternetSession::SetTimeouts(0, 0);
  }
  LoopbackTlsClientScope(const LoopbackTlsClientScope&) = delete;
  LoopbackTlsClientScope& operator=(const LoopbackTlsClientScope&) = delete;
};
