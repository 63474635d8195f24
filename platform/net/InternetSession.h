// An internet session for HTTP and HTTPS GET and POST requests (over
// libcurl).
//
// Each request is made on the calling thread and blocks it until the answer
// has been read, the receiver stops it, or a time-out ends it: connecting
// (including the TLS handshake) and every pause in the answer are bounded,
// so a server that stops answering cannot hang the caller. TLS always checks
// the server's certificate and name. Redirections are never followed and
// nothing comes from a cache. The system's proxy settings (the http_proxy,
// https_proxy and no_proxy variables) apply.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

class CInternetSession {
 public:
  // Where a request goes: the host, its port and the object (path and
  // query), over TLS or plain HTTP.
  struct Request {
    std::string host;
    int port = 80;
    std::string object = "/";
    bool tls = false;
    // Credentials answer the server's authentication challenge.
    bool withCredentials = false;
    std::string user;
    std::string password;
  };

  // Takes the answer as it arrives.
  class Receiver {
   public:
    virtual ~Receiver() = default;
    // The status code and the Content-Length (-1 when the answer has none),
    // before any of the body. False stops the request: the body is not read.
    virtual bool OnStatus(int status, std::int64_t contentLength) = 0;
    // A piece of the body; false stops the request.
    virtual bool OnData(const char* data, std::size_t size) = 0;
  };

  struct Outcome {
    // An answer arrived: OnStatus was called with this status.
    bool answered = false;
    int status = 0;
    // The receiver stopped the request.
    bool stopped = false;
    // The request failed (before or during the answer) for the reason in
    // error.
    bool failed = false;
    std::string error;
  };

  // The agent name is sent as the User-Agent of every request.
  explicit CInternetSession(const std::string& agent);
  virtual ~CInternetSession();
  CInternetSession(const CInternetSession&) = delete;
  CInternetSession& operator=(const CInternetSession&) = delete;

  Outcome Get(const Request& request, Receiver& receiver);

  // A body sent with a POST request, in pieces of at most chunkSize bytes.
  // Before each piece the sender is told the offset reached and the total;
  // false from it stops the request.
  struct Upload {
    std::string contentType = "text/plain";
    std::string body;
    std::size_t chunkSize = 5000;
    bool (*progress)(void* context, std::size_t offset, std::size_t total) = nullptr;
    void* context = nullptr;
  };
  // POSTs the body with its Content-Type and Content-Length; the answer
  // comes to the receiver as for Get.
  Outcome Post(const Request& request, const Upload& upload, Receiver& receiver);

  // Process-wide limits: the longest wait for a connection and the longest
  // pause in an answer, in seconds (30 and 60 unless set).
  // Only the tests call it; defined in tests/support/probes.
  static void SetTimeouts(long connectSeconds, long stallSeconds);
  // Certificates to trust instead of the system's (a PEM file); an empty
  // path goes back to the system's.
  // Only the tests call it; defined in tests/support/probes.
  static void SetCertificateAuthorityFile(const std::string& path);

 private:
  Outcome Perform(const Request& request, const Upload* upload, Receiver& receiver);

  std::string agent_;
  // Seconds a connection may take.
  static std::atomic<long> connectSeconds_;
  // Seconds a transfer may stall before it is given up.
  static std::atomic<long> stallSeconds_;
  // Guards authorityFile_.
  static std::mutex authorityLock_;
  // The certificate authorities a transfer trusts instead of the system's, when not empty.
  static std::string authorityFile_;
};
