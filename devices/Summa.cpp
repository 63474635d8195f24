/*
 * Builds tablet reports out of the bytes waiting in input_ and sends the tablet its setup
 * commands. ReadReports picks the parser by reportForm, the setting Initialize also used to tell
 * the tablet which form to send. Both parsers keep an unfinished report in data_ (the binary one
 * also in status_) between calls, so a report split over two reads is continued. A complete report
 * goes to ApplyReport as a position and a button number.
 */
#include "devices/Summa.h"

#include <cstdio>

#include "core/logs/Trace.h"
#include "devices/DigitizerSetupDialog.h"
#include "services/settings/AppProfile.h"

namespace {
constexpr std::size_t kTextReportLength = 15;
}

void Summa::SetMode(int newMode) {
  mode = newMode;
  static const char* const kCommands[] = {nullptr, "B", "@", "A", "D"};
  // The table is indexed by the mode itself, so the range test also keeps the null entry 0 from
  // being sent. A value outside 1 to 4 is stored without a command.
  if (newMode >= 1 && newMode <= 4) {
    TraceMsg("Setting Dig Mode: %s", DigitizerModeName(newMode));
    SendCommand(kCommands[newMode], 1);
  }
}

void Summa::LoadSettings() {
  DIGITIZER::LoadSettings();
  const std::string section = GetDriverSettingsSection(GetName());
  reportForm = AppGetProfileInt(section.c_str(), "ReportForm", 0);
  cursorType = AppGetProfileInt(section.c_str(), "CursorType", 4);
}

void Summa::SaveSettings() {
  DIGITIZER::SaveSettings();
  const std::string section = GetDriverSettingsSection(GetName());
  AppWriteProfileInt(section.c_str(), "ReportForm", reportForm);
  AppWriteProfileInt(section.c_str(), "CursorType", cursorType);
}

bool Summa::Setup(HWND parent) { return RunDigitizerSetupDialog(*this, parent, "DIGSETUP_SG"); }

void Summa::Initialize() {
  SendInitCommandD();
  SetMode(DRM_POINT);
  SendInitCommandB();
  SendCommand(reportForm == 1 ? "za" : "zb");
}

bool Summa::ReadReports() { return reportForm == 1 ? ReadText() : ReadBinary(); }

bool Summa::ReadBinary() {
  bool moved = false;
  std::size_t used = 0;
  while (used < input_.size()) {
    const unsigned byte = static_cast<unsigned char>(input_[used++]);
    TraceMsg("[read byte: %d]", byte);
    // Bit 7 marks a status byte. It starts a new report even in the middle of another, whose data
    // bytes are dropped, so reading falls back into step after lost bytes.
    if (byte & 0x80) {
      status_ = static_cast<int>(byte);
      data_.clear();
      TraceMsg("Phasing: Q%d  fProx %d  fID %d", static_cast<int>(input_.size() - used),
               (byte & 0x40) ? 1 : 0, (byte & 0x20) ? 1 : 0);
      continue;
    }
    if (status_ < 0) {
      TraceMsg("[Dead byte %d]", byte);
      continue;
    }
    data_.push_back(static_cast<char>(byte));
    if (data_.size() < 4) continue;
    const auto b = [this](int i) { return static_cast<unsigned>(static_cast<unsigned char>(data_[i])); };
    // Seven bits a byte, low byte first: data bytes 0x10, 0x02 give 2 * 128 + 16 = 272 units.
    const float nx = static_cast<float>(((b(1) & 0x7F) * 128 + b(0)) / unitsPerInch);
    const float ny = static_cast<float>(((b(3) & 0x7F) * 128 + b(2)) / unitsPerInch);
    const int newButton = status_ & 7;
    status_ = -1;
    data_.clear();
    // Removing the used bytes first leaves input_ with the unread ones, whose count TraceEvent
    // prints as Q; used restarts at 0 to match.
    input_.erase(0, used);
    used = 0;
    moved = ApplyReport(nx, ny, newButton) || moved;
  }
  input_.clear();
  return moved;
}

bool Summa::ReadText() {
  bool moved = false;
  std::size_t used = 0;
  while (used < input_.size()) {
    const char c = input_[used++];
    // A newline among the first 14 characters means reading began inside a report; as the 15th it
    // is stored and completes the report.
    if (c == '\n' && data_.size() + 1 < kTextReportLength) {
      TraceMsg("Resyncing... (%s) %d", data_.c_str(), static_cast<int>(data_.size()));
      data_.clear();
      continue;
    }
    data_.push_back(c);
    if (data_.size() < kTextReportLength) continue;
    // Characters 0-5 are x, 6-11 are y and 12 is the button digit.
    const float nx = static_cast<float>(FieldInt(data_, 0, 6) / unitsPerInch);
    const float ny = static_cast<float>(FieldInt(data_, 6, 6) / unitsPerInch);
    const int newButton = data_[12] - '0';
    data_.clear();
    input_.erase(0, used);
    used = 0;
    moved = ApplyReport(nx, ny, newButton) || moved;
  }
  input_.clear();
  return moved;
}

void Summa::PointEvent(int newButton) {
  if (mode == DRM_POINT) {
    eventFlags |= kDigPressed;
    eventFlags &= ~kDigReleased;
    return;
  }
  // Here a press is a change to another nonzero button: with button 0, a 2 sets pressed; with
  // button 2, a 2 sets neither flag. So button must still hold the previous value.
  eventFlags &= ~(kDigPressed | kDigReleased);
  if (newButton != 0 && newButton != button) eventFlags |= kDigPressed;
  if (newButton == 0) eventFlags |= kDigReleased;
}

void Summa::TraceEvent(int newButton) {
  char fx[32], fy[32];
  std::snprintf(fx, sizeof fx, "%.3f", x);
  std::snprintf(fy, sizeof fy, "%.3f", y);
  TraceMsg("\r\n%s  %7s,%7s,%d  p%d r%d m%d  Q%d", DigitizerModeName(mode), fx, fy, newButton,
           (eventFlags & kDigPressed) ? 1 : 0, (eventFlags & kDigReleased) ? 1 : 0,
           (eventFlags & kDigMoved) ? 1 : 0, static_cast<int>(input_.size()));
}
