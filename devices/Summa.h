// The Summagraphics tablet: binary reports of a status byte and four data
// bytes, or 15-byte text reports; a 4- or 16-button cursor.
#pragma once

#include "devices/Digitizer.h"

class Summa : public DIGITIZER {
 public:
  std::string GetName() const override { return "Summagraphics"; }
  const char* GetDefaultComParams() const override { return "9800,0,8,1"; }
  int GetRecordLength() const override { return 5; }
  void SetMode(int newMode) override;
  void SaveSettings() override;
  bool Setup(HWND parent) override;
  void LoadSettings() override;
  void Initialize() override;
  void RequestReport() override { SendCommand("P"); }
  void SendInitCommandA() override { SendCommand("", 1); }
  void SendInitCommandB() override { SendCommand("F"); }
  void SendInitCommandC() override { SendCommand("c"); }
  void SendSpareCommand() override { SendCommand("S"); }
  void SendInitCommandD() override { SendCommand("j"); }

 protected:
  bool ReadReports() override;
  void PointEvent(int newButton) override;
  void TraceEvent(int newButton) override;

 private:
  bool ReadBinary();
  bool ReadText();
  int status_ = -1;  // the status byte of the binary report being read
  std::string data_;  // its data bytes, or the text report being read
};
