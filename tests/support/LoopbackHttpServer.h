// A small HTTP and HTTPS server for the web request tests. It listens on
// 127.0.0.1 only, on a port the system picks, answers each request on one
// thread with the test's handler and closes every connection after one
// answer. It serves a bounded number of connections, bounds every wait and
// stops when destroyed.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct ssl_ctx_st;

// A self-signed certificate for 127.0.0.1 with its key, and the PEM file of
// the certificate (for the client's trusted certificates).
struct LoopbackTlsIdentity {
  std::string certificatePem;
  std::string keyPem;
  std::string certificateFile;
  static LoopbackTlsIdentity Generate(const std::string& certificateFile);
};

class LoopbackHttpServer {
 public:
  struct Request {
    std::string method;
    std::string target;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;                            // as many bytes as its Content-Length gives
  };

  struct Reply {
    int status = 200;
    std::string reason = "OK";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    bool chunked = false;       // Transfer-Encoding: chunked, no Content-Length
    bool noLength = false;      // neither: the body ends when the connection does
    int pieces = 1;             // the body is sent in this many pieces
    int pauseMilliseconds = 0;  // between pieces
    bool silent = false;        // never answers; waits for the client to leave
  };

  using Handler = std::function<Reply(const Request&)>;

  explicit LoopbackHttpServer(Handler handler, const LoopbackTlsIdentity* tls = nullptr);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int Port() const { return port_; }
  std::string Url(const std::string& scheme, const std::string& path) const;
  std::vector<Request> Requests() const;

 private:
  void Serve();
  void HandleConnection(int socket);

  Handler handler_;
  ssl_ctx_st* tls_ = nullptr;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex lock_;
  std::vector<Request> requests_;
  std::thread thread_;
};

// "Basic " and the base64 form of "user:password".
std::string BasicAuthorization(const std::string& user, const std::string& password);
