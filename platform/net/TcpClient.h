// A small client stream connection to a port of this machine's loopback
// address. Connecting does not wait: bytes sent before the connection is up
// are dropped. Nothing is ever read. The caller serialises use from several
// threads.
#pragma once

#include <cstddef>

class TcpClient {
 public:
  TcpClient();
  ~TcpClient();
  TcpClient(const TcpClient&) = delete;
  TcpClient& operator=(const TcpClient&) = delete;

  // Creates a non-blocking socket and starts connecting it to 127.0.0.1 at
  // the given port. A positive sendBufferSize sets the socket's send buffer.
  // False when the socket could not be made or the connection was refused
  // at once; the client then stays closed.
  bool ConnectLoopback(int port, int sendBufferSize = 0);

  // Sends the bytes without waiting and without a broken-pipe signal;
  // failures (not connected yet, buffer full, peer gone) are ignored.
  void Send(const char* data, std::size_t length);

  bool IsOpen() const { return fd_ >= 0; }
  void Close();

 private:
  int fd_ = -1;
};
