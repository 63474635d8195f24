// The first USB interface of a vendor, of any class, opened for writing.
#pragma once

#include <memory>
#include <string>

#include "platform/system/UsbDevices.h"

class CUSBRawDevice {
 public:
  // Finds and opens the vendor's interface ("0a50"); false when none opened,
  // with the system's reason in error when one was found.
  bool Open(const char* vendorId, std::string& error);
  void Close() { channel_.reset(); }
  bool IsOpen() const { return channel_ != nullptr; }
  UsbChannel* Channel() const { return channel_.get(); }
  const std::string& GetPath() const { return path_; }

 private:
  std::unique_ptr<UsbChannel> channel_;
  std::string path_;
};
