// The USB printer-class interfaces of one vendor: found on the buses,
// recorded in 32 slots (slot i is the i-th printer-class interface, filled
// only when it is the vendor's) and opened as byte channels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/system/UsbDevices.h"

class CUsbIF {
 public:
  static constexpr int kSlots = 32;

  CUsbIF();
  virtual ~CUsbIF();

  // The vendor id as four hexadecimal digits ("0f0b").
  void SetVendor(const char* vendorId);
  // "vid_" and the vendor id, for the traces.
  virtual void BuildVendorText();
  // Examines at most 32 printer-class interfaces; answers how many.
  int Enumerate();
  // Opens slot index for reading and writing; null for a slot of another
  // vendor or a device that did not open (error says why).
  std::unique_ptr<UsbChannel> OpenDevice(int index, std::string& error) const;

  const std::string& GetVendorText() const { return vendorText_; }
  const std::string& GetDevicePath(int index) const { return paths_[index]; }
  std::uint8_t GetPortNumber(int index) const { return portNumbers_[index]; }
  int GetInterfaceCount() const { return interfaceCount_; }

 private:
  char vendorId_[5] = "0f0b";
  std::string vendorText_;
  std::string paths_[kSlots];
  char vendorIds_[kSlots][20] = {};
  std::uint8_t portNumbers_[kSlots] = {};
  int interfaceCount_ = 0;
};
