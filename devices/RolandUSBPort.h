// The Roland cutter on USB: the vendor's printer-class interface (vendor 0b75).
#pragma once

#include "devices/UsbIFPort.h"

class CRolandUSBPort : public CUsbIFPort {
 public:
  CRolandUSBPort() : CUsbIFPort("CRolandUSBPort", "Roland", "0b75") {}
  ~CRolandUSBPort() override;
};
