// The HIPAD Plus 9000 Series tablet: 15-byte text reports of x, y and the
// button, ended by a line feed; stream mode.
#pragma once

#include "devices/Digitizer.h"

class HIPAD : public DIGITIZER {
 public:
  std::string GetName() const override { return "HIPAD Plus 9000 Series"; }
  const char* GetDefaultComParams() const override { return "9800,N,8,1"; }
  int GetRecordLength() const override { return 15; }
  void SetMode(int newMode) override;
  void Initialize() override;
  void SendInitCommandA() override;
  void SendInitCommandB() override { SendCommand("w", 1); }
  void SendInitCommandC() override { SendCommand(")", 1); }
  void SendSpareCommand() override { SendCommand("020", 3); }
  void SendInitCommandD() override { SendCommand("d", 1); }

 protected:
  bool ReadReports() override;
};
