// The digitizer tablet driver: opens a tablet, puts it into a report mode and
// turns its reports into a position in inches, a button number and the
// pressed, released and moved events. The serial drivers read their reports
// from a serial line; received bytes wait in an input buffer until a whole
// report is there, so that a poll never waits for the tablet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/system/SerialPort.h"
#include "platform/windows/WinTypes.h"

constexpr unsigned kDigPressed = 0x1;
constexpr unsigned kDigReleased = 0x2;
constexpr unsigned kDigMoved = 0x4;

// Report modes.
enum DigitizerMode { DRM_NONE = 0, DRM_POINT = 1, DRM_STREAM = 2, DRM_SWITCHSTREAM = 3, DRM_POLLED = 4 };
const char* DigitizerModeName(int mode);

// One pen or puck event of a tablet driver that delivers packets: the
// position in inches and the button bits.
struct DigitizerPacket {
  double x = 0;
  double y = 0;
  unsigned buttons = 0;
};

// "Digitizer Drivers\" + name: the profile section of a driver's settings.
std::string GetDriverSettingsSection(const std::string& name);

class DIGITIZER {
 public:
  DIGITIZER() = default;
  virtual ~DIGITIZER();
  DIGITIZER(const DIGITIZER&) = delete;
  DIGITIZER& operator=(const DIGITIZER&) = delete;

  std::string title;
  std::string port;       // a port name ("COM1:") or a device path
  std::string comParams;  // "9800,0,8,1": rate, parity, data bits, stop bits
  SerialPort portHandle;
  float x = 0, y = 0;
  std::uint16_t button = 0;
  int recordLength = 0;
  int cursorType = 0;
  int reportForm = 0;
  bool autoSquare = false;
  float snapAngle = 0;
  float unitsPerInch = 1000;
  unsigned eventFlags = 0;
  int mode = DRM_NONE;

  virtual std::string GetName() const { return "Generic Driver"; }
  virtual const char* GetDefaultPort() const { return "COM1:"; }
  virtual const char* GetDefaultComParams() const { return "9800,O,7,1"; }
  virtual const char* GetDefaultSnapAngle() const { return "5"; }
  // A packet of a packet-driven driver: true when it pressed a button.
  virtual bool OnPacket(const DigitizerPacket&) { return false; }
  virtual int GetRecordLength() const { return 0; }
  virtual bool Open();
  virtual void Close();
  // Whether the line uses RTS/CTS flow control (XON/XOFF is always off).
  virtual bool ConfigurePort() { return true; }
  // Reads what the tablet sent and answers the moved flag.
  virtual bool Poll();
  virtual void SetMode(int newMode) { mode = newMode; }
  virtual void SaveSettings();
  // The set-up dialog; true when it was accepted.
  virtual bool Setup(HWND parent);
  virtual void LoadSettings();
  virtual void Initialize() {}
  virtual void RequestReport() {}
  virtual void SendInitCommandA() {}
  virtual void SendInitCommandB() {}
  virtual void SendInitCommandC() {}
  virtual void SendSpareCommand() {}
  virtual void SendInitCommandD() {}
  virtual bool SkipsBoundsSetup() const { return false; }
  virtual bool DeliversPackets() const { return false; }
  // Writes the text (its own length when length is 0) to the port.
  virtual void SendCommand(const char* text, int length = 0);

  // Hands received bytes to the report reader (what Poll does with the
  // bytes of the line); answers the moved flags of the reports read.
  bool Feed(const std::uint8_t* data, std::size_t size);
  // Bytes received and not yet read as a report.
  std::size_t BytesWaiting() const { return input_.size(); }

 protected:
  // Reads the whole reports of the input buffer; the moved flag.
  virtual bool ReadReports() { return false; }
  // The flags of a report in modes 1 and 3.
  virtual void PointEvent(int newButton);
  // Traces an event with the driver's own line.
  virtual void TraceEvent(int newButton);
  // Applies a report: the event flags, the last button and position.
  bool ApplyReport(float nx, float ny, int newButton);
  // Drops input bytes up to and including the terminator; false when it has
  // not arrived yet (the rest of the input is dropped and the skipping goes
  // on with the next bytes).
  bool SkipTo(char terminator, const char* traceEach = nullptr);
  // The next whole report of a fixed length that ends with the terminator,
  // taken out of the input; a report of another ending is skipped up to the
  // terminator ("Resync"). False while the bytes of a whole report have not
  // all arrived.
  bool TakeReport(std::size_t length, char terminator, std::string& report);
  // The integer or decimal number in the field of a report (spaces and a
  // sign allowed); 0 for a field without digits.
  static long FieldInt(const std::string& report, std::size_t offset, std::size_t width);
  static double FieldNumber(const std::string& report, std::size_t offset, std::size_t width);

  std::string input_;
  int skipTo_ = -1;  // the terminator being skipped to, -1 when none
};
