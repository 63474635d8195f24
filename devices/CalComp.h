// The CalComp tablet: 20-byte text reports of x and y in inches and the
// button, ended by a carriage return; commands framed by ".%" and "\r".
#pragma once

#include "devices/Digitizer.h"

class CalComp : public DIGITIZER {
 public:
  std::string GetName() const override { return "CalComp"; }
  int GetRecordLength() const override { return 20; }
  void SetMode(int newMode) override;
  void Initialize() override;
  void RequestReport() override { SendCommand("P"); }
  void SendInitCommandA() override { SendCommand("VR"); }
  void SendInitCommandC() override { SendCommand("JLL"); }
  void SendSpareCommand() override { SendCommand("W10"); }
  void SendInitCommandD() override { SendCommand("JR1000,3"); }
  void SendCommand(const char* text, int length = 0) override;

 protected:
  bool ReadReports() override;
  void PointEvent(int newButton) override;
  void TraceEvent(int newButton) override;
};
