// A cutter port on the vendor's USB printer-class interface: the first of
// the vendor's interfaces that opens is the port, and the cutter's answer to
// the identification request names the machine.
#pragma once

#include <memory>
#include <string>

#include "devices/UsbIF.h"
#include "devices/VPort.h"

class CUsbIFPort : public CVPort {
 public:
  ~CUsbIFPort() override;

  std::string GetName() const override { return name_; }
  std::string GetPortType() const override { return "USB:"; }
  bool IsOpen() const override { return device_ != nullptr; }
  bool Open(std::string& error) override;
  void Close() override;
  int SendBytes(const void* data, int count, std::string* error) override;
  int ReceiveBytes(void* buffer, int size, std::string* error) override;
  // The answer to the identification request, up to ';' within 10 s.
  std::string GetStatus();

  const std::string& GetMachineDescription() const { return machine_; }

 protected:
  CUsbIFPort(const char* className, const char* name, const char* vendorId);

 private:
  const char* className_;
  std::string name_;
  CUsbIF usb_;
  std::unique_ptr<UsbChannel> device_;
  std::string machine_;
};
