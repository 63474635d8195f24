// The tablet of the system's own tablet driver: the pen and puck events of
// the layout view arrive as packets (position in inches, button bits); no
// port is opened and no bounds are set up.
#pragma once

#include "devices/Digitizer.h"

class WinTabDigitizer : public DIGITIZER {
 public:
  WinTabDigitizer() { title = "Wintab"; }
  std::string GetName() const override { return title; }
  const char* GetDefaultComParams() const override { return ""; }
  bool OnPacket(const DigitizerPacket& packet) override;
  int GetRecordLength() const override { return 15; }
  bool Open() override;
  void Close() override;
  void SetMode(int newMode) override;
  bool Setup(HWND parent) override;
  bool SkipsBoundsSetup() const override { return true; }
  bool DeliversPackets() const override { return true; }
  bool IsOpen() const { return open_; }

 private:
  bool open_ = false;
};
