// The Mimaki cutter on USB: the first interface of vendor 0a50, written to.
#pragma once

#include "devices/RawUSBPort.h"

class CMimakiUSBPort : public CRawUSBPort {
 public:
  CMimakiUSBPort() : CRawUSBPort("CMimakiUSBPort", "Mimaki", "0a50") {}
  ~CMimakiUSBPort() override;
};
