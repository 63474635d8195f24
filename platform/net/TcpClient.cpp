#include "platform/net/TcpClient.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>

TcpClient::TcpClient() = default;

TcpClient::~TcpClient() { Close(); }

bool TcpClient::ConnectLoopback(int port, int sendBufferSize) {
  Close();
  if (port <= 0 || port > 65535) return false;
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  if (sendBufferSize > 0) {
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &sendBufferSize, sizeof sendBufferSize);
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<unsigned short>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
      errno != EINPROGRESS) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

void TcpClient::Send(const char* data, std::size_t length) {
  if (fd_ < 0 || !data || length == 0) return;
  int saved = errno;
  ::send(fd_, data, length, MSG_NOSIGNAL | MSG_DONTWAIT);
  errno = saved;
}

void TcpClient::Close() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}
