/*
 * Runs a one-thread HTTP or HTTPS server on the loopback address and builds the self-signed
 * identity its TLS side presents. The constructor opens the listener and then starts the thread,
 * which polls, accepts and finishes one connection before taking the next. For each connection it
 * reads the request, records it under the lock, asks the handler for a reply and writes that reply
 * in the framing asked for. The stop flag is the signal to end; the destructor sets it and joins
 * the thread before releasing what the thread uses.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>
#include <cstdlib>

#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace {
// Counts accepted connections, failed TLS handshakes included; at the limit the serving thread
// ends.
constexpr int kMaxConnections = 200;
// Cut to whole seconds for the socket timeouts, so a value below 1000 would become 0, which means
// no timeout at all.
constexpr int kWaitMilliseconds = 5000;

// The memory BIO owns the bytes behind the data pointer, so they are copied into the string before
// the BIO is freed.
std::string PemOf(int (*write)(BIO*, void*), void* object) {
  BIO* bio = BIO_new(BIO_s_mem());
  write(bio, object);
  char* data = nullptr;
  long size = BIO_get_mem_data(bio, &data);
  std::string text(data, static_cast<std::size_t>(size));
  BIO_free(bio);
  return text;
}

int WriteCertificate(BIO* bio, void* object) {
  return PEM_write_bio_X509(bio, static_cast<X509*>(object));
}

// No cipher and no passphrase are passed, so the key is written unencrypted and can be read back
// without a prompt.
int WriteKey(BIO* bio, void* object) {
  return PEM_write_bio_PrivateKey(bio, static_cast<EVP_PKEY*>(object), nullptr, nullptr, 0, nullptr,
                                  nullptr);
}

// One connection, plain or TLS.
class Channel {
 public:
  // Takes ownership of the socket and of the SSL object, which may be null for plain HTTP.
  Channel(int socket, SSL* ssl) : socket_(socket), ssl_(ssl) {}
  ~Channel() {
    if (ssl_) {
      // The TLS closing alert travels over the socket, so this has to come before the close.
      SSL_shutdown(ssl_);
      SSL_free(ssl_);
    }
    close(socket_);
  }

  // Loops because one call may take only part of the data. False means an error or a send timeout,
  // after which part of the data may already be out.
  bool Write(const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
      int n = ssl_ ? SSL_write(ssl_, data.data() + done, static_cast<int>(data.size() - done))
                   : static_cast<int>(
                         send(socket_, data.data() + done, data.size() - done, MSG_NOSIGNAL));
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    return true;
  }

  int Read(char* buffer, int size) {
    return ssl_ ? SSL_read(ssl_, buffer, size)
                : static_cast<int>(recv(socket_, buffer, static_cast<std::size_t>(size), 0));
  }

  // Waits until the client closes the connection or the wait ends.
  void WaitForClose(const std::atomic<bool>& stop) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMilliseconds);
    while (!stop && std::chrono::steady_clock::now() < end) {
      pollfd poller{socket_, POLLIN, 0};
      // The short poll lets a raised stop flag be noticed within about 50 ms.
      if (poll(&poller, 1, 50) > 0) {
        char byte;
        // Peeking finds a closed TCP connection without taking bytes that the TLS layer still has
        // to read.
        if (recv(socket_, &byte, 1, MSG_PEEK) <= 0) return;
        // Consumes the byte, or the next poll would return at once for it; under TLS this also
        // notices the client's closing alert.
        if (Read(&byte, 1) <= 0) return;
      }
    }
  }

 private:
  int socket_;
  SSL* ssl_;
};

std::string Lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}
}  // namespace

LoopbackTlsIdentity LoopbackTlsIdentity::Generate(const std::string& certificateFile) {
  EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
  X509* certificate = X509_new();
  // The field counts from zero: 2 stands for X.509 version 3, which extensions require.
  X509_set_version(certificate, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate), static_cast<long>(std::rand() & 0xffff) + 1);
  // Valid from an hour ago until a day from now, so a small clock difference does no harm.
  X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate), 86400);
  X509_set_pubkey(certificate, key);
  X509_NAME* name = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer and subject are the same name, as a self-signed certificate needs.
  X509_set_issuer_name(certificate, name);
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  // Clients match an IP address against the alternative name, and the CA constraint lets the
  // certificate serve as its own trust anchor.
  for (auto [nid, value] : {std::pair<int, const char*>{NID_subject_alt_name, "IP:127.0.0.1"},
                            {NID_basic_constraints, "critical,CA:TRUE"}}) {
    X509_EXTENSION* extension =
        X509V3_EXT_conf_nid(nullptr, &context, nid, const_cast<char*>(value));
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
  }
  // The signature covers all the fields above, so any change to the certificate must come before
  // it.
  X509_sign(certificate, key, EVP_sha256());
  LoopbackTlsIdentity identity;
  identity.certificatePem = PemOf(WriteCertificate, certificate);
  identity.keyPem = PemOf(WriteKey, key);
  identity.certificateFile = certificateFile;
  // The temporary stream closes at the end of this statement, so the file is written out before
  // the identity is returned.
  std::ofstream(certificateFile) << identity.certificatePem;
  X509_free(certificate);
  EVP_PKEY_free(key);
  return identity;
}

LoopbackHttpServer::LoopbackHttpServer(Handler handler, const LoopbackTlsIdentity* tls)
    : handler_(std::move(handler)) {
  // SSL_write cannot be given MSG_NOSIGNAL, so a client that leaves early would otherwise end the
  // process. The setting is process-wide.
  signal(SIGPIPE, SIG_IGN);
  if (tls) {
    tls_ = SSL_CTX_new(TLS_server_method());
    BIO* bio = BIO_new_mem_buf(tls->certificatePem.data(), -1);
    X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    bio = BIO_new_mem_buf(tls->keyPem.data(), -1);
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    SSL_CTX_use_certificate(tls_, certificate);
    SSL_CTX_use_PrivateKey(tls_, key);
    // The context holds its own references to certificate and key, so these can be released.
    X509_free(certificate);
    EVP_PKEY_free(key);
  }
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener_, 16) != 0) {
    throw std::runtime_error("the loopback server cannot listen");
  }
  // Port 0 let the system choose; the real number has to be asked for after the bind.
  socklen_t length = sizeof address;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  // Started last, because the thread uses the listener and the TLS context at once.
  thread_ = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  stop_ = true;
  // Waits for a connection in progress, handler call included; only then may the listener and
  // context go.
  if (thread_.joinable()) thread_.join();
  close(listener_);
  if (tls_) SSL_CTX_free(tls_);
}

std::string LoopbackHttpServer::Url(const std::string& scheme, const std::string& path) const {
  return scheme + "127.0.0.1:" + std::to_string(port_) + path;
}

// Returns a copy made under the lock, since the serving thread may be adding to the list.
std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::Requests() const {
  std::lock_guard<std::mutex> hold(lock_);
  return requests_;
}

void LoopbackHttpServer::Serve() {
  for (int served = 0; !stop_ && served < kMaxConnections;) {
    pollfd poller{listener_, POLLIN, 0};
    if (poll(&poller, 1, 50) <= 0) continue;
    int connection = accept(listener_, nullptr, nullptr);
    if (connection < 0) continue;
    ++served;
    timeval timeout{kWaitMilliseconds / 1000, 0};
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    HandleConnection(connection);
  }
}

void LoopbackHttpServer::HandleConnection(int socket) {
  SSL* ssl = nullptr;
  if (tls_) {
    ssl = SSL_new(tls_);
    SSL_set_fd(ssl, socket);
    if (SSL_accept(ssl) <= 0) {
      // Empties the thread's OpenSSL error queue so that this failure cannot colour a later
      // connection. No Channel owns the socket yet, so it is closed here.
      ERR_clear_error();
      SSL_free(ssl);
      close(socket);
      return;
    }
  }
  Channel channel(socket, ssl);
  std::string head;
  char buffer[4096];
  // A read may run past the blank line, so the head can already hold the start of the body.
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
    int n = channel.Read(buffer, sizeof buffer);
    if (n <= 0) return;
    head.append(buffer, static_cast<std::size_t>(n));
  }
  Request request;
  std::size_t lineEnd = head.find("\r\n");
  std::string first = head.substr(0, lineEnd);
  std::size_t space = first.find(' ');
  request.method = first.substr(0, space);
  // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so 6 - 3 - 1 = 2 characters are taken from 4:
  // "/a".
  request.target = first.substr(space + 1, first.rfind(' ') - space - 1);
  for (std::size_t at = lineEnd + 2; at < head.size();) {
    std::size_t end = head.find("\r\n", at);
    if (end == std::string::npos || end == at) break;
    std::string line = head.substr(at, end - at);
    std::size_t colon = line.find(':');
    if (colon != std::string::npos) {
      std::string value = line.substr(colon + 1);
      value.erase(0, value.find_first_not_of(' '));
      // A repeated header keeps its last value.
      request.headers[Lowered(line.substr(0, colon))] = value;
    }
    at = end + 2;
  }
  auto length = request.headers.find("content-length");
  if (length != request.headers.end()) {
    const std::size_t wanted = std::strtoul(length->second.c_str(), nullptr, 10);
    request.body = head.substr(head.find("\r\n\r\n") + 4);
    while (request.body.size() < wanted && request.body.size() < (1u << 24)) {
      int n = channel.Read(buffer, sizeof buffer);
      if (n <= 0) break;
      request.body.append(buffer, static_cast<std::size_t>(n));
    }
  }
  {
    // Recorded before the handler runs, so silent requests are listed too; the lock is released
    // first, so a handler may call Requests().
    std::lock_guard<std::mutex> hold(lock_);
    requests_.push_back(request);
  }
  Reply reply = handler_(request);
  if (reply.silent) {
    channel.WaitForClose(stop_);
    return;
  }
  std::string answer =
      "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason + "\r\nConnection: close\r\n";
  for (const auto& [name, value] : reply.headers) answer += name + ": " + value + "\r\n";
  if (reply.chunked) {
    answer += "Transfer-Encoding: chunked\r\n";
  } else if (!reply.noLength) {
    answer += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
  }
  answer += "\r\n";
  if (!channel.Write(answer)) return;
  int pieces = reply.pieces < 1 ? 1 : reply.pieces;
  // Rounds up: 10 bytes in 3 pieces give a step of 4, sent as 4, 4 and 2. Rounding can also yield
  // fewer pieces: 5 bytes in 4 give 2, 2 and 1. An empty body gives step 0, but the loop is then
  // not entered.
  std::size_t step =
      (reply.body.size() + static_cast<std::size_t>(pieces) - 1) / static_cast<std::size_t>(pieces);
  for (std::size_t at = 0; at < reply.body.size() && !stop_; at += step) {
    if (at && reply.pauseMilliseconds) {
      std::this_thread::sleep_for(std::chrono::milliseconds(reply.pauseMilliseconds));
    }
    std::string piece = reply.body.substr(at, step);
    if (reply.chunked) {
      char size[32];
      // Chunk sizes are hexadecimal: 26 bytes are announced as "1a".
      std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
      piece = size + piece + "\r\n";
    }
    if (!channel.Write(piece)) return;
  }
  // The zero-length chunk ends the body, and is sent for an empty one too.
  if (reply.chunked) channel.Write("0\r\n\r\n");
}

std::string BasicAuthorization(const std::string& user, const std::string& password) {
  std::string plain = user + ":" + password;
  // Four characters for every three bytes begun, plus the terminating NUL that EVP_EncodeBlock
  // writes: "a:b" needs 4 + 1. The returned count leaves out the NUL, so the resize drops it.
  std::string encoded(4 * ((plain.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                          reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size()));
  encoded.resize(static_cast<std::size_t>(n));
  return "Basic " + encoded;
}
