// The Summagraphics cutter on USB, port n: the kernel's printer device
// /dev/usb/lp(n-1), with an output and an input channel of its own. Sends go
// in pieces of at most 256 bytes with a 20 ms pause after each, which the
// cutter's USB buffer needs.
#pragma once

#include <memory>
#include <string>

#include "devices/VPort.h"
#include "platform/system/UsbDevices.h"

class CSummaUSBPort : public CVPort {
 public:
  // devicePath empty: the printer device of the port index.
  explicit CSummaUSBPort(int portIndex, std::string devicePath = {});
  ~CSummaUSBPort() override;

  std::string GetName() const override;
  std::string GetPortType() const override { return "USB:"; }
  // True once the device was found.
  bool IsOpen() const override { return found_; }
  bool Open(std::string& error) override;
  // Opens both channels as well.
  bool Connect(std::string& error) override;
  void Close() override;
  int SendBytes(const void* data, int count, std::string* error) override;
  int ReceiveBytes(void* buffer, int size, std::string* error) override;

 private:
  int portIndex_;
  std::string devicePath_;
  bool found_ = false;
  std::unique_ptr<UsbChannel> output_;
  std::unique_ptr<UsbChannel> input_;
};
