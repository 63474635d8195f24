/*
 * Runs the part of a tablet session that the drivers share, from settings and opening the line to
 * the event flags. Poll appends the waiting bytes to the input buffer and calls the driver's
 * ReadReports, which can cut out records with TakeReport, decode them with FieldNumber and hand
 * them to ApplyReport. The buffer and the pending skip terminator outlive each call, so a report
 * may arrive in pieces over several polls. Open must succeed before commands reach the tablet.
 */
#include "devices/Digitizer.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/AppMessageBox.h"
#include "core/logs/Trace.h"
#include "platform/dialogs/MessageBox.h"
#include "devices/DigitizerSetupDialog.h"
#include "services/settings/AppProfile.h"

namespace {

const char* const kModeNames[] = {"DRM_NONE", "DRM_POINT", "DRM_STREAM", "DRM_SWITCHSTREAM",
                                  "DRM_POLLED"};

// Reads everything the line holds now, without waiting.
void DrainPort(SerialPort& port, std::string& into) {
  char buffer[512];
  for (;;) {
    const int got = port.Read(buffer, sizeof buffer, 0);
    // An error and an empty line end the loop alike; the bytes already appended are kept.
    if (got <= 0) return;
    into.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace

const char* DigitizerModeName(int mode) {
  return mode >= 0 && mode <= DRM_POLLED ? kModeNames[mode] : "DRM_?";
}

std::string GetDriverSettingsSection(const std::string& name) {
  return "Digitizer Drivers\\" + name;
}

DIGITIZER::~DIGITIZER() = default;

// Settings come first because the port name and line parameters are taken from them. Initialize
// runs last, since its commands need an open and configured line. Either failure shows a message
// and returns false with Initialize not run.
bool DIGITIZER::Open() {
  LoadSettings();
  x = y = 0;
  button = 0;
  recordLength = GetRecordLength();
  unitsPerInch = 1000;
  // Clearing the buffer and the pending skip keeps the remains of an earlier session from being
  // read as part of the first new report.
  input_.clear();
  skipTo_ = -1;
  const std::string text = port + comParams;
  SerialMode lineMode;
  std::string error;
  // The parameters are parsed before the port is touched, so a bad parameter string never opens
  // the device.
  if (!ParseSerialMode(comParams, lineMode, error) ||
      !portHandle.Open(SerialDevicePath(port), error)) {
    char message[600];
    std::snprintf(message, sizeof message, "Can't open %s: %s", port.c_str(), error.c_str());
    AppMessageBox(message, nullptr, MB_OK | MB_ICONEXCLAMATION | MB_SYSTEMMODAL);
    return false;
  }
  TraceMsg("Opening Digitizer(%s, %s) - CID = %u", GetName().c_str(), port.c_str(),
           static_cast<unsigned>(portHandle.Handle()));
  TraceMsg("Configuring port to: %s", text.c_str());
  if (lineMode.openedRate != lineMode.rate)
    TraceMsg("Line rate %d opened at %d", lineMode.rate, lineMode.openedRate);
  if (!portHandle.Configure(lineMode, ConfigurePort(), error)) {
    char message[600];
    std::snprintf(message, sizeof message, "Can't open %s: %s", port.c_str(), error.c_str());
    AppMessageBox(message, nullptr, MB_OK | MB_ICONEXCLAMATION | MB_SYSTEMMODAL);
    portHandle.Close();
    return false;
  }
  Initialize();
  return true;
}

void DIGITIZER::Close() {
  TraceMsg("Closing Digitizer");
  portHandle.Close();
}

bool DIGITIZER::Poll() {
  DrainPort(portHandle, input_);
  // In point mode PointEvent sets the pressed flag and no later report clears it, so it is dropped
  // here. A press thus lasts until the next poll.
  if (mode == DRM_POINT) eventFlags &= ~(kDigPressed | kDigReleased);
  // A new report is requested only while less than a whole record is waiting, so requests do not
  // pile up behind unread data.
  if (mode == DRM_POLLED && static_cast<int>(input_.size()) < recordLength) RequestReport();
  return ReadReports();
}

bool DIGITIZER::Feed(const std::uint8_t* data, std::size_t size) {
  input_.append(reinterpret_cast<const char*>(data), size);
  return ReadReports();
}

// Text containing a zero byte needs an explicit length, since strlen would stop there. With the
// port closed the command is dropped silently.
void DIGITIZER::SendCommand(const char* text, int length) {
  const std::size_t size = length > 0 ? static_cast<std::size_t>(length) : std::strlen(text);
  if (portHandle.IsOpen()) portHandle.Write(text, size);
}

void DIGITIZER::LoadSettings() {
  const std::string section = GetDriverSettingsSection(GetName());
  port = AppGetProfileString(section.c_str(), "Port", GetDefaultPort());
  comParams = AppGetProfileString(section.c_str(), "ComParams", GetDefaultComParams());
  snapAngle = static_cast<float>(
      std::atof(AppGetProfileString(section.c_str(), "SnapAngle", GetDefaultSnapAngle()).c_str()));
  autoSquare = AppGetProfileInt(section.c_str(), "AutoSquare", 1) != 0;
}

void DIGITIZER::SaveSettings() {
  const std::string section = GetDriverSettingsSection(GetName());
  AppWriteProfileString(section.c_str(), "Port", port.c_str());
  AppWriteProfileString(section.c_str(), "ComParams", comParams.c_str());
  char number[32];
  std::snprintf(number, sizeof number, "%.3f", snapAngle);
  AppWriteProfileString(section.c_str(), "SnapAngle", number);
  AppWriteProfileInt(section.c_str(), "AutoSquare", autoSquare ? 1 : 0);
}

bool DIGITIZER::Setup(HWND parent) { return RunDigitizerSetupDialog(*this, parent, "DIGSETUP"); }

void DIGITIZER::PointEvent(int) {
  eventFlags |= kDigPressed;
  eventFlags &= ~kDigReleased;
}

void DIGITIZER::TraceEvent(int newButton) {
  char fx[32], fy[32];
  std::snprintf(fx, sizeof fx, "%.3f", x);
  std::snprintf(fy, sizeof fy, "%.3f", y);
  TraceMsg("%s  Btn %d  [ %s %s ]  pressed %d  released %d  moved %d  cbInQue %d",
           DigitizerModeName(mode), newButton, fx, fy, (eventFlags & kDigPressed) ? 1 : 0,
           (eventFlags & kDigReleased) ? 1 : 0, (eventFlags & kDigMoved) ? 1 : 0,
           static_cast<int>(input_.size()));
}

// The streaming modes derive button events by comparison with the previous report: 0 to 2 is a
// press, 2 to 0 a release, and 2 to 3 a release only. The point modes leave those flags to
// PointEvent, which a driver may override.
bool DIGITIZER::ApplyReport(float nx, float ny, int newButton) {
  if (mode == DRM_STREAM || mode == DRM_POLLED) {
    eventFlags &= ~(kDigPressed | kDigReleased | kDigMoved);
    if (button != 0 && newButton != button) eventFlags |= kDigReleased;
    if (button == 0 && newButton != button) eventFlags |= kDigPressed;
  } else if (mode == DRM_POINT || mode == DRM_SWITCHSTREAM) {
    PointEvent(newButton);
  }
  const bool moved = nx != x && ny != y;
  if (moved) eventFlags |= kDigMoved;
  else eventFlags &= ~kDigMoved;
  // The comparisons above need the old button and position, so these are replaced only afterwards,
  // yet before the trace, which prints the new x and y from the members.
  button = static_cast<std::uint16_t>(newButton);
  x = nx;
  y = ny;
  if (eventFlags & (kDigPressed | kDigReleased | kDigMoved)) TraceEvent(newButton);
  return moved;
}

// Recording the terminator first lets the skip survive a buffer that runs out: everything is
// dropped and the next bytes continue the search. With a carriage return as terminator, "12\rAB"
// leaves "AB" and ends the skip.
bool DIGITIZER::SkipTo(char terminator, const char* traceEach) {
  // Stored as an unsigned value so that a terminator above 127 does not turn negative and look
  // like no skip at all.
  skipTo_ = static_cast<unsigned char>(terminator);
  const std::size_t at = input_.find(terminator);
  const std::size_t dropped = at == std::string::npos ? input_.size() : at + 1;
  if (traceEach)
    for (std::size_t i = 0; i < dropped; ++i) TraceMsg("%s", traceEach);
  input_.erase(0, dropped);
  if (at == std::string::npos) return false;
  skipTo_ = -1;
  return true;
}

// For length 5 and a carriage return, the input "2\r1234\r" first yields "2\r123", which ends
// wrongly. The skip drops "2\r" and the next round takes "1234\r". If the skip finds no
// terminator, the check at the top of the loop returns false.
bool DIGITIZER::TakeReport(std::size_t length, char terminator, std::string& report) {
  for (;;) {
    if (skipTo_ >= 0 && !SkipTo(static_cast<char>(skipTo_))) return false;
    if (input_.size() < length) {
      TraceMsg(".");
      return false;
    }
    report = input_.substr(0, length);
    if (report[length - 1] == terminator) {
      input_.erase(0, length);
      return true;
    }
    TraceMsg("Resync(%s)...", report.c_str());
    SkipTo(terminator);
  }
}

// The fraction is cut off toward zero, so "12.7" gives 12.
long DIGITIZER::FieldInt(const std::string& report, std::size_t offset, std::size_t width) {
  return static_cast<long>(FieldNumber(report, offset, width));
}

double DIGITIZER::FieldNumber(const std::string& report, std::size_t offset, std::size_t width) {
  if (offset >= report.size()) return 0;
  std::string field = report.substr(offset, width);
  // Other characters become blanks, which strtod skips in front of a number and stops at behind
  // it: "A1.250B" gives 1.25. An exponent letter is blanked too, so "1e5" reads as 1.
  for (char& c : field)
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '+') c = ' ';
  return std::strtod(field.c_str(), nullptr);
}
