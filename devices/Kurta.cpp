#include "devices/Kurta.h"

#include <cstdio>

#include "core/logs/Trace.h"
#include "devices/DigitizerSetupDialog.h"

void Kurta::SetMode(int newMode) {
  mode = newMode;
  static const char* const kCommands[] = {nullptr, "B", "@", "A", "2"};
  if (newMode >= 1 && newMode <= 4) {
    TraceMsg("Setting Dig Mode: %s", DigitizerModeName(newMode));
    SendCommand(kCommands[newMode], 1);
  }
}

bool Kurta::Setup(HWND parent) { return RunDigitizerSetupDialog(*this, parent, "DIGSETUP_KT"); }

void Kurta::Initialize() {
  SendInitCommandA();
  SendInitCommandC();
  SendInitCommandB();
  SendInitCommandD();
  SetMode(DRM_POINT);
}

bool Kurta::ReadReports() {
  bool moved = false;
  for (;;) {
    if (skipTo_ >= 0 && !SkipTo(static_cast<char>(skipTo_), "*")) return moved;
    if (input_.size() < 12) {
      TraceMsg("-");
      return moved;
    }
    const std::string report = input_.substr(0, 12);
    if (report[11] != '\r') {
      SkipTo('\n', "*");
      continue;
    }
    input_.erase(0, 12);
    const unsigned bits = static_cast<unsigned char>(report[0]);
    int newButton = 0;
    if (bits & 0x8) newButton = 4;
    else if (bits & 0x4) newButton = 3;
    else if (bits & 0x2) newButton = 2;
    else if (bits & 0x1) newButton = 1;
    const float nx = static_cast<float>(FieldInt(report, 1, 5) / unitsPerInch);
    const float ny = static_cast<float>(FieldInt(report, 6, 5) / unitsPerInch);
    moved = ApplyReport(nx, ny, newButton) || moved;
  }
}

void Kurta::TraceEvent(int newButton) {
  char fx[32], fy[32];
  std::snprintf(fx, sizeof fx, "%.3f", x);
  std::snprintf(fy, sizeof fy, "%.3f", y);
  TraceMsg("\r\n%s  [%d]  [ %7s %7s ]  p%d r%d m%d  Que %d", DigitizerModeName(mode), newButton, fx,
           fy, (eventFlags & kDigPressed) ? 1 : 0, (eventFlags & kDigReleased) ? 1 : 0,
           (eventFlags & kDigMoved) ? 1 : 0, static_cast<int>(input_.size()));
}
