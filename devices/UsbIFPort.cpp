/*
 * Finds the vendor's cutter through CUsbIF, asks it to identify itself and then carries bytes over
 * the one channel in device_. Open tries the slots in order and keeps the first channel that
 * opens; IsOpen, SendBytes and ReceiveBytes all go by that pointer. Transfer errors are logged and
 * answered as 0 bytes. GetStatus repeats the identification request through the base class's
 * QueryResponse.
 */
#include "devices/UsbIFPort.h"

#include <chrono>
#include <thread>

#include "core/logs/LogTab.h"

namespace {

// ESC . R 4 : CR LF
constexpr unsigned char kIdentify[] = {0x1B, 0x2E, 0x52, 0x34, 0x3A, 0x0D, 0x0A};
constexpr int kReadWaitMs = 200;

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The third field of the answer, split at no more than three commas (the
// last field when there are fewer), without blanks at its ends.
std::string MachineOf(const std::string& answer) {
  // "A,B, C1 ,D" gives "C1", "A,B" gives "B", and an empty answer gives an empty name.
  std::string rest = answer;
  std::string field;
  for (int fields = 0; fields < 3; ++fields) {
    const auto comma = rest.find(',');
    field = rest.substr(0, comma);
    if (comma == std::string::npos) break;
    rest = rest.substr(comma + 1);
  }
  return Trim(field);
}

}  // namespace

CUsbIFPort::CUsbIFPort(const char* className, const char* name, const char* vendorId)
    : className_(className), name_(name) {
  // className_ keeps the pointer, not a copy, and the destructor still logs it, so the text must
  // outlive the port.
  usb_.SetVendor(vendorId);
  LogTabPrintf("%s::%s()\r\n", className_, className_);
}

CUsbIFPort::~CUsbIFPort() {
  LogTabPrintf("%s::~%s()\r\n", className_, className_);
  Close();
}

bool CUsbIFPort::Open(std::string& error) {
  LogTabPrintf("%s::Open()\r\n", className_);
  device_.reset();
  const int count = usb_.Enumerate();
  std::string openError;
  // The count covers other vendors' interfaces too; OpenDevice answers null for those and the loop
  // moves on.
  for (int i = 0; i < count && !device_; ++i) device_ = usb_.OpenDevice(i, openError);
  if (device_) {
    std::string ignored;
    // Identification is optional: if the cutter does not answer, machine_ becomes empty and the
    // port still opens.
    device_->Write(kIdentify, sizeof kIdentify, ignored);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    char answer[256];
    const int got = device_->Read(answer, sizeof answer, kReadWaitMs, ignored);
    // A failed read gives a negative count, which must not become a string length.
    machine_ = MachineOf(std::string(answer, got > 0 ? static_cast<std::size_t>(got) : 0));
    if (name_ == "GCC") LogTabPrintf("  GCC machine detected: %s", machine_.c_str());
    LogTabPrintf("  Open(): Found: %s", machine_.c_str());
    return true;
  }
  LogTabPrintf("%s::Open(): no device found\r\n", className_);
  error = "No " + name_ + " USB device could be found";
  if (!openError.empty()) error += " (" + openError + ")";
  Close();
  return false;
}

void CUsbIFPort::Close() {
  LogTabPrintf("%s::Close()\r\n", className_);
  device_.reset();
}

int CUsbIFPort::SendBytes(const void* data, int count, std::string* error) {
  if (!device_) return NotOpen("Output channel not open", error);
  // The data need not end in a zero byte, so count limits what is printed.
  LogTabPrintf("%s::SendBytes(%.*s)\r\n", className_, count, static_cast<const char*>(data));
  std::string failure;
  const int written = device_->Write(data, static_cast<std::size_t>(count), failure);
  // A failure text can come with a count of bytes already written, so both are tested.
  if (written < 0 || !failure.empty()) LogTabPrintf("WriteFile error: %s\r\n", failure.c_str());
  LogTabPrintf("%s::SendBytes(%d bytes written)\r\n", className_, written < 0 ? 0 : written);
  return written < 0 ? 0 : written;
}

int CUsbIFPort::ReceiveBytes(void* buffer, int size, std::string* error) {
  if (!device_) return NotOpen("Input channel not open", error);
  std::string failure;
  const int got = device_->Read(buffer, static_cast<std::size_t>(size), kReadWaitMs, failure);
  if (got < 0) LogTabPrintf("ReadFile error: %s\r\n", failure.c_str());
  LogTabPrintf("%s::ReceiveBytes(%d bytes)\r\n", className_, got < 0 ? 0 : got);
  return got < 0 ? 0 : got;
}

std::string CUsbIFPort::GetStatus() {
  const std::string query(reinterpret_cast<const char*>(kIdentify), sizeof kIdentify);
  // The request holds no backslash, so QueryResponse sends it unchanged. A read that brings
  // nothing ends the wait before the 10 seconds are up.
  const std::string response = QueryResponse(query, ';', 10000);
  LogTabPrintf("GetStatus(%s): %s\r\n", query.c_str(), response.c_str());
  return response;
}
