#include "devices/RawUSBPort.h"

#include "core/logs/LogTab.h"

CRawUSBPort::CRawUSBPort(const char* className, const char* name, const char* vendorId)
    : className_(className), name_(name), vendorId_(vendorId) {
  LogTabPrintf("%s::%s()\r\n", className_, className_);
}

CRawUSBPort::~CRawUSBPort() {
  LogTabPrintf("%s::~%s()\r\n", className_, className_);
  Close();
}

bool CRawUSBPort::Open(std::string& error) {
  LogTabPrintf("%s::Open()\r\n", className_);
  std::string openError;
  if (device_.Open(vendorId_, openError)) return true;
  error = "No " + name_ + " USB device could be found";
  if (!openError.empty()) error += " (" + openError + ")";
  return false;
}

void CRawUSBPort::Close() {
  LogTabPrintf("%s::Close()\r\n", className_);
  device_.Close();
}

int CRawUSBPort::SendBytes(const void* data, int count, std::string* error) {
  if (!device_.IsOpen()) {
    if (error) *error = "USBRaw port not open!";
    return 0;
  }
  std::string failure;
  const int written = device_.Channel()->Write(data, static_cast<std::size_t>(count), failure);
  if (written < 0) LogTabPrintf("WriteFile error: %s\r\n", failure.c_str());
  LogTabPrintf("%s::SendBytes(%d bytes written)\r\n", className_, written < 0 ? 0 : written);
  return written < 0 ? 0 : written;
}

int CRawUSBPort::ReceiveBytes(void*, int, std::string* error) {
  // The device is opened for writing only: there is nothing to read.
  if (error) *error = "USBRaw port not open!";
  return 0;
}
