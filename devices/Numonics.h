// The Numonics tablet: 15-byte text reports of x and y in thousandths of an
// inch and the button code, ended by a carriage return.
#pragma once

#include "devices/Digitizer.h"

class Numonics : public DIGITIZER {
 public:
  std::string GetName() const override { return "Numonics"; }
  int GetRecordLength() const override { return 15; }
  void SetMode(int newMode) override;
  void Initialize() override;
  void SendInitCommandA() override { SendCommand(":EN :PB1 :NF"); }

 protected:
  bool ReadReports() override;
};
