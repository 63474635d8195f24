// A TCP listener on a free port of the loopback address for the tests of
// the debug-output connection: accepts one peer and reads what it sends.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

class LoopbackListener {
 public:
  LoopbackListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd_, 4);
    socklen_t size = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
  }
  ~LoopbackListener() {
    if (peer_ >= 0) ::close(peer_);
    ::close(fd_);
  }
  int port() const { return port_; }

  bool Accept() {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, 5000) != 1) return false;
    peer_ = ::accept(fd_, nullptr, nullptr);
    return peer_ >= 0;
  }

  // Reads until the expected number of bytes arrived, the peer closed or
  // nothing came for the timeout.
  std::string Receive(std::size_t expected, int timeoutMs = 2000) {
    std::string got;
    while (got.size() < expected) {
      pollfd p{peer_, POLLIN, 0};
      if (::poll(&p, 1, timeoutMs) != 1) break;
      char buffer[4096];
      ssize_t n = ::recv(peer_, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
  }

  // True when the peer closed its end.
  bool PeerClosed() {
    pollfd p{peer_, POLLIN, 0};
    if (::poll(&p, 1, 2000) != 1) return false;
    char c;
    return ::recv(peer_, &c, 1, 0) == 0;
  }

 private:
  int fd_ = -1;
  int peer_ = -1;
  int port_ = 0;
};
