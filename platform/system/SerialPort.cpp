/*
 * Turns mode texts and port names into line settings and device paths, and moves bytes over a
 * non-blocking termios descriptor. A caller parses the mode, opens the path, then configures the
 * line before reading or writing, since Configure needs an open descriptor. The descriptor is the
 * only state of the port, with -1 for closed, and the destructor closes it. As the descriptor
 * never blocks, Read and Write do their waiting in poll.
 */
#include "platform/system/SerialPort.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <sstream>
#include <vector>

namespace {

// B0 marks a rate without an entry. To termios it means hang up, so ParseSerialMode refuses such a
// rate before Configure can set it.
speed_t SpeedOf(int rate) {
  switch (rate) {
    case 50: return B50;
    case 75: return B75;
    case 110: return B110;
    case 134: return B134;
    case 150: return B150;
    case 200: return B200;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 1800: return B1800;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    default: return B0;
  }
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

bool ParseSerialMode(const std::string& text, SerialMode& mode, std::string& error) {
  std::vector<std::string> fields;
  std::stringstream in(text);
  std::string field;
  while (std::getline(in, field, ',')) fields.push_back(Trim(field));
  if (fields.empty() || fields[0].empty()) {
    error = "no line rate in \"" + text + "\"";
    return false;
  }
  char* end = nullptr;
  const long rate = std::strtol(fields[0].c_str(), &end, 10);
  // The end test refuses trailing text such as "9600x", and the upper limit keeps the later cast
  // to int in range.
  if (*end != '\0' || rate <= 0 || rate > 4000000) {
    error = "unknown line rate \"" + fields[0] + "\"";
    return false;
  }
  // Starting from the defaults lets later fields be left out or empty: "19200,,7" gives 19200 with
  // no parity, 7 data bits and 1 stop bit.
  mode = SerialMode{};
  mode.rate = static_cast<int>(rate);
  mode.openedRate = mode.rate == 9800 ? 9600 : mode.rate;
  // A number within the limits can still have no termios rate: 14400 passes the test above and is
  // refused here.
  if (SpeedOf(mode.openedRate) == B0) {
    error = "unknown line rate " + std::to_string(mode.rate);
    return false;
  }
  if (fields.size() > 1 && !fields[1].empty()) {
    // Only the first letter counts, in either case, so "even" gives 'E'.
    const char p = static_cast<char>(std::toupper(static_cast<unsigned char>(fields[1][0])));
    if (p == 'N' || p == '0') mode.parity = 'N';
    else if (p == 'O' || p == 'E') mode.parity = p;
    else {
      error = "unknown parity \"" + fields[1] + "\"";
      return false;
    }
  }
  if (fields.size() > 2 && !fields[2].empty()) {
    mode.dataBits = std::atoi(fields[2].c_str());
    if (mode.dataBits < 5 || mode.dataBits > 8) {
      error = "unknown data bits \"" + fields[2] + "\"";
      return false;
    }
  }
  if (fields.size() > 3 && !fields[3].empty()) {
    mode.stopBits = std::atoi(fields[3].c_str());
    if (mode.stopBits != 1 && mode.stopBits != 2) {
      error = "unknown stop bits \"" + fields[3] + "\"";
      return false;
    }
  }
  return true;
}

std::string SerialDevicePath(const std::string& portName) {
  std::string name = portName;
  if (!name.empty() && name.back() == ':') name.pop_back();
  // "COM3:" loses its colon, gives n = 3 and becomes /dev/ttyS2. "COM0" fails the n >= 1 test and
  // comes back unchanged, as does a name with other text after the digits.
  if (name.size() > 3 && (name.compare(0, 3, "COM") == 0 || name.compare(0, 3, "com") == 0)) {
    char* end = nullptr;
    const long n = std::strtol(name.c_str() + 3, &end, 10);
    if (*end == '\0' && n >= 1) return "/dev/ttyS" + std::to_string(n - 1);
  }
  return portName;
}

SerialPort::~SerialPort() { Close(); }

bool SerialPort::Open(const std::string& path, std::string& error) {
  // Releases a descriptor from an earlier Open, which would otherwise leak when fd_ is
  // overwritten.
  Close();
  // O_NONBLOCK keeps the open from waiting for a carrier signal, and makes later reads and writes
  // answer EAGAIN instead of blocking.
  fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) {
    const int code = errno;
    error = std::strerror(code);
    if (code == EACCES || code == EPERM)
      error += " (serial devices need the user in the \"dialout\" group)";
    return false;
  }
  return true;
}

void SerialPort::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool SerialPort::Configure(const SerialMode& mode, bool rtsCts, std::string& error) {
  termios tio{};
  if (fd_ < 0 || ::tcgetattr(fd_, &tio) != 0) {
    error = fd_ < 0 ? "the port is not open" : std::strerror(errno);
    return false;
  }
  ::cfmakeraw(&tio);
  const speed_t speed = SpeedOf(mode.openedRate);
  ::cfsetispeed(&tio, speed);
  ::cfsetospeed(&tio, speed);
  // The old bits must go first because the new ones are only added: CS5 is zero on Linux, so a
  // previous CS8 would otherwise survive it.
  tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  tio.c_cflag |= CLOCAL | CREAD;
  switch (mode.dataBits) {
    case 5: tio.c_cflag |= CS5; break;
    case 6: tio.c_cflag |= CS6; break;
    case 7: tio.c_cflag |= CS7; break;
    default: tio.c_cflag |= CS8; break;
  }
  if (mode.parity == 'O') tio.c_cflag |= PARENB | PARODD;
  if (mode.parity == 'E') tio.c_cflag |= PARENB;
  if (mode.stopBits == 2) tio.c_cflag |= CSTOPB;
  if (rtsCts) tio.c_cflag |= CRTSCTS;
  tio.c_iflag &= ~(IXON | IXOFF | IXANY);
  // With both at zero a read returns at once with whatever has arrived, leaving the time-out to
  // poll in Read.
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  if (::tcsetattr(fd_, TCSANOW, &tio) != 0) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

int SerialPort::Read(void* buffer, std::size_t size, int timeoutMs) {
  if (fd_ < 0) return -1;
  pollfd p{fd_, POLLIN, 0};
  const int ready = ::poll(&p, 1, timeoutMs);
  // A signal ends the wait early and counts as no data, so 0 can come before timeoutMs has passed.
  if (ready < 0) return errno == EINTR ? 0 : -1;
  if (ready == 0 || !(p.revents & POLLIN)) return 0;
  const ssize_t got = ::read(fd_, buffer, size);
  if (got < 0) return (errno == EAGAIN || errno == EINTR) ? 0 : -1;
  return static_cast<int>(got);
}

bool SerialPort::Write(const void* data, std::size_t size) {
  if (fd_ < 0) return false;
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::size_t sent = 0;
  while (sent < size) {
    const ssize_t n = ::write(fd_, bytes + sent, size - sent);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        // The output buffer is full, so this waits up to one second for room. The limit starts
        // anew at each stall, so a long write may take more in total.
        pollfd p{fd_, POLLOUT, 0};
        if (::poll(&p, 1, 1000) <= 0) return false;
        continue;
      }
      return false;
    }
    sent += static_cast<std::size_t>(n);
  }
  return true;
}
