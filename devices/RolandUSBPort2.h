// The Roland cutter on USB: the first interface of vendor 0b75, written to.
#pragma once

#include "devices/RawUSBPort.h"

class CRolandUSBPort2 : public CRawUSBPort {
 public:
  CRolandUSBPort2() : CRawUSBPort("CRolandUSBPort2", "Roland", "0b75") {}
  ~CRolandUSBPort2() override;
};
