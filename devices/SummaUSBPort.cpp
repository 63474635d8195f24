/*
 * Talks to the cutter through a device file opened twice, once for writing and once for reading.
 * Open merely checks that the path exists; Connect calls it when needed and then creates both
 * channels, without which SendBytes and ReceiveBytes answer through NotOpen. Once the channels
 * exist, a failed transfer goes to the log and shows to the caller as a short or zero count, not
 * in error.
 */
#include "devices/SummaUSBPort.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "core/logs/LogTab.h"

namespace {
constexpr int kPieceBytes = 256;
constexpr int kPiecePauseMs = 20;
constexpr int kReadWaitMs = 200;
}  // namespace

CSummaUSBPort::CSummaUSBPort(int portIndex, std::string devicePath)
    : portIndex_(portIndex), devicePath_(std::move(devicePath)) {
  // Port 1 is lp0 and port 3 is lp2; an index of 0 or less also falls back to lp0.
  if (devicePath_.empty()) devicePath_ = "/dev/usb/lp" + std::to_string(portIndex_ > 0 ? portIndex_ - 1 : 0);
  LogTabPrintf("CSummaUSBPort::CSummaUSBPort()\r\n");
}

CSummaUSBPort::~CSummaUSBPort() {
  LogTabPrintf("CSummaUSBPort::~CSummaUSBPort()\r\n");
  Close();
}

std::string CSummaUSBPort::GetName() const { return "Summa:Port" + std::to_string(portIndex_); }

bool CSummaUSBPort::Open(std::string& error) {
  LogTabPrintf("CSummaUSBPort::Open()\r\n");
  std::error_code ec;
  // With the error code passed, a path that cannot be examined counts as not found instead of
  // throwing.
  found_ = std::filesystem::exists(devicePath_, ec);
  if (!found_) {
    error = "Summa USB Port: " + devicePath_ + " not found";
    return false;
  }
  output_.reset();
  input_.reset();
  return true;
}

bool CSummaUSBPort::Connect(std::string& error) {
  if (!IsOpen() && !Open(error)) return false;
  std::string reason;
  output_ = std::make_unique<UsbChannel>();
  if (!output_->Open(devicePath_, true, reason)) {
    output_.reset();
    error = "Summa USB Port: Unable to open output channel (" + reason + ")";
    return false;
  }
  input_ = std::make_unique<UsbChannel>();
  if (!input_->Open(devicePath_, false, reason)) {
    // Both channels go together, so a failed Connect does not leave the port able to send but not
    // to receive.
    output_.reset();
    input_.reset();
    error = "Summa USB Port: Unable to open input channel (" + reason + ")";
    return false;
  }
  return true;
}

void CSummaUSBPort::Close() {
  LogTabPrintf("CSummaUSBPort::Close()\r\n");
  output_.reset();
  input_.reset();
}

int CSummaUSBPort::SendBytes(const void* data, int count, std::string* error) {
  if (!output_) return NotOpen("Output channel not open", error);
  const auto* bytes = static_cast<const char*>(data);
  int total = 0;
  while (total < count) {
    // 600 bytes go as 256, 256 and 88. After a short write the next piece starts at the first byte
    // not yet written.
    const int piece = std::min(kPieceBytes, count - total);
    std::string failure;
    const int written = output_->Write(bytes + total, static_cast<std::size_t>(piece), failure);
    std::this_thread::sleep_for(std::chrono::milliseconds(kPiecePauseMs));
    LogTabDebugPrintf("[@Summa] CSummaUSBPort::SendBytes(%d) : %d bytes written", count,
                      written < 0 ? 0 : written);
    // Zero must end the loop as well as an error, since total would not advance.
    if (written <= 0) {
      if (written < 0) LogTabPrintf("CSummaUSBPort - WriteFile error: %s\r\n", failure.c_str());
      break;
    }
    total += written;
  }
  return total;
}

int CSummaUSBPort::ReceiveBytes(void* buffer, int size, std::string* error) {
  if (!input_) return NotOpen("Input channel not open", error);
  std::string failure;
  const int got = input_->Read(buffer, static_cast<std::size_t>(size), kReadWaitMs, failure);
  if (got < 0) LogTabPrintf("CSummaUSBPort - ReadFile error: %s\r\n", failure.c_str());
  return got < 0 ? 0 : got;
}
