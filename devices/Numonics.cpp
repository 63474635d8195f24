#include "devices/Numonics.h"

#include "core/logs/Trace.h"
#include "platform/dialogs/MessageBox.h"

void Numonics::SetMode(int newMode) {
  mode = newMode;
  if (newMode == DRM_POINT) SendCommand(":PT");
}

void Numonics::Initialize() {
  TraceMsg("Numonics init start");
  SendInitCommandA();
  SendInitCommandC();
  SetMode(DRM_POINT);
  SendInitCommandB();
  SendInitCommandD();
  TraceMsg("Numonics init done");
}

// A report: x in bytes 0 to 6, y in bytes 7 to 11 (thousandths of an inch),
// the button code in bytes 12 and 13, a carriage return at byte 14.
bool Numonics::ReadReports() {
  bool moved = false;
  std::string report;
  while (TakeReport(15, '\r', report)) {
    const float nx = static_cast<float>(FieldNumber(report, 0, 7) / 1000.0);
    const float ny = static_cast<float>(FieldNumber(report, 7, 5) / 1000.0);
    const long half = FieldInt(report, 12, 2) / 2;
    const int newButton = static_cast<int>(half == 4 ? 4 : half + 1);
    moved = ApplyReport(nx, ny, newButton) || moved;
    if (eventFlags & kDigPressed) MessageBeep(0);
  }
  return moved;
}
