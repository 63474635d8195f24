// USB devices through libusb-1.0: the interfaces present on the buses and a
// byte channel to one of them. A printer-class interface the kernel's usblp
// driver holds is reached through its device file (/dev/usb/lpN); any other
// through the interface's bulk endpoints.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct UsbInterfaceInfo {
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  std::uint8_t bus = 0;
  std::uint8_t address = 0;
  std::uint8_t interfaceNumber = 0;
  std::uint8_t portNumber = 0;  // the hub port the device is plugged into
  bool printerClass = false;
  // "/dev/usb/lpN" when usblp holds the interface, else "usb:BUS:ADDRESS:INTERFACE".
  std::string path;
};

// The interfaces of the present devices, printer-class ones only when asked,
// at most maxCount of them, in bus order. An unusable libusb gives none.
std::vector<UsbInterfaceInfo> ListUsbInterfaces(bool printerClassOnly, std::size_t maxCount);

// Replaces the bus listing (null: the real buses again), for the tests.
void SetUsbInterfaceListForTest(std::function<std::vector<UsbInterfaceInfo>()> list);

// A byte channel to one interface. A path that begins with "/" is a device
// file; "usb:BUS:ADDRESS:INTERFACE" is opened through libusb.
class UsbChannel {
 public:
  UsbChannel() = default;
  ~UsbChannel();
  UsbChannel(const UsbChannel&) = delete;
  UsbChannel& operator=(const UsbChannel&) = delete;

  // Opens for reading and writing, or for writing only. On failure error holds
  // the system's text, with the group a user needs when access was refused.
  bool Open(const std::string& path, bool writeOnly, std::string& error);
  void Close();
  bool IsOpen() const;

  // Answer the bytes transferred, -1 with error set on a failure. A read
  // waits at most timeoutMs for bytes and answers 0 when none came.
  int Write(const void* data, std::size_t size, std::string& error);
  int Read(void* buffer, std::size_t size, int timeoutMs, std::string& error);

 private:
  int fd_ = -1;
  void* handle_ = nullptr;  // libusb_device_handle
  int interface_ = -1;
  unsigned char outEndpoint_ = 0;
  unsigned char inEndpoint_ = 0;
};
