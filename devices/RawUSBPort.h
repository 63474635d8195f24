// A cutter port on the first USB interface of the vendor, written to only.
#pragma once

#include <string>

#include "devices/USBRawDevice.h"
#include "devices/VPort.h"

class CRawUSBPort : public CVPort {
 public:
  ~CRawUSBPort() override;

  std::string GetName() const override { return name_; }
  std::string GetPortType() const override { return "USB:"; }
  bool IsOpen() const override { return device_.IsOpen(); }
  bool Open(std::string& error) override;
  void Close() override;
  int SendBytes(const void* data, int count, std::string* error) override;
  int ReceiveBytes(void* buffer, int size, std::string* error) override;

 protected:
  CRawUSBPort(const char* className, const char* name, const char* vendorId);

 private:
  const char* className_;
  std::string name_;
  const char* vendorId_;
  CUSBRawDevice device_;
};
