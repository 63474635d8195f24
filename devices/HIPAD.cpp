#include "devices/HIPAD.h"

#include "core/logs/Trace.h"

void HIPAD::SetMode(int newMode) {
  mode = newMode;
  static const char* const kCommands[] = {nullptr, "P", ";", "<", "T"};
  if (newMode >= 1 && newMode <= 4) {
    TraceMsg("Setting Dig Mode: %s", DigitizerModeName(newMode));
    SendCommand(kCommands[newMode], 1);
  }
}

void HIPAD::SendInitCommandA() {
  SendCommand(".", 1);
  SendCommand("3", 1);
  SendCommand(".", 1);
  SendCommand("2H", 2);
  SendCommand("mA", 2);
}

void HIPAD::Initialize() {
  SendInitCommandA();
  SendInitCommandC();
  SetMode(DRM_STREAM);
  SendInitCommandB();
  SendInitCommandD();
}

bool HIPAD::ReadReports() {
  TraceMsg("HIPAD: GetState()");
  bool moved = false;
  std::string report;
  while (TakeReport(15, '\n', report)) {
    const float nx = static_cast<float>(FieldInt(report, 0, 6) / unitsPerInch);
    const float ny = static_cast<float>(FieldInt(report, 6, 6) / unitsPerInch);
    moved = ApplyReport(nx, ny, report[12] - '0') || moved;
  }
  return moved;
}

