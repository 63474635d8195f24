// The GCC cutter on USB: the vendor's printer-class interface (vendor 0f0b).
#pragma once

#include "devices/UsbIFPort.h"

class CGCCUSBPort : public CUsbIFPort {
 public:
  CGCCUSBPort() : CUsbIFPort("CGCCUSBPort", "GCC", "0f0b") {}
  ~CGCCUSBPort() override;
};
