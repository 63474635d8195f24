/*
 * Turns 20-character reports into positions and button events and frames the outgoing commands,
 * leaving buffering, resynchronising and event flags to the base class.
 */
#include "devices/CalComp.h"

#include <cstdio>
#include <cstring>

#include "core/logs/Trace.h"
#include "platform/dialogs/MessageBox.h"

void CalComp::SetMode(int newMode) {
  mode = newMode;
  if (newMode == DRM_POINT) SendCommand("P");
}

// The qualified base calls do the writing; an unqualified call would recurse. A length of 0 passes
// through, and the base then measures the text.
void CalComp::SendCommand(const char* text, int length) {
  DIGITIZER::SendCommand(".%", 2);
  DIGITIZER::SendCommand(text, length);
  DIGITIZER::SendCommand("\r", 1);
}

void CalComp::Initialize() {
  SendInitCommandA();
  SendInitCommandC();
  SetMode(DRM_POINT);
  SendInitCommandB();
  SendInitCommandD();
  SendCommand("A1");
  SendCommand("D1");
}

bool CalComp::ReadReports() {
  bool moved = false;
  std::string report;
  while (TakeReport(20, '\r', report)) {
    // Columns 0 to 7 hold x, 8 to 17 y, 18 the button digit and 19 the carriage return.
    const float nx = static_cast<float>(FieldNumber(report, 0, 8));
    const float ny = static_cast<float>(FieldNumber(report, 8, 10));
    // ApplyReport stands left of the "or" so that it runs for every report, even after one has
    // already moved.
    moved = ApplyReport(nx, ny, report[18] - '0') || moved;
  }
  return moved;
}

void CalComp::PointEvent(int newButton) {
  DIGITIZER::PointEvent(newButton);
  if (mode == DRM_POINT) MessageBeep(0);
}

void CalComp::TraceEvent(int newButton) {
  char fx[32], fy[32];
  std::snprintf(fx, sizeof fx, "%.3f", x);
  std::snprintf(fy, sizeof fy, "%.3f", y);
  TraceMsg("%s  Btn %d  [ %s %s ]  p%d r%d m%d  cbInQue %d", DigitizerModeName(mode), newButton, fx,
           fy, (eventFlags & kDigPressed) ? 1 : 0, (eventFlags & kDigReleased) ? 1 : 0,
           (eventFlags & kDigMoved) ? 1 : 0, static_cast<int>(input_.size()));
}
