// The Kurta IS/ONE tablet: 12-byte reports of the button bits, x and y,
// ended by a carriage return.
#pragma once

#include "devices/Digitizer.h"

class Kurta : public DIGITIZER {
 public:
  std::string GetName() const override { return "Kurta IS/ONE"; }
  const char* GetDefaultComParams() const override { return "9800,0,7,2"; }
  int GetRecordLength() const override { return 12; }
  void SetMode(int newMode) override;
  bool Setup(HWND parent) override;
  void Initialize() override;
  void RequestReport() override { SendCommand("P"); }
  void SendInitCommandA() override { SendCommand("5B"); }

 protected:
  bool ReadReports() override;
  void TraceEvent(int newButton) override;
};
