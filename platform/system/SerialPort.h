// A serial line over termios: opened by path, configured from a mode text
// "rate,parity,data bits,stop bits" ("9600,N,8,1"), read without waiting
// longer than a time-out, written whole.
#pragma once

#include <cstddef>
#include <string>

// The line settings a mode text gives.
struct SerialMode {
  int rate = 9600;      // bits per second as asked for
  int openedRate = 9600;  // the rate the line is set to
  char parity = 'N';    // 'N', 'O', 'E'
  int dataBits = 8;     // 5 to 8
  int stopBits = 1;     // 1 or 2
};

// Reads a mode text. The rate 9800, which the stored settings of the tablets
// carry and no line has, opens at 9600 (openedRate). A parity of '0' is none.
// Answers false with the reason in error for an unknown rate or a malformed
// text.
bool ParseSerialMode(const std::string& text, SerialMode& mode, std::string& error);

// The device path of a port name: "COMn:" is /dev/ttyS(n-1), anything else
// is a path as it stands.
std::string SerialDevicePath(const std::string& portName);

class SerialPort {
 public:
  SerialPort() = default;
  ~SerialPort();
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // Opens the device for reading and writing without making it the
  // controlling terminal. On failure error holds the system's text, with the
  // group a user needs for serial devices when access was refused.
  bool Open(const std::string& path, std::string& error);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  int Handle() const { return fd_; }

  // Sets the line: raw bytes, the mode's rate, parity, data and stop bits;
  // hardware (RTS/CTS) flow control when rtsCts, no XON/XOFF.
  bool Configure(const SerialMode& mode, bool rtsCts, std::string& error);

  // Reads at most size bytes, waiting at most timeoutMs for the first.
  // Answers the count read, 0 when none came, -1 on an error.
  int Read(void* buffer, std::size_t size, int timeoutMs);
  // Writes all of the bytes; false on an error.
  bool Write(const void* data, std::size_t size);

 private:
  int fd_ = -1;
};
